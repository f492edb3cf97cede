// The stretch of a monochrome bitmap onto a memory bitmap, computed in memory.
//
// What StretchBlt does here, found by experiment against it (and guarded by its comparison test):
// - a shrink in BLACKONWHITE mode first maps the two colours to the target's pixels (0 bits to the
//   text colour, 1 bits to the background colour) and then ANDs the pixels that meet in one
//   destination pixel; source pixel i of n goes to destination pixel (2 i m + m - 1) / (2 n) of m,
//   except that a shrink to a single pixel leaves the last source pixel out;
// - an enlargement repeats pixels: destination pixel j of m shows source pixel (2 j n + n - 1) / (2 m);
// - rows and columns follow the same rule, one after the other.
// When text AND background gives one of the two colours, that colour wins wherever both meet, and
// the stretch can be done on the bits themselves before one unscaled blit maps the colours.
#include "mono_stretch.h"

#include <cstring>
#include <new>
#include <vector>

namespace {
// Source bytes held in memory at most; larger bitmaps take StretchBlt.
const size_t kMaxSourceBytes = size_t(64) << 20;

// Rows of a monochrome device bitmap as GetBitmapBits gives them: 16-bit padding, 1 = background.
int DdbStride(int width) { return (width + 15) / 16 * 2; }

// Device units equal logical ones, no world transform, no mirroring.
bool PlainMapping(HDC dc) {
  if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetLayout(dc) != 0) return false;
  POINT vp, win;
  return GetViewportOrgEx(dc, &vp) && GetWindowOrgEx(dc, &win) && !vp.x && !vp.y && !win.x && !win.y;
}

bool SelectedBitmap(HDC dc, BITMAP* bm) {
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  return bitmap && GetObjectA(bitmap, sizeof *bm, bm) == sizeof *bm;
}

// A 24- or 32-bit target whose pixels hold plain RGB values: mapped colours AND as COLORREFs do.
bool RgbTarget(HDC dc, int dx, int dy, int dw, int dh) {
  if (GetObjectType(dc) != OBJ_MEMDC || !PlainMapping(dc)) return false;
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION ds;
  const int size = bitmap ? GetObjectA(bitmap, sizeof ds, &ds) : 0;
  if (size != sizeof(BITMAP) && size != sizeof(DIBSECTION)) return false;
  const BITMAP& bm = ds.dsBm;
  if (bm.bmPlanes != 1 || (bm.bmBitsPixel != 24 && bm.bmBitsPixel != 32)) return false;
  if (size == sizeof(DIBSECTION) && ds.dsBmih.biCompression != BI_RGB) return false;
  return dx >= 0 && dy >= 0 && dx + dw <= bm.bmWidth && dy + dh <= bm.bmHeight;
}

// For every destination pixel of a row or column, the first source pixel and how many meet there
// (at least one: a shrink steps through the destination no faster than through the source).
struct Span {
  int first, count;
};

std::vector<Span> Spans(int n, int m) {
  std::vector<Span> spans(size_t(m), Span{0, 0});
  if (m > n) {
    for (int j = 0; j < m; ++j) spans[size_t(j)] = Span{int((2LL * j * n + n - 1) / (2LL * m)), 1};
    return spans;
  }
  const int used = m == 1 && n > 1 ? n - 1 : n;
  for (int i = 0; i < used; ++i) {
    Span& s = spans[size_t((2LL * i * m + m - 1) / (2LL * n))];
    if (!s.count) s.first = i;
    ++s.count;
  }
  return spans;
}

// Whether any bit of count bits of row from bit first is 0 (darkWins) or all are 0 (otherwise).
// row has at least 3 bytes of padding past its last bit.
inline bool DarkAt(const BYTE* row, const Span& s, bool darkWins) {
  int bit = s.first, left = s.count;
  while (left > 0) {
    const BYTE* p = row + bit / 8;
    const unsigned window = unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3];
    const int take = left < 24 ? left : 24;
    const unsigned mask = ~0u << (32 - take);
    const unsigned bits = (window << (bit % 8)) & mask;
    if (darkWins ? bits != mask : bits != 0) return darkWins;
    bit += take, left -= take;
  }
  return !darkWins;
}
}  // namespace

bool MonoStretchBlt(HDC target, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                    DWORD rop) {
  if (rop != SRCCOPY || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  if (GetStretchBltMode(target) != BLACKONWHITE || !RgbTarget(target, dx, dy, dw, dh)) return false;
  // Which colour wins where both meet, as the AND of the two mapped colours gives it.
  const COLORREF text = GetTextColor(target), back = GetBkColor(target);
  if ((text | back) >> 24) return false;
  const bool darkWins = (text & back) == text;
  if (!darkWins && (text & back) != back) return false;

  if (GetObjectType(source) != OBJ_MEMDC || !PlainMapping(source)) return false;
  BITMAP bm;
  if (!SelectedBitmap(source, &bm) || bm.bmBitsPixel != 1 || bm.bmPlanes != 1 || bm.bmBits) return false;
  if (sx < 0 || sy < 0 || sx + sw > bm.bmWidth || sy + sh > bm.bmHeight) return false;
  const int srcStride = DdbStride(bm.bmWidth);
  if (size_t(srcStride) * size_t(bm.bmHeight) > kMaxSourceBytes) return false;

  std::vector<BYTE> src, row, out;
  try {
    src.resize(size_t(srcStride) * size_t(bm.bmHeight));
    row.resize(size_t(srcStride) + 4);
    out.assign(size_t(DdbStride(dw)) * size_t(dh), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  HGDIOBJ srcBitmap = GetCurrentObject(source, OBJ_BITMAP);
  if (GetBitmapBits(HBITMAP(srcBitmap), LONG(src.size()), src.data()) != LONG(src.size())) return false;

  const std::vector<Span> columns = Spans(sw, dw), rows = Spans(sh, dh);
  const int outStride = DdbStride(dw);
  for (int y = 0; y < dh; ++y) {
    BYTE* o = &out[size_t(y) * size_t(outStride)];
    const Span& r = rows[size_t(y)];
    // The rows that meet here, combined byte by byte; then the columns bit by bit.
    const BYTE* first = &src[size_t(sy + r.first) * size_t(srcStride)];
    std::memcpy(row.data(), first, size_t(srcStride));
    for (int k = 1; k < r.count; ++k) {
      const BYTE* more = first + size_t(k) * size_t(srcStride);
      if (darkWins)
        for (int b = 0; b < srcStride; ++b) row[size_t(b)] &= more[b];
      else
        for (int b = 0; b < srcStride; ++b) row[size_t(b)] |= more[b];
    }
    for (int x = 0; x < dw; ++x) {
      Span c = columns[size_t(x)];
      c.first += sx;
      if (!DarkAt(row.data(), c, darkWins)) o[x / 8] |= BYTE(0x80 >> (x % 8));
    }
  }

  HBITMAP stretched = CreateBitmap(dw, dh, 1, 1, out.data());
  HDC dc = stretched ? CreateCompatibleDC(target) : nullptr;
  bool done = false;
  if (dc) {
    HGDIOBJ old = SelectObject(dc, stretched);
    done = old && BitBlt(target, dx, dy, dw, dh, dc, 0, 0, SRCCOPY);
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
  }
  if (stretched) DeleteObject(stretched);
  return done;
}
