#include "linear_draw.h"

DRAW_BAR TestRecord(int barHeight) {
  DRAW_BAR r{};
  r.bar_height = barHeight;
  r.module_width = 1;
  r.wide_space = 3;
  r.narrow_bar = 1;
  r.wide_bar = 3;
  r.char_gap = 1;
  return r;
}

int MeasureWidth(DrawFn draw, const std::string& data, const DRAW_BAR& rec) {
  DRAW_BAR r = rec;
  std::string buf = data;
  InitBarcodeInfo(&r, nullptr, 0, 0, 0, nullptr);
  draw(long(buf.size()), &buf[0]);
  int width = 0, height = r.bar_height, bytes = 0;
  GetBarcodeImageSize(&width, &height, &bytes);
  return width;
}

Raster RenderBars(DrawFn draw, const std::string& data, const DRAW_BAR& rec, int direction,
                  int xOffset) {
  const int width = MeasureWidth(draw, data, rec);
  const bool vertical = direction == 1 || direction == 3;
  const int w = vertical ? rec.bar_height + xOffset : width + xOffset;
  const int h = vertical ? width : rec.bar_height;
  MonoCanvas canvas(w, h);
  DRAW_BAR r = rec;
  std::string buf = data;
  InitBarcodeInfo(&r, nullptr, ((width + 31) / 32) * 4, direction, xOffset, canvas.dc());
  draw(long(buf.size()), &buf[0]);
  return canvas.read();
}
