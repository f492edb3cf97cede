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
// division step adds them to the register; 0 past the end. Four steps at a time add
// f1 * g[u + 3] + f2 * g[u + 2] + f3 * g[u + 1] + f4 * g[u] to each slot u, so the generator is
// also kept as the pairs (g[u + 3], g[u + 2]) and (g[u + 1], g[u]), the first of each pair in
// the low 16 bits: the layout of SSE2's multiply-add of 16-bit pairs.
struct Generator {
  unsigned g[kMaxEcc + 3];
  unsigned outer[kMaxEcc], inner[kMaxEcc];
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
    for (int t = 0; t < k + 3; ++t) gen.g[t] = t < k ? (kPrime - poly[k - 1 - t]) % kPrime : 0;
    for (int u = 0; u < k; ++u) {
      gen.outer[u] = gen.g[u + 3] | gen.g[u + 2] << 16;
      gen.inner[u] = gen.g[u + 1] | gen.g[u] << 16;
    }
    built[level] = true;
  }
  return gen;
}

// The four steps' products added to the k slots at r.
void AddFourStepsPlain(unsigned* r, const Generator& gen, int k, const unsigned* f) {
  const unsigned* g = gen.g;
  for (int u = 0; u < k; ++u) r[u] += f[0] * g[u + 3] + f[1] * g[u + 2] + f[2] * g[u + 1] + f[3] * g[u];
}

__attribute__((target("sse2"))) void AddFourStepsSse2(unsigned* r, const Generator& gen, int k,
                                                       const unsigned* f) {
  const __m128i outer = _mm_set1_epi32(int(f[0] | f[1] << 16));
  const __m128i inner = _mm_set1_epi32(int(f[2] | f[3] << 16));
  int u = 0;
  for (; u + 4 <= k; u += 4) {
    __m128i* slots = reinterpret_cast<__m128i*>(r + u);
    const __m128i products = _mm_add_epi32(
        _mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(gen.outer + u)), outer),
        _mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(gen.inner + u)), inner));
    _mm_storeu_si128(slots, _mm_add_epi32(_mm_loadu_si128(slots), products));
  }
  const unsigned* g = gen.g;
  for (; u < k; ++u) r[u] += f[0] * g[u + 3] + f[1] * g[u + 2] + f[2] * g[u + 1] + f[3] * g[u];
}

}  // namespace

void Pdf417ErrorCorrection(const int* data, int count, int level, int* ecc) {
  const Generator& gen = GeneratorOf(level);
  const unsigned* g = gen.g;
  const int k = Pdf417EccCount(level);
  // The division register as a window sliding over one buffer: at step i, slot i holds the
  // highest-degree term and slots i + 1 ... i + k the rest, so a shift is only the window's
  // move. Each slot receives at most k products below 929 * 929 before it leaves the window
  // (at most 512 * 862,112 < 2^32), so sums are reduced only where they feed back.
  static unsigned window[kPdf417MaxCodewords + kMaxEcc + 4];
  std::memset(window, 0, sizeof(unsigned) * size_t(count + k + 4));
  const bool sse2 = Pdf417UseSse2();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    // Steps i to i + 3 together: each feedback adds what the steps before put on its slot.
    const unsigned* w = window + i;
    unsigned f[4];
    f[0] = (unsigned(data[i]) + w[0]) % kPrime;
    f[1] = (unsigned(data[i + 1]) + w[1] + f[0] * g[0]) % kPrime;
    f[2] = (unsigned(data[i + 2]) + w[2] + f[0] * g[1] + f[1] * g[0]) % kPrime;
    f[3] = (unsigned(data[i + 3]) + w[3] + f[0] * g[2] + f[1] * g[1] + f[2] * g[0]) % kPrime;
    if (sse2)
      AddFourStepsSse2(window + i + 4, gen, k, f);
    else
      AddFourStepsPlain(window + i + 4, gen, k, f);
  }
  for (; i < count; ++i) {
    const unsigned f = (unsigned(data[i]) + window[i]) % kPrime;
    for (int t = 0; t < k; ++t) window[i + 1 + t] += f * g[t];
  }
  // The symbol carries the negated remainder, highest degree first.
  for (int j = 0; j < k; ++j) ecc[j] = int((kPrime - window[count + j] % kPrime) % kPrime);
}
