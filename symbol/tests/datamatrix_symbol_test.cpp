// Data Matrix through the symbol object: measuring, the printer command, the white square of a
// failed encoding, and the painted symbol at every rotation read back by two decoders.
#include <gtest/gtest.h>

#include <string>

#include "decoder.h"
#include "dm_request.h"
#include "symbol_fixture.h"

namespace {

struct DataMatrix {
  SymbolUnderTest t;
  DataMatrix(int sizeIndex, int moduleDots, const std::string& data, int rotation = 0)
      : t(BarcodeDataMatrix, data) {
    t.sym.m_settings.PARAM7 = sizeIndex;
    t.sym.m_settings.PARAM1 = moduleDots;
    t.sym.m_settings.ROTATION = rotation;
  }
};

bool AllWhite(const Raster& r) {
  for (unsigned char d : r.dark)
    if (d) return false;
  return true;
}

// What an image holds for each decoder; empty when it read nothing.
struct Reads {
  std::string zxing, dmtx;
};

Reads Decode(const Raster& r, const std::string& name) {
  std::string path = WriteImage(r, name, 1, 20);
  std::vector<ZxingResult> z = ZxingRead(path, "DataMatrix");
  return Reads{z.size() == 1 ? z[0].bytes : std::string(), DmtxRead(path)};
}

TEST(DataMatrixSymbol, MeasuresSideTimesModuleSize) {
  struct Case {
    int index, module, resolution, expected;
  } cases[] = {
      {0, 4, 0, 18},    // 40 dots at 203 dpi on 96 pixels per inch
      {23, 1, 0, 68},   // 144 dots
      {23, 1, 3, 22},   // 144 dots at 610 dpi
      {40, 1, 0, 68},   // past the list: the largest size
      {-3, 4, 0, 18},   // below it: the smallest
  };
  for (const Case& c : cases) {
    DataMatrix d(c.index, c.module, "A");
    d.t.sym.m_settings.RESOLUTION = c.resolution;
    d.t.sym.Measure();
    EXPECT_EQ(c.expected, d.t.sym.m_cxDisplay) << c.index;
    EXPECT_EQ(c.expected, d.t.sym.m_cyDisplay) << c.index;
  }
}

TEST(DataMatrixSymbol, WritesPrinterCommand) {
  DataMatrix d(0, 4, "ABC");
  d.t.sym.Measure();
  std::vector<std::string> texts = TextsOf(RenderToEnhMetafile(d.t.sym, RECT{0, 0, 40, 40}));
  EXPECT_EQ((std::vector<std::string>{"\x02", "\x1b" "2D25,10,10,4\x1b" "DN3,ABC", "\x03"}), texts);
  // A rectangle without a right edge gets no command.
  EXPECT_TRUE(TextsOf(RenderToEnhMetafile(d.t.sym, RECT{0, 0, 0, 40})).empty());
}

// Four capitals need four codewords where 10 x 10 holds three: a white square, and the printer
// still gets its command.
TEST(DataMatrixSymbol, DataTooLongGivesWhiteSquareAndCommand) {
  DataMatrix d(0, 4, "ABCD");
  d.t.sym.Measure();
  EXPECT_TRUE(AllWhite(RenderToRaster(d.t.sym, 76, 76)));
  std::vector<std::string> texts = TextsOf(RenderToEnhMetafile(d.t.sym, RECT{0, 0, 40, 40}));
  EXPECT_EQ((std::vector<std::string>{"\x02", "\x1b" "2D25,10,10,4\x1b" "DN4,ABCD", "\x03"}), texts);
  DataMatrix empty(0, 4, "");
  empty.t.sym.Measure();
  EXPECT_TRUE(AllWhite(RenderToRaster(empty.t.sym, 76, 76)));
}

// Whether a module of the picture as it appears on the target (after the turn) is dark, in a
// raster rendered at twice the work bitmap less its outer pixel ring: a pixel inside the module
// that is still shown.
bool PictureModule(const Raster& r, int moduleDots, int side, int row, int col) {
  auto shown = [&](int i) {
    int p = i * moduleDots + (moduleDots - 1) / 2;
    p = p < 1 ? 1 : p > side * moduleDots - 2 ? side * moduleDots - 2 : p;
    return (p - 1) * 2;
  };
  return r.at(shown(col), shown(row));
}

// Which picture edges are solid: the symbol's left and bottom edges turn with it.
TEST(DataMatrixSymbol, EveryRotationAndModuleSizeDecodes) {
  const std::string data = "DM 2468 ok";  // 8 codewords: fits 16 x 16
  struct Case {
    int index, module;
  } sizes[] = {{3, 3}, {7, 2}, {9, 5}};  // 16 x 16, 24 x 24, 32 x 32
  for (const Case& s : sizes)
    for (int rotation = 0; rotation < 4; ++rotation) {
      DataMatrix d(s.index, s.module, data, rotation);
      d.t.sym.Measure();
      const int side = DmSizeList.square_side[s.index], dots = side * s.module;
      Raster r = RenderToRaster(d.t.sym, (dots - 2) * 2, (dots - 2) * 2);
      const std::string name = "dm_symbol_" + std::to_string(side) + "_" + std::to_string(rotation);
      Reads read = Decode(r, name);
      EXPECT_EQ(data, read.zxing) << name;
      // With two dots per module the outer ring of pixels that the method leaves behind halves
      // the edge modules, too thin for dmtxread.
      if (s.module > 2) {
        EXPECT_EQ(data, read.dmtx) << name;
      }
      bool top = true, bottom = true, left = true, right = true;
      for (int i = 0; i < side; ++i) {
        top = top && PictureModule(r, s.module, side, 0, i);
        bottom = bottom && PictureModule(r, s.module, side, side - 1, i);
        left = left && PictureModule(r, s.module, side, i, 0);
        right = right && PictureModule(r, s.module, side, i, side - 1);
      }
      const bool solid[4][4] = {// top, bottom, left, right
                                {false, true, true, false},
                                {true, false, true, false},
                                {true, false, false, true},
                                {false, true, false, true}};
      EXPECT_EQ(solid[rotation][0], top) << name;
      EXPECT_EQ(solid[rotation][1], bottom) << name;
      EXPECT_EQ(solid[rotation][2], left) << name;
      EXPECT_EQ(solid[rotation][3], right) << name;
    }
}

TEST(DataMatrixSymbol, LargestSizeFullOfData) {
  std::string data;
  for (int i = 0; data.size() < 3116; ++i) data += std::to_string(i * 7919 % 100000);
  data.resize(3116);  // 1558 digit pairs: the whole 144 x 144 symbol
  DataMatrix d(23, 3, data);
  d.t.sym.Measure();
  Raster r = RenderToRaster(d.t.sym, 430 * 2, 430 * 2);
  // ZXing expects the non-ISO error-correction order of 144 x 144 that many readers use.
  EXPECT_EQ(data, Decode(r, "dm_symbol_144").dmtx);
}

// The painter on its own: a rectangle, a margin, and the requests it refuses untouched.
TEST(DataMatrixPainter, RectangleMarginAndRefusals) {
  SymbolUnderTest t(BarcodeDataMatrix, "");
  MATRIX_PARAM p;
  memset(&p, 0, sizeof p);
  p.cell_width = p.cell_height = 4;
  p.shape = 1;
  p.size_index = 5;  // 16 x 48
  p.margin = 3;
  {
    MonoCanvas canvas(48 * 4 + 6, 16 * 4 + 6);
    CDC dc;
    dc.Attach(canvas.dc());
    EXPECT_TRUE(t.sym.DrawDataMatrixSymbol(&p, CString("RECTANGLE 48"), &dc, RECT{0, 0, 198, 70}));
    dc.Detach();
    Raster r = canvas.read();
    EXPECT_FALSE(r.at(2, 20));  // the margin
    EXPECT_TRUE(r.at(3, 20));   // the solid left edge
    EXPECT_TRUE(r.at(3, 3 + 63));
    Reads read = Decode(r, "dm_painter_rect");
    EXPECT_EQ("RECTANGLE 48", read.zxing);
    EXPECT_EQ("RECTANGLE 48", read.dmtx);
  }
  struct Refusal {
    const char* name;
    unsigned char shape, index, rotation;
    const char* data;
  } refusals[] = {{"EmptyData", 0, 0, 0, ""},     {"SquareIndex24", 0, 24, 0, "A"},
                  {"RectIndex6", 1, 6, 0, "A"},   {"Rotation4", 0, 0, 4, "A"},
                  {"TooLong", 0, 0, 0, "ABCD"}};
  for (const Refusal& f : refusals) {
    MATRIX_PARAM q = p;
    q.shape = f.shape;
    q.size_index = f.index;
    q.rotation = f.rotation;
    q.margin = 0;
    MonoCanvas canvas(80, 80);
    CDC dc;
    dc.Attach(canvas.dc());
    EXPECT_FALSE(t.sym.DrawDataMatrixSymbol(&q, CString(f.data), &dc, RECT{0, 0, 80, 80})) << f.name;
    dc.Detach();
    EXPECT_TRUE(AllWhite(canvas.read())) << f.name;
  }
}

TEST(DataMatrixSymbol, CoordinateHooksPassThrough) {
  SymbolUnderTest t(BarcodeDataMatrix, "");
  for (int v : {-5, 0, 1, 4096}) {
    EXPECT_EQ(v, t.sym.MapX(v));
    EXPECT_EQ(v, t.sym.MapY(v));
  }
}

}  // namespace
