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

// Writes ecCount error-correction codewords behind the dataCount data codewords of cw.
// 1, or 0 when its tables cannot be allocated.
int MaxiRsEncode(unsigned short* cw, int dataCount, int ecCount, int fieldSize, int polynomial);
