// Microseconds per one-dimensional symbol: the library alone (check, measure and a paint into a
// white monochrome bitmap), then the whole user-facing job, Measure and Render of the symbol
// object into a 32-bit DIB section at 96 dots per inch, and the steps of one EAN-13 Render.
// Each figure is the median of several runs.
//
//   build/wine-run build/bin/linear_bench.exe            every workload
//   build/wine-run build/bin/linear_bench.exe NW-7       only the workloads whose name holds "NW-7"
//   build/wine-run build/bin/linear_bench.exe --runs 3   three runs each instead of seven
//   build/wine-run build/bin/linear_bench.exe --once     one call each, no warm-up (for slow code)
//
// The symbols are drawn over a rectangle of their measured size at 96 dpi, as a host does (so the
// work bitmap is shrunk onto the target), and some also over a rectangle of one pixel per printer
// dot; the DIB section behind it is at most 2048 × 2048 pixels (the rest is clipped, as in a
// window).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "barcode.h"
#include "barcode_symbol.h"
#include "mono_stretch.h"
#include "bench.h"

namespace {

std::string g_filter;
int g_runs = 7;
bool g_once = false;  // one timed call, no warm-up (for code that takes seconds)

template <class Fn>
double Time(Fn&& fn, int rounds) {
  if (!g_once) return BenchMedianMicros(fn, rounds, g_runs);
  const double t0 = BenchNowMicros();
  fn();
  return BenchNowMicros() - t0;
}

bool Wanted(const std::string& name) { return g_filter.empty() || name.find(g_filter) != std::string::npos; }

void Report(const std::string& name, double us) {
  if (us >= 100000)
    std::printf("%-64s %12.3f s\n", name.c_str(), us / 1e6);
  else
    std::printf("%-64s %12.1f us\n", name.c_str(), us);
  std::fflush(stdout);
}

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + (i * 7 + i / 10) % 10);
  return s;
}

std::string Code128Text(int n) {
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";
  std::string s;
  for (int i = 0; i < n; ++i) s += alphabet[(i * 11) % 38];
  return s;
}

struct Workload {
  std::string name;
  short type;
  std::string data;
  int param1, param2, param7, rotation;
  int rounds;  // calls per timed run
  bool dotPerPixel = false;  // a rectangle of one pixel per dot instead of the measured size
};

// The library alone, as the symbol object calls it: the check, a measuring pass, and a paint
// pass into a white monochrome bitmap of the measured size.
void RunLibrary(const char* name, int (*check)(long, char*), int (*draw)(long, char*), const std::string& text,
                const DRAW_BAR& record, int rounds) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  buffer.push_back('\0');
  const long length = long(text.size());
  DRAW_BAR bar = record;
  const std::string measure = std::string("library: ") + name + ", check + measure";
  if (Wanted(measure))
    Report(measure, Time(
                        [&] {
                          check(length, buffer.data());
                          InitBarcodeInfo(&bar, nullptr, 0, 0, 0, nullptr);
                          draw(length, buffer.data());
                          int w = 0, h = bar.bar_height, bytes = 0;
                          GetBarcodeImageSize(&w, &h, &bytes);
                        },
                        rounds));
  const std::string paint = std::string("library: ") + name + ", paint into a mono bitmap";
  if (!Wanted(paint)) return;
  InitBarcodeInfo(&bar, nullptr, 0, 0, 0, nullptr);
  draw(length, buffer.data());
  int w = 0, h = bar.bar_height, bytes = 0;
  GetBarcodeImageSize(&w, &h, &bytes);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, w, h, WHITENESS);
  Report(paint, Time(
                    [&] {
                      InitBarcodeInfo(&bar, nullptr, (w + 31) / 32 * 4, 0, 0, dc);
                      draw(length, buffer.data());
                    },
                    rounds));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void RunSymbol(const Workload& w) {
  if (!Wanted(w.name)) return;
  CBarcodeSymbol sym;
  sym.m_nType = w.type;
  sym.m_settings.PARAM1 = w.param1;
  sym.m_settings.PARAM2 = w.param2;
  sym.m_settings.PARAM7 = w.param7;
  sym.m_settings.ROTATION = w.rotation;
  // Measure once on a screen-compatible memory DC for the size of the target.
  CDC probe;
  probe.Attach(CreateCompatibleDC(nullptr));
  sym.m_pDC = &probe;
  sym.m_strData = CString(w.data.data(), int(w.data.size()));
  sym.Measure();
  const bool quarter = w.rotation == 1 || w.rotation == 3;
  const bool turnedWork = w.type == BarcodeJan13 || w.type == BarcodeJan8 || w.type == BarcodeUpcA || w.type == BarcodeUpcE;
  const int dotsX = quarter && turnedWork ? sym.m_cyWork : sym.m_cxWork;
  const int dotsY = quarter && turnedWork ? sym.m_cxWork : sym.m_cyWork;
  const int cx = w.dotPerPixel ? dotsX : sym.m_cxDisplay, cy = w.dotPerPixel ? dotsY : sym.m_cyDisplay;
  BenchDibTarget target(cx < 2048 ? cx : 2048, cy < 2048 ? cy : 2048);
  CDC targetDC;
  targetDC.Attach(target.dc());
  const RECT rect = {0, 0, cx, cy};
  sym.m_pDC = &targetDC;
  const double us = Time(
      [&] {
        sym.m_strData = CString(w.data.data(), int(w.data.size()));  // as the hosts do before each drawing
        sym.Measure();
        sym.Render(&rect);
      },
      w.rounds);
  targetDC.Detach();
  sym.m_pDC = nullptr;
  char size[64];
  std::snprintf(size, sizeof size, " [%d x %d dots]", sym.m_cxWork, sym.m_cyWork);
  Report(w.name + size, us);
}

// The steps of one Render of EAN-13 with its digits, each timed on its own, in Render's order.
void RunEan13Steps() {
  if (!Wanted("EAN-13 step")) return;
  CBarcodeSymbol sym;
  sym.m_nType = BarcodeJan13;
  sym.m_settings.PARAM1 = 3;
  sym.m_settings.PARAM2 = 100;
  sym.m_settings.PARAM7 = 0;
  sym.m_strData = "490123456789";
  BenchDibTarget target(512, 512);
  CDC targetDC;
  targetDC.Attach(target.dc());
  sym.m_pDC = &targetDC;
  sym.Measure();
  const RECT rect = {0, 0, sym.m_cxDisplay, sym.m_cyDisplay};
  sym.m_rect = rect;
  const int rounds = 300;
  Report("EAN-13 step: Measure", Time([&] { sym.Measure(); }, rounds));
  Report("EAN-13 step: format + emit the printer command", Time(
                                                                 [&] {
                                                                   sym.FormatPrinterCommand();
                                                                   sym.EmitPrinterCommandText();
                                                                 },
                                                                 rounds));
  Report("EAN-13 step: CreateWorkBitmap + ReleaseWorkBitmap", Time(
                                                                  [&] {
                                                                    sym.CreateWorkBitmap(sym.m_cxWork, sym.m_cyWork);
                                                                    sym.ReleaseWorkBitmap();
                                                                  },
                                                                  rounds));
  sym.CreateWorkBitmap(sym.m_cxWork, sym.m_cyWork);
  DRAW_BAR bar{};
  bar.bar_height = 100;
  bar.module_width = 3;
  bar.guard_extend = 1;
  char data[16] = "490123456789";
  Report("EAN-13 step: the library paints the bars", Time(
                                                         [&] {
                                                           InitBarcodeInfo(&bar, nullptr, sym.m_nWorkStride, 0, 50,
                                                                           sym.m_workDC.m_hDC);
                                                           draw_jan13(12, data);
                                                         },
                                                         rounds));
  const RECT band = {0, sym.m_cyWork - 35, sym.m_cxWork, sym.m_cyWork};
  Report("EAN-13 step: DrawHumanReadable", Time([&] { sym.DrawHumanReadable(&band, nullptr); },
                                                               rounds));
  Report("EAN-13 step: the stretch onto the target", Time(
                                                         [&] {
                                                           StretchMonoOnto(&targetDC, rect, &sym.m_workDC, 0, 0,
                                                                           sym.m_cxWork, sym.m_cyWork, SRCCOPY);
                                                         },
                                                         rounds));
  Report("EAN-13 step: the rect(...) debug line", Time(
                                                      [&] {
                                                        char line[96];
                                                        std::snprintf(line, sizeof line, "rect(%d %d %d %d) \n",
                                                                      sym.m_cxWork, sym.m_cyWork, int(rect.right),
                                                                      int(rect.bottom));
                                                        OutputDebugStringA(line);
                                                      },
                                                      rounds));
  sym.ReleaseWorkBitmap();
  Report("EAN-13 step: CreateWorkBitmap + BlitToTarget", Time(
                                                             [&] {
                                                               sym.CreateWorkBitmap(sym.m_cxWork, sym.m_cyWork);
                                                               sym.BlitToTarget(0, 0, sym.m_cxWork, sym.m_cyWork,
                                                                                SRCCOPY);
                                                             },
                                                             rounds));
  targetDC.Detach();
  sym.m_pDC = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      g_runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--once") == 0)
      g_once = true;
    else
      g_filter = argv[i];
  }
  if (g_runs < 1) g_runs = 1;

  DRAW_BAR ean{};
  ean.bar_height = 100;
  ean.module_width = 3;
  ean.guard_extend = 1;
  RunLibrary("EAN-13 490123456789", check_jan_string, draw_jan13, "490123456789", ean, 20000);
  DRAW_BAR c128{};
  c128.bar_height = 100;
  c128.module_width = 3;
  RunLibrary("Code 128, 16 characters", check_c128_string, draw_c128, Code128Text(16), c128, 20000);
  RunLibrary("Code 128, 300 characters", check_c128_string, draw_c128, Code128Text(300), c128, 2000);
  DRAW_BAR nw7{};
  nw7.bar_height = 100;
  nw7.module_width = 2, nw7.wide_space = 4, nw7.narrow_bar = 2, nw7.wide_bar = 4, nw7.char_gap = 2;
  RunLibrary("NW-7, 3000 digits", check_nw7_string, draw_nw7, "A" + Digits(3000) + "A", nw7, 200);

  const Workload workloads[] = {
      {"Measure+Render: EAN-13 with digits (PARAM1 3, PARAM2 100)", BarcodeJan13, "490123456789", 3, 100, 0, 0, 300},
      {"Measure+Render: EAN-13 with digits, ROTATION 1", BarcodeJan13, "490123456789", 3, 100, 0, 1, 300},
      {"Measure+Render: EAN-13 with digits, one pixel per dot", BarcodeJan13, "490123456789", 3, 100, 0, 0, 300,
       true},
      {"Measure+Render: EAN-13 with digits, ROTATION 1, one pixel per dot", BarcodeJan13, "490123456789", 3, 100, 0,
       1, 300, true},
      {"Measure+Render: EAN-13 without digits (PARAM7 2)", BarcodeJan13, "490123456789", 3, 100, 2, 0, 300},
      {"Measure+Render: UPC-A with digits", BarcodeUpcA, "03600029145", 3, 100, 0, 0, 300},
      {"Measure+Render: Code 128, 16 characters (PARAM1 3, PARAM2 100)", BarcodeCode128, Code128Text(16), 3, 100, 0,
       0, 300},
      {"Measure+Render: Code 128, 16 characters, ROTATION 3", BarcodeCode128, Code128Text(16), 3, 100, 0, 3, 300},
      {"Measure+Render: Code 128, 16 characters, one pixel per dot", BarcodeCode128, Code128Text(16), 3, 100, 0, 0,
       300, true},
      {"Measure+Render: Code 93, 16 characters", BarcodeCode93, Code128Text(16), 3, 100, 0, 0, 300},
      {"Measure+Render: NW-7, 12 digits", BarcodeNw7, Digits(12), 3, 100, 0, 0, 300},
      {"Measure+Render: ITF, 14 digits", BarcodeItf, Digits(14), 3, 100, 0, 0, 300},
      {"Measure+Render: Code 128, 300 chars, PARAM1 11, PARAM2 56588, ROTATION 0", BarcodeCode128, Code128Text(300),
       11, 56588, 0, 0, 1},
      {"Measure+Render: Code 128, 300 chars, PARAM1 11, PARAM2 56588, ROTATION 1", BarcodeCode128, Code128Text(300),
       11, 56588, 0, 1, 1},
      {"Measure+Render: Code 128, 300 chars, PARAM1 11, PARAM2 56588, ROTATION 3", BarcodeCode128, Code128Text(300),
       11, 56588, 0, 3, 1},
      {"Measure+Render: NW-7, 3000 digits, PARAM1 2, PARAM2 65535, ROTATION 0", BarcodeNw7, Digits(3000), 2, 65535,
       0, 0, 1},
      {"Measure+Render: Code 128, 300 chars, PARAM1 99, PARAM2 999, ROTATION 3", BarcodeCode128, Code128Text(300),
       99, 999, 0, 3, 1},
  };
  for (const Workload& w : workloads) RunSymbol(w);
  RunEan13Steps();
  return 0;
}
