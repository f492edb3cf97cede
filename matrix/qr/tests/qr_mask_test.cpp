// Data masking: pattern bytes, the penalty counts and the mask choice.
#include "qr_mask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qr_layout.h"
#include "qr_state.h"
#include "qr_test_gf.h"

namespace {

void Fill(int n, bool (*dark)(int x, int y)) {
  qrSide = n;
  std::memset(qrOutputMatrix, 0, sizeof qrOutputMatrix);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (dark(x, y)) QrSetModule(qrOutputMatrix, x, y);
}


TEST(QrApplyMaskPattern, EveryPatternOnEveryFreeModuleOfTheLargestSymbol) {
  qrSide = 177;
  std::memset(QrFreeMatrix, 0xFF, sizeof QrFreeMatrix);
  for (int p = 0; p < 8; ++p) {
    QrApplyMaskPattern(p);
    int wrong = 0;
    for (int y = 0; y < 177; ++y)
      for (int x = 0; x < 177; ++x) wrong += QrModuleAt(qrOutputMatrix, x, y) != QrTestMaskBit(p, y, x);
    EXPECT_EQ(0, wrong) << "pattern " << p;
  }
  // Only free modules carry the pattern.
  std::memset(QrFreeMatrix, 0, sizeof QrFreeMatrix);
  QrApplyMaskPattern(1);
  EXPECT_FALSE(QrModuleAt(qrOutputMatrix, 0, 0));
}

TEST(QrPenaltyBlocks, CountsEvery2x2BlockInsideTheSymbol) {
  Fill(21, [](int, int) { return false; });
  EXPECT_EQ(400, QrPenaltyBlocks());
  Fill(21, [](int, int) { return true; });
  EXPECT_EQ(400, QrPenaltyBlocks());
  Fill(21, [](int x, int y) { return (x + y) % 2 == 0; });
  EXPECT_EQ(0, QrPenaltyBlocks());
  // Stripes two modules wide: blocks only inside a stripe, across byte boundaries too.
  Fill(25, [](int x, int) { return (x / 2) % 2 == 0; });
  EXPECT_EQ(24 * 12, QrPenaltyBlocks());  // 12 two-wide stripes; column 24 has no partner
  // Bits beyond the last column never form a block (stored as zero, that is light).
  Fill(17, [](int x, int) { return x < 16; });
  EXPECT_EQ(16 * 15, QrPenaltyBlocks());
}

bool Checker(int x, int y) { return (x + y) % 2 == 0; }

TEST(QrPenaltyRunsFinderBalance, BalanceAgainstWholePercentSteps) {
  // 221 of 441 dark: 221 / (441 / 100) = 55 percent, one 5 % step; no runs, no finders.
  Fill(21, Checker);
  EXPECT_EQ(10, QrPenaltyRunsFinderBalance());
  Fill(21, [](int x, int y) { return (x + y) % 2 == 1 || (y == 0 && x < 2); });  // 221 dark
  // Runs of 3 modules in row 0 and column 0 only: same balance, no N1.
  EXPECT_EQ(10, QrPenaltyRunsFinderBalance());
}

TEST(QrPenaltyRunsFinderBalance, RunsOfFiveOrMoreModules) {
  // A dark run in row 10 of the checkerboard, its ends kept light; the columns get runs of 3.
  struct {
    int length, penalty;
  } cases[] = {{4, 0}, {5, 3}, {8, 6}};
  for (const auto& c : cases) {
    Fill(21, Checker);
    for (int x = 2; x < 2 + c.length; ++x) QrSetModule(qrOutputMatrix, x, 10);
    QrClearModule(qrOutputMatrix, 1, 10);
    QrClearModule(qrOutputMatrix, 2 + c.length, 10);
    EXPECT_EQ(10 + c.penalty, QrPenaltyRunsFinderBalance()) << c.length;
  }
}

// Penalty of a 41-module symbol, all light but row 20, given as alternating runs from a light one.
int RowScore(const std::vector<int>& runs) {
  qrSide = 41;
  std::memset(qrOutputMatrix, 0, sizeof qrOutputMatrix);
  int x = 0;
  for (size_t k = 0; k < runs.size(); ++k)
    for (int i = 0; i < runs[k]; ++i, ++x)
      if (k % 2) QrSetModule(qrOutputMatrix, x, 20);
  return QrPenaltyRunsFinderBalance();
}

TEST(QrPenaltyRunsFinderBalance, FinderLikePatternNeedsAMarginOfFourTimesItsWidth) {
  // Each case against the same runs in the order 1:1:1:1:3, which is no finder-like pattern:
  // same dark modules, same runs, same columns, so the difference is the 40 of N3 or nothing.
  // The pattern sits between single dark modules, with light runs before and after it.
  struct {
    int before, u, after, penalty;
  } cases[] = {
      {4, 1, 3, 40},  {3, 1, 4, 40},  {3, 1, 3, 0},   // u = 1 needs four light modules
      {8, 2, 7, 40},  {7, 2, 8, 40},  {7, 2, 7, 0},   // u = 2 needs eight, not four
  };
  for (const auto& c : cases) {
    const int u = c.u;
    const int finder = RowScore({10, 1, c.before, u, u, 3 * u, u, u, c.after, 1});
    const int other = RowScore({10, 1, c.before, u, u, u, u, 3 * u, c.after, 1});
    EXPECT_EQ(c.penalty, finder - other) << c.before << " " << u << " " << c.after;
  }
  // The symbol's edge is a long light run.
  EXPECT_EQ(40, RowScore({0, 2, 2, 6, 2, 2, 7, 1}) - RowScore({0, 2, 2, 2, 2, 6, 7, 1}));
}

TEST(QrChooseMask, MicroQrTakesTheBestEdgeScoreAndWritesItsReference) {
  qrModel = QR_MICRO;
  qrLevel = QR_LEVEL_L;
  qrVersion = 1;
  qrSide = 13;
  std::memset(QrPatternMatrix, 0, sizeof QrPatternMatrix);
  std::memset(QrFreeMatrix, 0, sizeof QrFreeMatrix);
  for (int y = 1; y < 13; ++y)
    for (int x = 1; x < 13; ++x)
      if (x > 8 || y > 8) QrSetModule(QrFreeMatrix, x, y);
  // Light data: the edges show the mask patterns alone; the expected winner is worked out here.
  QrChooseMask(-1);
  int best = -1, bestScore = -1;
  const int patterns[] = {1, 4, 6, 7};
  for (int r = 0; r < 4; ++r) {
    int s1 = 0, s2 = 0;
    for (int i = 1; i < 13; ++i) {
      s1 += QrTestMaskBit(patterns[r], 12, i);
      s2 += QrTestMaskBit(patterns[r], i, 12);
    }
    const int score = s1 <= s2 ? 16 * s1 + s2 : 16 * s2 + s1;
    if (score > bestScore) bestScore = score, best = r;
  }
  EXPECT_EQ(best, qrLastMask);
  EXPECT_EQ(bestScore, QrMicroMaskScore());
  int format = 0;
  for (int i = 0; i < 8; ++i) format |= QrModuleAt(qrOutputMatrix, 8, i + 1) << i;
  for (int i = 8; i < 15; ++i) format |= QrModuleAt(qrOutputMatrix, 15 - i, 8) << i;
  EXPECT_EQ((1 << 2) | best, (format ^ 0x4445) >> 10);  // M2-L is symbol number 1
  // A given reference is applied without scoring.
  QrChooseMask(2);
  EXPECT_EQ(QrTestMaskBit(6, 12, 12), QrModuleAt(qrOutputMatrix, 12, 12));
  EXPECT_EQ(best, qrLastMask);
}

}  // namespace
