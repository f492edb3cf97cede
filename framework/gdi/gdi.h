// Wrappers of GDI objects: each owns the handle attached to it and deletes it when destroyed.
// FromHandle gives a wrapper for a handle that no object owns (what SelectObject returns for
// a DC's previous object); such wrappers never delete their handle and are reused per handle.
#pragma once
#include <windows.h>

#include "object.h"

class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  HGDIOBJ m_hObject = nullptr;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }

  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // Deletes the attached GDI object; FALSE when none is attached or GDI refuses.
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
  int GetObject(int nCount, void* pObject) const;

  // The owning wrapper of hObject when one exists, else a shared non-owning one; NULL for NULL.
  static CGdiObject* FromHandle(HGDIOBJ hObject);

 protected:
  // A wrapper made by FromHandle does not own its handle.
  bool m_bTemporary = false;
  template <class T>
  friend T* GdiFromHandle(HGDIOBJ hObject);
};

class CBitmap : public CGdiObject {
 public:
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
  BOOL CreateBitmapIndirect(BITMAP* lpBitmap);
  BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP* pBitMap) const;
  static CBitmap* FromHandle(HBITMAP hBitmap);
};

class CFont : public CGdiObject {
 public:
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                  BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                  BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                  const char* lpszFacename);
  BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
  static CFont* FromHandle(HFONT hFont);
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor);  // a solid brush; no handle when GDI refuses
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF crColor);
  static CBrush* FromHandle(HBRUSH hBrush);
};

class CPen : public CGdiObject {
 public:
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  static CPen* FromHandle(HPEN hPen);
};

class CRgn : public CGdiObject {
 public:
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode);
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  static CRgn* FromHandle(HRGN hRgn);
};
