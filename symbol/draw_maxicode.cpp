// MaxiCode: the method that sizes the symbol and writes the printer command, and the painter
// that encodes the symbol and draws its hexagons and bullseye at fixed pixel positions.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "barcode_symbol.h"
#include "dark_mask.h"
#include "maxi_encoder.h"
#include "maxi_modulemap.h"

namespace {

const int kBitmapSide = 300;  // the painter's picture, in pixels
const int kHeaderLength = 15;
const int kPitch = 10;     // along a row
const int kRowPitch = 9;   // from row to row
const int kOddShift = 5;   // odd rows sit half a module further along
const int kBullAlong = 140;
const int kBullAcross = 144;
const int kStampSide = 16;  // the picture a hexagon is drawn in, its centre at (8, 8)

// Three digits whatever the setting holds, so that the header keeps its 15 characters.
int ThreeDigits(int value) { return value < 0 ? 0 : value > 999 ? 999 : value; }

// The symbol's text: service class, country code, the postal code padded with '!' to nine
// characters, then the data.
CString MaxiSymbolText(const SymbolSettings& s, const CString& data) {
  CString text;
  text.Format("%03d%03d", ThreeDigits(s.PARAM1), ThreeDigits(s.PARAM2));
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

// One hexagon as the pen and brush draw it (a polygon region outlined with Polyline and filled
// with PaintRgn) around the centre (8, 8) of a 16 x 16 picture: per row, bit 15 the leftmost
// pixel, 1 = dark. The coordinate hooks pass coordinates through unchanged, so every hexagon of
// the symbol has exactly these pixels around its own centre.
struct HexagonStamp {
  uint16_t rows[kStampSide];
};

bool DrawStamp(CBarcodeSymbol& sym, const POINT* shape, CPen& pen, CBrush& brush, HexagonStamp* stamp) {
  CDC dc;
  CBitmap bitmap;
  if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(kStampSide, kStampSide, 1, 1, nullptr))
    return false;
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  ::PatBlt(dc.m_hDC, 0, 0, kStampSide, kStampSide, WHITENESS);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  POINT hexagon[7];
  for (int i = 0; i < 7; ++i)
    hexagon[i] = POINT{sym.MapX(kStampSide / 2 + shape[i].x), sym.MapY(kStampSide / 2 + shape[i].y)};
  CRgn region;
  bool drawn = false;
  if (region.CreatePolygonRgn(hexagon, 7, ALTERNATE)) {
    drawn = dc.Polyline(hexagon, 7) && dc.PaintRgn(&region);
    region.DeleteObject();
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBitmap);
  // Rows of a 16-pixel monochrome bitmap are two bytes, 1 = white.
  unsigned char bits[kStampSide * 2];
  if (!drawn || ::GetBitmapBits(bitmap, sizeof bits, bits) != LONG(sizeof bits)) return false;
  for (int y = 0; y < kStampSide; ++y) stamp->rows[y] = (uint16_t)~(bits[2 * y] << 8 | bits[2 * y + 1]);
  return true;
}

// The stamp of each orientation is drawn once, on first use; the painters run on one thread.
const HexagonStamp* TheStamp(CBarcodeSymbol& sym, bool pointUp, CPen& pen, CBrush& brush) {
  static HexagonStamp stamps[2];
  static bool ready[2];
  if (!ready[pointUp])
    ready[pointUp] = DrawStamp(sym, pointUp ? kHexagonUp : kHexagonSide, pen, brush, &stamps[pointUp]);
  return ready[pointUp] ? &stamps[pointUp] : nullptr;
}

// Every dark module's hexagon goes into a one-bit mask as the stamp, and the mask reaches the
// DC in one call: the same pixels as drawing each hexagon there.
void PaintHexagons(CBarcodeSymbol& sym, const Frame& frame, const unsigned short* map,
                   const HexagonStamp& stamp, HDC dc) {
  POINT centres[MAXI_MAP_SIZE];
  int count = 0;
  for (int row = 0; row < MAXI_ROWS; ++row)
    for (int col = 0; col < MaxiRowWidth(row); ++col) {
      if (InBullseyeArea(row, col) || !map[MaxiRowStart(row) + col]) continue;
      const POINT c = frame.at(col * kPitch + (row % 2 ? kOddShift : 0), row * kRowPitch);
      centres[count++] = POINT{sym.MapX(c.x), sym.MapY(c.y)};
    }
  if (count == 0) return;
  int x0 = centres[0].x, x1 = x0, y0 = centres[0].y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, int(centres[i].x)), x1 = std::max(x1, int(centres[i].x));
    y0 = std::min(y0, int(centres[i].y)), y1 = std::max(y1, int(centres[i].y));
  }
  // A stamp row reaches into a third byte; eight spare pixels keep it inside the mask's row.
  DarkMask mask;
  if (!mask.Create(x0 - kStampSide / 2, y0 - kStampSide / 2, x1 - x0 + kStampSide + 8, y1 - y0 + kStampSide))
    return;
  for (int i = 0; i < count; ++i) {
    const int x = centres[i].x - x0, y = centres[i].y - y0;
    for (int k = 0; k < kStampSide; ++k) {
      if (!stamp.rows[k]) continue;
      unsigned char* row = mask.Row(y + k) + (x >> 3);
      const uint32_t bits = uint32_t(stamp.rows[k]) << (8 - (x & 7));
      row[0] &= (unsigned char)~(bits >> 16);
      row[1] &= (unsigned char)~(bits >> 8);
      row[2] &= (unsigned char)~bits;
    }
  }
  mask.PaintOnto(dc);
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
    m_pDC->StretchBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                      &memDC, 1, 1, kBitmapSide - 2, kBitmapSide - 2, SRCCOPY);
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
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);

  const Frame frame{left, top, right, bottom, offX, offY, pParam->rotation};
  const HexagonStamp* stamp = TheStamp(*this, pParam->rotation % 2 == 0, pen, brush);
  if (stamp) PaintHexagons(*this, frame, map, *stamp, pDC->m_hDC);
  pDC->SelectObject(oldBrush);

  // Rings of radius 1.5 x 30, 26, 20, 16, 10 and 6, truncated: black, then the DC's brush.
  static const int kRadii[6] = {45, 39, 30, 24, 15, 9};
  const POINT centre = frame.at(kBullAlong, kBullAcross);
  for (int i = 0; i < 6; ++i) {
    pDC->SelectObject(i % 2 ? oldBrush : &brush);
    const int r = kRadii[i];
    pDC->Ellipse(MapX(centre.x - r), MapY(centre.y - r), MapX(centre.x + r), MapY(centre.y + r));
  }

  free(map);
  MaxiFreeWork(&request);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  pen.DeleteObject();
  brush.DeleteObject();
  return TRUE;
}
