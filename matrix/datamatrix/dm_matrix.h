// Assembly of the ECC 200 symbol: the mapping matrix framed by the finder and alignment
// patterns of every data region.
#pragma once
#include "dm_request.h"

// The sym_height x sym_width module matrix (1 = dark), allocated with malloc; null on a lack
// of memory.
uint16_t* DmBuildMatrix(DmRequest* req, const unsigned char* map);
