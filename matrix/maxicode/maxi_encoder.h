// The MaxiCode encoder: request in, one module map per symbol out (modes 2 to 5).
#pragma once
#include "maxi_request.h"

// Attaches a new work record to the request. 1, or 0 when out of memory (work unchanged).
int MaxiCreateWork(MaxiRequest* request);
// The module map of symbol symbol_index (MAXI_MAP_SIZE values, 1 = dark, release with free),
// or NULL with request->error set; every failure frees the work record.
unsigned short* MaxiEncodeNextSymbol(MaxiRequest* request);
// Frees the work record; harmless when there is none.
void MaxiFreeWork(MaxiRequest* request);
