#include "barcode_symbol.h"

int CBarcodeSymbol::DrawNw7(BOOL) { return 1; }
int CBarcodeSymbol::DrawCode39(BOOL) { return 1; }
int CBarcodeSymbol::DrawItf(BOOL) { return 1; }
