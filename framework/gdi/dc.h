// CDC: a device context with two handles. Output (drawing, blits, text) goes to m_hDC; device
// queries (capabilities, current colours, mapping mode) are answered by m_hAttribDC. They are
// the same handle for an ordinary DC; a metafile DC keeps a reference DC as attribute DC.
#pragma once
#include <windows.h>

#include "cstring.h"
#include "gdi.h"
#include "object.h"

class CDC : public CObject {
 public:
  CDC() = default;
  // Deletes the DC it holds (a DC of its own, or one attached to it); wrappers made by
  // FromHandle never do.
  ~CDC() override;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  // Takes the handle as output and attribute DC; FALSE when NULL or a handle is held already.
  BOOL Attach(HDC hDC);
  HDC Detach();
  void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
  void SetOutputDC(HDC hDC) { m_hDC = hDC; }
  void ReleaseAttribDC() { m_hAttribDC = nullptr; }
  void ReleaseOutputDC() { m_hDC = nullptr; }

  // A memory DC compatible with pDC's output DC, or with the screen when pDC is NULL.
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  // A non-owning wrapper of hDC, shared per handle; NULL for NULL.
  static CDC* FromHandle(HDC hDC);

  // A bitmap is selected into the output DC only; pens, brushes and fonts into both.
  // The result is the previously selected object, or NULL on failure.
  CGdiObject* SelectObject(CGdiObject* pObject);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CFont* SelectObject(CFont* pFont);
  CBrush* SelectObject(CBrush* pBrush);
  CPen* SelectObject(CPen* pPen);
  CGdiObject* SelectStockObject(int nIndex);

  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwRop);
  int SetStretchBltMode(int nStretchMode);
  int GetStretchBltMode() const;

  void FillRect(const RECT* lpRect, CBrush* pBrush);
  // Fills with a solid colour without touching the DC's colours or selected objects.
  void FillSolidRect(const RECT* lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL PaintRgn(CRgn* pRgn);
  BOOL Ellipse(int x1, int y1, int x2, int y2);

  BOOL TextOut(int x, int y, const char* lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);

  // Colours and modes are set on both DCs and read from the attribute DC.
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  int SetMapMode(int nMapMode);
  int GetMapMode() const;

  int GetDeviceCaps(int nIndex) const;
  int SaveDC();
  BOOL RestoreDC(int nSavedDC);

 private:
  // The handle of an object selected into both DCs: the previous one of the attribute DC.
  HGDIOBJ SelectIntoBoth(HGDIOBJ hObject);
  bool m_bTemporary = false;
};
