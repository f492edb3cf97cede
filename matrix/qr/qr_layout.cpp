/*
 * Builds the fixed part of a symbol in two bit matrices with the same coordinates: the dark
 * function modules, and the modules still free for codewords. QrClearMatrix must run first,
 * because drawing only sets pattern bits and clears free bits, so light modules simply keep their
 * 0. QrDrawFunctionPatterns then chooses the patterns by qrModel and qrVersion.
 */
#include "qr_layout.h"

#include <cstring>

#include "qr_tables.h"

unsigned char QrPatternMatrix[QR_MATRIX_BYTES];
unsigned char QrFreeMatrix[QR_MATRIX_BYTES];

namespace {
// Marks the rectangle x0..x1, y0..y1 (inclusive) as function modules.
void Reserve(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) QrClearModule(QrFreeMatrix, x, y);
}

void DrawTiming(int fixed, int from, int to) {
  for (int i = from; i <= to; ++i) {
    QrClearModule(QrFreeMatrix, i, fixed);
    QrClearModule(QrFreeMatrix, fixed, i);
    if (i % 2 == 0) {
      QrSetModule(QrPatternMatrix, i, fixed);
      QrSetModule(QrPatternMatrix, fixed, i);
    }
  }
}

void DrawAlignmentPatterns(int n) {
  // The k centres after 6 are counted back from n - 7 in even steps, so an uneven gap falls next
  // to 6. Side 45 gives k = 2, step 16 and centres 6, 38, 22.
  const int k = (n - 14) / 28 + 1;
  const int step = 2 * (((2 * (n - k) - 26) / k + 1) / 4) + 2;
  int centres[8];
  centres[0] = 6;
  for (int i = 0; i < k; ++i) centres[1 + i] = n - 7 - i * step;
  for (int yi = 0; yi <= k; ++yi)
    for (int xi = 0; xi <= k; ++xi) {
      const int x = centres[xi], y = centres[yi];
      const bool nearFinder = (x == 6 && y == 6) || (x == 6 && y == n - 7) || (x == n - 7 && y == 6);
      // Patterns centred on 6 overlap the timing line; centres are even, so the dark modules of
      // both coincide.
      if (!nearFinder) QrDrawAlignment(y + 2, x + 2);
    }
}

void DrawVersionInfo(int n) {
  const long info = QrVersionInfo(qrVersion);
  for (int k = 0; k < 18; ++k) {
    // At side 45, bit 4 lands at (35, 1) and its mirrored copy at (1, 35).
    const int a = n - 11 + k % 3, b = k / 3;
    QrClearModule(QrFreeMatrix, a, b);
    QrClearModule(QrFreeMatrix, b, a);
    if ((info >> k) & 1) {
      QrSetModule(QrPatternMatrix, a, b);
      QrSetModule(QrPatternMatrix, b, a);
    }
  }
}

void ReserveExtensionAreas(int n) {
  // Side 21 starts at p = 12 and reserves nothing; side 25 reserves one 2 x 4 area on each edge.
  for (int p = n - 9; p > 12; p -= 8) {
    Reserve(n - 2, p - 3, n - 1, p);
    Reserve(p - 3, n - 2, p, n - 1);
  }
}
}  // namespace

void QrClearMatrix() {
  const int n = qrSide;
  for (int y = 0; y < n; ++y) {
    unsigned char* pattern = QrPatternMatrix + y * QR_ROW_BYTES;
    unsigned char* free = QrFreeMatrix + y * QR_ROW_BYTES;
    std::memset(pattern, 0, size_t((n + 7) / 8));
    std::memset(free, 0xFF, size_t(n / 8));
    // Columns from n on stay 0, so nothing beyond the side counts as free: side 21 leaves 0x1F in
    // byte 2.
    free[n / 8] = static_cast<unsigned char>((1 << (n % 8)) - 1);
  }
}

void QrDrawFinder(int x, int y) {
  for (int i = 0; i < 7; ++i) {
    QrSetModule(QrPatternMatrix, x + i, y);
    QrSetModule(QrPatternMatrix, x + i, y + 6);
    QrSetModule(QrPatternMatrix, x, y + i);
    QrSetModule(QrPatternMatrix, x + 6, y + i);
  }
  for (int j = 2; j <= 4; ++j)
    for (int i = 2; i <= 4; ++i) QrSetModule(QrPatternMatrix, x + i, y + j);
}

void QrDrawAlignment(int a, int b) {
  for (int i = 0; i < 5; ++i) {
    QrSetModule(QrPatternMatrix, b - 4 + i, a - 4);
    QrSetModule(QrPatternMatrix, b - 4 + i, a);
    QrSetModule(QrPatternMatrix, b - 4, a - 4 + i);
    QrSetModule(QrPatternMatrix, b, a - 4 + i);
  }
  QrSetModule(QrPatternMatrix, b - 2, a - 2);
  Reserve(b - 4, a - 4, b, a);
}

void QrDrawModel2Patterns() {
  const int n = qrSide;
  QrDrawFinder(0, 0);
  QrDrawFinder(0, n - 7);
  QrDrawFinder(n - 7, 0);
  Reserve(0, 0, 7, 7);
  Reserve(0, n - 8, 7, n - 1);
  Reserve(n - 8, 0, n - 1, 7);
  DrawTiming(6, 8, n - 9);
  Reserve(0, 8, 8, 8);
  Reserve(n - 8, 8, n - 1, 8);
  Reserve(8, 0, 8, 8);
  Reserve(8, n - 8, 8, n - 1);
  // Stays dark under each mask: it is reserved, and the lower format bits start at row n - 7.
  QrSetModule(QrPatternMatrix, 8, n - 8);
}

void QrDrawFunctionPatterns() {
  const int n = qrSide;
  if (qrModel == QR_MICRO) {
    QrDrawFinder(0, 0);
    // Takes in the light separator and the format modules of row and column 8.
    Reserve(0, 0, 8, 8);
    DrawTiming(0, 8, n - 1);
    return;
  }
  QrDrawModel2Patterns();
  if (qrModel == QR_MODEL1) {
    ReserveExtensionAreas(n);
    return;
  }
  if (qrVersion >= 1) DrawAlignmentPatterns(n);
  if (qrVersion >= 6) DrawVersionInfo(n);
}
