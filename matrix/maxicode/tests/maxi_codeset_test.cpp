/*
 * Runs MaxiEncodeMessage over short inputs with a given room and compares the codewords, the
 * characters consumed and the code set in force at the end. Many inputs differ from a neighbour by
 * one character or by a little room, which is what tips the choice between shift and latch. A
 * separate walk through MaxiCodeSetTable follows its markers from each set for each byte value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maxi_codeset.h"

namespace {

struct Case {
  // Doubles as the googletest case name, so it must be unique and consist of letters, digits or
  // underscores.
  const char* name;
  std::string input;
  int room;
  std::vector<int> codewords;
  int consumed;
  // A latch changes this set, a shift does not: "aB" ends in A although its first letter is taken
  // from set B.
  char final_set;
};

// Built byte by byte so that a zero byte, as in the set E cases, is part of the input instead of
// ending it.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += char(v);
  return s;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MaxiCodeSetCases : public ::testing::TestWithParam<Case> {};

TEST_P(MaxiCodeSetCases, WritesTheExpectedCodewords) {
  const Case& c = GetParam();
  // The filler 0xEE is no possible 6-bit codeword, so a write just behind the room is noticed.
  std::vector<unsigned char> out(c.room + 8, 0xEE);
  MaxiEncodeResult r = MaxiEncodeMessage((const unsigned char*)c.input.data(),
                                         (int)c.input.size(), c.room, out.data());
  ASSERT_LE(r.codewords, c.room);
  std::vector<int> got(out.begin(), out.begin() + r.codewords);
  EXPECT_EQ(got, c.codewords);
  EXPECT_EQ(r.consumed, c.consumed);
  EXPECT_EQ(r.final_set, c.final_set);
  EXPECT_EQ(out[c.room], 0xEE) << "wrote beyond the room";
}

const std::string kLockD = Bytes({0xE0, 0xE1, 0xE2, 0xE3});

// NumericShift packs nine digits into 30 bits behind the 31: 123456789 = 7*64^4 + 22*64^3 +
// 60*64^2 + 52*64 + 21. That takes six codewords, so with room 5 the digits go out singly as 49,
// 50 and so on. Three set C bytes are shifted one by one, two codewords each; four are locked in
// by a doubled 60.
INSTANTIATE_TEST_SUITE_P(
    Rules, MaxiCodeSetCases,
    ::testing::Values(
        Case{"SetA", "ABC", 10, {1, 2, 3}, 3, 'A'},
        Case{"Empty", "", 10, {}, 0, 'A'},
        Case{"LatchB", "abc", 10, {63, 1, 2, 3}, 3, 'B'},
        Case{"ShiftB", "aB", 10, {59, 1, 2}, 2, 'A'},
        Case{"ShiftBNoRoomForSecond", "ab", 2, {59, 1}, 1, 'A'},
        Case{"NumericShift", "123456789", 10, {31, 7, 22, 60, 52, 21}, 9, 'A'},
        Case{"NumericShiftNeedsSix", "123456789", 5, {49, 50, 51, 52, 53}, 5, 'A'},
        Case{"NumericShiftThenDigit", "1234567890", 10, {31, 7, 22, 60, 52, 21, 48}, 10, 'A'},
        Case{"ShiftA", "abcD", 20, {63, 1, 2, 3, 59, 4}, 4, 'B'},
        Case{"TwoShiftA", "abcDE", 20, {63, 1, 2, 3, 56, 4, 5}, 5, 'B'},
        Case{"ThreeShiftA", "abcDEF", 20, {63, 1, 2, 3, 57, 4, 5, 6}, 6, 'B'},
        Case{"LatchAFromB", "abcDEFGH", 20, {63, 1, 2, 3, 63, 4, 5, 6, 7, 8}, 8, 'A'},
        Case{"DigitsShiftedFromB", "ab12", 20, {63, 1, 2, 56, 49, 50}, 4, 'B'},
        Case{"ShiftARunShortenedByRoom", "abcDEF", 6, {63, 1, 2, 3, 59, 4}, 4, 'B'},
        Case{"LockInDThenLatchA", kLockD + "A", 20, {61, 61, 0, 1, 2, 3, 58, 1}, 5, 'A'},
        Case{"TwoShiftD", Bytes({0xE0, 0xE1}) + "A", 20, {61, 0, 61, 1, 1}, 3, 'A'},
        Case{"SemicolonFromC", Bytes({0xC0, 0xC1, 0xC2, 0xC3}) + ";", 20,
             {60, 60, 0, 1, 2, 3, 58, 59, 37}, 5, 'A'},
        Case{"ShiftRunShortenedByRoom", Bytes({0xC0, 0xC1, 0xC2}), 5, {60, 0, 60, 1}, 2, 'A'},
        Case{"ShiftRunOfThree", Bytes({0xC0, 0xC1, 0xC2}), 6, {60, 0, 60, 1, 60, 2}, 3, 'A'},
        Case{"LastShiftFillsRoom", "ABab", 5, {1, 2, 63, 1, 2}, 4, 'B'},
        Case{"NothingFitsRoomOne", "x", 1, {}, 0, 'A'},
        Case{"SetCNothingFitsRoomOne", Bytes({0xC0}), 1, {}, 0, 'A'},
        Case{"NumericShiftInsideD", kLockD + "123456789", 20,
             {61, 61, 0, 1, 2, 3, 31, 7, 22, 60, 52, 21}, 13, 'D'},
        Case{"LatchAWrittenEvenWhenCharDoesNotFit", kLockD + "1", 7,
             {61, 61, 0, 1, 2, 3, 58}, 4, 'A'},
        Case{"LatchBFromE", Bytes({0, 1, 2, 3}) + "x", 20, {62, 62, 0, 1, 2, 3, 63, 24}, 5, 'B'},
        Case{"SpaceStaysInLockedSet", kLockD + " ", 20, {61, 61, 0, 1, 2, 3, 59}, 5, 'D'},
        Case{"ExclamationFromDThroughA", kLockD + "!", 20, {61, 61, 0, 1, 2, 3, 58, 59, 53}, 5,
             'A'},
        Case{"CarriageReturnInE", Bytes({0, 1, 2, 3, 13}), 20, {62, 62, 0, 1, 2, 3, 13}, 5, 'E'}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Every byte has a value in some set, and from every set its marker leads there: directly, or
// for ';' (sets C to E) and '!' (sets D and E) through set A, whose marker names set B.
TEST(MaxiCodeSetTable, EveryByteIsReachable) {
  for (int c = 0; c < 256; ++c) {
    for (int set = 0; set < 5; ++set) {
      int e = MaxiCodeSetTable[set][c];
      int hops = 0;
      // Entries from 64 up are markers, and the offset from MAXI_MARK_A is the set to look in
      // next. The hop limit ends the walk if markers ever form a circle.
      while (e >= 64 && hops < 3) {
        ASSERT_GE(e, MAXI_MARK_A) << "byte " << c << " set " << set;
        ASSERT_LE(e, MAXI_MARK_A + 4);
        e = MaxiCodeSetTable[e - MAXI_MARK_A][c];
        ++hops;
      }
      bool viaA = (c == ';' && set >= MAXI_SET_C) || (c == '!' && set >= MAXI_SET_D);
      EXPECT_LT(e, 64) << "byte " << c << " set " << set;
      EXPECT_EQ(hops, e < 64 && MaxiCodeSetTable[set][c] < 64 ? 0 : viaA ? 2 : 1)
          << "byte " << c << " set " << set;
    }
  }
}

}  // namespace
