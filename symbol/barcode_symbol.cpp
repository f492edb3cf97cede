#include "barcode_symbol.h"

#include <cstring>
#include <exception>

#include "exceptions.h"

CBarcodeSymbol::CBarcodeSymbol()
    : m_nType(0),
      m_cxDisplay(100),
      m_cyDisplay(100),
      m_pOldFont(nullptr),
      m_pDC(nullptr),
      m_pDibBitmap(nullptr),
      m_pDib(nullptr),
      m_rect{0, 0, 0, 0},
      m_nDibSize(0),
      m_nWorkStride(0),
      m_pOldBitmap(nullptr),
      m_cxWork(0),
      m_cyWork(0) {
  std::memset(&m_settings, 0, sizeof m_settings);
  m_settings.PARAM1 = 3;
  m_settings.PARAM2 = 100;
}

// The DIB buffer and its bitmap go first; the members then go in reverse declaration order:
// the work DC, the work bitmap, the command, the data, the font, the message.
CBarcodeSymbol::~CBarcodeSymbol() {
  delete[] m_pDib;
  m_pDib = nullptr;
  delete m_pDibBitmap;
  m_pDibBitmap = nullptr;
}

namespace {
// The method of each BarcodeType, in code order.
int (CBarcodeSymbol::*const kMethods[BarcodeTypeCount])(BOOL) = {
    &CBarcodeSymbol::DrawNw7,     &CBarcodeSymbol::DrawCode39,   &CBarcodeSymbol::DrawItf,
    &CBarcodeSymbol::DrawJan13,   &CBarcodeSymbol::DrawJan8,     &CBarcodeSymbol::DrawCode93,
    &CBarcodeSymbol::DrawCode128, &CBarcodeSymbol::DrawEan128,   &CBarcodeSymbol::DrawPdf417,
    &CBarcodeSymbol::DrawQr,      &CBarcodeSymbol::DrawMaxiCode, &CBarcodeSymbol::DrawDataMatrix,
    &CBarcodeSymbol::DrawUpcA,    &CBarcodeSymbol::DrawUpcE,
};
}  // namespace

namespace {
// The boundary of the hosts' entry points: no C++ exception leaves them (a host without a
// catch-all would end). What failed is then left undrawn.
template <class Fn>
void WithoutExceptions(CBarcodeSymbol& sym, Fn&& fn) {
  try {
    fn();
  } catch (CException* e) {
    e->Delete();
    sym.ReleaseWorkBitmap();
  } catch (...) {
    sym.ReleaseWorkBitmap();
  }
}
}  // namespace

// Unknown types do nothing; the methods' results are not for the hosts.
void CBarcodeSymbol::Measure() {
  if (m_nType >= 0 && m_nType < BarcodeTypeCount)
    WithoutExceptions(*this, [this] { (this->*kMethods[m_nType])(TRUE); });
}

void CBarcodeSymbol::Render(const RECT* pRect) {
  if (pRect) {
    m_rect = *pRect;
  } else {
    // Keeps the previous right and bottom.
    m_rect.left = 0;
    m_rect.top = 0;
  }
  if (m_nType >= 0 && m_nType < BarcodeTypeCount)
    WithoutExceptions(*this, [this] { (this->*kMethods[m_nType])(FALSE); });
}

BOOL CBarcodeSymbol::LoadMessage(UINT nID) { return m_strMessage.LoadString(nID); }
