// Microseconds per MaxiCode symbol: the encoder alone (code sets, codewords, error correction
// and module map) for each mode, and a whole Measure and Render through the symbol object into
// a 32-bit DIB section at 96 dots per inch.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "barcode_symbol.h"
#include "bench.h"
#include "maxi_encoder.h"
#include "raster.h"

namespace {

// Capital letters and spaces: one set-A codeword each, so n characters fill n codewords.
std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i % 6 == 5 ? ' ' : char('A' + (i * 7) % 26);
  return s;
}

bool EncodeOnce(int modeIndex, const std::string& data) {
  MaxiRequest req{};
  req.mode_index = int16_t(modeIndex);
  req.service_class = "001";
  req.country_code = "840";
  req.postal_code = "12345";
  req.data = reinterpret_cast<const unsigned char*>(data.data());
  req.length = int32_t(data.size());
  if (!MaxiCreateWork(&req)) return false;
  unsigned short* map = MaxiEncodeNextSymbol(&req);
  MaxiFreeWork(&req);
  std::free(map);
  return map != nullptr;
}

void RunEncoder(const char* label, int modeIndex, const std::string& data) {
  if (!EncodeOnce(modeIndex, data)) {
    std::printf("%-44s does not encode\n", label);
    return;
  }
  const double us = BenchMedianMicros([&] { EncodeOnce(modeIndex, data); }, 20000);
  std::printf("%-44s %3u chars  %9.2f us/symbol\n", label, unsigned(data.size()), us);
}

// Measure on the target, then Render over the measured size, as a host does.
void RunSymbol(const char* label, int param7, int rotation, const std::string& data) {
  CBarcodeSymbol sym;
  sym.m_nType = BarcodeMaxiCode;
  sym.m_settings.PARAM1 = 1;
  sym.m_settings.PARAM2 = 840;
  sym.m_settings.PARAM7 = param7;
  sym.m_settings.ROTATION = rotation;
  strcpy(sym.m_settings.POSTID, "12345");
  sym.m_strData = CString(data.data(), int(data.size()));
  BenchDibTarget target(200, 200);
  sym.m_pDC = CDC::FromHandle(target.dc());
  sym.Measure();
  const RECT rect = {0, 0, sym.m_cxDisplay, sym.m_cyDisplay};
  const double us = BenchMedianMicros(
      [&] {
        sym.Measure();
        sym.Render(&rect);
      },
      200);
  std::printf("%-44s %3dx%-3d  %9.1f us/symbol\n", label, int(rect.right), int(rect.bottom), us);
  sym.m_pDC = nullptr;
}

// The painter alone, into the method's 300 x 300 monochrome picture: encoding, hexagons and
// bullseye, without the printer command and the stretch onto the target.
void RunPainter(const char* label, int mode, int rotation, const std::string& data) {
  MATRIX_PARAM param{};
  param.maxi_mode = (unsigned short)mode;
  param.rotation = (unsigned char)rotation;
  const std::string text = "00184012345!!!!" + data;
  const CString painted(text.data(), int(text.size()));
  MonoCanvas canvas(300, 300);
  CBarcodeSymbol sym;
  CDC* dc = CDC::FromHandle(canvas.dc());
  const double us =
      BenchMedianMicros([&] { sym.DrawMaxiCodeSymbol(&param, painted, dc, 0, 0, 300, 300); }, 500);
  std::printf("%-44s %9.1f us/symbol\n", label, us);
}

}  // namespace

int main() {
  RunEncoder("encoder, mode 4 (93 characters)", 0, Letters(93));
  RunEncoder("encoder, mode 5 (77 characters)", 1, Letters(77));
  RunEncoder("encoder, mode 2 (84 characters)", 2, Letters(84));
  RunPainter("painter alone, mode 4", 4, 0, Letters(93));
  RunSymbol("CBarcodeSymbol Measure+Render, mode 4", 2, 0, Letters(93));
  RunSymbol("CBarcodeSymbol Measure+Render, mode 4 turned", 2, 1, Letters(93));
  RunSymbol("CBarcodeSymbol Measure+Render, mode 2", 0, 0, Letters(84));
  return 0;
}
