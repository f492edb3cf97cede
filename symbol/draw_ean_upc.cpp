#include "barcode_symbol.h"

int CBarcodeSymbol::DrawJan13(BOOL) { return 1; }

int CBarcodeSymbol::DrawJan8(BOOL) { return 1; }

int CBarcodeSymbol::DrawUpcA(BOOL) { return 1; }

int CBarcodeSymbol::DrawUpcE(BOOL) { return 1; }

