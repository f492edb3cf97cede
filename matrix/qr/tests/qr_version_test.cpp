// Version choice and capacities.
#include "qr_version.h"

#include <gtest/gtest.h>

#include <string>

#include "qr_tables.h"

namespace {

int Choose(int model, int level, int mode, int length) {
  static std::string data;
  data.assign(size_t(length) * (mode == QR_KANJI ? 2 : 1), mode == QR_NUMERIC ? '1' : 'A');
  QrSegment s{static_cast<unsigned char>(mode), int(data.size()),
              reinterpret_cast<unsigned char*>(&data[0])};
  qrModel = model;
  qrAppendFlag = 0;
  return model == QR_MICRO ? QrChooseMicroVersion(1, &s, level) : QrChooseVersion(1, &s, level);
}

// Largest character counts of one segment (ISO/IEC 18004 for Model 2; Model 1 worked out from
// its data codewords: version 1-L holds 19, less the 4-bit prefix, mode and count indicators).
struct Capacity {
  int model, version, level, mode, characters;
} const kCapacities[] = {
    {QR_MODEL2, 1, QR_LEVEL_L, QR_NUMERIC, 41},      {QR_MODEL2, 1, QR_LEVEL_L, QR_ALPHANUMERIC, 25},
    {QR_MODEL2, 1, QR_LEVEL_L, QR_BYTE, 17},         {QR_MODEL2, 1, QR_LEVEL_L, QR_KANJI, 10},
    {QR_MODEL2, 1, QR_LEVEL_H, QR_NUMERIC, 17},      {QR_MODEL2, 1, QR_LEVEL_H, QR_BYTE, 7},
    {QR_MODEL2, 10, QR_LEVEL_L, QR_NUMERIC, 652},    {QR_MODEL2, 10, QR_LEVEL_L, QR_BYTE, 271},
    {QR_MODEL2, 10, QR_LEVEL_H, QR_ALPHANUMERIC, 174}, {QR_MODEL2, 27, QR_LEVEL_M, QR_BYTE, 1125},
    {QR_MODEL2, 40, QR_LEVEL_L, QR_NUMERIC, 7089},   {QR_MODEL2, 40, QR_LEVEL_L, QR_ALPHANUMERIC, 4296},
    {QR_MODEL2, 40, QR_LEVEL_L, QR_BYTE, 2953},      {QR_MODEL2, 40, QR_LEVEL_L, QR_KANJI, 1817},
    {QR_MODEL2, 40, QR_LEVEL_H, QR_NUMERIC, 3057},   {QR_MODEL2, 40, QR_LEVEL_H, QR_KANJI, 784},
    {QR_MODEL1, 1, QR_LEVEL_L, QR_NUMERIC, 40},      {QR_MODEL1, 1, QR_LEVEL_H, QR_BYTE, 7},
    {QR_MODEL1, 9, QR_LEVEL_L, QR_BYTE, 244},        {QR_MODEL1, 14, QR_LEVEL_H, QR_BYTE, 207},
    {QR_MODEL1, 14, QR_LEVEL_L, QR_NUMERIC, 1167},
};

TEST(QrChooseVersion, LargestDataOfAVersionAndOneCharacterMore) {
  for (const Capacity& c : kCapacities) {
    const int last = QrVersionCount(c.model);
    EXPECT_EQ(c.version - 1, Choose(c.model, c.level, c.mode, c.characters))
        << c.model << " v" << c.version << " level " << c.level << " mode " << c.mode;
    const int more = Choose(c.model, c.level, c.mode, c.characters + 1);
    EXPECT_EQ(c.version == last ? -1 : c.version, more)
        << c.model << " v" << c.version << " level " << c.level << " mode " << c.mode << " + 1";
  }
}

TEST(QrChooseVersion, LongerCountIndicatorsDecideAtTheGroupBoundary) {
  // Version 9-L holds 232 codewords: 230 bytes fit with 8-bit counts; 231 need version 10 even
  // though its stream with the short count would be only 1860 bits.
  EXPECT_EQ(8, Choose(QR_MODEL2, QR_LEVEL_L, QR_BYTE, 230));
  EXPECT_EQ(9, Choose(QR_MODEL2, QR_LEVEL_L, QR_BYTE, 231));
  // Structured append costs 20 bits in Model 2 (and Model 1, besides its prefix).
  qrModel = QR_MODEL2;
  EXPECT_EQ(0, Choose(QR_MODEL2, QR_LEVEL_L, QR_NUMERIC, 41));
  qrAppendFlag = 1;
  std::string digits(41, '1');
  QrSegment s{QR_NUMERIC, 41, reinterpret_cast<unsigned char*>(&digits[0])};
  EXPECT_EQ(1, QrChooseVersion(1, &s, QR_LEVEL_L));
  qrAppendFlag = 0;
}

TEST(QrChooseMicroVersion, SmallestVersionThatHoldsAndAllowsTheModes) {
  struct {
    int level, mode, characters, version;
  } cases[] = {
      {QR_LEVEL_L, QR_NUMERIC, 5, 0},      {QR_LEVEL_L, QR_NUMERIC, 6, 1},
      {QR_LEVEL_L, QR_ALPHANUMERIC, 1, 1}, {QR_LEVEL_L, QR_BYTE, 1, 2},
      {QR_LEVEL_L, QR_KANJI, 1, 2},        {QR_LEVEL_M, QR_NUMERIC, 1, 1},
      {QR_LEVEL_Q, QR_NUMERIC, 1, 3},      {QR_LEVEL_H, QR_NUMERIC, 1, -1},
      {QR_LEVEL_L, QR_NUMERIC, 35, 3},     {QR_LEVEL_L, QR_NUMERIC, 36, -1},
      {QR_LEVEL_Q, QR_BYTE, 10, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.version, Choose(QR_MICRO, c.level, c.mode, c.characters))
        << c.level << " " << c.mode << " " << c.characters;
}

TEST(QrCapacityOf, RowsOfTheThreeModels) {
  const QrCapacity m1 = QrCapacityOf(QR_MODEL1, 6, QR_LEVEL_H);  // Model 1 version 7-H
  EXPECT_EQ(212, m1.total);
  EXPECT_EQ(71, m1.data);
  EXPECT_EQ(3, m1.blocks);
  EXPECT_EQ(72, QrDataCapacity(QR_MODEL1, 6, QR_LEVEL_H));
  const QrCapacity m2 = QrCapacityOf(QR_MODEL2, 4, QR_LEVEL_Q);  // version 5-Q
  EXPECT_EQ(134, m2.total);
  EXPECT_EQ(62, m2.data);
  EXPECT_EQ(4, m2.blocks);
  EXPECT_EQ(0, QrCapacityOf(QR_MICRO, 0, QR_LEVEL_M).data);
  EXPECT_EQ(10, QrCapacityOf(QR_MICRO, 3, QR_LEVEL_Q).data);
  EXPECT_EQ(84, QrMicroDataBits(2, QR_LEVEL_L));
  EXPECT_EQ(0, QrCapacityOf(QR_MODEL1, 14, QR_LEVEL_L).total);  // no Model 1 version 15
  EXPECT_EQ(0, QrCapacityOf(3, 0, QR_LEVEL_L).total);
  // Every Model 2 row has whole error-correction blocks: (T - D) divides by B.
  for (int v = 0; v < 40; ++v)
    for (int l = 0; l < 4; ++l) {
      const QrCapacity c = QrCapacityOf(QR_MODEL2, v, l);
      EXPECT_EQ(0, (c.total - c.data) % c.blocks) << v << " " << l;
    }
}

}  // namespace
