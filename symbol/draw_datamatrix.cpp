#include "barcode_symbol.h"

int CBarcodeSymbol::DrawDataMatrix(BOOL) { return 1; }

BOOL CBarcodeSymbol::DrawDataMatrixSymbol(const MATRIX_PARAM*, CString, CDC*, RECT) { return 1; }

int CBarcodeSymbol::MapX(int) { return 1; }

int CBarcodeSymbol::MapY(int) { return 1; }

