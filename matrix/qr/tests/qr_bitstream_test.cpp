// Bit streams: indicators, the four segment encoders, headers and terminators, character sets.
#include "qr_bitstream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "qr_test_gf.h"

namespace {

// Supplies a zeroed buffer and clears the append flag before each test; the flag is global, so one
// left set would put 20 extra bits into later Model 1 and 2 streams.
struct StreamFixture : ::testing::Test {
  unsigned char buffer[64];
  void SetUp() override {
    std::memset(buffer, 0, sizeof buffer);
    qrAppendFlag = 0;
  }
  // A negative length means strlen, so data with an embedded zero byte needs an explicit one. The
  // segment points at the literal itself rather than a heap copy.
  QrSegment Segment(int mode, const char* text, int length = -1) {
    return QrSegment{static_cast<unsigned char>(mode), length < 0 ? int(std::strlen(text)) : length,
                     reinterpret_cast<unsigned char*>(const_cast<char*>(text))};
  }
  // Sets the global model and level first, because QrBuildBitStream receives only the version. The
  // returned text covers whole bytes, fill bits included, so callers compare a prefix or spell out
  // the fill.
  std::string Build(int model, int level, int version, std::initializer_list<QrSegment> segs,
                    int* bytes = nullptr) {
    qrModel = model;
    qrLevel = level;
    std::vector<QrSegment> list(segs);
    int n = QrBuildBitStream(int(list.size()), list.data(), buffer, version);
    if (bytes) *bytes = n;
    return QrBitText(buffer, n * 8);
  }
};

std::string Strip(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// The digits 012, 345 and 67 appear as 12, 345 and 67 in 10, 10 and 7 bits. Lowercase "ac-42" must
// give the same bits as uppercase, and the kanji count is 2 although the segment is 4 bytes long.
TEST_F(StreamFixture, WorkedExamplesOfTheFourModes) {
  struct {
    int mode;
    const char* data;
    int length;
    const char* bits;  // segment bits then the four-bit terminator, zero-filled to the byte
  } cases[] = {
      {QR_NUMERIC, "01234567", -1, "0001 0000001000 0000001100 0101011001 1000011 0000"},
      {QR_ALPHANUMERIC, "AC-42", -1, "0010 000000101 00111001110 11100111001 000010 0000"},
      {QR_ALPHANUMERIC, "ac-42", -1, "0010 000000101 00111001110 11100111001 000010 0000"},
      {QR_BYTE, "\xA9z", -1, "0100 00000010 10101001 01111010 0000"},
      {QR_KANJI, "\x93\x5F\xE4\xAA", 4, "1000 00000010 0110110011111 1101010101010 0000"},
  };
  for (const auto& c : cases) {
    int bytes = 0;
    const std::string expected = Strip(c.bits);
    const std::string got = Build(QR_MODEL2, QR_LEVEL_M, 0, {Segment(c.mode, c.data, c.length)}, &bytes);
    // The numeric case has 45 bits, which round up to 6 bytes.
    EXPECT_EQ(int(expected.size() + 7) / 8, bytes) << c.data;
    EXPECT_EQ(expected, got.substr(0, expected.size())) << c.data;
    // The buffer is not cleared between cases, so this also catches bits left in the last byte by
    // the previous one.
    EXPECT_EQ(std::string(got.size() - expected.size(), '0'), got.substr(expected.size())) << c.data;
  }
}

TEST_F(StreamFixture, SegmentsFollowEachOtherAcrossBytes) {
  // Numeric "1" (18 bits) then byte "A" (20 bits) at version 1: no byte alignment between them.
  const std::string got = Build(QR_MODEL2, QR_LEVEL_L, 0, {Segment(QR_NUMERIC, "1"), Segment(QR_BYTE, "A")});
  // The 38 segment bits and the four-bit terminator make 42, so six zeros complete the sixth byte.
  EXPECT_EQ(Strip("0001 0000000001 0001 0100 00000001 01000001 0000 000000"), got);
}

TEST_F(StreamFixture, CountIndicatorsGrowWithTheVersionGroups) {
  qrModel = QR_MODEL2;
  const int expected[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};
  // First and last index of each group, so a boundary shifted by one version shows up.
  const int versions[3][2] = {{0, 8}, {9, 25}, {26, 39}};
  for (int g = 0; g < 3; ++g)
    for (int v : versions[g])
      for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(expected[g][mode], QrCountIndicatorBits(v, mode)) << v << " " << mode;
  qrModel = QR_MODEL1;
  EXPECT_EQ(12, QrCountIndicatorBits(13, QR_NUMERIC));  // Model 1 versions 10 to 14: second group
  EXPECT_EQ(4, QrModeIndicatorBits(13));
  EXPECT_EQ(8, QrModeIndicator(QR_KANJI));
  // The helpers read qrModel, so the same calls now answer for Micro QR: byte mode is indicator 2
  // here but 0100 in a Model 2 stream.
  qrModel = QR_MICRO;
  EXPECT_EQ(0, QrModeIndicatorBits(0));
  EXPECT_EQ(3, QrModeIndicatorBits(3));
  EXPECT_EQ(2, QrModeIndicator(QR_BYTE));
  EXPECT_EQ(6, QrCountIndicatorBits(3, QR_NUMERIC));
  EXPECT_EQ(3, QrCountIndicatorBits(1, QR_ALPHANUMERIC));
}

TEST_F(StreamFixture, StructuredAppendHeaders) {
  qrAppendFlag = 1;
  qrAppendSequence = 0x12;  // second of three
  qrAppendParity = 0x5A;
  // Model 1 puts four zero bits ahead of the append header, and an empty segment list still gets
  // both. The cut at 24 bits leaves the terminator out of the comparison.
  EXPECT_EQ(Strip("0000 0011 0001 0010 0101 1010"), Build(QR_MODEL1, QR_LEVEL_M, 0, {}).substr(0, 24));
  EXPECT_EQ(Strip("0011 0001 0010 0101 1010 0001"), Build(QR_MODEL2, QR_LEVEL_M, 0, {Segment(QR_NUMERIC, "1")}).substr(0, 24));
  // Micro QR never carries the header.
  EXPECT_EQ(Strip("0 0001 0001"), Build(QR_MICRO, QR_LEVEL_L, 1, {Segment(QR_NUMERIC, "1")}).substr(0, 9));
  // Without the append header Model 1 must still begin with its four zero bits.
  qrAppendFlag = 0;
  EXPECT_EQ(Strip("0000 0001 0000000001"), Build(QR_MODEL1, QR_LEVEL_M, 0, {Segment(QR_NUMERIC, "1")}).substr(0, 18));
}

TEST_F(StreamFixture, TerminatorIsCountedAndCutAtTheDataCodewords) {
  int bytes = 0;
  // Micro QR terminators: M1 3, M2 5, M3 7, M4 9 bits.
  Build(QR_MICRO, QR_LEVEL_L, 0, {Segment(QR_NUMERIC, "1")}, &bytes);  // 3 + 4 + 3 bits
  EXPECT_EQ(2, bytes);
  Build(QR_MICRO, QR_LEVEL_L, 1, {Segment(QR_NUMERIC, "1")}, &bytes);  // 1 + 4 + 4 + 5 bits
  EXPECT_EQ(2, bytes);
  Build(QR_MICRO, QR_LEVEL_L, 3, {Segment(QR_NUMERIC, "1")}, &bytes);  // 3 + 6 + 4 + 9 bits
  // The segment alone is 13 bits and would fit two bytes; only the nine-bit terminator, making 22,
  // brings in the third.
  EXPECT_EQ(3, bytes);
  // M1 full (20 bits): the terminator stops at the third, half codeword.
  Build(QR_MICRO, QR_LEVEL_L, 0, {Segment(QR_NUMERIC, "12345")}, &bytes);
  EXPECT_EQ(3, bytes);
  // Model 2 version 1-L stream of exactly 152 bits: no room for a terminator.
  Build(QR_MODEL2, QR_LEVEL_L, 0,
        {Segment(QR_NUMERIC, "123"), Segment(QR_NUMERIC, "1234567890123456789012345678901234")}, &bytes);
  // The segments take 14 + 10 and 14 + 114 bits, which fill the 19 data codewords; a whole
  // terminator would make 156 bits and a twentieth byte.
  EXPECT_EQ(19, bytes);
  // 148 bits leave room for exactly the four-bit terminator.
  Build(QR_MODEL2, QR_LEVEL_L, 0, {Segment(QR_NUMERIC, "12345678901234567890123456789012345678901")}, &bytes);
  EXPECT_EQ(19, bytes);
}

// The kanji rows probe both ends of the two lead ranges, the excluded trail 0x7F, the limit 0xEBBF
// and an odd length. Lowercase passes as alphanumeric when the mode is given explicitly, although
// the automatic segmenter classes it as byte. An empty segment is valid, a negative length is not.
TEST(QrSegmentDataValid, CharacterSetsOfTheModes) {
  struct {
    int mode;
    const char* data;
    int length;
    bool valid;
  } cases[] = {
      {QR_NUMERIC, "0123456789", 10, true},  {QR_NUMERIC, "12a", 3, false},
      {QR_NUMERIC, "", 0, true},             {QR_ALPHANUMERIC, "AZ09 $%*+-./:", 13, true},
      {QR_ALPHANUMERIC, "abc", 3, true},     {QR_ALPHANUMERIC, "A#", 2, false},
      {QR_ALPHANUMERIC, "A,B", 3, false},    {QR_BYTE, "\x00\xFF", 2, true},
      {QR_KANJI, "\x81\x40\x9F\xFC", 4, true}, {QR_KANJI, "\xE0\x40\xEB\xBF", 4, true},
      {QR_KANJI, "\xEB\xC0", 2, false},      {QR_KANJI, "\x88\x7F", 2, false},
      {QR_KANJI, "\xA0\x40", 2, false},      {QR_KANJI, "\x88\x9F\x88", 3, false},
      {QR_KANJI, "AB", 2, false},            {4, "1", 1, false},
      {QR_BYTE, "x", -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.valid, QrSegmentDataValid(c.mode, reinterpret_cast<const unsigned char*>(c.data), c.length))
        << c.mode << " " << c.data;
  EXPECT_FALSE(QrSegmentDataValid(QR_BYTE, nullptr, 4));
  // The literal is far shorter than the stated length, so the size limit has to be tested without
  // reading the data.
  EXPECT_FALSE(QrSegmentDataValid(QR_BYTE, reinterpret_cast<const unsigned char*>("x"), QR_RAW_BYTES + 1));
}

}  // namespace
