// ECC 200 symbol character placement into the mapping matrix (the symbol without its finder
// and alignment patterns).
#pragma once
#include "dm_request.h"

// The mapping matrix being filled: one byte per module (1 = dark) and a mark per module placed.
struct DmPlacer {
  unsigned char* map;
  unsigned char* marked;
  int rows, cols;
};

// Places every codeword of the work area into map (map_rows x map_cols bytes); 1, or 0 when
// the marking matrix cannot be allocated.
int DmPlaceModules(DmRequest* req, unsigned char* map);
// The standard codeword shape with its lower-right module at (row, col).
void DmPlaceCodeword(DmPlacer* p, int row, int col, int codeword);
// Sets and marks one module, wrapping negative rows and columns round the matrix.
void DmSetModule(DmPlacer* p, int row, int col, int bit);
void DmPlaceCorner1(DmPlacer* p, int codeword);
void DmPlaceCorner2(DmPlacer* p, int codeword);
void DmPlaceCorner3(DmPlacer* p, int codeword);
void DmPlaceCorner4(DmPlacer* p, int codeword);
