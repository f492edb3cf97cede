// PDF417 through the symbol object: the measured size of the kit's image, the turn sense of
// ROTATION, the printer command when no symbol can be made, and ZXingReader reading what Render
// drew at every level, standard and truncated, at every rotation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decoder.h"
#include "kit_run.h"
#include "symbol_fixture.h"

namespace {

const char ESC = '\x1b';

struct Pdf {
  SymbolUnderTest t;
  Pdf(const std::string& data, int module, int rowHeight, int rows, int columns, int level,
      int kind, int rotation)
      : t(BarcodePdf417, data) {
    SymbolSettings& s = t.sym.m_settings;
    s.PARAM1 = module;
    s.PARAM2 = rowHeight;
    s.PARAM3 = rows;
    s.PARAM4 = columns;
    s.PARAM5 = level;
    s.PARAM7 = kind;
    s.ROTATION = rotation;
  }
  // The kit's image size in dots, from the header that Measure left in m_pDib.
  int DibWidth() const { return Header().biWidth; }
  int DibHeight() const { return Header().biHeight; }
  BITMAPINFOHEADER Header() const {
    BITMAPINFOHEADER h{};
    if (t.sym.m_pDib) std::memcpy(&h, t.sym.m_pDib, sizeof h);
    return h;
  }
  // Measure, then Render one pixel per dot; the target shows the kit's image exactly.
  Raster Draw() {
    t.sym.Measure();
    Raster drawn = RenderToRaster(t.sym, DibWidth(), DibHeight());
    EXPECT_EQ(Image().dark, drawn.dark) << "the target shows the image in m_pDib";
    return drawn;
  }
  Raster Image() const {
    return RasterFromKitDib(std::vector<unsigned char>(t.sym.m_pDib, t.sym.m_pDib + t.sym.m_nDibSize));
  }
};

TEST(Pdf417Symbol, MeasuresTheKitsImageAtThePrintersResolution) {
  const struct {
    int module, rowHeight, kind, rotation;
    int widthDots, heightDots;
  } cases[] = {
      {3, 9, 0, 0, (17 * 3 + 69) * 3, 6 * 9},
      {3, 100, 0, 0, (17 * 3 + 69) * 3, 6 * 9},  // 100:3 refused: rows stay 3 modules high
      {2, 10, 5, 0, (17 * 3 + 35) * 2, 6 * 10},  // any PARAM7 but 0 truncates
      {3, 9, 0, 1, 6 * 9, (17 * 3 + 69) * 3},    // a quarter turn exchanges width and height
      {3, 9, 0, 3, 6 * 9, (17 * 3 + 69) * 3},
      {0, 5, 0, 0, 17 * 3 + 69, 6 * 3},          // PARAM1 0: one pixel, proportion 5:0 refused
  };
  for (const auto& c : cases) {
    Pdf p("PDF417 TEST", c.module, c.rowHeight, 6, 3, 1, c.kind, c.rotation);
    p.t.sym.Measure();
    EXPECT_EQ(c.widthDots, p.DibWidth()) << c.module << ":" << c.rowHeight << " r" << c.rotation;
    EXPECT_EQ(c.heightDots, p.DibHeight()) << c.module << ":" << c.rowHeight << " r" << c.rotation;
    EXPECT_EQ(c.widthDots * 96 / 203, p.t.sym.m_cxDisplay);
    EXPECT_EQ(c.heightDots * 96 / 203, p.t.sym.m_cyDisplay);
  }
}

TEST(Pdf417Symbol, Rotation1PutsTheStopPatternOnTopAndRotation3TheStartPattern) {
  // From the top of the target: ROTATION 1 shows the stop pattern's last bar (one module of 2
  // dots) and its two-module space, ROTATION 3 the start pattern's 8-module bar.
  Pdf up("TURN SENSE", 2, 6, 6, 3, 1, 0, 1);
  Raster r1 = up.Draw();
  const std::string dark(size_t(r1.width), '#'), light(size_t(r1.width), '.');
  EXPECT_EQ(dark, r1.row(0));
  EXPECT_EQ(dark, r1.row(1));
  EXPECT_EQ(light, r1.row(2));
  EXPECT_EQ(light, r1.row(5));
  EXPECT_EQ(dark, r1.row(r1.height - 16)) << "the start bar at the bottom";

  Pdf down("TURN SENSE", 2, 6, 6, 3, 1, 0, 3);
  Raster r3 = down.Draw();
  EXPECT_EQ(dark, r3.row(15)) << "the start bar at the top";
  EXPECT_EQ(light, r3.row(16));
  EXPECT_EQ(dark, r3.row(r3.height - 1));
  EXPECT_EQ(light, r3.row(r3.height - 3));
}

// Every level, standard and truncated, every rotation: ZXingReader reads the exact data.
class Pdf417SymbolLevel : public ::testing::TestWithParam<int> {};

TEST_P(Pdf417SymbolLevel, DecodesStandardAndTruncatedAtEveryRotation) {
  const int level = GetParam();
  for (int kind = 0; kind <= 1; ++kind)
    for (int rotation = 0; rotation < 4; ++rotation) {
      const std::string data = "PDF417 level " + std::to_string(level) + " kind " +
                               std::to_string(kind) + " \x83\x65\x83\x58\x83\x67 12345678901234";
      Pdf p(data, 2, 6, 0, 0, level, kind, rotation);
      Raster r = p.Draw();
      const std::string name = "pdf417_symbol_l" + std::to_string(level) + "_k" +
                               std::to_string(kind) + "_r" + std::to_string(rotation);
      std::vector<ZxingResult> res = ZxingRead(WriteImage(r, name, 1, 20), "PDF417");
      ASSERT_EQ(1u, res.size()) << name;
      EXPECT_EQ(data, res[0].bytes) << name;
      EXPECT_EQ(std::to_string(level), res[0].fields["EC Level"]) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Pdf417SymbolLevel, ::testing::Range(0, 9));

TEST(Pdf417Symbol, GivenRowsAndColumnsReachTheSymbol) {
  Pdf p("ROWS AND COLUMNS", 2, 6, 12, 4, 2, 0, 0);
  Raster r = p.Draw();
  EXPECT_EQ((17 * 4 + 69) * 2, r.width);
  EXPECT_EQ(12 * 6, r.height);
  std::vector<ZxingResult> res = ZxingRead(WriteImage(r, "pdf417_symbol_12x4", 1, 20), "PDF417");
  ASSERT_EQ(1u, res.size());
  EXPECT_EQ("ROWS AND COLUMNS", res[0].bytes);
}

// Data that the requested shape cannot hold, or a module wider than the kit draws: no image,
// 0 x 0, and Render still writes the printer command and draws nothing over it.
TEST(Pdf417Symbol, NoImageMeasuresZeroAndStillWritesTheCommand) {
  const struct {
    const char* what;
    int module, rows, columns;
  } cases[] = {{"3 x 1 cannot hold the data", 3, 3, 1}, {"PARAM1 above 20", 21, 0, 0}};
  for (const auto& c : cases) {
    Pdf p("TOO MUCH FOR THE SHAPE", c.module, 9, c.rows, c.columns, 0, 0, 1);
    p.t.sym.Measure();
    EXPECT_EQ(0, p.t.sym.m_cxDisplay) << c.what;
    EXPECT_EQ(0, p.t.sym.m_cyDisplay) << c.what;
    std::vector<MetaOp> ops = RenderToEnhMetafile(p.t.sym, RECT{0, 0, 50, 50});
    char head[64];
    std::snprintf(head, sizeof head, "%c%%7%c2D10,%02d,09,0,%02d,%02d,0%cDN22,", ESC, ESC, c.module,
                  c.columns, c.rows, ESC);
    const std::string command = std::string(head) + "TOO MUCH FOR THE SHAPE" + ESC + "%0";
    EXPECT_EQ((std::vector<std::string>{"\x02", command, "\x03"}), TextsOf(ops)) << c.what;
    for (const MetaOp& op : ops) EXPECT_NE(MetaOp::Stretch, op.kind) << c.what;
  }
}

TEST(Pdf417Symbol, RenderEncodesAgainIntoTheSameBuffer) {
  Pdf p("SAME BUFFER", 2, 6, 0, 0, 2, 0, 0);
  p.t.sym.Measure();
  RenderToRaster(p.t.sym, p.DibWidth(), p.DibHeight());
  BYTE* first = p.t.sym.m_pDib;
  const int size = p.t.sym.m_nDibSize;
  Raster again = RenderToRaster(p.t.sym, p.DibWidth(), p.DibHeight());
  EXPECT_EQ(first, p.t.sym.m_pDib);
  EXPECT_EQ(size, p.t.sym.m_nDibSize);
  std::vector<ZxingResult> res = ZxingRead(WriteImage(again, "pdf417_symbol_again", 1, 20), "PDF417");
  ASSERT_EQ(1u, res.size());
  EXPECT_EQ("SAME BUFFER", res[0].bytes);
}

}  // namespace
