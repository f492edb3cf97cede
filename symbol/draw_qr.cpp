#include "barcode_symbol.h"

int CBarcodeSymbol::DrawQr(BOOL) { return 1; }

