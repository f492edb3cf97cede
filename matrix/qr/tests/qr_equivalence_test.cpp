// The faster paths of the QR encoder against the paths they replaced (qr_reference.cpp), over
// tables of cases: the penalty scores on made-up matrices rich in runs and finder-like patterns,
// the mask choice, the placement and the error correction of every model, version and level,
// the automatic segmentation, whole encodes through the public calls, the drawing of the dark
// modules on monochrome and colour targets, and the matrix that a measure leaves for the drawing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qr_encoder.h"
#include "qr_layout.h"
#include "qr_mask.h"
#include "qr_reference.h"
#include "qr_rs.h"
#include "qr_segment.h"
#include "qr_state.h"
#include "qr_tables.h"
#include "qr_test_matrix.h"

namespace {

struct Random {
  unsigned x;
  explicit Random(unsigned seed) : x(seed * 2654435761u + 1u) {}
  unsigned next(unsigned n) { return x = x * 1103515245u + 12345u, (x >> 8) % n; }
};

// The n x n modules of a byte matrix (23 bytes a row).
std::vector<unsigned char> Modules(const unsigned char* m, int n) {
  std::vector<unsigned char> v(size_t(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) v[size_t(y) * n + x] = QrModuleAt(m, x, y);
  return v;
}

// ---- Penalty scores on made-up matrices ----

// One line of n modules as runs: random runs, and finder-like patterns of width 1 to 7 whose
// light margins are a module short of 4u, exactly 4u or longer, on either side.
std::vector<unsigned char> Line(int n, Random& r) {
  std::vector<unsigned char> line;
  bool dark = r.next(2);
  while (int(line.size()) < n) {
    if (r.next(5) == 0) {
      const int u = 1 + int(r.next(r.next(3) ? 2 : 7));
      const int before = 4 * u - 1 + int(r.next(3)), after = 4 * u - 1 + int(r.next(3));
      const int runs[] = {before, u, u, 3 * u, u, u, after};
      for (int k = 0; k < 7; ++k)
        for (int i = 0; i < runs[k]; ++i) line.push_back(k % 2);
      dark = false;
    } else {
      const int length = 1 + int(r.next(r.next(4) ? 3 : 9));
      for (int i = 0; i < length; ++i) line.push_back(dark);
      dark = !dark;
    }
  }
  line.resize(size_t(n));
  return line;
}

enum Kind { kRandom, kSparse, kDense, kRuns, kRunsDown, kStripes, kAllDark, kAllLight, kChecker, kKinds };

// Fills the output matrix with a made-up symbol of side n; bits beyond column n are noise that
// no score may read.
void MakeUp(int n, Kind kind, Random& r) {
  qrSide = n;
  std::memset(qrOutputMatrix, 0, sizeof qrOutputMatrix);
  std::vector<std::vector<unsigned char>> lines;
  if (kind == kRuns || kind == kRunsDown)
    for (int i = 0; i < n; ++i) lines.push_back(Line(n, r));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool dark = false;
      switch (kind) {
        case kRandom: dark = r.next(2); break;
        case kSparse: dark = r.next(10) == 0; break;
        case kDense: dark = r.next(10) != 0; break;
        case kRuns: dark = lines[size_t(y)][size_t(x)]; break;
        case kRunsDown: dark = lines[size_t(x)][size_t(y)]; break;
        case kStripes: dark = (x / (1 + y % 5)) % 2; break;
        case kAllDark: dark = true; break;
        case kAllLight: dark = false; break;
        default: dark = (x + y) % 2; break;
      }
      if (dark) QrSetModule(qrOutputMatrix, x, y);
    }
  if (n % 8)
    for (int y = 0; y < n; ++y)
      qrOutputMatrix[y * QR_ROW_BYTES + n / 8] |= static_cast<unsigned char>(r.next(256) << (n % 8));
}

std::vector<int> AllSides() {
  std::vector<int> sides = {11, 13, 15, 17};
  for (int n = 21; n <= 177; n += 4) sides.push_back(n);
  return sides;
}

TEST(QrEquivalence, PenaltyScoresOfMadeUpMatrices) {
  Random r(1);
  for (int n : AllSides())
    for (int kind = 0; kind < kKinds; ++kind)
      for (int round = 0; round < (kind == kRuns || kind == kRunsDown ? 6 : 1); ++round) {
        MakeUp(n, Kind(kind), r);
        const int blocks = qr_reference::QrPenaltyBlocks();
        const int full = qr_reference::QrPenaltyRunsFinderBalance();
        ASSERT_EQ(blocks, QrPenaltyBlocks()) << "n " << n << " kind " << kind;
        ASSERT_EQ(full, QrPenaltyRunsFinderBalance()) << "n " << n << " kind " << kind;
      }
}

TEST(QrEquivalence, FinderLikePatternsAtEveryWidthAndPlace) {
  // One pattern of width u at every position of a light row and of a light column, margins
  // cut by the edge or by a dark module at 4u - 1, 4u and 4u + 1.
  for (int n : {21, 57, 177})
    for (int u = 1; u <= 8 && 7 * u <= n; ++u)
      for (int p = 0; p + 7 * u <= n; ++p)
        for (int blocker = 0; blocker < 4; ++blocker)
          for (int down = 0; down < 2; ++down) {
            qrSide = n;
            std::memset(qrOutputMatrix, 0, sizeof qrOutputMatrix);
            auto set = [&](int i) {
              if (i < 0 || i >= n) return;
              if (down) QrSetModule(qrOutputMatrix, n / 2, i);
              else QrSetModule(qrOutputMatrix, i, n / 2);
            };
            for (int i = 0; i < u; ++i) set(p + i), set(p + 6 * u + i);
            for (int i = 2 * u; i < 5 * u; ++i) set(p + i);
            if (blocker) set(p - 4 * u + blocker - 2), set(p + 11 * u - blocker + 1);
            ASSERT_EQ(qr_reference::QrPenaltyRunsFinderBalance(), QrPenaltyRunsFinderBalance())
                << "n " << n << " u " << u << " p " << p << " blocker " << blocker << " down " << down;
          }
}

// ---- Symbol construction and mask choice of real symbols ----

void SetUpSymbol(int model, int version, int level) {
  qrModel = model;
  qrVersion = version;
  qrLevel = level;
  qrSide = QrSymbolSide(model, version);
  const QrCapacity c = QrCapacityOf(model, version, level);
  qrTotalCodewords = c.total;
  qrDataCodewords = c.data;
  qrBlockCount = c.blocks;
}

void RandomCodewords(Random& r) {
  std::memset(qrCodewords, 0, sizeof qrCodewords);
  for (int i = 0; i < QrDataCapacity(qrModel, qrVersion, qrLevel); ++i)
    qrCodewords[i] = static_cast<unsigned char>(r.next(256));
}

struct Combination {
  int model, version, level;
};

std::vector<Combination> EveryCombination() {
  std::vector<Combination> all;
  for (int model = 0; model < 3; ++model)
    for (int v = 0; v < QrVersionCount(model); ++v)
      for (int level = 0; level < 4; ++level)
        if (QrCapacityOf(model, v, level).data) all.push_back({model, v, level});
  return all;
}

TEST(QrEquivalence, ErrorCorrectionAndPlacementOfEveryVersionAndLevel) {
  Random r(2);
  static unsigned char data[QR_CODEWORD_BYTES], expected[QR_CODEWORD_BYTES];
  static unsigned char expectedPattern[QR_MATRIX_BYTES];
  for (const Combination& c : EveryCombination())
    for (int round = 0; round < 2; ++round) {
      SetUpSymbol(c.model, c.version, c.level);
      RandomCodewords(r);
      std::memcpy(data, qrCodewords, sizeof data);
      ASSERT_TRUE(qr_reference::QrAddErrorCorrection());
      std::memcpy(expected, qrCodewords, sizeof expected);
      qr_reference::QrPlaceModules();
      std::memcpy(expectedPattern, QrPatternMatrix, sizeof expectedPattern);
      const std::vector<unsigned char> expectedFree = Modules(QrFreeMatrix, qrSide);
      std::memcpy(qrCodewords, data, sizeof data);
      ASSERT_TRUE(QrAddErrorCorrection());
      ASSERT_EQ(0, std::memcmp(expected, qrCodewords, sizeof expected))
          << "model " << c.model << " v" << c.version + 1 << " level " << c.level;
      if (c.model == QR_MODEL2) {  // the block layout that the interleave reads
        EXPECT_EQ(qr_reference::qrBlockEc, qrBlockEc);
        EXPECT_EQ(qr_reference::qrShortDataLength, qrShortDataLength);
        EXPECT_EQ(qr_reference::qrShortBlocks, qrShortBlocks);
        EXPECT_EQ(qr_reference::qrLongBlocks, qrLongBlocks);
      }
      QrPlaceModules();
      ASSERT_EQ(Modules(expectedPattern, qrSide), Modules(QrPatternMatrix, qrSide))
          << "model " << c.model << " v" << c.version + 1 << " level " << c.level;
      ASSERT_EQ(expectedFree, Modules(QrFreeMatrix, qrSide));
    }
}

// Compares the mask choice (mask < 0) or a given mask from the current pattern and free
// matrices: the output matrix, the format modules left in the pattern matrix, the mask chosen.
void ExpectSameMasking(int mask, const std::string& what) {
  static unsigned char pattern[QR_MATRIX_BYTES];
  std::memcpy(pattern, QrPatternMatrix, sizeof pattern);
  qr_reference::qrLastMask = qrLastMask;
  qr_reference::QrChooseMask(mask);
  const std::vector<unsigned char> output = Modules(qrOutputMatrix, qrSide);
  const std::vector<unsigned char> formats = Modules(QrPatternMatrix, qrSide);
  std::memcpy(QrPatternMatrix, pattern, sizeof pattern);
  QrChooseMask(mask);
  ASSERT_EQ(qr_reference::qrLastMask, qrLastMask) << what;
  ASSERT_EQ(output, Modules(qrOutputMatrix, qrSide)) << what;
  ASSERT_EQ(formats, Modules(QrPatternMatrix, qrSide)) << what;
}

TEST(QrEquivalence, MaskChoiceOfEveryVersionAndLevel) {
  Random r(3);
  for (const Combination& c : EveryCombination())
    for (int round = 0; round < 3; ++round) {
      SetUpSymbol(c.model, c.version, c.level);
      RandomCodewords(r);
      QrAddErrorCorrection();
      QrPlaceModules();
      const std::string what = "model " + std::to_string(c.model) + " v" + std::to_string(c.version + 1) +
                               " level " + std::to_string(c.level) + " round " + std::to_string(round);
      ExpectSameMasking(-1, what);
      if (round == 0)
        for (int mask = 0; mask < (c.model == QR_MICRO ? 4 : 8); ++mask)
          ExpectSameMasking(mask, what + " mask " + std::to_string(mask));
    }
}

TEST(QrEquivalence, MaskChoiceFallsBackAlikeWhenNoCandidateRisesAboveTheFloor) {
  // An all-dark symbol with nothing free: every mask gives the same symbol. At Model 2 version
  // 40 its block count alone puts every candidate below the floor, so the last-chosen mask is
  // applied; no Model 1 symbol is large enough for that.
  for (int model : {QR_MODEL1, QR_MODEL2})
    for (int last : {0, 5, 13}) {
      SetUpSymbol(model, model == QR_MODEL1 ? 13 : 39, QR_LEVEL_H);
      for (int y = 0; y < qrSide; ++y) {
        std::memset(QrPatternMatrix + y * QR_ROW_BYTES, 0, QR_ROW_BYTES);
        std::memset(QrFreeMatrix + y * QR_ROW_BYTES, 0, QR_ROW_BYTES);
        for (int x = 0; x < qrSide; ++x) QrSetModule(QrPatternMatrix, x, y);
      }
      qrLastMask = last;
      ExpectSameMasking(-1, "model " + std::to_string(model) + " last " + std::to_string(last));
      if (model == QR_MODEL2) {
        EXPECT_EQ(last & 7, qrLastMask);
      }
    }
}

// ---- Automatic segmentation ----

// Raw input of mixed classes in runs: digits, alphanumerics, lower case, kanji, other bytes, a
// kanji lead byte without its trail.
std::string MixedInput(int length, Random& r) {
  const char alnum[] = "ABCZ $%*+-./:";
  std::string s;
  while (int(s.size()) < length) {
    const int kind = int(r.next(6)), run = 1 + int(r.next(r.next(3) ? 6 : 40));
    for (int i = 0; i < run; ++i) switch (kind) {
        case 0: s += char('0' + r.next(10)); break;
        case 1: s += alnum[r.next(sizeof alnum - 1)]; break;
        case 2: s += char('a' + r.next(26)); break;
        case 3: {
          const unsigned lead = r.next(4) ? 0x81 + r.next(31) : 0xE0 + r.next(12);
          unsigned trail = 0x40 + r.next(0xBD);
          if (trail == 0x7F || (lead == 0xEB && trail > 0xBF)) trail = 0x80;
          s += char(lead);
          s += char(trail);
          break;
        }
        case 4: s += char(0x80 + r.next(128)); break;
        default: s += char(r.next(2) ? 0x81 : 0xEB); break;
      }
  }
  s.resize(size_t(length));
  return s;
}

TEST(QrEquivalence, AutomaticSegmentation) {
  Random r(4);
  static unsigned char copyA[QR_RAW_BYTES], copyB[QR_RAW_BYTES];
  std::vector<std::string> inputs = {"1", "A", "a", "\x81", "\x81\x40", "12\x81\x40" "AB", std::string(7366, '7'),
                                     std::string(7372, '7'), std::string(7367, 'A')};
  for (int length : {2, 3, 5, 10, 40, 100, 300, 1000, 3000, 7000, 7372})
    for (int round = 0; round < 4; ++round) inputs.push_back(MixedInput(length, r));
  // More than 200 segments: alternating single classes that no merge joins.
  std::string many;
  for (int i = 0; i < 600; ++i) many += i % 2 ? std::string(12, '5') : std::string("\x93\x5F\x93\x5F");
  inputs.push_back(many);
  for (const std::string& in : inputs)
    for (int model = 0; model < 3; ++model)
      for (int level = 0; level < 4; ++level) {
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(in.data());
        const int count = int(in.size());
        qrModel = model;
        qrLevel = level;
        qrVersion = -1;
        const int takenA = qr_reference::QrSegmentData(qrSegments, raw, copyA, count);
        const int versionA = qrVersion, copiedA = qrCopyCount, segmentsA = qrSegmentCount;
        std::vector<QrSegment> a(qrSegments, qrSegments + qrSegmentCount);
        qrVersion = -1;
        const int takenB = QrSegmentData(qrSegments, raw, copyB, count);
        const std::string what = "length " + std::to_string(count) + " model " + std::to_string(model) +
                                 " level " + std::to_string(level);
        ASSERT_EQ(takenA, takenB) << what;
        ASSERT_EQ(versionA, qrVersion) << what;
        ASSERT_EQ(copiedA, qrCopyCount) << what;
        ASSERT_EQ(segmentsA, qrSegmentCount) << what;
        ASSERT_EQ(0, std::memcmp(copyA, copyB, size_t(copiedA))) << what;
        for (int s = 0; s < segmentsA; ++s) {
          ASSERT_EQ(a[size_t(s)].mode, qrSegments[s].mode) << what << " segment " << s;
          ASSERT_EQ(a[size_t(s)].length, qrSegments[s].length) << what << " segment " << s;
          ASSERT_EQ(a[size_t(s)].data - copyA, qrSegments[s].data - copyB) << what << " segment " << s;
        }
      }
  // The class of every character the classes depend on.
  for (int c = 0; c < 256; ++c)
    for (int t = 0; t < 256; ++t) {
      const unsigned char p[2] = {static_cast<unsigned char>(c), static_cast<unsigned char>(t)};
      ASSERT_EQ(qr_reference::QrCharClass(p, 2), QrCharClass(p, 2)) << c << " " << t;
      ASSERT_EQ(qr_reference::QrCharClass(p, 1), QrCharClass(p, 1)) << c;
    }
}

// ---- Whole encodes through the public calls ----

struct Input {
  int model, level, automatic;
  std::vector<std::pair<int, std::string>> segments;  // automatic: one entry, mode ignored
};

// The output matrix and side of the new encoder, then of the reference driver over the same
// segment list (automatic input segmented by the reference segmenter).
void ExpectSameEncode(const Input& in, const std::string& what) {
  QrSetParameters(in.model, in.level, in.automatic, 1, 0, 0);
  for (const auto& s : in.segments)
    QrAddData(s.first, reinterpret_cast<const unsigned char*>(s.second.data()), int(s.second.size()));
  int w = 0, h = 0;
  const int made = QrMakeSymbol(nullptr, &w, &h);
  const int side = made == 1 ? 0 : w;
  const std::vector<unsigned char> matrix = Modules(qrOutputMatrix, side);
  const int lastMask = qrLastMask;
  // The reference, from the same starting state.
  QrSetParameters(in.model, in.level, in.automatic, 1, 0, 0);
  for (const auto& s : in.segments)
    QrAddData(s.first, reinterpret_cast<const unsigned char*>(s.second.data()), int(s.second.size()));
  if (in.automatic) {
    static unsigned char copy[QR_RAW_BYTES];
    qr_reference::QrSegmentData(qrSegments, qrRawBuffer, copy, qrRawCount);
    for (int s = 0; s < qrSegmentCount; ++s) qrSegments[s].data = qrCopyArea + (qrSegments[s].data - copy);
    std::memcpy(qrCopyArea, copy, sizeof copy);
  }
  qr_reference::qrLastMask = lastMask;
  const int expected = side ? qr_reference::QrEncodeSymbol() : 0;
  ASSERT_EQ(expected, side) << what;
  ASSERT_EQ(Modules(qrOutputMatrix, side), matrix) << what;
  QrSetParameters(in.model, in.level, in.automatic, 1, 0, 0);
}

TEST(QrEquivalence, WholeEncodes) {
  Random r(5);
  std::vector<Input> inputs;
  for (int model = 0; model < 2; ++model)
    for (int level = 0; level < 4; ++level)
      for (int length : {1, 7, 30, 100, 250, 600, 1200, 2500, 4000, 7089})
        inputs.push_back({model, level, 1, {{0, MixedInput(length, r)}}});
  for (int level = 0; level < 3; ++level)
    for (int length : {1, 3, 6, 10, 16})
      inputs.push_back({QR_MICRO, level, 1, {{0, MixedInput(length, r)}}});
  for (int v = 0; v < 40; ++v)  // digits that fill each version at level L
    inputs.push_back({QR_MODEL2, QR_LEVEL_L, 1, {{0, std::string(size_t(7089 * (v + 1) / 40), char('0' + v % 10))}}});
  for (int level = 0; level < 3; ++level)
    for (int length : {1, 4, 9, 15, 21, 30})
      for (int mode = 0; mode < 4; ++mode) {
        std::string data;
        for (int i = 0; i < length; ++i)
          if (mode == 3) data += i % 2 ? "\xE4\xAA" : "\x93\x5F";
          else data += mode == 0 ? char('0' + r.next(10)) : mode == 1 ? char('A' + r.next(26)) : char(r.next(256));
        inputs.push_back({QR_MICRO, level, 0, {{mode, data}}});
      }
  inputs.push_back({QR_MODEL2, QR_LEVEL_L, 0, {{QR_NUMERIC, std::string(7089, '3')}}});
  inputs.push_back({QR_MODEL1, QR_LEVEL_M, 0, {{QR_NUMERIC, "123"}, {QR_BYTE, "xyz"}, {QR_ALPHANUMERIC, "AB-1"}}});
  int i = 0;
  for (const Input& in : inputs) ExpectSameEncode(in, "input " + std::to_string(i++));
}

// ---- Drawing of the dark modules ----

// A white 32-bit top-down DIB section in a memory DC, its pixels readable.
struct ColourCanvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  uint32_t* bits = nullptr;
  int width, height;
  ColourCanvas(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* p = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    old = SelectObject(dc, bitmap);
  }
  ~ColourCanvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<uint32_t> pixels() const {
    GdiFlush();
    return std::vector<uint32_t>(bits, bits + size_t(width) * height);
  }
};

// The same random picture on a monochrome or colour canvas (colours of every kind).
void Scribble(HDC dc, int w, int h, unsigned seed, bool colour) {
  Random r(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      SetPixel(dc, x, y, colour ? RGB(r.next(256), r.next(256), r.next(256)) : r.next(2) ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

TEST(QrEquivalence, DrawingTheDarkModulesOnMonochromeAndColourTargets) {
  Random r(6);
  struct Case {
    int model, length;
  } cases[] = {{QR_MICRO, 3}, {QR_MICRO, 20}, {QR_MODEL2, 10}, {QR_MODEL2, 200}, {QR_MODEL1, 300}, {QR_MODEL2, 2000}, {QR_MODEL2, 7089}};
  unsigned seed = 1;
  for (const Case& c : cases)
    for (int colour = 0; colour < 2; ++colour)
      for (int textColours = 0; textColours < 2; ++textColours) {
        std::string data;
        for (int i = 0; i < c.length; ++i) data += char('0' + r.next(10));
        const int side = QrEncodeForTest(c.model, QR_LEVEL_L, c.model == QR_MICRO ? QR_NUMERIC : -1, data);
        ASSERT_NE(0, side);
        const int size = side + 3;
        // The new drawing through the public call (it draws the measured matrix), then the
        // reference drawing of the same matrix on the same picture.
        auto draw = [&](HDC dc, bool reference) {
          Scribble(dc, size, size, seed, colour);
          if (textColours) {
            SetTextColor(dc, RGB(200, 30, 90));
            SetBkColor(dc, RGB(10, 250, 20));
          }
          if (reference) {
            qr_reference::DrawDarkModulesOf(dc, side);
          } else {
            int w = 0, h = 0;
            ASSERT_EQ(0, QrMakeSymbol(dc, &w, &h));
            ASSERT_EQ(side, w);
          }
          if (textColours) {
            EXPECT_EQ(RGB(200, 30, 90), GetTextColor(dc));
            EXPECT_EQ(RGB(10, 250, 20), GetBkColor(dc));
          }
        };
        const std::string what = "side " + std::to_string(side) + " colour " + std::to_string(colour) +
                                 " text colours " + std::to_string(textColours);
        if (colour) {
          ColourCanvas a(size, size), b(size, size);
          draw(a.dc, false);
          draw(b.dc, true);
          ASSERT_EQ(b.pixels(), a.pixels()) << what;
        } else {
          MonoCanvas a(size, size), b(size, size);
          draw(a.dc(), false);
          draw(b.dc(), true);
          ASSERT_EQ(b.read().dark, a.read().dark) << what;
        }
        ++seed;
      }
}

// ---- The matrix a measure leaves for the drawing ----

// Measure, then draw into a white monochrome canvas, with the measured matrix reused or the
// input encoded again; returns the results, the sizes and the pixels of every step.
std::vector<int> MeasureAndDraw(const Input& in, bool reuse, int extraMeasures, std::vector<unsigned char>* pixels) {
  qrReuseMeasuredMatrix = reuse;
  QrSetParameters(in.model, in.level, in.automatic, 1, 0, 0);
  for (const auto& s : in.segments)
    QrAddData(s.first, reinterpret_cast<const unsigned char*>(s.second.data()), int(s.second.size()));
  std::vector<int> results;
  for (int k = 0; k <= extraMeasures; ++k) {
    int w = -7, h = -9;
    results.push_back(QrMakeSymbol(nullptr, &w, &h));
    results.push_back(w);
    results.push_back(h);
  }
  MonoCanvas canvas(180, 180);
  int w = -7, h = -9;
  results.push_back(QrMakeSymbol(canvas.dc(), &w, &h));
  results.push_back(w);
  results.push_back(h);
  results.push_back(qrSegmentCount);
  results.push_back(qrRawCount);
  // A second drawing has no input left.
  MonoCanvas after(8, 8);
  results.push_back(QrMakeSymbol(after.dc(), &w, &h));
  *pixels = canvas.read().dark;
  qrReuseMeasuredMatrix = true;
  return results;
}

TEST(QrEquivalence, TheDrawingUsesTheMatrixOfTheMeasure) {
  Random r(7);
  std::vector<Input> inputs = {
      {QR_MODEL2, QR_LEVEL_M, 1, {{0, "MEASURE THEN DRAW 0123456789"}}},
      {QR_MODEL2, QR_LEVEL_L, 1, {{0, std::string(7089, '9')}}},
      {QR_MODEL2, QR_LEVEL_H, 1, {{0, MixedInput(1200, r)}}},
      {QR_MODEL1, QR_LEVEL_Q, 1, {{0, MixedInput(150, r)}}},
      {QR_MODEL1, QR_LEVEL_L, 0, {{QR_NUMERIC, "123"}, {QR_ALPHANUMERIC, "ab"}}},
      {QR_MICRO, QR_LEVEL_L, 0, {{QR_NUMERIC, "12345"}}},
      {QR_MICRO, QR_LEVEL_M, 0, {{QR_NUMERIC, ""}, {QR_NUMERIC, "1"}}},
      {QR_MICRO, QR_LEVEL_Q, 0, {{QR_BYTE, "micro"}}},
      {QR_MODEL2, QR_LEVEL_H, 0, {{QR_BYTE, std::string(1274, 'x')}}},  // fits no version
      {QR_MODEL2, QR_LEVEL_L, 1, {{0, ""}}},                             // no input
      {QR_MICRO, QR_LEVEL_H, 0, {{QR_NUMERIC, "1"}}},                    // no Micro QR at H
      {3, QR_LEVEL_L, 0, {{QR_NUMERIC, "1"}}},                           // no such model
  };
  for (size_t i = 0; i < inputs.size(); ++i)
    for (int extra = 0; extra < 3; ++extra) {
      std::vector<unsigned char> reused, encodedAgain;
      const std::vector<int> a = MeasureAndDraw(inputs[i], true, extra, &reused);
      const std::vector<int> b = MeasureAndDraw(inputs[i], false, extra, &encodedAgain);
      EXPECT_EQ(b, a) << "input " << i << " measures " << extra + 1;
      EXPECT_EQ(encodedAgain, reused) << "input " << i << " measures " << extra + 1;
    }
  // Input added after a measure is encoded with what was there, as the encode without reuse
  // does; so is a measure after a drawing in explicit mode that keeps its version.
  std::vector<unsigned char> matrices[2];
  for (int reuse = 0; reuse < 2; ++reuse) {
    qrReuseMeasuredMatrix = reuse;
    QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
    QrAddData(0, reinterpret_cast<const unsigned char*>("FIRST"), 5);
    int w = 0, h = 0;
    ASSERT_EQ(21 * 21, QrMakeSymbol(nullptr, &w, &h));
    const std::string more(100, '8');
    QrAddData(0, reinterpret_cast<const unsigned char*>(more.data()), int(more.size()));
    ASSERT_NE(1, QrMakeSymbol(nullptr, &w, &h)) << reuse;
    matrices[reuse] = QrMatrixRaster().dark;
    qrReuseMeasuredMatrix = true;
  }
  EXPECT_EQ(matrices[0], matrices[1]);
}

}  // namespace
