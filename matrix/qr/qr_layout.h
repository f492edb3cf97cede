// Symbol construction: function patterns of the three models, format and version
// information, and the placement of the codeword bits into the free modules.
#pragma once
#include "qr_state.h"

// Dark modules of function patterns, format and version information and placed codewords.
extern unsigned char QrPatternMatrix[QR_MATRIX_BYTES];
// 1 = free module (carries a codeword bit and is masked).
extern unsigned char QrFreeMatrix[QR_MATRIX_BYTES];
// Model 2 codewords in placement order.
extern unsigned char QrInterleavedCodewords[QR_CODEWORD_BYTES];

void QrPlaceModules();
void QrClearMatrix();
void QrDrawFunctionPatterns();
void QrDrawModel2Patterns();
void QrDrawFinder(int x, int y);
// A 5 x 5 alignment pattern over rows a - 4 to a and columns b - 4 to b.
void QrDrawAlignment(int a, int b);
// Writes the format information of the current model and level for a mask reference.
void QrPlaceFormatInfo(int mask);
void QrPlaceBlock2x4(int value, int x, int y);
void QrPlaceBlock4x2(int value, int x, int y);
void QrInterleave();

// The 15-bit format information of a model, level and mask reference.
int QrFormatInfo(int model, int level, int version, int mask);
// The 18-bit version information of a Model 2 version index (6 to 39).
long QrVersionInfo(int version);

inline bool QrModuleAt(const unsigned char* m, int x, int y) {
  return (m[y * QR_ROW_BYTES + (x >> 3)] >> (x & 7)) & 1;
}
inline void QrSetModule(unsigned char* m, int x, int y) {
  m[y * QR_ROW_BYTES + (x >> 3)] |= static_cast<unsigned char>(1 << (x & 7));
}
inline void QrClearModule(unsigned char* m, int x, int y) {
  m[y * QR_ROW_BYTES + (x >> 3)] &= static_cast<unsigned char>(~(1 << (x & 7)));
}
