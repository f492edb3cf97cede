// A picture as one flag per pixel (dark or light), read back from a real GDI bitmap or DC.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> dark;  // width * height, row by row from the top, 1 = dark

  bool at(int x, int y) const { return dark[size_t(y) * width + x] != 0; }
  // Rows as '#' and '.' text, for readable test failures and pattern comparisons.
  std::string row(int y) const;
  std::string column(int x) const;
};

// Reads a bitmap (any depth) through GetDIBits; a pixel darker than mid grey counts as dark.
Raster RasterFromBitmap(HBITMAP bitmap);
// Reads the rectangle (0, 0, width, height) of a DC by copying it into a 32-bit bitmap first.
Raster RasterFromDC(HDC dc, int width, int height);
// Plays a Windows metafile over a white width × height bitmap, the way a container shows the
// picture (its window extent stretched over the whole rectangle), and reads the pixels back.
Raster RasterFromMetafile(HMETAFILE hmf, int width, int height);

// A white monochrome memory bitmap selected into a memory DC, released on destruction.
class MonoCanvas {
 public:
  MonoCanvas(int width, int height);
  ~MonoCanvas();
  MonoCanvas(const MonoCanvas&) = delete;
  MonoCanvas& operator=(const MonoCanvas&) = delete;
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Raster read() const;

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};
