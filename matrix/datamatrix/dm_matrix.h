// Assembly of the ECC 200 symbol: the mapping matrix framed by the finder and alignment
// patterns of every data region.
#pragma once
#include "dm_request.h"

// The sym_height x sym_width module matrix (1 = dark) of the work area's codewords, allocated
// with malloc; null on a lack of memory. Where each codeword bit goes is worked out once per
// size, from the placement framed by the finder and alignment patterns.
uint16_t* DmBuildMatrix(DmRequest* req);
