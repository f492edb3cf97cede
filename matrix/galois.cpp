#include "galois.h"

unsigned short GfMultiply(unsigned short a, unsigned short b, const unsigned short* logTable,
                          const unsigned short* antilogTable, int fieldSize) {
  if (a == 0 || b == 0) return 0;
  return antilogTable[(logTable[a] + logTable[b]) % (fieldSize - 1)];
}
