// Automatic segmentation: the window decisions on worked inputs, the passes and the limits.
#include "qr_segment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qr_encoder.h"

namespace {

struct Piece {
  int mode, length;
  bool operator==(const Piece& o) const { return mode == o.mode && length == o.length; }
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "(" << p.mode << "," << p.length << ")";
}

std::vector<Piece> Segment(const std::string& data, int model = QR_MODEL2, int level = QR_LEVEL_L) {
  qrModel = model;
  qrLevel = level;
  qrAppendFlag = 0;
  QrSegmentData(qrSegments, reinterpret_cast<const unsigned char*>(data.data()), qrCopyArea,
                int(data.size()));
  std::vector<Piece> out;
  for (int i = 0; i < qrSegmentCount; ++i) out.push_back({qrSegments[i].mode, qrSegments[i].length});
  return out;
}

TEST(QrSegmentData, WorkedInputs) {
  struct {
    std::string data;
    std::vector<Piece> segments;
  } cases[] = {
      {"ABC123", {{QR_ALPHANUMERIC, 6}}},
      {"ABCDEFGH12345678901234567890IJKLMNOP",
       {{QR_ALPHANUMERIC, 8}, {QR_NUMERIC, 20}, {QR_ALPHANUMERIC, 8}}},
      {"Tel 0312345678", {{QR_BYTE, 4}, {QR_NUMERIC, 10}}},
      {"12\x81\x40" "AB", {{QR_BYTE, 6}}},
      {"x111111111111y", {{QR_BYTE, 1}, {QR_NUMERIC, 12}, {QR_BYTE, 1}}},
      {"\x93\x5F\xE4\xAA" "123", {{QR_KANJI, 4}, {QR_NUMERIC, 3}}},
      {"A\x81", {{QR_BYTE, 2}}},  // a lead byte that ends the input is a byte
      {"7", {{QR_NUMERIC, 1}}},
      {"HELLO WORLD", {{QR_ALPHANUMERIC, 11}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.segments, Segment(c.data)) << c.data;
}

TEST(QrSegmentData, SegmentsPointAtACopyOfTheInputInOrder) {
  const std::string data = "ABCDEFGH12345678901234567890IJKLMNOP";
  Segment(data);
  std::string joined;
  for (int i = 0; i < qrSegmentCount; ++i)
    joined.append(reinterpret_cast<const char*>(qrSegments[i].data), size_t(qrSegments[i].length));
  EXPECT_EQ(data, joined);
  EXPECT_EQ(qrCopyArea, qrSegments[0].data);
}

TEST(QrSegmentData, SecondPassUsesTheCountIndicatorsOfTheVersionFound) {
  // "x123456x": with the headers of versions 1 to 9 the digits are cheaper on their own
  // (74 bits against 76); with the 16-bit byte count of versions 10 to 26 merging wins.
  auto units = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "x123456";
    return s + "x";
  };
  EXPECT_EQ(15u, Segment(units(7)).size());
  const std::string data = units(40);
  EXPECT_EQ((std::vector<Piece>{{QR_BYTE, int(data.size())}}), Segment(data));
  EXPECT_EQ(10, qrVersion);  // 2268 bits: version 11
}

TEST(QrSegmentData, MicroQrStartsFromM2Headers) {
  EXPECT_EQ((std::vector<Piece>{{QR_NUMERIC, 5}}), Segment("12345", QR_MICRO));
  EXPECT_EQ(0, qrVersion);
  Segment("ab", QR_MICRO);
  EXPECT_EQ(2, qrVersion);  // bytes need M3
  Segment(std::string(40, '1'), QR_MICRO);
  EXPECT_EQ(-1, qrVersion);
}

TEST(QrCosts, HeadersAndMerging) {
  qrModel = QR_MODEL2;
  Segment("1");  // version 1 in force
  EXPECT_EQ(14, QrSegmentHeaderBits(QR_NUMERIC));
  EXPECT_EQ(13, QrSegmentHeaderBits(QR_ALPHANUMERIC));
  EXPECT_EQ(12, QrSegmentHeaderBits(QR_BYTE));
  EXPECT_EQ(12, QrSegmentHeaderBits(QR_KANJI));
  EXPECT_EQ(14 + 20, QrSegmentBits(QR_NUMERIC, 6));
  EXPECT_EQ(QR_ALPHANUMERIC, QrMergeModes(QR_NUMERIC, QR_ALPHANUMERIC));
  EXPECT_EQ(QR_BYTE, QrMergeModes(QR_ALPHANUMERIC, QR_BYTE));
  EXPECT_EQ(QR_BYTE, QrMergeModes(QR_KANJI, QR_NUMERIC));
  EXPECT_EQ(QR_KANJI, QrMergeModes(QR_KANJI, QR_KANJI));
  const unsigned char lead[] = {0x81, 0x40, 0xEB, 0xC0, 0x61, 0x41};
  EXPECT_EQ(QR_KANJI, QrCharClass(lead, 2));
  EXPECT_EQ(QR_BYTE, QrCharClass(lead, 1));
  EXPECT_EQ(QR_BYTE, QrCharClass(lead + 2, 2));
  EXPECT_EQ(QR_BYTE, QrCharClass(lead + 4, 2));  // lower case is not alphanumeric here
  EXPECT_EQ(QR_ALPHANUMERIC, QrCharClass(lead + 5, 1));
}

int EncodeAutomatic(const std::string& data) {
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  QrAddData(0, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
  int w = 0, h = 0;
  return QrMakeSymbol(nullptr, &w, &h) == 1 ? 0 : w;
}

TEST(QrSegmentData, InputTheSegmenterCannotTakeWholeFailsTheEncode) {
  // Each "x" and each run of 30 digits is a segment of its own.
  auto runs = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i % 2 ? std::string(30, '5') : std::string("x");
    return s;
  };
  EXPECT_NE(0, EncodeAutomatic(runs(150)));
  Segment(runs(150));
  EXPECT_EQ(150, qrSegmentCount);
  // Past 200 segments the segmenter stops taking characters: no symbol that drops the rest.
  EXPECT_EQ(0, EncodeAutomatic(runs(260)));
  EXPECT_EQ(0, EncodeAutomatic(std::string(7367, '1')));  // more than one pass takes
}

}  // namespace
