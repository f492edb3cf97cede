// The shared drawing state: InitBarcodeInfo, GetBarcodeImageSize and the element painters.
#include <gtest/gtest.h>

#include <cstring>

#include "linear_draw.h"

TEST(InitBarcodeInfo, ResolutionCodesBecomeDotsPerMillimetre) {
  const int expected[5] = {8, 8, 12, 16, 24};
  for (int code = 0; code < 5; ++code) {
    DRAW_BAR r = TestRecord();
    r.resolution = code;
    EXPECT_EQ(0, InitBarcodeInfo(&r, nullptr, 10, 0, 0, nullptr));
    EXPECT_EQ(expected[code], draw_bar.resolution) << code;
    EXPECT_EQ(code, r.resolution) << "the caller's record is not changed";
  }
  EXPECT_EQ(10, print_buffer_x8);
  EXPECT_EQ(3, print_buffer_x32);
  EXPECT_EQ(nullptr, draw_buf_ptr);
}

// A code outside the table (a property or a file can hold any value) reads as the first entry,
// 8 dots per millimetre; nothing is read outside the table.
TEST(InitBarcodeInfo, CodesOutsideTheTableReadAsTheFirstEntry) {
  for (int code : {5, 9, 30000, -1, -30000, 0x7FFFFFFF, int(0x80000000u)}) {
    DRAW_BAR r = TestRecord();
    r.resolution = code;
    InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(8, draw_bar.resolution) << code;
    // The EAN/UPC guard extension is 1.5 mm at that resolution.
    r.guard_extend = 1;
    InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
    char data[] = "490123456789";
    EXPECT_EQ(0, draw_jan13(12, data));
    int width = 0, height = r.bar_height, bytes = 0;
    GetBarcodeImageSize(&width, &height, &bytes);
    EXPECT_EQ(r.bar_height + 12, height) << code;
  }
}

// ITF with no digits and bars of width 0 lays three spaces of module_width: a pen travel of
// 3 * module_width dots, handy for any width.
static void LayWidth(int spaceWidth, int extraRows, unsigned char* buffer = nullptr) {
  DRAW_BAR r{};
  r.bar_height = 1;
  r.module_width = spaceWidth;
  r.extra_rows = extraRows;
  InitBarcodeInfo(&r, buffer, 0, 0, 0, nullptr);
  char none[1] = "";
  draw_itf(0, none);
}

TEST(GetBarcodeImageSize, AddsExtraRowsAndPadsRowsToWords) {
  struct Case {
    int spaceWidth, extraRows, heightIn, width, height, bytes;
  } cases[] = {
      {11, 0, 100, 33, 100, 800},  // 33 dots: a stride of 8 bytes
      {11, 12, 100, 33, 112, 896},
      {10, 0, 4, 30, 4, 16},
      {0, 0, 4, 0, 4, 0},
  };
  for (const Case& c : cases) {
    LayWidth(c.spaceWidth, c.extraRows);
    int width = -1, height = c.heightIn, bytes = -1;
    GetBarcodeImageSize(&width, &height, &bytes);
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    EXPECT_EQ(c.bytes, bytes);
  }
}

TEST(GetBarcodeImageSize, SwapsTheBytesOfEachWordOfARegisteredBuffer) {
  unsigned char buffer[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  LayWidth(10, 0, buffer);  // 30 dots: one word per row
  int width, height = 2, bytes;
  GetBarcodeImageSize(&width, &height, &bytes);
  const unsigned char swapped[12] = {4, 3, 2, 1, 8, 7, 6, 5, 9, 10, 11, 12};
  EXPECT_EQ(0, memcmp(swapped, buffer, 12)) << "two rows of one word swapped, the rest untouched";
}

TEST(Painters, BarsCoverExactlyTheirDots) {
  // ITF with no digits: start (narrow bar, narrow space, narrow bar, narrow space) and
  // stop (wide bar, narrow space, narrow bar).
  DRAW_BAR r = TestRecord();
  r.narrow_bar = 1;
  r.wide_bar = 3;
  r.module_width = 2;
  Raster img = RenderBars(draw_itf, "", r);
  ASSERT_EQ(1 + 2 + 1 + 2 + 3 + 2 + 1, img.width);
  for (int y = 0; y < img.height; ++y) EXPECT_EQ("#..#..###..#", img.row(y));
}

TEST(Painters, ZeroBarHeightMovesNothing) {
  EXPECT_EQ(0, MeasureWidth(draw_c39, "ABC", TestRecord(0)));
  EXPECT_EQ(0, MeasureWidth(draw_nw7, "A1B", TestRecord(0)));
}

TEST(Painters, MeasuringPaintsNothingEvenWithADeviceContext) {
  MonoCanvas canvas(64, 4);
  DRAW_BAR r = TestRecord();
  InitBarcodeInfo(&r, nullptr, 0, 0, 0, canvas.dc());
  char data[] = "12";
  draw_itf(2, data);
  Raster img = canvas.read();
  for (int y = 0; y < img.height; ++y) EXPECT_EQ(std::string(64, '.'), img.row(y));
}

TEST(Painters, OppositeDirectionsPaintTheSameDots) {
  const DRAW_BAR r = TestRecord(5);
  Raster right = RenderBars(draw_c39, "A1", r, 0);
  Raster left = RenderBars(draw_c39, "A1", r, 2);
  EXPECT_EQ(right.dark, left.dark);
  Raster up = RenderBars(draw_c39, "A1", r, 1);
  Raster down = RenderBars(draw_c39, "A1", r, 3);
  EXPECT_EQ(up.dark, down.dark);
  // Vertical travel lays the same elements along y.
  ASSERT_EQ(right.width, up.height);
  for (int x = 0; x < right.width; ++x) EXPECT_EQ(right.at(x, 0), up.at(0, x)) << x;
}

TEST(Painters, XOffsetShiftsBarsButNotTheWidth) {
  const DRAW_BAR r = TestRecord();
  Raster plain = RenderBars(draw_itf, "42", r, 0, 0);
  Raster shifted = RenderBars(draw_itf, "42", r, 0, 5);
  ASSERT_EQ(plain.width + 5, shifted.width);
  EXPECT_EQ(std::string(5, '.') + plain.row(0), shifted.row(0));
  EXPECT_EQ(MeasureWidth(draw_itf, "42", r), plain.width);
  // Vertical travel: the offset moves the bars across.
  Raster up = RenderBars(draw_itf, "42", r, 1, 3);
  EXPECT_EQ("...####", up.row(0));
}

TEST(CBarCode, ConstructsAndAssigns) {
  CBarCode a, b;
  EXPECT_EQ(&a, &(a = b));
}
