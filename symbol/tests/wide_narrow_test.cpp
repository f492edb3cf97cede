// NW-7, Code 39 and ITF through CBarcodeSymbol: sizes, element widths, and decoders reading
// what Render drew at every rotation and resolution.
#include <gtest/gtest.h>

#include "decoder.h"
#include "symbol_fixture.h"

namespace {
// Widths of the bar and space runs of one row, left to right, starting with a bar.
std::vector<int> Runs(const std::string& row) {
  std::vector<int> runs;
  size_t i = row.find('#');
  while (i != std::string::npos && i < row.size()) {
    char c = row[i];
    size_t j = row.find_first_not_of(c, i);
    if (j == std::string::npos) {
      if (c == '#') runs.push_back(int(row.size() - i));
      break;
    }
    runs.push_back(int(j - i));
    i = j;
  }
  return runs;
}
}  // namespace

TEST(WideNarrow, MeasureConvertsTheSymbolsDotsForEveryResolutionAndRotation) {
  // Code 39 *ABC* at 1:2 with m = 3: five characters of 12 m plus a gap of m = 195 dots.
  struct Case { int resolution, along, across; };
  const Case cases[] = {{0, 92, 47}, {1, 61, 31}, {2, 46, 23}, {3, 30, 15}};
  for (const Case& c : cases)
    for (int rotation = 0; rotation <= 3; ++rotation) {
      SymbolUnderTest t(BarcodeCode39, "ABC");
      t.sym.m_settings.RESOLUTION = c.resolution;
      t.sym.m_settings.ROTATION = rotation;
      t.sym.Measure();
      const bool upright = rotation == 0 || rotation == 2;
      EXPECT_EQ(upright ? c.along : c.across, t.sym.m_cxDisplay) << c.resolution << " " << rotation;
      EXPECT_EQ(upright ? c.across : c.along, t.sym.m_cyDisplay) << c.resolution << " " << rotation;
      EXPECT_EQ(upright ? 195 : 100, t.sym.m_cxWork);
      EXPECT_EQ(upright ? 100 : 195, t.sym.m_cyWork);
      EXPECT_EQ(28, t.sym.m_nWorkStride);
    }
}

TEST(WideNarrow, RatiosSetTheElementWidths) {
  // ITF 00 has the pattern nnwwn nnwwn interleaved: bars n n w w n and spaces n n w w n.
  struct Case { int ratio, p3, p4, p5, p6; std::vector<int> pair; };
  const Case cases[] = {
      {0, 0, 0, 0, 0, {2, 2, 2, 2, 4, 4, 4, 4, 2, 2}},
      {1, 0, 0, 0, 0, {2, 2, 2, 2, 6, 6, 6, 6, 2, 2}},
      {2, 0, 0, 0, 0, {4, 4, 4, 4, 10, 10, 10, 10, 4, 4}},
      // Given widths in units of m: narrow space 1, wide space 3, narrow bar 2, wide bar 5.
      {3, 1, 3, 2, 5, {4, 2, 4, 2, 10, 6, 10, 6, 4, 2}},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(BarcodeItf, "0000");
    SymbolSettings& s = t.sym.m_settings;
    s.PARAM1 = 2, s.PARAM2 = 4, s.PARAM7 = c.ratio;
    s.PARAM3 = c.p3, s.PARAM4 = c.p4, s.PARAM5 = c.p5, s.PARAM6 = c.p6;
    Raster r = RenderLinear(t.sym, 1);
    std::vector<int> runs = Runs(r.row(1));
    // Start pattern (4 elements), two pairs edge to edge, stop pattern (3 elements).
    ASSERT_EQ(4u + 20u + 3u, runs.size()) << c.ratio;
    std::vector<int> first(runs.begin() + 4, runs.begin() + 14), second(runs.begin() + 14, runs.begin() + 24);
    EXPECT_EQ(c.pair, first) << c.ratio;
    EXPECT_EQ(c.pair, second) << c.ratio;
  }
}

TEST(WideNarrow, GivenWidthsLeaveANarrowSpaceBetweenCharacters) {
  SymbolUnderTest t(BarcodeCode39, "A");
  SymbolSettings& s = t.sym.m_settings;
  s.PARAM1 = 2, s.PARAM2 = 4, s.PARAM7 = 3, s.PARAM3 = 1, s.PARAM4 = 3, s.PARAM5 = 2, s.PARAM6 = 5;
  Raster r = RenderLinear(t.sym, 1);
  std::vector<int> runs = Runs(r.row(0));
  // "*": bars n n w w n over spaces w n n n; then the gap, one narrow space of 2 dots.
  ASSERT_GE(runs.size(), 10u);
  EXPECT_EQ(2, runs[9]);
  EXPECT_EQ(t.sym.m_cxWork, r.width);
}

TEST(WideNarrow, Nw7FramesDataThatStartsWithADigit) {
  SymbolUnderTest framed(BarcodeNw7, "12345");
  SymbolUnderTest entered(BarcodeNw7, "A12345A");
  EXPECT_EQ(1, framed.sym.DrawNw7(TRUE));
  framed.sym.m_settings.PARAM2 = entered.sym.m_settings.PARAM2 = 2;
  Raster a = RenderLinear(framed.sym, 1), b = RenderLinear(entered.sym, 1);
  EXPECT_EQ(b.row(0), a.row(0));

  SymbolUnderTest noStop(BarcodeNw7, "A123");
  EXPECT_EQ(0, noStop.sym.DrawNw7(TRUE));
  for (short type : {BarcodeNw7, BarcodeCode39, BarcodeItf}) {
    SymbolUnderTest empty(type, "");
    EXPECT_EQ(0, (empty.sym.*(type == BarcodeNw7 ? &CBarcodeSymbol::DrawNw7
                               : type == BarcodeCode39 ? &CBarcodeSymbol::DrawCode39
                                                       : &CBarcodeSymbol::DrawItf))(TRUE))
        << type;
  }
}

TEST(WideNarrow, QuarterTurnsRunTheSymbolDownTheTarget) {
  // Code 39 starts and ends with "*": compare the turned drawings with the upright one.
  SymbolUnderTest t(BarcodeCode39, "AB");
  t.sym.m_settings.PARAM1 = 1, t.sym.m_settings.PARAM2 = 5;
  Raster up = RenderLinear(t.sym, 1);
  for (int rotation = 1; rotation <= 3; ++rotation) {
    t.sym.m_settings.ROTATION = rotation;
    Raster r = RenderLinear(t.sym, 1);
    const bool quarter = rotation != 2;
    ASSERT_EQ(quarter ? up.height : up.width, r.width) << rotation;
    for (int y = 0; y < up.height; ++y)
      for (int x = 0; x < up.width; ++x) {
        // Clockwise turns of the upright drawing: 90 puts its left end at the top.
        int tx = x, ty = y;
        if (rotation == 1) tx = up.height - 1 - y, ty = x;
        if (rotation == 2) tx = up.width - 1 - x, ty = up.height - 1 - y;
        if (rotation == 3) tx = y, ty = up.width - 1 - x;
        ASSERT_EQ(up.at(x, y), r.at(tx, ty)) << rotation << " at " << x << "," << y;
      }
  }
}

namespace {
struct RoundTrip {
  short type;
  const char* data;
  const char* format;
  const char* expected;
  const char* zbarExpected;  // zbarimg keeps the NW-7 start and stop characters
};

// Renders at the measured size, as a host does, enlarged so that one printer dot is at least
// two pixels (the stretch makes some elements a pixel wider than others).
Raster RenderMeasured(CBarcodeSymbol& sym, int resolution) {
  static const int kDpi[4] = {203, 305, 406, 610};
  const int enlarge = 2 * kDpi[resolution] / 96 + 1;
  sym.Measure();
  return RenderToRaster(sym, sym.m_cxDisplay * enlarge, sym.m_cyDisplay * enlarge);
}
}  // namespace

TEST(WideNarrow, DecodersReadEverySymbolAtEveryRotationAndResolution) {
  const RoundTrip cases[] = {
      {BarcodeNw7, "40156", "Codabar", "40156", "A40156A"},
      {BarcodeNw7, "B-$:/.+0987C", "Codabar", "-$:/.+0987", "B-$:/.+0987C"},
      {BarcodeCode39, "CODE-39 $/+%.", "Code39", "CODE-39 $/+%.", "CODE-39 $/+%."},
      {BarcodeItf, "12345", "ITF", "012345", "012345"},
      {BarcodeItf, "00998877665544", "ITF", "00998877665544", "00998877665544"},
  };
  // ZXingReader reports the clockwise turn it read the symbol at (270 as -90).
  const int kOrientation[4] = {0, 90, 180, -90};
  for (const RoundTrip& c : cases)
    for (int resolution = 0; resolution <= 3; ++resolution)
      for (int rotation = 0; rotation <= 3; ++rotation) {
        SymbolUnderTest t(c.type, c.data);
        SymbolSettings& s = t.sym.m_settings;
        s.PARAM1 = 3, s.PARAM2 = 120, s.PARAM7 = 1;  // 1:3
        s.RESOLUTION = resolution, s.ROTATION = rotation;
        const std::string name = std::string("wn-") + c.format + "-" + std::to_string(resolution) +
                                 std::to_string(rotation) + "-" + std::to_string(std::hash<std::string>()(c.data));
        // Two pixels a dot: ZXingReader reads the text and the turn.
        auto results = ZxingRead(WriteImage(RenderLinear(t.sym, 2), name, 1, 80), c.format);
        ASSERT_EQ(1u, results.size()) << name;
        EXPECT_EQ(c.expected, results[0].text) << name;
        EXPECT_EQ(kOrientation[rotation], results[0].rotation) << name;
        // At the measured size of the resolution: zbarimg, which tolerates the uneven stretch.
        const std::string hostImage = WriteImage(RenderMeasured(t.sym, resolution), name + "-host", 1, 80);
        EXPECT_EQ(c.zbarExpected, ZbarRead(hostImage)) << name;
      }
}

TEST(WideNarrow, DecodersReadEveryRatio) {
  for (int ratio = 0; ratio <= 3; ++ratio)
    for (short type : {BarcodeNw7, BarcodeCode39, BarcodeItf}) {
      SymbolUnderTest t(type, type == BarcodeCode39 ? "RATIO 12" : type == BarcodeNw7 ? "A9081B" : "908172");
      SymbolSettings& s = t.sym.m_settings;
      s.PARAM1 = 2, s.PARAM2 = 80, s.PARAM7 = ratio;
      s.PARAM3 = 1, s.PARAM4 = 3, s.PARAM5 = 1, s.PARAM6 = 3;
      Raster r = RenderLinear(t.sym, 1);
      const char* format = type == BarcodeCode39 ? "Code39" : type == BarcodeNw7 ? "Codabar" : "ITF";
      auto results = ZxingRead(WriteImage(r, std::string("ratio-") + format + std::to_string(ratio), 1, 20), format);
      ASSERT_EQ(1u, results.size()) << format << " " << ratio;
      EXPECT_EQ(type == BarcodeCode39 ? "RATIO 12" : type == BarcodeNw7 ? "9081" : "908172", results[0].text)
          << format << " " << ratio;
    }
}
