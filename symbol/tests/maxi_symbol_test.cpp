// MaxiCode through the symbol object: the method's size, header and printer command, and the
// painter's hexagons and bullseye read back by ZXingReader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "maxi_reading.h"
#include "symbol_fixture.h"

namespace {

// PARAM2 has no part in MaxiCode: a value of its own shows where it would leak in.
const int kUnusedParam2 = 555;

struct Maxi {
  SymbolUnderTest t;
  Maxi(int param7, const std::string& data, int service = 1, int country = 840,
       const char* postal = "12345", int rotation = 0)
      : t(BarcodeMaxiCode, data) {
    t.sym.m_settings.PARAM1 = country;
    t.sym.m_settings.PARAM2 = kUnusedParam2;
    t.sym.m_settings.PARAM3 = service;
    t.sym.m_settings.PARAM7 = param7;
    t.sym.m_settings.ROTATION = rotation;
    strncpy(t.sym.m_settings.POSTID, postal, sizeof t.sym.m_settings.POSTID - 1);
  }
  // What the method shows on a target of the picture's size less its frame: one to one.
  Raster Picture() {
    t.sym.Measure();
    return RenderToRaster(t.sym, kMaxiDrawnSide, kMaxiDrawnSide);
  }
};

bool AllWhite(const Raster& r) {
  for (unsigned char d : r.dark)
    if (d) return false;
  return true;
}

TEST(MaxiSymbol, MeasuresAboutOnePointFourInches) {
  Maxi m(2, "ABC");
  m.t.sym.Measure();
  EXPECT_EQ(m.t.sym.m_cxDisplay, 105);  // 96 / 25 * 35
  EXPECT_EQ(m.t.sym.m_cyDisplay, 105);
}

// The method paints the header text (service class PARAM3, country code PARAM1, postal code
// padded with '!') and the data; the decoder finds them in the symbol. The postal code, not
// PARAM7, chooses between modes 2 and 3; modes 4 and 5 skip the header.
TEST(MaxiSymbol, HeaderAndModesReachTheSymbol) {
  struct {
    int param7, service, country;
    const char* postal;
    std::string text;  // what the painter must receive
    std::string bytes;
    const char* mode;
  } cases[] = {
      {0, 7, 840, "12345", "00784012345!!!!ABC", MaxiCarrierBytes("12345", "840", "007", "ABC"), "2"},
      {0, 1, 840, "A1B2C", "001840A1B2C!!!!ABC", MaxiCarrierBytes("A1B2C ", "840", "001", "ABC"), "3"},
      {1, 3, 276, "123", "003276123!!!!!!ABC", MaxiCarrierBytes("123", "276", "003", "ABC"), "2"},
      {1, 3, 276, "AB1DEFG", "003276AB1DEFG!!ABC", MaxiCarrierBytes("AB1DEF", "276", "003", "ABC"), "3"},
      {0, 999, 0, "98765", "99900098765!!!!ABC", MaxiCarrierBytes("98765", "000", "999", "ABC"), "2"},
      // Out-of-range numbers and a long postal code keep the header at 15 characters.
      {0, 1234, -5, "1", "9990001!!!!!!!!ABC", MaxiCarrierBytes("1", "000", "999", "ABC"), "2"},
      {0, 7, 40, "123456789012345", "007040123456789ABC", MaxiCarrierBytes("123456789", "040", "007", "ABC"),
       "2"},
      {2, 1, 840, "12345", "00184012345!!!!ABC", "ABC", "4"},
      {3, 1, 840, "12345", "00184012345!!!!ABC", "ABC", "5"},
  };
  for (auto& c : cases) {
    Maxi m(c.param7, "ABC", c.service, c.country, c.postal);
    Raster shown = m.Picture();
    EXPECT_EQ(shown.dark, DrawnMaxiCode(c.text, c.param7 + 2).dark) << c.text;
    EXPECT_FALSE(AllWhite(shown)) << c.text;
    ZxingResult r = ReadMaxiCode(c.text, c.param7 + 2);
    EXPECT_EQ(r.bytes, c.bytes) << c.text;
    EXPECT_EQ(r.fields["EC Level"], c.mode) << c.text;
  }
}

// The method passes ROTATION to the painter, which turns the whole picture: turned back, it
// reads.
TEST(MaxiSymbol, EveryRotationReads) {
  const std::string text = "00184012345!!!!Turned";
  for (int rotation = 0; rotation < 4; ++rotation) {
    Maxi m(2, "Turned", 1, 840, "12345", rotation);
    EXPECT_EQ(m.Picture().dark, DrawnMaxiCode(text, 4, rotation).dark) << rotation;
    for (int mode : {2, 4}) {
      ZxingResult r = ReadMaxiCode(text, mode, rotation);
      EXPECT_EQ(r.bytes, mode == 2 ? MaxiCarrierBytes("12345", "840", "001", "Turned") : "Turned")
          << "rotation " << rotation << " mode " << mode;
    }
  }
}

// Every byte value but NUL (the data is text) through the code sets, and messages that fill
// each mode's message codewords exactly.
TEST(MaxiSymbol, CodeSetsAndCapacity) {
  const std::string header = "00184012345!!!!";
  std::string all;
  for (int c = 1; c < 256; ++c) all += char(c);
  for (size_t from = 0; from < all.size(); from += 32) {
    std::string chunk = all.substr(from, 32);
    EXPECT_EQ(ReadMaxiCode(header + chunk, 4).bytes, chunk) << "bytes from " << from + 1;
  }
  struct {
    int mode;
    std::string data;
  } full[] = {
      {4, std::string(138, '4')},       // 15 numeric shifts and 3 digits: 93
      {5, "x" + std::string(75, 'y')},  // Latch B and 76 values: 77
      {2, std::string(84, '.')},        // 84
      {3, std::string(82, '\xDA')},     // Lock-in C and 82 values: 84
  };
  for (auto& c : full) {
    std::string text = c.mode == 3 ? "001840AB12!!!!!" + c.data : header + c.data;
    std::string got = ReadMaxiCode(text, c.mode).bytes;
    ASSERT_GE(got.size(), c.data.size()) << "mode " << c.mode;
    EXPECT_EQ(got.substr(got.size() - c.data.size()), c.data);
  }
}

// Too long for the mode, or no data at all: the target shows a white square and the printer
// still receives its command.
TEST(MaxiSymbol, UnencodableDataDrawsWhiteAndStillWritesTheCommand) {
  struct {
    int param7;
    std::string data;
    std::string command;
  } cases[] = {
      {2, std::string(139, '4'), "\x1b" "2D20,4\x1b" "DN139," + std::string(139, '4')},
      {3, std::string(78, 'A'), "\x1b" "2D20,5\x1b" "DN78," + std::string(78, 'A')},
      {0, std::string(85, 'A'), "\x1b" "2D20,2,001,840,12345\x1b" "DN85," + std::string(85, 'A')},
      {0, "", "\x1b" "2D20,2,001,840,12345\x1b" "DN0,"},
  };
  for (auto& c : cases) {
    Maxi m(c.param7, c.data);
    m.t.sym.Measure();
    EXPECT_TRUE(AllWhite(RenderToRaster(m.t.sym, 298, 298))) << c.data.size();
    std::vector<std::string> texts = TextsOf(RenderToEnhMetafile(m.t.sym, RECT{0, 0, 105, 105}));
    EXPECT_EQ(texts, (std::vector<std::string>{"\x02", c.command, "\x03"})) << c.data.size();
  }
}

// The painter's own pixels: bullseye rings, the orientation modules of row 0, the turned frame.
TEST(MaxiSymbol, PainterGeometry) {
  CBarcodeSymbol sym;
  MATRIX_PARAM p;
  memset(&p, 0, sizeof p);
  p.maxi_mode = 4;
  const std::string text = std::string(15, '0') + "GEOMETRY";
  struct {
    int rotation;
    int cx, cy;      // bullseye centre
    int ox, oy;      // a point inside the orientation module of row 0, column 29
  } cases[] = {{0, 140, 144, 290, 2}, {1, 156, 140, 298, 290}, {2, 160, 156, 10, 298},
               {3, 144, 160, 2, 10}};
  for (auto& c : cases) {
    p.rotation = (unsigned char)c.rotation;
    MonoCanvas canvas(300, 300);
    ASSERT_TRUE(sym.DrawMaxiCodeSymbol(&p, CString(text.c_str()), CDC::FromHandle(canvas.dc()), 0,
                                       0, 300, 300));
    Raster r = canvas.read();
    EXPECT_FALSE(r.at(c.cx, c.cy)) << "innermost disc is white, rotation " << c.rotation;
    EXPECT_TRUE(r.at(c.cx + 12, c.cy)) << "ring 9 to 15, rotation " << c.rotation;
    EXPECT_FALSE(r.at(c.cx, c.cy + 20)) << "ring 15 to 24, rotation " << c.rotation;
    EXPECT_TRUE(r.at(c.cx - 42, c.cy)) << "outer ring 39 to 45, rotation " << c.rotation;
    EXPECT_TRUE(r.at(c.ox, c.oy)) << "orientation module, rotation " << c.rotation;
  }
  p.maxi_mode = 6;
  MonoCanvas canvas(300, 300);
  EXPECT_FALSE(sym.DrawMaxiCodeSymbol(&p, CString(text.c_str()), CDC::FromHandle(canvas.dc()), 0, 0,
                                      300, 300));
  EXPECT_TRUE(AllWhite(canvas.read()));
}

}  // namespace
