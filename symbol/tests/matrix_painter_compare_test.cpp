// The Data Matrix and MaxiCode painters against the plain GDI drawing of the reference painters:
// the same result and exactly the same pixels, inside the rectangle and around it, over sizes,
// module sizes, margins, origin offsets, rotations, modes and both kinds of canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dm_encoder.h"
#include "matrix_reference_painters.h"

namespace {

// A memory DC over a monochrome bitmap or a 32-bit DIB section, filled with a fixed noise so
// that a pixel painted where it should have been left alone shows.
class Canvas {
 public:
  Canvas(bool colour, int width, int height, COLORREF brush = CLR_INVALID) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> noise(size_t(width) * height);
    uint32_t seed = 12345;
    for (uint32_t& px : noise) {
      seed = seed * 1103515245 + 12345;
      px = colour ? (seed >> 8) & 0xFFFFFF : (seed >> 16) & 1 ? 0xFFFFFF : 0;
    }
    void* bits = nullptr;
    bitmap_ = colour ? CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                     : CreateBitmap(width, height, 1, 1, nullptr);
    SetDIBits(dc_, bitmap_, 0, UINT(height), noise.data(), &info, DIB_RGB_COLORS);
    old_ = SelectObject(dc_, bitmap_);
    if (brush != CLR_INVALID) {
      brush_ = CreateSolidBrush(brush);
      oldBrush_ = SelectObject(dc_, brush_);
    }
  }
  ~Canvas() {
    if (brush_) DeleteObject(SelectObject(dc_, oldBrush_));
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  CDC* cdc() const { return CDC::FromHandle(dc_); }

  std::vector<uint32_t> pixels() const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> px(size_t(width_) * height_);
    SelectObject(dc_, old_);
    GetDIBits(dc_, bitmap_, 0, UINT(height_), px.data(), &info, DIB_RGB_COLORS);
    SelectObject(dc_, bitmap_);
    return px;
  }
  int width() const { return width_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  HBRUSH brush_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
};

// "" when both canvases hold the same pixels, else where the first difference lies.
std::string FirstDifference(const Canvas& got, const Canvas& want) {
  std::vector<uint32_t> a = got.pixels(), b = want.pixels();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      char line[96];
      std::snprintf(line, sizeof line, "pixel (%d, %d): %06X, reference %06X", int(i % got.width()),
                    int(i / got.width()), unsigned(a[i]), unsigned(b[i]));
      return line;
    }
  return "";
}

// The longest prefix of text that the given Data Matrix size holds.
std::string DmFill(const std::string& text, int width, int height) {
  auto fits = [&](size_t n) {
    DmRequest req{};
    req.shape = width != height ? 1 : 0;
    req.width = int16_t(width);
    req.height = int16_t(height);
    req.data = reinterpret_cast<const unsigned char*>(text.data());
    req.length = int32_t(n);
    if (!DmCreateWork(&req)) return false;
    uint16_t* m = DmEncodeNextSymbol(&req);
    DmFreeWork(&req);
    free(m);
    return m != nullptr;
  };
  size_t lo = 0, hi = text.size();
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return text.substr(0, lo);
}

std::string MixedText() {
  std::string text;
  for (int i = 0; text.size() < 2000; ++i)
    text += "Lot " + std::to_string(i * 7919 % 100000) + " box/" + char('A' + i % 26) + "; ";
  return text;
}

struct DmCase {
  unsigned char shape, index;  // a size of DmSizeList
  unsigned char w, h, margin;  // module width and height, margin
  int left, top, right, bottom;  // the painter's rectangle on a canvas of the symbol's size + 20
};

void CompareDataMatrix(const DmCase& c, const std::string& data, bool colour) {
  const int width = c.shape ? DmSizeList.rect_width[c.index] : DmSizeList.square_side[c.index];
  const int height = c.shape ? DmSizeList.rect_height[c.index] : width;
  const int extent = (width > height ? width : height) * (c.w > c.h ? c.w : c.h) + c.margin + 20;
  for (int rotation = 0; rotation < 4; ++rotation) {
    MATRIX_PARAM p;
    memset(&p, 0, sizeof p);
    p.rotation = (unsigned char)rotation;
    p.shape = c.shape;
    p.size_index = c.index;
    p.cell_width = c.w;
    p.cell_height = c.h;
    p.margin = c.margin;
    Canvas got(colour, extent, extent), want(colour, extent, extent);
    CBarcodeSymbol sym;
    const RECT rect = {c.left, c.top, c.right, c.bottom};
    const CString text(data.data(), int(data.size()));
    const BOOL drew = sym.DrawDataMatrixSymbol(&p, text, got.cdc(), rect);
    EXPECT_EQ(ReferenceDataMatrixPainter(&p, text, want.dc(), rect), drew);
    EXPECT_EQ("", FirstDifference(got, want))
        << width << "x" << height << " module " << int(c.w) << "x" << int(c.h) << " margin " << int(c.margin)
        << " rect (" << c.left << "," << c.top << "," << c.right << "," << c.bottom << ") rotation "
        << rotation << (colour ? " colour" : " mono");
  }
}

TEST(MatrixPainterCompare, DataMatrixSameAsOneRectanglePerModule) {
  const std::string text = MixedText();
  // The symbol's own square (as the method draws), offset rectangles, rectangles smaller than
  // the symbol and partly off the canvas, unequal module sides and margins.
  const DmCase cases[] = {
      {0, 0, 1, 1, 0, 0, 0, 10, 10},      {0, 0, 4, 4, 0, 0, 0, 40, 40},
      {0, 0, 3, 2, 0, 5, 7, 35, 27},      {0, 0, 2, 5, 3, 9, 2, 40, 60},
      {0, 3, 3, 3, 0, 0, 0, 48, 48},      {0, 3, 3, 3, 2, -7, -5, 30, 40},
      {0, 9, 2, 2, 0, 0, 0, 64, 64},      {0, 9, 5, 5, 1, 11, 13, 150, 151},
      {0, 15, 1, 1, 0, 0, 0, 64, 64},     {0, 23, 1, 1, 0, 0, 0, 144, 144},
      {0, 23, 2, 2, 0, 0, 0, 288, 288},   {0, 23, 3, 3, 0, 0, 0, 432, 432},
      {0, 23, 2, 3, 4, 20, 10, 300, 400}, {1, 0, 4, 4, 0, 0, 0, 72, 72},
      {1, 3, 2, 2, 1, 3, 4, 80, 40},      {1, 5, 3, 3, 0, 0, 0, 144, 144},
      {0, 0, 0, 0, 0, 0, 0, 10, 10},      {0, 0, 2, 2, 0, 5, 5, 5, 5},
      // Large enough for the painter to compose the picture in several bands.
      {0, 23, 15, 14, 2, 0, 0, 2160, 2016},
  };
  for (const DmCase& c : cases) {
    const int width = c.shape ? DmSizeList.rect_width[c.index] : DmSizeList.square_side[c.index];
    const int height = c.shape ? DmSizeList.rect_height[c.index] : width;
    const std::string data = DmFill(text, width, height);
    for (bool colour : {false, true}) CompareDataMatrix(c, data, colour);
  }
  // What the painter refuses or cannot encode leaves the canvas as it was, in both.
  DmCase small = {0, 0, 4, 4, 0, 0, 0, 40, 40};
  for (const char* data : {"", "ABCD"}) CompareDataMatrix(small, data, false);
}

struct MaxiCase {
  unsigned char offX2lo, offX2hi, offY2lo, offY2hi;  // the offset bytes, doubled
  int left, top, right, bottom;
  int canvas;
};

std::string MaxiText(int mode, int seed) {
  std::string header = mode == 3 ? "001840AB12!!!!!" : "00184012345!!!!";
  std::string data;
  const int length = mode == 5 ? 45 : 55;
  for (int i = 0; int(data.size()) < length; ++i) data += char("AbC1.x/Z;9 q"[(i * 7 + seed) % 12]);
  return header + data;
}

TEST(MatrixPainterCompare, MaxiCodeSameAsOneRegionPerHexagon) {
  const MaxiCase cases[] = {
      {0, 0, 0, 0, 0, 0, 300, 300, 300},     // as the method draws
      {10, 0, 10, 0, 0, 0, 300, 300, 300},   // offsets 5 and 5
      {7, 0, 13, 0, 20, 30, 320, 330, 360},  // odd offsets on a larger canvas
      {0, 0, 0, 0, -20, -10, 280, 290, 300}, // partly off the canvas
      {0, 1, 6, 0, -140, 5, 160, 305, 320},  // offX 128 from the high byte
      {0, 0, 0, 0, 3, 4, 250, 260, 300},     // a rectangle smaller than the picture
  };
  for (const MaxiCase& c : cases)
    for (int mode = 2; mode <= 5; ++mode)
      for (int rotation = 0; rotation < 4; ++rotation)
        for (int canvasKind = 0; canvasKind < 3; ++canvasKind) {
          MATRIX_PARAM p;
          memset(&p, 0, sizeof p);
          p.maxi_mode = (unsigned short)mode;
          p.rotation = (unsigned char)rotation;
          p.cell_width = c.offX2lo;
          p.cell_height = c.offX2hi;
          p.size_index = c.offY2lo;
          p.shape = c.offY2hi;
          // Mono, colour, and colour with a tinted brush, which the bullseye's light discs take.
          const bool colour = canvasKind > 0;
          const COLORREF brush = canvasKind == 2 ? RGB(200, 220, 255) : CLR_INVALID;
          Canvas got(colour, c.canvas, c.canvas, brush), want(colour, c.canvas, c.canvas, brush);
          const CString text(MaxiText(mode, rotation + c.left).c_str());
          CBarcodeSymbol sym;
          const BOOL drew = sym.DrawMaxiCodeSymbol(&p, text, got.cdc(), c.left, c.top, c.right, c.bottom);
          EXPECT_EQ(ReferenceMaxiCodePainter(&p, text, want.dc(), c.left, c.top, c.right, c.bottom), drew);
          EXPECT_TRUE(drew);
          EXPECT_EQ("", FirstDifference(got, want))
              << "mode " << mode << " rotation " << rotation << " rect (" << c.left << "," << c.top << ","
              << c.right << "," << c.bottom << ") canvas " << canvasKind;
        }
}

TEST(MatrixPainterCompare, MaxiCodeRefusalsLeaveTheCanvas) {
  MATRIX_PARAM p;
  memset(&p, 0, sizeof p);
  p.maxi_mode = 4;
  const std::string tooLong = "00184012345!!!!" + std::string(94, 'A');
  for (const std::string& text : {std::string(15, '0'), tooLong}) {
    Canvas got(false, 300, 300), want(false, 300, 300);
    CBarcodeSymbol sym;
    EXPECT_FALSE(sym.DrawMaxiCodeSymbol(&p, CString(text.c_str()), got.cdc(), 0, 0, 300, 300));
    EXPECT_FALSE(ReferenceMaxiCodePainter(&p, CString(text.c_str()), want.dc(), 0, 0, 300, 300));
    EXPECT_EQ("", FirstDifference(got, want));
  }
}

}  // namespace
