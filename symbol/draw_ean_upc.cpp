// JAN/EAN-13, JAN/EAN-8, UPC-A and UPC-E: BarCode draws them unturned, with longer guard
// bars, a band for the human-readable digits below and a margin on the left; the finished
// work bitmap is then turned onto the target.
#include "barcode.h"
#include "barcode_symbol.h"

namespace {
struct EanUpcMethod {
  int (*check)(long, char*);
  int (*draw)(long, char*);
  int leftMargin;  // dots left of the symbol with the human-readable digits, for the first digit
};

const EanUpcMethod kJan13{check_jan_string, draw_jan13, 50};
const EanUpcMethod kJan8{check_jan_string, draw_jan8, 0};
const EanUpcMethod kUpcA{check_upca_string, draw_upca, 50};
const EanUpcMethod kUpcE{check_upce_string, draw_upce, 50};

// PARAM7: 0 digits and extended guards, 1 extended guards only, 2 (or other) neither.
const int kTextBand = 30;
const int kTextRise = 5;  // the digits start this far above the band

// Puts the host's text back into the object when a call ends: each Measure and each Render
// checks (for UPC-A completes) the host's text afresh, so both complete it exactly once.
struct HostText {
  CString& text;
  const CString saved;
  explicit HostText(CString& t) : text(t), saved(t) {}
  ~HostText() { text = saved; }
  HostText(const HostText&) = delete;
  HostText& operator=(const HostText&) = delete;
};

int DrawEanUpc(CBarcodeSymbol& s, const EanUpcMethod& m, BOOL bMeasure) {
  const SymbolSettings& set = s.m_settings;
  const long length = s.m_strData.GetLength();
  HostText host(s.m_strData);
  // The object's own bytes, with room for the check digit and terminator that the UPC-A
  // check may write after the data; its length stays that of the data. The drawing, the
  // printer command and the digits below read them as the check left them.
  char* data = s.m_strData.GetBuffer(int(length) + 2);
  if (m.check(length, data) != 0) return 0;

  DRAW_BAR bar{};
  bar.bar_height = set.PARAM2;
  bar.module_width = set.PARAM1;
  bar.guard_extend = set.PARAM7 == 0 || set.PARAM7 == 1;
  bar.resolution = set.RESOLUTION;
  const int margin = set.PARAM7 == 0 ? m.leftMargin : 0;
  const int band = set.PARAM7 == 0 || set.PARAM7 == 1 ? kTextBand : 0;

  // BarCode refuses texts too short for their symbology (it would read past them): treated
  // like data that fails its check.
  InitBarcodeInfo(&bar, nullptr, 0, 0, margin, nullptr);
  if (m.draw(length, data) != 0) return 0;

  if (bMeasure) {
    int w = 0, h = set.PARAM2, bytes = 0;
    GetBarcodeImageSize(&w, &h, &bytes);
    if (set.ROTATION == Rotation0 || set.ROTATION == Rotation180)
      s.SetSizeFromDots(w + margin, h + band);
    else
      s.SetSizeFromDots(h + band, w + margin);
    s.m_cxWork = w + margin;
    s.m_cyWork = h + band;
    s.m_nWorkStride = (w + 31) / 32 * 4;
    return 1;
  }

  s.FormatPrinterCommand();
  s.EmitPrinterCommandText();
  s.CreateWorkBitmap(s.m_cxWork, s.m_cyWork);
  InitBarcodeInfo(&bar, nullptr, s.m_nWorkStride, 0, margin, s.m_workDC.m_hDC);
  m.draw(length, data);
  if (set.PARAM7 == 0) {
    // The digits in OCR-B, spread over the whole width, the margin included.
    const RECT text = {0, s.m_cyWork - band - kTextRise, s.m_cxWork, s.m_cyWork};
    s.DrawHumanReadable(&text, nullptr);
  }
  switch (set.ROTATION) {
    case Rotation0: s.BlitToTarget(0, 0, s.m_cxWork, s.m_cyWork, SRCCOPY); break;
    case Rotation90: s.BlitRotated(0, 0, s.m_cyWork, s.m_cxWork, 90, SRCCOPY); break;
    case Rotation180: s.BlitRotated(0, 0, s.m_cxWork, s.m_cyWork, 180, SRCCOPY); break;
    case Rotation270: s.BlitRotated(0, 0, s.m_cyWork, s.m_cxWork, 270, SRCCOPY); break;
    default: s.ReleaseWorkBitmap(); break;  // no turn is defined: nothing is drawn
  }
  return 1;
}
}  // namespace

int CBarcodeSymbol::DrawJan13(BOOL bMeasure) { return DrawEanUpc(*this, kJan13, bMeasure); }

int CBarcodeSymbol::DrawJan8(BOOL bMeasure) { return DrawEanUpc(*this, kJan8, bMeasure); }

int CBarcodeSymbol::DrawUpcA(BOOL bMeasure) { return DrawEanUpc(*this, kUpcA, bMeasure); }

int CBarcodeSymbol::DrawUpcE(BOOL bMeasure) { return DrawEanUpc(*this, kUpcE, bMeasure); }
