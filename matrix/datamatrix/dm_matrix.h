// Assembly of the ECC 200 symbol: the mapping matrix framed by the finder and alignment
// patterns of every data region.
#pragma once
#include "dm_request.h"

// The layout of the work area's size, built on its first use and kept: sym_height x sym_width
// module codes (dm_placement.h). Null on a lack of memory.
const uint16_t* DmSymbolLayout(const DmWork* w);
// The sym_height x sym_width module matrix (1 = dark) of the work area's codewords, allocated
// with malloc; null on a lack of memory.
uint16_t* DmBuildMatrix(DmRequest* req);
