#include "barcode_symbol.h"

void CBarcodeSymbol::FormatPrinterCommand(int) {}
void CBarcodeSymbol::EmitPrinterCommandText() {}
CString CBarcodeSymbol::Nw7FramedText() const { return m_strData; }
