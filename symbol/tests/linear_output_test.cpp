// What the one-dimensional symbols put on their targets, old against new: the metafile records,
// the pixels on a colour target (own text and background colours, shrunk at 96 dpi) and on a
// target of one pixel per printer dot, over a table of types, options and rotations. The
// expected hashes were taken from the tree before the drawing was sped up (the per-bar
// FillRect, the per-byte TextOut and the pixel-by-pixel turn); GOLDEN_PRINT=1 prints the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <string>
#include <vector>

#include "symbol_fixture.h"

namespace {
// Initialisers follow the field order, with rotation ahead of p3 to p6: a row ending in 2, 60, 3,
// 3, 1, 3, 2, 5 sets PARAM1 to 2, PARAM2 to 60, PARAM7 and ROTATION to 3, and PARAM3 to PARAM6 to
// 1, 3, 2 and 5.
struct Case {
  short type;
  const char* data;
  int param1, param2, param7, rotation;
  int p3, p4, p5, p6;
};

// Row i is checked against kBefore[i], so the order matters: a row inserted in the middle shifts
// every later one against its expected hashes.
const Case kCases[] = {
    {BarcodeNw7, "A1234567B", 2, 60, 0, 0, 0, 0, 0, 0},   {BarcodeNw7, "A1234567B", 2, 60, 1, 1, 0, 0, 0, 0},
    {BarcodeNw7, "12345", 2, 60, 2, 2, 0, 0, 0, 0},       {BarcodeNw7, "12345", 2, 60, 3, 3, 1, 3, 2, 5},
    {BarcodeCode39, "CODE39-ABC", 2, 60, 1, 0, 0, 0, 0, 0}, {BarcodeCode39, "CODE39-ABC", 1, 30, 0, 1, 0, 0, 0, 0},
    {BarcodeCode39, "CODE39-ABC", 2, 60, 2, 2, 0, 0, 0, 0}, {BarcodeCode39, "CODE39-ABC", 2, 60, 0, 3, 0, 0, 0, 0},
    {BarcodeItf, "1234567890", 2, 60, 2, 0, 0, 0, 0, 0},  {BarcodeItf, "1234567890", 2, 60, 0, 1, 0, 0, 0, 0},
    {BarcodeItf, "123456789", 2, 60, 1, 2, 0, 0, 0, 0},   {BarcodeItf, "1234567890", 1, 30, 3, 3, 1, 3, 1, 3},
    {BarcodeJan13, "490123456789", 2, 60, 0, 0, 0, 0, 0, 0}, {BarcodeJan13, "490123456789", 2, 60, 0, 1, 0, 0, 0, 0},
    {BarcodeJan13, "4901234567894", 2, 60, 0, 2, 0, 0, 0, 0}, {BarcodeJan13, "490123456789", 2, 60, 0, 3, 0, 0, 0, 0},
    {BarcodeJan13, "490123456789", 3, 100, 1, 0, 0, 0, 0, 0}, {BarcodeJan13, "490123456789", 1, 40, 2, 1, 0, 0, 0, 0},
    {BarcodeJan13, "9784101092058", 3, 100, 0, 0, 0, 0, 0, 0}, {BarcodeJan8, "4901234", 2, 60, 0, 0, 0, 0, 0, 0},
    {BarcodeJan8, "4901234", 2, 60, 0, 1, 0, 0, 0, 0},    {BarcodeJan8, "96385074", 2, 60, 1, 3, 0, 0, 0, 0},
    {BarcodeUpcA, "03600029145", 2, 60, 0, 0, 0, 0, 0, 0}, {BarcodeUpcA, "03600029145", 2, 60, 0, 1, 0, 0, 0, 0},
    {BarcodeUpcA, "012345678905", 2, 60, 0, 2, 0, 0, 0, 0}, {BarcodeUpcA, "112345678902", 2, 60, 2, 3, 0, 0, 0, 0},
    {BarcodeUpcE, "0123456", 2, 60, 0, 0, 0, 0, 0, 0},    {BarcodeUpcE, "01234565", 2, 60, 1, 1, 0, 0, 0, 0},
    {BarcodeUpcE, "1123456", 2, 60, 0, 2, 0, 0, 0, 0},    {BarcodeUpcE, "0123456", 3, 90, 0, 3, 0, 0, 0, 0},
    {BarcodeCode93, "Code93-abc", 2, 60, 0, 0, 0, 0, 0, 0}, {BarcodeCode93, "TEST93", 2, 60, 0, 1, 0, 0, 0, 0},
    {BarcodeCode93, "Code93-abc", 1, 30, 0, 2, 0, 0, 0, 0}, {BarcodeCode93, "TEST93", 3, 90, 0, 3, 0, 0, 0, 0},
    {BarcodeCode128, "AB>C123456>Dxyz", 2, 60, 0, 0, 0, 0, 0, 0}, {BarcodeCode128, "AB>C123456>Dxyz", 2, 60, 0, 1, 0, 0, 0, 0},
    {BarcodeCode128, "Hello, world~", 1, 30, 0, 2, 0, 0, 0, 0}, {BarcodeCode128, ">I1234567890", 3, 90, 0, 3, 0, 0, 0, 0},
    {BarcodeEan128, "12345678901234567", 2, 60, 0, 0, 0, 0, 0, 0}, {BarcodeEan128, "12345678901234567", 2, 60, 1, 1, 0, 0, 0, 0},
    {BarcodeEan128, "04901234567890123", 2, 60, 2, 2, 0, 0, 0, 0}, {BarcodeEan128, "12345678901234567", 1, 30, 0, 3, 0, 0, 0, 0},
};

// Passing the last result back in as h chains calls, so several pieces hash as if they were one
// run of bytes. An empty piece leaves h as it was, and the product wraps at 64 bits.
unsigned long long Fnv(const void* data, size_t n, unsigned long long h = 1469598103934665603ull) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A record as what it means: its type and fields, a blit's source as its pixels (not the
// padding of its rows), a font as its LOGFONT up to the face's end, a text as its characters.
int CALLBACK HashRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM p) {
  // The LPARAM carries the address of the running hash, so the order of the records counts as well
  // as their content.
  auto* h = reinterpret_cast<unsigned long long*>(p);
  const BYTE* b = reinterpret_cast<const BYTE*>(rec);
  *h = Fnv(&rec->iType, sizeof rec->iType, *h);
  switch (rec->iType) {
    // Only the bounds and the record count are taken, because the header also describes the
    // reference device, which differs between machines.
    case EMR_HEADER: {
      auto* hd = reinterpret_cast<const ENHMETAHEADER*>(rec);
      *h = Fnv(&hd->rclBounds, sizeof hd->rclBounds, *h);
      *h = Fnv(&hd->nRecords, sizeof hd->nRecords, *h);
      break;
    }
    case EMR_STRETCHBLT: {
      // The first range runs from the destination to the colour usage and stops before the offsets
      // and byte sizes, which tell only how the record is packed. The second takes cxSrc and cySrc
      // together.
      auto* r = reinterpret_cast<const EMRSTRETCHBLT*>(rec);
      *h = Fnv(&r->xDest, offsetof(EMRSTRETCHBLT, offBmiSrc) - offsetof(EMRSTRETCHBLT, xDest), *h);
      *h = Fnv(&r->cxSrc, sizeof r->cxSrc * 2, *h);
      // A blit that needs no source, such as a plain fill, has no bitmap in its record to read.
      if (r->cbBmiSrc) {
        auto* bi = reinterpret_cast<const BITMAPINFO*>(b + r->offBmiSrc);
        const BITMAPINFOHEADER& ih = bi->bmiHeader;
        *h = Fnv(&ih.biWidth, sizeof(LONG) * 2 + sizeof(WORD) * 2, *h);
        // A biClrUsed of zero means a full palette, so 1 bit per pixel gives 2 entries and 8 bits
        // give 256. Deeper bitmaps give 0 here, which adds nothing to the hash.
        const int colours = ih.biBitCount <= 8 ? (ih.biClrUsed ? int(ih.biClrUsed) : 1 << ih.biBitCount) : 0;
        *h = Fnv(bi->bmiColors, size_t(colours) * sizeof(RGBQUAD), *h);
        // Rows are padded to 32 bits: a monochrome row 35 pixels wide has 35 bits and a stride of
        // 8 bytes, of which 4 whole bytes and 3 bits are pixels.
        const int rowBits = ih.biWidth * ih.biBitCount, stride = (rowBits + 31) / 32 * 4;
        const BYTE* bits = b + r->offBitsSrc;
        // The height is negative for a top-down bitmap. Rows are hashed in stored order, and the
        // sign has gone in with the header fields.
        for (int y = 0; y < std::abs(ih.biHeight); ++y) {
          const BYTE* row = bits + size_t(y) * size_t(stride);
          *h = Fnv(row, size_t(rowBits / 8), *h);
          if (rowBits % 8) {
            // Keeps the leading pixels of the last byte: with 3 bits left, 0xFF00 >> 3 is 0x1FE0,
            // whose low byte 0xE0 masks off the five padding bits.
            const BYTE last = BYTE(row[rowBits / 8] & (0xFF00 >> (rowBits % 8)));
            *h = Fnv(&last, 1, *h);
          }
        }
      }
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(rec);
      // What follows the face name's terminator is undefined, so the name is hashed apart; wcsnlen
      // stops at LF_FACESIZE if there is no terminator.
      const LOGFONTW& lf = f->elfw.elfLogFont;
      *h = Fnv(&f->ihFont, sizeof f->ihFont, *h);
      *h = Fnv(&lf, offsetof(LOGFONTW, lfFaceName), *h);
      *h = Fnv(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE) * sizeof(WCHAR), *h);
      break;
    }
    case EMR_EXTTEXTOUTW:
    case EMR_EXTTEXTOUTA: {
      // Both text records share one layout and differ only in character width, hence the 2 or 1
      // bytes per character below.
      auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
      *h = Fnv(&t->iGraphicsMode, sizeof(DWORD) + 2 * sizeof(FLOAT), *h);
      *h = Fnv(&t->emrtext.ptlReference, sizeof(POINTL) + sizeof(DWORD) * 2, *h);
      *h = Fnv(b + t->emrtext.offString, t->emrtext.nChars * (rec->iType == EMR_EXTTEXTOUTW ? 2 : 1), *h);
      break;
    }
    // Skips iType, already hashed, and nSize, which are the first 8 bytes of any record.
    default:
      *h = Fnv(b + 8, rec->nSize - 8, *h);
      break;
  }
  // Zero would end the enumeration at this record.
  return 1;
}

void Configure(SymbolUnderTest& t, const Case& c) {
  SymbolSettings& s = t.sym.m_settings;
  s.PARAM1 = c.param1, s.PARAM2 = c.param2, s.PARAM7 = c.param7, s.ROTATION = c.rotation;
  s.PARAM3 = c.p3, s.PARAM4 = c.p4, s.PARAM5 = c.p5, s.PARAM6 = c.p6;
}

// The field order is also that of the printed rows and of the included table.
struct Hashes {
  unsigned long long metafile, colour, dots;
};

// Each of the three targets gets a new symbol, configured and measured afresh, so nothing left by
// one drawing can reach the next.
Hashes Draw(const Case& c) {
  Hashes h{};
  {
    SymbolUnderTest t(c.type, c.data);
    Configure(t, c);
    t.sym.Measure();
    // The unequal offsets 3 and 4 make a lost origin or swapped axes show in the records.
    const RECT rect = {3, 4, 3 + t.sym.m_cxDisplay, 4 + t.sym.m_cyDisplay};
    CDC meta;
    meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
    t.sym.m_pDC = &meta;
    t.sym.Render(&rect);
    // The local DC is destroyed before the symbol, so the symbol must not be left pointing at it.
    t.sym.m_pDC = &t.screenDC;
    // Closing the metafile uses up its DC; Detach keeps the CDC destructor from deleting the
    // handle again.
    HENHMETAFILE emf = CloseEnhMetaFile(meta.Detach());
    h.metafile = 1469598103934665603ull;
    // No DC is needed, since the callback only reads the records and plays none.
    EnumEnhMetaFile(nullptr, emf, HashRecord, &h.metafile, nullptr);
    DeleteEnhMetaFile(emf);
  }
  {
    SymbolUnderTest t(c.type, c.data);
    Configure(t, c);
    t.sym.Measure();
    // Leaves 3 pixels on every side of the rectangle, so painting outside it changes the hash too.
    const int w = t.sym.m_cxDisplay + 6, hgt = t.sym.m_cyDisplay + 6;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -hgt;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc.m_hDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
    // Gives untouched pixels a known value. At 32 bits per pixel the rows have no padding, so this
    // covers the whole bitmap.
    memset(bits, 0x5A, size_t(w) * size_t(hgt) * 4);
    SetTextColor(dc.m_hDC, RGB(200, 30, 10));
    SetBkColor(dc.m_hDC, RGB(10, 40, 220));
    const RECT rect = {3, 3, 3 + t.sym.m_cxDisplay, 3 + t.sym.m_cyDisplay};
    t.sym.m_pDC = &dc;
    t.sym.Render(&rect);
    t.sym.m_pDC = &t.screenDC;
    h.colour = Fnv(bits, size_t(w) * size_t(hgt) * 4);
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(dc.m_hDC, old);
    DeleteObject(bitmap);
  }
  {
    SymbolUnderTest t(c.type, c.data);
    Configure(t, c);
    t.sym.Measure();
    // For these four types a rotation of 1 or 3 swaps the sides of the target: a work area of 200
    // by 60 gets a raster of 60 by 200. The other types keep their sides at any rotation.
    const bool turnedWork = (c.type == BarcodeJan13 || c.type == BarcodeJan8 || c.type == BarcodeUpcA ||
                             c.type == BarcodeUpcE) && (c.rotation & 1);
    const Raster r = RenderToRaster(t.sym, turnedWork ? t.sym.m_cyWork : t.sym.m_cxWork,
                                    turnedWork ? t.sym.m_cxWork : t.sym.m_cyWork);
    h.dots = Fnv(r.dark.data(), r.dark.size());
  }
  return h;
}

// Taken from the tree before the speed-up (commit b51daf6).
const Hashes kBefore[] = {
#include "linear_output_before.inc"
};
}  // namespace

TEST(LinearOutput, EveryTargetGetsWhatItGotBeforeTheSpeedUp) {
  // The variable only has to exist, even empty. Printing then replaces the comparisons.
  const bool print = std::getenv("GOLDEN_PRINT") != nullptr;
  const size_t n = sizeof kCases / sizeof kCases[0];
  // Stops the test before kBefore could be read past its end. Printing skips this, as the table
  // may not yet match the cases.
  if (!print) {
    ASSERT_EQ(n, sizeof kBefore / sizeof kBefore[0]);
  }
  for (size_t i = 0; i < n; ++i) {
    const Case& c = kCases[i];
    const Hashes h = Draw(c);
    if (print) {
      std::printf("    {0x%016llxull, 0x%016llxull, 0x%016llxull},  // %d %s\n", h.metafile, h.colour, h.dots,
                  int(c.type), c.data);
      continue;
    }
    const std::string name = std::to_string(c.type) + " " + c.data + " option " + std::to_string(c.param7) +
                             " rotation " + std::to_string(c.rotation);
    // Three separate expectations tell which target changed, and a mismatch does not stop the
    // remaining cases.
    EXPECT_EQ(kBefore[i].metafile, h.metafile) << "metafile records of " << name;
    EXPECT_EQ(kBefore[i].colour, h.colour) << "colour target of " << name;
    EXPECT_EQ(kBefore[i].dots, h.dots) << "one pixel per dot of " << name;
  }
}
