/*
 * Checks where the MaxiCode placement tables put each codeword bit, and that the built map follows
 * them. The first two tests look at the tables alone: known positions, then the whole grid for
 * overlaps and gaps. The last one builds maps from made-up codewords and compares the count of
 * dark modules with the count of one bits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "maxi_modulemap.h"

namespace {

using Pos = std::pair<int, int>;

// Positions come most significant bit first: entry 0 belongs to bit value 32, entry 5 to bit value
// 1.
std::vector<Pos> Positions(const unsigned char (*table)[6][2], int cw) {
  std::vector<Pos> out;
  for (int bit = 0; bit < 6; ++bit) out.emplace_back(table[cw][bit][0], table[cw][bit][1]);
  return out;
}

TEST(MaxiPlacement, TellingCodewordPositions) {
  EXPECT_EQ(Positions(MaxiSecondaryPositions, 0),
            (std::vector<Pos>{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}));
  EXPECT_EQ(Positions(MaxiSecondaryPositions, 1),
            (std::vector<Pos>{{0, 3}, {0, 2}, {1, 3}, {1, 2}, {2, 3}, {2, 2}}));
  EXPECT_EQ(Positions(MaxiPrimaryPositions, 0),
            (std::vector<Pos>{{15, 19}, {17, 19}, {9, 16}, {10, 16}, {11, 17}, {11, 16}}));
  EXPECT_EQ(Positions(MaxiSecondaryPositions, 123),
            (std::vector<Pos>{{29, 28}, {30, 29}, {30, 28}, {31, 28}, {32, 29}, {32, 28}}));
}

// 864 bits and 13 orientation modules, each its own module inside the grid, none in the finder.
TEST(MaxiPlacement, EveryModuleHasOneOwner) {
  std::set<Pos> used;
  // A failed ASSERT leaves only this lambda, so the loops go on to claim the remaining modules.
  auto claim = [&](int r, int c) {
    ASSERT_GE(r, 0);
    ASSERT_LT(r, MAXI_ROWS);
    ASSERT_LT(c, MaxiRowWidth(r)) << r;
    EXPECT_TRUE(used.insert({r, c}).second) << r << "," << c;
  };
  for (int i = 0; i < 20; ++i)
    for (auto& p : Positions(MaxiPrimaryPositions, i)) {
      EXPECT_GE(p.first, 9);
      EXPECT_LE(p.first, 23);
      claim(p.first, p.second);
    }
  for (int i = 0; i < 124; ++i)
    for (auto& p : Positions(MaxiSecondaryPositions, i)) claim(p.first, p.second);
  for (auto& m : MaxiOrientationModules) claim(m[0], m[1]);
  // 20 primary and 124 secondary codewords of six bits make 864. The set drops duplicates, so a
  // shared module would also lower this total.
  EXPECT_EQ(used.size(), 864u + 13u);
  for (int c = 11; c <= 17; ++c) EXPECT_EQ(used.count({16, c}), 0u) << "finder row 16";
}

TEST(MaxiModuleMap, DarkModulesAreTheOneBitsAndTheOrientation) {
  unsigned short primary[20], secondary[124];
  int ones = 0;
  // The mask keeps values to six bits, so every one bit counted below has a module to darken.
  for (int i = 0; i < 20; ++i) primary[i] = (unsigned short)((i * 37 + 5) & 63);
  for (int i = 0; i < 124; ++i) secondary[i] = (unsigned short)((i * 11 + 3) & 63);
  for (int v : primary) ones += __builtin_popcount(v);
  for (int v : secondary) ones += __builtin_popcount(v);

  unsigned short* map = MaxiBuildModuleMap(primary, secondary);
  ASSERT_NE(map, nullptr);
  int dark = 0;
  for (int i = 0; i < MAXI_MAP_SIZE; ++i) dark += map[i];
  EXPECT_EQ(dark, ones + 13);
  for (auto& m : MaxiOrientationModules) EXPECT_EQ(map[MaxiRowStart(m[0]) + m[1]], 1);
  // Bit value 32 of S0 is row 0 column 1; row 1 begins at entry 30.
  EXPECT_EQ(map[1], (secondary[0] >> 5) & 1);
  // Bit value 4 is the fourth position of S0, row 1 column 0.
  EXPECT_EQ(map[30], (secondary[0] >> 2) & 1);
  EXPECT_EQ(MaxiRowStart(32) + MaxiRowWidth(32), MAXI_MAP_SIZE);
  free(map);

  // One array serves as both arguments, since the primary message needs only 20 of its 124
  // entries.
  unsigned short zeros[124] = {};
  map = MaxiBuildModuleMap(zeros, zeros);
  dark = 0;
  for (int i = 0; i < MAXI_MAP_SIZE; ++i) dark += map[i];
  EXPECT_EQ(dark, 13);
  free(map);
}

}  // namespace
