#include "dm_matrix.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "dm_placement.h"

namespace {

enum { kSizes = 30 };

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

// The layout of the whole symbol, as codes.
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

enum : uint16_t { kNowhere = 0xFFFF };

// Where a size's codeword bits go in the symbol, worked out once from its layout. Most
// codewords lie as a pair and two triples of neighbouring modules, left to right in bit order
// (the standard shape, not cut by the edge of a data region); those are written a run at a
// time, the others bit by bit.
struct SymbolPlan {
  struct Runs {
    uint16_t slot, pair, first, second;  // the left module of bits 0-1, 2-4 and 5-7
  };
  struct Bits {
    uint16_t slot, at[8];  // kNowhere: a bit that the symbol does not show
  };
  uint16_t* blank = nullptr;  // the fixed modules, every data module light
  Runs* runs = nullptr;
  Bits* bits = nullptr;
  int runCount = 0, bitCount = 0;
  ~SymbolPlan() {
    delete[] blank;
    delete[] runs;
    delete[] bits;
  }
};

bool BuildPlan(const DmWork* w, SymbolPlan* plan) {
  const int modules = w->sym_width * w->sym_height;
  const int total = w->data_capacity + w->ecc_count;
  uint16_t* layout = NewLayout(w);
  SymbolPlan::Bits* at = new (std::nothrow) SymbolPlan::Bits[total];
  plan->blank = new (std::nothrow) uint16_t[modules];
  plan->runs = new (std::nothrow) SymbolPlan::Runs[total];
  plan->bits = new (std::nothrow) SymbolPlan::Bits[total];
  const bool ok = layout && at && plan->blank && plan->runs && plan->bits;
  if (ok) {
    for (int k = 0; k < total; ++k) {
      at[k].slot = uint16_t(k);
      for (uint16_t& a : at[k].at) a = kNowhere;
    }
    for (int i = 0; i < modules; ++i) {
      const int code = layout[i];
      plan->blank[i] = code == DM_DARK;
      if (code >= DM_FIRST_BIT && (code - DM_FIRST_BIT) / 8 < total)
        at[(code - DM_FIRST_BIT) / 8].at[(code - DM_FIRST_BIT) % 8] = uint16_t(i);
    }
    for (int k = 0; k < total; ++k) {
      const uint16_t* a = at[k].at;
      bool runs = true;
      for (int b = 0; b < 8; ++b) runs = runs && a[b] != kNowhere;
      runs = runs && a[1] == a[0] + 1 && a[3] == a[2] + 1 && a[4] == a[3] + 1 && a[6] == a[5] + 1 &&
             a[7] == a[6] + 1;
      if (runs)
        plan->runs[plan->runCount++] = {uint16_t(k), a[0], a[2], a[5]};
      else
        plan->bits[plan->bitCount++] = at[k];
    }
  }
  delete[] layout;
  delete[] at;
  return ok;
}

struct Plans {
  SymbolPlan plan[kSizes];
  bool ready[kSizes] = {};
  std::once_flag built[kSizes];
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

// The plan of the work area's size, built on its first use and kept; null on a lack of memory.
const SymbolPlan* PlanFor(const DmWork* w) {
  static Plans plans;
  const int i = SizeIndex(w);
  if (i < 0) return nullptr;
  std::call_once(plans.built[i], [w, i] { plans.ready[i] = BuildPlan(w, &plans.plan[i]); });
  return plans.ready[i] ? &plans.plan[i] : nullptr;
}

// Two bits as two modules, the higher bit in the first (lower-addressed) one.
const uint32_t kPair[4] = {0, 0x10000, 1, 0x10001};

}  // namespace

uint16_t* DmBuildMatrix(DmRequest* req) {
  const DmWork* w = req->work;
  const SymbolPlan* plan = PlanFor(w);
  if (!plan) return nullptr;
  const size_t modules = size_t(w->sym_width) * w->sym_height;
  uint16_t* m = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * modules));
  if (!m) return nullptr;
  std::memcpy(m, plan->blank, sizeof(uint16_t) * modules);
  const uint16_t* cw = w->codewords;
  for (int i = 0; i < plan->runCount; ++i) {
    const SymbolPlan::Runs& r = plan->runs[i];
    const unsigned v = cw[r.slot];
    std::memcpy(m + r.pair, &kPair[(v >> 6) & 3], 4);
    std::memcpy(m + r.first, &kPair[(v >> 4) & 3], 4);
    m[r.first + 2] = (v >> 3) & 1;
    std::memcpy(m + r.second, &kPair[(v >> 1) & 3], 4);
    m[r.second + 2] = v & 1;
  }
  for (int i = 0; i < plan->bitCount; ++i) {
    const SymbolPlan::Bits& q = plan->bits[i];
    const unsigned v = cw[q.slot];
    for (int b = 0; b < 8; ++b)
      if (q.at[b] != kNowhere) m[q.at[b]] = (v >> (7 - b)) & 1;
  }
  return m;
}
