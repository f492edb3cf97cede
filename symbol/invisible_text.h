// Text drawn in its own background colour, put on a colour memory bitmap as the pixels that
// TextOut gives it, without drawing a character.
#pragma once
#include <windows.h>

// The pixels of TextOutA(dc, x, y, texts[i], lengths[i]) for i = 0 to count - 1, in this order,
// with the font selected into dc, when dc is a memory DC holding a 24- or 32-bit bitmap, in
// OPAQUE mode, MM_TEXT and the default alignment, and its text colour is its background colour:
// then every cell box is filled with the background colour and the glyphs, in the same colour,
// lie inside their cells, so one fill of the widest box gives them all. False, with nothing
// drawn, wherever those pixels are not certain; the caller then writes the texts itself.
bool FillInvisibleText(HDC dc, int x, int y, const char* const texts[], const int lengths[], int count);
