// DrawCode93, DrawCode128 and DrawEan128: geometry by rotation, refusals, and decoders reading
// what reaches the target at every rotation.
#include <gtest/gtest.h>

#include "decoder.h"
#include "symbol_fixture.h"

namespace {
void Configure(CBarcodeSymbol& sym, int moduleWidth, int barHeight, int rotation) {
  sym.m_settings.PARAM1 = moduleWidth;
  sym.m_settings.PARAM2 = barHeight;
  sym.m_settings.ROTATION = rotation;
}

struct Case {
  short type;
  std::string data;
  std::string expected;  // the decoded content bytes
};

const char* FormatOf(short type) { return type == BarcodeCode93 ? "Code93" : "Code128"; }
}  // namespace

TEST(Code93And128Symbol, WorkBitmapFollowsTheRotation) {
  // Code 128 "ABC": start, 3 characters, check (11 modules each) and the 13-module stop.
  const int w = (5 * 11 + 13) * 2;
  for (int rotation = 0; rotation < 4; ++rotation) {
    SymbolUnderTest t(BarcodeCode128, "ABC");
    Configure(t.sym, 2, 60, rotation);
    t.sym.Measure();
    const bool quarter = rotation & 1;
    EXPECT_EQ(quarter ? 60 : w, t.sym.m_cxWork) << rotation;
    EXPECT_EQ(quarter ? w : 60, t.sym.m_cyWork) << rotation;
    EXPECT_EQ((w + 31) / 32 * 4, t.sym.m_nWorkStride);
    EXPECT_EQ(t.sym.m_cxWork * 96 / 203, t.sym.m_cxDisplay);
    EXPECT_EQ(t.sym.m_cyWork * 96 / 203, t.sym.m_cyDisplay);
  }
  // Code 93 "abc" needs 6 symbol characters: with start, C, K and stop 10 of 9 modules and
  // the termination bar.
  SymbolUnderTest t(BarcodeCode93, "abc");
  Configure(t.sym, 1, 40, 0);
  t.sym.Measure();
  EXPECT_EQ(91, t.sym.m_cxWork);
}

// A RESOLUTION outside the library's table measures like 8 dots per millimetre (and nothing is
// read outside a table).
TEST(Code93And128Symbol, ResolutionOutsideTheTableMeasuresLikeTheFirstEntry) {
  for (short type : {BarcodeCode93, BarcodeCode128, BarcodeEan128}) {
    const char* data = type == BarcodeEan128 ? "12345678901234567" : "ABC";
    SymbolUnderTest base(type, data);
    Configure(base.sym, 2, 60, 0);
    base.sym.Measure();
    for (int resolution : {30000, -30000, 9}) {
      SymbolUnderTest t(type, data);
      Configure(t.sym, 2, 60, 0);
      t.sym.m_settings.RESOLUTION = resolution;
      t.sym.Measure();
      EXPECT_EQ(base.sym.m_cxWork, t.sym.m_cxWork) << type << " " << resolution;
      EXPECT_EQ(base.sym.m_cyWork, t.sym.m_cyWork) << type << " " << resolution;
      EXPECT_FALSE(RenderToEnhMetafile(t.sym, RECT{0, 0, 50, 20}).empty());
    }
  }
}

// "$", "%", "+" and "/" are one Code 93 symbol character each: 73 modules for "$%+/".
TEST(Code93And128Symbol, Code93DollarPercentPlusSlashAreSingleCharacters) {
  SymbolUnderTest t(BarcodeCode93, "$%+/");
  Configure(t.sym, 1, 40, 0);
  t.sym.Measure();
  EXPECT_EQ(73, t.sym.m_cxWork);
}

TEST(Code93And128Symbol, RefusedDataKeepsThePreviousSizeAndDrawsNothing) {
  const Case cases[] = {
      {BarcodeEan128, "1234567890123456", ""}, {BarcodeEan128, "123456789012345678", ""},
      {BarcodeEan128, "1234567890123456A", ""}, {BarcodeCode128, "AB\x80", ""},
      {BarcodeCode128, "AB>K", ""},  // broken escape
      {BarcodeCode128, ">I123A", ""}, {BarcodeCode93, "", ""}, {BarcodeCode93, "A\xA0", ""},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(c.type, c.data);
    Configure(t.sym, 2, 60, 0);
    t.sym.Measure();
    EXPECT_EQ(100, t.sym.m_cxDisplay) << c.data;
    EXPECT_EQ(100, t.sym.m_cyDisplay) << c.data;
    EXPECT_TRUE(RenderToEnhMetafile(t.sym, RECT{0, 0, 100, 100}).empty()) << c.data;
  }
}

TEST(Code93And128Symbol, DecodersReadEveryRotation) {
  const Case cases[] = {
      {BarcodeCode93, "TEST93", "TEST93"},
      {BarcodeCode93, "abc", "abc"},
      {BarcodeCode93, std::string("Tab\tEnd\x7F", 8), std::string("Tab\tEnd\x7F", 8)},
      {BarcodeCode128, "Code 128", "Code 128"},
      {BarcodeCode128, ">GAB>!>Bc", "AB\x01" "c"},          // Start A, control, SHIFT
      {BarcodeCode128, ">I1234>DAb>E>%", "1234Ab\x05"},    // Start C, CODE B, CODE A
      {BarcodeCode128, "ab>C123456>E>\x20", std::string("ab123456\0", 9)},  // CODE C, CODE A
      {BarcodeCode128, "a>B>!b", "a\x01" "b"},              // SHIFT from set B
      {BarcodeCode128, "AB>FCD", "AB\x1D" "CD"},            // FNC1 inside the data
      {BarcodeEan128, "12345678901234567", "00123456789012345675"},
      {BarcodeEan128, "04901234567890123", "00049012345678901230"},
  };
  const int expectedTurn[4] = {0, 90, 180, -90};  // as ZXing reports the clockwise turns
  for (const Case& c : cases)
    for (int rotation = 0; rotation < 4; ++rotation) {
      SymbolUnderTest t(c.type, c.data);
      Configure(t.sym, 2, 60, rotation);
      const Raster r = RenderLinear(t.sym, 2);
      const std::string name = std::string(FormatOf(c.type)) + "-" +
                               std::to_string(std::hash<std::string>()(c.data)) + "-" +
                               std::to_string(rotation);
      auto results = ZxingRead(WriteImage(r, name, 1, 40), FormatOf(c.type));
      ASSERT_EQ(1u, results.size()) << name << " " << c.data;
      EXPECT_EQ(c.expected, results[0].bytes) << name;
      EXPECT_EQ(expectedTurn[rotation], results[0].rotation) << name;
      if (c.type == BarcodeEan128) {
        EXPECT_EQ("]C1", results[0].fields["Identifier"]) << name;
      }
    }
}

TEST(Code93And128Symbol, PrinterCommandGoesUnderTheSymbol) {
  struct Row {
    short type;
    const char* data;
    int option, rotation;
    std::string command;
  } rows[] = {
      {BarcodeCode93, "abc", 0, 0, "\x1b" "BC0205003abc"},  // the length, not the 6 characters
      {BarcodeCode128, "ABC", 0, 0, "\x1b" "BG02050ABC"},
      {BarcodeCode128, ">I1234", 0, 2, "\x1b%6\x1b" "BG02050>I1234\x1b%0"},
      {BarcodeEan128, "12345678901234567", 1, 0, "\x1b" "BI02050112345678901234567"},
      {BarcodeEan128, "12345678901234567", 2, 1, "\x1b%7\x1b" "BI02050212345678901234567\x1b%0"},
  };
  for (const Row& c : rows) {
    SymbolUnderTest t(c.type, c.data);
    Configure(t.sym, 2, 50, c.rotation);
    t.sym.m_settings.PARAM7 = c.option;
    t.sym.Measure();
    const RECT rect = {0, 0, t.sym.m_cxDisplay, t.sym.m_cyDisplay};
    const std::vector<MetaOp> ops = RenderToWinMetafile(t.sym, rect);
    EXPECT_EQ((std::vector<std::string>{"\x02", c.command, "\x03"}), TextsOf(ops)) << c.data;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(MetaOp::Stretch, ops.back().kind) << "the symbol is stretched over the text";
  }
}
