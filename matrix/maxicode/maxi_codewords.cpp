#include "maxi_codewords.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "galois.h"
#include "maxi_codeset.h"

namespace {

enum { kFieldSize = 64, kFieldPolynomial = 0x43, kMaxEc = 28, kEcWords = (kMaxEc + 3) / 4 };
// A block of the field holds at most 63 codewords.
enum { kMaxBlock = kFieldSize - 1 };

// GF(64) under x^6 + x + 1.
struct MaxiField {
  unsigned short log[kFieldSize];
  unsigned short antilog[kFieldSize];
  MaxiField() {
    int value = 1;
    for (int k = 0; k < kFieldSize - 1; ++k) {
      antilog[k] = (unsigned short)value;
      log[value] = (unsigned short)k;
      value <<= 1;
      if (value >= kFieldSize) value ^= kFieldPolynomial;
    }
    antilog[kFieldSize - 1] = 1;
    log[0] = 0;
  }
  unsigned char Multiply(int a, int b) const {
    return (unsigned char)GfMultiply((unsigned short)a, (unsigned short)b, log, antilog, kFieldSize);
  }
};

const MaxiField& TheField() {
  static const MaxiField field;
  return field;
}

// The remainder is linear in the data: codeword v at k places from the end of the data adds
// v times (x^(n+k) mod g(x)), g(x) = (x + a^1)...(x + a^n). For n error-correction codewords,
// terms[(k * 64 + v) * words + w] holds that remainder, four coefficients to a word, the lowest
// byte the highest power. Each size is worked out once, when first asked for.
struct MaxiRemainders {
  std::atomic<uint32_t*> terms[kMaxEc + 1] = {};
  std::once_flag built[kMaxEc + 1];
  ~MaxiRemainders() {
    for (auto& t : terms) delete[] t.load();
  }
};

const uint32_t* RemaindersFor(int n) {
  static MaxiRemainders r;
  // Once built, a size costs one load; only the first use of a size goes through the lock.
  if (const uint32_t* ready = r.terms[n].load(std::memory_order_acquire)) return ready;
  std::call_once(r.built[n], [n] {
    const MaxiField& f = TheField();
    // gen[j] is the coefficient of x^j.
    unsigned char gen[kMaxEc + 1] = {1};
    for (int i = 1; i <= n; ++i) {
      const unsigned char root = (unsigned char)f.antilog[i % (kFieldSize - 1)];
      gen[i] = gen[i - 1];
      for (int j = i - 1; j > 0; --j) gen[j] = gen[j - 1] ^ f.Multiply(gen[j], root);
      gen[0] = f.Multiply(gen[0], root);
    }
    const int words = (n + 3) / 4, places = kMaxBlock - n;
    uint32_t* terms = new (std::nothrow) uint32_t[size_t(places) * kFieldSize * words]();
    if (!terms) return;
    // x^(n+k) mod g, highest power first: x^n mod g is g less its leading term, and each next
    // power is the previous one times x, reduced.
    unsigned char power[kMaxEc + 1] = {0};
    for (int j = 0; j < n; ++j) power[j] = gen[n - 1 - j];
    for (int k = 0; k < places; ++k) {
      for (int v = 0; v < kFieldSize; ++v) {
        uint32_t* term = terms + (size_t(k) * kFieldSize + v) * words;
        for (int j = 0; j < n; ++j) term[j / 4] |= uint32_t(f.Multiply(v, power[j])) << (8 * (j % 4));
      }
      const unsigned char top = power[0];
      for (int j = 0; j < n; ++j) power[j] = power[j + 1] ^ f.Multiply(top, gen[n - 1 - j]);
    }
    r.terms[n].store(terms, std::memory_order_release);
  });
  return r.terms[n].load(std::memory_order_acquire);
}

// The sum of the remainders of cw[0..dataCount), Words words each; a fixed number of words
// keeps the sum in registers.
template <int Words>
void SumRemainders(const uint32_t* terms, const unsigned short* cw, int dataCount, uint32_t* ec) {
  uint32_t sum[Words] = {};
  // cw[0] stands dataCount - 1 places from the end of the data.
  const uint32_t* place = terms + size_t(dataCount - 1) * kFieldSize * Words;
  for (int i = 0; i < dataCount; ++i, place -= kFieldSize * Words) {
    const uint32_t* term = place + (cw[i] & (kFieldSize - 1)) * Words;
    for (int w = 0; w < Words; ++w) sum[w] ^= term[w];
  }
  for (int w = 0; w < Words; ++w) ec[w] = sum[w];
}

}  // namespace

int MaxiRsEncode(unsigned short* cw, int dataCount, int ecCount, int fieldSize, int polynomial) {
  if (fieldSize != kFieldSize || polynomial != kFieldPolynomial || ecCount < 1 || ecCount > kMaxEc ||
      dataCount < 0 || dataCount + ecCount > kMaxBlock)
    return 0;
  const uint32_t* terms = RemaindersFor(ecCount);
  if (!terms) return 0;
  uint32_t ec[kEcWords] = {0};
  if (dataCount > 0) {
    static void (*const kSum[kEcWords + 1])(const uint32_t*, const unsigned short*, int, uint32_t*) = {
        nullptr, SumRemainders<1>, SumRemainders<2>, SumRemainders<3>,
        SumRemainders<4>, SumRemainders<5>, SumRemainders<6>, SumRemainders<7>};
    kSum[(ecCount + 3) / 4](terms, cw, dataCount, ec);
  }
  for (int j = 0; j < ecCount; ++j) cw[dataCount + j] = (unsigned short)((ec[j / 4] >> (8 * (j % 4))) & 0xFF);
  return 1;
}

// The structured carrier message: mode, postal code, country code and service class.
static void MaxiCarrierMessage(const MaxiWork* w, unsigned short* p) {
  int z[6];
  if (w->mode == 2) {
    long v = atol(w->postal_text);
    z[0] = w->postal_length;
    for (int i = 1; i <= 5; ++i) z[i] = (v >> (6 * (5 - i))) & 63;
  } else {
    for (int i = 0; i < 6; ++i)
      z[i] = MaxiCodeSetTable[MAXI_SET_A][(unsigned char)w->postal_text[i]];
  }
  int c = (unsigned short)w->country_value;
  int k = (unsigned short)w->service_value;
  p[0] = (unsigned short)(((z[5] & 3) << 4) | w->mode);
  for (int i = 1; i <= 5; ++i) p[i] = (unsigned short)(((z[5 - i] & 3) << 4) | (z[6 - i] >> 2));
  p[6] = (unsigned short)(((c & 3) << 4) | (z[0] >> 2));
  p[7] = (unsigned short)((c >> 2) & 63);
  p[8] = (unsigned short)(((k & 15) << 2) | ((c >> 8) & 3));
  p[9] = (unsigned short)((k >> 4) & 63);
}

int MaxiAssembleCodewords(const MaxiRequest* request, MaxiSymbolBuffer* b) {
  const MaxiWork* w = request->work;
  const int symbols = request->symbol_count;
  const int index = request->symbol_index;
  const int capacity = w->capacity;

  MaxiEncodeResult r = MaxiEncodeMessage(request->data + w->symbol_start[index],
                                         w->symbol_chars[index], capacity, b->message);
  if (r.consumed < w->symbol_chars[index])
    return symbols == 1 ? -MAXI_ERR_TOO_LONG : -MAXI_ERR_PART_TOO_LONG;
  b->message_count = r.codewords;
  if (b->message_count < capacity && r.final_set >= 'C')
    b->message[b->message_count++] = MAXI_CW_LATCH_A;
  while (b->message_count < capacity) b->message[b->message_count++] = MAXI_CW_PAD;

  unsigned short header[2] = {MAXI_CW_PAD, (unsigned short)(index * 8 + (symbols - 1))};
  int next = 0;  // next message codeword
  // The secondary data goes straight into its halves: even positions into one, odd into the
  // other.
  int secCount = 0;
  auto putSecondary = [b, &secCount](unsigned short v) {
    (secCount % 2 ? b->odd : b->even)[secCount / 2] = v;
    ++secCount;
  };
  if (w->mode >= 4) {
    int p = 0;
    b->primary[p++] = (unsigned short)w->mode;
    if (symbols > 1) {
      b->primary[p++] = header[0];
      b->primary[p++] = header[1];
    }
    while (p < 10) b->primary[p++] = b->message[next++];
  } else {
    MaxiCarrierMessage(w, b->primary);
    if (symbols > 1) {
      putSecondary(header[0]);
      putSecondary(header[1]);
    }
  }
  while (next < b->message_count) putSecondary(b->message[next++]);

  const int dataHalf = w->mode == 5 ? 34 : 42;
  const int ecHalf = 62 - dataHalf;
  // The message fills both halves; should it not, the rest of the data stays 0.
  while (secCount < 2 * dataHalf) putSecondary(0);

  if (!MaxiRsEncode(b->primary, 10, 10, 64, 0x43) ||
      !MaxiRsEncode(b->even, dataHalf, ecHalf, 64, 0x43) ||
      !MaxiRsEncode(b->odd, dataHalf, ecHalf, 64, 0x43))
    return -MAXI_ERR_NO_MEMORY;
  for (int j = 0; j < MAXI_SECONDARY_COUNT / 2; ++j) {
    b->secondary[2 * j] = b->even[j];
    b->secondary[2 * j + 1] = b->odd[j];
  }
  return 1;
}
