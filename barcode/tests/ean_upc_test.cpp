// JAN/EAN-13, JAN/EAN-8, UPC-A and UPC-E: check digits, digit sets, guards and refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "module_runs.h"

namespace {
DRAW_BAR EanRecord(int moduleWidth = 1) {
  DRAW_BAR r{};
  r.bar_height = 10;
  r.module_width = moduleWidth;
  return r;
}

// The set of each 7-module digit from its number of bar modules: odd = A, even = B.
std::string DigitSets(const Raster& img, int firstModule, int digits) {
  std::string sets;
  for (int d = 0; d < digits; ++d) {
    int bars = 0;
    for (int m = 0; m < 7; ++m) bars += img.at(firstModule + 7 * d + m, 0);
    sets += bars & 1 ? 'A' : 'B';
  }
  return sets;
}
}  // namespace

TEST(EanUpc, WidthsInModules) {
  struct Case {
    DrawFn draw;
    const char* data;
    int modules;
  } cases[] = {
      {draw_jan13, "4901234567894", 95},
      {draw_jan13, "90123456789", 95},
      {draw_jan8, "4901234", 67},
      {draw_upca, "036000291452", 95},
      {draw_upce, "01234565", 51},
      {draw_upce, "123456", 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(2 * c.modules, MeasureWidth(c.draw, c.data, EanRecord(2))) << c.data;
    const Raster img = RenderBars(c.draw, c.data, EanRecord(2));
    EXPECT_TRUE(img.at(img.width - 1, 0)) << c.data << " ends with a bar";
  }
}

TEST(EanUpc, CheckDigitIsComputedOrTakenAsGiven) {
  struct Case {
    DrawFn draw;
    const char* shorter;
    const char* complete;
  } cases[] = {
      {draw_jan13, "490123456789", "4901234567894"},
      {draw_jan13, "90123456789", "0901234567898"},  // 11 digits: leading digit 0
      {draw_jan8, "4901234", "49012347"},
      {draw_upce, "123456", "01234565"},             // number system 0, check 5
      {draw_upce, "0123456", "01234565"},
      {draw_upce, "1123456", "11234562"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderBars(c.draw, c.complete, EanRecord()).dark,
              RenderBars(c.draw, c.shorter, EanRecord()).dark)
        << c.shorter;
  // A supplied check digit is drawn as it stands.
  EXPECT_NE(RenderBars(draw_jan13, "4901234567894", EanRecord()).dark,
            RenderBars(draw_jan13, "4901234567890", EanRecord()).dark);
}

TEST(EanUpc, TooFewDigitsAreRefusedAndNothingIsLaid) {
  struct Case {
    DrawFn draw;
    const char* data;
  } cases[] = {{draw_jan13, "4901234567"}, {draw_jan8, "490123"}, {draw_upce, "12345"},
               {draw_upce, ""}};
  for (const Case& c : cases) {
    DRAW_BAR r = EanRecord();
    std::string buf = c.data;
    InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(1, c.draw(long(buf.size()), &buf[0])) << c.data;
    EXPECT_EQ(0, MeasureWidth(c.draw, c.data, r)) << c.data;
  }
}

TEST(EanUpc, LeftHalfDigitSets) {
  // EAN-13 leading digit 4: A B A A B B; UPC-E by check digit: 0 B B B A A A, 5 B A A B B A,
  // and for number system 1 the mirror image (check 2: A A B B A B).
  EXPECT_EQ("ABAABB", DigitSets(RenderBars(draw_jan13, "4901234567894", EanRecord()), 3, 6));
  EXPECT_EQ("AAAAAA", DigitSets(RenderBars(draw_jan13, "0901234567898", EanRecord()), 3, 6));
  EXPECT_EQ("BBBAAA", DigitSets(RenderBars(draw_upce, "01234560", EanRecord()), 3, 6));
  EXPECT_EQ("BAABBA", DigitSets(RenderBars(draw_upce, "01234565", EanRecord()), 3, 6));
  EXPECT_EQ("AABBAB", DigitSets(RenderBars(draw_upce, "11234562", EanRecord()), 3, 6));
  EXPECT_EQ("AAAAAA", DigitSets(RenderBars(draw_upca, "036000291452", EanRecord()), 3, 6));
}

TEST(EanUpc, ExtendedGuardsReachOneAndAHalfMillimetresLower) {
  struct Case {
    int resolutionCode, extra;
  } cases[] = {{0, 12}, {1, 12}, {2, 18}, {3, 24}, {4, 36}};
  for (const Case& c : cases) {
    DRAW_BAR r = EanRecord();
    r.guard_extend = 1;
    r.resolution = c.resolutionCode;
    InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
    char data[] = "4901234567894";
    draw_jan13(13, data);
    int width, height = r.bar_height, bytes;
    GetBarcodeImageSize(&width, &height, &bytes);
    EXPECT_EQ(r.bar_height + c.extra, height) << c.resolutionCode;
  }
  DRAW_BAR plain = EanRecord();
  InitBarcodeInfo(&plain, nullptr, 0, 0, 0, nullptr);
  char data[] = "4901234567894";
  draw_jan13(13, data);
  int width, height = plain.bar_height, bytes;
  GetBarcodeImageSize(&width, &height, &bytes);
  EXPECT_EQ(plain.bar_height, height);
}

TEST(EanUpc, OnlyGuardsAndTheOuterUpcADigitsAreTall) {
  DRAW_BAR r = EanRecord();
  r.guard_extend = 1;
  const Raster upca = RenderWithGuards(draw_upca, "036000291452", r);
  ASSERT_EQ(10 + 12, upca.height);
  const int low = upca.height - 1;
  // Modules: guard 0-2, digits 3-44, centre 45-49, digits 50-91, guard 92-94.
  EXPECT_EQ("#.#", upca.row(low).substr(0, 3));
  EXPECT_EQ(".#.#.", upca.row(low).substr(45, 5));
  EXPECT_EQ("#.#", upca.row(low).substr(92, 3));
  EXPECT_EQ(upca.row(0).substr(3, 7), upca.row(low).substr(3, 7)) << "number system digit";
  EXPECT_EQ(upca.row(0).substr(85, 7), upca.row(low).substr(85, 7)) << "check digit";
  EXPECT_EQ(std::string(35, '.'), upca.row(low).substr(10, 35));
  EXPECT_EQ(std::string(35, '.'), upca.row(low).substr(50, 35));

  const Raster jan = RenderWithGuards(draw_jan13, "4901234567894", r);
  EXPECT_EQ("#.#" + std::string(42, '.') + ".#.#." + std::string(42, '.') + "#.#",
            jan.row(jan.height - 1));
  const Raster upce = RenderWithGuards(draw_upce, "01234565", r);
  EXPECT_EQ("#.#" + std::string(42, '.') + ".#.#.#", upce.row(upce.height - 1));
}

TEST(CheckUpcA, CompletesAndMovesDigitsInPlace) {
  struct Case {
    int mode;
    const char* data;
    int result;
    const char* after;
  } cases[] = {
      {0, "03600029145", 0, "036000291452"},
      {0, "012345678905", 0, "123456789050"},  // twelve led by "0": the 0 goes, check anew
      {0, "112345678905", 0, "112345678905"},
      {0, "1123456789050", 0, "1123456789050"},
      {0, "0360002914", -1, "0360002914"},     // fails at the terminating NUL
      {0, "0360002914x", -1, "0360002914x"},
      {0, "11234567890x", -1, "11234567890x"},
      {1, "012345678905", 0, "012345678905"},  // other modes keep a leading 0
      {1, "03600029145", 0, "036000291452"},
  };
  for (const Case& c : cases) {
    DRAW_BAR r = EanRecord();
    r.upc_check_mode = c.mode;
    InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
    char buf[16] = {};
    strcpy(buf, c.data);
    EXPECT_EQ(c.result, check_upca_string(long(strlen(c.data)), buf)) << c.data;
    EXPECT_STREQ(c.after, buf) << c.data;
  }
}

TEST(CheckUpcE, DigitsOnly) {
  struct Case {
    const char* data;
    int result;
  } cases[] = {{"01234565", 0}, {"123456", 0}, {"", 0}, {"0123a565", -1}, {"012 456", -1}};
  for (const Case& c : cases) {
    std::string buf = c.data;
    EXPECT_EQ(c.result, check_upce_string(long(buf.size()), &buf[0])) << c.data;
  }
}
