// Microseconds per QR symbol: the whole encode (segmentation, bit stream, error correction,
// placement and mask choice) of symbols filled to capacity at level L, and a whole Measure and
// Render of a version 40 symbol through the symbol object.
#include <windows.h>

#include <cstdio>
#include <string>

#include "barcode_symbol.h"
#include "qr_encoder.h"

namespace {

double Now() {
  static LARGE_INTEGER f = [] {
    LARGE_INTEGER q;
    QueryPerformanceFrequency(&q);
    return q;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) * 1e6 / double(f.QuadPart);
}

int Encode(int model, int automatic, int mode, const std::string& data) {
  QrSetParameters(model, 0, automatic, 1, 0, 0);
  QrAddData(mode, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
  int w = 0, h = 0;
  return QrMakeSymbol(nullptr, &w, &h) == 1 ? 0 : w;
}

void Run(const char* label, int model, int automatic, int mode, const std::string& data, int rounds) {
  const int side = Encode(model, automatic, mode, data);
  const double t0 = Now();
  for (int i = 0; i < rounds; ++i) Encode(model, automatic, mode, data);
  const double us = (Now() - t0) / rounds;
  std::printf("%-44s %3d modules  %9.1f us/symbol\n", label, side, us);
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

// Measure and Render of Model 2 automatic input onto a colour memory bitmap, two pixels a module.
void RunSymbol(const char* label, const std::string& data, int rounds) {
  HDC screen = GetDC(nullptr);
  CDC measureDC, target;
  measureDC.Attach(CreateCompatibleDC(screen));
  target.Attach(CreateCompatibleDC(screen));
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 2 * 177, 2 * 177);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(target.m_hDC, bitmap);
  CBarcodeSymbol sym;
  sym.m_nType = BarcodeQr;
  sym.m_settings.PARAM1 = 4;
  sym.m_settings.PARAM7 = 1;
  sym.m_strData = CString(data.data(), int(data.size()));
  const RECT rect = {0, 0, 2 * 177, 2 * 177};
  auto once = [&] {
    sym.m_pDC = &measureDC;
    sym.Measure();
    sym.m_pDC = &target;
    sym.Render(&rect);
  };
  once();
  const double t0 = Now();
  for (int i = 0; i < rounds; ++i) once();
  std::printf("%-44s %9.1f us/symbol\n", label, (Now() - t0) / rounds);
  sym.m_pDC = nullptr;
  SelectObject(target.m_hDC, old);
  DeleteObject(bitmap);
}

}  // namespace

int main() {
  Run("Model 2 v1-L, 41 digits (automatic)", 1, 1, 0, Digits(41), 2000);
  Run("Model 2 v1-L, 17 bytes (automatic)", 1, 1, 0, Letters(17), 2000);
  Run("Model 2 v10-L, 652 digits (automatic)", 1, 1, 0, Digits(652), 500);
  Run("Model 2 v10-L, 271 bytes (automatic)", 1, 1, 0, Letters(271), 500);
  Run("Model 2 v40-L, 7089 digits (automatic)", 1, 1, 0, Digits(7089), 100);
  Run("Model 2 v40-L, 2953 bytes (automatic)", 1, 1, 0, Letters(2953), 100);
  Run("Model 2 v40-L, 2953 bytes (one byte segment)", 1, 0, 2, Letters(2953), 100);
  Run("Micro QR M4-L, 35 digits (numeric segment)", 2, 0, 0, Digits(35), 2000);
  RunSymbol("CBarcodeSymbol Measure+Render, v40-L digits", Digits(7089), 50);
  RunSymbol("CBarcodeSymbol Measure+Render, v40-L bytes", Letters(2953), 50);
  return 0;
}
