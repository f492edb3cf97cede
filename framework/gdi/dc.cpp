#include "dc.h"

#include <map>
#include <memory>
#include <mutex>

CDC::~CDC() {
  if (!m_bTemporary) DeleteDC();
}

BOOL CDC::Attach(HDC hDC) {
  if (!hDC || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC || m_bTemporary) return FALSE;
  return ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  static std::mutex lock;
  static std::map<HDC, std::unique_ptr<CDC>> temporaries;
  std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<CDC>& slot = temporaries[hDC];
  if (!slot) {
    slot.reset(new CDC);
    slot->m_hDC = slot->m_hAttribDC = hDC;
    slot->m_bTemporary = true;
  }
  return slot.get();
}

HGDIOBJ CDC::SelectIntoBoth(HGDIOBJ hObject) {
  HGDIOBJ previous = nullptr;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SelectObject(m_hDC, hObject);
  if (m_hAttribDC) previous = ::SelectObject(m_hAttribDC, hObject);
  return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (!pObject || !pObject->m_hObject) return nullptr;
  HGDIOBJ h = pObject->m_hObject;
  // A bitmap can be selected into one DC only.
  HGDIOBJ previous = ::GetObjectType(h) == OBJ_BITMAP ? ::SelectObject(m_hDC, h) : SelectIntoBoth(h);
  return CGdiObject::FromHandle(previous);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (!pBitmap || !pBitmap->m_hObject || !m_hDC) return nullptr;
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (!pFont || !pFont->m_hObject) return nullptr;
  return CFont::FromHandle(static_cast<HFONT>(SelectIntoBoth(pFont->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (!pBrush || !pBrush->m_hObject) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(SelectIntoBoth(pBrush->m_hObject)));
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (!pPen || !pPen->m_hObject) return nullptr;
  return CPen::FromHandle(static_cast<HPEN>(SelectIntoBoth(pPen->m_hObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  return h ? CGdiObject::FromHandle(SelectIntoBoth(h)) : nullptr;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                      nSrcWidth, nSrcHeight, dwRop);
}

int CDC::SetStretchBltMode(int nStretchMode) {
  int previous = 0;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SetStretchBltMode(m_hDC, nStretchMode);
  if (m_hAttribDC) previous = ::SetStretchBltMode(m_hAttribDC, nStretchMode);
  return previous;
}

int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }

void CDC::FillRect(const RECT* lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}

void CDC::FillSolidRect(const RECT* lpRect, COLORREF clr) {
  HBRUSH brush = ::CreateSolidBrush(clr);
  if (!brush) return;
  ::FillRect(m_hDC, lpRect, brush);
  ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }

BOOL CDC::PaintRgn(CRgn* pRgn) {
  return pRgn ? ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject)) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::TextOut(int x, int y, const char* lpszString, int nCount) {
  return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }

COLORREF CDC::SetTextColor(COLORREF crColor) {
  COLORREF previous = CLR_INVALID;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SetTextColor(m_hDC, crColor);
  if (m_hAttribDC) previous = ::SetTextColor(m_hAttribDC, crColor);
  return previous;
}

COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }

COLORREF CDC::SetBkColor(COLORREF crColor) {
  COLORREF previous = CLR_INVALID;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SetBkColor(m_hDC, crColor);
  if (m_hAttribDC) previous = ::SetBkColor(m_hAttribDC, crColor);
  return previous;
}

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }

int CDC::SetBkMode(int nBkMode) {
  int previous = 0;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SetBkMode(m_hDC, nBkMode);
  if (m_hAttribDC) previous = ::SetBkMode(m_hAttribDC, nBkMode);
  return previous;
}

int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }

int CDC::SetMapMode(int nMapMode) {
  int previous = 0;
  if (m_hDC && m_hDC != m_hAttribDC) previous = ::SetMapMode(m_hDC, nMapMode);
  if (m_hAttribDC) previous = ::SetMapMode(m_hAttribDC, nMapMode);
  return previous;
}

int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

int CDC::SaveDC() {
  int saved = 0;
  if (m_hDC && m_hDC != m_hAttribDC) saved = ::SaveDC(m_hDC);
  if (m_hAttribDC) saved = ::SaveDC(m_hAttribDC);
  return saved;
}

BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL ok = TRUE;
  if (m_hDC && m_hDC != m_hAttribDC) ok = ::RestoreDC(m_hDC, nSavedDC);
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, nSavedDC) && ok;
  return ok;
}
