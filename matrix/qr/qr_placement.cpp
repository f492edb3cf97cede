// Placement of the codeword bits: the zigzag of Model 2 and Micro QR, the fixed blocks of Model 1.
#include <cstdint>
#include <cstring>

#include "qr_layout.h"
#include "qr_rs.h"

unsigned char QrInterleavedCodewords[QR_CODEWORD_BYTES];

namespace {
// Codeword bits most significant first; zeros past the last codeword.
class BitReader {
 public:
  BitReader(const unsigned char* bytes, int count) : p_(bytes), end_(bytes + count) {}
  // The next k bits (k at most 8) as a number, the first bit highest.
  uint32_t Take(int k) {
    while (avail_ <= 24) {
      acc_ |= uint32_t(p_ < end_ ? *p_++ : 0) << (24 - avail_);
      avail_ += 8;
    }
    const uint32_t v = acc_ >> (32 - k);
    acc_ <<= k;
    avail_ -= k;
    return v;
  }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
  uint32_t acc_ = 0;
  int avail_ = 0;
};

constexpr int kWords = (QR_MATRIX_ROWS + 31) / 32;

// Bits of codewords[0..count) into the free modules, in two-column strips from the right,
// the first one upward. Model 2 skips the vertical timing column; Micro QR stops at column 1.
// Within a strip a row takes the next two bits when both of its modules are free: the first
// goes to the right module (column x) and the second to the left one (x - 1), so the two bits
// as a number are the two modules' bits of the row at column x - 1. The bits are gathered into
// word rows and then set in the pattern matrix; bits past the codewords are 0 and set nothing.
void Zigzag(const unsigned char* codewords, int count) {
  const int n = qrSide;
  const int lastLeft = qrModel == QR_MICRO ? 1 : 0;
  const int bytes = (n + 7) / 8;
  static uint32_t freeRows[QR_MATRIX_ROWS][kWords + 1], dark[QR_MATRIX_ROWS][kWords + 1];
  for (int y = 0; y < n; ++y) {
    std::memset(freeRows[y], 0, sizeof freeRows[y]);
    std::memcpy(freeRows[y], QrFreeMatrix + y * QR_ROW_BYTES, size_t(bytes));
    std::memset(dark[y], 0, sizeof dark[y]);
  }
  BitReader in(codewords, count);
  bool upward = true;
  for (int right = n - 1; right - 1 >= lastLeft; right -= 2) {
    if (qrModel == QR_MODEL2 && right == 6) right = 5;
    const int left = right - 1, w = left >> 5, shift = left & 31;
    const int y0 = upward ? n - 1 : 0, dy = upward ? -1 : 1;
    if (shift != 31) {
      for (int i = 0, y = y0; i < n; ++i, y += dy) {
        const uint32_t free = (freeRows[y][w] >> shift) & 3;
        if (free == 3) dark[y][w] |= in.Take(2) << shift;
        else if (free) dark[y][w] |= (in.Take(1) << shift) << (free >> 1);  // the one free module
      }
    } else {
      // The two modules lie in different words.
      for (int i = 0, y = y0; i < n; ++i, y += dy) {
        if ((freeRows[y][w + 1] & 1) && in.Take(1)) dark[y][w + 1] |= 1;
        if ((freeRows[y][w] >> 31) && in.Take(1)) dark[y][w] |= 1u << 31;
      }
    }
    upward = !upward;
  }
  for (int y = 0; y < n; ++y) {
    const unsigned char* d = reinterpret_cast<const unsigned char*>(dark[y]);
    unsigned char* row = QrPatternMatrix + y * QR_ROW_BYTES;
    for (int b = 0; b < bytes; ++b) row[b] |= d[b];
  }
}

void PlaceModel1() {
  const int n = qrSide;
  const unsigned char* next = qrCodewords;
  for (int y = n - 1; y > 8; y -= 4) {
    const bool extension = y != n - 1 && y > 12 && ((n - 1 - y) / 4) % 2 == 0;
    QrPlaceBlock2x4(extension ? 0xAA : *next++, n - 1, y);
  }
  for (int y = n - 1; y > 8; y -= 4) QrPlaceBlock2x4(*next++, n - 3, y);
  for (int y = n - 1; y > 8; y -= 2) QrPlaceBlock4x2(*next++, n - 5, y);
  for (int x = n - 9; x > 8; x -= 4) {
    const bool extension = x > 12 && ((n - 1 - x) / 4) % 2 == 0;
    QrPlaceBlock4x2(extension ? 0xF0 : *next++, x, n - 1);
    for (int y = n - 3; y > 0; y -= 2) {
      if (y == 6) y = 5;
      QrPlaceBlock4x2(*next++, x, y);
    }
  }
  for (int x = 8; x > 0; x -= 2) {
    if (x == 6) x = 5;
    for (int y = n - 9; y > 8; y -= 4) QrPlaceBlock2x4(*next++, x, y);
  }
}
}  // namespace

void QrPlaceBlock2x4(int value, int x, int y) {
  for (int i = 0; i < 8; ++i)
    if ((value >> (7 - i)) & 1) QrSetModule(QrPatternMatrix, x - (i & 1), y - i / 2);
}

void QrPlaceBlock4x2(int value, int x, int y) {
  for (int i = 0; i < 8; ++i)
    if ((value >> (7 - i)) & 1) QrSetModule(QrPatternMatrix, x - (i & 3), y - i / 4);
}

void QrInterleave() {
  const int d = qrShortDataLength, s = qrShortBlocks, b = qrShortBlocks + qrLongBlocks;
  const int e = qrBlockEc, dataCount = qrDataCodewords;
  unsigned char* out = QrInterleavedCodewords;
  auto blockStart = [&](int k) { return k < s ? k * d : k * (d + 1) - s; };
  for (int i = 0; i < d; ++i)
    for (int k = 0; k < b; ++k) *out++ = qrCodewords[blockStart(k) + i];
  for (int k = s; k < b; ++k) *out++ = qrCodewords[blockStart(k) + d];
  for (int i = 0; i < e; ++i)
    for (int k = 0; k < b; ++k) *out++ = qrCodewords[dataCount + k * e + i];
}

void QrPlaceModules() {
  QrClearMatrix();
  QrDrawFunctionPatterns();
  switch (qrModel) {
    case QR_MODEL2:
      QrInterleave();
      Zigzag(QrInterleavedCodewords, qrTotalCodewords);
      break;
    case QR_MICRO: Zigzag(qrCodewords, qrTotalCodewords); break;
    default: PlaceModel1(); break;
  }
}
