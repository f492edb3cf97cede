// The stretch of a monochrome bitmap onto a memory bitmap, computed in memory.
#pragma once
#include <windows.h>

#include "dc.h"

// Stretches (sx, sy, sw, sh) of the monochrome bitmap selected into source onto (dx, dy, dw, dh)
// of target as StretchBlt with rop would, when the same pixels are certain: the destination rows
// are computed from the source rows in memory and put onto the target by one unscaled blit. False,
// with nothing drawn, for any target, stretch mode, colours or rectangles where that is not
// certain; the caller then calls StretchBlt itself.
bool MonoStretchBlt(HDC target, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                    DWORD rop);

// Whether MonoStretchBits stretches onto rect of target with rop (it then fails only when memory
// cannot be had): a 24- or 32-bit memory bitmap in MM_TEXT, a stretch mode and colours whose
// pixels are certain.
bool MonoStretchTakes(HDC target, const RECT& rect, DWORD rop);

// The same stretch from a monochrome picture in memory (rows of stride bytes, the leftmost pixel
// in the high bit, 1 = background) instead of a bitmap: the pixels that StretchBlt of a
// monochrome bitmap with those bits gives, also unscaled. False, with nothing drawn, where
// MonoStretchTakes says no or the rectangles do not fit.
bool MonoStretchBits(HDC target, const RECT& rect, const BYTE* bits, int stride, int width, int height, int sx, int sy,
                     int sw, int sh, DWORD rop);

// The stretch of (x, y, cx, cy) of source onto rect of target's output DC with rop: MonoStretchBlt
// where it gives StretchBlt's pixels, StretchBlt everywhere else. The blit's result.
BOOL StretchMonoOnto(CDC* target, const RECT& rect, CDC* source, int x, int y, int cx, int cy, DWORD rop);

// The debug line of an unturned stretch of a work bitmap (source width and height cx, cy) onto
// rect: "rect(cx cy width height) \n" to the debugger output.
void SendStretchLine(int cx, int cy, const RECT& rect);
