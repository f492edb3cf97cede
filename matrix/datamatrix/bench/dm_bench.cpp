// Microseconds per Data Matrix symbol (planning, encodation, error correction, placement and
// framing) for the smallest and the largest square, each filled to capacity, and a whole
// Measure and Render of the largest square through the symbol object into a 32-bit DIB
// section at 96 dots per inch.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "barcode_symbol.h"
#include "bench.h"
#include "dm_encoder.h"
#include "raster.h"

namespace {

bool EncodeOnce(const std::string& data, int side) {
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
std::string Fill(const std::string& text, int side) {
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

void Report(const char* label, const std::string& data, int side, double us) {
  std::printf("%-44s %3dx%-3d %5u bytes  %9.2f us/symbol\n", label, side, side, unsigned(data.size()), us);
}

void Run(const char* label, const std::string& text, int side, int rounds) {
  const std::string data = Fill(text, side);
  Report(label, data, side, BenchMedianMicros([&] { EncodeOnce(data, side); }, rounds));
}

// Measure on the target, then Render over the measured size, as a host does; PARAM7 23 is
// the 144 x 144 square.
void RunSymbol(const char* label, const std::string& data, int moduleDots, int rotation, int rounds) {
  CBarcodeSymbol sym;
  sym.m_nType = BarcodeDataMatrix;
  sym.m_settings.PARAM1 = moduleDots;
  sym.m_settings.PARAM7 = 23;
  sym.m_settings.ROTATION = rotation;
  sym.m_strData = CString(data.data(), int(data.size()));
  BenchDibTarget target(800, 800);
  sym.m_pDC = CDC::FromHandle(target.dc());
  sym.Measure();
  const RECT rect = {0, 0, sym.m_cxDisplay, sym.m_cyDisplay};
  const double us = BenchMedianMicros(
      [&] {
        sym.Measure();
        sym.Render(&rect);
      },
      rounds);
  char line[96];
  std::snprintf(line, sizeof line, "%s, %d dots a module, %dx%d", label, moduleDots, int(rect.right),
                int(rect.bottom));
  Report(line, data, 144, us);
  sym.m_pDC = nullptr;
}

// The painter alone (encoding and modules) into the method's monochrome work bitmap.
void RunPainter(const char* label, const std::string& data, int moduleDots, int rounds) {
  MATRIX_PARAM param{};
  param.cell_width = param.cell_height = (unsigned char)moduleDots;
  param.size_index = 23;
  const int dots = 144 * moduleDots;
  const CString painted(data.data(), int(data.size()));
  MonoCanvas canvas(dots, dots);
  CBarcodeSymbol sym;
  CDC* dc = CDC::FromHandle(canvas.dc());
  const RECT rect = {0, 0, dots, dots};
  const double us = BenchMedianMicros([&] { sym.DrawDataMatrixSymbol(&param, painted, dc, rect); }, rounds);
  char line[96];
  std::snprintf(line, sizeof line, "%s, %d dots a module", label, moduleDots);
  Report(line, data, 144, us);
}

}  // namespace

int main() {
  std::string digits, text, binary;
  for (int i = 0; digits.size() < 4000; ++i) digits += std::to_string(1000003 * i % 99991);
  for (int i = 0; text.size() < 4000; ++i)
    text += "LOT " + std::to_string(i * 7919 % 100000) + " shipment/Box-" + char('A' + i % 26) + " ";
  for (int i = 0; binary.size() < 2000; ++i) binary += char(128 + (i * 37) % 128);
  Run("digits (ASCII pairs)", digits, 10, 20000);
  Run("digits (ASCII pairs)", digits, 144, 200);
  Run("mixed text (ASCII/C40/Text)", text, 10, 20000);
  Run("mixed text (ASCII/C40/Text)", text, 144, 200);
  Run("binary (Base256)", binary, 144, 200);
  // The Measure + Render workload: 1500 characters of mixed text in the largest square.
  const std::string workload = text.substr(0, 1500);
  Report("encoder, mixed text 1500 characters", workload, 144,
         BenchMedianMicros([&] { EncodeOnce(workload, 144); }, 200));
  RunPainter("painter alone", workload, 1, 50);
  RunPainter("painter alone", workload, 4, 50);
  RunSymbol("CBarcodeSymbol Measure+Render", workload, 1, 0, 50);
  RunSymbol("CBarcodeSymbol Measure+Render", workload, 4, 0, 50);
  RunSymbol("CBarcodeSymbol Measure+Render", workload, 4, 1, 50);
  return 0;
}
