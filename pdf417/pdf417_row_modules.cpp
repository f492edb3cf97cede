#include "pdf417_row_modules.h"

#include <cstring>

#include "pdf417_bits.h"
#include "pdf417_patterns.h"

namespace {

struct ReversedBytes {
  unsigned char of[256];
  ReversedBytes() {
    for (int b = 0; b < 256; ++b) {
      int r = 0;
      for (int k = 0; k < 8; ++k) r |= ((b >> k) & 1) << (7 - k);
      of[b] = static_cast<unsigned char>(r);
    }
  }
};
const ReversedBytes kReversed;

// The n low bits of value (n at most 24) in the opposite order.
unsigned long Reverse(unsigned long value, int n) {
  const unsigned long r = (unsigned long)kReversed.of[value & 255] << 24 |
                          (unsigned long)kReversed.of[(value >> 8) & 255] << 16 |
                          (unsigned long)kReversed.of[(value >> 16) & 255] << 8;
  return r >> (32 - n);
}

}  // namespace

int Pdf417RowModules(const Pdf417Symbol& s, int row, bool reversed, unsigned char* out) {
  const unsigned short* cluster = kPdf417Patterns[row % 3];
  const int* cells = &s.cells[size_t(row) * (s.columns + 2)];
  const int codewords = s.columns + (s.kind ? 1 : 2);  // a truncated row drops the right one
  // A truncated row ends in a single bar instead of the stop pattern.
  const unsigned long end = s.kind ? 1 : kPdf417StopPattern;
  const int endLength = s.kind ? 1 : 18;
  // Patterns are 1 = bar; the row is written 1 = space. A codeword's first module (bit 16) is
  // always a bar, so its spaces are the inverted low 16 bits.
  const auto spaces = [](unsigned long pattern, int length) { return ~pattern & ((1ul << length) - 1); };
  std::memset(out, 0, kPdf417MaxRowModuleBytes);
  Pdf417BitWriter bits(out);
  if (!reversed) {
    bits.Put(spaces(kPdf417StartPattern, 17), 17);
    for (int c = 0; c < codewords; ++c) bits.Put(~cluster[cells[c]] & 0xfffful, 17);
    bits.Put(spaces(end, endLength), endLength);
  } else {
    bits.Put(Reverse(spaces(end, endLength), endLength), endLength);
    for (int c = codewords - 1; c >= 0; --c) bits.Put(Reverse(~cluster[cells[c]] & 0xfffful, 17), 17);
    bits.Put(Reverse(spaces(kPdf417StartPattern, 17), 17), 17);
  }
  bits.Finish();
  return 17 * (codewords + 1) + endLength;
}
