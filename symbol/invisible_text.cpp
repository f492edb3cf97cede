// Text in its own background colour on a colour memory bitmap: what TextOut does there is to
// fill the box of the character cells (x to x + the text's width, the top of the cell to its
// bottom) with the background colour and to draw the glyphs over it in the text colour, the
// same colour. Where every glyph's ink lies inside its own cell, the pixels are those of the
// widest box alone. The widths of the characters and where their ink lies are found once per
// font by GDI itself (its extents, and the glyphs drawn into a scratch bitmap) and kept.
#include "invisible_text.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// The code page in which GDI reads the bytes of TextOutA for the font selected into a DC.
extern "C" DWORD WINAPI GdiGetCodePage(HDC hdc);

namespace {
// Each probed glyph gets a slot of kSlot × kSlot pixels, its cell's top-left kInset pixels in.
const int kSlot = 64, kInset = 16, kBatch = 128;

// What is known of one font on one kind of device.
struct CellFont {
  UINT codePage = 0;
  int height = 0;  // cell height: ascent + descent
  WCHAR breakChar = 0;
  bool lead[256] = {};       // lead bytes of the code page
  WCHAR byteChar[256] = {};  // the character of each byte that is no lead byte
  std::vector<int> width;    // advance of each character, -1 while not known
  std::vector<int8_t> inside;  // 1: its ink lies inside its cell; 0: not so or not known
};

// By font and device. Symbols are drawn one at a time in a process, so no lock.
std::map<std::string, CellFont> g_fonts;

bool TrueColourBitmap(HDC dc) {
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION ds;
  const int size = bitmap ? GetObjectA(bitmap, sizeof ds, &ds) : 0;
  if (size != sizeof(BITMAP) && size != sizeof(DIBSECTION)) return false;
  if (ds.dsBm.bmPlanes != 1 || (ds.dsBm.bmBitsPixel != 24 && ds.dsBm.bmBitsPixel != 32)) return false;
  return size == sizeof(BITMAP) || ds.dsBmih.biCompression == BI_RGB;
}

// The widths and the ink of the characters chars (not yet known), found on a DC of dc's device
// with font selected: the widths from GDI's own extents, the ink from the glyphs drawn one to a
// slot, black on white and white on black. A batch with any ink outside its cells stays unproven.
bool Probe(HDC dc, HFONT font, CellFont& f, const std::vector<WCHAR>& chars) {
  HDC probe = CreateCompatibleDC(dc);
  if (!probe) return false;
  HGDIOBJ oldFont = SelectObject(probe, font);
  bool ok = oldFont != nullptr;
  for (size_t at = 0; ok && at < chars.size(); at += kBatch) {
    const int n = int(chars.size() - at < size_t(kBatch) ? chars.size() - at : size_t(kBatch));
    const WCHAR* c = &chars[at];
    std::vector<int> ends(size_t(n), 0);
    SIZE extent;
    if (!GetTextExtentExPointW(probe, c, n, 0, nullptr, ends.data(), &extent)) {
      ok = false;
      break;
    }
    for (int i = 0; i < n; ++i) f.width[c[i]] = ends[size_t(i)] - (i ? ends[size_t(i - 1)] : 0);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = n * kSlot;
    info.bmiHeader.biHeight = -kSlot;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP scratch = CreateDIBSection(probe, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!scratch) {
      ok = false;
      break;
    }
    HGDIOBJ oldBitmap = SelectObject(probe, scratch);
    SetBkMode(probe, TRANSPARENT);
    std::vector<INT> slots(size_t(n), kSlot);
    bool inside = true;
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    for (int pass = 0; pass < 2 && inside; ++pass) {
      PatBlt(probe, 0, 0, n * kSlot, kSlot, pass ? BLACKNESS : WHITENESS);
      SetTextColor(probe, pass ? RGB(255, 255, 255) : RGB(0, 0, 0));
      ExtTextOutW(probe, kInset, kInset, 0, nullptr, c, UINT(n), slots.data());
      GdiFlush();
      const uint32_t ground = pass ? 0 : 0xFFFFFFFFu;
      for (int y = 0; y < kSlot && inside; ++y)
        for (int x = 0; x < n * kSlot; ++x) {
          if (px[size_t(y) * size_t(n * kSlot) + size_t(x)] == ground) continue;
          const int slot = x / kSlot, rx = x - slot * kSlot - kInset, ry = y - kInset;
          if (rx < 0 || rx >= f.width[c[slot]] || ry < 0 || ry >= f.height) {
            inside = false;
            break;
          }
        }
    }
    SelectObject(probe, oldBitmap);
    DeleteObject(scratch);
    for (int i = 0; i < n; ++i) f.inside[c[i]] = inside ? 1 : 0;
  }
  SelectObject(probe, oldFont);
  DeleteDC(probe);
  return ok;
}

// A font and the device it is realized for: the font asked for, the face the mapper gave, the
// device's resolution and the character set.
struct FontKey {
  LOGFONTA asked;
  char face[LF_FACESIZE];
  int fields[3];
};

// What is known of the font selected into dc, made when first asked for.
CellFont* FontOf(HDC dc, HFONT font) {
  FontKey k;
  std::memset(&k, 0, sizeof k);
  if (!font || GetObjectA(font, sizeof k.asked, &k.asked) != sizeof k.asked || !GetTextFaceA(dc, LF_FACESIZE, k.face))
    return nullptr;
  k.fields[0] = GetDeviceCaps(dc, LOGPIXELSX), k.fields[1] = GetDeviceCaps(dc, LOGPIXELSY);
  k.fields[2] = GetTextCharset(dc);
  // The font of the last text, most often asked for again.
  static FontKey lastKey;
  static CellFont* last = nullptr;
  if (last && std::memcmp(&k, &lastKey, sizeof k) == 0) return last;
  const std::string key(reinterpret_cast<const char*>(&k), sizeof k);
  auto found = g_fonts.find(key);
  if (found != g_fonts.end()) {
    lastKey = k, last = &found->second;
    return last;
  }

  CellFont f;
  TEXTMETRICW tm;
  if (!GetTextMetricsW(dc, &tm)) return nullptr;
  f.height = tm.tmAscent + tm.tmDescent;
  f.breakChar = tm.tmBreakChar;
  f.codePage = GdiGetCodePage(dc);
  CPINFO cp;
  if (!GetCPInfo(f.codePage, &cp)) return nullptr;
  for (int r = 0; r + 1 < MAX_LEADBYTES && cp.LeadByte[r]; r += 2)
    for (int b = cp.LeadByte[r]; b <= cp.LeadByte[r + 1]; ++b) f.lead[b] = true;
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    if (!f.lead[b] && MultiByteToWideChar(f.codePage, 0, &byte, 1, &f.byteChar[b], 1) != 1) return nullptr;
  }
  f.width.assign(65536, -1);
  f.inside.assign(65536, 0);
  lastKey = k, last = &g_fonts.emplace(key, std::move(f)).first->second;
  return last;
}

// The width of a text and whether it holds a break character, in one pass over its bytes, when
// it has no lead byte and every character of it is known and inked inside its cell. False when
// the longer way must be taken.
bool KnownWidth(const CellFont& f, const char* text, int length, long long* width, bool* breaks) {
  long long w = 0;
  bool br = false;
  for (int i = 0; i < length; ++i) {
    const BYTE b = BYTE(text[i]);
    if (f.lead[b]) return false;
    const WCHAR c = f.byteChar[b];
    if (f.width[c] < 0 || !f.inside[c]) return false;
    w += f.width[c];
    br = br || c == f.breakChar;
  }
  *width = w, *breaks = br;
  return true;
}

// The characters of a text as GDI reads its bytes: byte by byte where there is no lead byte.
void CharactersOf(const CellFont& f, const char* text, int length, std::vector<WCHAR>& out) {
  out.clear();
  bool leads = false;
  for (int i = 0; i < length && !leads; ++i) leads = f.lead[BYTE(text[i])];
  if (!leads) {
    out.resize(size_t(length));
    for (int i = 0; i < length; ++i) out[size_t(i)] = f.byteChar[BYTE(text[i])];
    return;
  }
  const int n = MultiByteToWideChar(f.codePage, 0, text, length, nullptr, 0);
  out.resize(size_t(n > 0 ? n : 0));
  if (n > 0) MultiByteToWideChar(f.codePage, 0, text, length, out.data(), n);
}

// The width of a text and whether it holds a break character, its characters read as GDI reads
// them and those not known yet found first. False when that fails or a character's ink is not
// inside its cell. Throws std::bad_alloc.
bool CharacterWidth(HDC dc, HFONT font, CellFont& f, const char* text, int length, long long* width, bool* breaks) {
  std::vector<WCHAR> chars, unknown;
  CharactersOf(f, text, length, chars);
  for (WCHAR c : chars)
    if (f.width[c] < 0) {
      f.width[c] = 0;  // counted once in the batch
      unknown.push_back(c);
    }
  if (!unknown.empty() && !Probe(dc, font, f, unknown)) {
    for (WCHAR c : unknown) f.width[c] = -1;
    return false;
  }
  *width = 0, *breaks = false;
  for (WCHAR c : chars) {
    if (!f.inside[c] || f.width[c] < 0) return false;
    *width += f.width[c];
    *breaks = *breaks || c == f.breakChar;
  }
  return true;
}
}  // namespace

bool FillInvisibleText(HDC dc, int x, int y, const char* const texts[], const int lengths[], int count) {
  if (GetObjectType(dc) != OBJ_MEMDC || !TrueColourBitmap(dc)) return false;
  if (GetBkMode(dc) != OPAQUE || GetTextAlign(dc) != 0 || GetTextCharacterExtra(dc) != 0) return false;
  if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetLayout(dc) != 0) return false;
  const COLORREF back = GetBkColor(dc);
  if (back >> 24 || GetTextColor(dc) != back) return false;
  // Bounds that are being gathered would take the box instead of the text's own (flags 0 ask only).
  if (SetBoundsRect(dc, nullptr, 0) & DCB_ENABLE) return false;
  HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  try {
    CellFont* f = FontOf(dc, font);
    if (!f) return false;
    int widest = 0;
    for (int t = 0; t < count; ++t) {
      long long width = 0;
      bool breaks = false;
      if (!KnownWidth(*f, texts[t], lengths[t], &width, &breaks) &&
          !CharacterWidth(dc, font, *f, texts[t], lengths[t], &width, &breaks))
        return false;
      if (breaks) {
        // Justification set on dc widens its break characters; not known here.
        SIZE one;
        if (!GetTextExtentPoint32W(dc, &f->breakChar, 1, &one) || one.cx != f->width[f->breakChar]) return false;
      }
      if (width > 0x3FFFFFFF) return false;
      if (width > widest) widest = int(width);
    }
    if (widest > 0 && f->height > 0) {
      const RECT box = {x, y, int((long long)x + widest > 0x7FFFFFFF ? 0x7FFFFFFF : x + widest), y + f->height};
      const COLORREF previous = SetDCBrushColor(dc, back);
      FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      SetDCBrushColor(dc, previous);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
