// The library's module-level state, InitBarcodeInfo, GetBarcodeImageSize and the element painters.
#include <algorithm>
#include <new>
#include <vector>

#include "barcode.h"
#include "painter.h"

DRAW_BAR draw_bar;
unsigned char* draw_buf_ptr;
int print_buffer_x8;
int print_buffer_x32;

namespace {
// Dots per millimetre of the library's resolution codes 0..4.
const int kDotsPerMm[5] = {8, 8, 12, 16, 24};

struct Pen {
  int x, y;
  int direction;  // 0 right, 1 up, 2 left, 3 down
  HDC hdc;
  long xOffset;
} pen;

// The bars of the draw function in progress, while a PaintBatch collects them.
std::vector<RECT> batch;
bool batching = false;

void FillBar(HDC hdc, const RECT& r) { FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

// A target on which black bars can be laid in a few bands with exactly the pixels of one
// FillRect per bar: a memory DC holding a monochrome device bitmap, device units equal to
// logical ones, no clipping, no bounds accumulation, the default colours and brush origin.
// Returns the bitmap's size.
bool PlainMonoTarget(HDC hdc, SIZE* size) {
  if (GetObjectType(hdc) != OBJ_MEMDC) return false;
  BITMAP bm;
  HGDIOBJ bitmap = GetCurrentObject(hdc, OBJ_BITMAP);
  if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm) return false;
  if (bm.bmBitsPixel != 1 || bm.bmPlanes != 1 || bm.bmBits) return false;  // no DIB section
  if (GetMapMode(hdc) != MM_TEXT || GetGraphicsMode(hdc) != GM_COMPATIBLE || GetLayout(hdc) != 0) return false;
  POINT vp, win, brush;
  if (!GetViewportOrgEx(hdc, &vp) || !GetWindowOrgEx(hdc, &win) || !GetBrushOrgEx(hdc, &brush)) return false;
  if (vp.x || vp.y || win.x || win.y || brush.x || brush.y) return false;
  if (GetTextColor(hdc) != RGB(0, 0, 0) || GetBkColor(hdc) != RGB(255, 255, 255)) return false;
  RECT bounds;
  if (GetBoundsRect(hdc, &bounds, 0) & DCB_ENABLE) return false;
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  if (!clip) return false;
  const int clipped = GetRandomRgn(hdc, clip, 3);  // the clip and meta regions together
  DeleteObject(clip);
  if (clipped != 0) return false;
  size->cx = bm.bmWidth;
  size->cy = bm.bmHeight;
  return true;
}

// The most bytes of mask rows that one band holds.
const size_t kBandBytes = size_t(256) << 10;

// Bytes of one row of a monochrome device bitmap as SetBitmapBits takes it: rows padded to 16
// bits, first pixel in the high bit, 1 = white.
int MonoStride(int width) { return (width + 15) / 16 * 2; }

// Black pixels x0 to x1 - 1 of a mask row.
void Black(BYTE* row, int x0, int x1) {
  for (int x = x0; x < x1;) {
    if ((x & 7) == 0 && x + 8 <= x1) {
      const int end = x1 & ~7;
      std::fill(row + (x >> 3), row + (end >> 3), BYTE(0));
      x = end;
    } else {
      row[x >> 3] &= BYTE(~(0x80 >> (x & 7)));
      ++x;
    }
  }
}

// A monochrome band bitmap of its own DC, released on destruction.
struct Band {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  ~Band() {
    if (dc) {
      if (old) SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
  }
};

// Lays the bars on the bitmap in bands of whole rows: the rows' masks (black where a bar
// covers, white elsewhere) are made in memory and ANDed onto the bitmap (SRCAND, from x = 0),
// so that every bar pixel turns black and every other pixel stays. False, with nothing laid,
// when the band cannot be had.
bool LayBarsByBands(HDC hdc, const std::vector<RECT>& bars, SIZE size) {
  std::vector<RECT> in;
  LONG width = 0, top = size.cy, bottom = 0;
  try {
    for (RECT r : bars) {
      r.left = std::max<LONG>(r.left, 0), r.top = std::max<LONG>(r.top, 0);
      r.right = std::min<LONG>(r.right, size.cx), r.bottom = std::min<LONG>(r.bottom, size.cy);
      if (r.left >= r.right || r.top >= r.bottom) continue;
      in.push_back(r);
      width = std::max(width, r.right), top = std::min(top, r.top), bottom = std::max(bottom, r.bottom);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (in.empty()) return true;
  // Rows between two consecutive bar edges share their mask: one mask per such segment.
  std::vector<LONG> edges;
  std::vector<std::vector<BYTE>> masks;
  const int stride = MonoStride(int(width));
  try {
    for (const RECT& r : in) edges.push_back(r.top), edges.push_back(r.bottom);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(in.begin(), in.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    masks.resize(edges.size() - 1);
    std::vector<const RECT*> active;
    size_t next = 0;
    for (size_t seg = 0; seg + 1 < edges.size(); ++seg) {
      const LONG y = edges[seg];
      active.erase(std::remove_if(active.begin(), active.end(), [y](const RECT* r) { return r->bottom <= y; }),
                   active.end());
      while (next < in.size() && in[next].top <= y) active.push_back(&in[next++]);
      if (active.empty()) continue;
      masks[seg].assign(size_t(stride), 0xFF);
      for (const RECT* r : active) Black(masks[seg].data(), int(r->left), int(r->right));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A small bitmap is read, masked and written back whole, with no band of its own.
  const int wholeStride = MonoStride(int(size.cx));
  if (size_t(wholeStride) * size_t(size.cy) <= kBandBytes) {
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP));
    std::vector<BYTE> whole;
    try {
      whole.resize(size_t(wholeStride) * size_t(size.cy));
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (!bitmap || GetBitmapBits(bitmap, LONG(whole.size()), whole.data()) != LONG(whole.size())) return false;
    size_t seg = 0;
    for (LONG y = top; y < bottom; ++y) {
      while (edges[seg + 1] <= y) ++seg;
      if (masks[seg].empty()) continue;
      BYTE* row = whole.data() + size_t(y) * size_t(wholeStride);
      for (int k = 0; k < stride; ++k) row[k] &= masks[seg][size_t(k)];
    }
    return SetBitmapBits(bitmap, DWORD(whole.size()), whole.data()) == LONG(whole.size());
  }
  const LONG rowsPerBand = std::max<LONG>(1, std::min<LONG>(bottom - top, LONG(kBandBytes / size_t(stride))));
  std::vector<BYTE> bits;
  Band band;
  try {
    bits.assign(size_t(stride) * size_t(rowsPerBand), 0xFF);
  } catch (const std::bad_alloc&) {
    return false;
  }
  band.dc = CreateCompatibleDC(hdc);
  band.bitmap = CreateBitmap(int(width), int(rowsPerBand), 1, 1, nullptr);
  if (!band.dc || !band.bitmap || !(band.old = SelectObject(band.dc, band.bitmap))) return false;
  // The band's content, to skip making it again: the segment whose mask fills all its rows.
  size_t filledWith = size_t(-1);
  size_t seg = 0;
  for (LONG y0 = top; y0 < bottom; y0 += rowsPerBand) {
    const LONG rows = std::min(rowsPerBand, bottom - y0);
    while (edges[seg + 1] <= y0) ++seg;
    if (edges[seg + 1] >= y0 + rows) {
      // One segment only: the band holds its mask in every row.
      if (masks[seg].empty()) continue;  // no bar here
      if (filledWith != seg) {
        for (LONG r = 0; r < rowsPerBand; ++r) std::copy(masks[seg].begin(), masks[seg].end(), bits.begin() + r * stride);
        if (!SetBitmapBits(band.bitmap, DWORD(bits.size()), bits.data())) return false;
        filledWith = seg;
      }
    } else {
      size_t s2 = seg;
      for (LONG r = 0; r < rows; ++r) {
        while (edges[s2 + 1] <= y0 + r) ++s2;
        if (masks[s2].empty())
          std::fill(bits.begin() + r * stride, bits.begin() + (r + 1) * stride, BYTE(0xFF));
        else
          std::copy(masks[s2].begin(), masks[s2].end(), bits.begin() + r * stride);
      }
      if (!SetBitmapBits(band.bitmap, DWORD(bits.size()), bits.data())) return false;
      filledWith = size_t(-1);
    }
    if (!BitBlt(hdc, 0, int(y0), int(width), int(rows), band.dc, 0, 0, SRCAND)) return false;
  }
  return true;
}
}  // namespace

PaintBatch::PaintBatch() : active_(!batching && print_buffer_x8 != 0) {
  if (active_) {
    batch.clear();
    batching = true;
  }
}

PaintBatch::~PaintBatch() {
  if (!active_) return;
  batching = false;
  if (batch.empty()) return;
  SIZE size;
  if (!PlainMonoTarget(pen.hdc, &size) || !LayBarsByBands(pen.hdc, batch, size))
    for (const RECT& r : batch) FillBar(pen.hdc, r);
  batch.clear();
}

int InitBarcodeInfo(DRAW_BAR* bar, unsigned char* buffer, int rowBytes, int direction, long xOffset,
                    HDC hdc) {
  draw_bar = *bar;
  // A code outside the table (a property or a file may hold any value) reads as the first entry.
  const unsigned code = unsigned(bar->resolution);
  draw_bar.resolution = kDotsPerMm[code < sizeof kDotsPerMm / sizeof kDotsPerMm[0] ? code : 0];
  draw_buf_ptr = buffer;
  print_buffer_x8 = rowBytes;
  print_buffer_x32 = (rowBytes + 3) / 4;
  pen = Pen{0, 0, direction, hdc, xOffset};
  return 0;
}

void GetBarcodeImageSize(int* width, int* height, int* bytes) {
  const int words = (pen.x + 31) / 32;
  const int rows = *height + draw_bar.extra_rows;
  if (draw_buf_ptr) {
    const int count = rows * words;
    for (int i = 0; i < count; ++i) {
      unsigned char* w = draw_buf_ptr + 4 * i;
      unsigned char b0 = w[0], b1 = w[1];
      w[0] = w[3];
      w[1] = w[2];
      w[2] = b1;
      w[3] = b0;
    }
  }
  *width = pen.x;
  *bytes = rows * words * 4;
  *height = rows;
}

int pen_x() { return pen.x; }

void paint_element(int length, int height, int isBar) {
  if (length == 0 || height == 0) return;
  // Corners of the element: along the travel from the pen, across towards the side the
  // direction gives.
  int x0 = pen.x, y0 = pen.y, x1, y1;
  switch (pen.direction) {
    case 0: pen.x += length; x1 = pen.x; y1 = y0 + height; break;
    case 1: pen.y -= length; y1 = pen.y; x1 = x0 + height; break;
    case 2: pen.x -= length; x1 = pen.x; y1 = y0 - height; break;
    default: pen.y += length; y1 = pen.y; x1 = x0 - height; break;
  }
  if (print_buffer_x8 == 0 || !isBar) return;
  // Absolute coordinates: every direction paints from the origin towards +x and +y.
  auto absv = [](int v) { return v < 0 ? -v : v; };
  int ax0 = absv(x0), ax1 = absv(x1), ay0 = absv(y0), ay1 = absv(y1);
  RECT r;
  r.left = (ax0 < ax1 ? ax0 : ax1) + pen.xOffset;
  r.right = (ax0 < ax1 ? ax1 : ax0) + pen.xOffset;
  r.top = ay0 < ay1 ? ay0 : ay1;
  r.bottom = ay0 < ay1 ? ay1 : ay0;
  if (batching) {
    try {
      batch.push_back(r);
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  FillBar(pen.hdc, r);
}

void paint_wide_narrow(unsigned pattern, int count) {
  paint_wide_narrow_elements(pattern, count);
  paint_element(draw_bar.char_gap, draw_bar.bar_height, 0);
}

void paint_wide_narrow_elements(unsigned pattern, int count) {
  for (int i = 1; i <= count; ++i) {
    const bool wide = (pattern >> (count - i)) & 1;
    const bool bar = i & 1;
    const int width = bar ? (wide ? draw_bar.wide_bar : draw_bar.narrow_bar)
                          : (wide ? draw_bar.wide_space : draw_bar.module_width);
    paint_element(width, draw_bar.bar_height, bar);
  }
}

void paint_modules(unsigned pattern, int count, int tall) {
  const int height = tall ? draw_bar.bar_height + draw_bar.extra_rows : draw_bar.bar_height;
  int run = 0;
  int kind = -1;
  for (int i = count - 1; i >= 0; --i) {
    const int bit = (pattern >> i) & 1;
    if (bit != kind && run > 0) {
      paint_element(run * draw_bar.module_width, height, kind);
      run = 0;
    }
    kind = bit;
    ++run;
  }
  if (run > 0) paint_element(run * draw_bar.module_width, height, kind);
}
