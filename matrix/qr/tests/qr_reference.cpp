// The QR encoder's paths as they were before they were made faster, kept as the reference that
// the equivalence tests compare the new paths with: masking and its penalty scores, module
// placement, Reed-Solomon error correction, automatic segmentation, the drawing of the dark
// modules and the encode driver that strings them together. Frozen copies: do not edit them to
// follow the encoder; a difference between the two is what the tests are there to catch.
#include "qr_reference.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qr_bitstream.h"
#include "qr_layout.h"
#include "qr_state.h"
#include "qr_tables.h"
#include "qr_version.h"

namespace qr_reference {

// ---- qr_mask.cpp ----
int qrLastMask;

namespace {

constexpr bool MaskBit(int pattern, int i, int j) {
  switch (pattern) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

// Mask bytes of the eight patterns by row phase (row mod 12) and byte phase (byte mod 3):
// every pattern repeats within 12 rows and 24 columns.
struct MaskBytes {
  unsigned char v[8][12][3];
  constexpr MaskBytes() : v() {
    for (int p = 0; p < 8; ++p)
      for (int r = 0; r < 12; ++r)
        for (int b = 0; b < 3; ++b) {
          int byte = 0;
          for (int bit = 0; bit < 8; ++bit)
            if (MaskBit(p, r, b * 8 + bit)) byte |= 1 << bit;
          v[p][r][b] = static_cast<unsigned char>(byte);
        }
  }
};
constexpr MaskBytes kMaskBytes;

// Data mask patterns of the Micro QR mask references 0 to 3.
const int kMicroPatterns[4] = {1, 4, 6, 7};

const int kScoreStart = 20888;
const int kScoreFloor = -32768;

struct Runs {
  unsigned char length[QR_MATRIX_ROWS + 2];
  int count;
};

// Colour changes of one line: the positions where a module differs from the one before it
// (the area before the line counting as light).
struct Changes {
  unsigned char at[QR_MATRIX_ROWS + 1];
  int count;
};

// Runs of a line of n modules from its colour changes, beginning with a light run (0 when the
// line begins dark) and ending with a light run (0 when it ends dark).
void RunsFromChanges(const Changes& c, int n, Runs& runs) {
  int from = 0;
  for (int i = 0; i < c.count; ++i) {
    runs.length[i] = static_cast<unsigned char>(c.at[i] - from);
    from = c.at[i];
  }
  runs.length[c.count] = static_cast<unsigned char>(n - from);
  runs.count = c.count + 1;
  if (c.count % 2) runs.length[runs.count++] = 0;
}

// Bits set in a byte.
struct BitCounts {
  unsigned char v[256];
  constexpr BitCounts() : v() {
    for (int i = 1; i < 256; ++i) v[i] = static_cast<unsigned char>(v[i / 2] + (i & 1));
  }
};
constexpr BitCounts kBitCount;

const int kLineWords = (QR_MATRIX_ROWS + 31) / 32;

int LinePenalty(Runs& runs) {
  int penalty = 0;
  for (int i = 0; i < runs.count; ++i) {
    const int length = runs.length[i];
    penalty += length >= 5 ? length - 2 : 0;
  }
  // The area around the symbol is one long light run.
  runs.length[0] = 127;
  if (runs.count > 1) runs.length[runs.count - 1] = 127;
  const unsigned char* r = runs.length;
  for (int j = 1; j + 5 < runs.count; j += 2) {
    const int u = r[j];
    // The centre run three times as long is the rare condition: tested first.
    if (r[j + 2] == 3 * u && r[j + 1] == u && r[j + 3] == u && r[j + 4] == u &&
        (r[j - 1] >= 4 * u || r[j + 5] >= 4 * u))
      penalty += 40;
  }
  return penalty;
}

}  // namespace

void QrApplyMaskPattern(int pattern) {
  const int n = qrSide, bytes = (n + 7) / 8;
  for (int y = 0; y < n; ++y) {
    const unsigned char* maskRow = kMaskBytes.v[pattern][y % 12];
    const unsigned char* free = QrFreeMatrix + y * QR_ROW_BYTES;
    unsigned char* out = qrOutputMatrix + y * QR_ROW_BYTES;
    for (int b = 0; b < bytes; ++b) out[b] = maskRow[b % 3] & free[b];
  }
}

void QrApplyMask(int pattern, int formatMask) {
  QrPlaceFormatInfo(formatMask);
  QrApplyMaskPattern(pattern);
  const int n = qrSide, bytes = (n + 7) / 8;
  for (int y = 0; y < n; ++y) {
    const unsigned char* pat = QrPatternMatrix + y * QR_ROW_BYTES;
    unsigned char* out = qrOutputMatrix + y * QR_ROW_BYTES;
    for (int b = 0; b < bytes; ++b) out[b] ^= pat[b];
  }
}

int QrPenaltyBlocks() {
  const int n = qrSide, bytes = (n + 7) / 8;
  int count = 0;
  for (int y = 0; y + 1 < n; ++y) {
    const unsigned char* r0 = qrOutputMatrix + y * QR_ROW_BYTES;
    const unsigned char* r1 = r0 + QR_ROW_BYTES;
    for (int b = 0; b < bytes; ++b) {
      // Bit k of a pair word: modules k and k + 1 of this byte (k = 7 reaches the next byte).
      const bool more = b + 1 < bytes;
      const unsigned dark = (r0[b] & r1[b]) | (more ? unsigned(r0[b + 1] & r1[b + 1]) << 8 : 0);
      const unsigned light = ~(r0[b] | r1[b] | (more ? unsigned(r0[b + 1] | r1[b + 1]) << 8 : 0));
      unsigned pairs = ((dark & (dark >> 1)) | (light & (light >> 1))) & 0xFF;
      const int lastLeft = n - 2 - b * 8;  // highest bit whose pair lies inside the symbol
      if (lastLeft < 7) pairs &= (1u << (lastLeft + 1)) - 1;
      count += kBitCount.v[pairs];
    }
  }
  return count;
}

int QrPenaltyRunsFinderBalance() {
  // Runs come from colour changes found a word at a time: along a row from the row shifted by
  // one module, down the columns from the XOR of adjacent rows.
  const int n = qrSide;
  static Changes columns[QR_MATRIX_ROWS];
  uint32_t previous[kLineWords] = {}, row[kLineWords];
  uint32_t lastWordMask = (n % 32) ? (1u << (n % 32)) - 1 : ~0u;
  const int words = (n + 31) / 32;
  for (int x = 0; x < n; ++x) columns[x].count = 0;
  int dark = 0, penalty = 0;
  Runs runs;
  Changes changes;
  for (int y = 0; y < n; ++y) {
    std::memset(row, 0, sizeof row);
    std::memcpy(row, qrOutputMatrix + y * QR_ROW_BYTES, size_t((n + 7) / 8));
    row[words - 1] &= lastWordMask;
    changes.count = 0;
    uint32_t carry = 0;
    for (int w = 0; w < words; ++w) {
      const uint32_t bits = row[w];
      dark += kBitCount.v[bits & 0xFF] + kBitCount.v[(bits >> 8) & 0xFF] +
              kBitCount.v[(bits >> 16) & 0xFF] + kBitCount.v[bits >> 24];
      uint32_t across = bits ^ ((bits << 1) | carry);
      uint32_t down = bits ^ previous[w];
      carry = bits >> 31;
      if (w == words - 1) across &= lastWordMask;
      for (; across; across &= across - 1)
        changes.at[changes.count++] = static_cast<unsigned char>(32 * w + __builtin_ctz(across));
      for (; down; down &= down - 1) {
        Changes& c = columns[32 * w + __builtin_ctz(down)];
        c.at[c.count++] = static_cast<unsigned char>(y);
      }
      previous[w] = bits;
    }
    RunsFromChanges(changes, n, runs);
    penalty += LinePenalty(runs);
  }
  for (int x = 0; x < n; ++x) {
    RunsFromChanges(columns[x], n, runs);
    penalty += LinePenalty(runs);
  }
  const int percent = dark / (n * n / 100);
  int k = (percent - 50) / 5;
  if (k < 0) k = -k;
  return penalty + 10 * k;
}

int QrMicroMaskScore() {
  const int n = qrSide;
  int sum1 = 0, sum2 = 0;
  for (int i = 1; i < n; ++i) {
    sum1 += QrModuleAt(qrOutputMatrix, i, n - 1);
    sum2 += QrModuleAt(qrOutputMatrix, n - 1, i);
  }
  return sum1 <= sum2 ? 16 * sum1 + sum2 : 16 * sum2 + sum1;
}

void QrChooseMask(int mask) {
  if (qrModel == QR_MICRO) {
    if (mask < 0) {
      int best = kScoreFloor;
      mask = qrLastMask & 3;
      for (int r = 0; r < 4; ++r) {
        QrApplyMask(kMicroPatterns[r], r);
        const int s = QrMicroMaskScore();
        if (s > best) {
          best = s;
          mask = r;
        }
      }
      qrLastMask = mask;
    }
    QrApplyMask(kMicroPatterns[mask & 3], mask & 3);
    return;
  }
  if (mask < 0) {
    int slotMask[3] = {0, 0, 0}, slotValue[3] = {kScoreFloor, kScoreFloor, kScoreFloor};
    for (int m = 0; m < 8; ++m) {
      QrApplyMask(m, m);
      const int value = kScoreStart - 3 * QrPenaltyBlocks();
      int at = 3;
      while (at > 0 && value > slotValue[at - 1]) --at;
      if (at == 3) continue;
      for (int s = 2; s > at; --s) {
        slotMask[s] = slotMask[s - 1];
        slotValue[s] = slotValue[s - 1];
      }
      slotMask[at] = m;
      slotValue[at] = value;
    }
    int best = kScoreFloor;
    mask = qrLastMask & 7;
    for (int s = 0; s < 3; ++s) {
      QrApplyMask(slotMask[s], slotMask[s]);
      slotValue[s] -= QrPenaltyRunsFinderBalance();
      if (slotValue[s] > best) {
        best = slotValue[s];
        mask = slotMask[s];
      }
    }
    qrLastMask = mask;
  }
  QrApplyMask(mask & 7, mask & 7);
}

// ---- qr_placement.cpp ----
// Placement of the codeword bits: the zigzag of Model 2 and Micro QR, the fixed blocks of Model 1.

unsigned char QrInterleavedCodewords[QR_CODEWORD_BYTES];

namespace {
// Bits of codewords[0..count) into the free modules, in two-column strips from the right,
// the first one upward. Model 2 skips the vertical timing column; Micro QR stops at column 1.
void Zigzag(const unsigned char* codewords, int count) {
  const int n = qrSide;
  const int lastLeft = qrModel == QR_MICRO ? 1 : 0;
  const int totalBits = 8 * count;
  int bit = 0;
  bool upward = true;
  for (int right = n - 1; right - 1 >= lastLeft && bit < totalBits; right -= 2) {
    if (qrModel == QR_MODEL2 && right == 6) right = 5;
    for (int step = 0; step < n && bit < totalBits; ++step) {
      const int y = upward ? n - 1 - step : step;
      const unsigned char* row = QrFreeMatrix + y * QR_ROW_BYTES;
      for (int x = right; x >= right - 1 && bit < totalBits; --x) {
        if (!((row[x >> 3] >> (x & 7)) & 1)) continue;
        if ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1) QrSetModule(QrPatternMatrix, x, y);
        ++bit;
      }
    }
    upward = !upward;
  }
}

void PlaceModel1() {
  const int n = qrSide;
  const unsigned char* next = qrCodewords;
  for (int y = n - 1; y > 8; y -= 4) {
    const bool extension = y != n - 1 && y > 12 && ((n - 1 - y) / 4) % 2 == 0;
    QrPlaceBlock2x4(extension ? 0xAA : *next++, n - 1, y);
  }
  for (int y = n - 1; y > 8; y -= 4) QrPlaceBlock2x4(*next++, n - 3, y);
  for (int y = n - 1; y > 8; y -= 2) QrPlaceBlock4x2(*next++, n - 5, y);
  for (int x = n - 9; x > 8; x -= 4) {
    const bool extension = x > 12 && ((n - 1 - x) / 4) % 2 == 0;
    QrPlaceBlock4x2(extension ? 0xF0 : *next++, x, n - 1);
    for (int y = n - 3; y > 0; y -= 2) {
      if (y == 6) y = 5;
      QrPlaceBlock4x2(*next++, x, y);
    }
  }
  for (int x = 8; x > 0; x -= 2) {
    if (x == 6) x = 5;
    for (int y = n - 9; y > 8; y -= 4) QrPlaceBlock2x4(*next++, x, y);
  }
}
}  // namespace

void QrPlaceBlock2x4(int value, int x, int y) {
  for (int i = 0; i < 8; ++i)
    if ((value >> (7 - i)) & 1) QrSetModule(QrPatternMatrix, x - (i & 1), y - i / 2);
}

void QrPlaceBlock4x2(int value, int x, int y) {
  for (int i = 0; i < 8; ++i)
    if ((value >> (7 - i)) & 1) QrSetModule(QrPatternMatrix, x - (i & 3), y - i / 4);
}

void QrInterleave() {
  const int d = qrShortDataLength, s = qrShortBlocks, b = qrShortBlocks + qrLongBlocks;
  const int e = qrBlockEc, dataCount = qrDataCodewords;
  unsigned char* out = QrInterleavedCodewords;
  auto blockStart = [&](int k) { return k < s ? k * d : k * (d + 1) - s; };
  for (int i = 0; i < d; ++i)
    for (int k = 0; k < b; ++k) *out++ = qrCodewords[blockStart(k) + i];
  for (int k = s; k < b; ++k) *out++ = qrCodewords[blockStart(k) + d];
  for (int i = 0; i < e; ++i)
    for (int k = 0; k < b; ++k) *out++ = qrCodewords[dataCount + k * e + i];
}

void QrPlaceModules() {
  QrClearMatrix();
  QrDrawFunctionPatterns();
  switch (qrModel) {
    case QR_MODEL2:
      QrInterleave();
      Zigzag(QrInterleavedCodewords, qrTotalCodewords);
      break;
    case QR_MICRO: Zigzag(qrCodewords, qrTotalCodewords); break;
    default: PlaceModel1(); break;
  }
}

// ---- qr_rs.cpp ----



int qrBlockEc, qrShortDataLength, qrLongBlocks, qrShortBlocks;

namespace {
// GF(256) under x^8 + x^4 + x^3 + x^2 + 1: alpha^0 to alpha^255, then 0 at index 256.
constexpr unsigned char kGfAntilog[257] = {
    1, 2, 4, 8, 16, 32, 64, 128, 29, 58, 116, 232, 205, 135, 19, 38,
    76, 152, 45, 90, 180, 117, 234, 201, 143, 3, 6, 12, 24, 48, 96, 192,
    157, 39, 78, 156, 37, 74, 148, 53, 106, 212, 181, 119, 238, 193, 159, 35,
    70, 140, 5, 10, 20, 40, 80, 160, 93, 186, 105, 210, 185, 111, 222, 161,
    95, 190, 97, 194, 153, 47, 94, 188, 101, 202, 137, 15, 30, 60, 120, 240,
    253, 231, 211, 187, 107, 214, 177, 127, 254, 225, 223, 163, 91, 182, 113, 226,
    217, 175, 67, 134, 17, 34, 68, 136, 13, 26, 52, 104, 208, 189, 103, 206,
    129, 31, 62, 124, 248, 237, 199, 147, 59, 118, 236, 197, 151, 51, 102, 204,
    133, 23, 46, 92, 184, 109, 218, 169, 79, 158, 33, 66, 132, 21, 42, 84,
    168, 77, 154, 41, 82, 164, 85, 170, 73, 146, 57, 114, 228, 213, 183, 115,
    230, 209, 191, 99, 198, 145, 63, 126, 252, 229, 215, 179, 123, 246, 241, 255,
    227, 219, 171, 75, 150, 49, 98, 196, 149, 55, 110, 220, 165, 87, 174, 65,
    130, 25, 50, 100, 200, 141, 7, 14, 28, 56, 112, 224, 221, 167, 83, 166,
    81, 162, 89, 178, 121, 242, 249, 239, 195, 155, 43, 86, 172, 69, 138, 9,
    18, 36, 72, 144, 61, 122, 244, 245, 247, 243, 251, 235, 203, 139, 11, 22,
    44, 88, 176, 125, 250, 233, 207, 131, 27, 54, 108, 216, 173, 71, 142, 1,
    0,
};
// Logarithm of 0 to 255 to the base alpha; 256 marks the element 0.
constexpr unsigned short kGfLog[256] = {
    256, 0, 1, 25, 2, 50, 26, 198, 3, 223, 51, 238, 27, 104, 199, 75,
    4, 100, 224, 14, 52, 141, 239, 129, 28, 193, 105, 248, 200, 8, 76, 113,
    5, 138, 101, 47, 225, 36, 15, 33, 53, 147, 142, 218, 240, 18, 130, 69,
    29, 181, 194, 125, 106, 39, 249, 185, 201, 154, 9, 120, 77, 228, 114, 166,
    6, 191, 139, 98, 102, 221, 48, 253, 226, 152, 37, 179, 16, 145, 34, 136,
    54, 208, 148, 206, 143, 150, 219, 189, 241, 210, 19, 92, 131, 56, 70, 64,
    30, 66, 182, 163, 195, 72, 126, 110, 107, 58, 40, 84, 250, 133, 186, 61,
    202, 94, 155, 159, 10, 21, 121, 43, 78, 212, 229, 172, 115, 243, 167, 87,
    7, 112, 192, 247, 140, 128, 99, 13, 103, 74, 222, 237, 49, 197, 254, 24,
    227, 165, 153, 119, 38, 184, 180, 124, 17, 68, 146, 217, 35, 32, 137, 46,
    55, 63, 209, 91, 149, 188, 207, 205, 144, 135, 151, 178, 220, 252, 190, 97,
    242, 86, 211, 171, 20, 42, 93, 158, 132, 60, 57, 83, 71, 109, 65, 162,
    31, 45, 67, 216, 183, 123, 164, 118, 196, 23, 73, 236, 127, 12, 111, 246,
    108, 161, 59, 82, 41, 157, 85, 170, 251, 96, 134, 177, 187, 204, 62, 90,
    203, 89, 95, 176, 156, 169, 160, 81, 11, 245, 22, 235, 122, 117, 44, 215,
    79, 174, 213, 233, 230, 231, 173, 232, 116, 214, 244, 234, 168, 80, 88, 175,
};
// Logarithms of the generator coefficients of x^(E-1) down to x^0, degree after degree.
static const unsigned char kGeneratorLogs[1193] = {
    25, 1, 113, 164, 166, 119, 10, 166, 0, 134, 5, 176, 15, 87, 229, 146, 149, 238, 102, 21,
    175, 238, 208, 249, 215, 252, 196, 28, 251, 67, 46, 61, 118, 70, 64, 94, 32, 45, 74, 152,
    176, 100, 86, 100, 106, 104, 130, 218, 206, 140, 78, 199, 249, 155, 48, 190, 124, 218, 137, 216,
    87, 207, 59, 22, 91, 8, 183, 61, 91, 202, 37, 51, 58, 58, 237, 140, 124, 5, 99, 105,
    120, 104, 107, 109, 102, 161, 76, 3, 91, 191, 147, 169, 182, 194, 225, 120, 43, 139, 206, 78,
    43, 239, 123, 206, 214, 147, 24, 99, 150, 39, 243, 163, 136, 215, 234, 158, 94, 184, 97, 118,
    170, 79, 187, 152, 148, 252, 179, 5, 98, 96, 153, 17, 60, 79, 50, 61, 163, 26, 187, 202,
    180, 221, 225, 83, 239, 156, 164, 212, 212, 188, 190, 210, 171, 247, 242, 93, 230, 14, 109, 221,
    53, 200, 74, 8, 172, 98, 80, 219, 134, 160, 105, 165, 231, 229, 121, 135, 48, 211, 117, 251,
    126, 159, 180, 169, 152, 192, 226, 228, 218, 111, 0, 117, 232, 87, 96, 227, 21, 173, 125, 158,
    2, 103, 182, 118, 17, 145, 201, 111, 28, 165, 53, 161, 21, 245, 142, 13, 102, 48, 227, 153,
    145, 218, 70, 168, 223, 200, 104, 224, 234, 108, 180, 110, 190, 195, 147, 205, 27, 232, 201, 21,
    43, 245, 87, 42, 195, 212, 119, 242, 37, 9, 123, 41, 173, 145, 152, 216, 31, 179, 182, 50,
    48, 110, 86, 239, 96, 222, 125, 42, 173, 226, 193, 224, 130, 156, 37, 251, 216, 238, 40, 192,
    180, 10, 6, 106, 190, 249, 167, 4, 67, 209, 138, 138, 32, 242, 123, 89, 27, 120, 185, 80,
    156, 38, 69, 171, 60, 28, 222, 80, 52, 254, 185, 220, 241, 111, 77, 146, 94, 26, 21, 108,
    19, 105, 94, 113, 193, 86, 140, 163, 125, 58, 158, 229, 239, 218, 103, 56, 70, 114, 61, 183,
    129, 167, 13, 98, 62, 129, 51, 200, 183, 98, 16, 172, 31, 246, 234, 60, 152, 115, 0, 167,
    152, 113, 248, 238, 107, 18, 63, 218, 37, 87, 210, 105, 177, 120, 74, 121, 196, 117, 251, 113,
    233, 30, 120, 59, 116, 79, 161, 252, 98, 128, 205, 128, 161, 247, 57, 163, 56, 235, 106, 53,
    26, 187, 174, 226, 104, 170, 7, 175, 35, 181, 114, 88, 41, 47, 163, 125, 134, 72, 20, 232,
    53, 35, 15, 250, 103, 221, 230, 25, 18, 137, 231, 0, 3, 58, 242, 221, 191, 110, 84, 230,
    8, 188, 106, 96, 147, 15, 131, 139, 34, 101, 223, 39, 101, 213, 199, 237, 254, 201, 123, 171,
    162, 194, 117, 50, 96, 190, 7, 61, 121, 71, 246, 69, 55, 168, 188, 89, 243, 191, 25, 72,
    123, 9, 145, 14, 247, 1, 238, 44, 78, 143, 62, 224, 126, 118, 114, 68, 163, 52, 194, 217,
    147, 204, 169, 37, 130, 113, 102, 73, 181, 112, 94, 88, 112, 253, 224, 202, 115, 187, 99, 89,
    5, 54, 113, 129, 44, 58, 16, 135, 216, 169, 211, 36, 1, 4, 96, 60, 241, 73, 104, 234,
    8, 249, 245, 119, 174, 52, 25, 157, 224, 43, 202, 223, 19, 82, 15, 228, 25, 196, 130, 211,
    146, 60, 24, 251, 90, 39, 102, 240, 61, 178, 63, 46, 123, 115, 18, 221, 111, 135, 160, 182,
    205, 107, 206, 95, 150, 120, 184, 91, 21, 247, 156, 140, 238, 191, 11, 94, 227, 84, 50, 163,
    39, 34, 108, 232, 125, 157, 161, 164, 9, 118, 46, 209, 99, 203, 193, 35, 3, 209, 111, 195,
    242, 203, 225, 46, 13, 32, 160, 126, 209, 130, 160, 242, 215, 242, 75, 77, 42, 189, 32, 113,
    65, 124, 69, 228, 114, 235, 175, 124, 170, 215, 232, 133, 205, 116, 50, 86, 186, 50, 220, 251,
    89, 192, 46, 86, 127, 124, 19, 184, 233, 151, 215, 22, 14, 59, 145, 37, 242, 203, 134, 254,
    89, 190, 94, 59, 65, 124, 113, 100, 233, 235, 121, 22, 76, 86, 97, 39, 242, 200, 220, 101,
    33, 239, 254, 116, 51, 183, 26, 201, 87, 210, 221, 113, 21, 46, 65, 45, 50, 238, 184, 249,
    225, 102, 58, 209, 218, 109, 165, 26, 95, 184, 192, 52, 245, 35, 254, 238, 175, 172, 79, 123,
    25, 122, 43, 120, 108, 215, 80, 128, 201, 235, 8, 153, 59, 101, 31, 198, 76, 31, 156, 106,
    120, 107, 157, 164, 216, 112, 116, 2, 91, 248, 163, 36, 201, 202, 229, 6, 144, 254, 155, 135,
    208, 170, 209, 12, 139, 127, 142, 182, 249, 177, 174, 190, 28, 10, 85, 239, 184, 101, 124, 152,
    206, 96, 23, 163, 61, 27, 196, 247, 151, 154, 202, 207, 20, 61, 10, 82, 116, 26, 247, 66,
    27, 62, 107, 252, 182, 200, 185, 235, 55, 251, 242, 210, 144, 154, 237, 176, 141, 192, 248, 152,
    249, 206, 85, 253, 142, 65, 165, 125, 23, 24, 30, 122, 240, 214, 6, 129, 218, 29, 145, 127,
    134, 206, 245, 117, 29, 41, 63, 159, 142, 233, 125, 148, 123, 107, 140, 26, 12, 9, 141, 243,
    197, 226, 197, 219, 45, 211, 101, 219, 120, 28, 181, 127, 6, 100, 247, 2, 205, 198, 57, 115,
    219, 101, 109, 160, 82, 37, 38, 238, 49, 160, 209, 121, 86, 11, 124, 30, 181, 84, 25, 194,
    87, 65, 102, 190, 220, 70, 27, 209, 16, 89, 7, 33, 240, 65, 202, 113, 98, 71, 223, 248,
    118, 214, 94, 0, 122, 37, 23, 2, 228, 58, 121, 7, 105, 135, 78, 243, 118, 70, 76, 223,
    89, 72, 50, 70, 111, 194, 17, 212, 126, 181, 35, 221, 117, 235, 11, 229, 149, 147, 123, 213,
    40, 115, 6, 200, 100, 26, 246, 182, 218, 127, 215, 36, 186, 110, 106, 45, 51, 175, 9, 7,
    158, 159, 49, 68, 119, 92, 123, 177, 204, 187, 254, 200, 78, 141, 149, 119, 26, 127, 53, 160,
    93, 199, 212, 29, 24, 145, 156, 208, 150, 218, 209, 4, 216, 91, 47, 184, 146, 47, 140, 195,
    195, 125, 242, 238, 63, 99, 108, 140, 230, 242, 31, 204, 11, 178, 243, 217, 156, 213, 231, 5,
    118, 222, 180, 136, 136, 162, 51, 46, 117, 13, 215, 81, 17, 139, 247, 197, 171, 95, 173, 65,
    137, 178, 68, 111, 95, 101, 41, 72, 214, 169, 197, 95, 7, 44, 154, 77, 111, 236, 40, 121,
    143, 63, 87, 80, 253, 240, 126, 217, 77, 34, 232, 106, 50, 168, 82, 76, 146, 67, 106, 171,
    25, 132, 93, 45, 105, 247, 159, 223, 33, 224, 93, 77, 70, 90, 160, 32, 254, 43, 150, 84,
    101, 190, 205, 133, 52, 60, 202, 165, 220, 203, 151, 93, 84, 15, 84, 253, 173, 160, 89, 227,
    52, 199, 97, 95, 231, 52, 177, 41, 125, 137, 241, 166, 225, 118, 2, 54, 32, 82, 215, 175,
    198, 43, 238, 235, 27, 101, 184, 127, 3, 5, 8, 163, 238,
};
// Degree E of each generator and the offset of its coefficients in kGeneratorLogs.
static const short kGenerators[36][2] = {
    {2, 0},
    {5, 2},
    {6, 7},
    {7, 13},
    {8, 20},
    {10, 28},
    {13, 38},
    {14, 51},
    {15, 65},
    {16, 80},
    {17, 96},
    {18, 113},
    {20, 131},
    {22, 151},
    {24, 173},
    {26, 197},
    {28, 223},
    {30, 251},
    {32, 281},
    {34, 313},
    {36, 347},
    {40, 383},
    {42, 423},
    {44, 465},
    {46, 509},
    {48, 555},
    {50, 603},
    {52, 653},
    {54, 705},
    {56, 759},
    {58, 815},
    {60, 873},
    {62, 933},
    {64, 995},
    {66, 1059},
    {68, 1125},
};
unsigned char work[264];

const unsigned char* GeneratorOf(int degree) {
  for (const auto& g : kGenerators)
    if (g[0] == degree) return kGeneratorLogs + g[1];
  return nullptr;
}

// The antilog table over two periods, so that a sum of two logarithms needs no modulo.
struct WideAntilog {
  unsigned char v[510];
  constexpr WideAntilog() : v() {
    for (int i = 0; i < 510; ++i) v[i] = kGfAntilog[i % 255];
  }
};
constexpr WideAntilog kWideAntilog;

// Appends the ec codewords of data[0..n) at out, highest power first.
void Remainder(const unsigned char* data, int n, int ec, const unsigned char* generator,
               unsigned char* out) {
  std::memcpy(work, data, size_t(n));
  std::memset(work + n, 0, size_t(ec));
  for (int i = 0; i < n; ++i) {
    if (!work[i]) continue;
    const unsigned char* a = kWideAntilog.v + kGfLog[work[i]];
    unsigned char* w = work + i + 1;
    for (int j = 0; j < ec; ++j) w[j] ^= a[generator[j]];
  }
  std::memcpy(out, work + n, size_t(ec));
}
}  // namespace

bool QrAddErrorCorrection() {
  const int t = qrTotalCodewords, d = qrDataCodewords, b = qrBlockCount;
  if (b <= 0) return false;
  if (qrModel == QR_MODEL2) {
    const int ec = (t - d) / b;
    const unsigned char* g = GeneratorOf(ec);
    if (!g) return false;
    qrBlockEc = ec;
    qrShortDataLength = d / b;
    qrLongBlocks = d - qrShortDataLength * b;
    qrShortBlocks = b - qrLongBlocks;
    for (int k = 0; k < b; ++k) {
      const bool isLong = k >= qrShortBlocks;
      const int start = isLong ? k * (qrShortDataLength + 1) - qrShortBlocks : k * qrShortDataLength;
      Remainder(qrCodewords + start, qrShortDataLength + (isLong ? 1 : 0), ec, g,
                qrCodewords + d + k * ec);
    }
    return true;
  }
  if (qrModel == QR_MODEL1) {
    const int data = d + 1, length = data / b, ec = (t - data) / b;
    const unsigned char* g = GeneratorOf(ec);
    if (!g) return false;
    for (int k = 0; k < b; ++k)
      Remainder(qrCodewords + k * length, length, ec, g, qrCodewords + data + k * ec);
    for (int i = data + b * ec, n = 0; i < t; ++i, ++n) qrCodewords[i] = n % 2 ? 0x11 : 0xEC;
    return true;
  }
  const int ec = t - d;
  const unsigned char* g = GeneratorOf(ec);
  if (!g) return false;
  unsigned char codewords[16];
  if (QrMicroHalfCodeword(qrVersion, qrLevel)) {
    qrCodewords[d - 1] &= 0xF0;
    Remainder(qrCodewords, d, ec, g, codewords);
    // The codewords follow the last data bit, four bits into the last data byte.
    qrCodewords[d - 1] |= codewords[0] >> 4;
    for (int i = 0; i < ec; ++i)
      qrCodewords[d + i] = static_cast<unsigned char>(
          (codewords[i] << 4) | (i + 1 < ec ? codewords[i + 1] >> 4 : 0));
  } else {
    Remainder(qrCodewords, d, ec, g, qrCodewords + d);
  }
  return true;
}

// ---- qr_segment.cpp ----
int QrCharClass(const unsigned char* p, int remaining);
int QrSegmentHeaderBits(int mode);
int QrSegmentBits(int mode, int length);
int QrMergeModes(int a, int b);
void QrWindowOpenSlot(int j, int mode, unsigned char* start);
void QrCopySegment(QrSegment* to, const QrSegment* from);
void QrCommitSegment();
int QrWindowStepOne();
int QrWindowStepTwo();
int QrWindowStepThree();



namespace {
QrSegment window[4];
int versionInForce;
QrSegment* output;  // the segment list being filled

int Bits(const QrSegment& s) { return QrSegmentBits(s.mode, s.length); }

void MergeZeroOne(int mode) {
  window[0].mode = static_cast<unsigned char>(mode);
  window[0].length += window[1].length;
  QrCopySegment(&window[1], &window[2]);
  QrCopySegment(&window[2], &window[3]);
}

void MergeOneTwo(int mode) {
  window[1].mode = static_cast<unsigned char>(mode);
  window[1].length += window[2].length;
  QrCopySegment(&window[2], &window[3]);
}

// One pass over the input under versionInForce; returns the characters taken.
int SegmentPass(const unsigned char* raw, unsigned char* copyArea, int count) {
  qrSegmentCount = 0;
  int pos = 0, taken = 0;
  unsigned char* copy = copyArea;
  int j = 0;
  while (pos < count && taken < QR_MAX_CHARACTERS && qrSegmentCount < QR_MAX_ADDED) {
    const int cls = QrCharClass(raw + pos, count - pos);
    const int len = cls == QR_KANJI ? 2 : 1;
    unsigned char* start = copy;
    std::memcpy(copy, raw + pos, size_t(len));
    copy += len;
    pos += len;
    if (taken == 0) {
      window[0].mode = static_cast<unsigned char>(cls);
      window[0].length = 0;
      window[0].data = start;
    } else if (cls != window[j].mode) {
      QrWindowOpenSlot(j, cls, start);
      j = j < 2 ? j + 1 : QrWindowStepThree();
    }
    ++taken;
  }
  qrCopyCount = int(copy - copyArea);
  if (taken == 0) return 0;
  QrWindowOpenSlot(j, QR_END, copy);
  if (j == 0) QrCommitSegment();
  else if (j == 1) QrWindowStepTwo();
  else QrWindowStepThree();
  return taken;
}
}  // namespace

int QrCharClass(const unsigned char* p, int remaining) {
  const unsigned char c = p[0];
  if (c >= '0' && c <= '9') return QR_NUMERIC;
  if (QrAlphanumericValue(c) >= 0) return QR_ALPHANUMERIC;
  if (remaining >= 2 && QrIsKanjiPair(c, p[1])) return QR_KANJI;
  return QR_BYTE;
}

int QrSegmentHeaderBits(int mode) {
  if (qrModel == QR_MICRO)
    return QrMicroCountBits(versionInForce, mode) + QrModeIndicatorBits(versionInForce);
  return 4 + QrGroupCountBits(QrCountGroup(versionInForce), mode);
}

int QrSegmentBits(int mode, int length) {
  return QrSegmentHeaderBits(mode) + QrSegmentDataBits(mode, length);
}

int QrMergeModes(int a, int b) {
  if (a == b) return a;
  if (a == QR_KANJI || b == QR_KANJI) return QR_BYTE;
  return a > b ? a : b;
}

void QrWindowOpenSlot(int j, int mode, unsigned char* start) {
  window[j].length = int(start - window[j].data);
  window[j + 1].mode = static_cast<unsigned char>(mode);
  window[j + 1].length = 0;
  window[j + 1].data = start;
}

void QrCopySegment(QrSegment* to, const QrSegment* from) {
  to->mode = from->mode;
  to->length = from->length;
  to->data = from->data;
}

void QrCommitSegment() {
  QrCopySegment(&output[qrSegmentCount++], &window[0]);
  QrCopySegment(&window[0], &window[1]);
  QrCopySegment(&window[1], &window[2]);
  QrCopySegment(&window[2], &window[3]);
}

int QrWindowStepOne() {
  if (window[1].mode != QR_END) return 1;
  QrCommitSegment();
  return 0;
}

int QrWindowStepTwo() {
  if (window[2].mode != QR_END) return 2;
  const int merged = QrMergeModes(window[0].mode, window[1].mode);
  if (QrSegmentBits(merged, window[0].length + window[1].length) > Bits(window[0]) + Bits(window[1]))
    QrCommitSegment();
  else
    MergeZeroOne(merged);
  return QrWindowStepOne();
}

int QrWindowStepThree() {
  const QrSegment &s0 = window[0], &s1 = window[1], &s2 = window[2];
  const int a = Bits(s0), b = Bits(s1), c = Bits(s2);
  const int m01 = QrMergeModes(s0.mode, s1.mode);
  const int d = QrSegmentBits(m01, s0.length + s1.length);
  const int m12 = QrMergeModes(s1.mode, s2.mode);
  const int e = QrSegmentBits(m12, s1.length + s2.length);
  const int m012 = QrMergeModes(m01, m12);
  const int f = QrSegmentBits(m012, s0.length + s1.length + s2.length);
  const int p = a + (e < b + c ? e : b + c);
  const bool oneTwoPays = m12 != QR_BYTE && e <= b + c;
  if (f <= d + c) {
    if (f <= p) {
      if (m012 == QR_BYTE && e <= b + c && QrMergeModes(m12, window[3].mode) == QR_ALPHANUMERIC)
        MergeOneTwo(m12);
      else
        MergeZeroOne(m01);
    } else if (oneTwoPays) {
      MergeOneTwo(m12);
    } else {
      QrCommitSegment();
    }
  } else if (d + c <= p) {
    MergeZeroOne(m01);
  } else if (oneTwoPays) {
    MergeOneTwo(m12);
  } else {
    QrCommitSegment();
  }
  return QrWindowStepTwo();
}

int QrSegmentData(QrSegment* segments, const unsigned char* raw, unsigned char* copyArea,
                  int count) {
  output = segments;
  versionInForce = qrModel == QR_MICRO ? 1 : 0;
  int taken = 0;
  for (int pass = 0; pass < 4; ++pass) {
    taken = SegmentPass(raw, copyArea, count);
    int chosen;
    if (qrModel == QR_MICRO) {
      chosen = QrChooseMicroVersion(qrSegmentCount, segments, qrLevel);
      if (chosen < 0 && versionInForce != 3) chosen = 3;
    } else {
      chosen = QrChooseVersion(qrSegmentCount, segments, qrLevel);
    }
    qrVersion = chosen;
    if (chosen < 0) break;
    if (qrModel == QR_MICRO ? chosen == versionInForce
                            : QrCountGroup(chosen) <= QrCountGroup(versionInForce))
      break;
    versionInForce = chosen;
  }
  return taken;
}

// ---- qr_encoder.cpp: the drawing and the encode driver ----
namespace {
// Bytes with their bit order reversed and inverted: a matrix byte (leftmost module in bit 0,
// 1 dark) as a one-bit DIB byte (leftmost pixel in bit 7, 0 black).
struct DibBytes {
  unsigned char v[256];
  constexpr DibBytes() : v() {
    for (int i = 0; i < 256; ++i) {
      int r = 0;
      for (int b = 0; b < 8; ++b)
        if (i & (1 << b)) r |= 0x80 >> b;
      v[i] = static_cast<unsigned char>(~r);
    }
  }
};
constexpr DibBytes kDibBytes;

// Sets the pixel (x, y) of hdc black for every dark module and leaves the others alone: one
// AND of a black-and-white image whose light modules are white, in place of a SetPixel call
// per dark module (which costs milliseconds for the largest symbols).
void DrawDarkModules(HDC hdc, int side) {
  const int stride = (side + 31) / 32 * 4;
  static unsigned char bits[QR_MATRIX_ROWS * 24];
  for (int y = 0; y < side; ++y) {
    unsigned char* row = bits + y * stride;
    const unsigned char* m = qrOutputMatrix + y * QR_ROW_BYTES;
    const int full = side / 8;
    for (int b = 0; b < stride; ++b) {
      unsigned char v = b <= full ? m[b] : 0;
      if (b == full) v &= static_cast<unsigned char>((1 << (side % 8)) - 1);
      row[b] = kDibBytes.v[v];
    }
  }
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = side;
  info.header.biHeight = -side;  // top row first
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  StretchDIBits(hdc, 0, 0, side, side, 0, 0, side, side, bits,
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCAND);
}

void Pad() {
  const int dataBytes = QrDataCapacity(qrModel, qrVersion, qrLevel);
  const int used = QrBuildBitStream(qrSegmentCount, qrSegments, qrCodewords, qrVersion);
  for (int i = used, k = 0; i < dataBytes; ++i, ++k) qrCodewords[i] = k % 2 ? 0x11 : 0xEC;
  if (qrModel == QR_MICRO && QrMicroHalfCodeword(qrVersion, qrLevel) && used < dataBytes)
    qrCodewords[dataBytes - 1] = 0;
}
}  // namespace

void DrawDarkModulesOf(HDC hdc, int side) { DrawDarkModules(hdc, side); }

int QrEncodeSymbol() {
  std::memset(qrCodewords, 0, sizeof qrCodewords);
  qrSide = 0;
  const int versions = QrVersionCount(qrModel);
  if (!versions || qrLevel < 0 || qrLevel > 3) return 0;
  if (qrVersion == -1)
    qrVersion = qrModel == QR_MICRO ? QrChooseMicroVersion(qrSegmentCount, qrSegments, qrLevel)
                                    : QrChooseVersion(qrSegmentCount, qrSegments, qrLevel);
  if (qrVersion < 0 || qrVersion >= versions) return 0;
  const QrCapacity row = QrCapacityOf(qrModel, qrVersion, qrLevel);
  if (!row.data) return 0;
  // The version may come from an earlier pass, measure or symbol: the stream must still fit it,
  // and a kept Micro QR version must allow every mode of the stream (M1 numeric only, M2 no
  // byte or kanji mode).
  if (QrStreamBits(qrSegmentCount, qrSegments, qrVersion) > QrDataBitCapacity(qrVersion, qrLevel))
    return 0;
  if (qrModel == QR_MICRO && !QrMicroModesAllowed(qrVersion, qrSegmentCount, qrSegments)) return 0;
  qrTotalCodewords = row.total;
  qrDataCodewords = row.data;
  qrBlockCount = row.blocks;
  Pad();
  if (!QrAddErrorCorrection()) return 0;
  qrSide = QrSymbolSide(qrModel, qrVersion);
  QrPlaceModules();
  QrChooseMask(qrMask);
  return qrSide;
}


}  // namespace qr_reference
