// Codeword encodation, character reading and planning, checked against worked codewords.
#include <gtest/gtest.h>

#include <vector>

#include "dm_characters.h"
#include "dm_encodation.h"
#include "dm_lookahead.h"
#include "dm_plan_text.h"
#include "dm_test_request.h"

namespace {

// Clamps n to the size, so a vector that is too short compares unequal instead of being read past
// its end.
std::vector<int> Prefix(const std::vector<int>& v, size_t n) {
  return std::vector<int>(v.begin(), v.begin() + std::min(n, v.size()));
}

// A work area with a given capacity and plan, for driving encodation without the planner.
struct PlanFixture {
  // DmRequest keeps only a pointer to its text, so the request is made from this member copy,
  // which lives as long as the fixture. req.work and the plan pointers also point into the
  // fixture, so it must not be copied or moved.
  std::string data;
  DmRequest req;
  DmWork work{};
  char planText[64];
  PlanFixture(const std::string& d, const char* plan, int capacity) : data(d) {
    req = DmMakeRequest(data);
    req.work = &work;
    // Set by hand because no planning runs here. The other fields stay zero from the initialiser,
    // so reading starts at position 0.
    work.data_capacity = int16_t(capacity);
    std::snprintf(planText, sizeof planText, "%s", plan);
    for (char*& p : work.plan) p = planText;  // every symbol replays the same plan
  }
  int Encode() { return DmEncodeCodewords(&req); }
  // Returns the whole capacity, so the pads after the data are compared too.
  std::vector<int> Codewords() const {
    return std::vector<int>(work.codewords, work.codewords + work.data_capacity);
  }
};

// The plan is a mode letter with its character count for each segment; a letter alone is an empty
// segment, so "AC9" goes from ASCII straight to nine C40 characters. The expected list needs
// exactly capacity entries.
struct PlanCase {
  const char* name;
  std::string data;
  const char* plan;
  int capacity;
  std::vector<int> expected;
};

// Some values worked out: the digit pair 12 gives 12 + 130 = 142, and 0xC8 gives the upper shift
// 235 and then 200 - 127 = 73. In C40, AIM has the values 14, 22 and 26, and 1600 * 14 + 40 * 22 +
// 26 + 1 = 23307 = 91 * 256 + 11. The pad at position 3 is 129 + (149 * 3 % 253) + 1 = 324, less
// 254, which is 70.
const PlanCase kPlanCases[] = {
    {"EmptyIsPadsOnly", "", "A", 3, {129, 175, 70}},
    {"FirstPadPlainThenRandomised", "A", "A1", 3, {66, 129, 70}},
    {"DigitPairs", "123456", "A6", 3, {142, 164, 186}},
    {"DigitsPairOnlyWithinSegment", "12", "A1A1", 3, {50, 51, 129}},
    {"UpperShift", "\xC8", "A1", 3, {235, 73, 129}},
    {"EscEscIsOneEsc", "\x1b\x1b", "A1", 3, {28, 129, 70}},
    {"EscOneIsFnc1", "\x1b" "1", "A1", 3, {232, 129, 70}},
    {"TrailingEscIsPlain", "A\x1b", "A2", 3, {66, 28, 129}},
    {"DigitEscEscOneIsThreeChars", "5\x1b\x1b" "1", "A3", 3, {54, 28, 50}},
    {"C40Triplets", "AIMAIMAIM", "AC9", 8, {230, 91, 11, 91, 11, 91, 11, 254}},
    {"C40TwoPendingPadWithShift1", "AB", "AC2", 5, {230, 89, 217, 254, 129}},
    {"C40OnePendingUnlatchAscii", "ABCD", "AC4", 6, {230, 89, 233, 254, 69, 129}},
    {"C40OnePendingLastCodeword", "ABCD", "AC4", 4, {230, 89, 233, 69}},
    {"C40Fnc1TailInAscii", "AB\x1b" "1", "AC3", 6, {230, 89, 218, 254, 232, 129}},
    // The upper shift of a split extended character is repeated in ASCII.
    {"C40ExtendedTailKeepsUpperShift", "D\xC1", "AC2", 6, {230, 106, 135, 254, 235, 66}},
    {"C40ShiftedExtendedTailAllAscii", "\xA1", "AC1", 4, {230, 254, 235, 34}},
    {"X12SixThenUnlatch", "ABC>*A", "AX6", 8, {238, 89, 233, 12, 183, 254, 129, 56}},
    {"X12RemainderInAscii", "ABCD", "AX4", 5, {238, 89, 233, 254, 69}},
    {"EdifactGroupThenUnlatch", "ABCD", "AE4", 8, {240, 4, 32, 196, 124, 129, 161, 56}},
    {"EdifactShortTailInAscii", "ABCD\xC8", "AE5", 6, {240, 4, 32, 196, 235, 73}},
    {"EdifactTwoLeftPacked", "ABCDEF", "AE6", 8, {240, 4, 32, 196, 20, 103, 192, 129}},
    {"Base256Randomised", "ab", "AB2", 4, {231, 46, 34, 185}},
};

// Parameters print as their names (for test listings).
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanEncoding : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanEncoding, WritesCodewords) {
  const PlanCase& c = GetParam();
  PlanFixture f(c.data, c.plan, c.capacity);
  ASSERT_EQ(1, f.Encode());
  EXPECT_EQ(c.expected, f.Codewords());
  // All input must be used up. read_pos counts bytes while the plan counts characters: ESC "1" is
  // one character in "A1" but moves read_pos by two.
  EXPECT_EQ(int(c.data.size()), f.work.read_pos);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Dm, PlanEncoding, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DmEncodeCodewords, Base256LongLengthField) {
  // Latch, two length codewords and 300 bytes make 303, one below the capacity. The length is
  // split as 300 / 250 + 249 = 250 and 300 % 250 = 50.
  PlanFixture f(std::string(300, 'x'), "AB300", 304);
  ASSERT_EQ(1, f.Encode());
  // 250 and 50 randomised at positions 2 and 3.
  EXPECT_EQ((std::vector<int>{231, 38, 243}), Prefix(f.Codewords(), 3));
}

TEST(DmEncodeCodewords, StructuredAppendHeader) {
  PlanFixture f("", "A", 5);
  f.req.structured_append = 1;
  f.req.symbol_count = 3;
  f.req.symbol_index = 1;
  f.req.file_id = 0x1234;
  ASSERT_EQ(1, f.Encode());
  // Symbol index 1 of 3 gives 1 * 16 + (17 - 3) = 30, followed by the high and low byte of the
  // file id. The header takes four of the five codewords, and the last is the plain first pad.
  EXPECT_EQ((std::vector<int>{233, 30, 0x12, 0x34, 129}), f.Codewords());
  // A single symbol carries no header, the room holds pads.
  PlanFixture one("", "A", 5);
  one.req.structured_append = 1;
  one.req.symbol_count = 1;
  ASSERT_EQ(1, one.Encode());
  EXPECT_EQ(129, one.Codewords()[0]);
}

TEST(DmEncodeCodewords, Failures) {
  EXPECT_EQ(DM_ENCODE_FAILED, PlanFixture("abc", "AX3", 8).Encode());   // not X12
  EXPECT_EQ(DM_ENCODE_FAILED, PlanFixture("abcd", "AE4", 8).Encode());  // not EDIFACT
  EXPECT_EQ(DM_ENCODE_FAILED, PlanFixture("ABC", "A3", 2).Encode());    // full
  // The same data and plan need six codewords in kPlanCases. With five, only one is left after the
  // unlatch 254, but 235 and its value need two.
  EXPECT_EQ(DM_ENCODE_FAILED, PlanFixture("D\xC1", "AC2", 5).Encode()); // no room for 235
}

TEST(DmPlanText, AppendAndParse) {
  // Room for exactly the 11 characters of the finished plan and the terminating zero, so the last
  // append meets a full buffer.
  char plan[12] = "";
  int length = DmAppendSegment(plan, 11, 0, DM_ASCII, 2);
  length = DmAppendSegment(plan, 11, length, DM_C40, 12);
  // A count of 0 writes the letter without a number.
  length = DmAppendSegment(plan, 11, length, DM_ASCII, 0);
  length = DmAppendSegment(plan, 11, length, DM_BASE256, 1555);
  EXPECT_STREQ("A2C12AB1555", plan);
  EXPECT_EQ(11, length);
  EXPECT_EQ(11, DmAppendSegment(plan, 11, length, DM_ASCII, 0));  // full: left as it was
  EXPECT_STREQ("A2C12AB1555", plan);
  int pos = 0;
  std::vector<int> elements;
  // The parser moves pos forward itself and returns a letter negated, a count as it is and 0 at
  // the end. A letter without a count gives no number, so -'A' is followed directly by -'B'.
  for (int e; (e = DmParseSegment(plan, &pos)) != 0;) elements.push_back(e);
  EXPECT_EQ((std::vector<int>{-'A', 2, -'C', 12, -'A', -'B', 1555}), elements);
}

TEST(DmCharValue, SetsAndValues) {
  std::string none;
  DmRequest req = DmMakeRequest(none);
  DmWork work{};
  req.work = &work;
  // In C40 and Text the low byte is the value, 0x100 to 0x300 name the shift set, and 0x1000 marks
  // an extended character: 0xC1 less 128 is 'A', value 14, hence 0x1000 | 14. A result of -1 means
  // the mode cannot hold the character.
  struct Case {
    int mode, ch, expected;
  } cases[] = {
      {DM_C40, ' ', 3},           {DM_C40, '0', 4},           {DM_C40, 'Z', 39},
      {DM_C40, 'a', 0x300 | 1},   {DM_C40, '!', 0x200},       {DM_C40, '_', 0x200 | 26},
      {DM_C40, DM_FNC1, 0x21B},   {DM_C40, 0xC1, 0x1000 | 14}, {DM_C40, 1, 0x100 | 1},
      {DM_TEXT, 'a', 14},         {DM_TEXT, 'A', 0x300 | 1},  {DM_TEXT, '`', 0x300},
      {DM_TEXT, '~', 0x300 | 30}, {DM_X12, '\r', 0},          {DM_X12, '>', 2},
      {DM_X12, 'a', -1},          {DM_EDIFACT, '^', 30},      {DM_EDIFACT, '@', 0},
      {DM_EDIFACT, 'a', -1},      {DM_BASE256, 0xFF, 0xFF},   {DM_BASE256, DM_FNC1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, DmCharValue(&req, c.mode, c.ch)) << c.mode << " " << c.ch;
}

// Capitals and digits cost the same in C40 and X12; what follows decides.
TEST(DmLookAhead, C40X12Tie) {
  // All three begin with the same fourteen capitals. X12 wins only where '*' comes next; an 'a',
  // which X12 lacks, before the '*', or no '*' at all, gives C40.
  struct Case {
    std::string data;
    int expected;
  } cases[] = {
      {"ABCDEFGHIJKLMN*", DM_X12},
      {"ABCDEFGHIJKLMNa*", DM_C40},
      {"ABCDEFGHIJKLMNOP", DM_C40},
  };
  for (const Case& c : cases) {
    DmRequest req = DmMakeRequest(c.data);
    DmWork work{};
    req.work = &work;
    EXPECT_EQ(c.expected, DmLookAhead(&req, DM_ASCII)) << c.data;
  }
}

// A height of 0 asks for the automatic square size.
struct PlanningCase {
  std::string data;
  int height;
  const char* plan;
};

TEST(DmPlanSegments, Plans) {
  // AIMAIMAIM takes seven codewords in C40, the latch and three pairs, against nine in ASCII. The
  // 10 x 10 cases have three data codewords to fill, so 12345 goes in as 12, 34 and 5.
  const PlanningCase cases[] = {
      {"", 10, "A"},
      {"123456", 10, "A6"},
      {"AIMAIMAIM", 0, "AC9"},
      {"12345", 10, "A5"},  // the last digit alone, not paired past the data
      {std::string(250, '\xE9'), 0, "AB250"},
  };
  for (const PlanningCase& c : cases) {
    DmSymbol s = DmEncodeOne(c.data, 0, 0, c.height);
    // Stops at a failed encode, where comparing the plan would tell nothing.
    ASSERT_FALSE(s.modules.empty()) << c.data;
    EXPECT_EQ(c.plan, s.plan) << c.data;
  }
}

// 250 Base256 bytes from ASCII: latch, two length bytes and the data.
TEST(DmPlanSegments, Base256TwoLengthBytes) {
  // In ASCII each of these bytes costs an upper shift and a value, 500 codewords together, so the
  // width below also shows that Base256 was chosen.
  DmSymbol s = DmEncodeOne(std::string(250, '\xE9'));
  ASSERT_FALSE(s.modules.empty());
  EXPECT_EQ(64, s.width);  // 253 codewords: 64 x 64 holds 280, 52 x 52 only 204
}

}  // namespace
