// Code 93, Code 128 and EAN-128: counts, check characters and the escape syntax, read back
// from the bitmap in the standards' width notation.
#include <gtest/gtest.h>

#include "module_runs.h"

namespace {
DRAW_BAR ModuleRecord() {
  DRAW_BAR r{};
  r.bar_height = 4;
  r.module_width = 2;
  return r;
}

int DrawC93(long length, char* data) { return draw_c93(check_c93_string(length, data), length, data); }

std::string Widths(DrawFn draw, const std::string& data) {
  return ModuleWidths(RenderBars(draw, data, ModuleRecord()), 2);
}

int Call(int (*fn)(long, char*), std::string data) {
  const long length = long(data.size());
  data.push_back('\0');
  DRAW_BAR r = ModuleRecord();
  InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
  return fn(length, &data[0]);
}
}  // namespace

TEST(Code93, SymbolCharacterCount) {
  struct Case {
    std::string data;
    int count;
  } cases[] = {
      {"TEST93", 6}, {"abc", 6},  {"-. ", 3},    {"$%+/", 4}, {std::string("\0\x01\x7F", 3), 6},
      {"", 0},       {"A\x80", 0}, {"\xFF" "A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.count, Call(check_c93_string, c.data)) << c.data;
}

TEST(Code93, CheckCharactersOfTheWorkedExample) {
  // Start, T E S T 9 3, C = "+" (41), K = "6" (6), stop and termination bar.
  EXPECT_EQ("111141" "211221" "221211" "211122" "211221" "141111" "111411" "113121" "121311"
            "1111411",
            Widths(DrawC93, "TEST93"));
  // No data: start, check characters 0 and 0, stop.
  DRAW_BAR r = ModuleRecord();
  InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
  char none[] = "";
  EXPECT_EQ(0, draw_c93(0, 0, none));
  EXPECT_EQ(2 * (4 * 9 + 1), MeasureWidth([](long l, char* d) { return draw_c93(0, l, d); }, "", r));
}

// "$", "%", "+" and "/" are symbol characters of their own (values 39, 42, 41, 40), as in the
// published full-ASCII table: no shift character precedes them.
TEST(Code93, DollarPercentPlusAndSlashAreSingleSymbolCharacters) {
  // Start, $ % + /, C = 28 ("S": 39 x 4 + 42 x 3 + 41 x 2 + 40 x 1 = 404), K = 30 ("U":
  // 39 x 5 + 42 x 4 + 41 x 3 + 40 x 2 + 28 x 1 = 594), stop and termination bar.
  EXPECT_EQ("111141" "321111" "211131" "113121" "112131" "211122" "221121" "1111411",
            Widths(DrawC93, "$%+/"));
  // (4 + 2 + 2) characters of 9 modules and the termination bar: 73 modules.
  EXPECT_EQ(2 * 73, MeasureWidth(DrawC93, "$%+/", ModuleRecord()));
  EXPECT_EQ(Widths(DrawC93, "A$B").substr(6, 18), std::string("211113") + "321111" + "211212");
}

TEST(Code93, WidthCountsShiftedCharactersTwice) {
  // abc is (+)A (+)B (+)C: (6 + 2 + 2) characters of 9 modules and the termination bar.
  EXPECT_EQ(2 * (10 * 9 + 1), MeasureWidth(DrawC93, "abc", ModuleRecord()));
}

TEST(Code93, AWrongSymbolCountIsRefused) {
  DRAW_BAR r = ModuleRecord();
  InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
  char abc[] = "abc";
  EXPECT_EQ(1, draw_c93(3, 3, abc));
  EXPECT_EQ(1, draw_c93(-5, 3, abc));
  EXPECT_EQ(0, MeasureWidth([](long l, char* d) { return draw_c93(3, l, d); }, "abc", r));
}

TEST(Code128, WorkedExamples) {
  struct Case {
    DrawFn draw;
    std::string data;
    std::string widths;
  } cases[] = {
      // Start B, A, B, C, check 1, stop.
      {draw_c128, "ABC", "211214" "111323" "131123" "131321" "222122" "2331112"},
      // Start C, 12, 34, check 82; Start C, 01, 23, check 49.
      {draw_c128, ">I1234", "211232" "112232" "131123" "121241" "2331112"},
      {draw_c128, ">I123", "211232" "222122" "312131" "211331" "2331112"},
      // Start B, check 1, stop.
      {draw_c128, "", "211214" "222122" "2331112"},
      // Start C, FNC1, 00, 12 34 56 78 90 12 34 56, 75 (check digit 5), check 42, stop.
      {draw_u128, "12345678901234567",
       "211232" "411131" "212222" "112232" "131123" "331121" "241112" "214121" "112232" "131123"
       "331121" "241211" "112133" "2331112"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.widths, Widths(c.draw, c.data)) << c.data;
}

TEST(Code128, SetCLettersSwitchLikeTheirEscapes) {
  EXPECT_EQ(Widths(draw_c128, ">I12>D34"), Widths(draw_c128, ">I12D34"));
  EXPECT_EQ(Widths(draw_c128, ">I12>E>!"), Widths(draw_c128, ">I12E>!"));
  EXPECT_EQ(Widths(draw_c128, ">I>F12"), Widths(draw_c128, ">IF12"));
}

TEST(Code128, EscapeSyntaxErrors) {
  struct Case {
    std::string data;
    int result;
  } cases[] = {
      {">J", 1},          // no ">" before the start character
      {">F12", 1},
      {">", 1},
      {">H>J", 0},        // a literal ">" at the start
      {">H>G", 1},        // a second start character
      {"AB>K", 1},
      {"AB\x1F", 1},      // control characters need the escape
      {">GAb", 1},        // lower case is not in set A
      {">GA>!", 0},
      {">HA>!", 0},       // "a" in set B
      {">HA>@", 0},       // FNC3
      {">I12>@", 1},      // no FNC3 in set C
      {">I12>J", 1},
      {">I12>!", 1},
      {">I12>C", 1},
      {">I1A", 1},        // the odd digit stands alone, then "A" is no set C byte
      {">I12>F3", 1},     // after FNC1 a digit needs its partner
      {">I12>F34", 0},
      {">I123", 0},
      {"A>C123>D", 0},
      {"A>", 1},          // an escape cut off by the end of the text
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, Call(draw_c128, c.data)) << c.data;
}

TEST(Code128, DigitRunsEndAtTheCountedLength) {
  // Digits beyond the length are not part of the run: ">I123" counted as 5 bytes is odd.
  std::string text = ">I1234";
  DRAW_BAR r = ModuleRecord();
  const Raster shortRun = [&] {
    MonoCanvas canvas(400, 4);
    InitBarcodeInfo(&r, nullptr, 52, 0, 0, canvas.dc());
    EXPECT_EQ(0, draw_c128(5, &text[0]));
    return canvas.read();
  }();
  EXPECT_EQ(Widths(draw_c128, ">I123"), ModuleWidths(shortRun, 2));
}

TEST(CheckCode128, BytesBelow0x80) {
  struct Case {
    int (*check)(long, char*);
    std::string data;
    int result;
  } cases[] = {
      {check_c128_string, ">H>J\x7F\x01", 0}, {check_c128_string, "", 0},
      {check_c128_string, "AB\x80", 1},        {check_u128_string, "12345678901234567", 0},
      {check_u128_string, "1234567890123456", 1}, {check_u128_string, "123456789012345678", 1},
      {check_u128_string, "1234567890123456A", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, Call(c.check, c.data)) << c.data;
}
