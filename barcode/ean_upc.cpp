// The EAN/UPC digit sets, the guard painter and the modulo-10 check digit.
#include "ean_upc.h"

#include "painter.h"

namespace {
// 7-module patterns of the digits 0..9, first module in bit 6, 1 = bar: set A (odd parity,
// "L"), set B (even parity, "G") and set C ("R").
const unsigned kDigitSets[3][10] = {
    {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B},
    {0x27, 0x33, 0x1B, 0x21, 0x1D, 0x39, 0x05, 0x11, 0x09, 0x17},
    {0x72, 0x66, 0x6C, 0x42, 0x5C, 0x4E, 0x50, 0x44, 0x48, 0x74},
};

// EAN-13 left-half sets by leading digit, first digit in bit 5, 1 = set B.
const int kLeadingParity[10] = {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A};

// Guard modules, bar first or space first as the kind lays them.
struct Guard {
  int modules;
  bool startsWithBar;
};
const Guard kGuards[3] = {{3, true}, {5, false}, {6, false}};
}  // namespace

void paint_ean_digit(unsigned char digit, EanSet set, int tall) {
  paint_modules(kDigitSets[set][digit - '0'], 7, tall);
}

void paint_ean_guard(int kind, DRAW_BAR* bar) {
  int height = bar->bar_height;
  if (bar->guard_extend) {
    bar->extra_rows = bar->resolution + bar->resolution / 2;
    height += bar->extra_rows;
  }
  const Guard& g = kGuards[kind];
  for (int i = 0; i < g.modules; ++i) {
    const bool isBar = ((i & 1) == 0) == g.startsWithBar;
    paint_element(bar->module_width, height, isBar);
  }
}

unsigned char ean_check_digit(const unsigned char* digits, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    const int weight = ((count - i) & 1) ? 3 : 1;
    sum += weight * (digits[i] - '0');
  }
  return static_cast<unsigned char>('0' + (10 - sum % 10) % 10);
}

int ean13_parity(unsigned char leading) { return kLeadingParity[leading - '0']; }
