// Microseconds per PDF417 symbol for 100 and 1000 bytes of text, through the calls the symbol
// object makes: parameters, encode, size query and a 3-pixel-module image.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdf417.h"

static std::string Text(size_t n) {
  const std::string sentence = "Label 42: ship to Osaka, 3 cartons (fragile) - order no. 2024/117. ";
  std::string s;
  while (s.size() < n) s += sentence;
  return s.substr(0, n);
}

static double Seconds() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// One symbol as the symbol object draws it; returns the image bytes.
static long OneSymbol(std::string& data, std::vector<unsigned char>& dib, bool render) {
  Pdf417ResetParameters();
  Pdf417SetByteMode(0);
  Pdf417SetSymbolKind(0);
  Pdf417SetEccLevel(-1);  // refused: the kit's own level
  Pdf417SetAspectRatio("1:2");
  Pdf417SetModuleRatio("9:3");
  Pdf417SelectDibOutput(3, 0);
  Pdf417Stream in{}, out{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, &data[0]);
  Pdf417Encode(&in, long(data.size()));
  Pdf417SizeInfo info{};
  Pdf417QuerySize(&info);
  if (!render) return info.bytes;
  if (dib.size() < size_t(info.bytes) + 48) dib.resize(size_t(info.bytes) + 48);
  Pdf417OpenMemoryStream(&out, PDF417_STREAM_OUTPUT, dib.data());
  long count = 0;
  Pdf417Render(&out, &count);
  return count;
}

int main() {
  std::vector<unsigned char> dib;
  for (size_t n : {100u, 1000u}) {
    std::string data = Text(n);
    for (bool render : {false, true}) {
      const int rounds = n < 500 ? 20000 : 3000;
      long bytes = 0;
      OneSymbol(data, dib, render);  // warm-up: the error-correction tables
      const double t0 = Seconds();
      for (int i = 0; i < rounds; ++i) bytes = OneSymbol(data, dib, render);
      const double us = (Seconds() - t0) * 1e6 / rounds;
      std::printf("%4u bytes of text, %-24s %8.1f us per symbol (image %ld bytes)\n", unsigned(n),
                  render ? "encode + image:" : "encode + size query:", us, bytes);
    }
  }
  return 0;
}
