// Data Matrix: the method that sizes the symbol and writes the printer command, the painter
// that encodes the data and places the modules turned, and the coordinate hooks of both
// matrix painters.
#include <cstdlib>
#include <cstring>

#include "barcode_symbol.h"
#include "dm_encoder.h"

namespace {

const int kSquareSizes = 24;
const int kRectSizes = 6;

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
  if (dots > 2 && CreateWorkBitmap(dots, dots)) {
    DrawDataMatrixSymbol(&param, m_strData, &m_workDC, RECT{0, 0, dots, dots});
    // The outermost ring of pixels stays behind; the rest covers the whole target.
    BlitToTarget(1, 1, dots - 2, dots - 2, SRCCOPY);
  }
  return 1;
}

BOOL CBarcodeSymbol::DrawDataMatrixSymbol(const MATRIX_PARAM* pParam, CString data, CDC* pDC, RECT rect) {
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

  RECT area = {MapX(rect.left) + 1, MapY(rect.top) + 1, MapX(rect.right) - 1, MapY(rect.bottom) - 1};
  pDC->FillSolidRect(&area, RGB(255, 255, 255));
  const ModuleFrame frame{rect, pParam->margin, pParam->cell_width, pParam->cell_height, pParam->rotation};
  const int rows = request.result_height, cols = request.result_width;
  for (int r = 0; r < rows; ++r) {
    const uint16_t* row = matrix + r * cols;
    for (int c = 0; c < cols;) {
      if (row[c] != 1) {
        ++c;
        continue;
      }
      // A run of dark modules along the row fills as one rectangle: the same pixels as one
      // module rectangle each, with far fewer GDI calls.
      int end = c;
      while (end + 1 < cols && row[end + 1] == 1) ++end;
      const POINT a = frame.at(r, c), b = frame.at(r, end);
      const int x = a.x < b.x ? a.x : b.x, y = a.y < b.y ? a.y : b.y;
      const bool along = frame.rotation % 2 == 0;  // does the row run left to right?
      const int span = (end - c) * frame.w;  // from the first module's rectangle to the last's
      const int cx = along ? span + frame.w : frame.w;
      const int cy = along ? frame.h : span + frame.h;
      pDC->FillSolidRect(MapX(x), MapY(y), MapX(cx), MapY(cy), RGB(0, 0, 0));
      c = end + 1;
    }
  }
  free(matrix);
  DmFreeWork(&request);
  return TRUE;
}

int CBarcodeSymbol::MapX(int x) { return x; }

int CBarcodeSymbol::MapY(int y) { return y; }
