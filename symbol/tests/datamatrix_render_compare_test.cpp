// Render of a Data Matrix symbol against the drawing through the work bitmap that it replaces
// on colour memory bitmaps: the command text, then the painter into a white work bitmap of one
// pixel per dot stretched by StretchBlt itself without its outer ring, pixel for pixel, over a
// table of data, sizes, module sizes, margins, turns, targets, rectangles, colours and modes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "dm_request.h"
#include "symbol_fixture.h"

namespace {
struct Case {
  std::string name;
  std::string data;
  int sizeIndex, param1, rotation;
  PixelTarget::Kind kind;
  int depth;
  int scale;  // 0: the measured size at 96 dpi; else pixels per dot
  int left, top;
  std::function<void(HDC)> setUp;
};

void Set(CBarcodeSymbol& s, const Case& c, HDC dc, CDC& cdc) {
  s.m_nType = BarcodeDataMatrix;
  s.m_settings.PARAM7 = c.sizeIndex;
  s.m_settings.PARAM1 = c.param1;
  s.m_settings.ROTATION = c.rotation;
  s.m_strData = CString(c.data.data(), int(c.data.size()));
  cdc.Attach(dc);
  s.m_pDC = &cdc;
}

// The drawing as it has always been made: through the work bitmap and StretchBlt.
void ThroughWorkBitmap(CBarcodeSymbol& s, const RECT& rect) {
  s.m_rect = rect;
  const int index = s.m_settings.PARAM7 < 0 ? 0 : s.m_settings.PARAM7 > 23 ? 23 : s.m_settings.PARAM7;
  const int side = DmSizeList.square_side[index], dots = side * s.m_settings.PARAM1;
  if (rect.right != 0) {
    s.FormatPrinterCommand(side);
    s.EmitPrinterCommandText();
  }
  MATRIX_PARAM param;
  std::memset(&param, 0, sizeof param);
  param.rotation = (unsigned char)s.m_settings.ROTATION;
  param.cell_height = param.cell_width = (unsigned char)(s.m_settings.PARAM1 & 0xFF);
  param.size_index = (unsigned char)index;
  param.margin = (unsigned char)((s.m_settings.PARAM1 >> 8) & 0xFF);
  if (dots <= 2 || !s.CreateWorkBitmap(dots, dots)) return;
  s.DrawDataMatrixSymbol(&param, s.m_strData, &s.m_workDC, RECT{0, 0, dots, dots});
  StretchBlt(s.m_pDC->m_hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, s.m_workDC.m_hDC,
             1, 1, dots - 2, dots - 2, SRCCOPY);
  s.ReleaseWorkBitmap();
}

std::string Text(int n) {
  std::string s;
  for (int i = 0; s.size() < size_t(n); ++i) s += "LOT " + std::to_string(i * 7919 % 100000) + " Box-" + char('A' + i % 26) + " ";
  s.resize(size_t(n));
  return s;
}

void Plain(HDC) {}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const PixelTarget::Kind dib = PixelTarget::Dib;
  // Data and sizes at 4 dots a module on the plain 32-bit target, at the measured size.
  cases.push_back({"ABC smallest", "ABC", 0, 4, 0, dib, 32, 0, 0, 0, Plain});
  cases.push_back({"1500 characters largest", Text(1500), 23, 4, 0, dib, 32, 0, 0, 0, Plain});
  cases.push_back({"kanji bytes", "\x8a\xbf\x82\xa0 ABC", 5, 4, 0, dib, 32, 0, 0, 0, Plain});
  cases.push_back({"no data: white", "", 3, 4, 0, dib, 32, 0, 0, 0, Plain});
  cases.push_back({"too much data: white", Text(400), 2, 4, 0, dib, 32, 0, 0, 0, Plain});
  cases.push_back({"size past the list", "HELLO", 40, 3, 0, dib, 32, 0, 0, 0, Plain});
  // Module sizes and margins (the second byte of PARAM1).
  for (int p1 : {1, 2, 3, 5, 7})
    cases.push_back({"PARAM1 " + std::to_string(p1), Text(60), 8, p1, 0, dib, 32, 0, 0, 0, Plain});
  for (int p1 : {0x0101, 0x0102})
    cases.push_back({"margin, PARAM1 " + std::to_string(p1), "AB", 0, p1, p1 & 3, dib, 32, 0, 0, 0, Plain});
  for (int rotation = 1; rotation <= 4; ++rotation)
    cases.push_back({"rotation " + std::to_string(rotation), Text(90), 10, 3, rotation, dib, 32, 0, 0, 0, Plain});
  // Rectangles: one pixel per dot, enlarged, away from the origin, off the bitmap.
  cases.push_back({"one pixel per dot", Text(200), 14, 4, 1, dib, 32, 1, 0, 0, Plain});
  cases.push_back({"two pixels per dot", Text(40), 4, 3, 0, dib, 32, 2, 0, 0, Plain});
  cases.push_back({"offset", Text(40), 4, 3, 2, dib, 32, 0, 7, 5, Plain});
  cases.push_back({"past the edge", Text(40), 4, 3, 0, dib, 32, 0, 200, 200, Plain});
  cases.push_back({"zero right edge", Text(40), 4, 3, 0, dib, 32, -1, 0, 0, Plain});
  // Targets, colours and stretch modes.
  cases.push_back({"24-bit", Text(300), 16, 4, 0, dib, 24, 0, 0, 0, Plain});
  cases.push_back({"screen bitmap", Text(300), 16, 4, 3, PixelTarget::ScreenDdb, 0, 0, 0, 0, Plain});
  cases.push_back({"16-bit", Text(300), 16, 4, 0, dib, 16, 0, 0, 0, Plain});
  cases.push_back({"1-bit", Text(300), 16, 4, 0, dib, 1, 0, 0, 0, Plain});
  cases.push_back({"mono bitmap", Text(300), 16, 4, 0, PixelTarget::MonoDdb, 0, 0, 0, 0, Plain});
  cases.push_back({"colours", Text(300), 16, 4, 0, dib, 32, 0, 0, 0, [](HDC dc) {
                     SetTextColor(dc, RGB(200, 0, 40));
                     SetBkColor(dc, RGB(250, 240, 100));
                   }});
  cases.push_back({"light wins", Text(300), 16, 4, 0, dib, 32, 0, 0, 0,
                   [](HDC dc) { SetStretchBltMode(dc, WHITEONBLACK); }});
  cases.push_back({"colour on colour", Text(300), 16, 4, 1, dib, 32, 0, 0, 0,
                   [](HDC dc) { SetStretchBltMode(dc, COLORONCOLOR); }});
  cases.push_back({"halftone", Text(300), 16, 4, 0, dib, 32, 0, 0, 0, [](HDC dc) { SetStretchBltMode(dc, HALFTONE); }});
  cases.push_back({"transparent text", Text(300), 16, 4, 0, dib, 32, 0, 0, 0,
                   [](HDC dc) { SetBkMode(dc, TRANSPARENT); }});
  cases.push_back({"clipped", Text(300), 16, 4, 0, dib, 32, 0, 0, 0,
                   [](HDC dc) { IntersectClipRect(dc, 10, 20, 90, 60); }});
  return cases;
}
}  // namespace

TEST(DataMatrixRender, GivesThePixelsOfTheWorkBitmapStretchedByStretchBlt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int side = DmSizeList.square_side[c.sizeIndex > 23 ? 23 : c.sizeIndex];
    const int dots = side * c.param1;
    // Room for the whole rectangle, except where a case puts it past the edge.
    const int side96 = (c.scale > 0 ? dots * c.scale : dots * 96 / 203) + 20, size = side96 > 300 ? side96 : 300;
    PixelTarget before(c.kind, c.depth, size, size), after(c.kind, c.depth, size, size);
    c.setUp(before.dc());
    c.setUp(after.dc());
    CBarcodeSymbol old, now;
    CDC oldDC, nowDC;
    Set(old, c, before.dc(), oldDC);
    Set(now, c, after.dc(), nowDC);
    now.Measure();
    const int cx = c.scale > 0 ? dots * c.scale : now.m_cxDisplay, cy = c.scale > 0 ? dots * c.scale : now.m_cyDisplay;
    const RECT rect = c.scale < 0 ? RECT{0, 0, 0, cy} : RECT{c.left, c.top, c.left + cx, c.top + cy};
    ThroughWorkBitmap(old, rect);
    now.Render(&rect);
    EXPECT_TRUE(before.Bits() == after.Bits());
    EXPECT_EQ(nullptr, now.m_workDC.m_hDC);
    oldDC.Detach();
    nowDC.Detach();
  }
}
