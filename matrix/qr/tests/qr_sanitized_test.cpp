// The QR encoder built with the undefined-behaviour sanitizer in trap mode (this program compiles
// the encoder's sources itself): every undefined operation stops the program with a report.
// Runs the reproductions of faults found by fuzzing and a deterministic fuzz of the public calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qr_encoder.h"
#include "qr_state.h"
#include "raster.h"

namespace {

// A trap of the sanitizer is an illegal instruction; say so instead of leaving a bare crash.
LONG WINAPI ReportTrap(EXCEPTION_POINTERS* e) {
  const DWORD code = e->ExceptionRecord->ExceptionCode;
  std::fprintf(stderr, "%s at %p (exception 0x%08lx)\n",
               code == EXCEPTION_ILLEGAL_INSTRUCTION ? "undefined behaviour trapped by the sanitizer"
                                                     : "crash",
               e->ExceptionRecord->ExceptionAddress, static_cast<unsigned long>(code));
  std::fflush(stderr);
  ExitProcess(3);
}
const LPTOP_LEVEL_EXCEPTION_FILTER kInstalled = SetUnhandledExceptionFilter(ReportTrap);

TEST(QrAddData, AZeroLengthCopiesNothingEvenFromANullPointer) {
  int w = 0, h = 0;
  // Automatic mode passed the null pointer on to memcpy.
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 1, 1, 0, 0);
  EXPECT_EQ(1, QrAddData(0, nullptr, 0));
  EXPECT_EQ(0, qrRawCount);
  EXPECT_EQ(1, QrAddData(0, reinterpret_cast<const unsigned char*>("1"), 1));
  EXPECT_EQ(21 * 21, QrMakeSymbol(nullptr, &w, &h));
  // Explicit mode: an empty segment, left out of the symbol.
  QrSetParameters(QR_MODEL2, QR_LEVEL_L, 0, 1, 0, 0);
  EXPECT_EQ(0, QrAddData(QR_BYTE, nullptr, 0));
  EXPECT_EQ(0, QrAddData(QR_NUMERIC, reinterpret_cast<const unsigned char*>("1"), 1));
  EXPECT_EQ(21 * 21, QrMakeSymbol(nullptr, &w, &h));
}

// Random sequences of the public calls, arguments in and out of range, data of every class.
TEST(QrFuzz, PublicCallsInAnyOrderStayDefined) {
  unsigned x = 20240611u;
  auto next = [&x](unsigned n) { return x = x * 1103515245u + 12345u, (x >> 8) % n; };
  MonoCanvas canvas(180, 180);
  std::vector<unsigned char> data(8000);
  const char kinds[] = "0123456789ABCZ $%*+-./:abcz\x81\x40\x9F\xFC\xE0\xEB\xBF\x7F\xFF";
  int made = 0;
  for (int step = 0; step < 4000; ++step) {
    switch (next(8)) {
      case 0:
        QrSetParameters(int(next(5)) - 1, int(next(6)) - 1, int(next(2)), int(next(5)), int(next(5)),
                        int(next(300)));
        break;
      case 1:
      case 2:
      case 3: {
        int length = next(4) ? int(next(40)) : next(2) ? int(next(8000)) : int(next(3)) - 1;
        for (int i = 0; i < length && i < int(data.size()); ++i) data[size_t(i)] = kinds[next(sizeof kinds - 1)];
        const unsigned char* p = length == 0 && next(2) ? nullptr : data.data();
        if (length > int(data.size())) length = int(data.size());
        QrAddData(int(next(6)) - 1, p, length);
        break;
      }
      default: {
        int w = -1, h = -1;
        const int r = QrMakeSymbol(next(2) ? canvas.dc() : nullptr, &w, &h);
        if (r != 1) {
          ++made;
          EXPECT_EQ(w, h);
          EXPECT_TRUE(r == 0 || r == w * h) << r << " " << w;
        }
      }
    }
  }
  EXPECT_GT(made, 100);
}

}  // namespace
