// Reed-Solomon error correction of ECC 200 over GF(256), with the block interleaving.
#pragma once
#include "dm_request.h"

// Writes the e error-correction codewords after the n data codewords of block; 1, or 0 when
// the table for that block size cannot be had (tables are kept from call to call) or the block
// is longer than the largest of the symbology (175 data and 68 error-correction codewords).
int DmRsEncode(uint16_t* block, int n, int e);
// Splits the data codewords into blocks and interleaves their error correction after them; 1, or
// 0 on a lack of memory.
int DmAddErrorCorrection(DmRequest* req);
