// Error correction: the Reed-Solomon codewords and the block structure of each model.
#include "qr_rs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qr_state.h"
#include "qr_tables.h"
#include "qr_test_gf.h"

namespace {

void Prepare(int model, int version, int level) {
  qrModel = model;
  qrVersion = version;
  qrLevel = level;
  const QrCapacity c = QrCapacityOf(model, version, level);
  qrTotalCodewords = c.total;
  qrDataCodewords = c.data;
  qrBlockCount = c.blocks;
  std::memset(qrCodewords, 0, sizeof qrCodewords);
}

std::vector<int> Slice(int from, int count) {
  return std::vector<int>(qrCodewords + from, qrCodewords + from + count);
}

TEST(QrAddErrorCorrection, WorkedExampleVersion1M) {
  Prepare(QR_MODEL2, 0, QR_LEVEL_M);
  const unsigned char data[] = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
  std::memcpy(qrCodewords, data, sizeof data);
  ASSERT_TRUE(QrAddErrorCorrection());
  EXPECT_EQ((std::vector<int>{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}), Slice(16, 10));
  EXPECT_EQ((std::vector<int>(data, data + 16)), Slice(0, 16));
}

// Data d0, d1, ... laid out block after block: every block with its ec codewords is a codeword
// of its generator, for every Model 2 version and level (so every stored generator is used).
TEST(QrAddErrorCorrection, Model2BlocksAreCodewordsAtEveryVersionAndLevel) {
  QrTestField gf;
  for (int v = 0; v < 40; ++v)
    for (int l = 0; l < 4; ++l) {
      Prepare(QR_MODEL2, v, l);
      for (int i = 0; i < qrDataCodewords; ++i) qrCodewords[i] = static_cast<unsigned char>(i * 7 + v);
      ASSERT_TRUE(QrAddErrorCorrection());
      const int b = qrBlockCount, e = (qrTotalCodewords - qrDataCodewords) / b;
      ASSERT_EQ(e, qrBlockEc);
      ASSERT_EQ(b, qrShortBlocks + qrLongBlocks);
      for (int k = 0, start = 0; k < b; ++k) {
        const int len = qrShortDataLength + (k >= qrShortBlocks ? 1 : 0);
        std::vector<int> block = Slice(start, len), ec = Slice(qrDataCodewords + k * e, e);
        block.insert(block.end(), ec.begin(), ec.end());
        ASSERT_TRUE(gf.IsCodeword(block, e)) << "v" << v + 1 << " level " << l << " block " << k;
        start += len;
      }
    }
}

TEST(QrAddErrorCorrection, Version5QHasShortThenLongBlocks) {
  Prepare(QR_MODEL2, 4, QR_LEVEL_Q);
  ASSERT_TRUE(QrAddErrorCorrection());
  EXPECT_EQ(18, qrBlockEc);
  EXPECT_EQ(15, qrShortDataLength);
  EXPECT_EQ(2, qrShortBlocks);
  EXPECT_EQ(2, qrLongBlocks);
  // Long blocks start at 30 and 46: changing codeword 30 changes block 2's ec only.
  std::vector<int> before = Slice(62, 72);
  qrCodewords[30] = 1;
  ASSERT_TRUE(QrAddErrorCorrection());
  std::vector<int> after = Slice(62, 72);
  EXPECT_EQ(std::vector<int>(before.begin(), before.begin() + 36), std::vector<int>(after.begin(), after.begin() + 36));
  EXPECT_NE(std::vector<int>(before.begin() + 36, before.begin() + 54), std::vector<int>(after.begin() + 36, after.begin() + 54));
  EXPECT_EQ(std::vector<int>(before.begin() + 54, before.end()), std::vector<int>(after.begin() + 54, after.end()));
}

TEST(QrAddErrorCorrection, Model1EqualBlocksAndTrailingPad) {
  QrTestField gf;
  for (int v = 0; v < 14; ++v)
    for (int l = 0; l < 4; ++l) {
      Prepare(QR_MODEL1, v, l);
      const int data = qrDataCodewords + 1, b = qrBlockCount;
      for (int i = 0; i < data; ++i) qrCodewords[i] = static_cast<unsigned char>(255 - i);
      ASSERT_TRUE(QrAddErrorCorrection());
      ASSERT_EQ(0, data % b);
      const int d = data / b, e = (qrTotalCodewords - data) / b;
      for (int k = 0; k < b; ++k) {
        std::vector<int> block = Slice(k * d, d), ec = Slice(data + k * e, e);
        block.insert(block.end(), ec.begin(), ec.end());
        ASSERT_TRUE(gf.IsCodeword(block, e)) << "v" << v + 1 << " level " << l << " block " << k;
      }
      for (int i = data + b * e, n = 0; i < qrTotalCodewords; ++i, ++n)
        EXPECT_EQ(n % 2 ? 0x11 : 0xEC, qrCodewords[i]) << "v" << v + 1 << " level " << l;
    }
  // Version 7-H: 72 data codewords in three blocks of 24 with 46 ec codewords each, two pad.
  Prepare(QR_MODEL1, 6, QR_LEVEL_H);
  ASSERT_TRUE(QrAddErrorCorrection());
  EXPECT_EQ(0xEC, qrCodewords[210]);
  EXPECT_EQ(0x11, qrCodewords[211]);
}

TEST(QrAddErrorCorrection, MicroQrCodewordsFollowTheLastDataBit) {
  QrTestField gf;
  // M1: 20 data bits; byte 2 holds the data nibble and the high nibble of ec codeword 0.
  Prepare(QR_MICRO, 0, QR_LEVEL_L);
  const unsigned char m1[] = {0xA5, 0x3C, 0x9F};
  std::memcpy(qrCodewords, m1, 3);
  ASSERT_TRUE(QrAddErrorCorrection());
  EXPECT_EQ(0x90, qrCodewords[2] & 0xF0);
  const int ec0 = ((qrCodewords[2] & 0x0F) << 4) | (qrCodewords[3] >> 4);
  const int ec1 = ((qrCodewords[3] & 0x0F) << 4) | (qrCodewords[4] >> 4);
  EXPECT_EQ(0, qrCodewords[4] & 0x0F);
  EXPECT_TRUE(gf.IsCodeword({0xA5, 0x3C, 0x90, ec0, ec1}, 2));
  // M3-M (68 data bits): the same straddling over eight ec codewords.
  Prepare(QR_MICRO, 2, QR_LEVEL_M);
  for (int i = 0; i < 9; ++i) qrCodewords[i] = static_cast<unsigned char>(0x11 * i + 3);
  ASSERT_TRUE(QrAddErrorCorrection());
  std::vector<int> word = Slice(0, 8);
  word.push_back(0x80);  // the last data codeword 0x8B keeps its high nibble only
  for (int i = 0; i < 8; ++i) word.push_back(((qrCodewords[8 + i] & 0x0F) << 4) | (qrCodewords[9 + i] >> 4));
  EXPECT_TRUE(gf.IsCodeword(word, 8));
  // M2 and M4: whole bytes, ec codewords right behind the data.
  for (int version : {1, 3}) {
    Prepare(QR_MICRO, version, QR_LEVEL_L);
    const int d = qrDataCodewords, e = qrTotalCodewords - d;
    for (int i = 0; i < d; ++i) qrCodewords[i] = static_cast<unsigned char>(i + 1);
    ASSERT_TRUE(QrAddErrorCorrection());
    EXPECT_TRUE(gf.IsCodeword(Slice(0, d + e), e)) << version;
  }
}

}  // namespace
