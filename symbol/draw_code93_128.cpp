// Code 93, Code 128 and EAN-128: BarCode draws them in the direction of the rotation; 180 and
// 270 degrees add a half turn of the work bitmap.
#include "barcode.h"
#include "barcode_symbol.h"

namespace {
// The check and draw of one symbology, with the Code 93 symbol count folded in: the count
// that the check returns is what the drawer needs.
struct SingleModuleMethod {
  // The argument the drawer needs, or -1 when the data fails the check.
  int (*check)(long, char*);
  int (*draw)(int counted, long, char*);
};

int CheckZeroIsValid(int (*check)(long, char*), long length, char* data) {
  return check(length, data) == 0 ? 0 : -1;
}

const SingleModuleMethod kCode93{
    [](long length, char* data) {
      const int n = check_c93_string(length, data);
      return n > 0 ? n : -1;
    },
    [](int n, long length, char* data) { return draw_c93(n, length, data); }};
const SingleModuleMethod kCode128{
    [](long length, char* data) { return CheckZeroIsValid(check_c128_string, length, data); },
    [](int, long length, char* data) { return draw_c128(length, data); }};
const SingleModuleMethod kEan128{
    [](long length, char* data) { return CheckZeroIsValid(check_u128_string, length, data); },
    [](int, long length, char* data) { return draw_u128(length, data); }};

int DrawSingleModule(CBarcodeSymbol& s, const SingleModuleMethod& m, BOOL bMeasure) {
  const SymbolSettings& set = s.m_settings;
  const long length = s.m_strData.GetLength();
  char* data = s.m_strData.GetBuffer(int(length));
  const int counted = m.check(length, data);
  if (counted < 0) return 0;

  DRAW_BAR bar{};
  bar.bar_height = set.PARAM2;
  bar.module_width = set.PARAM1;
  bar.resolution = set.RESOLUTION;

  // Broken Code 128 escapes leave a symbol without check and stop characters: treated like
  // data that fails its check, so no unreadable symbol and no command go out.
  InitBarcodeInfo(&bar, nullptr, 0, 0, 0, nullptr);
  if (m.draw(counted, length, data) != 0) return 0;

  if (bMeasure) {
    int w = 0, h = set.PARAM2, bytes = 0;
    GetBarcodeImageSize(&w, &h, &bytes);
    const bool across = set.ROTATION == Rotation0 || set.ROTATION == Rotation180;
    s.m_cxWork = across ? w : h;
    s.m_cyWork = across ? h : w;
    s.SetSizeFromDots(s.m_cxWork, s.m_cyWork);
    s.m_nWorkStride = (w + 31) / 32 * 4;
    return 1;
  }

  s.FormatPrinterCommand();
  s.EmitPrinterCommandText();
  s.CreateWorkBitmap(s.m_cxWork, s.m_cyWork);
  InitBarcodeInfo(&bar, nullptr, s.m_nWorkStride, set.ROTATION, 0, s.m_workDC.m_hDC);
  m.draw(counted, length, data);
  if (set.ROTATION == Rotation180 || set.ROTATION == Rotation270)
    s.BlitRotated(0, 0, s.m_cxWork, s.m_cyWork, 180, SRCCOPY);
  else
    s.BlitToTarget(0, 0, s.m_cxWork, s.m_cyWork, SRCCOPY);
  return 1;
}
}  // namespace

int CBarcodeSymbol::DrawCode93(BOOL bMeasure) { return DrawSingleModule(*this, kCode93, bMeasure); }

int CBarcodeSymbol::DrawCode128(BOOL bMeasure) { return DrawSingleModule(*this, kCode128, bMeasure); }

int CBarcodeSymbol::DrawEan128(BOOL bMeasure) { return DrawSingleModule(*this, kEan128, bMeasure); }
