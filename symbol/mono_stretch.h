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

// The stretch of (x, y, cx, cy) of source onto rect of target's output DC with rop: MonoStretchBlt
// where it gives StretchBlt's pixels, StretchBlt everywhere else. The blit's result.
BOOL StretchMonoOnto(CDC* target, const RECT& rect, CDC* source, int x, int y, int cx, int cy, DWORD rop);
