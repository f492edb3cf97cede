// The library's module-level state, InitBarcodeInfo, GetBarcodeImageSize and the element painters.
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
}  // namespace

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
  FillRect(pen.hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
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
