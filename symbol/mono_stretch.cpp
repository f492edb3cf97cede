// The stretch of a monochrome bitmap onto a memory bitmap, computed in memory.
//
// What StretchBlt does here, found by experiment against it (and guarded by its comparison test):
// - a shrink first maps the two colours to the target's pixels (0 bits to the text colour, 1 bits
//   to the background colour); source pixel i of n goes to destination pixel (2 i m + m - 1) / (2 n)
//   of m, except that a shrink to a single pixel leaves the last source pixel out; the pixels that
//   meet are ANDed in BLACKONWHITE mode and ORed in WHITEONBLACK mode; COLORONCOLOR mode keeps the
//   last of the columns and the first of the rows;
// - an enlargement repeats pixels: destination pixel j of m shows source pixel (2 j n + n - 1) / (2 m);
// - rows and columns follow the same rule, one after the other.
// When the AND (or the OR) of text and background gives one of the two colours, that colour wins
// wherever both meet, and the stretch can be done on the bits themselves before one unscaled blit
// maps the colours.
#include "mono_stretch.h"

#include <cstdint>
#include <cstdio>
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
  bool operator==(const Span& o) const { return first == o.first && count == o.count; }
};

// Which source pixels of a shrunk pixel count: all, or only the first or the last of them.
enum class Keep { All, First, Last };

std::vector<Span> Spans(int n, int m, Keep keep) {
  std::vector<Span> spans(size_t(m), Span{0, 0});
  // The quotients step by at most one, so they are counted up rather than divided out.
  if (m > n) {
    long long q = 0, r = n - 1;  // (2 j n + n - 1) = q (2 m) + r
    for (int j = 0; j < m; ++j, r += 2LL * n) {
      if (r >= 2LL * m) r -= 2LL * m, ++q;
      spans[size_t(j)] = Span{int(q), 1};
    }
    return spans;
  }
  const int used = m == 1 && n > 1 ? n - 1 : n;
  long long q = 0, r = m - 1;  // (2 i m + m - 1) = q (2 n) + r
  for (int i = 0; i < used; ++i, r += 2LL * m) {
    if (r >= 2LL * n) r -= 2LL * n, ++q;
    Span& s = spans[size_t(q)];
    if (!s.count) s.first = i;
    ++s.count;
  }
  if (keep != Keep::All)
    for (Span& s : spans) s = Span{keep == Keep::First ? s.first : s.first + s.count - 1, 1};
  return spans;
}

// Puts bits into a row of bytes, first bit in the top bit of the first byte. Every Put stores the
// two bytes that its bits may complete, without a branch on whether they are complete (a byte
// not yet complete is stored again later); the row needs 2 bytes to spare.
class BitWriter {
 public:
  explicit BitWriter(BYTE* out) : out_(out) {}
  ~BitWriter() { *out_ = BYTE(acc_ << (8 - n_)); }
  // The low n bits of bits (n at most 16).
  void Put(unsigned bits, unsigned n) {
    acc_ = acc_ << n | bits;
    n_ += n;
    out_[0] = BYTE(acc_ >> ((n_ - 8) & 31));
    out_[1] = BYTE(acc_ >> ((n_ - 16) & 31));
    out_ += n_ >> 3;
    n_ &= 7;
  }

 private:
  BYTE* out_;
  unsigned acc_ = 0, n_ = 0;
};

// For a byte of source bits v and the mask e of the bits that end a destination pixel there:
// low 8 bits, one bit per end in e (first end on top), set when a 1 bit of v lies in that pixel's
// part of the byte; bit 8, a 1 bit of v after the last end (the next byte's first pixel has it).
const std::vector<uint16_t>& EndTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(65536);
    for (unsigned e = 0; e < 256; ++e)
      for (unsigned v = 0; v < 256; ++v) {
        unsigned bits = 0, any = 0;
        for (int i = 7; i >= 0; --i) {
          any |= (v >> i) & 1;
          if ((e >> i) & 1) bits = bits << 1 | any, any = 0;
        }
        t[e << 8 | v] = uint16_t(bits | any << 8);
      }
    return t;
  }();
  return table;
}

// For a byte of source bits v and the mask d of those shown twice: the bits shown, first on top.
const std::vector<uint16_t>& TwiceTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(65536);
    for (unsigned d = 0; d < 256; ++d)
      for (unsigned v = 0; v < 256; ++v) {
        unsigned bits = 0;
        for (int i = 7; i >= 0; --i) {
          const unsigned b = (v >> i) & 1;
          bits = bits << 1 | b;
          if ((d >> i) & 1) bits = bits << 1 | b;
        }
        t[d << 8 | v] = uint16_t(bits);
      }
    return t;
  }();
  return table;
}

// How the source bytes of a row become destination pixels in a shrink: for each byte from the
// first that the rectangle touches, the mask of its bits that reach a destination pixel, the bits
// that end one and how many those are.
struct ByteEnds {
  BYTE inside, ends, count, top;  // top: the bit of the first end among the count put
};

std::vector<ByteEnds> ShrinkPlan(int sx, const std::vector<Span>& columns) {
  const int base = sx / 8 * 8, end = sx + columns.back().first + columns.back().count;
  std::vector<ByteEnds> plan(size_t((end - 1 - base) / 8 + 1), ByteEnds{0, 0, 0, 0});
  for (const Span& c : columns) {
    for (int p = sx + c.first; p < sx + c.first + c.count; ++p) plan[size_t((p - base) / 8)].inside |= BYTE(0x80 >> (p % 8));
    const int last = sx + c.first + c.count - 1;
    ByteEnds& b = plan[size_t((last - base) / 8)];
    b.ends |= BYTE(0x80 >> (last % 8));
    ++b.count;
  }
  for (ByteEnds& b : plan) b.top = b.count ? BYTE(1 << (b.count - 1)) : 0;
  return plan;
}

// One destination row of a shrink from the winner bits of the source row (bytes from sx / 8 on).
void ShrinkRow(const BYTE* row, uint32_t flip, const std::vector<ByteEnds>& plan, BYTE* out) {
  const uint16_t* table = EndTable().data();
  const ByteEnds* bytes = plan.data();
  const size_t n = plan.size();
  BitWriter writer(out);
  unsigned pending = 0;  // a winner bit in the part of the pixel that earlier bytes hold
  for (size_t k = 0; k < n; ++k) {
    const ByteEnds b = bytes[k];
    const unsigned t = table[unsigned(b.ends) << 8 | ((row[k] ^ flip) & b.inside)];
    writer.Put((t & 0xFF) | (b.top & (0u - pending)), b.count);
    pending = (t >> 8) | (pending & unsigned(b.count == 0));
  }
}

// How the source bytes of a row become destination pixels in an enlargement: for each byte from
// the first that the rectangle touches, whether all its bits are inside and shown once or twice,
// which of them twice and how many destination pixels they give.
struct ByteRuns {
  BYTE twice, count;
  bool simple;
};

std::vector<ByteRuns> EnlargePlan(int sx, const std::vector<int>& runs) {
  const int base = sx / 8 * 8, end = sx + int(runs.size());
  std::vector<ByteRuns> plan(size_t((end - 1) / 8 - sx / 8 + 1), ByteRuns{0, 0, true});
  for (int p = base; p < (end + 7) / 8 * 8; ++p) {
    ByteRuns& b = plan[size_t((p - base) / 8)];
    const int run = p >= sx && p < end ? runs[size_t(p - sx)] : 0;
    if (run < 1 || run > 2) b.simple = false;
    if (run == 2) b.twice |= BYTE(0x80 >> (p % 8));
    b.count = BYTE(b.count + (run < 3 ? run : 0));
  }
  return plan;
}

// One destination row of an enlargement: each source bit repeated as often as runs says, a byte
// at a time through the table where its bits are shown once or twice.
void EnlargeRow(const BYTE* row, uint32_t flip, int sx, const std::vector<int>& runs,
                const std::vector<ByteRuns>& plan, BYTE* out) {
  const uint16_t* table = TwiceTable().data();
  const int base = sx / 8 * 8, end = sx + int(runs.size());
  BitWriter writer(out);
  for (size_t k = 0; k < plan.size(); ++k) {
    const ByteRuns& b = plan[k];
    const unsigned v = (row[size_t(base / 8) + k] ^ flip) & 0xFF;
    if (b.simple) {
      writer.Put(table[unsigned(b.twice) << 8 | v], b.count);
      continue;
    }
    for (int p = base + int(k) * 8; p < base + int(k) * 8 + 8; ++p) {
      if (p < sx || p >= end) continue;
      const unsigned wins = (v >> (7 - p % 8)) & 1;
      for (int left = runs[size_t(p - sx)]; left > 0; left -= 16) {
        const unsigned n = left < 16 ? unsigned(left) : 16;
        writer.Put(((1u << n) - 1) & (0u - wins), n);
      }
    }
  }
}

// into AND more (keeping a 0, dark, bit) or into OR more (keeping a 1 bit), for n bytes.
void CombineRow(BYTE* __restrict into, const BYTE* __restrict more, int n, bool keepDark) {
  if (keepDark)
    for (int b = 0; b < n; ++b) into[b] &= more[b];
  else
    for (int b = 0; b < n; ++b) into[b] |= more[b];
}

// The plans of a shrink: the source rows of each destination row, the source bytes of each
// destination pixel, for the rectangles of the key.
struct ShrinkPlans {
  struct Key {
    int sx = -1, sw = 0, dw = 0, sh = 0, dh = 0;
    bool pick = false;
    bool operator==(const Key& o) const {
      return sx == o.sx && sw == o.sw && dw == o.dw && sh == o.sh && dh == o.dh && pick == o.pick;
    }
  } key;
  std::vector<Span> rows;
  std::vector<ByteEnds> plan;
};

// The rows of a shrink. Symbols repeat their rows: where all the source rows of a destination
// row are equal, the row is shrunk once, and a destination row whose source row equals the one
// shrunk before takes its bits; other destination rows shrink their source rows combined (AND
// keeps a dark bit, OR a light one).
void ShrinkRowsOnce(const BYTE* src, int srcStride, int sx, int sy, const std::vector<Span>& rows,
                    const std::vector<ByteEnds>& plan, bool darkWins, int outStride, std::vector<BYTE>& shrunk,
                    std::vector<BYTE>& out) {
  const uint32_t flip = darkWins ? 0xFF : 0;
  const size_t used = plan.size();  // the source bytes of a row that the plan reads
  std::vector<BYTE> combined(used);
  const BYTE* shrunkFrom = nullptr;  // the source row whose shrink shrunk holds
  for (size_t y = 0; y < rows.size(); ++y) {
    BYTE* o = &out[y * size_t(outStride)];
    const Span& r = rows[y];
    if (y > 0 && r == rows[y - 1]) {
      std::memcpy(o, o - outStride, size_t(outStride));
      continue;
    }
    const BYTE* first = &src[size_t(sy + r.first) * size_t(srcStride) + size_t(sx / 8)];
    int k = 1;
    while (k < r.count && std::memcmp(first + size_t(k) * size_t(srcStride), first, used) == 0) ++k;
    if (k < r.count) {
      std::memcpy(combined.data(), first, used);
      for (k = 1; k < r.count; ++k)
        CombineRow(combined.data(), first + size_t(k) * size_t(srcStride), int(used), darkWins);
      ShrinkRow(combined.data(), flip, plan, shrunk.data());
      shrunkFrom = nullptr;
    } else if (!shrunkFrom || std::memcmp(first, shrunkFrom, used) != 0) {
      ShrinkRow(first, flip, plan, shrunk.data());
      shrunkFrom = first;
    }
    // Winner bits back to colours: a dark winner is a 0 bit.
    for (int b = 0; b < outStride; ++b) o[b] = BYTE(shrunk[size_t(b)] ^ flip);
  }
}

// The stretched rows (32-bit padding, 1 = background) of (sx, sy, sw, sh) of src, rows of
// srcStride bytes, onto dw x dh; pick for COLORONCOLOR, darkWins where both colours meet. Throws std::bad_alloc.
void StretchRows(const BYTE* src, int srcStride, int sx, int sy, int sw, int sh, int dw, int dh,
                 bool pick, bool darkWins, std::vector<BYTE>& out) {
  // Columns go by winner bits: 1 where the colour that wins where both meet is.
  const uint32_t flip = darkWins ? 0xFF : 0;
  std::vector<BYTE> line(size_t(dw + 31) / 32 * 4 + 4);
  const int outStride = (dw + 31) / 32 * 4;
  out.assign(size_t(outStride) * size_t(dh), 0);
  if (dw <= sw) {
    // A symbol is drawn again and again at one size: the plans of the last shrink are kept.
    static ShrinkPlans last;
    const ShrinkPlans::Key key{sx, sw, dw, sh, dh, pick};
    if (!(last.key == key)) {
      // Picking keeps the last source column and the first source row of each destination pixel.
      last.key = ShrinkPlans::Key{};
      last.rows = Spans(sh, dh, pick ? Keep::First : Keep::All);
      last.plan = ShrinkPlan(sx, Spans(sw, dw, pick ? Keep::Last : Keep::All));
      last.key = key;
    }
    ShrinkRowsOnce(src, srcStride, sx, sy, last.rows, last.plan, darkWins, outStride, line, out);
    return;
  }
  const std::vector<Span> columns = Spans(sw, dw, pick ? Keep::Last : Keep::All),
                          rows = Spans(sh, dh, pick ? Keep::First : Keep::All);
  std::vector<int> runs(size_t(sw), 0);
  for (const Span& c : columns) ++runs[size_t(c.first)];
  const std::vector<ByteRuns> enlarge = EnlargePlan(sx, runs);
  std::vector<BYTE> row(static_cast<size_t>(srcStride)), last(static_cast<size_t>(srcStride));
  for (int y = 0; y < dh; ++y) {
    BYTE* o = &out[size_t(y) * size_t(outStride)];
    const Span& r = rows[size_t(y)];
    if (y > 0 && r == rows[size_t(y - 1)]) {
      std::memcpy(o, o - outStride, size_t(outStride));
      continue;
    }
    // The rows that meet here, combined byte by byte: AND keeps a 0 (dark) bit, OR a 1 bit.
    const BYTE* first = &src[size_t(sy + r.first) * size_t(srcStride)];
    BYTE* combined = row.data();
    std::memcpy(combined, first, size_t(srcStride));
    for (int k = 1; k < r.count; ++k) CombineRow(combined, first + size_t(k) * size_t(srcStride), srcStride, darkWins);
    // Symbols repeat their rows: the same combined row gives the same destination row.
    const bool same = y > 0 && std::memcmp(combined, last.data(), size_t(srcStride)) == 0;
    row.swap(last);
    if (same) {
      std::memcpy(o, o - outStride, size_t(outStride));
      continue;
    }
    EnlargeRow(combined, flip, sx, runs, enlarge, line.data());
    // Winner bits back to colours: a dark winner is a 0 bit.
    for (int b = 0; b < outStride; ++b) o[b] = BYTE(line[size_t(b)] ^ flip);
  }
}

// How the stretch onto a target goes: the colours a monochrome source maps to there, and which
// wins where both meet (or whether one source pixel is picked).
struct TargetStretch {
  COLORREF text, back;
  bool pick, darkWins;
};

// Whether a stretch of a monochrome source onto (dx, dy, dw, dh) of target with rop can be
// computed in memory, and how.
bool StretchableTarget(HDC target, int dx, int dy, int dw, int dh, DWORD rop, TargetStretch* t) {
  if (rop != SRCCOPY || dw <= 0 || dh <= 0) return false;
  const int mode = GetStretchBltMode(target);
  if ((mode != BLACKONWHITE && mode != WHITEONBLACK && mode != COLORONCOLOR) || !RgbTarget(target, dx, dy, dw, dh))
    return false;
  // Which colour wins where both meet, as the AND or the OR of the two mapped colours gives it.
  t->text = GetTextColor(target), t->back = GetBkColor(target);
  if ((t->text | t->back) >> 24) return false;
  const COLORREF met = mode == BLACKONWHITE ? t->text & t->back : t->text | t->back;
  t->pick = mode == COLORONCOLOR, t->darkWins = t->pick || met == t->text;
  return t->darkWins || met == t->back;
}

// The stretch of (sx, sy, sw, sh) of the source rows onto the target, put there in one blit.
bool StretchAndPut(HDC target, int dx, int dy, int dw, int dh, const BYTE* src, int srcStride, int sx, int sy, int sw,
                   int sh, const TargetStretch& t) {
  std::vector<BYTE> out;
  try {
    StretchRows(src, srcStride, sx, sy, sw, sh, dw, dh, t.pick, t.darkWins, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The rows go out as a two-colour DIB whose colours are the target's text and background
  // colours: on a 24- or 32-bit target exactly what a monochrome bitmap's blit maps them to.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = dw;
  info.header.biHeight = -dh;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  info.colours[0] = RGBQUAD{GetBValue(t.text), GetGValue(t.text), GetRValue(t.text), 0};
  info.colours[1] = RGBQUAD{GetBValue(t.back), GetGValue(t.back), GetRValue(t.back), 0};
  return SetDIBitsToDevice(target, dx, dy, DWORD(dw), DWORD(dh), 0, 0, 0, UINT(dh), out.data(),
                           reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == dh;
}
}  // namespace

bool MonoStretchBlt(HDC target, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                    DWORD rop) {
  if (sw <= 0 || sh <= 0) return false;
  // Unscaled, StretchBlt copies as fast as a BitBlt.
  if (dw == sw && dh == sh) return false;
  TargetStretch t;
  if (!StretchableTarget(target, dx, dy, dw, dh, rop, &t)) return false;
  if (GetObjectType(source) != OBJ_MEMDC || !PlainMapping(source)) return false;
  BITMAP bm;
  if (!SelectedBitmap(source, &bm) || bm.bmBitsPixel != 1 || bm.bmPlanes != 1 || bm.bmBits) return false;
  if (sx < 0 || sy < 0 || sx + sw > bm.bmWidth || sy + sh > bm.bmHeight) return false;
  const int srcStride = DdbStride(bm.bmWidth);
  if (size_t(srcStride) * size_t(bm.bmHeight) > kMaxSourceBytes) return false;
  std::vector<BYTE> src;
  try {
    src.resize(size_t(srcStride) * size_t(bm.bmHeight));
  } catch (const std::bad_alloc&) {
    return false;
  }
  HGDIOBJ srcBitmap = GetCurrentObject(source, OBJ_BITMAP);
  if (GetBitmapBits(HBITMAP(srcBitmap), LONG(src.size()), src.data()) != LONG(src.size())) return false;
  return StretchAndPut(target, dx, dy, dw, dh, src.data(), srcStride, sx, sy, sw, sh, t);
}

bool MonoStretchTakes(HDC target, const RECT& rect, DWORD rop) {
  TargetStretch t;
  return StretchableTarget(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, rop, &t);
}

bool MonoStretchBits(HDC target, const RECT& rect, const BYTE* bits, int stride, int width, int height, int sx, int sy,
                     int sw, int sh, DWORD rop) {
  const int dw = rect.right - rect.left, dh = rect.bottom - rect.top;
  TargetStretch t;
  if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > width || sy + sh > height) return false;
  if (!StretchableTarget(target, rect.left, rect.top, dw, dh, rop, &t)) return false;
  return StretchAndPut(target, rect.left, rect.top, dw, dh, bits, stride, sx, sy, sw, sh, t);
}

BOOL StretchMonoOnto(CDC* target, const RECT& rect, CDC* source, int x, int y, int cx, int cy, DWORD rop) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (MonoStretchBlt(target->m_hDC, rect.left, rect.top, w, h, source->m_hDC, x, y, cx, cy, rop)) return TRUE;
  return target->StretchBlt(rect.left, rect.top, w, h, source, x, y, cx, cy, rop);
}

void SendStretchLine(int cx, int cy, const RECT& rect) {
  char line[96];
  std::snprintf(line, sizeof line, "rect(%d %d %d %d) \n", cx, cy, int(rect.right - rect.left),
                int(rect.bottom - rect.top));
  OutputDebugStringA(line);
}
