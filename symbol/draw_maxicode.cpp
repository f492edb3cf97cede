#include "barcode_symbol.h"

int CBarcodeSymbol::DrawMaxiCode(BOOL) { return 1; }

BOOL CBarcodeSymbol::DrawMaxiCodeSymbol(const MATRIX_PARAM*, CString, CDC*, int, int, int, int) { return 1; }

