// Microseconds per QR symbol, the median of several runs: the encoder alone (segmentation, bit
// stream, error correction, placement and mask choice) of symbols filled to capacity at level L,
// and the whole user-facing job, Measure then Render of the symbol object into a 32-bit DIB
// section at 96 dpi, with the part of it that is the printer command text.
//
// Run: build/wine-run build/bin/qr_bench.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "barcode_symbol.h"
#include "bench.h"
#include "qr_encoder.h"

namespace {

int Encode(int model, int automatic, int mode, const std::string& data) {
  QrSetParameters(model, 0, automatic, 1, 0, 0);
  QrAddData(mode, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
  int w = 0, h = 0;
  return QrMakeSymbol(nullptr, &w, &h) == 1 ? 0 : w;
}

void RunEncoder(const char* label, int model, int automatic, int mode, const std::string& data,
                int rounds) {
  const int side = Encode(model, automatic, mode, data);
  const double us = BenchMedianMicros([&] { Encode(model, automatic, mode, data); }, rounds);
  std::printf("encoder  %-44s %3d modules %9.1f us\n", label, side, us);
}

std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('a' + (i * 7) % 26);
  return s;
}

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + (i * 3 + i / 10) % 10);
  return s;
}

// Measure then Render of Model 2 automatic input at 4 dots a module (203 dpi), as a host does
// it: m_pDC on the target for both, the rectangle of the measured size.
void RunSymbol(const char* label, const std::string& data, int rotation, int rounds) {
  CBarcodeSymbol sym;
  sym.m_nType = BarcodeQr;
  sym.m_settings.PARAM1 = 4;
  sym.m_settings.PARAM7 = 1;
  sym.m_settings.ROTATION = rotation;
  sym.m_strData = CString(data.data(), int(data.size()));
  BenchDibTarget target(800, 800);
  CDC dc;
  dc.Attach(target.dc());
  sym.m_pDC = &dc;
  sym.Measure();
  const RECT rect = {0, 0, sym.m_cxDisplay, sym.m_cyDisplay};
  sym.Render(&rect);
  const double us = BenchMedianMicros(
      [&] {
        sym.Measure();
        sym.Render(&rect);
      },
      rounds);
  // The printer command text alone, as Render writes it (built and emitted).
  const double text = BenchMedianMicros(
      [&] {
        sym.m_strCommand.Empty();
        sym.FormatPrinterCommand();
        sym.EmitPrinterCommandText();
      },
      rounds);
  std::printf("symbol   %-44s %3dx%-3d px %9.1f us  (printer text %6.1f us, rest %6.1f us)\n",
              label, int(rect.right), int(rect.bottom), us, text, us - text);
  sym.m_pDC = nullptr;
  dc.Detach();
}

}  // namespace

int main() {
  RunEncoder("Model 2 v1-L, 41 digits (automatic)", 1, 1, 0, Digits(41), 2000);
  RunEncoder("Model 2 v1-L, 17 bytes (automatic)", 1, 1, 0, Letters(17), 2000);
  RunEncoder("Model 2 v10-L, 652 digits (automatic)", 1, 1, 0, Digits(652), 300);
  RunEncoder("Model 2 v10-L, 271 bytes (automatic)", 1, 1, 0, Letters(271), 300);
  RunEncoder("Model 2 v40-L, 7089 digits (automatic)", 1, 1, 0, Digits(7089), 40);
  RunEncoder("Model 2 v40-L, 2953 bytes (automatic)", 1, 1, 0, Letters(2953), 40);
  RunEncoder("Model 2 v40-L, 2953 bytes (one byte segment)", 1, 0, 2, Letters(2953), 40);
  RunEncoder("Model 1 v14-L, 1167 digits (numeric segment)", 0, 0, 0, Digits(1167), 300);
  RunEncoder("Micro QR M4-L, 35 digits (numeric segment)", 2, 0, 0, Digits(35), 2000);
  RunSymbol("Measure+Render v40-L, 7089 digits", Digits(7089), 0, 20);
  RunSymbol("Measure+Render v40-L, 2953 bytes", Letters(2953), 0, 20);
  RunSymbol("Measure+Render v40-L, 7089 digits, ROTATION 1", Digits(7089), 1, 20);
  RunSymbol("Measure+Render v1-L, 41 digits", Digits(41), 0, 500);
  return 0;
}
