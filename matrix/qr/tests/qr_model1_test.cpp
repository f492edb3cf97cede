// Model 1 has no decoder here: a whole version 1 symbol is read back by the layout worked out
// by hand from its block structure, unmasked by its own format information and checked as a
// Reed-Solomon codeword.
#include <gtest/gtest.h>

#include <vector>

#include "qr_layout.h"
#include "qr_state.h"
#include "qr_test_gf.h"
#include "qr_test_matrix.h"

namespace {

// Bottom-right modules of the 26 blocks of version 1 (n = 21), in codeword order, with their
// shape: 'v' two columns by four rows, 'h' four columns by two rows.
struct Block {
  char shape;
  int x, y;
};
const Block kVersion1Blocks[26] = {
    {'v', 20, 20}, {'v', 20, 16}, {'v', 20, 12}, {'v', 18, 20}, {'v', 18, 16}, {'v', 18, 12},
    {'h', 16, 20}, {'h', 16, 18}, {'h', 16, 16}, {'h', 16, 14}, {'h', 16, 12}, {'h', 16, 10},
    {'h', 12, 20}, {'h', 12, 18}, {'h', 12, 16}, {'h', 12, 14}, {'h', 12, 12}, {'h', 12, 10},
    {'h', 12, 8},  {'h', 12, 5},  {'h', 12, 3},  {'h', 12, 1},  {'v', 8, 12},  {'v', 5, 12},
    {'v', 3, 12},  {'v', 1, 12},
};


TEST(Model1Symbol, Version1ReadsBackFromItsBlocks) {
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL1, QR_LEVEL_M, QR_NUMERIC, "01234567"));
  const Raster r = QrMatrixRaster();

  // Format information, first copy, unmasked with 0x2825: level M (00) and a valid BCH code.
  const int pos[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                          {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int format = 0;
  for (int i = 0; i < 15; ++i) format |= r.at(pos[i][0], pos[i][1]) << i;
  format ^= 0x2825;
  int rem = format;
  for (int bit = 14; bit >= 10; --bit)
    if (rem & (1 << bit)) rem ^= 0x537 << (bit - 10);
  EXPECT_EQ(0, rem);
  EXPECT_EQ(0, format >> 13);
  const int mask = (format >> 10) & 7;

  // Finder at the top left, timing in row 6.
  EXPECT_EQ("#######.#.#.#.#######", r.row(6).substr(0, 21));
  EXPECT_EQ("#.....#.", r.row(1).substr(0, 8));

  // The 26 codewords, unmasked.
  std::vector<int> codewords;
  for (const Block& b : kVersion1Blocks) {
    int value = 0;
    for (int i = 0; i < 8; ++i) {
      const int x = b.shape == 'v' ? b.x - (i & 1) : b.x - (i & 3);
      const int y = b.shape == 'v' ? b.y - i / 2 : b.y - i / 4;
      value = value << 1 | (r.at(x, y) ^ QrTestMaskBit(mask, y, x));
    }
    codewords.push_back(value);
  }
  // 16 data codewords: prefix 0000, numeric 01234567, terminator, then the pad codewords.
  std::vector<int> data = QrBytesOfBits("0000 0001 0000001000 0000001100 0101011001 1000011 0000");
  for (int pad = 0; data.size() < 16; ++pad) data.push_back(pad % 2 ? 0x11 : 0xEC);
  EXPECT_EQ(data, std::vector<int>(codewords.begin(), codewords.begin() + 16));
  // One block of 16 data and 10 error-correction codewords.
  EXPECT_TRUE(QrTestField().IsCodeword(codewords, 10));
}

TEST(Model1Symbol, StructuredAppendAndLargestVersion) {
  ASSERT_EQ(73, QrEncodeForTest(QR_MODEL1, QR_LEVEL_H, QR_BYTE, std::string(207, 'q')));
  EXPECT_EQ(0, QrEncodeForTest(QR_MODEL1, QR_LEVEL_H, QR_BYTE, std::string(208, 'q')));
  ASSERT_EQ(21, QrEncodeForTest(QR_MODEL1, QR_LEVEL_L, -1, "AB", 2, 1, 0x41));
  EXPECT_EQ(0x03, qrCodewords[0]);  // 0000 0011
  EXPECT_EQ(0x01, qrCodewords[1]);  // first of two
  EXPECT_EQ(0x41, qrCodewords[2]);
}

}  // namespace
