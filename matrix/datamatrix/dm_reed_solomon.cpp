#include "dm_reed_solomon.h"


#include <mutex>
#include <new>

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

// For a block size e: row f holds f times each generator coefficient, so that one division
// step reads one row straight through. Built on first use of each size.
struct ProductRows {
  unsigned char* rows[kMaxBlockEcc + 1] = {};
  std::once_flag built[kMaxBlockEcc + 1];
  ~ProductRows() {
    for (unsigned char* r : rows) delete[] r;
  }
};

const unsigned char* RowsFor(int e) {
  static ProductRows p;
  std::call_once(p.built[e], [e] {
    const Field& f = TheField();
    const unsigned char* gen = Generator(e);
    unsigned char* rows = new (std::nothrow) unsigned char[256 * e];
    if (rows)
      for (int v = 0; v < 256; ++v)
        for (int j = 0; j < e; ++j) rows[v * e + j] = f.product[v][gen[j]];
    p.rows[e] = rows;
  });
  return p.rows[e];
}

}  // namespace

int DmRsEncode(uint16_t* block, int n, int e) {
  if (e <= 0 || e > kMaxBlockEcc) return 0;
  const unsigned char* rows = RowsFor(e);
  if (!rows) return 0;
  unsigned char ecc[kMaxBlockEcc + 1] = {0};
  for (int i = 0; i < n; ++i) {
    const unsigned char* row = rows + ((block[i] ^ ecc[0]) & 0xFF) * e;
    for (int j = 0; j < e - 1; ++j) ecc[j] = ecc[j + 1] ^ row[j];
    ecc[e - 1] = row[e - 1];
  }
  for (int j = 0; j < e; ++j) block[n + j] = ecc[j];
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
  if (blocks > kMaxBlocks || e > kMaxBlockEcc) return 0;
  uint16_t block[kMaxBlockData + kMaxBlockEcc];
  for (int b = 0; b < blocks; ++b) {
    int n = 0;
    for (int k = b; k < cap; k += blocks) block[n++] = w->codewords[k];
    if (!DmRsEncode(block, n, e)) return 0;
    // ISO/IEC 16022 order, also for the unequal blocks of 144 x 144 (some readers expect
    // the short blocks' error correction first there instead).
    for (int j = 0; j < e; ++j) w->codewords[cap + j * blocks + b] = block[n + j];
  }
  return 1;
}
