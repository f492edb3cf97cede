#include "qr_layout.h"

namespace {
// 18-bit version information of versions 1 to 40 (6 version bits, 12 BCH check bits).
static const long kVersionInfo[40] = {
    0x01F25, 0x0216F, 0x03E4A, 0x042DE, 0x05DFB, 0x063B1, 0x07C94, 0x085BC,
    0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928, 0x10B78,
    0x1145D, 0x12A17, 0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4,
    0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75, 0x1F250, 0x209D5,
    0x216F0, 0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
};

// Level bits of L, M, Q, H in the Model 1 / Model 2 format information.
static const unsigned char kLevelBits[4] = {1, 0, 3, 2};
// Micro QR symbol numbers of M1 to M4 at L, M, Q (-1: the version lacks the level).
static const signed char kMicroSymbolNumber[4][3] = {{0, 0, 0}, {1, 2, -1}, {3, 4, -1}, {5, 6, 7}};
// Format XOR masks of Model 1, Model 2, Micro QR.
static const int kFormatMask[3] = {0x2825, 0x5412, 0x4445};

void PutFormatBit(int x, int y, int bit) {
  if (bit) QrSetModule(QrPatternMatrix, x, y);
  else QrClearModule(QrPatternMatrix, x, y);
}
}  // namespace

int QrFormatInfo(int model, int level, int version, int mask) {
  int data;
  if (model == QR_MICRO) {
    const int number = kMicroSymbolNumber[version][level < 3 ? level : 2];
    data = ((number < 0 ? 0 : number) << 2) | (mask & 3);
  } else {
    data = (kLevelBits[level] << 3) | (mask & 7);
  }
  int rem = data << 10;
  for (int bit = 14; bit >= 10; --bit)
    if (rem & (1 << bit)) rem ^= 0x537 << (bit - 10);
  return ((data << 10) | rem) ^ kFormatMask[model];
}

long QrVersionInfo(int version) { return kVersionInfo[version]; }

void QrPlaceFormatInfo(int mask) {
  const int n = qrSide;
  const int f = QrFormatInfo(qrModel, qrLevel, qrVersion, mask);
  if (qrModel == QR_MICRO) {
    for (int i = 0; i < 8; ++i) PutFormatBit(8, i + 1, (f >> i) & 1);
    for (int i = 8; i < 15; ++i) PutFormatBit(15 - i, 8, (f >> i) & 1);
    return;
  }
  for (int i = 0; i < 6; ++i) PutFormatBit(8, i, (f >> i) & 1);
  PutFormatBit(8, 7, (f >> 6) & 1);
  PutFormatBit(8, 8, (f >> 7) & 1);
  PutFormatBit(7, 8, (f >> 8) & 1);
  for (int i = 9; i < 15; ++i) PutFormatBit(14 - i, 8, (f >> i) & 1);
  for (int i = 0; i < 8; ++i) PutFormatBit(n - 1 - i, 8, (f >> i) & 1);
  for (int i = 8; i < 15; ++i) PutFormatBit(8, n - 15 + i, (f >> i) & 1);
}
