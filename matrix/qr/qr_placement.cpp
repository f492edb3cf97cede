// Placement of the codeword bits: the zigzag of Model 2 and Micro QR, the fixed blocks of Model 1.
#include "qr_layout.h"
#include "qr_rs.h"

unsigned char QrInterleavedCodewords[QR_CODEWORD_BYTES];

namespace {
// Bits of codewords[0..count) into the free modules, in two-column strips from the right,
// the first one upward. Model 2 skips the vertical timing column; Micro QR stops at column 1.
void Zigzag(const unsigned char* codewords, int count) {
  const int n = qrSide;
  const int lastLeft = qrModel == QR_MICRO ? 1 : 0;
  const int totalBits = 8 * count;
  int bit = 0;
  bool upward = true;
  for (int right = n - 1; right - 1 >= lastLeft && bit < totalBits; right -= 2) {
    if (qrModel == QR_MODEL2 && right == 6) right = 5;
    for (int step = 0; step < n && bit < totalBits; ++step) {
      const int y = upward ? n - 1 - step : step;
      const unsigned char* row = QrFreeMatrix + y * QR_ROW_BYTES;
      for (int x = right; x >= right - 1 && bit < totalBits; --x) {
        if (!((row[x >> 3] >> (x & 7)) & 1)) continue;
        if ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1) QrSetModule(QrPatternMatrix, x, y);
        ++bit;
      }
    }
    upward = !upward;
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
