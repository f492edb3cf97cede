// Drives BarCode.dll through its calling protocol (check, measure, render) for the tests.
#pragma once
#include <string>

#include "barcode.h"
#include "raster.h"

using DrawFn = int (*)(long, char*);

// Widths for tests: narrow space 1, wide space 3, narrow bar 1, wide bar 3, gap 1, height 4.
DRAW_BAR TestRecord(int barHeight = 4);

// Measures the data (direction 0) and returns the width in dots.
int MeasureWidth(DrawFn draw, const std::string& data, const DRAW_BAR& rec);

// Measures, then renders in the given direction with an x offset into a white monochrome bitmap
// of the measured width (+ xOffset) by the bar height, and reads it back.
Raster RenderBars(DrawFn draw, const std::string& data, const DRAW_BAR& rec, int direction = 0,
                  int xOffset = 0);
