#include "qr_mask.h"

#include <cstdint>
#include <cstring>

#include "qr_layout.h"
#include "qr_state.h"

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
