#include "dm_matrix.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "dm_placement.h"

namespace {

enum { kSizes = 30, kMaxSlots = 1558 + 620 };

// The mapping layout framed, region by region: top edge alternating, left edge solid, right
// edge alternating, bottom edge solid.
void Frame(const DmWork* w, const uint16_t* map, uint16_t* out) {
  const int width = w->sym_width;
  const bool square = width == w->sym_height;
  const int regionCols = w->map_cols / w->regions;
  const int regionRows = square ? w->map_rows / w->regions : w->map_rows;
  const int bands = square ? w->regions : 1;
  uint16_t* const start = out;
  for (int band = 0; band < bands; ++band) {
    for (int x = 0; x < width; ++x) *out++ = x % 2 == 0 ? DM_DARK : DM_LIGHT;
    for (int r = 0; r < regionRows; ++r) {
      const int y = int(out - start) / width;
      for (int region = 0; region < w->regions; ++region) {
        *out++ = DM_DARK;
        for (int c = 0; c < regionCols; ++c) *out++ = *map++;
        *out++ = y % 2 == 1 ? DM_DARK : DM_LIGHT;
      }
    }
    for (int x = 0; x < width; ++x) *out++ = DM_DARK;
  }
}

uint16_t* NewLayout(const DmWork* w) {
  const size_t modules = size_t(w->sym_width) * w->sym_height;
  uint16_t* map = new (std::nothrow) uint16_t[size_t(w->map_rows) * w->map_cols];
  uint16_t* layout = new (std::nothrow) uint16_t[modules];
  if (map && layout && DmPlaceModules(w, map)) {
    Frame(w, map, layout);
  } else {
    delete[] layout;
    layout = nullptr;
  }
  delete[] map;
  return layout;
}

struct Layouts {
  uint16_t* layout[kSizes] = {};
  std::once_flag built[kSizes];
  ~Layouts() {
    for (uint16_t* l : layout) delete[] l;
  }
};

// The row of the size in the square table, or 24 onwards for the rectangles.
int SizeIndex(const DmWork* w) {
  for (int i = 0; i < 24; ++i)
    if (DmSquareSizes[i].side == w->sym_width && w->sym_width == w->sym_height) return i;
  for (int g = 0; g < 3; ++g)
    for (int s = 0; s < 2; ++s)
      if (DmRectSizes[g].height == w->sym_height && DmRectSizes[g].sizes[s].width == w->sym_width)
        return 24 + 2 * g + s;
  return -1;
}

// Eight bytes a codeword, its bits most significant first.
struct BitBytes {
  unsigned char bits[256][8];
  BitBytes() {
    for (int v = 0; v < 256; ++v)
      for (int b = 0; b < 8; ++b) bits[v][b] = (unsigned char)((v >> (7 - b)) & 1);
  }
};

}  // namespace

const uint16_t* DmSymbolLayout(const DmWork* w) {
  static Layouts layouts;
  const int i = SizeIndex(w);
  if (i < 0) return nullptr;
  std::call_once(layouts.built[i], [w, i] { layouts.layout[i] = NewLayout(w); });
  return layouts.layout[i];
}

uint16_t* DmBuildMatrix(DmRequest* req) {
  static const BitBytes table;
  const DmWork* w = req->work;
  const uint16_t* layout = DmSymbolLayout(w);
  const int total = w->data_capacity + w->ecc_count;
  if (!layout || total > kMaxSlots) return nullptr;
  // Every code indexes this: the two fixed values, then every codeword's bits.
  unsigned char bits[DM_FIRST_BIT + 8 * kMaxSlots];
  bits[DM_LIGHT] = 0;
  bits[DM_DARK] = 1;
  for (int k = 0; k < total; ++k)
    std::memcpy(bits + DM_FIRST_BIT + 8 * k, table.bits[w->codewords[k] & 0xFF], 8);
  const size_t modules = size_t(w->sym_width) * w->sym_height;
  uint16_t* m = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * modules));
  if (!m) return nullptr;
  for (size_t i = 0; i < modules; ++i) m[i] = bits[layout[i]];
  return m;
}
