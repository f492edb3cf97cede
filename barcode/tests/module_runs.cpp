#include "module_runs.h"

std::string ModuleWidths(const Raster& r, int moduleWidth, int y) {
  std::string out;
  int x = 0;
  while (x < r.width && !r.at(x, y)) ++x;
  int last = r.width - 1;
  while (last >= x && !r.at(last, y)) --last;
  while (x <= last) {
    const bool dark = r.at(x, y);
    int run = 0;
    while (x <= last && r.at(x, y) == dark) ++run, ++x;
    out += std::to_string(run / moduleWidth);
  }
  return out;
}

Raster RenderWithGuards(DrawFn draw, const std::string& data, const DRAW_BAR& rec) {
  const int width = MeasureWidth(draw, data, rec);
  MonoCanvas canvas(width, rec.bar_height + draw_bar.extra_rows);
  DRAW_BAR r = rec;
  std::string buf = data;
  InitBarcodeInfo(&r, nullptr, ((width + 31) / 32) * 4, 0, 0, canvas.dc());
  draw(long(buf.size()), &buf[0]);
  return canvas.read();
}
