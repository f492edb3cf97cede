// Capacity and indicator tables of the QR encoder.
#pragma once

struct QrCapacity {
  int total;   // T: every codeword of the symbol
  int data;    // D: data codewords (Model 1: one less than its data codewords), 0 = level absent
  int blocks;  // B: error-correction blocks
};

// The capacity row of a model, version index and level; all zero for anything outside the tables.
QrCapacity QrCapacityOf(int model, int version, int level);
// Data capacity in bits of a Micro QR version index and level, 0 where the level is absent.
int QrMicroDataBits(int version, int level);
// Data codewords that the bit stream and pad fill (Model 1: D + 1).
int QrDataCapacity(int model, int version, int level);
// Count-indicator length of a Micro QR version index (0 to 3) and mode, allowed or not.
int QrMicroCountBits(int version, int mode);
// Count-indicator length in group 0 (versions 1-9), 1 (10-26) or 2 (27-40) of Model 1 and 2.
int QrGroupCountBits(int group, int mode);
// The count-indicator group of a Model 1 / Model 2 version index.
int QrCountGroup(int version);
// Value 0 to 44 of a character in the alphanumeric set, -1 outside it (no case folding).
int QrAlphanumericValue(unsigned char c);
