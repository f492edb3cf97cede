/*
 * Paints each dark module of a map as a hexagon into a raster of one byte per pixel, then draws
 * the three finder rings over it.
 */
#include "maxi_test_render.h"

#include <cmath>
#include <cstdlib>

#include "maxi_modulemap.h"

Raster MaxiTestRaster(const unsigned short* map) {
  const int margin = 5;
  Raster r;
  r.width = 300 + 2 * margin;
  r.height = 9 * 32 + 2 * margin + 1;
  r.dark.assign(size_t(r.width) * r.height, 0);
  for (int row = 0; row < MAXI_ROWS; ++row) {
    for (int col = 0; col < MaxiRowWidth(row); ++col) {
      if (!map[MaxiRowStart(row) + col]) continue;
      int cx = margin + 10 * col + 5 * (row & 1);
      int cy = margin + 9 * row;
      // Nine pixels high at the centre and five at the sides; nine wide on a pitch of 10 leaves a
      // light column between neighbours.
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
          if (2 * std::abs(dy) <= 8 - std::abs(dx)) r.dark[size_t(cy + dy) * r.width + cx + dx] = 1;
    }
  }
  // The centre of row 16, column 14: 9 * 16 = 144 and 10 * 14 = 140.
  const double cx = margin + 140, cy = margin + 144;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      double d = std::hypot(x - cx, y - cy);
      if ((d <= 45 && d > 39) || (d <= 30 && d > 24) || (d <= 15 && d > 9))
        r.dark[size_t(y) * r.width + x] = 1;
    }
  return r;
}
