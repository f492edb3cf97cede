// Symbol construction: function patterns, format and version information, placement.
#include "qr_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qr_rs.h"
#include "qr_tables.h"

namespace {

// Builds symbols with uniform codewords and checks where function patterns, format bits, version
// bits and codeword bits land. Build loads the shared qr globals and draws into QrPatternMatrix
// (dark modules) and QrFreeMatrix (modules open to data), so what a test reads belongs to the
// latest Build. Version arguments count from zero: 6 means version 7. Filling with zeros leaves
// data modules light, so a dark module must come from a pattern; comparing a zero fill with a 0xFF
// fill shows which modules data reaches.
void Build(int model, int version, int level, unsigned char fill) {
  qrModel = model;
  qrVersion = version;
  qrLevel = level;
  qrSide = QrSymbolSide(model, version);
  const QrCapacity c = QrCapacityOf(model, version, level);
  qrTotalCodewords = c.total;
  qrDataCodewords = c.data;
  qrBlockCount = c.blocks;
  std::memset(qrCodewords, fill, sizeof qrCodewords);
  if (model == QR_MODEL2) QrAddErrorCorrection();  // the interleave reads the block layout
  // Error correction writes its own codewords into this buffer, so the fill is repeated to make
  // the codewords uniform again.
  std::memset(qrCodewords, fill, sizeof qrCodewords);
  QrPlaceModules();
}

int FreeModules() {
  int n = 0;
  for (int y = 0; y < qrSide; ++y)
    for (int x = 0; x < qrSide; ++x) n += QrModuleAt(QrFreeMatrix, x, y);
  return n;
}

// Modules that a codeword bit reaches: dark with all-ones codewords, light with all-zeros.
int ModulesCarryingCodewords(int model, int version, bool* onlyFree) {
  static unsigned char ones[QR_MATRIX_BYTES];
  Build(model, version, 0, 0xFF);
  // Both builds draw into the same matrix, so the first result has to be copied before the second
  // overwrites it.
  std::memcpy(ones, QrPatternMatrix, sizeof ones);
  Build(model, version, 0, 0x00);
  int n = 0;
  *onlyFree = true;
  // Function patterns are identical in both builds, so a difference marks a codeword bit. Two bits
  // sharing one module would count once, leaving the total below 8T; that is how the callers
  // detect a collision.
  for (int y = 0; y < qrSide; ++y)
    for (int x = 0; x < qrSide; ++x)
      if (QrModuleAt(ones, x, y) != QrModuleAt(QrPatternMatrix, x, y)) {
        ++n;
        if (!QrModuleAt(QrFreeMatrix, x, y)) *onlyFree = false;
      }
  return n;
}

TEST(QrPlaceModules, EveryCodewordBitLandsOnItsOwnFreeModule) {
  // Model 2: 8T bits, the rest of the free modules are the 0, 3, 4 or 7 remainder bits.
  for (int v = 0; v < 40; ++v) {
    bool onlyFree = false;
    const int carried = ModulesCarryingCodewords(QR_MODEL2, v, &onlyFree);
    const int t = QrCapacityOf(QR_MODEL2, v, 0).total;
    EXPECT_EQ(8 * t, carried) << "v" << v + 1;
    EXPECT_TRUE(onlyFree) << "v" << v + 1;
    // The free matrix is still that of the second build. Version 2, for example, has 359 free
    // modules and 44 codewords: 359 - 352 = 7 remainder bits.
    const int remainder = FreeModules() - 8 * t;
    EXPECT_TRUE(remainder == 0 || remainder == 3 || remainder == 4 || remainder == 7) << v + 1;
  }
  // Model 1: the blocks fill exactly the free modules.
  for (int v = 0; v < 14; ++v) {
    bool onlyFree = false;
    const int carried = ModulesCarryingCodewords(QR_MODEL1, v, &onlyFree);
    EXPECT_EQ(8 * QrCapacityOf(QR_MODEL1, v, 0).total, carried) << "Model 1 v" << v + 1;
    EXPECT_EQ(carried, FreeModules()) << "Model 1 v" << v + 1;
    EXPECT_TRUE(onlyFree) << "Model 1 v" << v + 1;
  }
  // Micro QR: every free module; M1 and M3 drop the four filler bits.
  const int microFree[] = {36, 80, 132, 192};
  // The expected counts are (n - 1) squared less the 8 by 8 corner, as row 0 and column 0 hold
  // timing: M1 has n = 11, so 100 - 64 = 36.
  for (int v = 0; v < 4; ++v) {
    bool onlyFree = false;
    EXPECT_EQ(microFree[v], ModulesCarryingCodewords(QR_MICRO, v, &onlyFree)) << "M" << v + 1;
    EXPECT_EQ(microFree[v], FreeModules());
    EXPECT_TRUE(onlyFree);
  }
}

TEST(QrPlaceModules, Version1And2Model2) {
  Build(QR_MODEL2, 0, 0, 0);
  EXPECT_EQ(208, FreeModules());
  Build(QR_MODEL2, 1, 0, 0);
  EXPECT_EQ(8 * 44 + 7, FreeModules());
  // One alignment pattern centred at (18, 18): dark ring, light ring, dark centre.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const bool ring = dx == -2 || dx == 2 || dy == -2 || dy == 2;
      EXPECT_EQ(ring || (dx == 0 && dy == 0), QrModuleAt(QrPatternMatrix, 18 + dx, 18 + dy));
      EXPECT_FALSE(QrModuleAt(QrFreeMatrix, 18 + dx, 18 + dy));
    }
  // Row 6: finder, separator, timing, separator, finder; and the dark module.
  std::string row;
  for (int x = 0; x < 25; ++x) row += QrModuleAt(QrPatternMatrix, x, 6) ? '#' : '.';
  EXPECT_EQ("#######.#.#.#.#.#.#######", row);
  EXPECT_TRUE(QrModuleAt(QrPatternMatrix, 8, 25 - 8));
}

TEST(QrPlaceModules, AlignmentCentresMatchTheStandardTable) {
  struct {
    int version;
    std::vector<int> coordinates;
  } cases[] = {{7, {6, 22, 38}}, {14, {6, 26, 46, 66}}, {32, {6, 34, 60, 86, 112, 138}},
               {36, {6, 24, 50, 76, 102, 128, 154}}, {40, {6, 30, 58, 86, 114, 142, 170}}};
  for (const auto& c : cases) {
    Build(QR_MODEL2, c.version - 1, 0, 0);
    const int n = qrSide;
    int centres = 0;
    for (int y : c.coordinates)
      for (int x : c.coordinates) {
        // Three corners of the coordinate grid belong to finders and get no alignment pattern. For
        // version 7, n = 45, so the last coordinate 38 is n - 7.
        const bool finder = (x == 6 && y == 6) || (x == 6 && y == n - 7) || (x == n - 7 && y == 6);
        if (finder) continue;
        ++centres;
        EXPECT_TRUE(QrModuleAt(QrPatternMatrix, x, y)) << c.version << ": " << x << "," << y;
        EXPECT_FALSE(QrModuleAt(QrPatternMatrix, x + 1, y)) << c.version << ": " << x << "," << y;
        // This corner matters for centres on row or column 6, where the timing pattern alone would
        // already give a dark centre with a light neighbour.
        EXPECT_TRUE(QrModuleAt(QrPatternMatrix, x + 2, y + 2)) << c.version << ": " << x << "," << y;
      }
    // No other module of the symbol is covered by an alignment pattern.
    const int size = int(c.coordinates.size());
    EXPECT_EQ(size * size - 3, centres);
  }
}

TEST(QrPlaceModules, VersionInformationFromVersion7) {
  Build(QR_MODEL2, 6, 0, 0);
  const int n = qrSide;
  long right = 0, bottom = 0;
  // Bit k, least significant first, lies in a block three modules wide; the bottom copy is its
  // transpose. With n = 45, bit 4 is at (35, 1) and (1, 35).
  for (int k = 0; k < 18; ++k) {
    right |= long(QrModuleAt(QrPatternMatrix, n - 11 + k % 3, k / 3)) << k;
    bottom |= long(QrModuleAt(QrPatternMatrix, k / 3, n - 11 + k % 3)) << k;
    EXPECT_FALSE(QrModuleAt(QrFreeMatrix, n - 11 + k % 3, k / 3));
  }
  // The top six of the 18 bits hold the version number: 0x07C94 >> 12 is 7.
  EXPECT_EQ(0x07C94, right);
  EXPECT_EQ(0x07C94, bottom);
  Build(QR_MODEL2, 5, 0, 0);  // version 6 has none
  EXPECT_TRUE(QrModuleAt(QrFreeMatrix, qrSide - 11, 0));
}

TEST(QrPlaceFormatInfo, BothCopiesOfModel2AndTheMicroCopy) {
  EXPECT_EQ(0x77C4, QrFormatInfo(QR_MODEL2, QR_LEVEL_L, 0, 0));
  // With level bits and mask all zero the check bits are zero too, so the result is the bare XOR
  // mask.
  EXPECT_EQ(0x5412, QrFormatInfo(QR_MODEL2, QR_LEVEL_M, 0, 0));  // data 0
  EXPECT_EQ(0x2825, QrFormatInfo(QR_MODEL1, QR_LEVEL_M, 0, 0));
  EXPECT_EQ(0x4445, QrFormatInfo(QR_MICRO, QR_LEVEL_L, 0, 0));  // M1, mask 0
  Build(QR_MODEL2, 0, QR_LEVEL_L, 0);
  QrPlaceFormatInfo(0);
  const int n = qrSide;
  const int first[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int a = 0, b = 0;
  // The first copy steps over index 6, which is timing. The second runs left from the right edge
  // along row 8 for bits 0 to 7, then down column 8 from row n - 7, just below the dark module at
  // (8, n - 8).
  for (int i = 0; i < 15; ++i) {
    a |= QrModuleAt(QrPatternMatrix, first[i][0], first[i][1]) << i;
    b |= QrModuleAt(QrPatternMatrix, i < 8 ? n - 1 - i : 8, i < 8 ? 8 : n - 15 + i) << i;
  }
  EXPECT_EQ(0x77C4, a);
  EXPECT_EQ(0x77C4, b);
  // Placement must clear light bits as well as set dark ones, because choosing a mask writes the
  // format of several candidates into the same matrix.
  QrPlaceFormatInfo(5);  // a later call replaces the earlier one
  a = 0;
  for (int i = 0; i < 15; ++i) a |= QrModuleAt(QrPatternMatrix, first[i][0], first[i][1]) << i;
  EXPECT_EQ(QrFormatInfo(QR_MODEL2, QR_LEVEL_L, 0, 5), a);
  // Micro QR M4-Q (symbol number 7), mask reference 3.
  Build(QR_MICRO, 3, QR_LEVEL_Q, 0);
  QrPlaceFormatInfo(3);
  int m = 0;
  for (int i = 0; i < 8; ++i) m |= QrModuleAt(QrPatternMatrix, 8, i + 1) << i;
  for (int i = 8; i < 15; ++i) m |= QrModuleAt(QrPatternMatrix, 15 - i, 8) << i;
  // Removing the XOR mask and shifting out the ten check bits leaves symbol number and mask
  // reference: 7 << 2 | 3 = 31.
  EXPECT_EQ((7 << 2 | 3), (m ^ 0x4445) >> 10);
}

TEST(QrPlaceModules, Model1ExtensionPatterns) {
  Build(QR_MODEL1, 1, 0, 0);  // n = 25, one pair at p = 16
  // The right-edge pair is the block value 0xAA placed at (24, 16): alternating bits darken column
  // 24 and leave column 23 light over rows 16 to 13. The bottom pair is 0xF0, four dark modules
  // above which four stay light.
  for (int i = 13; i <= 16; ++i) {
    EXPECT_TRUE(QrModuleAt(QrPatternMatrix, 24, i));
    EXPECT_FALSE(QrModuleAt(QrPatternMatrix, 23, i));
    EXPECT_TRUE(QrModuleAt(QrPatternMatrix, i, 24));
    EXPECT_FALSE(QrModuleAt(QrPatternMatrix, i, 23));
    for (int j : {23, 24}) {
      EXPECT_FALSE(QrModuleAt(QrFreeMatrix, j, i));
      EXPECT_FALSE(QrModuleAt(QrFreeMatrix, i, j));
    }
  }
  Build(QR_MODEL1, 13, 0, 0);  // n = 73: p = 64, 56, ... 16
  int pairs = 0;
  // Counts the right edge alone, by the lowest row of each pair.
  for (int p = 16; p <= 64; p += 8) pairs += QrModuleAt(QrPatternMatrix, 72, p) && !QrModuleAt(QrPatternMatrix, 71, p);
  EXPECT_EQ(7, pairs);
  Build(QR_MODEL1, 0, 0, 0);  // n = 21 has none: all of the right column is free below row 8
  for (int y = 9; y < 21; ++y) EXPECT_TRUE(QrModuleAt(QrFreeMatrix, 20, y));
}

TEST(QrClearMatrix, ModulesOutsideASmallerSymbolAreNeverFree) {
  // The largest symbol goes first to leave free bits well beyond the small one. Columns 11 to 15
  // share a byte with columns 8 to 10, and masking works on whole bytes, so a stale free bit there
  // would let mask bits appear outside the symbol.
  Build(QR_MODEL2, 39, 0, 0xFF);
  Build(QR_MICRO, 0, 0, 0);
  for (int y = 0; y < 11; ++y)
    for (int x = 11; x < 16; ++x) EXPECT_FALSE(QrModuleAt(QrFreeMatrix, x, y));
}

}  // namespace
