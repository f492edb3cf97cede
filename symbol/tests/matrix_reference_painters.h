// The matrix painters as plain GDI drawing, one call per module: a Data Matrix module is one
// FillSolidRect, a MaxiCode hexagon a polygon region outlined with Polyline and filled with
// PaintRgn, the bullseye six Ellipse calls. The symbol object's painters must give exactly
// these pixels; the comparison tests hold them to it.
#pragma once
#include <windows.h>

#include "barcode_symbol.h"

BOOL ReferenceDataMatrixPainter(const MATRIX_PARAM* pParam, const CString& data, HDC dc, RECT rect);
BOOL ReferenceMaxiCodePainter(const MATRIX_PARAM* pParam, const CString& text, HDC dc, int left, int top,
                              int right, int bottom);
