/*
 * Paints a MaxiCode text on a monochrome canvas through the symbol object, then either crops the
 * picture for pixel comparison or has ZXingReader decode it from an image file. Both routes start
 * in Paint; only the decoding one shifts the origin and undoes the rotation.
 */
#include "maxi_reading.h"

#include <cstring>

#include "barcode_symbol.h"

namespace {

const int kPainterSide = 300;

// The painter's picture on a white canvas, its origin on the corner or 5 pixels in.
Raster Paint(const std::string& text, int mode, int rotation, bool offset) {
  CBarcodeSymbol sym;
  MATRIX_PARAM p;
  memset(&p, 0, sizeof p);
  p.maxi_mode = (unsigned short)mode;
  p.rotation = (unsigned char)rotation;
  if (offset) p.cell_width = p.size_index = 10;  // both offsets are these halved
  MonoCanvas canvas(kPainterSide, kPainterSide);
  sym.DrawMaxiCodeSymbol(&p, CString(text.data(), int(text.size())), CDC::FromHandle(canvas.dc()), 0, 0,
                         kPainterSide, kPainterSide);
  return canvas.read();
}

// A quarter turn clockwise, pixel for pixel.
Raster TurnClockwise(const Raster& r) {
  Raster out;
  out.width = r.height;
  out.height = r.width;
  out.dark.assign(r.dark.size(), 0);
  // Source row y becomes column height - 1 - y: in a 300-pixel square, (0, 0) lands at (299, 0).
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) out.dark[size_t(x) * out.width + (r.height - 1 - y)] = r.at(x, y);
  return out;
}

}  // namespace

Raster DrawnMaxiCode(const std::string& text, int mode, int rotation) {
  const Raster painted = Paint(text, mode, rotation, false);
  Raster out;
  out.width = out.height = kMaxiDrawnSide;
  // Running from 1 to 298 drops rows and columns 0 and 299; row-major order matches Raster's
  // indexing.
  for (int y = 1; y <= kMaxiDrawnSide; ++y)
    for (int x = 1; x <= kMaxiDrawnSide; ++x) out.dark.push_back(painted.at(x, y));
  return out;
}

ZxingResult ReadMaxiCode(const std::string& text, int mode, int rotation) {
  static int serial = 0;
  Raster picture = Paint(text, mode, rotation, true);
  // Completes the full circle: rotation 1 gets three more turns, rotation 0 none.
  for (int turn = rotation; turn % 4; ++turn) picture = TurnClockwise(picture);
  std::string path = WriteImage(picture, "maxi_symbol_" + std::to_string(serial++), 2, 20);
  std::vector<ZxingResult> res = ZxingRead(path, "MaxiCode");
  return res.size() == 1 ? res[0] : ZxingResult{};
}

// Fields are joined unpadded, so callers pass them as decoded, such as "A1B2C " with its trailing
// space.
std::string MaxiCarrierBytes(const std::string& postal, const std::string& country, const std::string& service,
                             const std::string& message) {
  const char kGS = '\x1D';
  return postal + kGS + country + kGS + service + kGS + message;
}
