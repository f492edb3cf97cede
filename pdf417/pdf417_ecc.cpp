#include "pdf417_ecc.h"

#include <emmintrin.h>

#include <cstring>

#include "pdf417_cpu.h"
#include "pdf417_state.h"

namespace {

const unsigned kPrime = 929;
const int kMaxLevel = 8;
const int kMaxEcc = 2 << kMaxLevel;

// The generator (x - 3)(x - 3^2)...(x - 3^k), k = 2^(level + 1), without its leading 1, as
// negated coefficients g[0..k-1] (mod 929) from degree k - 1 down to 0: the order in which a
// division step adds them to the register. Two steps at a time add f1 * g[u + 1] + f2 * g[u]
// to each slot u, so the generator is kept as those pairs, g[u + 1] in the low 16 bits
// (0 past the end) and g[u] in the high: the layout of SSE2's multiply-add of 16-bit pairs.
struct Generator {
  unsigned g[kMaxEcc];
  unsigned pairs[kMaxEcc];
};

const Generator& GeneratorOf(int level) {
  static Generator generators[kMaxLevel + 1];
  static bool built[kMaxLevel + 1];
  Generator& gen = generators[level];
  if (!built[level]) {
    const int k = Pdf417EccCount(level);
    unsigned poly[kMaxEcc + 1] = {1};  // lowest degree first
    unsigned root = 1;
    for (int i = 1; i <= k; ++i) {
      root = root * 3 % kPrime;
      // poly * (x - root), from the top down so that each step reads the old coefficients.
      poly[i] = poly[i - 1];
      for (int j = i - 1; j > 0; --j) poly[j] = (poly[j - 1] + kPrime - root * poly[j] % kPrime) % kPrime;
      poly[0] = (kPrime - root * poly[0] % kPrime) % kPrime;
    }
    for (int t = 0; t < k; ++t) gen.g[t] = (kPrime - poly[k - 1 - t]) % kPrime;
    for (int u = 0; u < k; ++u) gen.pairs[u] = (u + 1 < k ? gen.g[u + 1] : 0) | gen.g[u] << 16;
    built[level] = true;
  }
  return gen;
}

// r[u] += f1 * low(pairs[u]) + f2 * high(pairs[u]) for u < k.
void AddPairsPlain(unsigned* r, const unsigned* pairs, int k, unsigned f1, unsigned f2) {
  for (int u = 0; u < k; ++u) r[u] += f1 * (pairs[u] & 0xffff) + f2 * (pairs[u] >> 16);
}

__attribute__((target("sse2"))) void AddPairsSse2(unsigned* r, const unsigned* pairs, int k,
                                                   unsigned f1, unsigned f2) {
  const __m128i factors = _mm_set1_epi32(int(f1 | f2 << 16));
  int u = 0;
  for (; u + 4 <= k; u += 4) {
    __m128i* slots = reinterpret_cast<__m128i*>(r + u);
    const __m128i products =
        _mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + u)), factors);
    _mm_storeu_si128(slots, _mm_add_epi32(_mm_loadu_si128(slots), products));
  }
  AddPairsPlain(r + u, pairs + u, k - u, f1, f2);
}

}  // namespace

void Pdf417ErrorCorrection(const int* data, int count, int level, int* ecc) {
  const Generator& gen = GeneratorOf(level);
  const int k = Pdf417EccCount(level);
  // The division register as a window sliding over one buffer: at step i, slot i holds the
  // highest-degree term and slots i + 1 ... i + k the rest, so a shift is only the window's
  // move. Each slot receives at most k products below 929 * 929 before it leaves the window
  // (at most 512 * 862,112 < 2^32), so sums are reduced only where they feed back.
  static unsigned window[kPdf417MaxCodewords + kMaxEcc + 2];
  std::memset(window, 0, sizeof(unsigned) * size_t(count + k + 2));
  const bool sse2 = Pdf417UseSse2();
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    // Steps i and i + 1 together: the second feedback sees the first step's top product.
    const unsigned f1 = (unsigned(data[i]) + window[i]) % kPrime;
    const unsigned f2 = (unsigned(data[i + 1]) + window[i + 1] + f1 * gen.g[0]) % kPrime;
    if (sse2)
      AddPairsSse2(window + i + 2, gen.pairs, k, f1, f2);
    else
      AddPairsPlain(window + i + 2, gen.pairs, k, f1, f2);
  }
  if (i < count) {
    const unsigned f = (unsigned(data[i]) + window[i]) % kPrime;
    for (int t = 0; t < k; ++t) window[i + 1 + t] += f * gen.g[t];
  }
  // The symbol carries the negated remainder, highest degree first.
  for (int j = 0; j < k; ++j) ecc[j] = int((kPrime - window[count + j] % kPrime) % kPrime);
}
