// The encoder interface: parameters, input, measure and drawing, failures and discards.
#include "qr_encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qr_state.h"
#include "qr_test_matrix.h"

namespace {

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(QrMakeSymbol, DrawingAfterAMeasureGivesTheMeasuredMatrix) {
  QrSetParameters(QR_MODEL2, QR_LEVEL_M, 1, 1, 0, 0);
  const std::string data = "MEASURE THEN DRAW 0123456789";
  EXPECT_EQ(1, QrAddData(0, Bytes(data), int(data.size())));
  int w = 0, h = 0;
  ASSERT_EQ(25 * 25, QrMakeSymbol(nullptr, &w, &h));
  EXPECT_EQ(25, w);
  EXPECT_EQ(25, h);
  const Raster measured = QrMatrixRaster();
  MonoCanvas canvas(40, 40);
  w = h = 0;
  ASSERT_EQ(0, QrMakeSymbol(canvas.dc(), &w, &h));
  EXPECT_EQ(25, w);
  const Raster drawn = canvas.read();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(x < 25 && y < 25 && measured.at(x, y), drawn.at(x, y)) << x << "," << y;
  // The drawing discarded the input.
  EXPECT_EQ(1, QrMakeSymbol(canvas.dc(), &w, &h));
}

TEST(QrMakeSymbol, LightModulesAreNotDrawn) {
  MonoCanvas canvas(30, 30);
  RECT all = {0, 0, 30, 30};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  QrAddData(0, Bytes("LIGHT"), 5);
  int w = 0, h = 0;
  ASSERT_EQ(0, QrMakeSymbol(canvas.dc(), &w, &h));
  EXPECT_EQ(std::vector<unsigned char>(900, 1), canvas.read().dark);
}

TEST(QrMakeSymbol, ExplicitModeReusesTheMeasuredVersion) {
  QrSetParameters(QR_MODEL1, QR_LEVEL_L, 0, 1, 0, 0);
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, Bytes("123"), 3));
  EXPECT_EQ(0, QrAddData(QR_ALPHANUMERIC, Bytes("ab"), 2));
  int w = 0, h = 0;
  ASSERT_EQ(21 * 21, QrMakeSymbol(nullptr, &w, &h));
  const Raster measured = QrMatrixRaster();
  MonoCanvas canvas(21, 21);
  ASSERT_EQ(0, QrMakeSymbol(canvas.dc(), &w, &h));
  EXPECT_EQ(measured.dark, canvas.read().dark);
}

TEST(QrMakeSymbol, ANewMeasureStartsANewSymbol) {
  ASSERT_GT(QrEncodeForTest(QR_MODEL2, QR_LEVEL_L, -1, std::string(500, '7')), 21);
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL2, QR_LEVEL_L, -1, "SECOND"));
  const Raster second = QrMatrixRaster();
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  QrAddData(0, Bytes("SECOND"), 6);
  int w = 0, h = 0;
  ASSERT_EQ(441, QrMakeSymbol(nullptr, &w, &h));
  EXPECT_EQ(second.dark, QrMatrixRaster().dark);
}

TEST(QrMakeSymbol, PadCodewordsFollowTheStream) {
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL2, QR_LEVEL_L, QR_NUMERIC, "1"));
  // 0001 0000000001 0001 0000 then pad: 0x10 0x04 0x40 and 0xEC 0x11 ... to 19 codewords.
  const unsigned char stream[] = {0x10, 0x04, 0x40};
  EXPECT_EQ(0, std::memcmp(stream, qrCodewords, 3));
  for (int i = 3; i < 19; ++i) EXPECT_EQ(i % 2 ? 0xEC : 0x11, qrCodewords[i]) << i;
  // M1: the pad reaches the half codeword, which holds 0000.
  ASSERT_EQ(11, QrEncodeForTest(QR_MICRO, QR_LEVEL_L, QR_NUMERIC, "1"));
  EXPECT_EQ(0x22, qrCodewords[0]);  // 001 0001 0
  EXPECT_EQ(0x00, qrCodewords[1]);  // terminator bits, zero-filled
  EXPECT_EQ(0x00, qrCodewords[2] & 0xF0);
  // M2-M: 0 0001 0001 and the five-bit terminator, then whole pad codewords.
  ASSERT_EQ(13, QrEncodeForTest(QR_MICRO, QR_LEVEL_M, QR_NUMERIC, "1"));
  EXPECT_EQ(0x08, qrCodewords[0]);
  EXPECT_EQ(0x80, qrCodewords[1]);
  EXPECT_EQ(0xEC, qrCodewords[2]);
  EXPECT_EQ(0x11, qrCodewords[3]);
}

TEST(QrSetParameters, StructuredAppendFields) {
  QrSetParameters(QR_MODEL2, QR_LEVEL_M, 1, 3, 2, 0x15A);
  EXPECT_EQ(1, qrAppendFlag);
  EXPECT_EQ(0x12, qrAppendSequence);
  EXPECT_EQ(0x5A, qrAppendParity);
  QrSetParameters(QR_MODEL2, QR_LEVEL_M, 1, 1, 5, 7);
  EXPECT_EQ(0, qrAppendFlag);
  ASSERT_NE(0, QrEncodeForTest(QR_MODEL2, QR_LEVEL_M, QR_NUMERIC, "1", 1, 5, 7));
  EXPECT_EQ(0x10, qrCodewords[0] & 0xF0);  // numeric mode first: no header
  ASSERT_NE(0, QrEncodeForTest(QR_MODEL2, QR_LEVEL_M, QR_NUMERIC, "1", 3, 2, 0x5A));
  EXPECT_EQ(0x31, qrCodewords[0]);  // 0011 0001 0010 0101 1010 ...
  EXPECT_EQ(0x25, qrCodewords[1]);
}

TEST(QrAddData, TwoHundredExplicitSegmentsAtMost) {
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 0, 1, 0, 0);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(0, QrAddData(QR_NUMERIC, Bytes("1"), 1));
  EXPECT_EQ(1, QrAddData(QR_NUMERIC, Bytes("2"), 1));
  EXPECT_EQ(200, qrSegmentCount);
  int w = 0, h = 0;
  EXPECT_NE(1, QrMakeSymbol(nullptr, &w, &h));
  EXPECT_EQ(200, qrSegmentCount);
}

TEST(QrMakeSymbol, FailuresLeaveTheSizeAndDiscardTheInput) {
  struct {
    const char* why;
    int model, level, mode;
    std::string data;
  } cases[] = {
      {"fits no version", QR_MODEL2, QR_LEVEL_H, QR_BYTE, std::string(1274, 'x')},
      {"Micro QR at level H", QR_MICRO, QR_LEVEL_H, QR_NUMERIC, "1"},
      {"unknown model", 3, QR_LEVEL_L, QR_NUMERIC, "1"},
      {"unknown level", QR_MODEL2, 4, QR_NUMERIC, "1"},
      {"letter in numeric", QR_MODEL2, QR_LEVEL_L, QR_NUMERIC, "12a4"},
      {"outside alphanumeric", QR_MODEL2, QR_LEVEL_L, QR_ALPHANUMERIC, "AB#"},
      {"odd kanji", QR_MODEL2, QR_LEVEL_L, QR_KANJI, "\x88\x9F\x88"},
      {"not kanji", QR_MODEL2, QR_LEVEL_L, QR_KANJI, "AB"},
      {"unknown mode", QR_MODEL2, QR_LEVEL_L, 5, "1"},
      {"empty automatic input", QR_MODEL2, QR_LEVEL_L, -1, ""},
  };
  for (const auto& c : cases) {
    QrSetParameters(c.model, c.level, c.mode < 0, 1, 0, 0);
    QrAddData(c.mode < 0 ? 0 : c.mode, Bytes(c.data), int(c.data.size()));
    int w = 77, h = 88;
    EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h)) << c.why;
    EXPECT_EQ(77, w) << c.why;
    EXPECT_EQ(88, h) << c.why;
    EXPECT_EQ(0, qrSide) << c.why;
    EXPECT_EQ(0, qrSegmentCount) << c.why;
    EXPECT_EQ(0, qrRawCount) << c.why;
    // Nothing is left to draw.
    MonoCanvas canvas(8, 8);
    EXPECT_EQ(1, QrMakeSymbol(canvas.dc(), &w, &h)) << c.why;
    EXPECT_EQ(std::vector<unsigned char>(64, 0), canvas.read().dark) << c.why;
  }
  // No explicit segment at all.
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 0, 1, 0, 0);
  int w = 1, h = 1;
  EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h));
}

TEST(QrMakeSymbol, LowerCaseAlphanumericIsUpperCased) {
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL2, QR_LEVEL_M, QR_ALPHANUMERIC, "hello world"));
  const Raster lower = QrMatrixRaster();
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL2, QR_LEVEL_M, QR_ALPHANUMERIC, "HELLO WORLD"));
  EXPECT_EQ(QrMatrixRaster().dark, lower.dark);
}

TEST(QrAddData, RawInputBeyondTheBufferIsRefused) {
  const std::string part(7000, '1');
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  EXPECT_EQ(1, QrAddData(0, Bytes(part), int(part.size())));
  EXPECT_EQ(0, QrAddData(0, Bytes(part), 373));  // 7373 bytes: one too many
  EXPECT_EQ(7000, qrRawCount);
  int w = 0, h = 0;
  EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h));
  // Exactly the buffer is taken, and 7089 digits still make version 40.
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  EXPECT_EQ(1, QrAddData(0, Bytes(part), 7000));
  EXPECT_EQ(1, QrAddData(0, Bytes(part), 89));
  EXPECT_EQ(177 * 177, QrMakeSymbol(nullptr, &w, &h));
  // Explicit segments with no bytes behind them are refused, and the symbol with them.
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 0, 1, 0, 0);
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, Bytes("1"), 1));
  EXPECT_EQ(1, QrAddData(QR_BYTE, nullptr, 4));
  EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h));
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 0, 1, 0, 0);
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, Bytes("1"), 1));
  EXPECT_EQ(1, QrAddData(QR_BYTE, Bytes(part), QR_RAW_BYTES + 1));  // more than any symbol holds
  EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h));
}

// Issue 16, item 8: faults found by fuzzing the public calls.
namespace fuzzed {

const unsigned char* Bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

TEST(QrMakeSymbol, AKeptMicroVersionThatForbidsTheNextModeFails) {
  // M2 is kept from the previous symbol (no QrSetParameters in between); M2 has no byte mode.
  QrSetParameters(2, 1, 0, 0, 0, 0);
  ASSERT_EQ(0, QrAddData(QR_ALPHANUMERIC, Bytes("A"), 1));
  int w = 0, h = 0;
  ASSERT_EQ(13 * 13, QrMakeSymbol(nullptr, &w, &h));
  MonoCanvas first(13, 13);
  ASSERT_EQ(0, QrMakeSymbol(first.dc(), &w, &h));
  ASSERT_EQ(0, QrAddData(QR_BYTE, Bytes("a"), 1));
  MonoCanvas canvas(13, 13);
  w = h = 55;
  EXPECT_EQ(1, QrMakeSymbol(canvas.dc(), &w, &h));
  EXPECT_EQ(55, w);
  EXPECT_EQ(55, h);
  EXPECT_EQ(std::vector<unsigned char>(169, 0), canvas.read().dark);
  // The same at a measure, and for M1 (numeric only) with an alphanumeric segment.
  QrSetParameters(2, 0, 0, 0, 0, 0);
  ASSERT_EQ(0, QrAddData(QR_NUMERIC, Bytes("1"), 1));
  ASSERT_EQ(11 * 11, QrMakeSymbol(nullptr, &w, &h));
  ASSERT_EQ(0, QrMakeSymbol(first.dc(), &w, &h));
  ASSERT_EQ(0, QrAddData(QR_ALPHANUMERIC, Bytes("A"), 1));
  w = h = 55;
  EXPECT_EQ(1, QrMakeSymbol(nullptr, &w, &h));
  EXPECT_EQ(55, w);
  // A kept version still takes the modes it allows.
  QrSetParameters(2, 1, 0, 0, 0, 0);
  ASSERT_EQ(0, QrAddData(QR_ALPHANUMERIC, Bytes("A"), 1));
  ASSERT_EQ(13 * 13, QrMakeSymbol(nullptr, &w, &h));
  ASSERT_EQ(0, QrMakeSymbol(first.dc(), &w, &h));
  ASSERT_EQ(0, QrAddData(QR_NUMERIC, Bytes("12"), 2));
  EXPECT_EQ(13 * 13, QrMakeSymbol(nullptr, &w, &h));
}

// The output matrix and the codewords of one explicit segment list.
struct Encoded {
  int side = 0;
  std::vector<unsigned char> matrix, codewords;
};

Encoded EncodeSegments(int model, int level, const std::vector<std::pair<int, std::string>>& segments) {
  QrSetParameters(model, level, 0, 1, 0, 0);
  for (const auto& s : segments)
    QrAddData(s.first, reinterpret_cast<const unsigned char*>(s.second.data()), int(s.second.size()));
  int w = 0, h = 0;
  Encoded e;
  if (QrMakeSymbol(nullptr, &w, &h) == 1) return e;
  e.side = w;
  e.matrix = QrMatrixRaster().dark;
  e.codewords.assign(qrCodewords, qrCodewords + qrTotalCodewords);
  return e;
}

TEST(QrMakeSymbol, EmptySegmentsAreLeftOutOfTheStreamAndTheVersionChoice) {
  // Micro QR: an empty segment wrote a mode indicator and a zero count, which is the terminator,
  // so the segments after it were lost.
  const Encoded one = EncodeSegments(QR_MICRO, QR_LEVEL_M, {{QR_NUMERIC, "1"}});
  ASSERT_EQ(13, one.side);
  QrSetParameters(2, 1, 0, 0, 0, 0);
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, Bytes(""), 0));
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, Bytes("1"), 1));
  MonoCanvas canvas(13, 13);
  int w = 0, h = 0;
  ASSERT_EQ(0, QrMakeSymbol(canvas.dc(), &w, &h));
  EXPECT_EQ(13, w);
  EXPECT_EQ(0x08, qrCodewords[0]);  // 0 0001 0001: the digit 1, then the terminator
  EXPECT_EQ(0x80, qrCodewords[1]);
  EXPECT_EQ(one.matrix, canvas.read().dark);
  const struct {
    const char* why;
    int model, level;
    std::vector<std::pair<int, std::string>> with, without;
  } cases[] = {
      // An empty byte segment no longer asks for M3, nor its two bits a step for a larger version.
      {"Micro QR, empty byte segment first", QR_MICRO, QR_LEVEL_L,
       {{QR_BYTE, ""}, {QR_NUMERIC, "12345"}}, {{QR_NUMERIC, "12345"}}},
      {"Micro QR, empty segments around", QR_MICRO, QR_LEVEL_L,
       {{QR_KANJI, ""}, {QR_ALPHANUMERIC, "AB"}, {QR_NUMERIC, ""}, {QR_ALPHANUMERIC, "CD"}, {QR_BYTE, ""}},
       {{QR_ALPHANUMERIC, "AB"}, {QR_ALPHANUMERIC, "CD"}}},
      // Model 2: 41 digits fill version 1-L exactly (151 of 152 bits); an empty segment's 14
      // header bits asked for version 2.
      {"Model 2, empty segment after a full version 1", QR_MODEL2, QR_LEVEL_L,
       {{QR_NUMERIC, std::string(41, '4')}, {QR_ALPHANUMERIC, ""}}, {{QR_NUMERIC, std::string(41, '4')}}},
      {"Model 1, empty segments between", QR_MODEL1, QR_LEVEL_M,
       {{QR_NUMERIC, "123"}, {QR_BYTE, ""}, {QR_NUMERIC, "456"}}, {{QR_NUMERIC, "123"}, {QR_NUMERIC, "456"}}},
  };
  for (const auto& c : cases) {
    const Encoded with = EncodeSegments(c.model, c.level, c.with);
    const Encoded without = EncodeSegments(c.model, c.level, c.without);
    ASSERT_NE(0, without.side) << c.why;
    EXPECT_EQ(without.side, with.side) << c.why;
    EXPECT_EQ(without.codewords, with.codewords) << c.why;
    EXPECT_EQ(without.matrix, with.matrix) << c.why;
  }
}

}  // namespace fuzzed

}  // namespace
