/*
 * Drives a symbol object through GDI and turns what it draws into plain data that tests can
 * compare. The Render functions lend the symbol a target through m_pDC, call Render and put the
 * former pointer back, because the target CDC is a local. Apart from RenderLinear they leave the
 * Measure call to the caller. For metafiles the finished recording is enumerated by a callback
 * that tracks the selected font and colours and copies them into each text MetaOp, so the ops come
 * out in record order. PixelTarget stands apart: it supplies bitmaps with a patterned ground and
 * returns their raw bits.
 */
#include "symbol_fixture.h"

#include <cstdint>
#include <cstring>
#include <map>

SymbolUnderTest::SymbolUnderTest(short type, const std::string& data) {
  screenDC.CreateCompatibleDC(nullptr);
  sym.m_nType = type;
  sym.m_strData = CString(data.data(), int(data.size()));
  sym.m_pDC = &screenDC;
}

// Clears the borrowed pointer before the members are destroyed, so that the destruction of sym
// cannot reach a DC through it.
SymbolUnderTest::~SymbolUnderTest() { sym.m_pDC = nullptr; }

Raster RenderToRaster(CBarcodeSymbol& sym, int width, int height) {
  CDC* measuring = sym.m_pDC;
  HDC screen = GetDC(nullptr);
  CDC target;
  target.Attach(CreateCompatibleDC(screen));
  // Compatible with the screen DC, not with target: a fresh memory DC holds a monochrome bitmap,
  // and a bitmap made from it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(target.m_hDC, bitmap);
  RECT all = {0, 0, width, height};
  // A new bitmap has no defined content, so pixels that Render leaves alone must be given a known
  // white first.
  FillRect(target.m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  sym.m_pDC = &target;
  sym.Render(&all);
  sym.m_pDC = measuring;
  // The bitmap has to leave the DC before it is read and deleted; DeleteObject fails on a bitmap
  // that is still selected.
  SelectObject(target.m_hDC, old);
  Raster r = RasterFromBitmap(bitmap);
  DeleteObject(bitmap);
  return r;
}

// Measure has to run first because the target size comes from the work size it leaves: a work area
// of 95 by 40 at scale 3 is rendered at 285 by 120.
Raster RenderLinear(CBarcodeSymbol& sym, int scale) {
  sym.Measure();
  return RenderToRaster(sym, sym.m_cxWork * scale, sym.m_cyWork * scale);
}

namespace {
// What the records have set so far.
struct PlayState {
  std::string fontFace;
  int fontHeight = 0;
  UINT codePage = CP_ACP;  // how GDI turned the font's byte text into UTF-16
  // The defaults of a new DC, which hold for text drawn before any colour record.
  COLORREF textColour = RGB(0, 0, 0), bkColour = RGB(255, 255, 255);
};

// The first call asks for the byte count and the second fills the buffer. A count of -1 means
// zero-terminated text, and then the result includes the terminator. A failed conversion or a
// count of 0 gives an empty string.
std::string FromUtf16(const WCHAR* text, int count, UINT codePage = 932) {
  int n = WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(codePage, 0, text, count, &out[0], n, nullptr, nullptr);
  return out;
}

// Byte text drawn in a font becomes UTF-16 through the code page of the character set that
// the font mapper realized (a face without Japanese glyphs may come out as ANSI_CHARSET).
UINT RealizedCodePage(const LOGFONTW& lf) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  CHARSETINFO info{};
  UINT cp = CP_ACP;
  // With TCI_SRCCHARSET the first argument is the character set value itself, not an address,
  // hence the cast. Shift-JIS, character set 128, gives code page 932; if the lookup fails, CP_ACP
  // stays.
  if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(UINT_PTR(GetTextCharset(dc))), &info, TCI_SRCCHARSET))
    cp = info.ciACP;
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return cp;
}

struct FontRecord {
  std::string face;
  int height;
  UINT codePage;
};

MetaOp TextOp(const PlayState& st, const std::string& text, int x, int y) {
  MetaOp op;
  op.kind = MetaOp::Text;
  op.text = text;
  op.x = x;
  op.y = y;
  op.fontFace = st.fontFace;
  op.fontHeight = st.fontHeight;
  op.textColour = st.textColour;
  op.bkColour = st.bkColour;
  return op;
}

// Turns position and size into corners: x 10 with cx 84 gives left 10 and right 94. A negative
// extent, as in a mirrored copy, leaves right below left.
MetaOp StretchOp(int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, DWORD rop) {
  MetaOp op;
  op.kind = MetaOp::Stretch;
  op.dest = RECT{x, y, x + cx, y + cy};
  op.srcX = sx, op.srcY = sy, op.srcWidth = scx, op.srcHeight = scy;
  op.rop = rop;
  return op;
}

struct EmfReader {
  PlayState st;
  std::map<DWORD, FontRecord> fonts;  // by object index
  std::vector<MetaOp> ops;
};

// Called once for each record; it reads the record without playing it. Returning 1 keeps the
// enumeration going, also after record types that are skipped.
int CALLBACK EmfRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM param) {
  EmfReader& r = *reinterpret_cast<EmfReader*>(param);
  switch (rec->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      auto f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(rec);
      const LOGFONTW& lf = f->elfw.elfLogFont;
      // The -1 conversion leaves a zero byte at the end of the string; going through c_str() drops
      // it, so the face compares equal to a plain literal.
      r.fonts[f->ihFont] = {FromUtf16(lf.lfFaceName, -1).c_str(), lf.lfHeight, RealizedCodePage(lf)};
      break;
    }
    case EMR_SELECTOBJECT: {
      auto s = reinterpret_cast<const EMRSELECTOBJECT*>(rec);
      auto it = r.fonts.find(s->ihObject);
      // Pens, brushes and stock objects are selected with the same record. Their index is not in
      // the map, so the current font stays.
      if (it != r.fonts.end())
        r.st.fontFace = it->second.face, r.st.fontHeight = it->second.height, r.st.codePage = it->second.codePage;
      break;
    }
    // Object indexes are reused. Without the erase, a pen created later under this index would be
    // taken for the font when selected.
    case EMR_DELETEOBJECT: r.fonts.erase(reinterpret_cast<const EMRDELETEOBJECT*>(rec)->ihObject); break;
    case EMR_SETTEXTCOLOR: r.st.textColour = reinterpret_cast<const EMRSETTEXTCOLOR*>(rec)->crColor; break;
    case EMR_SETBKCOLOR: r.st.bkColour = reinterpret_cast<const EMRSETBKCOLOR*>(rec)->crColor; break;
    case EMR_EXTTEXTOUTW: {
      auto t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
      // offString counts bytes from the start of the record, so the step is made on a BYTE pointer
      // before the cast to WCHAR.
      const WCHAR* text = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
      // nChars counts UTF-16 units and the text need not be terminated. Converting with the code
      // page of the selected font undoes GDI's own conversion, so the op holds the bytes that were
      // drawn.
      r.ops.push_back(TextOp(r.st, FromUtf16(text, int(t->emrtext.nChars), r.st.codePage), t->emrtext.ptlReference.x,
                             t->emrtext.ptlReference.y));
      break;
    }
    case EMR_EXTTEXTOUTA: {
      auto t = reinterpret_cast<const EMREXTTEXTOUTA*>(rec);
      const char* text = reinterpret_cast<const char*>(rec) + t->emrtext.offString;
      r.ops.push_back(TextOp(r.st, std::string(text, t->emrtext.nChars), t->emrtext.ptlReference.x,
                             t->emrtext.ptlReference.y));
      break;
    }
    case EMR_STRETCHBLT: {
      auto b = reinterpret_cast<const EMRSTRETCHBLT*>(rec);
      r.ops.push_back(StretchOp(b->xDest, b->yDest, b->cxDest, b->cyDest, b->xSrc, b->ySrc, b->cxSrc,
                                b->cySrc, b->dwRop));
      break;
    }
    case EMR_BITBLT: {
      auto b = reinterpret_cast<const EMRBITBLT*>(rec);
      // A BitBlt does not scale, so the destination size serves as the source size too.
      r.ops.push_back(StretchOp(b->xDest, b->yDest, b->cxDest, b->cyDest, b->xSrc, b->ySrc, b->cxDest,
                                b->cyDest, b->dwRop));
      break;
    }
    case EMR_STRETCHDIBITS: {
      auto b = reinterpret_cast<const EMRSTRETCHDIBITS*>(rec);
      r.ops.push_back(StretchOp(b->xDest, b->yDest, b->cxDest, b->cyDest, b->xSrc, b->ySrc, b->cxSrc,
                                b->cySrc, b->dwRop));
      break;
    }
    default: break;
  }
  return 1;
}

// A Windows metafile keeps its objects in a table: a new object takes the lowest free slot.
struct WmfReader {
  PlayState st;
  std::vector<int> slots;  // 0 free, 1 font, 2 other object
  // By slot. Entries outlive the deletion of their font, so the slot kind must be checked before
  // one is used.
  std::map<int, std::pair<std::string, int>> fonts;
  std::vector<MetaOp> ops;

  // Returns the slot that the next created object gets. With slots {1, 2, 1}, deleting object 1
  // gives {1, 0, 1}, and the next creation takes slot 1 again rather than slot 3.
  int Take(int kind) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (!slots[i]) {
        slots[i] = kind;
        return int(i);
      }
    slots.push_back(kind);
    return int(slots.size() - 1);
  }
};

// Parameters are stored as unsigned words; the cast to short brings back negative coordinates and
// extents.
short Param(const METARECORD* rec, int i) { return short(rec->rdParm[i]); }

int CALLBACK WmfRecord(HDC, HANDLETABLE*, METARECORD* rec, int, LPARAM param) {
  WmfReader& r = *reinterpret_cast<WmfReader*>(param);
  switch (rec->rdFunction) {
    case META_CREATEFONTINDIRECT: {
      const BYTE* p = reinterpret_cast<const BYTE*>(rec->rdParm);
      // LOGFONT16: height, width, escapement, orientation, weight (5 words), 8 bytes, face.
      const int height = short(p[0] | (p[1] << 8));
      // The face starts after 5 words and 8 single bytes: 10 + 8 = 18.
      const char* face = reinterpret_cast<const char*>(p + 18);
      int slot = r.Take(1);
      // The face field is at most 32 bytes long, and strnlen keeps the read inside it when no
      // terminator is found.
      r.fonts[slot] = {std::string(face, strnlen(face, 32)), height};
      break;
    }
    case META_CREATEPENINDIRECT:
    case META_CREATEBRUSHINDIRECT:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEPALETTE:
    case META_CREATEREGION:
    case META_CREATEPATTERNBRUSH:
      // Select and delete records name objects by slot number alone, so objects that are not fonts
      // must occupy slots too; otherwise later font numbers would be off.
      r.Take(2);
      break;
    case META_DELETEOBJECT: {
      int slot = Param(rec, 0);
      if (slot >= 0 && size_t(slot) < r.slots.size()) r.slots[size_t(slot)] = 0;
      break;
    }
    case META_SELECTOBJECT: {
      auto it = r.fonts.find(Param(rec, 0));
      // The kind check rejects a font entry whose slot has since been freed or taken by another
      // object.
      if (it != r.fonts.end() && r.slots[size_t(it->first)] == 1)
        r.st.fontFace = it->second.first, r.st.fontHeight = it->second.second;
      break;
    }
    case META_SETTEXTCOLOR: r.st.textColour = MAKELONG(rec->rdParm[0], rec->rdParm[1]); break;
    case META_SETBKCOLOR: r.st.bkColour = MAKELONG(rec->rdParm[0], rec->rdParm[1]); break;
    case META_TEXTOUT: {
      const int count = Param(rec, 0);
      const char* text = reinterpret_cast<const char*>(&rec->rdParm[1]);
      // The text is padded to whole words, and y and x follow it. Three characters take 2 words,
      // so y is parameter 3 and x is parameter 4.
      const int words = (count + 1) / 2;
      r.ops.push_back(TextOp(r.st, std::string(text, size_t(count)), Param(rec, 2 + words), Param(rec, 1 + words)));
      break;
    }
    case META_EXTTEXTOUT: {
      // y, x, count, options, [rectangle when clipped or opaque], text.
      const int y = Param(rec, 0), x = Param(rec, 1), count = Param(rec, 2), options = rec->rdParm[3];
      // The optional rectangle takes 4 words and moves the text from word 4 to word 8.
      const int textAt = (options & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 4;
      const char* text = reinterpret_cast<const char*>(&rec->rdParm[textAt]);
      r.ops.push_back(TextOp(r.st, std::string(text, size_t(count)), x, y));
      break;
    }
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT: {
      // rop (2 words), source height, width, y, x, destination height, width, y, x, bitmap.
      DWORD rop = MAKELONG(rec->rdParm[0], rec->rdParm[1]);
      r.ops.push_back(StretchOp(Param(rec, 9), Param(rec, 8), Param(rec, 7), Param(rec, 6), Param(rec, 5),
                                Param(rec, 4), Param(rec, 3), Param(rec, 2), rop));
      break;
    }
    case META_STRETCHDIB: {
      // rop (2 words), usage, source height, width, y, x, destination height, width, y, x, DIB.
      DWORD rop = MAKELONG(rec->rdParm[0], rec->rdParm[1]);
      // The usage word puts each later parameter one place further than in the stretch records
      // above.
      r.ops.push_back(StretchOp(Param(rec, 10), Param(rec, 9), Param(rec, 8), Param(rec, 7), Param(rec, 6),
                                Param(rec, 5), Param(rec, 4), Param(rec, 3), rop));
      break;
    }
    default: break;
  }
  return 1;
}
}  // namespace

std::vector<MetaOp> ReadEnhMetafile(HENHMETAFILE emf) {
  EmfReader r;
  EnumEnhMetaFile(nullptr, emf, EmfRecord, &r, nullptr);
  return r.ops;
}

std::vector<MetaOp> ReadWinMetafile(HMETAFILE wmf) {
  WmfReader r;
  EnumMetaFile(nullptr, wmf, WmfRecord, reinterpret_cast<LPARAM>(&r));
  return r.ops;
}

std::vector<MetaOp> RenderToEnhMetafile(CBarcodeSymbol& sym, const RECT& rect) {
  CDC* measuring = sym.m_pDC;
  CDC meta;
  meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  sym.m_pDC = &meta;
  sym.Render(&rect);
  sym.m_pDC = measuring;
  // Closing the metafile ends its DC, so the handle is detached first and the CDC destructor has
  // nothing left to delete.
  HENHMETAFILE emf = CloseEnhMetaFile(meta.Detach());
  std::vector<MetaOp> ops = ReadEnhMetafile(emf);
  DeleteEnhMetaFile(emf);
  return ops;
}

std::vector<MetaOp> RenderToWinMetafile(CBarcodeSymbol& sym, const RECT& rect) {
  CDC* measuring = sym.m_pDC;
  CDC meta;
  meta.m_hDC = CreateMetaFileA(nullptr);
  // A Windows metafile DC only records and cannot answer queries, so a memory DC serves as the
  // attribute DC.
  meta.m_hAttribDC = CreateCompatibleDC(nullptr);
  sym.m_pDC = &meta;
  sym.Render(&rect);
  sym.m_pDC = measuring;
  DeleteDC(meta.m_hAttribDC);
  meta.m_hAttribDC = nullptr;
  HMETAFILE wmf = CloseMetaFile(meta.m_hDC);
  // Both handles are gone by now; clearing them keeps the CDC destructor from releasing them a
  // second time.
  meta.m_hDC = nullptr;
  std::vector<MetaOp> ops = ReadWinMetafile(wmf);
  DeleteMetaFile(wmf);
  return ops;
}

std::vector<std::string> TextsOf(const std::vector<MetaOp>& ops) {
  std::vector<std::string> texts;
  for (const MetaOp& op : ops)
    if (op.kind == MetaOp::Text) texts.push_back(op.text);
  return texts;
}

// Only a Dib uses depth; the other kinds take the screen's format or 1 bit a pixel. The noise
// ground lets a test see how a raster operation combines with the pixels already there.
PixelTarget::PixelTarget(Kind kind, int depth, int w, int h) {
  dc_ = CreateCompatibleDC(nullptr);
  if (kind == Dib) {
    // BITMAPINFO has room for a single colour, so the header gets a buffer with space for the
    // largest table, 256 entries.
    std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = w;
    // A negative height puts the top row first in memory.
    info->bmiHeader.biHeight = -h;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(depth);
    info->bmiHeader.biCompression = BI_RGB;
    if (depth <= 8) {
      const int colours = 1 << depth;
      info->bmiHeader.biClrUsed = DWORD(colours);
      // RGBQUAD runs blue, green, red: entry 7 gets blue 3 (259 wrapped to a byte), green 77 and
      // red 7. Red is the index itself, so no two entries are equal.
      for (int i = 0; i < colours; ++i) info->bmiColors[i] = RGBQUAD{BYTE(i * 37), BYTE(i * 11), BYTE(i), 0};
      if (depth == 1) info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    }
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  } else if (kind == ScreenDdb) {
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
  } else {
    bitmap_ = CreateBitmap(w, h, 1, 1, nullptr);
  }
  old_ = SelectObject(dc_, bitmap_);
  std::vector<uint32_t> ground(size_t(w) * size_t(h));
  uint32_t r = 12345;
  // The fixed seed gives the same ground on every run. The shift leaves the top byte of each
  // 32-bit pixel at zero.
  for (uint32_t& p : ground) p = (r = r * 1103515245u + 12345u) >> 8;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // GDI converts the 32-bit ground to the format and colour table of the selected bitmap.
  SetDIBitsToDevice(dc_, 0, 0, DWORD(w), DWORD(h), 0, 0, 0, UINT(h), ground.data(), &info, DIB_RGB_COLORS);
}

PixelTarget::~PixelTarget() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::vector<BYTE> PixelTarget::Bits() const {
  // GDI may batch drawing calls, and the memory of a DIB section is read directly below, so
  // pending calls must finish first.
  GdiFlush();
  BITMAP bm;
  GetObjectA(bitmap_, sizeof bm, &bm);
  // bmWidthBytes includes the padding at the end of each row, so the result holds those bytes too.
  std::vector<BYTE> out(size_t(bm.bmWidthBytes) * size_t(bm.bmHeight));
  // Only a DIB section exposes its memory here; for the other kinds bmBits is null and
  // GetBitmapBits copies the pixels.
  if (bm.bmBits)
    std::memcpy(out.data(), bm.bmBits, out.size());
  else
    GetBitmapBits(bitmap_, LONG(out.size()), out.data());
  return out;
}
