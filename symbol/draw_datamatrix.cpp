// Data Matrix: the method that sizes the symbol and writes the printer command, the painter
// that encodes the data and places the modules turned, and the coordinate hooks of both
// matrix painters.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "barcode_symbol.h"
#include "dark_mask.h"
#include "dm_encoder.h"
#include "mono_stretch.h"

namespace {

const int kSquareSizes = 24;
const int kRectSizes = 6;
// The most memory one band of the module mask takes.
const int kBandBytes = 256 * 1024;

// PARAM7 outside the list takes the nearest size, so that Measure, the printer command and
// the painter all agree on one real symbol.
int SquareIndex(int param7) { return param7 < 0 ? 0 : param7 >= kSquareSizes ? kSquareSizes - 1 : param7; }

// Where module (row, col) lands for each quarter turn, before the coordinate hooks.
struct ModuleFrame {
  RECT rect;
  int margin, w, h, rotation;
  POINT at(int row, int col) const {
    switch (rotation) {
      case 1: return POINT{rect.right - margin - (row + 1) * h, rect.top + margin + col * w};
      case 2: return POINT{rect.right - margin - (col + 1) * w, rect.bottom - margin - (row + 1) * h};
      case 3: return POINT{rect.left + margin + row * h, rect.bottom - margin - (col + 1) * w};
      default: return POINT{rect.left + margin + col * w, rect.top + margin + row * h};
    }
  }
};

// The modules of line l (a matrix row when the symbol stands upright or upside down, else a
// matrix column) from left to right on the target: place k holds matrix entry
// first(l) + k * step().
struct LineOrder {
  int rotation, rows, cols;
  bool upright() const { return rotation % 2 == 0; }
  int lines() const { return upright() ? rows : cols; }
  int along() const { return upright() ? cols : rows; }
  int first(int l) const {
    switch (rotation) {
      case 1: return (rows - 1) * cols + l;
      case 2: return l * cols + cols - 1;
      case 3: return l;
      default: return l * cols;
    }
  }
  int step() const {
    switch (rotation) {
      case 1: return -cols;
      case 2: return -1;
      case 3: return cols;
      default: return 1;
    }
  }
};

// Eight modules, the first in the high bit and 1 = dark, widened to w pixels each: w bytes of
// mask pixels (1 = light), the first in the high byte.
uint64_t WidenModules(unsigned byte, int w) {
  uint64_t pixels = 0;
  for (int bit = 7; bit >= 0; --bit) pixels = pixels << w | ((byte >> bit & 1) ? 0 : (uint64_t(1) << w) - 1);
  return pixels;
}

// One line of modules as mask pixels. Modules that touch along the line (the step from one to
// the next equals their width, as it always does when the cells are square) go eight at a time
// through a table; other lines are drawn as spans of dark modules.
class LinePainter {
 public:
  LinePainter(const LineOrder& order, int w, int step, int width)
      : order_(order), w_(w), step_(step), tabled_(w == step && w <= 8) {
    if (tabled_)
      for (unsigned b = 0; b < 256; ++b) table_[b] = WidenModules(b, w);
    // Whole groups of eight modules may run past the mask's last byte.
    line_.assign(size_t((order.along() + 7) / 8) * w + (width + 7) / 8 + 8, 0xFF);
  }
  // Line l as mask pixels from the line's leftmost module on.
  const unsigned char* Paint(int l, DarkMask& mask) {
    const int along = order_.along(), step = order_.step();
    const uint16_t* m = matrix_ + order_.first(l);
    if (tabled_) {
      unsigned char* out = line_.data();
      for (int k = 0; k < along; k += 8, m += 8 * step) {
        unsigned byte = 0;
        const int n = std::min(8, along - k);
        for (int j = 0; j < n; ++j) byte = byte << 1 | unsigned(m[j * step] == 1);
        const uint64_t pixels = table_[byte << (8 - n)];
        for (int j = w_ - 1; j >= 0; --j) *out++ = (unsigned char)(pixels >> (8 * j));
      }
      return line_.data();
    }
    std::fill(line_.begin(), line_.end(), 0xFF);
    for (int k = 0; k < along; ++k, m += step)
      if (*m == 1) mask.DarkSpan(line_.data(), k * step_, k * step_ + w_);
    return line_.data();
  }
  void SetMatrix(const uint16_t* matrix) { matrix_ = matrix; }

 private:
  LineOrder order_;
  int w_, step_;
  bool tabled_;
  uint64_t table_[256];
  std::vector<unsigned char> line_;
  const uint16_t* matrix_ = nullptr;
};

// Lines of cells taller than their step overlap, so a line is ANDed into its rows; a word at a
// time, rows being whole words.
void AndRow(unsigned char* row, const unsigned char* pattern, int bytes) {
  for (int i = 0; i < bytes; i += 4) {
    uint32_t a, b;
    memcpy(&a, row + i, 4);
    memcpy(&b, pattern + i, 4);
    a &= b;
    memcpy(row + i, &a, 4);
  }
}

// The dark modules go into a one-bit mask in memory, a few hundred kilobytes at a time, and
// each band goes to put, which puts it on a DC in one call: exactly the pixels of one black rectangle, w wide and
// h high, per dark module. The modules of a line share their pixel rows, so each line is
// composed once and laid into the rows it covers.
template <class Put>
void PaintModules(CBarcodeSymbol& sym, const ModuleFrame& frame, const uint16_t* matrix, int rows, int cols,
                  Put&& put) {
  const int w = sym.MapX(frame.w), h = sym.MapY(frame.h);
  if (w <= 0 || h <= 0 || rows <= 0 || cols <= 0) return;
  const LineOrder order{frame.rotation, rows, cols};
  // Left to right a line steps by the module width, or by the module height when turned.
  const int step = sym.MapX(order.upright() ? frame.w : frame.h);
  const POINT corners[4] = {frame.at(0, 0), frame.at(rows - 1, cols - 1), frame.at(0, cols - 1),
                            frame.at(rows - 1, 0)};
  int x0 = sym.MapX(corners[0].x), y0 = sym.MapY(corners[0].y), y1 = y0;
  for (const POINT& p : corners) {
    x0 = std::min(x0, sym.MapX(p.x));
    y0 = std::min(y0, sym.MapY(p.y)), y1 = std::max(y1, sym.MapY(p.y));
  }
  const int width = (order.along() - 1) * step + w, height = y1 - y0 + h;
  const int stride = (width + 31) / 32 * 4;
  const int bandRows = std::max(1, std::min(height, kBandBytes / stride));

  LinePainter painter(order, w, step, width);
  painter.SetMatrix(matrix);
  DarkMask band;
  for (int top = y0; top < y0 + height; top += bandRows) {
    if (!band.Create(x0, top, width, std::min(bandRows, y0 + height - top))) return;
    for (int l = 0; l < order.lines(); ++l) {
      const int y = sym.MapY(order.upright() ? frame.at(l, 0).y : frame.at(0, l).y);
      const int from = std::max(y, top), to = std::min(y + h, top + band.height());
      if (from >= to) continue;
      const unsigned char* pattern = painter.Paint(l, band);
      for (int py = from; py < to; ++py) AndRow(band.Row(py - top), pattern, stride);
    }
    put(band);
  }
}

}  // namespace

namespace {
// The painter's work: the symbol encoded from data, its area made white by fillWhite and its
// modules composed band by band and handed to put.
template <class Fill, class Put>
BOOL PaintSymbol(CBarcodeSymbol& sym, const MATRIX_PARAM* pParam, const CString& data, RECT rect, Fill&& fillWhite,
                 Put&& put) {
  if (data.GetLength() == 0) return FALSE;
  // Module positions are defined for the four quarter turns only.
  if (pParam->rotation > 3) return FALSE;
  int width, height;
  if (pParam->shape == 0) {
    if (pParam->size_index >= kSquareSizes) return FALSE;
    width = height = DmSizeList.square_side[pParam->size_index];
    if (width < 10 || width > 144) return FALSE;
  } else {
    if (pParam->size_index >= kRectSizes) return FALSE;
    width = DmSizeList.rect_width[pParam->size_index];
    height = DmSizeList.rect_height[pParam->size_index];
    if (width < 18 || width > 48 || height < 8 || height > 16) return FALSE;
  }

  DmRequest request;
  memset(&request, 0, sizeof request);
  request.shape = width != height ? 1 : 0;
  request.width = (short)width;
  request.height = (short)height;
  request.structured_append = 0;
  request.file_id = 0;
  request.data = reinterpret_cast<const unsigned char*>(static_cast<const char*>(data));
  request.length = data.GetLength();
  if (!DmCreateWork(&request)) return FALSE;
  uint16_t* matrix = DmEncodeNextSymbol(&request);
  if (!matrix) return FALSE;

  const RECT area = {sym.MapX(rect.left) + 1, sym.MapY(rect.top) + 1, sym.MapX(rect.right) - 1,
                     sym.MapY(rect.bottom) - 1};
  fillWhite(area);
  const ModuleFrame frame{rect, pParam->margin, pParam->cell_width, pParam->cell_height, pParam->rotation};
  PaintModules(sym, frame, matrix, request.result_height, request.result_width, put);
  free(matrix);
  DmFreeWork(&request);
  return TRUE;
}

// The largest picture of a symbol that is composed in memory rather than in a work bitmap.
const size_t kMaxPictureBytes = size_t(64) << 20;

// Where the target takes the stretch from memory: the work bitmap's picture (white, with the
// modules ANDed in, as the painter leaves the bitmap) is composed in memory and stretched from
// there, with the debug line of the work bitmap's blit. False, with nothing drawn, elsewhere.
bool RenderFromMemory(CBarcodeSymbol& sym, const MATRIX_PARAM& param, int dots) {
  if (!sym.m_pDC || !MonoStretchTakes(sym.m_pDC->m_hDC, sym.m_rect, SRCCOPY)) return false;
  const int stride = (dots + 31) / 32 * 4;
  if (size_t(stride) * size_t(dots) > kMaxPictureBytes) return false;
  std::vector<unsigned char> picture(size_t(stride) * size_t(dots), 0xFF);
  // The picture is white already, as a fresh work bitmap is.
  PaintSymbol(sym, &param, sym.m_strData, RECT{0, 0, dots, dots}, [](const RECT&) {},
              [&](const DarkMask& band) { band.AndInto(picture.data(), stride, dots, dots); });
  if (!MonoStretchBits(sym.m_pDC->m_hDC, sym.m_rect, picture.data(), stride, dots, dots, 1, 1, dots - 2, dots - 2,
                       SRCCOPY))
    return false;
  SendStretchLine(dots - 2, dots - 2, sym.m_rect);
  return true;
}
}  // namespace

int CBarcodeSymbol::DrawDataMatrix(BOOL bMeasure) {
  const int index = SquareIndex(m_settings.PARAM7);
  const int side = DmSizeList.square_side[index];
  const int dots = side * m_settings.PARAM1;
  if (bMeasure) {
    SetSizeFromDots(dots, dots);
    return 1;
  }
  if (m_rect.right != 0) {
    FormatPrinterCommand(side);
    EmitPrinterCommandText();
  }
  MATRIX_PARAM param;
  memset(&param, 0, sizeof param);
  param.rotation = (unsigned char)(m_settings.ROTATION & 0xFF);
  param.cell_height = param.cell_width = (unsigned char)(m_settings.PARAM1 & 0xFF);
  param.size_index = (unsigned char)index;
  param.shape = 0;
  param.margin = (unsigned char)((m_settings.PARAM1 >> 8) & 0xFF);
  if (dots <= 2) return 1;
  // A work bitmap that no blit consumed goes first, as when a new one is made.
  ReleaseWorkBitmap();
  if (!RenderFromMemory(*this, param, dots) && CreateWorkBitmap(dots, dots)) {
    DrawDataMatrixSymbol(&param, m_strData, &m_workDC, RECT{0, 0, dots, dots});
    // The outermost ring of pixels stays behind; the rest covers the whole target.
    BlitToTarget(1, 1, dots - 2, dots - 2, SRCCOPY);
  }
  return 1;
}

BOOL CBarcodeSymbol::DrawDataMatrixSymbol(const MATRIX_PARAM* pParam, CString data, CDC* pDC, RECT rect) {
  return PaintSymbol(
      *this, pParam, data, rect, [pDC](const RECT& area) { pDC->FillSolidRect(&area, RGB(255, 255, 255)); },
      [pDC](DarkMask& band) { band.PaintOnto(pDC->m_hDC); });
}

int CBarcodeSymbol::MapX(int x) { return x; }

int CBarcodeSymbol::MapY(int y) { return y; }
