// The kit's symbols read back by an independent decoder (ZXingReader): every kind of data, every
// error-correction level, given and chosen shapes, truncated symbols, module sizes and turns.
#include <string>

#include <gtest/gtest.h>

#include "kit_run.h"

namespace {

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += char(i);
  return s;
}

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + (i * 7 + 3) % 10);
  return s;
}

// Encodes, checks the kit made a symbol, decodes, and returns what the decoder read.
std::string RoundTrip(const KitRequest& r, const std::string& name, int imageScale = 1) {
  KitImage img = RunKit(r);
  EXPECT_EQ(1, img.encodeResult) << name;
  EXPECT_GT(img.info.bytes, 0) << name;
  return DecodeKitImage(RasterFromKitDib(img.dib), "pdf417_" + name, imageScale);
}

TEST(Pdf417RoundTrip, TextBytesNumbersAndMixtures) {
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"upper", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"},
      {"lower_and_shifts", "the Quick bROWN fox jumps"},
      {"mixed_and_punct", "a&b\r\n\t,:#-.$/+%*=^;<>@[\\]_`~!\"|()?{}' end"},
      {"punct_runs", "((([[[]]]))) <<>> {{}} ?! ;; @@"},
      {"all_bytes", AllBytes()},
      {"shift_jis", "\x83\x6f\x81\x5b\x83\x52\x81\x5b\x83\x68 PDF417 \x93\xfa\x96\x7b"},
      {"numeric_13", Digits(13)},
      {"numeric_44", Digits(44)},
      {"numeric_300", Digits(300)},
      {"leading_zeros", "0000000000000000000001"},
      {"digits_in_text", "Order 123456789012 / Lot 98765432109876543210 done"},
      {"bytes_text_digits", std::string("\x01\x02\x03", 3) + "TEXT IN BETWEEN" + Digits(20) +
                                std::string("\xff\x00\xfe", 3) + "tail"},
      {"six_byte_groups", std::string(36, '\x9c')},
      {"single_byte_in_text", "abcdef\x7fghijkl"},
      {"one_char", "A"},
  };
  for (const auto& c : cases) {
    KitRequest r;
    r.data = c.data;
    EXPECT_EQ(c.data, RoundTrip(r, c.name)) << c.name;
  }
}

TEST(Pdf417RoundTrip, ForcedByteCompaction) {
  KitRequest r;
  r.data = "FORCED BYTES 1234567890123456";
  r.forceBytes = true;
  EXPECT_EQ(r.data, RoundTrip(r, "forced_bytes"));
}

TEST(Pdf417RoundTrip, EveryErrorCorrectionLevel) {
  for (int level = 0; level <= 8; ++level) {
    KitRequest r;
    r.data = "Level " + std::to_string(level) + ": error correction over GF(929)";
    r.eccLevel = level;
    const std::string name = "level" + std::to_string(level);
    KitImage img = RunKit(r);
    EXPECT_EQ(level, img.info.eccLevel);
    EXPECT_EQ(r.data, RoundTrip(r, name)) << name;
  }
}

TEST(Pdf417RoundTrip, LargestSymbols) {
  KitRequest r;
  r.data = std::string(1100, '\x9a');  // bytes, near the 928-codeword limit
  EXPECT_EQ(r.data, RoundTrip(r, "capacity_bytes"));
  r.data = Digits(2600);
  EXPECT_EQ(r.data, RoundTrip(r, "capacity_digits"));
  r.data = std::string(800, 'Z');
  r.eccLevel = 8;  // 512 correction codewords beside 401 data codewords
  EXPECT_EQ(r.data, RoundTrip(r, "level8_full"));
}

TEST(Pdf417RoundTrip, GivenRowsAndColumns) {
  const struct {
    int rows, columns;
  } shapes[] = {{3, 3}, {3, 30}, {90, 1}, {90, 10}, {58, 16}, {10, 30}, {0, 5}, {20, 0}};
  for (const auto& s : shapes) {
    KitRequest r;
    r.data = "Shape test";  // 9 codewords at level 0: exactly 3 x 3
    r.rows = s.rows;
    r.columns = s.columns;
    r.eccLevel = 0;
    const std::string name = "shape" + std::to_string(s.rows) + "x" + std::to_string(s.columns);
    KitImage img = RunKit(r);
    if (s.rows) {
      EXPECT_EQ(s.rows, img.info.rows) << name;
    }
    if (s.columns) {
      EXPECT_EQ(s.columns, img.info.columns) << name;
    }
    EXPECT_EQ(r.data, RoundTrip(r, name)) << name;
  }
}

TEST(Pdf417RoundTrip, AspectRatioDefaultForManySizes) {
  for (int n : {1, 10, 60, 250, 700, 1500}) {
    KitRequest r;
    r.data = std::string(size_t(n), 'q') + Digits(n % 17);
    EXPECT_EQ(r.data, RoundTrip(r, "aspect" + std::to_string(n))) << n;
  }
}

TEST(Pdf417RoundTrip, TruncatedSymbols) {
  const struct {
    int rows, columns, level;
    int size;
  } cases[] = {{0, 0, -1, 40}, {0, 0, 3, 300}, {12, 4, 2, 30}, {0, 0, 6, 80}, {30, 8, 5, 200}};
  for (const auto& c : cases) {
    KitRequest r;
    r.data = "Truncated " + std::string(size_t(c.size), 'T');
    r.kind = 1;
    r.rows = c.rows;
    r.columns = c.columns;
    r.eccLevel = c.level;
    const std::string name = "truncated" + std::to_string(c.size);
    EXPECT_EQ(r.data, RoundTrip(r, name)) << name;
  }
}

TEST(Pdf417RoundTrip, ModuleWidthsAndRowHeights) {
  const struct {
    int scale;
    const char* ratio;
    int imageScale;
  } cases[] = {{1, "3:1", 3}, {2, "4:2", 1}, {3, "9:3", 1}, {4, "12:4", 1}, {2, "10:2", 1},
               {3, "4:1", 1}, {6, "18:6", 1}};
  for (const auto& c : cases) {
    KitRequest r;
    r.data = "Module " + std::string(c.ratio);
    r.scale = c.scale;
    r.moduleRatio = c.ratio;
    const std::string name = "module" + std::to_string(c.scale) + "_" + std::to_string(c.imageScale);
    EXPECT_EQ(r.data, RoundTrip(r, name + "_" + std::to_string(&c - cases), c.imageScale)) << name;
  }
}

TEST(Pdf417RoundTrip, EveryQuarterTurnStandardAndTruncated) {
  for (int kind = 0; kind <= 1; ++kind)
    for (int turns = 0; turns < 4; ++turns) {
      KitRequest r;
      r.data = "Turned " + std::to_string(turns) + " kind " + std::to_string(kind);
      r.kind = kind;
      r.flags = turns << 8;
      const std::string name = "turn" + std::to_string(turns) + "_kind" + std::to_string(kind);
      EXPECT_EQ(r.data, RoundTrip(r, name)) << name;
    }
}

}  // namespace
