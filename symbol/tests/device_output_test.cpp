// Size conversion, the work bitmap and its turned and unturned stretch onto the target.
#include <gtest/gtest.h>

#include "symbol_fixture.h"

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
