// Reed-Solomon error correction of PDF417 over GF(929).
#pragma once

// Number of error-correction codewords of level 0 to 8: 2 ^ (level + 1).
inline int Pdf417EccCount(int level) { return 2 << level; }

// Computes the Pdf417EccCount(level) error-correction codewords of the count data codewords
// (length descriptor first) into ecc, in symbol order. count + Pdf417EccCount(level) is at most
// 928, as in every symbol.
void Pdf417ErrorCorrection(const int* data, int count, int level, int* ecc);

