// CBarcodeSymbol: one barcode symbol, measured and rendered at its true printed size into any
// device context, with the label-printer command written into the drawing as invisible text.
#pragma once
#include <windows.h>

#include "cstring.h"
#include "dc.h"
#include "gdi.h"
#include "object.h"
#include "symbol_types.h"

// The zero-filled parameter record of the Data Matrix and MaxiCode painters.
struct MATRIX_PARAM {
  unsigned char rotation;     // quarter turns clockwise, 0 to 3
  unsigned short maxi_mode;   // MaxiCode mode 2 to 5
  unsigned char cell_height;  // Data Matrix: module height and row step in pixels
  unsigned char cell_width;   // Data Matrix: module width and column step in pixels
  unsigned char size_index;   // Data Matrix: index into the square (or rectangular) sizes
  unsigned char shape;        // Data Matrix: 0 square, other rectangular
  unsigned char margin;       // Data Matrix: distance of the symbol from the rectangle's edge
  unsigned char reserved[39];
};
static_assert(sizeof(MATRIX_PARAM) == 48, "MATRIX_PARAM is 48 bytes");

class CBarcodeSymbol : public CObject {
 public:
  CBarcodeSymbol();
  ~CBarcodeSymbol() override;

  // Entry points of the hosts: set m_nType, m_settings, m_pDC and m_strData, call Measure,
  // read m_cxDisplay and m_cyDisplay, then Render over a rectangle of that size.
  void Measure();
  void Render(const RECT* pRect);
  BOOL LoadMessage(UINT nID);

  // One method per symbology: 1, or 0 when one-dimensional data fails its check.
  int DrawNw7(BOOL bMeasure);
  int DrawCode39(BOOL bMeasure);
  int DrawItf(BOOL bMeasure);
  int DrawJan13(BOOL bMeasure);
  int DrawJan8(BOOL bMeasure);
  int DrawCode93(BOOL bMeasure);
  int DrawCode128(BOOL bMeasure);
  int DrawEan128(BOOL bMeasure);
  int DrawPdf417(BOOL bMeasure);
  int DrawQr(BOOL bMeasure);
  int DrawMaxiCode(BOOL bMeasure);
  int DrawDataMatrix(BOOL bMeasure);
  int DrawUpcA(BOOL bMeasure);
  int DrawUpcE(BOOL bMeasure);

  // Device output: sizes in printer dots to device units, the monochrome work bitmap (one
  // pixel per printer dot or module) and its stretch onto m_rect of m_pDC.
  void SetSizeFromDots(int cx, int cy);
  int CreateWorkBitmap(int cx, int cy);
  BOOL BlitToTarget(int x, int y, int cx, int cy, DWORD dwRop);
  BOOL BlitRotated(int x, int y, int cx, int cy, int nAngle, DWORD dwRop);
  BYTE* AllocDib(int nSize);
  int BlitDib(DWORD dwRop, int nOffset);
  void DrawHumanReadable(const RECT* pRect, const char* pszFace);
  // Selects the previous bitmap back into m_workDC and deletes the work bitmap and the DC.
  void ReleaseWorkBitmap();

  // The printer command: FormatPrinterCommand builds m_strCommand for m_nType from
  // m_settings and m_strData (Data Matrix also needs the symbol's side in modules);
  // EmitPrinterCommandText wraps it for the rotation and writes it between STX and ETX.
  void FormatPrinterCommand(int nDataMatrixSide = 0);
  void EmitPrinterCommandText();
  // The text that NW-7 encodes: "A" + data + "A" when the data starts with a digit.
  CString Nw7FramedText() const;

  // The matrix painters and their coordinate hooks.
  BOOL DrawDataMatrixSymbol(const MATRIX_PARAM* pParam, CString data, CDC* pDC, RECT rect);
  BOOL DrawMaxiCodeSymbol(const MATRIX_PARAM* pParam, CString text, CDC* pDC, int left, int top,
                          int right, int bottom);
  int MapX(int x);
  int MapY(int y);

  CString m_strMessage;        // text of the last data error (NW-7 only)
  short m_nType;               // BarcodeType; the owner sets it before the first Measure
  int m_cxDisplay;             // size in device units of m_pDC, written by Measure
  int m_cyDisplay;
  SymbolSettings m_settings;
  CFont* m_pOldFont;           // font selected before m_font
  CFont m_font;                // holds a font only inside one call
  CDC* m_pDC;                  // target, borrowed from the host
  CString m_strData;           // barcode data, bytes as entered
  CString m_strCommand;        // printer command of the last Render
  CBitmap* m_pDibBitmap;       // bitmap object of the PDF417 image
  BYTE* m_pDib;                // the PDF417 device-independent bitmap
  RECT m_rect;                 // target rectangle in logical units of m_pDC
  int m_nDibSize;              // bytes in m_pDib
  int m_nWorkStride;           // row bytes of a one-bit raster as wide as the 1-D symbol
  CGdiObject* m_pOldBitmap;    // bitmap of m_workDC before m_workBitmap
  CBitmap m_workBitmap;        // monochrome work bitmap
  CDC m_workDC;                // memory DC holding m_workBitmap
  int m_cxWork;                // 1-D work bitmap size in printer dots, Measure to Render
  int m_cyWork;

 private:
  CBarcodeSymbol(const CBarcodeSymbol&) = delete;
  CBarcodeSymbol& operator=(const CBarcodeSymbol&) = delete;
};
