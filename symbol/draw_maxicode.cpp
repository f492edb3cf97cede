// MaxiCode: the method that sizes the symbol and writes the printer command, and the painter
// that encodes the symbol and draws its hexagons and bullseye at fixed pixel positions.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "barcode_symbol.h"
#include "dark_mask.h"
#include "maxi_encoder.h"
#include "maxi_modulemap.h"
#include "mono_stretch.h"

namespace {

const int kBitmapSide = 300;  // the painter's picture, in pixels
const int kHeaderLength = 15;
const int kPitch = 10;     // along a row
const int kRowPitch = 9;   // from row to row
const int kOddShift = 5;   // odd rows sit half a module further along
const int kBullAlong = 140;
const int kBullAcross = 144;
// The squares that a hexagon and the bullseye are drawn in once, around their centres.
const int kHexagonPicture = 16;
const int kBullseyePicture = 96;

// Three digits whatever the setting holds, so that the header keeps its 15 characters.
int ThreeDigits(int value) { return value < 0 ? 0 : value > 999 ? 999 : value; }

// The symbol's text: service class (PARAM3), country code (PARAM1), the postal code padded
// with '!' to nine characters, then the data. The two numbers are the ones the settings dialog
// and the property page label so, and PARAM2 has no part in MaxiCode.
CString MaxiSymbolText(const SymbolSettings& s, const CString& data) {
  CString text;
  text.Format("%03d%03d", ThreeDigits(s.PARAM3), ThreeDigits(s.PARAM1));
  // POSTID may come from a file without its terminator; only nine characters fit the header.
  int postal = int(strnlen(s.POSTID, sizeof s.POSTID));
  if (postal > MAXI_POSTAL_MAX) postal = MAXI_POSTAL_MAX;
  text.Append(s.POSTID, postal);
  text += CString('!', MAXI_POSTAL_MAX - postal);
  text += data;
  return text;
}

// Bullseye positions that are never drawn, per row 11 to 21: first and last column.
const unsigned char kBullseyeArea[11][2] = {{11, 15}, {11, 17}, {10, 17}, {10, 18}, {9, 18}, {9, 19},
                                            {9, 18},  {10, 18}, {10, 17}, {11, 17}, {11, 16}};

bool InBullseyeArea(int row, int col) {
  if (row < 11 || row > 21) return false;
  return col >= kBullseyeArea[row - 11][0] && col <= kBullseyeArea[row - 11][1];
}

// Hexagon corners around a module's centre, closed: point up and down (rotations 0 and 2) or
// left and right (1 and 3). Half-width 4; along the pointed axis 8/sqrt(3) and 4/sqrt(3),
// truncated.
const POINT kHexagonUp[7] = {{0, -4}, {-4, -2}, {-4, 2}, {0, 4}, {4, 2}, {4, -2}, {0, -4}};
const POINT kHexagonSide[7] = {{-4, 0}, {-2, -4}, {2, -4}, {4, 0}, {2, 4}, {-2, 4}, {-4, 0}};

// Where a point "along" the rows and "across" them lands for each quarter turn.
struct Frame {
  int left, top, right, bottom, offX, offY, rotation;
  POINT at(int along, int across) const {
    switch (rotation) {
      case 1: return POINT{right - offY - across, top + offX + along};
      case 2: return POINT{right - offX - along, bottom - offY - across};
      case 3: return POINT{left + offY + across, bottom - offX - along};
      default: return POINT{left + offX + along, top + offY + across};
    }
  }
};

// One hexagon as the painter draws it: a polygon region (alternate fill) outlined with the
// DC's pen by Polyline and filled with its brush by PaintRgn.
bool DrawHexagon(CBarcodeSymbol& sym, CDC& dc, POINT centre, const POINT* shape) {
  POINT hexagon[7];
  for (int i = 0; i < 7; ++i)
    hexagon[i] = POINT{sym.MapX(centre.x + shape[i].x), sym.MapY(centre.y + shape[i].y)};
  CRgn region;
  if (!region.CreatePolygonRgn(hexagon, 7, ALTERNATE)) return false;
  const bool drawn = dc.Polyline(hexagon, 7) && dc.PaintRgn(&region);
  region.DeleteObject();
  return drawn;
}

// The bullseye: rings of radius 1.5 x 30, 26, 20, 16, 10 and 6, truncated, each an Ellipse
// outlined with the DC's pen, filled alternately with the black brush and the light one.
bool DrawBullseye(CBarcodeSymbol& sym, CDC& dc, POINT centre, CBrush* black, CBrush* light) {
  static const int kRadii[6] = {45, 39, 30, 24, 15, 9};
  bool drawn = true;
  for (int i = 0; i < 6; ++i) {
    dc.SelectObject(i % 2 ? light : black);
    const int r = kRadii[i];
    drawn = dc.Ellipse(sym.MapX(centre.x - r), sym.MapY(centre.y - r), sym.MapX(centre.x + r),
                       sym.MapY(centre.y + r)) && drawn;
  }
  dc.SelectObject(light);
  return drawn;
}

// A picture drawn once by the painter's own calls around the centre of a square of `side`
// pixels: per row (side / 8 bytes, the leftmost pixel in the high bit) the pixels that the calls
// paint black and those they paint white. The coordinate hooks pass coordinates through
// unchanged, so the calls give exactly these pixels around any centre; the painter marks the
// picture wherever it would have drawn.
struct Stamp {
  int side = 0;  // 0 until drawn
  std::vector<unsigned char> black, white;
};

// Draws the picture twice, on white and on black: what turns black on white is painted black,
// what turns white on black is painted white. draw(dc, centre, previous brush) makes the calls
// with the pen and the black brush selected.
template <class Draw>
bool DrawStamp(int side, CPen& pen, CBrush& brush, Draw draw, Stamp* stamp) {
  CDC dc;
  CBitmap bitmap;
  if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(side, side, 1, 1, nullptr)) return false;
  const int bytes = side / 8 * side;  // monochrome rows of a multiple of 16 pixels need no padding
  std::vector<unsigned char> onWhite(bytes), onBlack(bytes);
  bool drawn = true;
  for (std::vector<unsigned char>* bits : {&onWhite, &onBlack}) {
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    ::PatBlt(dc.m_hDC, 0, 0, side, side, bits == &onWhite ? WHITENESS : BLACKNESS);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    drawn = draw(dc, POINT{side / 2, side / 2}, oldBrush) && drawn;
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBitmap);
    drawn = drawn && ::GetBitmapBits(bitmap, bytes, bits->data()) == bytes;
  }
  if (!drawn) return false;
  stamp->black.resize(bytes);
  // A monochrome bitmap's set bit is white.
  for (int i = 0; i < bytes; ++i) stamp->black[i] = (unsigned char)~onWhite[i];
  stamp->white = onBlack;
  stamp->side = side;
  return true;
}

// The stamps are drawn on first use and kept; the painters run on one thread.
const Stamp* TheHexagon(CBarcodeSymbol& sym, bool pointUp, CPen& pen, CBrush& brush) {
  static Stamp stamps[2];
  Stamp& stamp = stamps[pointUp];
  const POINT* shape = pointUp ? kHexagonUp : kHexagonSide;
  if (!stamp.side)
    DrawStamp(kHexagonPicture, pen, brush,
              [&](CDC& dc, POINT centre, CBrush*) { return DrawHexagon(sym, dc, centre, shape); }, &stamp);
  return stamp.side ? &stamp : nullptr;
}

// Drawn with a white brush as the light one, it serves only DCs whose brush paints white.
const Stamp* TheBullseye(CBarcodeSymbol& sym, CPen& pen, CBrush& brush) {
  static Stamp stamp;
  if (!stamp.side)
    DrawStamp(kBullseyePicture, pen, brush,
              [&](CDC& dc, POINT centre, CBrush* light) {
                return DrawBullseye(sym, dc, centre, &brush, light);
              },
              &stamp);
  return stamp.side ? &stamp : nullptr;
}

bool BrushPaintsWhite(CDC* dc) {
  LOGBRUSH brush;
  return ::GetObjectA(::GetCurrentObject(dc->m_hDC, OBJ_BRUSH), sizeof brush, &brush) == sizeof brush &&
         brush.lbStyle == BS_SOLID && (brush.lbColor & 0xFFFFFF) == RGB(255, 255, 255);
}

// Every dark module's hexagon, and the bullseye when it has a stamp, go into one-bit masks;
// the black pixels reach the DC in one call, the bullseye's white pixels in one more: the same
// pixels as the hexagons drawn one by one and the bullseye drawn after them.
void PaintStamps(CBarcodeSymbol& sym, const Frame& frame, const unsigned short* map, const Stamp& hexagon,
                 const Stamp* bullseye, HDC dc) {
  auto mapped = [&](POINT p) { return POINT{sym.MapX(p.x), sym.MapY(p.y)}; };
  POINT centres[MAXI_MAP_SIZE];
  int count = 0;
  for (int row = 0; row < MAXI_ROWS; ++row)
    for (int col = 0; col < MaxiRowWidth(row); ++col) {
      if (InBullseyeArea(row, col) || !map[MaxiRowStart(row) + col]) continue;
      centres[count++] = mapped(frame.at(col * kPitch + (row % 2 ? kOddShift : 0), row * kRowPitch));
    }
  const POINT bull = mapped(frame.at(kBullAlong, kBullAcross));
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  auto cover = [&](POINT c, int side) {
    x0 = std::min(x0, int(c.x) - side / 2), y0 = std::min(y0, int(c.y) - side / 2);
    x1 = std::max(x1, int(c.x) + side / 2), y1 = std::max(y1, int(c.y) + side / 2);
  };
  for (int i = 0; i < count; ++i) cover(centres[i], hexagon.side);
  if (bullseye) cover(bull, bullseye->side);
  if (x0 > x1) return;
  // A picture marked at an odd pixel reaches one byte further: eight spare pixels a row.
  DarkMask black;
  if (!black.Create(x0, y0, x1 - x0 + 8, y1 - y0)) return;
  auto mark = [&](DarkMask& mask, POINT c, int side, const std::vector<unsigned char>& picture) {
    mask.Mark(c.x - side / 2 - mask.left(), c.y - side / 2 - mask.top(), picture.data(), side / 8, side);
  };
  for (int i = 0; i < count; ++i) mark(black, centres[i], hexagon.side, hexagon.black);
  if (bullseye) mark(black, bull, bullseye->side, bullseye->black);
  black.PaintOnto(dc);
  if (!bullseye) return;
  DarkMask white;
  const int side = bullseye->side;
  if (!white.Create(bull.x - side / 2, bull.y - side / 2, side + 8, side)) return;
  mark(white, bull, bullseye->side, bullseye->white);
  white.PaintWhiteOnto(dc);
}

}  // namespace

int CBarcodeSymbol::DrawMaxiCode(BOOL bMeasure) {
  if (bMeasure) {
    // About 1.4 inches square whatever the printer's resolution.
    m_cxDisplay = m_pDC->GetDeviceCaps(LOGPIXELSX) / 25 * 35;
    m_cyDisplay = m_pDC->GetDeviceCaps(LOGPIXELSY) / 25 * 35;
    return 1;
  }
  MATRIX_PARAM param;
  memset(&param, 0, sizeof param);
  param.rotation = (unsigned char)m_settings.ROTATION;
  param.maxi_mode = (unsigned short)(m_settings.PARAM7 + 2);
  const CString text = MaxiSymbolText(m_settings, m_strData);

  CDC memDC;
  CBitmap bitmap;
  CBitmap* oldBitmap = nullptr;
  const bool ready = memDC.CreateCompatibleDC(nullptr) &&
                     bitmap.CreateBitmap(kBitmapSide, kBitmapSide, 1, 1, nullptr);
  if (ready) {
    oldBitmap = memDC.SelectObject(&bitmap);
    // A symbol that cannot be encoded shows as a white square, not as the bitmap's garbage.
    memDC.FillSolidRect(0, 0, kBitmapSide, kBitmapSide, RGB(255, 255, 255));
    DrawMaxiCodeSymbol(&param, text, &memDC, 0, 0, kBitmapSide, kBitmapSide);
  }
  if (m_rect.right != 0) {
    FormatPrinterCommand();
    EmitPrinterCommandText();
  }
  if (ready) {
    // The outermost pixel frame of the picture is not copied.
    StretchMonoOnto(m_pDC, m_rect, &memDC, 1, 1, kBitmapSide - 2, kBitmapSide - 2, SRCCOPY);
    memDC.SelectObject(oldBitmap);
  }
  return 1;
}

BOOL CBarcodeSymbol::DrawMaxiCodeSymbol(const MATRIX_PARAM* pParam, CString text, CDC* pDC, int left,
                                        int top, int right, int bottom) {
  const unsigned short offX = (unsigned short)(pParam->cell_width | pParam->cell_height << 8) / 2;
  const unsigned short offY = (unsigned short)(pParam->size_index | pParam->shape << 8) / 2;
  const int mode = pParam->maxi_mode;
  if (text.GetLength() <= kHeaderLength || mode < 2 || mode > 5) return FALSE;
  // Module positions are defined for the four quarter turns only.
  if (pParam->rotation > 3) return FALSE;

  const std::string service(text.Mid(0, 3));
  const std::string country(text.Mid(3, 3));
  std::string postal(text.Mid(6, MAXI_POSTAL_MAX));
  postal.erase(std::remove(postal.begin(), postal.end(), '!'), postal.end());

  MaxiRequest request;
  memset(&request, 0, sizeof request);
  request.mode_index = mode <= 3 ? 2 : mode == 4 ? 0 : 1;
  request.structured_append = 0;
  request.data = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text)) + kHeaderLength;
  request.length = text.GetLength() - kHeaderLength;
  if (request.mode_index == 2) {
    request.service_class = service.c_str();
    request.country_code = country.c_str();
    request.postal_code = postal.c_str();
  }
  if (!MaxiCreateWork(&request)) return FALSE;
  unsigned short* map = MaxiEncodeNextSymbol(&request);
  if (!map) return FALSE;

  CPen pen;
  CBrush brush;
  if (!pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0))) {
    free(map);
    MaxiFreeWork(&request);
    return FALSE;
  }
  if (!brush.CreateSolidBrush(RGB(0, 0, 0))) {
    free(map);
    MaxiFreeWork(&request);
    pen.DeleteObject();
    return FALSE;
  }
  RECT area = {MapX(left) + 1, MapY(top) + 1, MapX(right) - 1, MapY(bottom) - 1};
  pDC->FillSolidRect(&area, RGB(255, 255, 255));

  const Frame frame{left, top, right, bottom, offX, offY, pParam->rotation};
  const Stamp* hexagon = TheHexagon(*this, pParam->rotation % 2 == 0, pen, brush);
  // The bullseye's light discs take the DC's brush; only a white one has a stamp. Without one
  // the bullseye is drawn by its own calls after the hexagons.
  const Stamp* bullseye = hexagon && BrushPaintsWhite(pDC) ? TheBullseye(*this, pen, brush) : nullptr;
  if (hexagon) PaintStamps(*this, frame, map, *hexagon, bullseye, pDC->m_hDC);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  if (!bullseye) DrawBullseye(*this, *pDC, frame.at(kBullAlong, kBullAcross), &brush, oldBrush);

  free(map);
  MaxiFreeWork(&request);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  pen.DeleteObject();
  brush.DeleteObject();
  return TRUE;
}
