// NW-7, Code 39 and ITF through BarCode.dll: drawn in the direction of the rotation, with a
// half turn of the work bitmap added for 180 and 270 degrees.
#include <vector>

#include "barcode.h"
#include "barcode_symbol.h"
#include "symbol_strings.h"

namespace {
// ITF pairs stand edge to edge: BarCode lays no gap between them, whatever char_gap holds.
struct WideNarrowFamily {
  int (*check)(long, char*);
  int (*draw)(long, char*);
};

const WideNarrowFamily kNw7 = {check_nw7_string, draw_nw7};
const WideNarrowFamily kCode39 = {check_c39_string, draw_c39};
const WideNarrowFamily kItf = {check_itf_string, draw_itf};

// Element widths in dots for the ratio option PARAM7; other options leave every width 0.
DRAW_BAR WideNarrowRecord(const SymbolSettings& s) {
  DRAW_BAR bar{};
  const int m = s.PARAM1;
  bar.bar_height = s.PARAM2;
  switch (s.PARAM7) {
    case 0:  // 1:2
      bar.module_width = m, bar.wide_space = 2 * m, bar.narrow_bar = m, bar.wide_bar = 2 * m, bar.char_gap = m;
      break;
    case 1:  // 1:3
      bar.module_width = m, bar.wide_space = 3 * m, bar.narrow_bar = m, bar.wide_bar = 3 * m, bar.char_gap = m;
      break;
    case 2:  // 2:5
      bar.module_width = 2 * m, bar.wide_space = 5 * m, bar.narrow_bar = 2 * m, bar.wide_bar = 5 * m,
      bar.char_gap = 2 * m;
      break;
    case 3:  // given widths in units of m; the gap is a narrow space
      bar.module_width = s.PARAM3 * m, bar.wide_space = s.PARAM4 * m, bar.narrow_bar = s.PARAM5 * m,
      bar.wide_bar = s.PARAM6 * m, bar.char_gap = s.PARAM3 * m;
      break;
    default:
      break;
  }
  return bar;
}

int DrawWideNarrow(CBarcodeSymbol& sym, const WideNarrowFamily& family, const CString& text, BOOL bMeasure) {
  // BarCode takes a writable buffer; it gets a copy of the text with its terminator.
  std::vector<char> buffer(static_cast<const char*>(text), static_cast<const char*>(text) + text.GetLength() + 1);
  const long length = text.GetLength();
  if (family.check(length, buffer.data()) != 0) return 0;
  DRAW_BAR bar = WideNarrowRecord(sym.m_settings);
  const int rotation = sym.m_settings.ROTATION;
  const int height = sym.m_settings.PARAM2;
  if (bMeasure) {
    InitBarcodeInfo(&bar, nullptr, 0, 0, 0, nullptr);
    family.draw(length, buffer.data());
    int w = 0, h = height, bytes = 0;
    GetBarcodeImageSize(&w, &h, &bytes);
    if (rotation == Rotation0 || rotation == Rotation180) {
      sym.SetSizeFromDots(w, height);
      sym.m_cxWork = w;
      sym.m_cyWork = height;
    } else {
      sym.SetSizeFromDots(height, w);
      sym.m_cxWork = height;
      sym.m_cyWork = w;
    }
    sym.m_nWorkStride = (w + 31) / 32 * 4;
    return 1;
  }
  sym.FormatPrinterCommand();
  sym.EmitPrinterCommandText();
  sym.CreateWorkBitmap(sym.m_cxWork, sym.m_cyWork);
  InitBarcodeInfo(&bar, nullptr, sym.m_nWorkStride, rotation, 0, sym.m_workDC.m_hDC);
  family.draw(length, buffer.data());
  if (rotation == Rotation180 || rotation == Rotation270)
    sym.BlitRotated(0, 0, sym.m_cxWork, sym.m_cyWork, 180, SRCCOPY);
  else
    sym.BlitToTarget(0, 0, sym.m_cxWork, sym.m_cyWork, SRCCOPY);
  return 1;
}
}  // namespace

int CBarcodeSymbol::DrawNw7(BOOL bMeasure) {
  const int result = DrawWideNarrow(*this, kNw7, Nw7FramedText(), bMeasure);
  if (result == 0) LoadMessage(IDS_BARCODE_DATA_ERROR);
  return result;
}

int CBarcodeSymbol::DrawCode39(BOOL bMeasure) { return DrawWideNarrow(*this, kCode39, m_strData, bMeasure); }

int CBarcodeSymbol::DrawItf(BOOL bMeasure) { return DrawWideNarrow(*this, kItf, m_strData, bMeasure); }
