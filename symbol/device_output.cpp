#include "barcode_symbol.h"

void CBarcodeSymbol::SetSizeFromDots(int, int) {}
int CBarcodeSymbol::CreateWorkBitmap(int, int) { return 0; }
BOOL CBarcodeSymbol::BlitToTarget(int, int, int, int, DWORD) { return 0; }
BOOL CBarcodeSymbol::BlitRotated(int, int, int, int, int, DWORD) { return 0; }
BYTE* CBarcodeSymbol::AllocDib(int) { return m_pDib; }
int CBarcodeSymbol::BlitDib(DWORD, int) { return 1; }
void CBarcodeSymbol::DrawHumanReadable(const RECT*, const char*) {}
