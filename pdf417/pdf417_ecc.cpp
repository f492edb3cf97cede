#include "pdf417_ecc.h"

#include <cstring>

#include "pdf417_state.h"

namespace {

const unsigned kPrime = 929;
const int kMaxLevel = 8;
const int kMaxEcc = 2 << kMaxLevel;

// The generator (x - 3)(x - 3^2)...(x - 3^k), k = 2^(level + 1), without its leading 1, as
// negated coefficients (mod 929) from degree k - 1 down to 0: the order in which a division
// step adds them. Built once per level.
const unsigned* NegatedGenerator(int level) {
  static unsigned generators[kMaxLevel + 1][kMaxEcc];
  static bool built[kMaxLevel + 1];
  unsigned* g = generators[level];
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
    for (int t = 0; t < k; ++t) g[t] = (kPrime - poly[k - 1 - t]) % kPrime;
    built[level] = true;
  }
  return g;
}

}  // namespace

void Pdf417ErrorCorrection(const int* data, int count, int level, int* ecc) {
  const unsigned* g = NegatedGenerator(level);
  const int k = Pdf417EccCount(level);
  // The division register as a window sliding over one buffer: at step i, slot i holds the
  // highest-degree term and slots i + 1 ... i + k the rest, so a shift is only the window's
  // move. Each slot receives at most k products below 929 * 929 before it leaves the window
  // (at most 512 * 862,112 < 2^32), so sums are reduced only where they feed back.
  static unsigned window[kPdf417MaxCodewords + kMaxEcc + 1];
  std::memset(window, 0, sizeof(unsigned) * size_t(count + k + 1));
  for (int i = 0; i < count; ++i) {
    const unsigned feedback = (unsigned(data[i]) + window[i]) % kPrime;
    unsigned* r = window + i + 1;
    for (int t = 0; t < k; ++t) r[t] += feedback * g[t];
  }
  // The symbol carries the negated remainder, highest degree first.
  for (int j = 0; j < k; ++j) ecc[j] = int((kPrime - window[count + j] % kPrime) % kPrime);
}
