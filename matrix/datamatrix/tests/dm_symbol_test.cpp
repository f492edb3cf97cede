// Error correction, module placement, symbol framing and the driver's size handling.
#include <gtest/gtest.h>

#include <cstring>

#include "dm_reed_solomon.h"
#include "dm_test_request.h"
#include "galois.h"

namespace {

struct Size {
  int shape, width, height;
};

std::vector<Size> AllSizes() {
  std::vector<Size> sizes;
  for (const DmSquareSize& s : DmSquareSizes) sizes.push_back({0, s.side, s.side});
  for (const DmRectGroup& g : DmRectSizes)
    for (const DmRectSize& s : g.sizes) sizes.push_back({1, s.width, g.height});
  return sizes;
}

// GF(256) of the symbology, built here independently of the encoder.
struct Gf {
  unsigned short log[256] = {}, antilog[256] = {};
  Gf() {
    for (int i = 0, v = 1; i < 255; ++i, v = (v << 1) ^ ((v & 0x80) ? 0x12D : 0)) {
      antilog[i] = (unsigned short)v;
      log[v] = (unsigned short)i;
    }
  }
  int Mul(int a, int b) const { return GfMultiply(a, b, log, antilog, 256); }
  int Pow2(int i) const { return antilog[i % 255]; }
};

// Every block (data then error correction, deinterleaved) must vanish at 2^1 ... 2^e.
void ExpectValidBlocks(const DmSymbol& s, int dataCount, int eccCount, int blocks) {
  static const Gf gf;
  const int e = eccCount / blocks;
  for (int b = 0; b < blocks; ++b) {
    std::vector<int> word;
    for (int k = b; k < dataCount; k += blocks) word.push_back(s.codewords[k]);
    for (int j = 0; j < e; ++j) word.push_back(s.codewords[dataCount + j * blocks + b]);
    for (int i = 1; i <= e; ++i) {
      int sum = 0, x = gf.Pow2(i);
      for (int c : word) sum = gf.Mul(sum, x) ^ c;  // Horner, highest degree first
      ASSERT_EQ(0, sum) << "block " << b << " root " << i;
    }
  }
}

TEST(DmErrorCorrection, WorkedExample123456) {
  DmSymbol s = DmEncodeOne("123456", 0, 0, 10);
  EXPECT_EQ((std::vector<int>{142, 164, 186, 114, 25, 5, 88, 102}), s.codewords);
  // The same block through the block encoder alone; it takes blocks up to the longest one of
  // the symbology and refuses longer ones.
  uint16_t block[8] = {142, 164, 186};
  ASSERT_EQ(1, DmRsEncode(block, 3, 5));
  EXPECT_EQ((std::vector<uint16_t>{142, 164, 186, 114, 25, 5, 88, 102}),
            std::vector<uint16_t>(block, block + 8));
  std::vector<uint16_t> longest(175 + 68, 0);
  EXPECT_EQ(1, DmRsEncode(longest.data(), 175, 68));
  EXPECT_EQ(0, DmRsEncode(longest.data(), 176, 67));
  EXPECT_EQ(0, DmRsEncode(block, 3, 69));
}

TEST(DmErrorCorrection, BlocksAreCodewordsOfTheirOwnData) {
  struct Case {
    int side, data, ecc, blocks;
  } cases[] = {{10, 3, 5, 1}, {48, 174, 68, 1}, {52, 204, 84, 2}, {96, 696, 272, 4},
               {104, 816, 336, 6}, {132, 1304, 496, 8}, {144, 1558, 620, 10}};
  std::string text;
  for (int i = 0; text.size() < 2200; ++i) text += "Lot " + std::to_string(i * 7919) + ";";
  for (const Case& c : cases) {
    // Data that leaves some pad codewords, so data, pads and blocks all vary.
    DmSymbol s = DmEncodeOne(text.substr(0, size_t(c.data)), 0, 0, c.side);
    ASSERT_EQ(size_t(c.data + c.ecc), s.codewords.size()) << c.side;
    ExpectValidBlocks(s, c.data, c.ecc, c.blocks);
  }
}

TEST(DmErrorCorrection, Size144Distribution) {
  // Blocks 8 and 9 hold 155 data codewords: a changed codeword 1557 (block 7) and 1549 (block 9)
  // must each change only their own block's error correction.
  std::string digits(3116, '7');
  DmSymbol base = DmEncodeOne(digits, 0, 0, 144);
  digits[3115] = '8';  // the last pair, codeword 1557
  DmSymbol changed = DmEncodeOne(digits, 0, 0, 144);
  for (int b = 0; b < 10; ++b)
    EXPECT_EQ(b == 7, base.codewords[1558 + b] != changed.codewords[1558 + b]) << b;
  ExpectValidBlocks(changed, 1558, 620, 10);
  EXPECT_NE(base.codewords[1567], 0);  // block 9's first error-correction codeword
}

// Every data region: solid left and bottom edges, alternating top and right edges.
TEST(DmBuildMatrix, FinderAndAlignmentPatternsOfEverySize) {
  for (const Size& z : AllSizes()) {
    DmSymbol s = DmEncodeOne("", z.shape, z.width, z.height);
    ASSERT_EQ(z.width, s.width);
    ASSERT_EQ(z.height, s.height);
    int regionsAcross = 1, regionsDown = 1;
    for (const DmSquareSize& q : DmSquareSizes)
      if (z.shape == 0 && q.side == z.width) regionsAcross = regionsDown = q.regions;
    for (const DmRectGroup& g : DmRectSizes)
      for (const DmRectSize& r : g.sizes)
        if (z.shape == 1 && r.width == z.width && g.height == z.height) regionsAcross = r.regions;
    const int rw = z.width / regionsAcross, rh = z.height / regionsDown;
    auto at = [&](int x, int y) { return s.modules[y * z.width + x]; };
    for (int ry = 0; ry < regionsDown; ++ry)
      for (int rx = 0; rx < regionsAcross; ++rx) {
        const int x0 = rx * rw, y0 = ry * rh;
        for (int i = 0; i < rh; ++i) {
          ASSERT_EQ(1, at(x0, y0 + i)) << z.width << "x" << z.height;
          ASSERT_EQ(i % 2, at(x0 + rw - 1, y0 + i)) << z.width << "x" << z.height;
        }
        for (int i = 0; i < rw; ++i) {
          ASSERT_EQ(1, at(x0 + i, y0 + rh - 1)) << z.width << "x" << z.height;
          ASSERT_EQ(1 - i % 2, at(x0 + i, y0)) << z.width << "x" << z.height;
        }
      }
  }
}

TEST(DmPlaceModules, UnfilledCornerPattern) {
  // 12 x 12: the 10 x 10 mapping matrix leaves its bottom-right 2 x 2 to the fixed pattern.
  for (const char* data : {"", "ABCDE", "\xFF\xFE"}) {
    DmSymbol s = DmEncodeOne(data, 0, 0, 12);
    ASSERT_EQ(144u, s.modules.size()) << data;
    auto at = [&](int r, int c) { return s.modules[(r + 1) * 12 + c + 1]; };  // mapping matrix
    EXPECT_EQ(1, at(9, 9));
    EXPECT_EQ(1, at(8, 8));
    EXPECT_EQ(0, at(8, 9));
    EXPECT_EQ(0, at(9, 8));
  }
}

struct DriverCase {
  const char* name;
  std::string data;
  int shape, width, height;
  int error;  // 0 = success
  int resultWidth, resultHeight;
};

// Parameters print as their names (for test listings).
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class DmDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DmDriver, SizeAndErrors) {
  const DriverCase& c = GetParam();
  DmRequest req = DmMakeRequest(c.data, c.shape, c.width, c.height);
  ASSERT_EQ(1, DmCreateWork(&req));
  DmSymbol s = DmTakeSymbol(req);
  if (c.error) {
    EXPECT_TRUE(s.modules.empty());
    EXPECT_EQ(c.error, s.error);
    EXPECT_EQ(nullptr, req.work);
    DmFreeWork(&req);  // harmless after a failure
  } else {
    ASSERT_FALSE(s.modules.empty()) << s.error;
    EXPECT_EQ(c.resultWidth, s.width);
    EXPECT_EQ(c.resultHeight, s.height);
    DmFreeWork(&req);
  }
}

const DriverCase kDriverCases[] = {
    {"SquareUsesHeightAlone", "A", 0, 0, 24, 0, 24, 24},
    {"Rectangle12x36", "A", 1, 36, 12, 0, 36, 12},
    {"Side11", "A", 0, 0, 11, 25000, 0, 0},
    {"Side28", "A", 0, 0, 28, 25000, 0, 0},
    {"Side150", "A", 0, 0, 150, 25000, 0, 0},
    {"Rect8x26", "A", 1, 26, 8, 25000, 0, 0},
    {"RectWidth0", "A", 1, 0, 8, 25000, 0, 0},
    {"RectHeight0", "A", 1, 18, 0, 25000, 0, 0},
    {"Shape2", "A", 2, 0, 10, 25000, 0, 0},
    {"AutoThreeCodewords", "123456", 0, 0, 0, 0, 10, 10},
    {"AutoFourCodewords", "12345678", 0, 0, 0, 0, 12, 12},
    {"AutoLargest", std::string(3116, '1'), 0, 0, 0, 0, 144, 144},
    {"AutoTooLong", std::string(3118, '1'), 0, 0, 0, 22101, 0, 0},
    {"ExactCapacity", std::string(88, '4'), 0, 0, 26, 0, 26, 26},
    {"OneCodewordOver", std::string(90, '4'), 0, 0, 26, 22101, 0, 0},
    {"FourCapitalsIn10x10", "ABCD", 0, 0, 10, 22101, 0, 0},
    {"RectExactCapacity", std::string(98, '9'), 1, 48, 16, 0, 48, 16},
};

INSTANTIATE_TEST_SUITE_P(Dm, DmDriver, ::testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DmDriver, FinishedAfterLastSymbol) {
  std::string data = "A";
  DmRequest req = DmMakeRequest(data, 0, 0, 10);
  ASSERT_EQ(1, DmCreateWork(&req));
  ASSERT_FALSE(DmTakeSymbol(req).modules.empty());
  EXPECT_EQ(1, req.symbol_count);
  EXPECT_EQ(1, req.symbol_index);
  EXPECT_TRUE(DmTakeSymbol(req).modules.empty());
  EXPECT_EQ(22200, req.error);
  EXPECT_EQ(nullptr, req.work);
}

TEST(DmDriver, StructuredAppendLimits) {
  // The header alone exceeds 10 x 10.
  std::string a = "A";
  DmRequest req = DmMakeRequest(a, 0, 0, 10);
  req.structured_append = 1;
  ASSERT_EQ(1, DmCreateWork(&req));
  EXPECT_TRUE(DmTakeSymbol(req).modules.empty());
  EXPECT_EQ(22101, req.error);
  // Sixteen full 12 x 12 symbols (one data codeword each) and one more character.
  for (const std::string& data :
       {std::string(34, '5'), std::string(17, 'x')}) {
    DmRequest r = DmMakeRequest(data, 0, 0, 12);
    r.structured_append = 1;
    ASSERT_EQ(1, DmCreateWork(&r));
    DmSymbol s = DmTakeSymbol(r);
    EXPECT_EQ(22250, r.error) << data;
    DmFreeWork(&r);
  }
}

}  // namespace

namespace {

// Planning and encodation must agree on every codeword: random data at every fixed size either
// fits or fails in planning (22101), never in encodation (25000).
TEST(DmPlanning, EncodationAlwaysFitsThePlan) {
  static const char* classes[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
                                  "abcdefghijklmnopqrstuvwxyz ", "ABCXYZ*>\r 0123",
                                  "!\"#$%&'()*+,-./:;<=>?@[\\]^", "\x80\xA5\xC8\xE9\xFF\xB0\xC1\xA1",
                                  "\x1b" "1a!A"};
  uint32_t seed = 777;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  int encoded = 0;
  for (int n = 0; n < 2000; ++n) {
    std::string data;
    for (int runs = 1 + next() % 8; runs > 0; --runs) {
      const char* set = classes[next() % 7];
      size_t len = std::strlen(set);
      for (int i = 1 + next() % 12; i > 0; --i) data += set[next() % len];
    }
    for (const Size& z : AllSizes()) {
      if (z.width > 40 && z.shape == 0) continue;  // the data is short: small sizes decide
      DmSymbol s = DmEncodeOne(data, z.shape, z.width, z.height);
      ASSERT_TRUE(!s.modules.empty() || s.error == 22101)
          << "error " << s.error << " at " << z.width << "x" << z.height << " for " << data;
      encoded += !s.modules.empty();
    }
    // A sequence of small symbols: every one of them must encode.
    for (int side : {12, 14, 18, 24}) {
      DmRequest req = DmMakeRequest(data, 0, 0, side);
      req.structured_append = 1;
      ASSERT_EQ(1, DmCreateWork(&req));
      do {
        DmSymbol s = DmTakeSymbol(req);
        ASSERT_TRUE(!s.modules.empty() || s.error == 22250 || s.error == 22101)
            << "error " << s.error << " in symbol " << req.symbol_index << " at " << side << " for " << data;
        if (s.modules.empty()) break;
      } while (req.symbol_index < req.symbol_count);
      DmFreeWork(&req);
    }
  }
  EXPECT_GT(encoded, 5000);
}

}  // namespace
