#include "dm_matrix.h"

#include <cstdlib>

uint16_t* DmBuildMatrix(DmRequest* req, const unsigned char* map) {
  const DmWork* w = req->work;
  const int width = w->sym_width, height = w->sym_height;
  const bool square = width == height;
  const int regionCols = w->map_cols / w->regions;
  const int regionRows = square ? w->map_rows / w->regions : w->map_rows;
  const int bands = square ? w->regions : 1;
  uint16_t* m = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * size_t(width) * height));
  if (!m) return nullptr;
  uint16_t* out = m;
  const unsigned char* in = map;
  for (int band = 0; band < bands; ++band) {
    for (int x = 0; x < width; ++x) *out++ = (x % 2 == 0);
    for (int r = 0; r < regionRows; ++r) {
      const int y = int(out - m) / width;
      for (int region = 0; region < w->regions; ++region) {
        *out++ = 1;
        for (int c = 0; c < regionCols; ++c) *out++ = *in++;
        *out++ = (y % 2 == 1);
      }
    }
    for (int x = 0; x < width; ++x) *out++ = 1;
  }
  return m;
}
