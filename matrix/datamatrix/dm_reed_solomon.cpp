#include "dm_reed_solomon.h"

#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "galois.h"

namespace {

enum { kMaxBlockEcc = 68, kMaxBlocks = 10, kMaxBlockData = 175 };

// GF(256) under x^8 + x^5 + x^3 + x^2 + 1, and its full product table, built once so that the
// division loop is a table look-up per term.
struct Field {
  unsigned short log[256];
  unsigned short antilog[256];
  unsigned char product[256][256];
  Field() {
    int v = 1;
    log[0] = 0;
    for (int i = 0; i < 255; ++i) {
      antilog[i] = (unsigned short)v;
      log[v] = (unsigned short)i;
      v <<= 1;
      if (v >= 256) v ^= 0x12D;
    }
    antilog[255] = 1;
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b)
        product[a][b] = (unsigned char)GfMultiply((unsigned short)a, (unsigned short)b, log, antilog, 256);
  }
};

const Field& TheField() {
  static const Field field;
  return field;
}

// Generator polynomials (x + 2^1)...(x + 2^e) for every block size, highest degree first
// without the leading 1.
struct Generators {
  unsigned char coef[kMaxBlockEcc + 1][kMaxBlockEcc];
  Generators() {
    const Field& f = TheField();
    for (int e = 1; e <= kMaxBlockEcc; ++e) {
      unsigned char low[kMaxBlockEcc + 1] = {1};  // lowest degree first
      for (int i = 1; i <= e; ++i) {
        unsigned char root = (unsigned char)f.antilog[i];
        for (int j = i; j >= 1; --j) low[j] = low[j - 1] ^ f.product[low[j]][root];
        low[0] = f.product[low[0]][root];
      }
      for (int j = 0; j < e; ++j) coef[e][j] = low[e - 1 - j];
    }
  }
};

const unsigned char* Generator(int e) {
  static const Generators g;
  return g.coef[e];
}

// Rows are padded to whole words with zeros, so that a division step adds a row a word at a
// time; the padding adds nothing.
int RowWords(int e) { return (e + 3) / 4; }

// For a block size e: row f holds f times each generator coefficient, so that one division
// step reads one row straight through. Built on first use of each size.
struct ProductRows {
  uint32_t* rows[kMaxBlockEcc + 1] = {};
  std::once_flag built[kMaxBlockEcc + 1];
  ~ProductRows() {
    for (uint32_t* r : rows) delete[] r;
  }
};

const uint32_t* RowsFor(int e) {
  static ProductRows p;
  std::call_once(p.built[e], [e] {
    const Field& f = TheField();
    const unsigned char* gen = Generator(e);
    const int words = RowWords(e);
    uint32_t* rows = new (std::nothrow) uint32_t[256 * words]();
    if (rows)
      for (int v = 0; v < 256; ++v)
        for (int j = 0; j < e; ++j) rows[v * words + j / 4] |= uint32_t(f.product[v][gen[j]]) << (8 * (j % 4));
    p.rows[e] = rows;
  });
  return p.rows[e];
}

// One step of the division in place over the data followed by e zeros: the data place i, as
// the steps before left it, adds its multiple of the generator to the places after it; after
// the last step the last e places hold the remainder. Little-endian words put a row's first
// byte at the lowest place. A fixed number of words lets the compiler lay the row out straight.
template <int Words>
void Step(unsigned char* buf, int i, const uint32_t* rows) {
  const uint32_t* row = rows + buf[i] * Words;
  unsigned char* at = buf + i + 1;
  for (int k = 0; k < Words; ++k) {
    uint32_t v;
    std::memcpy(&v, at + 4 * k, 4);
    v ^= row[k];
    std::memcpy(at + 4 * k, &v, 4);
  }
}

// Divides one block, or two side by side (nb > 0), so that each block's steps go on while
// the other's wait for their stores.
template <int Words>
void Divide(unsigned char* a, int na, unsigned char* b, int nb, const uint32_t* rows) {
  const int both = na < nb ? na : nb;
  for (int i = 0; i < both; ++i) {
    Step<Words>(a, i, rows);
    Step<Words>(b, i, rows);
  }
  for (int i = both; i < na; ++i) Step<Words>(a, i, rows);
  for (int i = both; i < nb; ++i) Step<Words>(b, i, rows);
}

using Division = void (*)(unsigned char*, int, unsigned char*, int, const uint32_t*);

template <int... W>
constexpr std::array<Division, sizeof...(W) + 1> Divisions(std::integer_sequence<int, W...>) {
  return {nullptr, Divide<W + 1>...};
}

constexpr auto kDivide = Divisions(std::make_integer_sequence<int, (kMaxBlockEcc + 3) / 4>());

// A block's places: its data, e zeros and the slack of the last word.
enum { kPlaces = kMaxBlockData + 4 * ((kMaxBlockEcc + 3) / 4) + 1 };

}  // namespace

int DmRsEncode(uint16_t* block, int n, int e) {
  if (e <= 0 || e > kMaxBlockEcc || n < 0 || n > kMaxBlockData) return 0;
  const uint32_t* rows = RowsFor(e);
  if (!rows) return 0;
  unsigned char buf[kPlaces] = {0};
  for (int i = 0; i < n; ++i) buf[i] = (unsigned char)block[i];
  kDivide[RowWords(e)](buf, n, nullptr, 0, rows);
  for (int j = 0; j < e; ++j) block[n + j] = buf[n + j];
  return 1;
}

int DmAddErrorCorrection(DmRequest* req) {
  DmWork* w = req->work;
  int cap = w->data_capacity, ecc = w->ecc_count;
  int blocks = 1;
  if (ecc > 68) {
    blocks = (ecc + 67) / 68;
    if (blocks % 2) ++blocks;
  }
  int e = ecc / blocks;
  if (blocks > kMaxBlocks || e <= 0 || e > kMaxBlockEcc || (cap + blocks - 1) / blocks > kMaxBlockData)
    return 0;
  const uint32_t* rows = RowsFor(e);
  if (!rows) return 0;
  // Blocks two at a time (there is one, or an even number), each straight from its codewords.
  for (int b = 0; b < blocks; b += 2) {
    unsigned char places[2][kPlaces] = {};
    int n[2] = {0, 0};
    const int pair = b + 1 < blocks ? 2 : 1;
    for (int h = 0; h < pair; ++h)
      for (int k = b + h; k < cap; k += blocks) places[h][n[h]++] = (unsigned char)w->codewords[k];
    kDivide[RowWords(e)](places[0], n[0], places[1], pair == 2 ? n[1] : 0, rows);
    // ISO/IEC 16022 order, also for the unequal blocks of 144 x 144 (some readers expect
    // the short blocks' error correction first there instead).
    for (int h = 0; h < pair; ++h)
      for (int j = 0; j < e; ++j) w->codewords[cap + j * blocks + b + h] = places[h][n[h] + j];
  }
  return 1;
}
