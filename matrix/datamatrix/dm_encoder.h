// The Data Matrix ECC 200 encoder: fill a DmRequest, attach a work area, take the symbols one
// by one, release the work area.
#pragma once
#include "dm_request.h"

// Attaches a new work area to the request; 1, or 0 (request unchanged) without memory.
int DmCreateWork(DmRequest* req);
// The next symbol as result_height rows of result_width values (1 = dark), without quiet zone,
// to be released with free(); null on failure, with error set and the work area released.
uint16_t* DmEncodeNextSymbol(DmRequest* req);
// Releases the work area; harmless when there is none.
void DmFreeWork(DmRequest* req);
