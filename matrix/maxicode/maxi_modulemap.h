// The MaxiCode module map: 33 rows of hexagons, 30 in even rows and 29 in odd rows, the odd
// rows half a module to the right; entry 1 = dark.
#pragma once

enum { MAXI_ROWS = 33, MAXI_MAP_SIZE = 974 };

// Columns of row r, and the entry where row r begins.
inline int MaxiRowWidth(int r) { return r % 2 ? 29 : 30; }
inline int MaxiRowStart(int r) { return 30 * r - r / 2; }

// (row, column) of each bit of each codeword, from value 32 down to value 1.
extern const unsigned char MaxiPrimaryPositions[20][6][2];
extern const unsigned char MaxiSecondaryPositions[124][6][2];
// The modules that are dark in every symbol.
extern const unsigned char MaxiOrientationModules[13][2];

// A new map (malloc) of primary P0..P19 and secondary S0..S123, or NULL when out of memory.
unsigned short* MaxiBuildModuleMap(const unsigned short* primary, const unsigned short* secondary);
