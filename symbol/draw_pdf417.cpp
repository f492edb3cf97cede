#include "barcode_symbol.h"

int CBarcodeSymbol::DrawPdf417(BOOL) { return 1; }

