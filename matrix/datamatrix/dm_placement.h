// ECC 200 symbol character placement into the mapping matrix (the symbol without its finder
// and alignment patterns). Placement depends on the size alone, so it is worked out once per
// size as a layout: for every module, the codeword bit it shows or its fixed value.
#pragma once
#include "dm_request.h"

// Module codes of a layout: light, dark, or bit b (0 = most significant) of codeword slot k as
// DM_FIRST_BIT + 8k + b.
enum { DM_LIGHT = 0, DM_DARK = 1, DM_FIRST_BIT = 2 };

// The mapping layout being filled: one code per module and a mark per module placed.
struct DmPlacer {
  uint16_t* map;
  unsigned char* marked;
  int rows, cols;
};

// Lays the codeword slots of the work area's size (data_capacity + ecc_count) out over map
// (map_rows x map_cols codes); 1, or 0 when the marking matrix cannot be allocated.
int DmPlaceModules(const DmWork* w, uint16_t* map);
// The standard codeword shape of slot (negative: no codeword, light) with its lower-right
// module at (row, col).
void DmPlaceCodeword(DmPlacer* p, int row, int col, int slot);
// Sets and marks one module, wrapping negative rows and columns round the matrix.
void DmSetModule(DmPlacer* p, int row, int col, int code);
void DmPlaceCorner1(DmPlacer* p, int slot);
void DmPlaceCorner2(DmPlacer* p, int slot);
void DmPlaceCorner3(DmPlacer* p, int slot);
void DmPlaceCorner4(DmPlacer* p, int slot);
