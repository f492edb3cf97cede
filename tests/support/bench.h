// What the benchmark programs share: a microsecond clock, the median of several timed runs,
// and the target the hosts draw on (a 32-bit DIB section at 96 dots per inch).
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

inline double BenchNowMicros() {
  static const double perMicro = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart) / 1e6;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / perMicro;
}

// Microseconds per call of fn: the median over `runs` runs of `rounds` calls each, after one
// call that warms caches and first-use allocations.
template <class Fn>
double BenchMedianMicros(Fn&& fn, int rounds, int runs = 7) {
  fn();
  std::vector<double> per;
  for (int r = 0; r < runs; ++r) {
    const double t0 = BenchNowMicros();
    for (int i = 0; i < rounds; ++i) fn();
    per.push_back((BenchNowMicros() - t0) / rounds);
  }
  std::sort(per.begin(), per.end());
  return per[per.size() / 2];
}

// A white 32-bit top-down DIB section selected into a memory DC. Memory DCs report the
// screen's 96 pixels per inch, as a host's window does.
class BenchDibTarget {
 public:
  BenchDibTarget(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  ~BenchDibTarget() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  BenchDibTarget(const BenchDibTarget&) = delete;
  BenchDibTarget& operator=(const BenchDibTarget&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};
