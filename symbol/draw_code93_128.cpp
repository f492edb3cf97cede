#include "barcode_symbol.h"

int CBarcodeSymbol::DrawCode93(BOOL) { return 1; }

int CBarcodeSymbol::DrawCode128(BOOL) { return 1; }

int CBarcodeSymbol::DrawEan128(BOOL) { return 1; }

