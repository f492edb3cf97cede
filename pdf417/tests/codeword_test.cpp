// Codeword level: the compaction each stretch of data gets, the error correction and the
// shape and level the kit chooses.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit_run.h"
#include "pdf417_compact.h"
#include "pdf417_ecc.h"

namespace {

std::vector<int> Compact(const std::string& data, bool forceBytes = false) {
  std::vector<int> out;
  EXPECT_TRUE(Pdf417Compact(reinterpret_cast<const unsigned char*>(data.data()),
                            long(data.size()), forceBytes, 926, out));
  return out;
}

// The mode latches (900 text, 901 and 924 bytes, 902 numeric) in the order they occur.
std::vector<int> Latches(const std::vector<int>& codewords) {
  std::vector<int> latches;
  for (int c : codewords)
    if (c >= 900) latches.push_back(c);
  return latches;
}

struct CompactionCase {
  const char* what;
  std::string data;
  std::vector<int> latches;
  int codewords;
};

TEST(Pdf417Compaction, ChoosesTheModeOfEachStretch) {
  const std::string digits13 = "1234567890123";
  const CompactionCase cases[] = {
      {"text starts the symbol without a latch", "ABCDEF", {}, 3},
      {"a few digits stay in text", "AB123456789012", {}, 8},
      {"13 digits go numeric", digits13, {902}, 6},
      {"44 digits make one group of 15", std::string(44, '7'), {902}, 16},
      {"45 digits start a second group", std::string(45, '7'), {902}, 17},
      {"text after digits latches back", digits13 + "ABCDE", {902, 900}, 10},
      {"6 bytes pack into 5 codewords", "\x80\x81\x82\x83\x84\x85", {924}, 6},
      {"7 bytes: a group and a single byte", "\x80\x81\x82\x83\x84\x85\x86", {901}, 7},
      {"one byte in text latches out and back", "abcde\x80" "fghij", {901, 900}, 9},
      {"short text between bytes stays bytes", "\x80" "AB\x81", {901}, 5},
      {"five text characters after bytes return to text", "\x80\x81" "ABCDE", {901, 900}, 7},
  };
  for (const CompactionCase& c : cases) {
    std::vector<int> out = Compact(c.data);
    EXPECT_EQ(c.latches, Latches(out)) << c.what;
    EXPECT_EQ(c.codewords, int(out.size())) << c.what;
  }
}

TEST(Pdf417Compaction, ByteModeForcesByteCompaction) {
  std::vector<int> out = Compact("ABCDEFGH", true);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(901, out[0]);
  EXPECT_EQ(1 + 5 + 2, int(out.size()));
}

TEST(Pdf417Compaction, StopsPastTheLimit) {
  std::vector<int> out;
  const std::string big(3000, '\xA5');
  EXPECT_FALSE(Pdf417Compact(reinterpret_cast<const unsigned char*>(big.data()),
                             long(big.size()), false, 926, out));
}

// A valid PDF417 codeword sequence has the roots 3^1 ... 3^k of the generator as zeros.
TEST(Pdf417ErrorCorrection, EveryLevelGivesACodewordPolynomialWithTheGeneratorRoots) {
  std::mt19937 random(417);
  for (int level = 0; level <= 8; ++level) {
    const int k = Pdf417EccCount(level);
    std::vector<int> c(30 + level * 20);
    for (int& v : c) v = int(random() % 929);
    c[0] = int(c.size());
    c.resize(c.size() + k);
    Pdf417ErrorCorrection(c.data(), int(c.size()) - k, level, c.data() + c.size() - k);
    int root = 1;
    for (int j = 1; j <= k; ++j) {
      root = root * 3 % 929;
      long long value = 0;
      for (int v : c) value = (value * root + v) % 929;  // Horner, first codeword highest
      ASSERT_EQ(0, value) << "level " << level << ", root 3^" << j;
    }
  }
}

Pdf417SizeInfo Encode(const KitRequest& r) { return RunKit(r).info; }

TEST(Pdf417Shape, AutomaticLevelFollowsTheRecommendedMinimum) {
  // Data codewords (length descriptor included) -> level: up to 40 -> 2, 160 -> 3, 320 -> 4,
  // more -> 5, and lower when level 5 no longer fits 928 codewords.
  const struct {
    int bytes;  // multiples of 6 bytes: 5 codewords each, after the 924 latch
    int level;
  } cases[] = {{6 * 7, 2}, {6 * 8, 3}, {6 * 31, 3}, {6 * 32, 4}, {6 * 63, 4}, {6 * 64, 5},
               {6 * 172, 5}, {6 * 173, 4}, {6 * 179, 3}};
  for (const auto& c : cases) {
    KitRequest r;
    r.data = std::string(size_t(c.bytes), '\xC8');
    EXPECT_EQ(c.level, Encode(r).eccLevel) << c.bytes << " bytes";
  }
}

TEST(Pdf417Shape, GivenRowsAndColumns) {
  const struct {
    int rows, columns, dataBytes;
    int expectRows, expectColumns;
  } cases[] = {
      {12, 5, 10, 12, 5},    // both given: padded to the shape
      {20, 0, 300, 20, 8},  // columns left to the kit: the fewest that hold the data
      {0, 4, 10, 4, 4},      // rows left to the kit
      {0, 30, 1, 3, 30},     // at least three rows
  };
  for (const auto& c : cases) {
    KitRequest r;
    r.data = std::string(size_t(c.dataBytes), 'a');
    r.rows = c.rows;
    r.columns = c.columns;
    r.eccLevel = 2;
    Pdf417SizeInfo info = Encode(r);
    EXPECT_EQ(c.expectRows, info.rows) << c.rows << "x" << c.columns;
    EXPECT_EQ(c.expectColumns, info.columns) << c.rows << "x" << c.columns;
  }
}

TEST(Pdf417Shape, DataThatDoesNotFitTheShapeMakesNoSymbol) {
  KitRequest r;
  r.data = std::string(200, 'A');
  r.rows = 3;
  r.columns = 3;
  KitImage img = RunKit(r);
  EXPECT_EQ(-2, img.encodeResult);
  EXPECT_EQ(0, img.info.bytes);
  EXPECT_EQ(std::vector<unsigned char>(48, 0), img.dib);

  r.rows = r.columns = 0;
  r.data = std::string(1200, '\xA5');  // beyond any symbol
  EXPECT_EQ(-2, RunKit(r).encodeResult);
}

TEST(Pdf417Shape, AspectRatioShapesTheWholeSymbol) {
  for (int bytes : {20, 200, 800}) {
    KitRequest r;
    r.data = std::string(size_t(bytes), 'x');
    r.scale = 1;
    Pdf417SizeInfo info = Encode(r);
    const double ratio = double(info.height) / info.width;
    EXPECT_GT(ratio, 0.5 / 1.5) << bytes << " bytes: " << info.rows << "x" << info.columns;
    EXPECT_LT(ratio, 0.5 * 1.5) << bytes << " bytes: " << info.rows << "x" << info.columns;
  }
  // A taller ratio through the kit's own setter.
  Pdf417ResetParameters();
  Pdf417SelectDibOutput(1, 0);
  ASSERT_EQ(1, Pdf417SetAspectRatio("2:1"));
  std::string data(400, 'x');
  data += '\0';
  Pdf417Stream in{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, &data[0]);
  ASSERT_EQ(1, Pdf417Encode(&in, 400));
  Pdf417SizeInfo info{};
  Pdf417QuerySize(&info);
  EXPECT_GT(double(info.height) / info.width, 1.3);
}

}  // namespace
