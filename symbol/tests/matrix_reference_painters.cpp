/*
 * Draws Data Matrix and MaxiCode symbols with one GDI shape per dark module, giving a picture that
 * other painters can be compared with. Each painter checks its parameters, has the encoder build a
 * module map, and only then clears the rectangle and draws, so a refusal leaves the canvas as it
 * was. Rotation is worked out for each module's position, and no finished picture is turned.
 */
#include "matrix_reference_painters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dm_encoder.h"
#include "maxi_encoder.h"
#include "maxi_modulemap.h"

namespace {

void FillBlack(HDC dc, int x, int y, int cx, int cy) {
  CDC::FromHandle(dc)->FillSolidRect(x, y, cx, cy, RGB(0, 0, 0));
}

void FillWhite(HDC dc, RECT r) { CDC::FromHandle(dc)->FillSolidRect(&r, RGB(255, 255, 255)); }

}  // namespace

BOOL ReferenceDataMatrixPainter(const MATRIX_PARAM* p, const CString& data, HDC dc, RECT rect) {
  if (data.GetLength() == 0 || p->rotation > 3) return FALSE;
  int width, height;
  if (p->shape == 0) {
    // The size index selects a row of DmSizeList, so it is bounded before the lookup: 0 to 23 for
    // squares, 0 to 5 for rectangles.
    if (p->size_index >= 24) return FALSE;
    width = height = DmSizeList.square_side[p->size_index];
  } else {
    if (p->size_index >= 6) return FALSE;
    width = DmSizeList.rect_width[p->size_index];
    height = DmSizeList.rect_height[p->size_index];
  }
  DmRequest request;
  memset(&request, 0, sizeof request);
  request.shape = width != height ? 1 : 0;
  request.width = (short)width;
  request.height = (short)height;
  request.data = reinterpret_cast<const unsigned char*>(static_cast<const char*>(data));
  request.length = data.GetLength();
  if (!DmCreateWork(&request)) return FALSE;
  uint16_t* matrix = DmEncodeNextSymbol(&request);
  if (!matrix) return FALSE;
  // Leaves a frame one pixel wide unpainted: for a rectangle from 0 to 40, pixels 1 to 38 turn
  // white. Modules may still cover the frame when the margin is 0.
  FillWhite(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
  const int m = p->margin, w = p->cell_width, h = p->cell_height;
  for (int r = 0; r < request.result_height; ++r)
    for (int c = 0; c < request.result_width; ++c) {
      if (matrix[r * request.result_width + c] != 1) continue;
      int x, y;
      // Rows and columns trade axes on odd rotations. With rotation 1, right 40, top 0, no margin
      // and 4 by 4 modules, row 0 column 2 lands at x = 36, y = 8, so the top row runs down the
      // right side.
      switch (p->rotation) {
        case 1: x = rect.right - m - (r + 1) * h, y = rect.top + m + c * w; break;
        case 2: x = rect.right - m - (c + 1) * w, y = rect.bottom - m - (r + 1) * h; break;
        case 3: x = rect.left + m + r * h, y = rect.bottom - m - (c + 1) * w; break;
        default: x = rect.left + m + c * w, y = rect.top + m + r * h; break;
      }
      FillBlack(dc, x, y, w, h);
    }
  free(matrix);
  DmFreeWork(&request);
  return TRUE;
}

namespace {

// First and last column, both inclusive, that the bullseye takes in rows 11 to 21; row 16, for
// instance, loses columns 9 to 19.
const unsigned char kBullseyeArea[11][2] = {{11, 15}, {11, 17}, {10, 17}, {10, 18}, {9, 18}, {9, 19},
                                            {9, 18},  {10, 18}, {10, 17}, {11, 17}, {11, 16}};

bool InBullseyeArea(int row, int col) {
  return row >= 11 && row <= 21 && col >= kBullseyeArea[row - 11][0] && col <= kBullseyeArea[row - 11][1];
}

// Maps a point of the unturned symbol to the canvas. With rotation 1, right 300, top 0, both
// offsets 5, along 10 and across 9, it gives x = 286, y = 15.
POINT Turned(int rotation, int left, int top, int right, int bottom, int offX, int offY, int along,
             int across) {
  switch (rotation) {
    case 1: return POINT{right - offY - across, top + offX + along};
    case 2: return POINT{right - offX - along, bottom - offY - across};
    case 3: return POINT{left + offY + across, bottom - offX - along};
    default: return POINT{left + offX + along, top + offY + across};
  }
}

}  // namespace

BOOL ReferenceMaxiCodePainter(const MATRIX_PARAM* p, const CString& text, HDC dc, int left, int top,
                              int right, int bottom) {
  // Each offset is a 16-bit number in half pixels, low byte first: bytes 0 and 1 make 256, hence
  // 128, and an odd 7 becomes 3.
  const int offX = (unsigned short)(p->cell_width | p->cell_height << 8) / 2;
  const int offY = (unsigned short)(p->size_index | p->shape << 8) / 2;
  const int mode = p->maxi_mode;
  // The first 15 characters are the header: 3 of service class, 3 of country, 9 of postal code. At
  // least one data character must follow.
  if (text.GetLength() <= 15 || mode < 2 || mode > 5 || p->rotation > 3) return FALSE;
  const std::string service(text.Mid(0, 3)), country(text.Mid(3, 3));
  std::string postal(text.Mid(6, 9));
  // Exclamation marks pad the postal code, so "12345!!!!" becomes "12345".
  postal.erase(std::remove(postal.begin(), postal.end(), '!'), postal.end());
  MaxiRequest request;
  memset(&request, 0, sizeof request);
  request.mode_index = mode <= 3 ? 2 : mode == 4 ? 0 : 1;
  request.data = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text)) + 15;
  request.length = text.GetLength() - 15;
  request.service_class = service.c_str();
  request.country_code = country.c_str();
  request.postal_code = postal.c_str();
  if (!MaxiCreateWork(&request)) return FALSE;
  unsigned short* map = MaxiEncodeNextSymbol(&request);
  if (!map) return FALSE;

  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  FillWhite(dc, RECT{left + 1, top + 1, right - 1, bottom - 1});
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The seventh point repeats the first, because Polyline does not close a figure itself. Quarter
  // turns need the hexagon lying on its side.
  static const POINT up[7] = {{0, -4}, {-4, -2}, {-4, 2}, {0, 4}, {4, 2}, {4, -2}, {0, -4}};
  static const POINT side[7] = {{-4, 0}, {-2, -4}, {2, -4}, {4, 0}, {2, 4}, {-2, 4}, {-4, 0}};
  const POINT* shape = p->rotation % 2 == 0 ? up : side;
  for (int row = 0; row < MAXI_ROWS; ++row)
    for (int col = 0; col < MaxiRowWidth(row); ++col) {
      if (InBullseyeArea(row, col) || !map[MaxiRowStart(row) + col]) continue;
      // Columns are 10 pixels apart, rows 9, and odd rows shift by 5: row 3, column 2 gives along
      // 25, across 27.
      const POINT c = Turned(p->rotation, left, top, right, bottom, offX, offY, col * 10 + (row % 2 ? 5 : 0),
                             row * 9);
      POINT hexagon[7];
      for (int i = 0; i < 7; ++i) hexagon[i] = POINT{c.x + shape[i].x, c.y + shape[i].y};
      HRGN region = CreatePolygonRgn(hexagon, 7, ALTERNATE);
      // The outline is needed as well, since filling a region leaves out its right and bottom
      // edges.
      Polyline(dc, hexagon, 7);
      PaintRgn(dc, region);
      DeleteObject(region);
    }
  SelectObject(dc, oldBrush);
  static const int radii[6] = {45, 39, 30, 24, 15, 9};
  // This is the centre of row 16, column 14: 16 * 9 = 144 and 14 * 10 = 140.
  const POINT centre = Turned(p->rotation, left, top, right, bottom, offX, offY, 140, 144);
  // Discs go from largest to smallest, black and the DC's own brush in turn, so each covers the
  // middle of the last and leaves a ring.
  for (int i = 0; i < 6; ++i) {
    SelectObject(dc, i % 2 ? oldBrush : brush);
    Ellipse(dc, centre.x - radii[i], centre.y - radii[i], centre.x + radii[i], centre.y + radii[i]);
  }
  // The pen and brush must be out of the DC before they can be deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(brush);
  free(map);
  MaxiFreeWork(&request);
  return TRUE;
}
