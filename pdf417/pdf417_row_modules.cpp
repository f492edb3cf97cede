#include "pdf417_row_modules.h"

#include <cstring>

#include "pdf417_patterns.h"

namespace {

// Bits appended at the low end and stored a byte at a time, the first bit highest.
struct BitAppender {
  unsigned char* p;
  unsigned long bits = 0;  // the last `pending` bits not yet stored, in the low end
  int pending = 0;

  explicit BitAppender(unsigned char* out) : p(out) {}
  // n at most 24.
  void Put(unsigned long value, int n) {
    bits = bits << n | value;
    pending += n;
    while (pending >= 8) {
      pending -= 8;
      *p++ = static_cast<unsigned char>(bits >> pending);
    }
  }
  unsigned char* Finish() {
    if (pending) *p++ = static_cast<unsigned char>(bits << (8 - pending));
    return p;
  }
};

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

// The n low bits of value in the opposite order.
unsigned long Reverse(unsigned long value, int n) {
  const unsigned long r = (unsigned long)kReversed.of[value & 255] << 24 |
                          (unsigned long)kReversed.of[(value >> 8) & 255] << 16 |
                          (unsigned long)kReversed.of[(value >> 16) & 255] << 8;
  return r >> (32 - n);
}

}  // namespace

int Pdf417RowModules(const Pdf417Symbol& s, int row, bool reversed, unsigned char* out) {
  // The row's patterns, 1 = bar: start, codewords, and the stop or, truncated, one bar.
  unsigned long patterns[kPdf417MaxColumns + 4];
  int lengths[kPdf417MaxColumns + 4];
  const unsigned short* cluster = kPdf417Patterns[row % 3];
  const int* cells = &s.cells[size_t(row) * (s.columns + 2)];
  const int codewords = s.columns + (s.kind ? 1 : 2);  // a truncated row drops the right one
  int n = 0, modules = 0;
  patterns[n] = kPdf417StartPattern;
  lengths[n++] = 17;
  for (int c = 0; c < codewords; ++c) {
    patterns[n] = 0x10000ul | cluster[cells[c]];
    lengths[n++] = 17;
  }
  patterns[n] = s.kind ? 1 : kPdf417StopPattern;
  lengths[n++] = s.kind ? 1 : 18;

  std::memset(out, 0, kPdf417MaxRowModuleBytes);
  BitAppender bits(out);
  for (int i = 0; i < n; ++i) {
    const int k = reversed ? n - 1 - i : i;
    const unsigned long mask = (1ul << lengths[k]) - 1;
    const unsigned long spaces = ~patterns[k] & mask;
    bits.Put(reversed ? Reverse(spaces, lengths[k]) : spaces, lengths[k]);
    modules += lengths[k];
  }
  bits.Finish();
  return modules;
}
