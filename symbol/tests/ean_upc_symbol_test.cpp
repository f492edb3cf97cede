// DrawJan13, DrawJan8, DrawUpcA and DrawUpcE: work geometry, the margin and the text band,
// turns, refusals and the printer command, and decoders reading what reaches the target.
#include <gtest/gtest.h>

#include <map>

#include "barcode.h"
#include "decoder.h"
#include "symbol_fixture.h"

namespace {
const int kGuardExtension = 12;  // 1.5 mm at 8 dots per millimetre

struct Symbol {
  short type;
  const char* zxingFormat;
  int modules;
  int leftMargin;  // with the human-readable digits
};
const Symbol kJan13{BarcodeJan13, "EAN-13", 95, 50};
const Symbol kJan8{BarcodeJan8, "EAN-8", 67, 0};
const Symbol kUpcA{BarcodeUpcA, "UPC-A", 95, 50};
const Symbol kUpcE{BarcodeUpcE, "UPC-E", 51, 50};

void Configure(CBarcodeSymbol& sym, int moduleWidth, int barHeight, int option, int rotation) {
  sym.m_settings.PARAM1 = moduleWidth;
  sym.m_settings.PARAM2 = barHeight;
  sym.m_settings.PARAM7 = option;
  sym.m_settings.ROTATION = rotation;
}

// Measure, then Render at scale pixels per dot over the turned size.
Raster RenderTurned(CBarcodeSymbol& sym, int scale) {
  sym.Measure();
  const bool quarter = sym.m_settings.ROTATION == 1 || sym.m_settings.ROTATION == 3;
  const int w = quarter ? sym.m_cyWork : sym.m_cxWork, h = quarter ? sym.m_cxWork : sym.m_cyWork;
  return RenderToRaster(sym, w * scale, h * scale);
}
}  // namespace

TEST(EanUpcSymbol, WorkBitmapHoldsMarginAndTextBand) {
  struct Case {
    Symbol s;
    const char* data;
    int option, cx, cy;
  } cases[] = {
      {kJan13, "490123456789", 0, 95 * 3 + 50, 100 + kGuardExtension + 30},
      {kJan13, "490123456789", 1, 95 * 3, 100 + kGuardExtension + 30},
      {kJan13, "490123456789", 2, 95 * 3, 100},
      {kJan8, "4901234", 0, 67 * 3, 100 + kGuardExtension + 30},
      {kUpcA, "03600029145", 0, 95 * 3 + 50, 100 + kGuardExtension + 30},
      {kUpcE, "0123456", 0, 51 * 3 + 50, 100 + kGuardExtension + 30},
      {kUpcE, "0123456", 7, 51 * 3, 100},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(c.s.type, c.data);
    Configure(t.sym, 3, 100, c.option, 0);
    t.sym.Measure();
    EXPECT_EQ(c.cx, t.sym.m_cxWork) << c.data << " option " << c.option;
    EXPECT_EQ(c.cy, t.sym.m_cyWork) << c.data << " option " << c.option;
    EXPECT_EQ((c.cx - (c.option == 0 ? c.s.leftMargin : 0) + 31) / 32 * 4, t.sym.m_nWorkStride);
  }
}

TEST(EanUpcSymbol, SymbolStartsAfterTheMarginAndDigitsFillTheBand) {
  SymbolUnderTest t(BarcodeJan13, "4901234567894");
  Configure(t.sym, 2, 60, 0, 0);
  const Raster r = RenderLinear(t.sym, 1);
  const int barsEnd = 60 + kGuardExtension - 5;  // the digits start 35 dots above the bottom
  ASSERT_EQ(95 * 2 + 50, r.width);
  for (int y = 0; y < barsEnd; ++y) {
    EXPECT_EQ(std::string(50, '.'), r.row(y).substr(0, 50)) << y;
    EXPECT_TRUE(r.at(50, y) && r.at(51, y) && !r.at(52, y)) << "left guard bar at " << y;
  }
  // The guard bars reach below the digits' bars; both reach into the band's top.
  EXPECT_TRUE(r.at(50, 60 + 2));
  EXPECT_FALSE(r.at(50 + 3 * 2 + 6, 60 + 2)) << "a symbol character bar ends at the bar height";
  // 13 digits spread over 240 dots: one in each 18-dot cell, the first in the margin.
  int inked = 0;
  for (int cell = 0; cell < 13; ++cell) {
    bool any = false;
    for (int y = r.height - 35; y < r.height && !any; ++y)
      for (int x = cell * 18; x < cell * 18 + 18 && !any; ++x) any = r.at(x, y) && y >= barsEnd + 5;
    inked += any;
  }
  EXPECT_EQ(13, inked);
}

TEST(EanUpcSymbol, TurnedSizesAndTheirDisplaySize) {
  for (int rotation = 0; rotation < 4; ++rotation) {
    SymbolUnderTest t(BarcodeJan8, "4901234");
    Configure(t.sym, 3, 100, 2, rotation);
    t.sym.Measure();
    EXPECT_EQ(201, t.sym.m_cxWork) << "never drawn turned";
    EXPECT_EQ(100, t.sym.m_cyWork);
    const bool quarter = rotation & 1;
    EXPECT_EQ((quarter ? 100 : 201) * 96 / 203, t.sym.m_cxDisplay) << rotation;
    EXPECT_EQ((quarter ? 201 : 100) * 96 / 203, t.sym.m_cyDisplay) << rotation;
  }
}

TEST(EanUpcSymbol, RefusedDataKeepsThePreviousSizeAndDrawsNothing) {
  struct Case {
    short type;
    const char* data;
  } cases[] = {
      {BarcodeJan13, "49012345678A"}, {BarcodeJan13, "4901234567"},  // too few digits
      {BarcodeJan8, "490123"},        {BarcodeUpcA, "0360002914"},
      {BarcodeUpcE, ""},              {BarcodeUpcE, "01234"},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(c.type, c.data);
    Configure(t.sym, 3, 100, 0, 0);
    t.sym.Measure();
    EXPECT_EQ(100, t.sym.m_cxDisplay) << c.data;
    EXPECT_EQ(100, t.sym.m_cyDisplay) << c.data;
    EXPECT_TRUE(RenderToEnhMetafile(t.sym, RECT{0, 0, 100, 100}).empty()) << c.data;
  }
}

// The host's data is completed once: Measure and Render both draw and send what one
// check_upca_string on the host's data gives, and the host's text stays as it was.
TEST(EanUpcSymbol, UpcAIsCompletedOnceFromTheHostsData) {
  // The case and random 12-digit texts that start with "00".
  std::vector<std::string> texts = {"006557891078", "03600029145", "012345678905", "112345678902"};
  unsigned seed = 12345;
  for (int i = 0; i < 12; ++i) {
    std::string t = "00";
    for (int d = 0; d < 10; ++d) {
      seed = seed * 1103515245u + 12345u;
      t += char('0' + (seed >> 16) % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& text : texts) {
    char once[16] = {};
    text.copy(once, text.size());
    ASSERT_EQ(0, check_upca_string(long(text.size()), once)) << text;
    const std::string completed = once;

    SymbolUnderTest t(BarcodeUpcA, text);
    Configure(t.sym, 2, 80, 2, 0);
    t.sym.Measure();
    EXPECT_EQ(text, std::string(t.sym.m_strData)) << "the host's text is kept";
    const int measured = t.sym.m_cxWork;
    const RECT rect = {0, 0, t.sym.m_cxDisplay, t.sym.m_cyDisplay};
    const std::vector<std::string> written = TextsOf(RenderToEnhMetafile(t.sym, rect));
    ASSERT_EQ(3u, written.size()) << text;
    EXPECT_EQ("\x1b" "Bh02080" + completed, written[1]) << text;
    // A second cycle gives the same again.
    t.sym.Measure();
    EXPECT_EQ(measured, t.sym.m_cxWork);
    const Raster r = RenderLinear(t.sym, 1);
    auto results = ZxingRead(WriteImage(r, "upca-once-" + text, 2, 40), "UPC-A");
    ASSERT_EQ(1u, results.size()) << text;
    EXPECT_EQ(completed, results[0].text) << text;
    EXPECT_EQ(text, std::string(t.sym.m_strData));
  }
}

// A RESOLUTION outside the library's table (any value a property or a file can hold) measures
// with the first entry, 8 dots per millimetre: the guard extension is 12 dots.
TEST(EanUpcSymbol, ResolutionOutsideTheTableMeasuresWithEightDotsPerMillimetre) {
  for (short type : {BarcodeJan13, BarcodeJan8, BarcodeUpcA, BarcodeUpcE})
    for (int resolution : {9, 30000, -30000, 5, -1}) {
      SymbolUnderTest t(type, type == BarcodeJan8 ? "4901234" : type == BarcodeUpcE ? "0123456"
                                                   : type == BarcodeUpcA ? "03600029145"
                                                                         : "490123456789");
      Configure(t.sym, 2, 60, 1, 0);
      t.sym.m_settings.RESOLUTION = resolution;
      t.sym.Measure();
      EXPECT_EQ(60 + kGuardExtension + 30, t.sym.m_cyWork) << type << " " << resolution;
    }
}

// The digits under the symbol are real glyphs: each cell holds what the same digit drawn alone
// in the band's font gives, and different digits give different cells (missing-glyph boxes
// would all be the same).
TEST(EanUpcSymbol, HumanReadableDigitsAreDistinctGlyphs) {
  const std::string data = "490123456789";
  SymbolUnderTest t(BarcodeJan13, data);
  Configure(t.sym, 3, 100, 0, 0);
  const Raster r = RenderLinear(t.sym, 1);  // one target pixel per dot: the work bitmap itself
  const int n = int(data.size()), pitch = r.width / n, top = r.height - 35;
  // Below the bars: where a cell is wider than its character, the bars' ends show above.
  const int below = 100 + kGuardExtension;
  auto cell = [&](const Raster& img, int i) {
    std::string s;
    for (int y = below; y < img.height; ++y) s += img.row(y).substr(size_t(i * pitch), size_t(pitch)) + "\n";
    return s;
  };
  std::map<char, std::string> seen;
  for (int i = 0; i < n; ++i) {
    // The digit alone, drawn with the specified font into a fresh white bitmap of the same size.
    MonoCanvas alone(r.width, r.height);
    HFONT font = CreateFontA(36, 24, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "OCRB");
    HGDIOBJ old = SelectObject(alone.dc(), font);
    TextOutA(alone.dc(), i * pitch, top, &data[size_t(i)], 1);
    SelectObject(alone.dc(), old);
    DeleteObject(font);
    const std::string want = cell(alone.read(), i);
    EXPECT_EQ(want, cell(r, i)) << "digit " << i << " (" << data[size_t(i)] << ")";
    EXPECT_NE(std::string::npos, want.find('#')) << "the digit has ink";
    seen[data[size_t(i)]] = want;
  }
  ASSERT_EQ(10u, seen.size());
  EXPECT_NE(seen['1'], seen['8']);
  for (auto a = seen.begin(); a != seen.end(); ++a)
    for (auto b = std::next(a); b != seen.end(); ++b) EXPECT_NE(a->second, b->second) << a->first << " " << b->first;
}

TEST(EanUpcSymbol, DecodersReadEveryRotation) {
  struct Case {
    Symbol s;
    const char* data;
    const char* expected;
  } cases[] = {
      {kJan13, "490123456789", "4901234567894"}, {kJan13, "9784101092058", "9784101092058"},
      {kJan8, "4901234", "49012347"},            {kJan8, "96385074", "96385074"},
      {kUpcA, "03600029145", "036000291452"},    {kUpcA, "012345678905", "123456789050"},
      {kUpcE, "0123456", "01234565"},            {kUpcE, "1123456", "11234562"},
  };
  const int expectedTurn[4] = {0, 90, 180, -90};  // as ZXing reports the clockwise turns
  for (const Case& c : cases)
    for (int option : {0, 2})
      for (int rotation = 0; rotation < 4; ++rotation) {
        SymbolUnderTest t(c.s.type, c.data);
        Configure(t.sym, 2, 60, option, rotation);
        const Raster r = RenderTurned(t.sym, 2);
        const std::string name = std::string(c.s.zxingFormat) + "-" + c.data + "-" +
                                 std::to_string(option) + std::to_string(rotation);
        auto results = ZxingRead(WriteImage(r, name, 1, 40), c.s.zxingFormat);
        ASSERT_EQ(1u, results.size()) << name;
        EXPECT_EQ(c.expected, results[0].text) << name;
        EXPECT_EQ(expectedTurn[rotation], results[0].rotation) << name;
      }
}

TEST(EanUpcSymbol, DigitsFaceIsFound) {
  // "OCRB" is mapped to Debian's OCR-B family by the test prefix. The font covers the ANSI
  // character set only, so a request in the Shift JIS set gets another face.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(36, 24, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                           "OCRB");
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<char> metrics(GetOutlineTextMetricsA(dc, 0, nullptr));
  ASSERT_FALSE(metrics.empty());
  auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(metrics.data());
  GetOutlineTextMetricsA(dc, UINT(metrics.size()), otm);
  EXPECT_STREQ("OCR B ", metrics.data() + reinterpret_cast<size_t>(otm->otmpFamilyName));
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST(EanUpcSymbol, PrinterCommandGoesUnderTheSymbol) {
  struct Case {
    short type;
    const char* data;
    int option, rotation;
    std::string command;
  } cases[] = {
      {BarcodeJan13, "490123456789", 2, 0, "\x1b" "B303100490123456789"},
      {BarcodeJan13, "4901234567894", 0, 0, "\x1b" "BD3031004901234567894"},
      {BarcodeJan8, "4901234", 1, 0, "\x1b" "D4031004901234"},
      {BarcodeUpcA, "03600029145", 0, 0, "\x1b" "BDh03100036000291452"},  // as completed
      {BarcodeUpcA, "012345678905", 2, 0, "\x1b" "Bh03100123456789050"},
      {BarcodeUpcE, "0123456", 1, 0, "\x1b" "De031000123456"},
      {BarcodeUpcE, "01234565", 0, 1, "\x1b%7\x1b" "BDe0310001234565\x1b%0"},
      {BarcodeJan8, "4901234", 0, 3, "\x1b%5\x1b" "BD4031004901234\x1b%0"},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(c.type, c.data);
    Configure(t.sym, 3, 100, c.option, c.rotation);
    t.sym.Measure();
    const RECT rect = {0, 0, t.sym.m_cxDisplay, t.sym.m_cyDisplay};
    const std::vector<MetaOp> ops = RenderToEnhMetafile(t.sym, rect);
    EXPECT_EQ((std::vector<std::string>{"\x02", c.command, "\x03"}), TextsOf(ops)) << c.data;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(MetaOp::Stretch, ops.back().kind) << "the symbol is stretched over the text";
  }
}
