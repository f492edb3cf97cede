// Helpers for tests of CBarcodeSymbol: drawing into pixels and reading back metafiles.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "barcode_symbol.h"
#include "raster.h"

// A symbol object with its type, settings and data set, and m_pDC on a screen-compatible
// memory DC (96 pixels per inch under Wine) for Measure.
class SymbolUnderTest {
 public:
  SymbolUnderTest(short type, const std::string& data);
  ~SymbolUnderTest();
  CBarcodeSymbol sym;
  CDC screenDC;  // the measuring DC that m_pDC points to between draws
};

// Renders the symbol (after Measure) over a white colour bitmap of width × height pixels with
// the rectangle (0, 0, width, height) and reads it back. sym.m_pDC is restored afterwards.
Raster RenderToRaster(CBarcodeSymbol& sym, int width, int height);

// Measure, then Render so that one printer dot of a one-dimensional symbol's work bitmap
// becomes scale × scale pixels (m_cxWork × m_cyWork dots, as turned on the target).
Raster RenderLinear(CBarcodeSymbol& sym, int scale);

// One drawing operation of a metafile, in record order.
struct MetaOp {
  enum Kind { Text, Stretch } kind = Text;
  // Text: the bytes written (code page 932), the point, the font and colours in force.
  std::string text;
  int x = 0, y = 0;
  std::string fontFace;
  int fontHeight = 0;
  COLORREF textColour = 0, bkColour = 0;
  // Stretch: destination rectangle, source rectangle and raster operation.
  RECT dest{};
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  DWORD rop = 0;
};

std::vector<MetaOp> ReadEnhMetafile(HENHMETAFILE emf);
std::vector<MetaOp> ReadWinMetafile(HMETAFILE wmf);

// Renders the symbol (after Measure on the screen DC) into an enhanced metafile over rect and
// returns its operations.
std::vector<MetaOp> RenderToEnhMetafile(CBarcodeSymbol& sym, const RECT& rect);
// The same into a Windows metafile, the way an OLE server draws for its containers: the
// metafile DC as output DC and a screen-compatible DC as attribute DC.
std::vector<MetaOp> RenderToWinMetafile(CBarcodeSymbol& sym, const RECT& rect);

// The texts of the operations, in order (for compact expectations).
std::vector<std::string> TextsOf(const std::vector<MetaOp>& ops);

// A target of a given kind in a memory DC, covered with varied pixels (the same for every target
// of one size), whose stored bits two drawings are compared by: a DIB section of a depth (a
// palette for 1 and 8 bits), a screen-compatible bitmap or a monochrome bitmap.
class PixelTarget {
 public:
  enum Kind { Dib, ScreenDdb, MonoDdb };
  PixelTarget(Kind kind, int depth, int width, int height);
  ~PixelTarget();
  PixelTarget(const PixelTarget&) = delete;
  PixelTarget& operator=(const PixelTarget&) = delete;
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  std::vector<BYTE> Bits() const;

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};
