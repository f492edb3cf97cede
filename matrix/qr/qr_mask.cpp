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

// The penalty scores work on whole 32-bit words: module x of a row is bit x & 31 of word x / 32,
// which is the byte layout of the output matrix read as little-endian words.
constexpr int kWords = (QR_MATRIX_ROWS + 31) / 32;  // 6 words hold the widest row
constexpr int kRowWords = 8;                         // stored per row; words past the row are 0
constexpr int kLines = 32 * kWords;                  // rows the 32 x 32 transposes reach
constexpr int kPad = 32;                             // light rows above and below a matrix
typedef uint32_t WordRow[kRowWords];

// A matrix of word rows with light rows around it: row y is rows[kPad + y], y from -kPad.
struct WordMatrix {
  WordRow rows[kPad + kLines + kPad];
  uint32_t* operator[](int y) { return rows[kPad + y]; }
  const uint32_t* operator[](int y) const { return rows[kPad + y]; }
};

// Mask words of the eight patterns by row phase (row mod 12), for the whole width of a row.
struct MaskWords {
  uint32_t v[8][12][kWords];
  constexpr MaskWords() : v() {
    for (int p = 0; p < 8; ++p)
      for (int r = 0; r < 12; ++r)
        for (int w = 0; w < kWords; ++w)
          for (int bit = 0; bit < 32; ++bit)
            if (MaskBit(p, r, 32 * w + bit)) v[p][r][w] |= 1u << bit;
  }
};
constexpr MaskWords kMaskWords;

inline int Pop(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return int((x * 0x01010101u) >> 24);
}

// The set bits of each half byte of x, as four-bit numbers (0 to 4) in place.
inline uint32_t NibbleCounts(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  return (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
}
// Four-bit numbers summed per byte; the sum of four byte lanes (each at most 255).
// The half bytes may hold up to 15.
inline uint32_t ByteLanes(uint32_t nibbles) { return (nibbles & 0x0F0F0F0Fu) + ((nibbles >> 4) & 0x0F0F0F0Fu); }
inline int SumLanes(uint32_t lanes) {
  lanes = (lanes & 0x00FF00FFu) + ((lanes >> 8) & 0x00FF00FFu);
  return int((lanes & 0xFFFFu) + (lanes >> 16));
}

// Bits 0 to n - 1 of the last word of a row of n modules.
inline uint32_t LastWordMask(int n) { return n % 32 ? (1u << (n % 32)) - 1 : ~0u; }

// Rows 0 to n - 1 of a byte matrix (23 bytes a row) as word rows, modules from column n on 0.
void LoadRows(const unsigned char* m, int n, int from, int to, WordMatrix& out) {
  const int bytes = (n + 7) / 8, words = (n + 31) / 32;
  const uint32_t last = LastWordMask(n);
  for (int y = from; y < to; ++y) {
    uint32_t* r = out[y];
    std::memset(r, 0, sizeof(WordRow));
    std::memcpy(r, m + y * QR_ROW_BYTES, size_t(bytes));
    r[words - 1] &= last;
  }
}

// Rows of a matrix of n modules a side that the scores read: the symbol's, those that its
// 32 x 32 transposes reach, and the light rows below them.
inline int RowsRead(int n) { return 32 * ((n + 31) / 32) + kPad; }

// Light rows below the symbol, so that nothing of an earlier, larger symbol remains there.
void ClearBelow(WordMatrix& m, int n) { std::memset(m[n], 0, sizeof(WordRow) * size_t(RowsRead(n) - n)); }

void LoadMatrix(const unsigned char* m, int n, WordMatrix& out) {
  LoadRows(m, n, 0, n, out);
  ClearBelow(out, n);
}

// The 32 x 32 bit block a (row k, bit i) becomes (row i, bit k), in place.
void Transpose32(uint32_t* a[32]) {
  uint32_t m = 0x0000FFFFu;
  for (int j = 16; j; j >>= 1, m ^= m << j)
    for (int k = 0; k < 32; k = ((k | j) + 1) & ~j) {
      const uint32_t t = ((*a[k] >> j) ^ *a[k + j]) & m;
      *a[k] ^= t << j;
      *a[k + j] ^= t;
    }
}

// out = the transpose of in (module (x, y) of in is module (y, x) of out), n modules a side.
void TransposeMatrix(const WordMatrix& in, int n, WordMatrix& out) {
  const int blocks = (n + 31) / 32;
  // Every row that the blocks do not fill is light: the rows above 0 are never written.
  std::memset(out[32 * blocks], 0, sizeof(WordRow) * size_t(kPad));
  for (int by = 0; by < blocks; ++by)
    for (int bx = 0; bx < blocks; ++bx) {
      uint32_t* a[32];
      for (int k = 0; k < 32; ++k) {
        out[32 * bx + k][by] = in[32 * by + k][bx];
        a[k] = &out[32 * bx + k][by];
      }
      Transpose32(a);
    }
}

// Number of 2 x 2 blocks of one colour: for each pair of adjacent rows, a block at column i is
// where neither row changes colour from i to i + 1 and the rows agree at i and at i + 1.
int CountBlocks(const WordMatrix& m, int n) {
  const int pairWords = (n - 2) / 32 + 1;  // words holding left columns 0 to n - 2
  const uint32_t lastPairs = (2u << ((n - 2) % 32)) - 1;
  int count = 0;
  for (int y = 0; y + 1 < n; ++y) {
    const uint32_t* a = m[y];
    const uint32_t* b = m[y + 1];
    uint32_t lanes = 0;  // at most 8 a word in each byte lane, 6 words
    for (int w = 0; w < pairWords; ++w) {
      const uint32_t v = a[w] ^ b[w];
      const uint32_t across = a[w] ^ ((a[w] >> 1) | (a[w + 1] << 31));
      uint32_t same = ~(v | (v >> 1) | ((a[w + 1] ^ b[w + 1]) << 31) | across);
      if (w == pairWords - 1) same &= lastPairs;
      lanes += ByteLanes(NibbleCounts(same));
    }
    count += SumLanes(lanes);
  }
  return count;
}

// One module of column x (word w, bit) of a matrix, light outside rows 0 to n - 1.
inline bool Dark(const WordMatrix& m, int n, int w, int bit, int y) {
  return y >= 0 && y < n && ((m[y][w] >> bit) & 1);
}
bool AllDark(const WordMatrix& m, int n, int w, int bit, int from, int to) {
  for (int y = from; y < to; ++y)
    if (!Dark(m, n, w, bit, y)) return false;
  return true;
}
bool AllLight(const WordMatrix& m, int n, int w, int bit, int from, int to) {
  for (int y = from; y < to; ++y)
    if (Dark(m, n, w, bit, y)) return false;
  return true;
}

// N1 and the count of finder-like patterns along the columns of m (rows 0 to n - 1), 32 columns
// at a time. In module terms (the area around the symbol light):
// - N1: a run of L >= 5 modules adds L - 2, which is the number of windows of five equal modules
//   in it (L - 4) plus 2 for the window that starts the run;
// - a finder-like pattern of module width u starting at p is dark [p, p + u), light u, dark 3u,
//   light u, dark u, with light modules at p - 1 and p + 7u (the runs are exact) and a light
//   margin [p - 4u, p) or [p + 7u, p + 11u): the edge of the symbol counts as a long light run.
// u = 1 is matched a word at a time; wider patterns are looked for only at the dark runs of six
// modules or more that follow two light modules, which are rare.
void ColumnScores(const WordMatrix& m, int n, int* runs, int* finders) {
  const int words = (n + 31) / 32;
  int n1 = 0, found = 0;
  for (int w = 0; w < words; ++w) {
    const uint32_t valid = w == words - 1 ? LastWordMask(n) : ~0u;
    const uint32_t* column = &m[0][w];
    auto at = [column](int y) { return column[y * kRowWords]; };
    // d0 to d3: where modules y and y + 1, ... y + 3 and y + 4 differ; before: y - 1 and y.
    uint32_t before = ~0u, d0 = at(0) ^ at(1), d1 = at(1) ^ at(2), d2 = at(2) ^ at(3);
    uint32_t lanes = 0;  // N1 per byte lane, at most 24 a row; summed every 8 rows
    int pending = 0;
    for (int y = 0; y + 4 < n; ++y) {
      const uint32_t d3 = at(y + 3) ^ at(y + 4);
      const uint32_t same = ~(d0 | d1 | d2 | d3) & valid;
      lanes += ByteLanes(NibbleCounts(same) + (NibbleCounts(same & before) << 1));
      if (++pending == 8) {
        n1 += SumLanes(lanes);
        lanes = 0;
        pending = 0;
      }
      before = d0;
      d0 = d1;
      d1 = d2;
      d2 = d3;
      // Width 1 (rows past the symbol are light, so no pattern reaches past it).
      const uint32_t core = at(y) & at(y + 2) & at(y + 3) & at(y + 4) & at(y + 6) &
                            ~(at(y - 1) | at(y + 1) | at(y + 5) | at(y + 7));
      if (core) {
        const uint32_t margin = ~(at(y - 4) | at(y - 3) | at(y - 2)) | ~(at(y + 8) | at(y + 9) | at(y + 10));
        found += Pop(core & margin);
      }
      // The centre run of a wider pattern: dark from y for six modules or more, light at y - 1
      // and y - 2 (the light run before it is u >= 2 long).
      for (uint32_t centre = at(y) & at(y + 1) & at(y + 2) & at(y + 3) & at(y + 4) & at(y + 5) &
                             ~(at(y - 1) | at(y - 2));
           centre; centre &= centre - 1) {
        const int bit = __builtin_ctz(centre);
        int length = 6;
        while (Dark(m, n, w, bit, y + length)) ++length;
        if (length % 3) continue;
        const int u = length / 3, p = y - 2 * u, end = p + 7 * u;
        if (p < 0 || end > n) continue;
        if (Dark(m, n, w, bit, p - 1) || Dark(m, n, w, bit, end)) continue;
        if (!AllDark(m, n, w, bit, p, p + u) || !AllLight(m, n, w, bit, p + u, y) ||
            !AllLight(m, n, w, bit, y + length, y + length + u) ||
            !AllDark(m, n, w, bit, end - u, end))
          continue;
        if (AllLight(m, n, w, bit, p - 4 * u, p) || AllLight(m, n, w, bit, end, end + 4 * u)) ++found;
      }
    }
    n1 += SumLanes(lanes);
  }
  *runs = n1;
  *finders = found;
}

// N1 + 40 N3 + 10 k of a symbol of n modules a side given as word rows.
int FullScore(const WordMatrix& m, int n) {
  static WordMatrix transposed;
  int dark = 0;
  const int words = (n + 31) / 32;
  for (int y = 0; y < n; ++y)
    for (int w = 0; w < words; ++w) dark += Pop(m[y][w]);
  int columnRuns, columnFinders, rowRuns, rowFinders;
  ColumnScores(m, n, &columnRuns, &columnFinders);
  TransposeMatrix(m, n, transposed);
  ColumnScores(transposed, n, &rowRuns, &rowFinders);
  const int percent = dark / (n * n / 100);
  int k = (percent - 50) / 5;
  if (k < 0) k = -k;
  return columnRuns + rowRuns + 40 * (columnFinders + rowFinders) + 10 * k;
}

// The eight masked symbols of one Model 1 or Model 2 choice.
WordMatrix gFree, gPattern, gMasked[8];

// Builds the symbol for mask m into gMasked[m]: format information of m, then the pattern of
// m on the free modules over the pattern matrix (QrApplyMask, a word at a time).
void BuildMasked(int m) {
  const int n = qrSide, words = (n + 31) / 32;
  QrPlaceFormatInfo(m);
  // The format information lies in rows 0 to 8 and n - 7 to n - 1.
  LoadRows(QrPatternMatrix, n, 0, 9, gPattern);
  LoadRows(QrPatternMatrix, n, n - 7, n, gPattern);
  WordMatrix& out = gMasked[m];
  for (int y = 0; y < n; ++y) {
    const uint32_t* mask = kMaskWords.v[m][y % 12];
    const uint32_t* free = gFree[y];
    const uint32_t* pattern = gPattern[y];
    uint32_t* r = out[y];
    for (int w = 0; w < words; ++w) r[w] = (mask[w] & free[w]) ^ pattern[w];
    for (int w = words; w < kRowWords; ++w) r[w] = 0;
  }
  ClearBelow(out, n);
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
  static WordMatrix m;
  LoadMatrix(qrOutputMatrix, qrSide, m);
  return CountBlocks(m, qrSide);
}

int QrPenaltyRunsFinderBalance() {
  static WordMatrix m;
  LoadMatrix(qrOutputMatrix, qrSide, m);
  return FullScore(m, qrSide);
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
  if (mask >= 0) {
    QrApplyMask(mask & 7, mask & 7);
    return;
  }
  // The eight masked symbols are built a word at a time and kept, so that the three best by
  // block count are scored in full without building them again.
  const int n = qrSide;
  LoadMatrix(QrFreeMatrix, n, gFree);
  LoadMatrix(QrPatternMatrix, n, gPattern);
  int slotMask[3] = {0, 0, 0}, slotValue[3] = {kScoreFloor, kScoreFloor, kScoreFloor};
  for (int m = 0; m < 8; ++m) {
    BuildMasked(m);
    const int value = kScoreStart - 3 * CountBlocks(gMasked[m], n);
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
    slotValue[s] -= FullScore(gMasked[slotMask[s]], n);
    if (slotValue[s] > best) {
      best = slotValue[s];
      mask = slotMask[s];
    }
  }
  qrLastMask = mask;
  // What QrApplyMask(mask, mask) leaves: the format information of the mask in the pattern
  // matrix and the masked symbol in the output matrix.
  QrPlaceFormatInfo(mask);
  const int bytes = (n + 7) / 8;
  for (int y = 0; y < n; ++y) std::memcpy(qrOutputMatrix + y * QR_ROW_BYTES, gMasked[mask][y], size_t(bytes));
}