// Microseconds per Data Matrix symbol (planning, encodation, error correction, placement and
// framing) for the smallest and the largest square, each filled to capacity.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dm_encoder.h"

static bool EncodeOnce(const std::string& data, int side) {
  DmRequest req{};
  req.height = int16_t(side);
  req.data = reinterpret_cast<const unsigned char*>(data.data());
  req.length = int32_t(data.size());
  if (!DmCreateWork(&req)) return false;
  uint16_t* m = DmEncodeNextSymbol(&req);
  DmFreeWork(&req);
  std::free(m);
  return m != nullptr;
}

// The longest prefix of text that still fits the size.
static std::string Fill(const std::string& text, int side) {
  size_t lo = 0, hi = text.size();
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (EncodeOnce(text.substr(0, mid), side))
      lo = mid;
    else
      hi = mid - 1;
  }
  return text.substr(0, lo);
}

static void Run(const char* label, const std::string& text, int side, int rounds) {
  std::string data = Fill(text, side);
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < rounds; ++i) EncodeOnce(data, side);
  QueryPerformanceCounter(&t1);
  double us = double(t1.QuadPart - t0.QuadPart) * 1e6 / double(f.QuadPart) / rounds;
  std::printf("%-34s %3dx%-3d %5u bytes  %9.2f us/symbol\n", label, side, side,
              unsigned(data.size()), us);
}

int main() {
  std::string digits, text, binary;
  for (int i = 0; digits.size() < 4000; ++i) digits += std::to_string(1000003 * i % 99991);
  for (int i = 0; text.size() < 4000; ++i)
    text += "LOT " + std::to_string(i * 7919 % 100000) + " shipment/Box-" + char('A' + i % 26) + " ";
  for (int i = 0; binary.size() < 2000; ++i) binary += char(128 + (i * 37) % 128);
  Run("digits (ASCII pairs)", digits, 10, 200000);
  Run("digits (ASCII pairs)", digits, 144, 2000);
  Run("mixed text (ASCII/C40/Text)", text, 10, 200000);
  Run("mixed text (ASCII/C40/Text)", text, 144, 2000);
  Run("binary (Base256)", binary, 144, 2000);
  return 0;
}
