// Device output: size conversion, the work bitmap and its stretch onto the target.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "barcode_symbol.h"
#include "exceptions.h"
#include "mono_stretch.h"

namespace symbol_tuning {
// The most bytes of pixel rows that a turn holds in memory at once (tests make it small).
size_t g_turnBandBytes = size_t(4) << 20;
}  // namespace symbol_tuning

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

int DotsPerInch(int resolution) {
  switch (resolution) {
    case Resolution12: return 305;
    case Resolution16: return 406;
    case Resolution24: return 610;
    default: return 203;
  }
}

// dots × 1000 × logPixels ÷ dpi ÷ 1000, truncating; 64-bit so that large sizes do not wrap.
int DotsToDevice(int dots, int logPixels, int dpi) {
  long long v = (long long)dots * 1000 * logPixels / dpi / 1000;
  return int(v);
}

// Bytes of one row of a monochrome device bitmap as GetBitmapBits and SetBitmapBits give it:
// rows padded to 16 bits, first pixel in the high bit, 1 = white.
int MonoStride(int width) { return (width + 15) / 16 * 2; }

// Each byte with its bits in reverse order.
struct ReversedBytes {
  BYTE value[256];
  ReversedBytes() {
    for (int i = 0; i < 256; ++i) {
      int r = 0;
      for (int b = 0; b < 8; ++b)
        if (i & (1 << b)) r |= 0x80 >> b;
      value[i] = BYTE(r);
    }
  }
  BYTE operator[](int i) const { return value[i]; }
};
const ReversedBytes kReversed;

// The 8 x 8 bit matrix a (row j in a[j], column 0 in the high bit) transposed into t: bit 7 - j
// of t[i] is bit 7 - i of a[j].
void Transpose8(const BYTE a[8], BYTE t[8]) {
  unsigned x = unsigned(a[0]) << 24 | unsigned(a[1]) << 16 | unsigned(a[2]) << 8 | a[3];
  unsigned y = unsigned(a[4]) << 24 | unsigned(a[5]) << 16 | unsigned(a[6]) << 8 | a[7];
  unsigned u = (x ^ (x >> 7)) & 0x00AA00AAu;
  x = x ^ u ^ (u << 7);
  u = (y ^ (y >> 7)) & 0x00AA00AAu;
  y = y ^ u ^ (u << 7);
  u = (x ^ (x >> 14)) & 0x0000CCCCu;
  x = x ^ u ^ (u << 14);
  u = (y ^ (y >> 14)) & 0x0000CCCCu;
  y = y ^ u ^ (u << 14);
  u = (x & 0xF0F0F0F0u) | ((y >> 4) & 0x0F0F0F0Fu);
  y = ((x << 4) & 0xF0F0F0F0u) | (y & 0x0F0F0F0Fu);
  x = u;
  for (int i = 0; i < 4; ++i) {
    t[i] = BYTE(x >> (24 - 8 * i));
    t[4 + i] = BYTE(y >> (24 - 8 * i));
  }
}

// Rows of a monochrome device bitmap in memory. A band of its own (a bitmap in a DC of its own,
// blitted to and from the real one, always at x = 0 or a multiple of 8), or, when the rows are
// all of a bitmap, that bitmap itself.
struct MonoBand {
  HDC dc = nullptr;
  HBITMAP own = nullptr, direct = nullptr;
  HGDIOBJ old = nullptr;
  int width = 0, height = 0, stride = 0;
  std::vector<BYTE> bits;

  MonoBand() = default;
  MonoBand(const MonoBand&) = delete;
  MonoBand& operator=(const MonoBand&) = delete;
  ~MonoBand() {
    if (dc) {
      if (old) SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (own) DeleteObject(own);
  }

  // A band of width x height pixels for the bitmap selected into like, which is itself the band
  // when its size is width x height.
  bool Create(HDC like, int w, int h) {
    width = w, height = h, stride = MonoStride(w);
    try {
      bits.assign(size_t(stride) * size_t(h), 0xFF);
    } catch (const std::bad_alloc&) {
      return false;
    }
    BITMAP bm;
    HBITMAP current = static_cast<HBITMAP>(GetCurrentObject(like, OBJ_BITMAP));
    if (current && GetObjectA(current, sizeof bm, &bm) && bm.bmWidth == w && bm.bmHeight == h &&
        bm.bmBitsPixel == 1 && bm.bmPlanes == 1 && !bm.bmBits) {
      direct = current;
      return true;
    }
    dc = CreateCompatibleDC(like);
    own = CreateBitmap(w, h, 1, 1, nullptr);
    if (!dc || !own) return false;
    old = SelectObject(dc, own);
    return old != nullptr;
  }

  // Rows y to y + rows of source (w pixels from x) into bits.
  bool Read(HDC source, int x, int y, int w, int rows) {
    if (direct) return GetBitmapBits(direct, LONG(bits.size()), bits.data()) > 0;
    if (!BitBlt(dc, 0, 0, w, rows, source, x, y, SRCCOPY)) return false;
    return GetBitmapBits(own, LONG(bits.size()), bits.data()) > 0;
  }

  // The band's first rows (w pixels) out to (x, y) of target.
  bool Write(HDC target, int x, int y, int w, int rows) {
    if (direct) return SetBitmapBits(direct, DWORD(bits.size()), bits.data()) > 0;
    if (!SetBitmapBits(own, DWORD(bits.size()), bits.data())) return false;
    return BitBlt(target, x, y, w, rows, dc, 0, 0, SRCCOPY) != 0;
  }
};

// Turns the pixels of a W x H monochrome bitmap selected into source into the monochrome
// bitmap selected into target (H x W for 90 and 270 degrees, W x H for 180): pixel (x, y) goes
// to (H - 1 - y, x) at 90, (W - 1 - x, H - 1 - y) at 180 and (y, W - 1 - x) at 270 degrees.
// False when its band bitmaps or buffers cannot be had (nothing of the target is then valid).
bool TurnMonoPixels(HDC source, int W, int H, HDC target, int angle) {
  const bool quarter = angle != 180;
  const int tw = quarter ? H : W, th = quarter ? W : H;
  const int srcStride = MonoStride(W), dstStride = MonoStride(tw);
  // Source rows per band: a multiple of 8 (whole bytes of the turned rows), within the budget.
  int band = int(symbol_tuning::g_turnBandBytes / size_t(srcStride > 0 ? srcStride : 1));
  band = band < 8 ? 8 : band / 8 * 8;
  if (band > H) band = H;
  MonoBand in, out;
  // Turned rows that one source band gives: the whole turned bitmap's height for quarter turns.
  if (!in.Create(source, W, band) || !out.Create(target, quarter ? band : tw, quarter ? th : band)) return false;
  // Source bands start at the bottom for 90 degrees, so that each lands on a byte boundary of
  // the turned rows; at the top for 270 and 180.
  for (int done = 0; done < H; done += band) {
    const int rows = H - done < band ? H - done : band;
    const int y0 = angle == 90 ? H - done - rows : done;
    if (!in.Read(source, 0, y0, W, rows)) return false;
    const BYTE* src = in.bits.data();
    BYTE* dst = out.bits.data();
    if (angle == 180) {
      // Source row y0 + r becomes turned row H - 1 - y0 - r, its bits in reverse order: the
      // bytes reversed, then the row moved left over the padding bits of its last byte.
      const int bytes = (W + 7) / 8, shift = bytes * 8 - W;
      for (int r = 0; r < rows; ++r) {
        const BYTE* s = src + size_t(r) * size_t(srcStride);
        BYTE* d = dst + size_t(rows - 1 - r) * size_t(dstStride);
        if (!shift) {
          for (int j = 0; j < bytes; ++j) d[j] = kReversed[s[bytes - 1 - j]];
          continue;
        }
        // Four reversed bytes at a time make a big-endian word, moved left by the shift.
        int j = 0;
        for (; j + 5 <= bytes; j += 4) {
          const BYTE* q = s + bytes - 1 - j;  // q[0], q[-1], ... are the turned row's bytes j, j + 1, ...
          const unsigned word = unsigned(kReversed[q[0]]) << 24 | unsigned(kReversed[q[-1]]) << 16 |
                                unsigned(kReversed[q[-2]]) << 8 | kReversed[q[-3]];
          const unsigned next = kReversed[q[-4]];
          const unsigned moved = word << shift | next >> (8 - shift);
          d[j] = BYTE(moved >> 24), d[j + 1] = BYTE(moved >> 16), d[j + 2] = BYTE(moved >> 8), d[j + 3] = BYTE(moved);
        }
        for (; j < bytes; ++j) {
          const unsigned hi = kReversed[s[bytes - 1 - j]];
          const unsigned lo = j + 1 < bytes ? kReversed[s[bytes - 2 - j]] : 0xFFu;
          d[j] = BYTE((hi << shift) | (lo >> (8 - shift)));
        }
      }
      if (!out.Write(target, 0, H - y0 - rows, W, rows)) return false;
      continue;
    }
    // Quarter turns: 8 source rows by 8 source columns at a time become 8 turned rows of one
    // byte each. At 90 degrees turned column H - 1 - y, that is band column y0 + rows - 1 - y,
    // holds source row y; at 270 degrees band column y - y0 does.
    const int outStride = out.stride;
    const int groups = (rows + 7) / 8, columns = (W + 7) / 8;
    for (int g = 0; g < groups; ++g) {
      BYTE a[8];
      const BYTE* rowPtr[8];
      for (int j = 0; j < 8; ++j) {
        const int r = angle == 90 ? rows - 1 - (8 * g + j) : 8 * g + j;  // band row of bit 7 - j
        rowPtr[j] = r >= 0 && r < rows ? src + size_t(r) * size_t(srcStride) : nullptr;
      }
      for (int bx = 0; bx < columns; ++bx) {
        for (int j = 0; j < 8; ++j) a[j] = rowPtr[j] ? rowPtr[j][bx] : 0xFF;
        BYTE t[8];
        Transpose8(a, t);
        for (int i = 0; i < 8; ++i) {
          const int sx = 8 * bx + i;
          if (sx >= W) break;
          const int turnedRow = angle == 90 ? sx : W - 1 - sx;
          dst[size_t(turnedRow) * size_t(outStride) + size_t(g)] = t[i];
        }
      }
    }
    if (!out.Write(target, angle == 90 ? H - y0 - rows : y0, 0, rows, th)) return false;
  }
  return true;
}
}  // namespace

void CBarcodeSymbol::SetSizeFromDots(int cx, int cy) {
  if (!m_pDC) return;
  const int dpi = DotsPerInch(m_settings.RESOLUTION);
  m_cxDisplay = DotsToDevice(cx, m_pDC->GetDeviceCaps(LOGPIXELSX), dpi);
  m_cyDisplay = DotsToDevice(cy, m_pDC->GetDeviceCaps(LOGPIXELSY), dpi);
}

int CBarcodeSymbol::CreateWorkBitmap(int cx, int cy) {
  // A work bitmap that no blit consumed (a Measure without its Render) goes first.
  ReleaseWorkBitmap();
  if (!m_workDC.CreateCompatibleDC(nullptr)) return 0;
  if (!m_workBitmap.CreateBitmap(cx, cy, 1, 1, nullptr)) {
    m_workDC.DeleteDC();
    return 0;
  }
  m_pOldBitmap = m_workDC.SelectObject(&m_workBitmap);
  m_workDC.FillSolidRect(0, 0, cx, cy, kWhite);
  return 1;
}

void CBarcodeSymbol::ReleaseWorkBitmap() {
  if (m_workDC.m_hDC && m_pOldBitmap) m_workDC.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_workBitmap.DeleteObject();
  m_workDC.DeleteDC();
}

BOOL CBarcodeSymbol::BlitToTarget(int x, int y, int cx, int cy, DWORD dwRop) {
  if (!m_workDC.m_hDC) return 0;
  BOOL result = m_pDC ? StretchMonoOnto(m_pDC, m_rect, &m_workDC, x, y, cx, cy, dwRop) : FALSE;
  SendStretchLine(cx, cy, m_rect);
  ReleaseWorkBitmap();
  return result;
}

BOOL CBarcodeSymbol::BlitRotated(int x, int y, int cx, int cy, int nAngle, DWORD dwRop) {
  if (nAngle == 0) return BlitToTarget(x, y, cx, cy, dwRop);
  BITMAP bm;
  if (!m_workDC.m_hDC || !m_workBitmap.GetBitmap(&bm)) return 0;
  const int W = bm.bmWidth, H = bm.bmHeight;
  const bool quarter = nAngle == 90 || nAngle == 270;
  if (nAngle != 90 && nAngle != 180 && nAngle != 270) {
    // No turn is defined: shown unturned, as the printer prints an unwrapped command.
    BOOL result = m_pDC ? StretchMonoOnto(m_pDC, m_rect, &m_workDC, x, y, cx, cy, dwRop) : FALSE;
    ReleaseWorkBitmap();
    return result;
  }
  CDC turnedDC;
  if (!turnedDC.CreateCompatibleDC(nullptr)) return 0;
  CBitmap turned;
  if (!turned.CreateBitmap(quarter ? H : W, quarter ? W : H, 1, 1, nullptr)) return 0;
  CBitmap* previous = turnedDC.SelectObject(&turned);
  // The pixels are turned in memory, band by band (the same pixels as the pixel-by-pixel turn); a
  // turn whose bands cannot be had fails like a turned bitmap that cannot be made.
  if (!TurnMonoPixels(m_workDC.m_hDC, W, H, turnedDC.m_hDC, nAngle)) {
    turnedDC.SelectObject(previous);
    return 0;
  }
  BOOL result = m_pDC ? StretchMonoOnto(m_pDC, m_rect, &turnedDC, x, y, cx, cy, dwRop) : FALSE;
  ReleaseWorkBitmap();
  turnedDC.SelectObject(previous);
  return result;
}

BYTE* CBarcodeSymbol::AllocDib(int nSize) {
  if (nSize < 0) nSize = 0;
  if (!(nSize == m_nDibSize && m_pDib)) {
    delete[] m_pDib;
    m_pDib = nullptr;
    m_nDibSize = 0;
    m_pDib = new (std::nothrow) BYTE[size_t(nSize)];
    if (!m_pDib) AfxThrowMemoryException();
    m_nDibSize = nSize;
  }
  delete m_pDibBitmap;
  m_pDibBitmap = new (std::nothrow) CBitmap;
  if (!m_pDibBitmap) AfxThrowMemoryException();
  std::memset(m_pDib, 0, size_t(nSize));
  return m_pDib;
}

int CBarcodeSymbol::BlitDib(DWORD dwRop, int nOffset) {
  if (!m_pDib || !m_pDibBitmap || m_nDibSize < int(sizeof(BITMAPINFOHEADER))) return 1;
  BITMAPINFOHEADER header;
  std::memcpy(&header, m_pDib, sizeof header);
  // No image (the kit wrote none) or one that does not fit the buffer: nothing to draw.
  if (header.biWidth <= 0 || header.biHeight <= 0 || nOffset < 0 ||
      (long long)nOffset + header.biSizeImage > m_nDibSize)
    return 1;
  // The rows are stored with 32-bit padding, while a device-dependent bitmap takes its bits
  // with 16-bit padding: repack them, first stored row on top, so that every width shows right.
  const int srcStride = int(header.biSizeImage / DWORD(header.biHeight));
  const int ddbStride = (header.biWidth * header.biBitCount + 15) / 16 * 2;
  std::vector<BYTE> rows(size_t(ddbStride) * size_t(header.biHeight), 0);
  for (int y = 0; y < header.biHeight; ++y)
    std::memcpy(&rows[size_t(y) * size_t(ddbStride)], m_pDib + nOffset + size_t(y) * size_t(srcStride),
                size_t(srcStride < ddbStride ? srcStride : ddbStride));
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = header.biWidth;
  bm.bmHeight = header.biHeight;
  bm.bmWidthBytes = ddbStride;
  bm.bmPlanes = header.biPlanes;
  bm.bmBitsPixel = header.biBitCount;
  bm.bmBits = rows.data();
  m_pDibBitmap->DeleteObject();
  if (!m_pDibBitmap->CreateBitmapIndirect(&bm)) return 1;
  CDC dibDC;
  if (!dibDC.CreateCompatibleDC(nullptr)) return 1;
  CBitmap* previous = dibDC.SelectObject(m_pDibBitmap);
  if (m_pDC)
    StretchMonoOnto(m_pDC, m_rect, &dibDC, 0, 0, header.biWidth, header.biHeight, dwRop);
  dibDC.SelectObject(previous);
  return 1;
}

namespace {
// What one TextOut of one byte at (0, 0) does to a monochrome bitmap in a fresh memory DC (black
// text on an opaque white background): the pixels it touches, each turned black (the glyph) or
// white (the character cell's background), relative to the point. Found once per font and byte
// by that TextOut itself, into a scratch bitmap on a white and on a black ground.
struct GlyphStamp {
  int left = 0, top = 0, width = 0, height = 0;
  int rowBytes = 0;            // bytes of one row of the masks below
  std::vector<BYTE> touched;   // height rows: 1 where the TextOut changes the pixel
  std::vector<BYTE> white;     // height rows: 1 where it leaves it white (0: black)
  bool valid = false, found = false;
};

// The glyphs drawn so far, by font and byte. Symbols are drawn one at a time in a process, like
// the library's and the encoders' module-level state, so the cache needs no lock.
std::map<std::string, std::vector<GlyphStamp>> g_stamps;  // 256 per font, found when first used

// Whether a fresh work DC still has what the stamps were found with: a monochrome device bitmap,
// device units equal to logical ones, no clipping, the default text attributes and colours.
bool PlainTextTarget(HDC dc, SIZE* size) {
  if (GetObjectType(dc) != OBJ_MEMDC) return false;
  BITMAP bm;
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm) return false;
  if (bm.bmBitsPixel != 1 || bm.bmPlanes != 1 || bm.bmBits) return false;
  if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetLayout(dc) != 0) return false;
  POINT vp, win;
  if (!GetViewportOrgEx(dc, &vp) || !GetWindowOrgEx(dc, &win) || vp.x || vp.y || win.x || win.y) return false;
  if (GetTextColor(dc) != RGB(0, 0, 0) || GetBkColor(dc) != RGB(255, 255, 255) || GetBkMode(dc) != OPAQUE)
    return false;
  if (GetTextAlign(dc) != 0 || GetTextCharacterExtra(dc) != 0 || GetROP2(dc) != R2_COPYPEN) return false;
  RECT bounds;
  if (GetBoundsRect(dc, &bounds, 0) & DCB_ENABLE) return false;
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  if (!clip) return false;
  const int clipped = GetRandomRgn(dc, clip, 3);
  DeleteObject(clip);
  if (clipped != 0) return false;
  size->cx = bm.bmWidth;
  size->cy = bm.bmHeight;
  return true;
}

// The stamp of byte c in font, drawn by TextOut into a scratch bitmap.
GlyphStamp FindStamp(HFONT font, char c) {
  const int kSide = 256, kAt = 96;  // room around the point for any glyph of a 36-dot font
  GlyphStamp st;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kSide, kSide, 1, 1, nullptr);
  if (!dc || !bitmap) {
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    return st;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const int stride = MonoStride(kSide);
  std::vector<BYTE> onWhite(size_t(stride) * kSide), onBlack(size_t(stride) * kSide);
  PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
  TextOutA(dc, kAt, kAt, &c, 1);
  const bool white = GetBitmapBits(bitmap, LONG(onWhite.size()), onWhite.data()) > 0;
  PatBlt(dc, 0, 0, kSide, kSide, BLACKNESS);
  TextOutA(dc, kAt, kAt, &c, 1);
  const bool black = GetBitmapBits(bitmap, LONG(onBlack.size()), onBlack.data()) > 0;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!white || !black) return st;
  auto bit = [&](const std::vector<BYTE>& b, int x, int y) { return (b[size_t(y) * stride + size_t(x / 8)] >> (7 - x % 8)) & 1; };
  // Touched: black on the white ground (the glyph) or white on the black ground (the cell).
  int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (!bit(onWhite, x, y) || bit(onBlack, x, y)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) {  // nothing drawn at all
    st.valid = true;
    return st;
  }
  st.found = true;
  if (x0 == 0 || y0 == 0 || x1 == kSide - 1 || y1 == kSide - 1) return st;  // it may reach further
  st.left = x0 - kAt, st.top = y0 - kAt, st.width = x1 - x0 + 1, st.height = y1 - y0 + 1;
  st.rowBytes = (st.width + 7) / 8;
  st.touched.assign(size_t(st.rowBytes) * size_t(st.height), 0);
  st.white.assign(st.touched.size(), 0);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool glyph = !bit(onWhite, x, y), cell = bit(onBlack, x, y) != 0;
      if (glyph && cell) return st;  // neither black nor white alone: not a plain opaque TextOut
      const size_t at = size_t(y - y0) * size_t(st.rowBytes) + size_t((x - x0) / 8);
      const BYTE mask = BYTE(0x80 >> ((x - x0) % 8));
      if (glyph || cell) st.touched[at] |= mask;
      if (cell) st.white[at] |= mask;
    }
  st.valid = true;
  return st;
}

// The digits through their stamps: the rows they touch read from the work bitmap, stamped in
// TextOut order (a later cell's background covers an earlier glyph), written back. False, with
// nothing written, when a stamp or the rows cannot be had.
// Stamps one glyph with its top-left at (ox, oy) of rows (the band's rows from ry0 on).
void Stamp(const GlyphStamp& st, BYTE* bits, int stride, long long ry0, int rows, long long width, long long ox,
           long long oy) {
  const bool inside = ox >= 0 && ox + st.width <= width;
  const int shift = int(((ox % 8) + 8) % 8);
  const long long firstByte = (ox - shift) / 8;
  for (int y = 0; y < st.height; ++y) {
    const long long by = oy + y - ry0;
    if (by < 0 || by >= rows) continue;
    BYTE* row = bits + size_t(by) * size_t(stride);
    const BYTE* t = &st.touched[size_t(y) * size_t(st.rowBytes)];
    const BYTE* w = &st.white[size_t(y) * size_t(st.rowBytes)];
    if (inside) {
      // Each mask byte lands on two bytes of the row, shifted right by the glyph's bit offset.
      for (int k = 0; k < st.rowBytes; ++k) {
        if (!t[k]) continue;
        const long long at = firstByte + k;
        const unsigned tt = unsigned(t[k]) << (8 - shift), ww = unsigned(w[k]) << (8 - shift);
        row[at] = BYTE((row[at] & ~(tt >> 8)) | (ww >> 8));
        if (shift && (tt & 0xFF)) row[at + 1] = BYTE((row[at + 1] & ~tt) | (ww & 0xFF));
      }
      continue;
    }
    for (int x = 0; x < st.width; ++x) {
      const long long bx = ox + x;
      if (bx < 0 || bx >= width || !((t[x / 8] >> (7 - x % 8)) & 1)) continue;
      const BYTE mask = BYTE(0x80 >> (bx & 7));
      if ((w[x / 8] >> (7 - x % 8)) & 1) row[bx >> 3] |= mask;
      else row[bx >> 3] &= BYTE(~mask);
    }
  }
}

// The digits through their stamps: the rows they touch read from the work bitmap, stamped in
// TextOut order (a later cell's background covers an earlier glyph), written back. False, with
// nothing written, when a stamp or the rows cannot be had.
bool StampText(HDC work, SIZE size, HFONT font, const std::string& fontKey, const char* text, int n, int left,
               int top, int pitch) {
  std::vector<const GlyphStamp*> stamps(static_cast<size_t>(n), nullptr);
  {
    std::vector<GlyphStamp>& font256 = g_stamps[fontKey];
    if (font256.empty()) font256.resize(256);
    for (int i = 0; i < n; ++i) {
      GlyphStamp& st = font256[BYTE(text[i])];
      if (!st.valid && !st.found) {
        st = FindStamp(font, text[i]);
        st.found = true;  // found once, valid or not
      }
      if (!st.valid) return false;
      stamps[size_t(i)] = &st;  // the vector of a font is never resized again
    }
  }
  long long ry0 = size.cy, ry1 = 0;
  for (int i = 0; i < n; ++i) {
    const GlyphStamp& st = *stamps[size_t(i)];
    if (!st.height) continue;
    ry0 = std::min<long long>(ry0, (long long)top + st.top);
    ry1 = std::max<long long>(ry1, (long long)top + st.top + st.height);
  }
  ry0 = std::max<long long>(ry0, 0), ry1 = std::min<long long>(ry1, size.cy);
  if (ry0 >= ry1) return true;  // nothing lands inside the bitmap
  // A small work bitmap is read and written whole, with no band of its own.
  const long long stride = MonoStride(int(size.cx));
  if (stride * size.cy <= (1LL << 20)) ry0 = 0, ry1 = size.cy;
  const int rows = int(ry1 - ry0);
  if (stride * rows > (64LL << 20)) return false;
  MonoBand band;
  if (!band.Create(work, int(size.cx), rows) || !band.Read(work, 0, int(ry0), int(size.cx), rows)) return false;
  for (int i = 0; i < n; ++i) {
    const GlyphStamp& st = *stamps[size_t(i)];
    if (st.height)
      Stamp(st, band.bits.data(), band.stride, ry0, rows, size.cx, (long long)left + (long long)i * pitch + st.left,
            (long long)top + st.top);
  }
  return band.Write(work, 0, int(ry0), int(size.cx), rows);
}
}  // namespace

void CBarcodeSymbol::DrawHumanReadable(const RECT* pRect, const char* pszFace) {
  m_font.CreateFont(36, 24, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pszFace ? pszFace : "OCRB");
  m_pOldFont = m_workDC.SelectObject(&m_font);
  const int n = m_strData.GetLength();
  if (n > 0) {
    const int pitch = (pRect->right - pRect->left) / n;
    const char* text = m_strData;
    // On a plain monochrome work bitmap the bytes go in through their stamps, the pixels of one
    // TextOut each; anywhere else (a metafile, say), or when a stamp cannot be had, one TextOut
    // per byte.
    SIZE size;
    bool stamped = false;
    if (m_workDC.m_hDC && m_font.m_hObject && PlainTextTarget(m_workDC.m_hDC, &size)) {
      // The stamps belong to the face asked for and the face the font mapper gave for it.
      char face[LF_FACESIZE] = {};
      if (GetTextFaceA(m_workDC.m_hDC, LF_FACESIZE, face)) {
        char key[160];
        std::snprintf(key, sizeof key, "%s|%s|", pszFace ? pszFace : "OCRB", face);
        try {
          stamped = StampText(m_workDC.m_hDC, size, HFONT(m_font.m_hObject), key, text, n, pRect->left, pRect->top,
                              pitch);
        } catch (const std::exception&) {
          stamped = false;
        }
      }
    }
    if (!stamped)
      for (int i = 0; i < n; ++i) m_workDC.TextOut(pRect->left + i * pitch, pRect->top, text + i, 1);
  }
  if (m_pOldFont) m_workDC.SelectObject(m_pOldFont);
  m_pOldFont = nullptr;
  m_font.DeleteObject();
}
