// An independent GF(256) (polynomial 0x11D) for checking Reed-Solomon codewords in tests.
#pragma once
#include <string>
#include <vector>

struct QrTestField {
  int exp[512], log[256];
  QrTestField() {
    int x = 1;
    for (int i = 0; i < 255; ++i) {
      exp[i] = exp[i + 255] = x;
      log[x] = i;
      x <<= 1;
      if (x & 0x100) x ^= 0x11D;
    }
  }
  int Mul(int a, int b) const { return a && b ? exp[log[a] + log[b]] : 0; }
  // c(alpha^i) for a codeword whose first byte is the highest power.
  int Evaluate(const std::vector<int>& c, int i) const {
    int v = 0;
    for (int b : c) v = Mul(v, exp[i % 255]) ^ b;
    return v;
  }
  // True when data followed by ec is a codeword of the generator with roots alpha^0..alpha^(ec-1).
  bool IsCodeword(const std::vector<int>& c, int ec) const {
    for (int i = 0; i < ec; ++i)
      if (Evaluate(c, i)) return false;
    return true;
  }
};

// Bits of a buffer as '0'/'1' text, most significant first.
inline std::string QrBitText(const unsigned char* bytes, int bits) {
  std::string s;
  for (int i = 0; i < bits; ++i) s += (bytes[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
  return s;
}

// Bytes of '0'/'1' text (spaces ignored), the last byte filled with zeros.
inline std::vector<int> QrBytesOfBits(const std::string& text) {
  std::vector<int> out;
  int n = 0;
  for (char c : text) {
    if (c != '0' && c != '1') continue;
    if (n % 8 == 0) out.push_back(0);
    if (c == '1') out.back() |= 1 << (7 - n % 8);
    ++n;
  }
  return out;
}

// The data mask patterns of ISO/IEC 18004 by formula, i the row and j the column.
inline bool QrTestMaskBit(int pattern, int i, int j) {
  switch (pattern) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}
