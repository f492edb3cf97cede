// ITF (Interleaved 2 of 5): check and draw.
#include "barcode.h"
#include "painter.h"

namespace {
// 2-of-5 pattern of each digit, five elements, first element in bit 4, 1 = wide.
constexpr unsigned kTwoOfFive[10] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};

// A digit pair has ten elements, bar first: the first digit on the bars (elements 1, 3, 5, 7, 9)
// and the second on the spaces (elements 2, 4, 6, 8, 10), so a pair is bars[a] | spaces[b].
struct PairTables {
  unsigned bars[10];
  unsigned spaces[10];
};

constexpr PairTables MakePairTables() {
  PairTables t{};
  for (int d = 0; d < 10; ++d) {
    for (int e = 0; e < 5; ++e) {
      const unsigned wide = (kTwoOfFive[d] >> (4 - e)) & 1;
      t.bars[d] |= wide << (9 - 2 * e);
      t.spaces[d] |= wide << (8 - 2 * e);
    }
  }
  return t;
}

constexpr PairTables kPairs = MakePairTables();

// Start: narrow bar, narrow space, narrow bar, narrow space; stop: wide bar, narrow space,
// narrow bar. No character gap follows either.
void paint_itf_start_stop(bool stop) {
  if (stop) {
    paint_element(draw_bar.wide_bar, draw_bar.bar_height, 1);
    paint_element(draw_bar.module_width, draw_bar.bar_height, 0);
    paint_element(draw_bar.narrow_bar, draw_bar.bar_height, 1);
  } else {
    for (int i = 0; i < 2; ++i) {
      paint_element(draw_bar.narrow_bar, draw_bar.bar_height, 1);
      paint_element(draw_bar.module_width, draw_bar.bar_height, 0);
    }
  }
}

// A digit pair's ten elements, bar first, bit 1 = wide. ITF has no gap between pairs: the pairs
// stand edge to edge whatever the record's char_gap (a gap would widen each pair's last space).
void paint_pair(unsigned char first, unsigned char second) {
  paint_wide_narrow_elements(kPairs.bars[first - '0'] | kPairs.spaces[second - '0'], 10);
}
}  // namespace

int check_itf_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const long n = length > 0 ? length : 1;
  for (long i = 0; i < n; ++i)
    if (p[i] < '0' || p[i] > '9') return 1;
  return 0;
}

// The EAN/UPC family shares the digits-only check under its own export name.
int check_jan_string(long length, char* data) __attribute__((nothrow, alias("_Z16check_itf_stringlPc")));

int draw_itf(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  paint_itf_start_stop(false);
  long i = 0;
  if (length > 0 && (length & 1)) {
    paint_pair('0', p[0]);
    i = 1;
  }
  for (; i + 1 < length; i += 2) paint_pair(p[i], p[i + 1]);
  paint_itf_start_stop(true);
  return 0;
}
