// Microseconds per PDF417 symbol, median of several runs, for 100 and 1000 characters of text
// and of bytes: the kit alone (the calls the symbol object makes, encode and the one-bit image
// of 3-pixel modules and 9-pixel rows), then Measure + Render through CBarcodeSymbol into a
// 32-bit DIB section at 96 dpi, and how Render's time splits.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "barcode_symbol.h"
#include "bench.h"
#include "pdf417.h"
#include "symbol_types.h"

namespace {

const int kModule = 3, kRowHeight = 9, kLevel = 5;

std::string Text(size_t n) {
  const std::string sentence = "Label 42: ship to Osaka, 3 cartons (fragile) - order no. 2024/117. ";
  std::string s;
  while (s.size() < n) s += sentence;
  return s.substr(0, n);
}

// Bytes above 127 only: the whole input goes to byte compaction.
std::string Bytes(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char(128 + (i * 37 + 11) % 128);
  return s;
}

// One symbol through the kit as the symbol object drives it; returns the image bytes.
long KitSymbol(std::string& data, std::vector<unsigned char>& dib) {
  Pdf417ResetParameters();
  Pdf417SetByteMode(0);
  Pdf417SetSymbolKind(0);
  Pdf417SetEccLevel(kLevel);
  Pdf417SetAspectRatio("1:2");
  char ratio[16];
  std::snprintf(ratio, sizeof ratio, "%d:%d", kRowHeight, kModule);
  Pdf417SetModuleRatio(ratio);
  Pdf417SelectDibOutput(kModule, 0);
  Pdf417Stream in{}, out{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, &data[0]);
  Pdf417Encode(&in, long(data.size()));
  Pdf417SizeInfo info{};
  Pdf417QuerySize(&info);
  if (dib.size() < size_t(info.bytes) + 48) dib.resize(size_t(info.bytes) + 48);
  Pdf417OpenMemoryStream(&out, PDF417_STREAM_OUTPUT, dib.data());
  long count = 0;
  Pdf417Render(&out, &count);
  return count;
}

struct Workload {
  const char* name;
  std::string data;
};

void Run(const Workload& w) {
  std::string data = w.data;
  std::vector<unsigned char> dib;
  const long bytes = KitSymbol(data, dib);
  const int rounds = data.size() < 500 ? 2000 : 400;
  const double kit = BenchMedianMicros([&] { KitSymbol(data, dib); }, rounds);

  CDC measureDC;
  measureDC.Attach(CreateCompatibleDC(nullptr));
  CBarcodeSymbol sym;
  sym.m_nType = BarcodePdf417;
  sym.m_settings.PARAM1 = kModule;
  sym.m_settings.PARAM2 = kRowHeight;
  sym.m_settings.PARAM5 = kLevel;
  sym.m_strData = CString(w.data.data(), int(w.data.size()));
  sym.m_pDC = &measureDC;
  sym.Measure();
  const RECT rect = {0, 0, sym.m_cxDisplay, sym.m_cyDisplay};
  BenchDibTarget target(rect.right, rect.bottom);
  CDC targetDC;
  targetDC.Attach(target.dc());
  const int symbolRounds = data.size() < 500 ? 200 : 50;
  const double both = BenchMedianMicros(
      [&] {
        sym.m_pDC = &measureDC;
        sym.Measure();
        sym.m_pDC = &targetDC;
        sym.Render(&rect);
      },
      symbolRounds);
  sym.m_pDC = &measureDC;
  const double measure = BenchMedianMicros([&] { sym.Measure(); }, symbolRounds);
  sym.m_pDC = &targetDC;
  sym.m_rect = rect;
  const double render = BenchMedianMicros([&] { sym.Render(&rect); }, symbolRounds);
  const double command = BenchMedianMicros(
      [&] {
        sym.m_strCommand.Empty();
        sym.FormatPrinterCommand();
        sym.EmitPrinterCommandText();
      },
      symbolRounds);
  const double blit = BenchMedianMicros([&] { sym.BlitDib(SRCCOPY, 48); }, symbolRounds);

  // BlitDib's two GDI steps on their own: the device-dependent bitmap from the rows, then the
  // stretch of that bitmap onto the target.
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib.data(), sizeof h);
  const int stride = (h.biWidth + 15) / 16 * 2;
  std::vector<BYTE> rows(size_t(stride) * h.biHeight);
  for (int y = 0; y < h.biHeight; ++y)
    std::memcpy(&rows[size_t(y) * stride], &dib[48 + size_t(y) * (h.biSizeImage / h.biHeight)],
                size_t(stride));
  BITMAP bm = {0, h.biWidth, h.biHeight, stride, 1, 1, rows.data()};
  const double create = BenchMedianMicros([&] { DeleteObject(CreateBitmapIndirect(&bm)); },
                                          symbolRounds);
  HBITMAP ddb = CreateBitmapIndirect(&bm);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, ddb);
  const double stretch = BenchMedianMicros(
      [&] {
        StretchBlt(target.dc(), 0, 0, rect.right, rect.bottom, source, 0, 0, h.biWidth,
                   h.biHeight, SRCCOPY);
      },
      symbolRounds);
  // A copy one pixel for one, for scale: what the shrink itself costs.
  BenchDibTarget full(h.biWidth, h.biHeight);
  const double copy = BenchMedianMicros(
      [&] { BitBlt(full.dc(), 0, 0, h.biWidth, h.biHeight, source, 0, 0, SRCCOPY); }, symbolRounds);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(ddb);
  // The same stretch straight from the kit's rows, with no device-dependent bitmap between:
  // the rows are stored top first, so the header's height is given negative.
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(dib.data());
  const LONG height = h.biHeight;
  const double direct = BenchMedianMicros(
      [&] {
        info->bmiHeader.biHeight = -height;
        StretchDIBits(target.dc(), 0, 0, rect.right, rect.bottom, 0, 0, h.biWidth, height,
                      dib.data() + 48, info, DIB_RGB_COLORS, SRCCOPY);
        info->bmiHeader.biHeight = height;
      },
      symbolRounds);
  sym.m_pDC = nullptr;
  targetDC.Detach();

  std::printf("%s: image %ld x %ld pixels (%ld bytes), target %ld x %ld\n", w.name, h.biWidth,
              h.biHeight, bytes, rect.right, rect.bottom);
  std::printf("  kit alone, encode + image        %9.1f us\n", kit);
  std::printf("  Measure + Render                 %9.1f us\n", both);
  std::printf("    Measure                        %9.1f us\n", measure);
  std::printf("    Render                         %9.1f us\n", render);
  std::printf("      printer command text         %9.1f us\n", command);
  std::printf("      BlitDib                      %9.1f us\n", blit);
  std::printf("        CreateBitmapIndirect       %9.1f us\n", create);
  std::printf("        StretchBlt onto the target %9.1f us\n", stretch);
  std::printf("      for comparison: StretchDIBits of the kit's rows %9.1f us\n", direct);
  std::printf("      for comparison: BitBlt of the bitmap unscaled   %9.1f us\n", copy);
}

}  // namespace

int main() {
  const Workload workloads[] = {
      {"100 characters of text", Text(100)},
      {"1000 characters of text", Text(1000)},
      {"100 bytes", Bytes(100)},
      {"1000 bytes", Bytes(1000)},
  };
  for (const Workload& w : workloads) Run(w);
  return 0;
}
