/*
 * Turns GDI pictures into one dark flag per pixel so that they can be compared as text.
 * RasterFromDC and RasterFromMetafile draw into a temporary bitmap and hand it to
 * RasterFromBitmap, which also serves MonoCanvas::read and is where the dark/light decision is
 * made. GetDIBits must not be given a bitmap that is selected into a DC, so each of these callers
 * deselects its bitmap before the read.
 */
#include "raster.h"

std::string Raster::row(int y) const {
  std::string s;
  for (int x = 0; x < width; ++x) s += at(x, y) ? '#' : '.';
  return s;
}

std::string Raster::column(int x) const {
  std::string s;
  for (int y = 0; y < height; ++y) s += at(x, y) ? '#' : '.';
  return s;
}

Raster RasterFromBitmap(HBITMAP bitmap) {
  Raster r;
  BITMAP bm{};
  // A handle that GetObjectA cannot describe gives the empty 0 × 0 raster.
  if (!GetObjectA(bitmap, sizeof bm, &bm)) return r;
  r.width = bm.bmWidth;
  r.height = bm.bmHeight;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.width;
  bi.bmiHeader.biHeight = -r.height;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels need no padding, so the index y * width + x is the same here and in
  // Raster::dark.
  std::vector<DWORD> px(size_t(r.width) * r.height);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, r.height, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  r.dark.resize(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    DWORD c = px[i];
    // Plain mean of the three channels: pure red gives 255 / 3 = 85 and is dark, while grey 128
    // gives 128 and is light.
    int lum = (int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255)) / 3;
    r.dark[i] = lum < 128;
  }
  return r;
}

Raster RasterFromDC(HDC dc, int width, int height) {
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  Raster r = RasterFromBitmap(bmp);
  DeleteObject(bmp);
  DeleteDC(mem);
  return r;
}

MonoCanvas::MonoCanvas(int width, int height) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateBitmap(width > 0 ? width : 1, height > 0 ? height : 1, 1, 1, nullptr);
  old_ = SelectObject(dc_, bitmap_);
  RECT all{0, 0, width, height};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

MonoCanvas::~MonoCanvas() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

Raster MonoCanvas::read() const {
  // Swaps the bitmap out for the read and back in afterwards, so drawing on dc() can go on.
  SelectObject(dc_, old_);
  Raster r = RasterFromBitmap(bitmap_);
  SelectObject(dc_, bitmap_);
  return r;
}

Raster RasterFromMetafile(HMETAFILE hmf, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Must precede PlayMetaFile: with a window extent of 1000 set by the metafile and a width of
  // 200, x = 500 lands on pixel 100.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExtEx(dc, width, height, nullptr);
  PlayMetaFile(dc, hmf);
  SelectObject(dc, old);
  DeleteDC(dc);
  Raster r = RasterFromBitmap(bmp);
  DeleteObject(bmp);
  return r;
}
