// Construction, dispatch, the data-error path and the message text of the symbol object.
#include <gtest/gtest.h>

#include <cstring>

#include "symbol_fixture.h"
#include "symbol_strings.h"

namespace {
// The message as the source holds it (compiled to code page 932) and as its bytes.
const char kMessage[] = "バーコードデータ指定エラー";
const char kMessageBytes[] =
    "\x83\x6f\x81\x5b\x83\x52\x81\x5b\x83\x68\x83\x66\x81\x5b\x83\x5e\x8e\x77\x92\xe8\x83\x47\x83\x89\x81\x5b";
}  // namespace

TEST(SymbolObject, NewObjectHasItsDefaults) {
  CBarcodeSymbol s;
  EXPECT_EQ(100, s.m_cxDisplay);
  EXPECT_EQ(100, s.m_cyDisplay);
  EXPECT_EQ(3, s.m_settings.PARAM1);
  EXPECT_EQ(100, s.m_settings.PARAM2);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&s.m_settings);
  for (size_t i = 8; i < sizeof s.m_settings; ++i) EXPECT_EQ(0, b[i]) << i;
  EXPECT_TRUE(s.m_strData.IsEmpty());
  EXPECT_TRUE(s.m_strCommand.IsEmpty());
  EXPECT_TRUE(s.m_strMessage.IsEmpty());
  EXPECT_EQ(nullptr, s.m_pDib);
  EXPECT_EQ(nullptr, s.m_pDibBitmap);
  EXPECT_EQ(0, s.m_nDibSize);
  EXPECT_EQ(nullptr, s.m_workDC.m_hDC);
  EXPECT_EQ(nullptr, s.m_workBitmap.m_hObject);
  EXPECT_EQ(nullptr, s.m_font.m_hObject);
}

TEST(SymbolObject, TypeNamesAreInCodeOrder) {
  EXPECT_STREQ("NW-7", BarcodeTypeNames[BarcodeNw7]);
  EXPECT_STREQ("ITF", BarcodeTypeNames[BarcodeItf]);
  EXPECT_STREQ("MAXI Code", BarcodeTypeNames[BarcodeMaxiCode]);
  EXPECT_STREQ("Data Matrix", BarcodeTypeNames[BarcodeDataMatrix]);
  EXPECT_STREQ("UPC-E", BarcodeTypeNames[BarcodeUpcE]);
}

TEST(SymbolObject, UnknownTypesNeitherMeasureNorDraw) {
  for (short type : {short(14), short(-1)}) {
    SymbolUnderTest t(type, "ABC");
    t.sym.Measure();
    EXPECT_EQ(100, t.sym.m_cxDisplay);
    EXPECT_EQ(100, t.sym.m_cyDisplay);
    EXPECT_TRUE(RenderToEnhMetafile(t.sym, RECT{0, 0, 100, 100}).empty()) << type;
  }
}

TEST(SymbolObject, RenderWithoutRectangleMovesItToTheOrigin) {
  SymbolUnderTest t(14, "");
  RECT r = {10, 20, 110, 70};
  t.sym.Render(&r);
  t.sym.Render(nullptr);
  EXPECT_EQ(0, t.sym.m_rect.left);
  EXPECT_EQ(0, t.sym.m_rect.top);
  EXPECT_EQ(110, t.sym.m_rect.right);
  EXPECT_EQ(70, t.sym.m_rect.bottom);
}

TEST(SymbolObject, MessageLiteralAndLoadedMessageAreTheCodePage932Bytes) {
  ASSERT_EQ(sizeof kMessageBytes, sizeof kMessage);
  EXPECT_EQ(0, std::memcmp(kMessageBytes, kMessage, sizeof kMessage));
  CBarcodeSymbol s;
  ASSERT_TRUE(s.LoadMessage(IDS_BARCODE_DATA_ERROR));
  EXPECT_EQ(CString(kMessageBytes), s.m_strMessage);
  EXPECT_FALSE(s.LoadMessage(61999));
}

TEST(SymbolObject, BadNw7DataSetsTheMessageAndDoesNothingElse) {
  SymbolUnderTest t(BarcodeNw7, "A12XB");
  t.sym.Measure();
  EXPECT_EQ(100, t.sym.m_cxDisplay);
  EXPECT_EQ(100, t.sym.m_cyDisplay);
  EXPECT_EQ(CString(kMessageBytes), t.sym.m_strMessage);
  EXPECT_TRUE(RenderToEnhMetafile(t.sym, RECT{0, 0, 100, 100}).empty());
  EXPECT_TRUE(t.sym.m_strCommand.IsEmpty());
}

TEST(SymbolObject, BadCode39DataLeavesTheMessageAlone) {
  SymbolUnderTest t(BarcodeCode39, "abc");
  t.sym.Measure();
  EXPECT_TRUE(t.sym.m_strMessage.IsEmpty());
  EXPECT_TRUE(RenderToEnhMetafile(t.sym, RECT{0, 0, 100, 100}).empty());
}

TEST(SymbolObject, DataErrorAfterAGoodSymbolKeepsItsSizeAndDrawsNothing) {
  SymbolUnderTest t(BarcodeCode39, "ABC");
  t.sym.Measure();
  const int cx = t.sym.m_cxDisplay, cy = t.sym.m_cyDisplay;
  ASSERT_NE(100, cx);
  const RECT r = {0, 0, cx, cy};
  ASSERT_FALSE(RenderToEnhMetafile(t.sym, r).empty());
  const CString command = t.sym.m_strCommand;
  t.sym.m_strData = "AB-c";
  t.sym.Measure();
  EXPECT_EQ(cx, t.sym.m_cxDisplay);
  EXPECT_EQ(cy, t.sym.m_cyDisplay);
  EXPECT_TRUE(RenderToEnhMetafile(t.sym, r).empty());
  EXPECT_EQ(command, t.sym.m_strCommand) << "the previous command stays";
}

TEST(SymbolObject, DestructorReleasesTheWorkBitmapAndTheDibBitmap) {
  HGDIOBJ workBitmap, dibBitmap;
  HDC workDC;
  {
    SymbolUnderTest t(BarcodeQr, "");
    // A Measure that no Render followed leaves its work bitmap behind.
    ASSERT_EQ(1, t.sym.CreateWorkBitmap(8, 8));
    workBitmap = t.sym.m_workBitmap.m_hObject;
    workDC = t.sym.m_workDC.m_hDC;
    BYTE* dib = t.sym.AllocDib(48 + 8);
    BITMAPINFOHEADER h{};
    h.biSize = 40, h.biWidth = 8, h.biHeight = 2, h.biPlanes = 1, h.biBitCount = 1, h.biSizeImage = 8;
    std::memcpy(dib, &h, sizeof h);
    t.sym.m_rect = RECT{0, 0, 8, 2};
    t.sym.BlitDib(SRCCOPY, 48);
    dibBitmap = t.sym.m_pDibBitmap->m_hObject;
    ASSERT_NE(nullptr, dibBitmap);
  }
  EXPECT_EQ(0u, GetObjectType(workBitmap));
  EXPECT_EQ(0u, GetObjectType(workDC));
  EXPECT_EQ(0u, GetObjectType(dibBitmap));
}

// A turn whose bitmaps cannot be made (JAN-13 of 3,112,915 x 1,041 dots turned by 270 degrees)
// lets no C++ exception out of Render: a host without a catch-all would end.
TEST(SymbolObject, NoExceptionLeavesMeasureOrRender) {
  SymbolUnderTest t(BarcodeJan13, "490123456789");
  t.sym.m_settings.PARAM1 = 32767;
  t.sym.m_settings.PARAM2 = 999;
  t.sym.m_settings.PARAM7 = 0;
  t.sym.m_settings.ROTATION = 3;
  EXPECT_NO_THROW(t.sym.Measure());
  EXPECT_EQ(492, t.sym.m_cxDisplay);
  EXPECT_EQ(1472117, t.sym.m_cyDisplay);
  MonoCanvas target(64, 64);
  CDC dc;
  dc.Attach(target.dc());
  t.sym.m_pDC = &dc;
  const RECT rect = {0, 0, t.sym.m_cxDisplay, t.sym.m_cyDisplay};
  EXPECT_NO_THROW(t.sym.Render(&rect));
  dc.Detach();
  t.sym.m_pDC = &t.screenDC;
}
