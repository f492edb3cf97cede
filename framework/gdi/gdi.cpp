#include "gdi.h"

#include <map>
#include <memory>
#include <mutex>

#include "dc.h"

namespace {
std::mutex g_mapLock;
// Handle -> the wrapper that owns it.
std::map<HGDIOBJ, CGdiObject*>& Owners() {
  static std::map<HGDIOBJ, CGdiObject*> owners;
  return owners;
}
}  // namespace

template <class T>
T* GdiFromHandle(HGDIOBJ hObject) {
  if (!hObject) return nullptr;
  std::lock_guard<std::mutex> guard(g_mapLock);
  auto owner = Owners().find(hObject);
  if (owner != Owners().end())
    if (T* t = dynamic_cast<T*>(owner->second)) return t;
  // One shared non-owning wrapper per handle and class, alive for the whole process.
  static std::map<HGDIOBJ, std::unique_ptr<T>> temporaries;
  std::unique_ptr<T>& slot = temporaries[hObject];
  if (!slot) {
    slot.reset(new T);
    slot->m_hObject = hObject;
    slot->m_bTemporary = true;
  }
  return slot.get();
}

CGdiObject::~CGdiObject() {
  if (!m_bTemporary) DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject || m_hObject) return FALSE;
  m_hObject = hObject;
  if (!m_bTemporary) {
    std::lock_guard<std::mutex> guard(g_mapLock);
    Owners()[hObject] = this;
  }
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h && !m_bTemporary) {
    std::lock_guard<std::mutex> guard(g_mapLock);
    auto it = Owners().find(h);
    if (it != Owners().end() && it->second == this) Owners().erase(it);
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject || m_bTemporary) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

int CGdiObject::GetObject(int nCount, void* pObject) const {
  return m_hObject ? ::GetObjectA(m_hObject, nCount, pObject) : 0;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiFromHandle<CGdiObject>(hObject); }

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitCount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(BITMAP* lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char* lpszFacename) {
  return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                              bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                              nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }

CFont* CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return GdiFromHandle<CBrush>(hBrush); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* CPen::FromHandle(HPEN hPen) { return GdiFromHandle<CPen>(hPen); }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }

CRgn* CRgn::FromHandle(HRGN hRgn) { return GdiFromHandle<CRgn>(hRgn); }
