// Symbols read back by two independent decoders, ZXingReader and dmtxread.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "decoder.h"
#include "dm_test_request.h"

namespace {

// Copies one cell per module, row by row, with nonzero for dark.
Raster ToRaster(const DmSymbol& s) {
  Raster r;
  r.width = s.width;
  r.height = s.height;
  r.dark.assign(s.modules.begin(), s.modules.end());
  return r;
}

// Makes control and extended bytes readable in failure messages. The loop variable must be
// unsigned: a negative char would index before the digits.
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) h += {digits[c >> 4], digits[c & 15], ' '};
  return h;
}

// Both decoders must read exactly the bytes.
void ExpectDecodes(const DmSymbol& s, const std::string& expected, const std::string& name) {
  // A failed ASSERT leaves only this helper, so the calling test goes on with its next symbol.
  ASSERT_FALSE(s.modules.empty()) << name << " error " << s.error;
  // The name goes into the image file's name, so callers pass a different one for each symbol.
  std::string path = WriteImage(ToRaster(s), "dm-" + name, 4, 4);
  // dmtxread without error correction: every codeword must be as the reader expects.
  EXPECT_EQ(Hex(expected), Hex(RunUnixCommand("dmtxread -C 0 \"" + path + "\"")))
      << name << " plan " << s.plan;
  // ZXing expects the non-ISO error-correction order in 144 x 144, as many readers do.
  if (s.width == 144) return;
  std::vector<ZxingResult> z = ZxingRead(path, "DataMatrix");
  // Guards the access to z[0] below.
  ASSERT_EQ(1u, z.size()) << name << " plan " << s.plan;
  EXPECT_EQ(Hex(expected), Hex(z[0].bytes)) << name << " plan " << s.plan;
}

// The longest prefix of text that the size holds.
std::string FillSize(const std::string& text, int shape, int width, int height) {
  // Binary search that relies on every prefix of a fitting text fitting too. lo is the longest
  // length known to fit and hi the longest still possible; if nothing fits, the result is empty.
  size_t lo = 0, hi = text.size();
  while (lo < hi) {
    // Rounded up so that lo = mid makes progress: with lo 4 and hi 5, rounding down would give 4
    // again and never end.
    size_t mid = (lo + hi + 1) / 2;
    // Any failed encode counts as too long, so a wrong shape or size would give an empty text, not
    // an error.
    if (!DmEncodeOne(text.substr(0, mid), shape, width, height).modules.empty())
      lo = mid;
    else
      hi = mid - 1;
  }
  return text.substr(0, lo);
}

// Builds the same text on each call, with digits, both letter cases, extended characters and X12
// separators to force mode switches. FillSize fills a size only if the text is longer than the
// size holds, so the length must stay well above the 1558 data codewords of 144 x 144.
std::string MixedText() {
  std::string t;
  for (int i = 0; t.size() < 2400; ++i) {
    t += "Lot " + std::to_string(i * 7919 % 100000) + " BOX/" + char('A' + i % 26);
    t += i % 3 ? " qty:" : " \xC4\xD6\xDC ";
    t += std::to_string(i);
    t += i % 5 ? "ABCDEFGH " : "*>\r12 ";
  }
  return t;
}

TEST(DmRoundTrip, EverySizeFull) {
  const std::string text = MixedText();
  // Each entry is shape, width, height, in the argument order of DmEncodeOne.
  std::vector<std::array<int, 3>> sizes;
  for (const DmSquareSize& s : DmSquareSizes) sizes.push_back({0, s.side, s.side});
  for (const DmRectGroup& g : DmRectSizes)
    for (const DmRectSize& s : g.sizes) sizes.push_back({1, s.width, g.height});
  for (const auto& z : sizes) {
    std::string data = FillSize(text, z[0], z[1], z[2]);
    // FillSize returns only the text, so the symbol is encoded once more.
    DmSymbol s = DmEncodeOne(data, z[0], z[1], z[2]);
    ASSERT_EQ(z[1], s.width);
    ASSERT_EQ(z[2], s.height);
    ExpectDecodes(s, data, std::to_string(z[2]) + "x" + std::to_string(z[1]));
  }
}

struct ModeCase {
  const char* name;
  std::string data;
  char letter;  // the plan must use this mode
};

// The tail cases end inside a triplet. In C40ExtendedTail nine capitals fill three triplets, D
// shares the fourth with the two upper-shift values, and the value of 0xC4 is left over. In
// C40ShiftedExtendedTail twelve capitals fill four, and 0xA1 needs four values, one more than a
// triplet.
const ModeCase kModeCases[] = {
    {"Ascii", "0123456789012345678901234567890123456789", 'A'},
    {"C40", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 QUALITY", 'C'},
    {"Text", "the quick brown fox jumps over the lazy dog", 'T'},
    {"X12", "ABC*DEF>GHI\rJKL*MNO>PQR\r0123456789*ABC>", 'X'},
    {"Edifact", "!\"#$%&'()+,-./:;<=>?@[\\]^!\"#$%&'()+,-./", 'E'},
    {"Base256", "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\xFE\xFF", 'B'},
    {"Base256Long", std::string(400, '\xB7') + "tail", 'B'},
    {"C40ExtendedTail", "ABCDEFGHID\xC4", 'C'},
    {"C40ShiftedExtendedTail", "ABCDEFGHIJKL\xA1", 'C'},
    {"TextShiftTail", "abcdefghijklmnop!", 'T'},
    {"X12TwoLeftAtEnd", "ABC*DEF>GHI\rJKL*MNO>PQ", 'X'},
    {"X12ThenLowercase", "ABC*DEF>GHI*JKLMNOa*************", 'X'},
    {"EdifactThenLowercase", "!\"#$%&'()+,-./:;<=>?@a!\"#$%&'()+,-./:;<=>?@", 'E'},
    {"EdifactOneLeft", "!\"#$%&'()+,-./:;<=>?@[\\]^!", 'E'},
    {"Mixed", "ABC123abc!!!\xC0\xC1\xC2 XYZ*>\r000111 hello WORLD \xFF\xFE\xFD\xFC\xFB 42", 'A'},
    {"EscEsc", std::string("A\x1b\x1b" "B\x1b" "C"), 'A'},
};

class DmModeRoundTrip : public ::testing::TestWithParam<ModeCase> {};

// Found through argument-dependent lookup, so it must stay in the namespace of ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Gives the bytes a reader should return: ESC ESC becomes one ESC, while an ESC before another
// character or at the end stays. ESC "1" is not turned into FNC1 here, so the mode cases must not
// contain it.
std::string Unescaped(const std::string& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); ++i) {
    out += data[i];
    if (data[i] == '\x1b' && i + 1 < data.size() && data[i + 1] == '\x1b') ++i;
  }
  return out;
}

TEST_P(DmModeRoundTrip, AutomaticSize) {
  const ModeCase& c = GetParam();
  DmSymbol s = DmEncodeOne(c.data);
  // Not fatal, so the symbol is still decoded when the plan lacks the mode.
  EXPECT_NE(std::string::npos, s.plan.find(c.letter)) << s.plan;
  ExpectDecodes(s, Unescaped(c.data), c.name);
}

INSTANTIATE_TEST_SUITE_P(Dm, DmModeRoundTrip, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeded random data in runs of different character classes, each at its automatic size.
TEST(DmRoundTrip, RandomMixtures) {
  // No class holds ESC, so the data can be compared without Unescaped, and none holds a zero byte,
  // which would cut strlen short.
  static const char* classes[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
                                  "abcdefghijklmnopqrstuvwxyz ", "ABCXYZ*>\r 0123",
                                  "!\"#$%&'()*+,-./:;<=>?@[\\]^", "\x80\xA5\xC8\xE9\xFF\xB0"};
  uint32_t seed = 12345;
  // Takes the upper 16 bits, because the low bits of such a generator repeat after short periods.
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int n = 0; n < 40; ++n) {
    std::string data;
    int runs = 1 + next() % 6;
    for (int r = 0; r < runs; ++r) {
      const char* set = classes[next() % 6];
      size_t len = std::strlen(set);
      int runLength = 1 + next() % 30;
      for (int i = 0; i < runLength; ++i) data += set[next() % len];
    }
    ExpectDecodes(DmEncodeOne(data), data, "random" + std::to_string(n));
  }
}

// A sequence: every symbol decodes with its position, and the parts make up the data.
TEST(DmRoundTrip, StructuredAppend) {
  // A symbols value of 0 leaves the exact count open; more than one is still required.
  struct Case {
    std::string data;
    int height;
    int symbols;
  } cases[] = {
      {MixedText().substr(0, 100), 24, 0},
      {std::string(150, 'Q') + "\xC9\xCA" + std::string(60, '7'), 20, 0},
      {MixedText().substr(0, 2000), 0, 2},
  };
  for (const Case& c : cases) {
    DmRequest req = DmMakeRequest(c.data, 0, 0, c.height);
    req.structured_append = 1;
    req.file_id = 0x1234;
    ASSERT_EQ(1, DmCreateWork(&req));
    std::string joined;
    int count = 0;
    // symbol_count is known only once the first symbol is made, so the test comes at the end.
    do {
      DmSymbol s = DmTakeSymbol(req);
      ASSERT_FALSE(s.modules.empty()) << s.error;
      count = req.symbol_count;
      const std::string name = "dm-sa-" + std::to_string(req.symbol_index);
      std::string path = WriteImage(ToRaster(s), name, 4, 4);
      // dmtxread shows the three header codewords after 233 as ASCII values (codeword - 1).
      std::string read = RunUnixCommand("dmtxread -C 0 \"" + path + "\"");
      ASSERT_GE(read.size(), 3u) << name;
      // DmTakeSymbol has already moved symbol_index on to the next symbol.
      const int index = req.symbol_index - 1;
      // The second of three symbols has 1 * 16 + 14 = 30 and shows as 29; the file id bytes 0x12
      // and 0x34 show as 0x11 and 0x33.
      EXPECT_EQ(Hex(std::string{char(index * 16 + (17 - count) % 16 - 1), 0x11, 0x33}),
                Hex(read.substr(0, 3)));
      std::string part = read.substr(3);
      // ZXing is left out at 144 x 144 for the reason given in ExpectDecodes; the automatic size
      // can reach it.
      if (s.width != 144) {
        std::vector<ZxingResult> z = ZxingRead(path, "DataMatrix");
        ASSERT_EQ(1u, z.size()) << name;
        EXPECT_EQ(Hex(part), Hex(z[0].bytes)) << name;
        // 4660 is the file id 0x1234 in decimal.
        EXPECT_EQ("symbol " + std::to_string(index + 1) + " of " + std::to_string(count) +
                      " (parity/id: '4660')",
                  z[0].fields["Structured Append"]);
      }
      joined += part;
    } while (req.symbol_index < count);
    DmFreeWork(&req);
    EXPECT_GT(count, 1);
    if (c.symbols) {
      EXPECT_EQ(c.symbols, count);
    }
    // Shows that no character is lost or repeated where one symbol ends and the next begins.
    EXPECT_EQ(Hex(c.data), Hex(joined));
  }
}

}  // namespace
