// Bits written into a byte buffer from its start, the first bit in the highest bit of a byte.
#pragma once

struct Pdf417BitWriter {
  unsigned char* p;
  unsigned long bits = 0;  // the last `pending` bits not yet stored, in the low end
  int pending = 0;

  explicit Pdf417BitWriter(unsigned char* out) : p(out) {}
  // Appends the n low bits of value, n at most 24.
  void Put(unsigned long value, int n) {
    bits = bits << n | value;
    pending += n;
    while (pending >= 8) {
      pending -= 8;
      *p++ = static_cast<unsigned char>(bits >> pending);
    }
  }
  // Appends count copies of bit (0 or 1).
  void Repeat(long count, unsigned bit) {
    while (count > 0) {
      const int n = count < 24 ? int(count) : 24;
      Put(bit ? (1ul << n) - 1 : 0, n);
      count -= n;
    }
  }
  // Stores the last, partial byte (its remaining bits 0); returns the end of what was written.
  unsigned char* Finish() {
    if (pending) *p++ = static_cast<unsigned char>(bits << (8 - pending));
    pending = 0;
    return p;
  }
};
