// The 144 codewords of one MaxiCode symbol: message, primary message and Reed-Solomon over GF(64).
#pragma once
#include "maxi_request.h"

enum { MAXI_PRIMARY_COUNT = 20, MAXI_SECONDARY_COUNT = 124, MAXI_MAX_CAPACITY = 93 };

// Working buffer of one symbol.
struct MaxiSymbolBuffer {
  unsigned char message[MAXI_MAX_CAPACITY];
  int message_count;
  unsigned short primary[MAXI_PRIMARY_COUNT];  // P0..P9 data, P10..P19 error correction
  unsigned short even[62];                     // secondary half: data, then error correction
  unsigned short odd[62];
  unsigned short secondary[MAXI_SECONDARY_COUNT];  // the two halves interleaved
};

// Fills primary and secondary for symbol request->symbol_index. 1, or the negated error number.
int MaxiAssembleCodewords(const MaxiRequest* request, MaxiSymbolBuffer* buffer);

// Writes ecCount error-correction codewords behind the dataCount data codewords of cw. The
// tables of each block size are built once and kept: 1, or 0 when they cannot be allocated,
// for a field other than GF(64) under x^6 + x + 1 (64, 0x43), more than 28 error-correction
// codewords or a block longer than the field's 63 codewords.
int MaxiRsEncode(unsigned short* cw, int dataCount, int ecCount, int fieldSize, int polynomial);
