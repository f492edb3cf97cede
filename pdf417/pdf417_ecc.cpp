#include "pdf417_ecc.h"

#include <cstddef>
#include <vector>

namespace {

const int kPrime = 929;
const int kMaxLevel = 8;

// Negated coefficients -g[0..k-1] (mod 929) of the generator (x - 3)(x - 3^2)...(x - 3^k),
// k = 2^(level + 1); the leading coefficient 1 is left out. Built once per level.
const std::vector<int>& NegatedGenerator(int level) {
  static std::vector<int> generators[kMaxLevel + 1];
  std::vector<int>& g = generators[level];
  if (g.empty()) {
    const int k = Pdf417EccCount(level);
    std::vector<int> poly(1, 1);  // lowest degree first
    int root = 1;
    for (int i = 1; i <= k; ++i) {
      root = root * 3 % kPrime;
      std::vector<int> next(poly.size() + 1, 0);
      for (size_t j = 0; j < poly.size(); ++j) {
        next[j + 1] = (next[j + 1] + poly[j]) % kPrime;
        next[j] = (next[j] + kPrime - root * poly[j] % kPrime) % kPrime;
      }
      poly.swap(next);
    }
    for (size_t j = 0; j + 1 < poly.size(); ++j) g.push_back((kPrime - poly[j]) % kPrime);
  }
  return g;
}

}  // namespace

void Pdf417ErrorCorrection(const int* data, int count, int level, int* ecc) {
  const std::vector<int>& ng = NegatedGenerator(level);
  const int k = int(ng.size());
  // Remainder of data(x) * x^k divided by the generator, r[k - 1] the highest degree.
  std::vector<int> r(k, 0);
  for (int i = 0; i < count; ++i) {
    const int feedback = (data[i] + r[k - 1]) % kPrime;
    for (int j = k - 1; j > 0; --j) r[j] = (r[j - 1] + feedback * ng[j]) % kPrime;
    r[0] = feedback * ng[0] % kPrime;
  }
  // The symbol carries the negated remainder, highest degree first.
  for (int j = 0; j < k; ++j) ecc[j] = (kPrime - r[k - 1 - j]) % kPrime;
}
