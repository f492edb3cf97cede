// The image the kit writes: header, palette, row order and padding, pixel sizes of modules and
// rows, quarter turns, and what it writes when it has nothing to draw.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "kit_run.h"

namespace {

uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<unsigned char>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

KitRequest Sample() {
  KitRequest r;
  r.data = "IMAGE LAYOUT 0123";
  r.rows = 6;
  r.columns = 3;
  r.eccLevel = 1;
  r.scale = 3;
  r.moduleRatio = "9:3";
  return r;
}

TEST(Pdf417Image, HeaderPaletteAndClosingByte) {
  KitImage img = RunKit(Sample());
  ASSERT_EQ(1, img.encodeResult);
  const std::vector<unsigned char>& b = img.dib;
  const uint32_t width = (17 * 3 + 69) * 3, height = 6 * 9;
  const uint32_t rowBytes = (width + 31) / 32 * 4;
  EXPECT_EQ(40u, Le32(b, 0));
  EXPECT_EQ(width, Le32(b, 4));
  EXPECT_EQ(height, Le32(b, 8));
  EXPECT_EQ(1, Le16(b, 12));
  EXPECT_EQ(1, Le16(b, 14));
  EXPECT_EQ(0u, Le32(b, 16));
  EXPECT_EQ(rowBytes * height, Le32(b, 20));
  EXPECT_EQ(0u, Le32(b, 24));
  EXPECT_EQ(0u, Le32(b, 28));
  EXPECT_EQ(0u, Le32(b, 32));
  EXPECT_EQ(2u, Le32(b, 36));
  const unsigned char palette[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  EXPECT_EQ(0, std::memcmp(palette, &b[40], 8));
  EXPECT_EQ(long(48 + rowBytes * height), img.info.bytes);
  EXPECT_EQ(long(width), img.info.width);
  EXPECT_EQ(long(height), img.info.height);
  // One 0 byte follows the rows; the rest of the caller's 48 spare bytes stay untouched.
  for (size_t i = size_t(img.info.bytes); i < b.size(); ++i) EXPECT_EQ(0, b[i]) << i;
}

TEST(Pdf417Image, TopRowFirstWithStartAndStopPatterns) {
  KitImage img = RunKit(Sample());
  Raster r = RasterFromKitDib(img.dib);
  const std::string start = std::string(24, '#') + "...###...###...###.........";  // 81111113
  const std::string stop = "#####################...###.........###...###......###";
  for (int y : {0, 8, 9, r.height - 1}) {
    EXPECT_EQ(start, r.row(y).substr(0, start.size())) << "row " << y;
    EXPECT_EQ(stop, r.row(y).substr(r.width - stop.size())) << "row " << y;
  }
  // Each symbol row is 9 pixel rows; rows 0 and 1 differ (clusters 0 and 3).
  EXPECT_EQ(r.row(0), r.row(8));
  EXPECT_NE(r.row(8), r.row(9));
}

TEST(Pdf417Image, TruncatedRowsEndInOneModuleBar) {
  KitRequest q = Sample();
  q.kind = 1;
  KitImage img = RunKit(q);
  Raster r = RasterFromKitDib(img.dib);
  EXPECT_EQ((17 * 3 + 35) * 3, r.width);
  for (int y = 0; y < r.height; y += 9) EXPECT_EQ("...###", r.row(y).substr(r.width - 6));
}

TEST(Pdf417Image, ModuleWidthAndRowHeight) {
  const struct {
    int scale;
    const char* ratio;
    int moduleWidth, rowHeight;
  } cases[] = {
      {3, "9:3", 3, 9},  {2, "", 2, 6},  {0, "4:1", 1, 4}, {1, "1:25", 1, 1},
      {5, "7:2", 5, 17}, {20, "2:1", 20, 40},
  };
  for (const auto& c : cases) {
    KitRequest q = Sample();
    q.scale = c.scale;
    q.moduleRatio = c.ratio;
    KitImage img = RunKit(q);
    EXPECT_EQ((17 * 3 + 69) * c.moduleWidth, img.info.width) << c.scale << " " << c.ratio;
    EXPECT_EQ(6 * c.rowHeight, img.info.height) << c.scale << " " << c.ratio;
    Raster r = RasterFromKitDib(img.dib);
    EXPECT_EQ(8 * c.moduleWidth, int(r.row(0).find('.'))) << "start bar of 8 modules";
  }
}

// The upright image turned counter-clockwise by quarter turns.
Raster TurnCounterClockwise(const Raster& in, int turns) {
  Raster out = in;
  for (int t = 0; t < turns; ++t) {
    Raster next;
    next.width = out.height;
    next.height = out.width;
    next.dark.resize(out.dark.size());
    for (int y = 0; y < next.height; ++y)
      for (int x = 0; x < next.width; ++x)
        next.dark[size_t(y) * next.width + x] = out.at(out.width - 1 - y, x);
    out = next;
  }
  return out;
}

TEST(Pdf417Image, FlagsTurnTheImage) {
  const Raster upright = RasterFromKitDib(RunKit(Sample()).dib);
  const struct {
    int flags, counterClockwiseTurns;
  } cases[] = {{256, 1}, {512, 2}, {768, 3}};
  for (const auto& c : cases) {
    KitRequest q = Sample();
    q.flags = c.flags;
    KitImage img = RunKit(q);
    Raster turned = RasterFromKitDib(img.dib);
    Raster expected = TurnCounterClockwise(upright, c.counterClockwiseTurns);
    ASSERT_EQ(expected.width, turned.width) << c.flags;
    ASSERT_EQ(expected.height, turned.height) << c.flags;
    EXPECT_EQ(expected.dark, turned.dark) << c.flags;
  }
  // 256: the stop pattern's side is stored first (its last bar, 3 pixels, is the top).
  KitRequest q = Sample();
  q.flags = 256;
  Raster ccw = RasterFromKitDib(RunKit(q).dib);
  EXPECT_EQ(std::string(size_t(ccw.width), '#'), ccw.row(0));
  EXPECT_EQ(std::string(size_t(ccw.width), '.'), ccw.row(3));
}

TEST(Pdf417Image, FileHeaderFlagPutsABitmapFileHeaderFirst) {
  KitImage plain = RunKit(Sample());
  KitRequest q = Sample();
  q.flags = PDF417_DIB_FILE_HEADER;
  KitImage file = RunKit(q);
  ASSERT_EQ(plain.info.bytes + 14, file.info.bytes);
  EXPECT_EQ('B', file.dib[0]);
  EXPECT_EQ('M', file.dib[1]);
  EXPECT_EQ(uint32_t(file.info.bytes), Le32(file.dib, 2));
  EXPECT_EQ(62u, Le32(file.dib, 10));
  EXPECT_TRUE(std::equal(plain.dib.begin(), plain.dib.begin() + plain.info.bytes,
                         file.dib.begin() + 14));
}

TEST(Pdf417Image, NothingToWriteWithoutOutputOrSymbol) {
  KitRequest q = Sample();
  q.scale = 21;  // refused: no output selected after the reset
  KitImage img = RunKit(q);
  EXPECT_EQ(1, img.encodeResult);
  EXPECT_EQ(0, img.info.bytes);
  EXPECT_EQ(std::vector<unsigned char>(48, 0), img.dib);
  unsigned char buffer[64] = {};
  Pdf417Stream out{};
  Pdf417OpenMemoryStream(&out, PDF417_STREAM_OUTPUT, buffer);
  long count = 123;
  EXPECT_EQ(-1, Pdf417Render(&out, &count));
  EXPECT_EQ(123, count);
}

TEST(Pdf417Image, RenderRefusesAStreamThatIsNoOutput) {
  RunKit(Sample());
  unsigned char buffer[8] = {};
  Pdf417Stream in{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, buffer);
  long count = 0;
  EXPECT_EQ(-2, Pdf417Render(&in, &count));
  EXPECT_EQ(-2, Pdf417Render(nullptr, &count));
}

}  // namespace
