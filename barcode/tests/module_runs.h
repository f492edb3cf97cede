// Reads a drawn single-module symbol back as the published width notation, for comparing
// with the worked examples of the symbology standards.
#pragma once
#include <string>

#include "linear_draw.h"

// The widths of the bar and space runs along row y, in modules of moduleWidth dots, as digits
// ("211214..."), from the first bar to the last.
std::string ModuleWidths(const Raster& r, int moduleWidth, int y = 0);

// Renders in direction 0 into a bitmap tall enough for extended guard bars (bar_height plus
// the extra rows the library reports).
Raster RenderWithGuards(DrawFn draw, const std::string& data, const DRAW_BAR& rec);
