// The in-memory stretch of a monochrome bitmap against StretchBlt itself, pixel for pixel: every
// case draws once through MonoStretchBlt (StretchBlt when it declines) and once through
// StretchBlt alone, onto two equal targets, and compares every pixel of both.
#include "mono_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
enum class Kind { Dib32, Dib24, Dib1, Ddb32, Ddb1 };

const char* Name(Kind k) {
  switch (k) {
    case Kind::Dib32: return "32-bit DIB section";
    case Kind::Dib24: return "24-bit DIB section";
    case Kind::Dib1: return "1-bit DIB section";
    case Kind::Ddb32: return "screen-compatible bitmap";
    default: return "monochrome bitmap";
  }
}

uint32_t Random(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A monochrome device bitmap of random bits (about `darkPercent` of them dark) in a memory DC;
// with rowRepeat above 1, rows come in runs of equal rows, as the modules of a symbol give them.
class MonoSource {
 public:
  MonoSource(int w, int h, uint32_t seed, int darkPercent = 50, int rowRepeat = 1) : width(w), height(h) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(w, h, 1, 1, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const size_t stride = size_t((w + 15) / 16 * 2);
    std::vector<BYTE> bits(stride * size_t(h));
    for (size_t i = 0; i < bits.size(); ++i) {
      if (i >= stride && (i / stride) % size_t(rowRepeat)) {
        bits[i] = bits[i - stride];
        continue;
      }
      bits[i] = 0;
      for (int k = 0; k < 8; ++k)
        if (int(Random(seed) % 100) >= darkPercent) bits[i] |= BYTE(1 << k);
    }
    SetBitmapBits(bitmap_, DWORD(bits.size()), bits.data());
  }
  ~MonoSource() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  const int width, height;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// A target bitmap of one kind in a memory DC, filled with a pattern that every pixel of it shows.
class Target {
 public:
  Target(Kind kind, int w, int h) : width(w), height(h) {
    dc_ = CreateCompatibleDC(nullptr);
    if (kind == Kind::Ddb32) {
      HDC screen = GetDC(nullptr);
      bitmap_ = CreateCompatibleBitmap(screen, w, h);
      ReleaseDC(nullptr, screen);
    } else if (kind == Kind::Ddb1) {
      bitmap_ = CreateBitmap(w, h, 1, 1, nullptr);
    } else {
      struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
      } info{};
      info.header.biSize = sizeof info.header;
      info.header.biWidth = w;
      info.header.biHeight = -h;
      info.header.biPlanes = 1;
      info.header.biBitCount = kind == Kind::Dib32 ? 32 : kind == Kind::Dib24 ? 24 : 1;
      info.header.biCompression = BI_RGB;
      info.colours[0] = RGBQUAD{40, 0, 90, 0};
      info.colours[1] = RGBQUAD{200, 255, 230, 0};
      void* bits = nullptr;
      bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    old_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) SetPixel(dc_, x, y, RGB(x * 7 & 255, y * 13 & 255, (x ^ y) & 1 ? 255 : 0));
  }
  ~Target() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // Every pixel as 32-bit RGB.
  std::vector<DWORD> Pixels() const {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> px(size_t(width) * size_t(height));
    SelectObject(dc_, old_);
    GetDIBits(dc_, bitmap_, 0, UINT(height), px.data(), &bi, DIB_RGB_COLORS);
    SelectObject(dc_, bitmap_);
    return px;
  }
  const int width, height;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

struct Case {
  int srcW, srcH, sx, sy, sw, sh;  // source bitmap and the rectangle stretched from it
  int dx, dy, dw, dh;              // the rectangle stretched onto, in a target with a margin of 3
};

struct Setting {
  Kind kind = Kind::Dib32;
  COLORREF text = RGB(0, 0, 0), back = RGB(255, 255, 255);
  int mode = BLACKONWHITE;
  HRGN clip = nullptr;  // selected into both targets when set
};

void Prepare(HDC dc, const Setting& s) {
  SetTextColor(dc, s.text);
  SetBkColor(dc, s.back);
  SetStretchBltMode(dc, s.mode);
  if (s.clip) SelectClipRgn(dc, s.clip);
}

// Draws c both ways; true when MonoStretchBlt took the blit. Fails the test on any differing pixel.
bool CompareCase(const Case& c, const Setting& s, uint32_t seed, int darkPercent = 50, int rowRepeat = 1) {
  MonoSource source(c.srcW, c.srcH, seed, darkPercent, rowRepeat);
  const int tw = c.dx + c.dw + 3, th = c.dy + c.dh + 3;
  Target fast(s.kind, tw, th), slow(s.kind, tw, th);
  Prepare(fast.dc(), s);
  Prepare(slow.dc(), s);
  const bool took = MonoStretchBlt(fast.dc(), c.dx, c.dy, c.dw, c.dh, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY);
  if (!took) StretchBlt(fast.dc(), c.dx, c.dy, c.dw, c.dh, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY);
  StretchBlt(slow.dc(), c.dx, c.dy, c.dw, c.dh, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY);
  const std::vector<DWORD> a = fast.Pixels(), b = slow.Pixels();
  int differing = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && differing++ == 0) firstX = int(i % size_t(tw)), firstY = int(i / size_t(tw));
  EXPECT_EQ(differing, 0) << Name(s.kind) << ": " << c.sw << "x" << c.sh << " from (" << c.sx << "," << c.sy
                          << ") of " << c.srcW << "x" << c.srcH << " onto " << c.dw << "x" << c.dh << " at ("
                          << c.dx << "," << c.dy << "), mode " << s.mode << ", first at (" << firstX << ","
                          << firstY << ")" << (took ? "" : " [StretchBlt]");
  return took;
}

Case Plain(int sw, int sh, int dw, int dh) { return Case{sw, sh, 0, 0, sw, sh, 0, 0, dw, dh}; }
}  // namespace

// Every width from 1 to 40 (24 in the other stretch modes) onto every width from 1 to four times
// it, and the same for heights, each the other way stretched by a second ratio, with random bits.
TEST(MonoStretch, EveryRatioOfSmallSizesGivesStretchBltsPixels) {
  uint32_t seed = 1;
  for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
    Setting s;
    s.mode = mode;
    for (int n = 1; n <= (mode == BLACKONWHITE ? 40 : 24); ++n)
      for (int m = 1; m <= 4 * n && m <= 100; ++m) {
        const int other = 1 + (n * 5 + m) % 11, otherTo = 1 + (n + m * 3) % 13;
        const bool scaled = n != m || other != otherTo;  // an unscaled copy is StretchBlt's
        EXPECT_EQ(CompareCase(Plain(n, other, m, otherTo), s, seed++), scaled);
        EXPECT_EQ(CompareCase(Plain(other, n, otherTo, m), s, seed++), scaled);
        if (HasFailure()) return;
      }
  }
}

// The sizes the symbologies stretch (PDF417's 870 x 459 image, QR, MaxiCode, Data Matrix at 4 dots
// a module, long linear symbols), shrinks by ratios up to 1:8, enlargements, thin and offset cases,
// in each stretch mode.
TEST(MonoStretch, SymbolSizesAndOffsetsGiveStretchBltsPixels) {
  const Case cases[] = {
      Plain(870, 459, 411, 217),  Plain(177, 177, 177, 170), Plain(177, 177, 531, 531), Plain(298, 298, 140, 140),
      Plain(576, 576, 272, 272),  Plain(144, 144, 576, 576), Plain(1500, 300, 709, 141), Plain(800, 100, 100, 12),
      Plain(801, 97, 101, 13),    Plain(333, 333, 47, 47),   Plain(203, 203, 96, 96),    Plain(610, 610, 96, 96),
      Plain(1, 1, 1, 2),          Plain(1, 1, 4, 4),          Plain(1, 50, 1, 7),         Plain(50, 1, 7, 1),
      Plain(1, 50, 3, 200),       Plain(50, 1, 1, 1),         Plain(97, 61, 1, 9),        Plain(61, 97, 9, 1),
      Plain(250, 3, 31, 1),       Plain(33, 17, 132, 68),     Plain(13, 9, 37, 26),       Plain(200, 40, 25, 160),
      Case{100, 80, 7, 5, 61, 43, 2, 1, 29, 17},  Case{100, 80, 33, 9, 67, 71, 11, 6, 131, 40},
      Case{64, 64, 15, 17, 1, 1, 0, 0, 3, 2},     Case{300, 30, 1, 0, 299, 30, 5, 0, 100, 10},
  };
  uint32_t seed = 99;
  for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
    Setting s;
    s.mode = mode;
    for (const Case& c : cases) EXPECT_TRUE(CompareCase(c, s, seed++));
  }
  // Mostly light and mostly dark sources: the dark and the light pixels that meet.
  EXPECT_TRUE(CompareCase(Plain(870, 459, 411, 217), Setting{}, 5, 5));
  EXPECT_TRUE(CompareCase(Plain(870, 459, 411, 217), Setting{}, 6, 95));
  // Runs of equal rows, as modules of 3 and 4 dots and PDF417's rows give them.
  EXPECT_TRUE(CompareCase(Plain(576, 576, 272, 272), Setting{}, 7, 50, 4));
  EXPECT_TRUE(CompareCase(Plain(870, 459, 411, 217), Setting{}, 8, 50, 3));
  EXPECT_TRUE(CompareCase(Case{300, 200, 5, 3, 290, 190, 1, 2, 97, 61}, Setting{}, 9, 30, 5));
}

// The target kinds and their colours in each stretch mode: the in-memory path where the mapped
// colours AND (OR in WHITEONBLACK mode) to one of the two or none are combined, StretchBlt
// everywhere else; the pixels are the same either way.
TEST(MonoStretch, TargetKindsAndColoursGiveStretchBltsPixels) {
  const COLORREF colours[][2] = {
      {RGB(0, 0, 0), RGB(255, 255, 255)},   {RGB(255, 255, 255), RGB(0, 0, 0)},  {RGB(0, 0, 128), RGB(0, 255, 255)},
      {RGB(255, 255, 0), RGB(0, 255, 0)},   {RGB(255, 0, 0), RGB(0, 255, 0)},    {RGB(30, 200, 10), RGB(200, 100, 5)},
      {PALETTEINDEX(0), RGB(255, 255, 255)},
  };
  const Kind kinds[] = {Kind::Dib32, Kind::Dib24, Kind::Ddb32, Kind::Dib1, Kind::Ddb1};
  const Case cases[] = {Plain(87, 45, 41, 21), Plain(30, 20, 97, 61), Case{60, 50, 3, 2, 51, 47, 4, 1, 20, 61}};
  uint32_t seed = 7;
  for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR})
    for (Kind kind : kinds)
      for (const auto& col : colours)
        for (const Case& c : cases) {
          Setting s;
          s.kind = kind, s.text = col[0], s.back = col[1], s.mode = mode;
          const COLORREF met = mode == BLACKONWHITE ? col[0] & col[1] : col[0] | col[1];
          const bool plainColours = !((col[0] | col[1]) >> 24);
          const bool rgb = kind == Kind::Dib32 || kind == Kind::Dib24 || kind == Kind::Ddb32;
          const bool fast = rgb && plainColours && (mode == COLORONCOLOR || met == col[0] || met == col[1]);
          EXPECT_EQ(CompareCase(c, s, seed++), fast) << Name(kind) << " " << col[0] << "/" << col[1] << " mode " << mode;
        }
}

// A clip region on the target: the unscaled blit clips what the stretch would have clipped.
TEST(MonoStretch, ClippedTargetGivesStretchBltsPixels) {
  HRGN clip = CreateEllipticRgn(5, 3, 120, 70);
  HRGN hole = CreateRectRgn(40, 20, 57, 45);
  CombineRgn(clip, clip, hole, RGN_DIFF);
  Setting s;
  s.clip = clip;
  const Case cases[] = {Plain(870, 459, 111, 67), Plain(31, 17, 120, 70), Case{90, 90, 4, 4, 80, 80, 10, 8, 101, 59}};
  uint32_t seed = 3;
  for (const Case& c : cases) EXPECT_TRUE(CompareCase(c, s, seed++));
  DeleteObject(hole);
  DeleteObject(clip);
}

// What the in-memory path does not reproduce goes to StretchBlt: the halftone mode, another
// raster operation, mirrored or overhanging rectangles, mapping modes and metafiles; and so does
// an unscaled copy.
TEST(MonoStretch, DeclinesWhatItDoesNotReproduce) {
  EXPECT_FALSE(CompareCase(Plain(40, 30, 40, 30), Setting{}, 10));
  Setting halftone;
  halftone.mode = HALFTONE;
  EXPECT_FALSE(CompareCase(Plain(40, 30, 17, 13), halftone, 11));
  MonoSource source(40, 30, 12);
  Target target(Kind::Dib32, 30, 30);
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 0, 0, 17, 13, source.dc(), 0, 0, 40, 30, SRCAND));
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 17, 0, -17, 13, source.dc(), 0, 0, 40, 30, SRCCOPY));
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 20, 20, 17, 13, source.dc(), 0, 0, 40, 30, SRCCOPY));
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 0, 0, 17, 13, source.dc(), 1, 0, 40, 30, SRCCOPY));
  SetViewportOrgEx(target.dc(), 1, 0, nullptr);
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 0, 0, 17, 13, source.dc(), 0, 0, 40, 30, SRCCOPY));
  SetViewportOrgEx(target.dc(), 0, 0, nullptr);
  SetMapMode(target.dc(), MM_LOMETRIC);
  EXPECT_FALSE(MonoStretchBlt(target.dc(), 0, 0, 17, 13, source.dc(), 0, 0, 40, 30, SRCCOPY));
  HDC meta = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(MonoStretchBlt(meta, 0, 0, 17, 13, source.dc(), 0, 0, 40, 30, SRCCOPY));
  DeleteEnhMetaFile(CloseEnhMetaFile(meta));
}
