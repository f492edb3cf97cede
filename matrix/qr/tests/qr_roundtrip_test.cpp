// Round trips through an independent decoder: every Model 2 version and level in every mode,
// every Micro QR version and level, structured append. Each symbol is filled to the largest
// data its version holds, and one character more must need a larger symbol.
#include <gtest/gtest.h>

#include <vector>

#include "decoder.h"
#include "qr_tables.h"
#include "qr_test_matrix.h"

namespace {

const char kAlnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// n characters of a mode (kanji: n two-byte characters), varied so every mask sees real data.
std::string Characters(int mode, int n, unsigned seed) {
  std::string s;
  unsigned x = seed * 2654435761u + 12345u;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7FFF; };
  for (int i = 0; i < n; ++i) {
    switch (mode) {
      case QR_NUMERIC: s += char('0' + next() % 10); break;
      case QR_ALPHANUMERIC: s += kAlnum[next() % 45]; break;
      case QR_BYTE: s += char(next() % 256); break;
      default: {
        s += char(0x89 + next() % 15);  // first-level kanji rows
        unsigned trail = 0x40 + next() % 0xBC;
        if (trail == 0x7F) trail = 0x80;
        s += char(trail);
      }
    }
  }
  return s;
}

int CountBits(int version, int mode) {
  return QrGroupCountBits(QrCountGroup(version), mode);
}

// Largest character count of one explicit segment that Model 2 version index v holds at level.
int Model2MaxCharacters(int v, int level, int mode) {
  const int bits = 8 * QrCapacityOf(QR_MODEL2, v, level).data - 4 - CountBits(v, mode);
  switch (mode) {
    case QR_NUMERIC: return 3 * (bits / 10) + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    case QR_ALPHANUMERIC: return 2 * (bits / 11) + (bits % 11 >= 6 ? 1 : 0);
    case QR_BYTE: return bits / 8;
    default: return bits / 13;
  }
}

struct Case {
  std::string name, data, path;
  int side;
};

// The decoder needs more than two pixels a module to find the largest symbols.
void WriteCase(Case& c) { c.path = WriteImage(QrMatrixRaster(), c.name, qrSide > 120 ? 4 : 2, 4); }

void ExpectAllDecoded(const std::vector<Case>& cases, const std::string& format) {
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(c.path);
  auto results = ZxingReadMany(paths, format);
  for (const Case& c : cases) {
    const auto& r = results[c.path];
    ASSERT_EQ(1u, r.size()) << c.name;
    EXPECT_EQ(c.data, r[0].bytes) << c.name;
  }
}

const char* const kLevelNames = "LMQH";
const char* const kModeNames[] = {"numeric", "alnum", "byte", "kanji"};

class Model2RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(Model2RoundTrip, EveryVersionAndLevelFilledToCapacity) {
  const int mode = GetParam();
  std::vector<Case> cases;
  for (int v = 0; v < 40; ++v)
    for (int level = 0; level < 4; ++level) {
      const int n = Model2MaxCharacters(v, level, mode);
      Case c;
      c.name = std::string("qr2_") + kModeNames[mode] + "_v" + std::to_string(v + 1) + kLevelNames[level];
      c.data = Characters(mode, n, unsigned(v * 4 + level));
      std::string more = c.data + Characters(mode, 1, 7);
      const int grown = QrEncodeForTest(QR_MODEL2, level, mode, more);
      EXPECT_EQ(v == 39 ? 0 : 4 * v + 25, grown) << c.name << " plus one character";
      ASSERT_EQ(4 * v + 21, QrEncodeForTest(QR_MODEL2, level, mode, c.data)) << c.name;
      WriteCase(c);
      cases.push_back(c);
    }
  ExpectAllDecoded(cases, "QRCode");
}

INSTANTIATE_TEST_SUITE_P(Modes, Model2RoundTrip, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(kModeNames[info.param]); });

// Automatic mode over mixed text: digits, capitals, lower case, kanji and control bytes.
TEST(Model2RoundTrip, AutomaticMixedInputAtEveryVersionAndLevel) {
  const std::string pieces[] = {"0312345678", "ABC-123 ", "hello, ", "\x93\x5F\xE4\xAA", "\x01\xFF",
                                "99999999999999", "QR CODE:", "\x88\x9F"};
  std::vector<Case> cases;
  for (int v = 0; v < 40; ++v)
    for (int level = 0; level < 4; ++level) {
      // About three quarters of the byte capacity, so the symbols spread over the versions.
      const int target = Model2MaxCharacters(v, level, QR_BYTE) * 3 / 4 + 1;
      std::string data;
      for (int i = 0; int(data.size()) < target; ++i) data += pieces[(i * 5 + v + level) % 8];
      Case c;
      c.name = "qr2_auto_v" + std::to_string(v + 1) + kLevelNames[level];
      c.data = data;
      ASSERT_NE(0, QrEncodeForTest(QR_MODEL2, level, -1, data)) << c.name;
      WriteCase(c);
      cases.push_back(c);
    }
  ExpectAllDecoded(cases, "QRCode");
}

// Largest data of each Micro QR version and level, by mode (0: the mode is not allowed).
struct MicroCapacity {
  int version, level, numeric, alnum, byte, kanji;
};
const MicroCapacity kMicroCapacities[] = {
    {0, 0, 5, 0, 0, 0},    {1, 0, 10, 6, 0, 0},   {1, 1, 8, 5, 0, 0},   {2, 0, 23, 14, 9, 6},
    {2, 1, 18, 11, 7, 4},  {3, 0, 35, 21, 15, 9}, {3, 1, 30, 18, 13, 8}, {3, 2, 21, 13, 9, 5},
};

TEST(MicroRoundTrip, EveryVersionAndLevelFilledToCapacity) {
  std::vector<Case> cases;
  for (const MicroCapacity& m : kMicroCapacities) {
    const int limits[] = {m.numeric, m.alnum, m.byte, m.kanji};
    for (int mode = 0; mode < 4; ++mode) {
      if (!limits[mode]) continue;
      Case c;
      c.name = "micro_M" + std::to_string(m.version + 1) + kLevelNames[m.level] + "_" + kModeNames[mode];
      c.data = Characters(mode, limits[mode], unsigned(m.version * 16 + m.level * 4 + mode));
      const int side = 2 * m.version + 11;
      ASSERT_EQ(side, QrEncodeForTest(QR_MICRO, m.level, mode, c.data)) << c.name;
      WriteCase(c);
      cases.push_back(c);
      const int grown = QrEncodeForTest(QR_MICRO, m.level, mode, c.data + Characters(mode, 1, 3));
      EXPECT_TRUE(grown == 0 || grown > side) << c.name << " plus one character";
    }
  }
  // Automatic mode is open to Micro QR as well.
  Case automatic{"micro_auto", "AB12345678cd", "", 0};
  ASSERT_NE(0, QrEncodeForTest(QR_MICRO, QR_LEVEL_L, -1, automatic.data));
  WriteCase(automatic);
  cases.push_back(automatic);
  ExpectAllDecoded(cases, "MicroQRCode");
}

TEST(Model2RoundTrip, StructuredAppendHeaderReadsBack) {
  ASSERT_NE(0, QrEncodeForTest(QR_MODEL2, QR_LEVEL_M, -1, "PART TWO", 3, 2, 0x5A));
  const std::string path = WriteImage(QrMatrixRaster(), "qr2_append", 3);
  auto r = ZxingRead(path, "QRCode");
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ("PART TWO", r[0].bytes);
  EXPECT_EQ("symbol 2 of 3 (parity/id: '90')", r[0].fields["Structured Append"]);
}

}  // namespace
