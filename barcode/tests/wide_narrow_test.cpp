// NW-7, Code 39 and ITF: what the checks accept and what the drawers lay out.
#include <gtest/gtest.h>

#include "linear_draw.h"

namespace {
int Check(int (*check)(long, char*), std::string data, long length) {
  data.push_back('\0');
  return check(length, &data[0]);
}
int Check(int (*check)(long, char*), const std::string& data) {
  return Check(check, data, long(data.size()));
}
// Widths with these test settings: each wide/narrow character is its elements plus one gap.
const int kNw7Char = 7 + 2 * 2 + 1;      // NW-7: 7 elements, 2 wide (or 3), gap
const int kCode39Char = 9 + 3 * 2 + 1;   // Code 39: 9 elements, 3 wide, gap
}  // namespace

TEST(CheckFunctions, AcceptAndRefuse) {
  struct Case {
    int (*check)(long, char*);
    std::string data;
    int expected;
  } cases[] = {
      {check_nw7_string, "A1234B", 0},
      {check_nw7_string, "a1234t", 0},
      {check_nw7_string, "A12B34A", 0},          // start/stop letters inside are accepted
      {check_nw7_string, "A", 0},                // the first byte is also the last one examined
      {check_nw7_string, "1234B", 1},
      {check_nw7_string, "A1234", 1},
      {check_nw7_string, "A12XB", 1},
      {check_nw7_string, "\x5C" "12A", 1},       // 0x5C is the data character "$"
      {check_nw7_string, "A\x5C" "1A", 0},
      {check_nw7_string, "A1\xA0" "B", 1},
      {check_nw7_string, "", 1},                 // judged by the terminating NUL
      {check_c39_string, "ABC", 0},
      {check_c39_string, "*ABC*", 0},
      {check_c39_string, "0-9. $/+%", 0},
      {check_c39_string, "AB\r\nCD", 0},
      {check_c39_string, "abc", 1},
      {check_c39_string, "A_B", 1},              // 0x5F is in range but has no value
      {check_c39_string, "", 1},
      {check_itf_string, "0123456789", 0},
      {check_itf_string, "12a", 1},
      {check_itf_string, "", 1},
      {check_jan_string, "4901234567894", 0},
      {check_jan_string, "49O1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Check(c.check, c.data)) << c.data;
}

TEST(CheckFunctions, ExamineTheFirstByteWhenTheLengthIsNotPositive) {
  EXPECT_EQ(0, Check(check_itf_string, "5", 0));
  EXPECT_EQ(1, Check(check_itf_string, "x", -3));
  EXPECT_EQ(0, Check(check_c39_string, "A", 0));
  EXPECT_EQ(0, Check(check_nw7_string, "A", 0));
}

TEST(CheckFunctions, JanIsTheSameFunctionAsItf) {
  EXPECT_EQ(reinterpret_cast<void*>(&check_itf_string), reinterpret_cast<void*>(&check_jan_string));
}

TEST(Nw7, DrawsStartDataStop) {
  const DRAW_BAR r = TestRecord();
  // A, 1, 2, 3, 4, B; the start/stop letters have three wide elements.
  EXPECT_EQ(4 * kNw7Char + 2 * (kNw7Char + 2), MeasureWidth(draw_nw7, "A1234B", r));
  EXPECT_EQ(RenderBars(draw_nw7, "A1234A", r).dark, RenderBars(draw_nw7, "a1234t", r).dark);
  EXPECT_EQ(RenderBars(draw_nw7, "A12B", r).dark, RenderBars(draw_nw7, "A12B34A", r).dark);
  EXPECT_EQ(RenderBars(draw_nw7, "A$1A", r).dark, RenderBars(draw_nw7, "A\x5C" "1A", r).dark);
  // Data that runs out without a stop letter ends with A.
  EXPECT_EQ(RenderBars(draw_nw7, "A12A", r).dark, RenderBars(draw_nw7, "A12", r).dark);
}

// A length below 1: the check judges the first byte, and the drawing is that of length 1 (the
// first byte as start and the stop A), never that byte as data without a start character.
TEST(Nw7, ALengthBelowOneDrawsWhatLengthOneDraws) {
  const DRAW_BAR r = TestRecord();
  const Raster one = RenderBars(draw_nw7, std::string("A1B", 1), r);
  ASSERT_EQ(2 * (kNw7Char + 2), one.width) << "start A and stop A";
  for (long length : {0L, -1L, -1000L}) {
    std::string buf = "A1B";
    DRAW_BAR measure = r;
    InitBarcodeInfo(&measure, nullptr, 0, 0, 0, nullptr);
    draw_nw7(length, &buf[0]);
    int width = 0, height = r.bar_height, bytes = 0;
    GetBarcodeImageSize(&width, &height, &bytes);
    EXPECT_EQ(one.width, width) << length;
    MonoCanvas canvas(one.width, r.bar_height);
    DRAW_BAR rec = r;
    InitBarcodeInfo(&rec, nullptr, 4, 0, 0, canvas.dc());
    draw_nw7(length, &buf[0]);
    EXPECT_EQ(one.dark, canvas.read().dark) << length;
  }
}

TEST(Nw7, CheckCharacterIsTheSumModuloTen) {
  DRAW_BAR r = TestRecord();
  r.add_check = 1;
  // 16 + 1 + 2 + 3 + 4 + 17 = 43: the check digit "3" stands before the stop.
  Raster withCheck = RenderBars(draw_nw7, "A1234B", r);
  Raster spelled = RenderBars(draw_nw7, "A12343B", TestRecord());
  EXPECT_EQ(spelled.dark, withCheck.dark);
}

TEST(Code39, StarsAndLineBreaks) {
  const DRAW_BAR r = TestRecord();
  const Raster abc = RenderBars(draw_c39, "ABC", r);
  EXPECT_EQ(abc.dark, RenderBars(draw_c39, "*ABC*", r).dark);
  EXPECT_EQ(abc.dark, RenderBars(draw_c39, "*ABC", r).dark);
  EXPECT_EQ(abc.dark, RenderBars(draw_c39, "\r\nA\rB\nC", r).dark);
  EXPECT_EQ(RenderBars(draw_c39, "AB", r).dark, RenderBars(draw_c39, "AB*CD", r).dark);
  EXPECT_EQ(5 * kCode39Char, MeasureWidth(draw_c39, "ABC", r));  // start, A, B, C, stop
  EXPECT_EQ(0, MeasureWidth(draw_c39, "*", r));
  EXPECT_EQ(0, MeasureWidth(draw_c39, "**\r\n", r));
}

TEST(Code39, CheckCharacterIsTheSumModulo43) {
  DRAW_BAR r = TestRecord();
  r.add_check = 1;
  const Raster spelled = RenderBars(draw_c39, "ABCX", TestRecord());  // 10 + 11 + 12 = 33 = "X"
  EXPECT_EQ(spelled.dark, RenderBars(draw_c39, "ABC", r).dark);
  EXPECT_EQ(spelled.dark, RenderBars(draw_c39, "*ABC*", r).dark);
}

// ITF digit pairs stand edge to edge whatever the record's character gap.
TEST(Itf, PairsAndPadding) {
  const DRAW_BAR r = TestRecord();
  const int start = 4, stop = 3 + 1 + 1, pair = 10 + 2 * 2 * 2;
  EXPECT_EQ(start + stop, MeasureWidth(draw_itf, "", r));
  EXPECT_EQ(start + 2 * pair + stop, MeasureWidth(draw_itf, "123", r));
  EXPECT_EQ(RenderBars(draw_itf, "0123", r).dark, RenderBars(draw_itf, "123", r).dark);
  // "38": 3 = WWNNN on the bars, 8 = WNNWN on the spaces.
  Raster img = RenderBars(draw_itf, "38", r);
  EXPECT_EQ("#.#." "###...###.#.#...#." "###.#", img.row(0));
  DRAW_BAR noGap = r;
  noGap.char_gap = 0;
  DRAW_BAR wideGap = r;
  wideGap.char_gap = 7;
  for (const char* data : {"38", "123456", "12345"}) {
    EXPECT_EQ(RenderBars(draw_itf, data, noGap).dark, RenderBars(draw_itf, data, r).dark) << data;
    EXPECT_EQ(RenderBars(draw_itf, data, noGap).dark, RenderBars(draw_itf, data, wideGap).dark) << data;
  }
}
