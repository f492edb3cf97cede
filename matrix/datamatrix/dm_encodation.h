// Codeword encodation of one Data Matrix symbol: replays the symbol's plan over the input and
// writes its data codewords (header, segments with their latches, pads).
#pragma once
#include "dm_request.h"

enum { DM_ENCODE_FAILED = -25000 };

// Fills the first data_capacity slots of codewords for symbol symbol_index, reading the input
// from read_pos on; 1, or DM_ENCODE_FAILED.
int DmEncodeCodewords(DmRequest* req);
// Writes a C40 or Text segment of count characters at *pos; 1, or 0 when it does not fit or
// its last character cannot be written.
int DmPackTriplets(DmRequest* req, int mode, int count, int* pos, int* unlatched);
