// Size conversion, the work bitmap and its turned and unturned stretch onto the target.
#include <gtest/gtest.h>

#include <cstring>

#include "symbol_fixture.h"

// The row budget of the turn's bands (device_output.cpp); tests make it small to cross bands.
namespace symbol_tuning {
extern size_t g_turnBandBytes;
}

namespace {
// A work bitmap of the given rows ('#' dark), made through CreateWorkBitmap.
void MakeWork(CBarcodeSymbol& s, const std::vector<std::string>& rows) {
  const int w = int(rows[0].size()), h = int(rows.size());
  ASSERT_EQ(1, s.CreateWorkBitmap(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[size_t(y)][size_t(x)] == '#') s.m_workDC.SetPixel(x, y, RGB(0, 0, 0));
}
}  // namespace

TEST(DeviceOutput, DotsBecomeDeviceUnitsThroughThePrinterResolution) {
  SymbolUnderTest t(BarcodeCode39, "");
  ASSERT_EQ(96, t.screenDC.GetDeviceCaps(LOGPIXELSX));
  struct Case { int resolution, cx, cy, wantX, wantY; };
  const Case cases[] = {
      {0, 406, 100, 192, 47}, {9, 406, 100, 192, 47}, {-1, 406, 100, 192, 47},
      {1, 305, 100, 96, 31},  {2, 406, 100, 96, 23},  {3, 610, 61, 96, 9},
      // Far beyond what 32 bits of dots × 1000 × 96 hold.
      {0, 40600, 30000, 19200, 14187},
  };
  for (const Case& c : cases) {
    t.sym.m_settings.RESOLUTION = c.resolution;
    t.sym.SetSizeFromDots(c.cx, c.cy);
    EXPECT_EQ(c.wantX, t.sym.m_cxDisplay) << c.resolution << " " << c.cx;
    EXPECT_EQ(c.wantY, t.sym.m_cyDisplay) << c.resolution << " " << c.cy;
  }
}

TEST(DeviceOutput, CreateWorkBitmapMakesAWhiteMonochromeBitmap) {
  CBarcodeSymbol s;
  ASSERT_EQ(1, s.CreateWorkBitmap(5, 3));
  BITMAP bm;
  ASSERT_TRUE(s.m_workBitmap.GetBitmap(&bm));
  EXPECT_EQ(5, bm.bmWidth);
  EXPECT_EQ(3, bm.bmHeight);
  EXPECT_EQ(1, bm.bmBitsPixel);
  EXPECT_EQ(1, bm.bmPlanes);
  EXPECT_EQ(RGB(255, 255, 255), s.m_workDC.GetPixel(4, 2));
  // A second one (a Measure that no Render followed) replaces the first.
  HGDIOBJ first = s.m_workBitmap.m_hObject;
  ASSERT_EQ(1, s.CreateWorkBitmap(2, 2));
  EXPECT_EQ(0u, GetObjectType(first));
}

TEST(DeviceOutput, BlitsDoNothingWithoutAWorkBitmap) {
  SymbolUnderTest t(BarcodeCode39, "");
  EXPECT_EQ(0, t.sym.CreateWorkBitmap(1 << 20, 1 << 20));
  EXPECT_EQ(nullptr, t.sym.m_workDC.m_hDC);
  t.sym.m_rect = RECT{0, 0, 10, 10};
  EXPECT_EQ(0, t.sym.BlitToTarget(0, 0, 10, 10, SRCCOPY));
  EXPECT_EQ(0, t.sym.BlitRotated(0, 0, 10, 10, 90, SRCCOPY));
}

TEST(DeviceOutput, BlitRotatedTurnsClockwiseAndReleasesTheWorkBitmap) {
  // Pixels (0, 0), (1, 0) and (2, 1) of a 3 × 2 bitmap: (0, 0) lands at (1, 0) and (2, 1)
  // at (0, 2) for 90 degrees.
  const std::vector<std::string> work = {"##.", "..#"};
  struct Case { int angle; std::vector<std::string> want; };
  const Case cases[] = {
      {0, {"##.", "..#"}},
      {90, {".#", ".#", "#."}},
      {180, {"#..", ".##"}},
      {270, {".#", "#.", "#."}},
      // No turn is defined for other angles: shown unturned, like the unwrapped command.
      {45, {"##.", "..#"}},
  };
  for (const Case& c : cases) {
    SymbolUnderTest t(BarcodeQr, "");
    MakeWork(t.sym, work);
    const bool quarter = c.angle == 90 || c.angle == 270;
    const int w = quarter ? 2 : 3, h = quarter ? 3 : 2;
    // One source pixel to 4 × 4 target pixels.
    MonoCanvas target(w * 4, h * 4);
    CDC dc;
    dc.Attach(target.dc());
    t.sym.m_pDC = &dc;
    t.sym.m_rect = RECT{0, 0, w * 4, h * 4};
    EXPECT_TRUE(t.sym.BlitRotated(0, 0, w, h, c.angle, SRCCOPY)) << c.angle;
    dc.Detach();
    Raster r = target.read();
    std::vector<std::string> got;
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) row += r.at(x * 4 + 1, y * 4 + 1) ? '#' : '.';
      got.push_back(row);
    }
    EXPECT_EQ(c.want, got) << c.angle;
    EXPECT_EQ(nullptr, t.sym.m_workDC.m_hDC);
    EXPECT_EQ(nullptr, t.sym.m_workBitmap.m_hObject);
  }
}

namespace {
// Rows of random pixels ('#' dark).
std::vector<std::string> RandomRows(int w, int h, unsigned seed) {
  std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
  for (auto& row : rows)
    for (char& c : row) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) & 1) c = '#';
    }
  return rows;
}

// The work bitmap of the rows, written as raw device bits (1 = white, rows padded to 16 bits).
void MakeWorkRaw(CBarcodeSymbol& s, const std::vector<std::string>& rows) {
  const int w = int(rows[0].size()), h = int(rows.size());
  ASSERT_EQ(1, s.CreateWorkBitmap(w, h));
  const int stride = (w + 15) / 16 * 2;
  std::vector<BYTE> bits(size_t(stride) * size_t(h), 0xFF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[size_t(y)][size_t(x)] == '#') bits[size_t(y) * stride + size_t(x / 8)] &= BYTE(~(0x80 >> (x % 8)));
  ASSERT_EQ(LONG(bits.size()), SetBitmapBits(HBITMAP(s.m_workBitmap.m_hObject), DWORD(bits.size()), bits.data()));
}

// The turn as the symbol object defines it, pixel by pixel.
std::vector<std::string> TurnRows(const std::vector<std::string>& rows, int angle) {
  const int W = int(rows[0].size()), H = int(rows.size());
  const bool quarter = angle != 180;
  std::vector<std::string> out(size_t(quarter ? W : H), std::string(size_t(quarter ? H : W), '.'));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const char c = rows[size_t(y)][size_t(x)];
      if (angle == 90) out[size_t(x)][size_t(H - 1 - y)] = c;
      else if (angle == 180) out[size_t(H - 1 - y)][size_t(W - 1 - x)] = c;
      else out[size_t(W - 1 - x)][size_t(y)] = c;
    }
  return out;
}

// BlitRotated as first written, with one GDI call per pixel: every pixel read from the
// work DC and written to the turned bitmap's DC, then one stretch onto the target.
BOOL SpecifiedBlitRotated(CBarcodeSymbol& s, int x, int y, int cx, int cy, int angle, DWORD rop) {
  BITMAP bm;
  if (!s.m_workBitmap.GetBitmap(&bm)) return 0;
  const int W = bm.bmWidth, H = bm.bmHeight;
  const bool quarter = angle == 90 || angle == 270;
  HDC temp = CreateCompatibleDC(nullptr);
  HBITMAP turned = CreateBitmap(quarter ? H : W, quarter ? W : H, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(temp, turned);
  for (int py = 0; py < H; ++py)
    for (int px = 0; px < W; ++px) {
      const COLORREF c = s.m_workDC.GetPixel(px, py);
      if (angle == 90) SetPixel(temp, H - 1 - py, px, c);
      else if (angle == 180) SetPixel(temp, W - 1 - px, H - 1 - py, c);
      else SetPixel(temp, py, W - 1 - px, c);
    }
  const BOOL result = StretchBlt(s.m_pDC->m_hDC, s.m_rect.left, s.m_rect.top, s.m_rect.right - s.m_rect.left,
                                 s.m_rect.bottom - s.m_rect.top, temp, x, y, cx, cy, rop);
  s.ReleaseWorkBitmap();
  SelectObject(temp, old);
  DeleteObject(turned);
  DeleteDC(temp);
  return result;
}

// Every record of an enhanced metafile, as bytes.
int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM p) {
  auto* out = reinterpret_cast<std::vector<std::vector<BYTE>>*>(p);
  const BYTE* b = reinterpret_cast<const BYTE*>(rec);
  out->emplace_back(b, b + rec->nSize);
  return 1;
}

std::vector<std::vector<BYTE>> RecordsOf(HENHMETAFILE emf) {
  std::vector<std::vector<BYTE>> records;
  EnumEnhMetaFile(nullptr, emf, CollectRecord, &records, nullptr);
  return records;
}

// A 32-bit DIB section target with the bits at hand.
struct ColourTarget {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* bits = nullptr;
  int width, height;
  ColourTarget(int w, int h) : width(w), height(h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* p = nullptr;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<DWORD*>(p);
    old = SelectObject(dc, bitmap);
    std::memset(bits, 0x5A, size_t(w) * size_t(h) * 4);
  }
  ~ColourTarget() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<DWORD> pixels() const { return std::vector<DWORD>(bits, bits + size_t(width) * size_t(height)); }
};
}  // namespace

// The turn in memory gives exactly the pixels of the pixel-by-pixel turn, for every angle, odd
// and aligned sizes, and bands of any height (the band budget crossed many times).
TEST(DeviceOutput, BlitRotatedGivesThePixelsOfThePixelByPixelTurn) {
  const int sizes[][2] = {{1, 1},   {3, 2},  {2, 3},   {8, 8},     {9, 17},   {31, 33},  {32, 1},
                          {1, 32},  {33, 65}, {64, 64}, {100, 37}, {257, 129}, {15, 700}, {700, 15},
                          {16, 16}, {17, 1}, {1, 17}};
  const size_t saved = symbol_tuning::g_turnBandBytes;
  unsigned seed = 7;
  for (size_t budget : {saved, size_t(1), size_t(100)}) {
    symbol_tuning::g_turnBandBytes = budget;
    for (const auto& size : sizes)
      for (int angle : {90, 180, 270}) {
        const int w = size[0], h = size[1];
        const std::vector<std::string> rows = RandomRows(w, h, ++seed);
        const std::vector<std::string> want = TurnRows(rows, angle);
        const int tw = int(want[0].size()), th = int(want.size());
        SymbolUnderTest t(BarcodeQr, "");
        MakeWorkRaw(t.sym, rows);
        MonoCanvas target(tw, th);
        CDC dc;
        dc.Attach(target.dc());
        t.sym.m_pDC = &dc;
        t.sym.m_rect = RECT{0, 0, tw, th};
        EXPECT_TRUE(t.sym.BlitRotated(0, 0, tw, th, angle, SRCCOPY));
        dc.Detach();
        t.sym.m_pDC = &t.screenDC;
        const Raster r = target.read();
        std::vector<std::string> got;
        for (int y = 0; y < th; ++y) got.push_back(r.row(y));
        EXPECT_EQ(want, got) << w << " x " << h << " by " << angle << ", budget " << budget;
        EXPECT_EQ(nullptr, t.sym.m_workDC.m_hDC);
      }
  }
  symbol_tuning::g_turnBandBytes = saved;
}

// The same turn against the specified calls: the same metafile records, and the same colour
// pixels on a target with its own text and background colours and a shrinking stretch.
TEST(DeviceOutput, BlitRotatedMatchesTheSpecifiedCallsOnMetafilesAndColourTargets) {
  unsigned seed = 99;
  for (const auto& size : {std::pair<int, int>{3, 2}, {9, 17}, {33, 20}, {40, 7}})
    for (int angle : {90, 180, 270}) {
      const std::vector<std::string> rows = RandomRows(size.first, size.second, ++seed);
      const bool quarter = angle != 180;
      const int tw = quarter ? size.second : size.first, th = quarter ? size.first : size.second;
      HENHMETAFILE emf[2];
      std::vector<DWORD> colour[2];
      for (int pass = 0; pass < 2; ++pass) {
        SymbolUnderTest t(BarcodeQr, "");
        MakeWorkRaw(t.sym, rows);
        CDC meta;
        meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
        t.sym.m_pDC = &meta;
        t.sym.m_rect = RECT{3, 4, 3 + 2 * tw, 4 + 3 * th};
        if (pass == 0)
          SpecifiedBlitRotated(t.sym, 0, 0, tw, th, angle, SRCCOPY);
        else
          t.sym.BlitRotated(0, 0, tw, th, angle, SRCCOPY);
        emf[pass] = CloseEnhMetaFile(meta.Detach());

        MakeWorkRaw(t.sym, rows);
        ColourTarget target(tw + 4, th + 4);
        SetTextColor(target.dc, RGB(200, 30, 10));
        SetBkColor(target.dc, RGB(10, 40, 220));
        CDC dc;
        dc.Attach(target.dc);
        t.sym.m_pDC = &dc;
        t.sym.m_rect = RECT{1, 2, 1 + (tw + 1) / 2, 2 + (th + 1) / 2};
        if (pass == 0)
          SpecifiedBlitRotated(t.sym, 0, 0, tw, th, angle, SRCCOPY);
        else
          t.sym.BlitRotated(0, 0, tw, th, angle, SRCCOPY);
        dc.Detach();
        t.sym.m_pDC = &t.screenDC;
        colour[pass] = target.pixels();
      }
      EXPECT_EQ(RecordsOf(emf[0]), RecordsOf(emf[1])) << size.first << " x " << size.second << " by " << angle;
      EXPECT_EQ(colour[0], colour[1]) << size.first << " x " << size.second << " by " << angle;
      DeleteEnhMetaFile(emf[0]);
      DeleteEnhMetaFile(emf[1]);
    }
}

namespace {
// A work bitmap of 2^22 x 2 black dots: 1 MB as it is, 2^22 rows of at least 4 bytes turned.
const int kLong = 1 << 22;

void MakeLongWork(SymbolUnderTest& t) {
  ASSERT_EQ(1, t.sym.CreateWorkBitmap(kLong, 2));
  PatBlt(t.sym.m_workDC.m_hDC, 0, 0, kLong, 2, BLACKNESS);
}

// The turn of the long work bitmap onto an 8 x 8 target; what reached it.
std::string TurnLongOnto8x8(SymbolUnderTest& t, BOOL* result) {
  MonoCanvas target(8, 8);
  CDC dc;
  dc.Attach(target.dc());
  t.sym.m_pDC = &dc;
  t.sym.m_rect = RECT{0, 0, 8, 8};
  *result = TRUE;
  EXPECT_NO_THROW(*result = t.sym.BlitRotated(0, 0, 2, kLong, 90, SRCCOPY));
  dc.Detach();
  t.sym.m_pDC = &t.screenDC;
  std::string all;
  const Raster r = target.read();
  for (int y = 0; y < 8; ++y) all += r.row(y);
  return all;
}
}  // namespace

// With room for the turned bitmap but little else (no other piece of 16 MB), the turn needs no
// full-size buffers: it turns the pixels as specified, or fails as specified (0, nothing drawn,
// the work bitmap kept); no exception leaves it.
TEST(DeviceOutput, BlitRotatedNeedsNoFullSizeBuffers) {
  SymbolUnderTest t(BarcodeQr, "");
  MakeLongWork(t);
  // Keep 20 MB for the turned bitmap, take the rest of the address space in 8 MB pieces, then
  // give back the 20 MB and every other one of the last eight pieces.
  void* room = VirtualAlloc(nullptr, 20 << 20, MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(nullptr, room);
  std::vector<void*> taken;
  while (void* p = VirtualAlloc(nullptr, 8 << 20, MEM_RESERVE, PAGE_NOACCESS)) taken.push_back(p);
  VirtualFree(room, 0, MEM_RELEASE);
  for (size_t i = 0; i < 8 && i < taken.size(); i += 2) {
    VirtualFree(taken[taken.size() - 1 - i], 0, MEM_RELEASE);
    taken[taken.size() - 1 - i] = nullptr;
  }
  BOOL result;
  const std::string drawn = TurnLongOnto8x8(t, &result);
  for (void* p : taken)
    if (p) VirtualFree(p, 0, MEM_RELEASE);
  if (result) {
    EXPECT_EQ(std::string(64, '#'), drawn) << "the turned symbol";
    EXPECT_EQ(nullptr, t.sym.m_workDC.m_hDC);
  } else {
    EXPECT_EQ(std::string(64, '.'), drawn) << "nothing drawn";
    EXPECT_NE(nullptr, t.sym.m_workDC.m_hDC) << "the work bitmap stays";
  }
}

// When the turned bitmap cannot be made (the bitmaps' memory is taken up), the turn returns 0,
// draws nothing and keeps the work bitmap.
TEST(DeviceOutput, BlitRotatedFailsAsSpecifiedWhenTheTurnedBitmapCannotBeMade) {
  SymbolUnderTest t(BarcodeQr, "");
  MakeLongWork(t);
  std::vector<HBITMAP> ballast;  // 8 MB each, until no more can be made
  while (HBITMAP b = CreateBitmap(4096, 16384, 1, 1, nullptr)) ballast.push_back(b);
  BOOL result;
  const std::string drawn = TurnLongOnto8x8(t, &result);
  for (HBITMAP b : ballast) DeleteObject(b);
  EXPECT_EQ(0, result);
  EXPECT_EQ(std::string(64, '.'), drawn) << "nothing drawn";
  EXPECT_NE(nullptr, t.sym.m_workDC.m_hDC) << "the work bitmap stays";
}

TEST(DeviceOutput, UnturnedBlitStretchesOverTheRectangleAndEndsTheWorkBitmap) {
  SymbolUnderTest t(BarcodeQr, "");
  MakeWork(t.sym, {"#.", ".#"});
  CDC meta;
  meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  t.sym.m_pDC = &meta;
  t.sym.m_rect = RECT{5, 6, 25, 46};
  t.sym.BlitToTarget(0, 0, 2, 2, SRCCOPY);
  t.sym.m_pDC = &t.screenDC;
  HENHMETAFILE emf = CloseEnhMetaFile(meta.Detach());
  std::vector<MetaOp> ops = ReadEnhMetafile(emf);
  DeleteEnhMetaFile(emf);
  ASSERT_EQ(1u, ops.size());
  EXPECT_EQ(MetaOp::Stretch, ops[0].kind);
  EXPECT_EQ(5, ops[0].dest.left);
  EXPECT_EQ(6, ops[0].dest.top);
  EXPECT_EQ(25, ops[0].dest.right);
  EXPECT_EQ(46, ops[0].dest.bottom);
  EXPECT_EQ(2, ops[0].srcWidth);
  EXPECT_EQ(2, ops[0].srcHeight);
  EXPECT_EQ(DWORD(SRCCOPY), ops[0].rop);
  EXPECT_EQ(nullptr, t.sym.m_workDC.m_hDC);
}

TEST(DeviceOutput, HumanReadableDigitsAreSpreadEvenly) {
  CBarcodeSymbol s;
  s.m_strData = "4901234567894";
  s.m_workDC.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  RECT r = {0, 65, 145, 100};
  s.DrawHumanReadable(&r, "Centry");
  EXPECT_EQ(nullptr, s.m_font.m_hObject) << "the font lives only inside the call";
  HENHMETAFILE emf = CloseEnhMetaFile(s.m_workDC.Detach());
  std::vector<MetaOp> ops = ReadEnhMetafile(emf);
  DeleteEnhMetaFile(emf);
  ASSERT_EQ(13u, ops.size());
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(std::string(1, "4901234567894"[i]), ops[size_t(i)].text);
    EXPECT_EQ(i * 11, ops[size_t(i)].x);
    EXPECT_EQ(65, ops[size_t(i)].y);
    EXPECT_EQ("Centry", ops[size_t(i)].fontFace);
    EXPECT_EQ(36, ops[size_t(i)].fontHeight);
  }

  // Empty data draws nothing; no face means "OCRB".
  s.m_strData.Empty();
  s.m_workDC.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  s.DrawHumanReadable(&r, nullptr);
  emf = CloseEnhMetaFile(s.m_workDC.Detach());
  EXPECT_TRUE(ReadEnhMetafile(emf).empty());
  DeleteEnhMetaFile(emf);
}

namespace {
// The digits as first written, with one GDI call per glyph: one TextOut per byte into a
// work bitmap holding the rows.
Raster SpecifiedHumanReadable(const std::vector<std::string>& rows, const std::string& data, const RECT& rect,
                              const char* face) {
  const int w = int(rows[0].size()), h = int(rows.size());
  MonoCanvas canvas(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[size_t(y)][size_t(x)] == '#') SetPixel(canvas.dc(), x, y, RGB(0, 0, 0));
  HFONT font = CreateFontA(36, 24, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face ? face : "OCRB");
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  const int n = int(data.size());
  if (n > 0) {
    const int pitch = (rect.right - rect.left) / n;
    for (int i = 0; i < n; ++i) TextOutA(canvas.dc(), rect.left + i * pitch, rect.top, &data[size_t(i)], 1);
  }
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
  return canvas.read();
}
}  // namespace

// The digits reach the work bitmap with exactly the pixels of one TextOut per byte: every digit
// and other bytes, cells wider and narrower than the glyphs (overlapping), cells cut off at every
// edge, over bars already drawn, in the default face and others.
TEST(DeviceOutput, HumanReadableGivesThePixelsOfOneTextOutPerByte) {
  struct Case {
    int w, h;
    std::string data;
    RECT rect;
    const char* face;
  } cases[] = {
      {335, 142, "4901234567894", {0, 107, 335, 142}, nullptr},
      {335, 142, "490123456789", {0, 107, 335, 142}, nullptr},
      {240, 102, "4901234567894", {0, 67, 240, 102}, nullptr},  // cells narrower than the glyphs
      {145, 92, "0123456789", {0, 57, 145, 92}, nullptr},
      {201, 142, "49012347", {0, 107, 201, 142}, "Centry"},
      {100, 60, "8", {0, 30, 100, 60}, nullptr},
      {90, 50, "12345678", {-13, 30, 77, 65}, nullptr},  // cut off on the left, right and bottom
      {90, 50, "90", {40, -12, 100, 20}, nullptr},        // and at the top
      {120, 70, "A-Z $%\x82\xA0", {0, 20, 120, 55}, nullptr},
      {3000, 80, "036000291452", {0, 45, 3000, 80}, nullptr},
      {335, 142, "4901234567894", {0, 107, 335, 142}, "Tahoma"},
  };
  unsigned seed = 5;
  for (const Case& c : cases) {
    const std::vector<std::string> rows = RandomRows(c.w, c.h, ++seed);
    const Raster want = SpecifiedHumanReadable(rows, c.data, c.rect, c.face);
    CBarcodeSymbol s;
    s.m_strData = CString(c.data.data(), int(c.data.size()));
    MakeWorkRaw(s, rows);
    s.DrawHumanReadable(&c.rect, c.face);
    EXPECT_EQ(nullptr, s.m_font.m_hObject);
    const Raster got = RasterFromBitmap(HBITMAP(s.m_workBitmap.m_hObject));
    ASSERT_EQ(want.width, got.width);
    int differ = 0;
    for (size_t i = 0; i < want.dark.size(); ++i) differ += want.dark[i] != got.dark[i];
    EXPECT_EQ(0, differ) << c.data << " over " << c.w << " x " << c.h;
    // A second time (the glyphs drawn before) gives the same.
    MakeWorkRaw(s, rows);
    s.DrawHumanReadable(&c.rect, c.face);
    EXPECT_EQ(want.dark, RasterFromBitmap(HBITMAP(s.m_workBitmap.m_hObject)).dark) << c.data;
  }
}

TEST(DeviceOutput, AllocDibKeepsABufferOfTheSameSizeAndZeroesIt) {
  CBarcodeSymbol s;
  BYTE* first = s.AllocDib(64);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(64, s.m_nDibSize);
  first[10] = 7;
  CBitmap* firstBitmap = s.m_pDibBitmap;
  ASSERT_NE(nullptr, firstBitmap);
  BYTE* again = s.AllocDib(64);
  EXPECT_EQ(first, again);
  EXPECT_EQ(0, again[10]);
  ASSERT_NE(nullptr, s.m_pDibBitmap);
  BYTE* bigger = s.AllocDib(128);
  EXPECT_EQ(128, s.m_nDibSize);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(0, bigger[i]);
}

TEST(DeviceOutput, BlitDibShowsTheFirstStoredRowOnTopAndNothingWithoutAnImage) {
  SymbolUnderTest t(BarcodePdf417, "");
  // An all-zero buffer (the kit wrote no image) draws nothing.
  t.sym.AllocDib(48);
  MonoCanvas target(8, 4);
  CDC dc;
  dc.Attach(target.dc());
  t.sym.m_pDC = &dc;
  t.sym.m_rect = RECT{0, 0, 8, 4};
  EXPECT_EQ(1, t.sym.BlitDib(SRCCOPY, 48));
  EXPECT_EQ(std::string("........"), target.read().row(0));

  // 8 × 2 pixels, rows of 4 bytes, 0 bits dark: the first row dark, the second light.
  BYTE* dib = t.sym.AllocDib(48 + 8);
  BITMAPINFOHEADER h{};
  h.biSize = 40, h.biWidth = 8, h.biHeight = 2, h.biPlanes = 1, h.biBitCount = 1, h.biSizeImage = 8;
  memcpy(dib, &h, sizeof h);
  const BYTE rows[8] = {0x00, 0, 0, 0, 0xFF, 0, 0, 0};
  memcpy(dib + 48, rows, sizeof rows);
  EXPECT_EQ(1, t.sym.BlitDib(SRCCOPY, 48));
  dc.Detach();
  Raster r = target.read();
  EXPECT_EQ(std::string("########"), r.row(0));
  EXPECT_EQ(std::string("########"), r.row(1));
  EXPECT_EQ(std::string("........"), r.row(2));
  EXPECT_EQ(std::string("........"), r.row(3));
  EXPECT_NE(nullptr, t.sym.m_pDibBitmap->m_hObject) << "the bitmap stays with the object";
}
