// The printer command of every symbology, and how it is written into metafiles.
#include <gtest/gtest.h>

#include <cstring>

#include "symbol_fixture.h"

namespace {
struct CommandCase {
  const char* name;
  short type;
  int p1, p2, p3, p4, p5, p6, p7, p8, qrLevel;
  const char* postId;
  const char* data;
  int dataMatrixSide;
  const char* want;
};

// ESC is written \x1b; a following hex digit needs the string split ("\x1b" "B").
const CommandCase kCases[] = {
    {"code39 1:2", BarcodeCode39, 3, 100, 0, 0, 0, 0, 0, 0, 0, "", "ABC", 0, "\x1b" "D103100ABC"},
    {"nw7 framed", BarcodeNw7, 2, 80, 0, 0, 0, 0, 1, 0, 0, "", "12345", 0, "\x1b" "B002080A12345A"},
    {"nw7 as entered", BarcodeNw7, 3, 100, 0, 0, 0, 0, 2, 0, 0, "", "C12D", 0, "\x1b" "BD003100C12D"},
    {"itf given widths", BarcodeItf, 2, 100, 1, 3, 1, 3, 3, 0, 0, "", "1234", 0,
     "\x1b" "BT202060206\x1b" "BW021001234"},
    {"width above 99", BarcodeCode39, 12, 100, 1, 9, 1, 3, 3, 0, 0, "", "A", 0,
     "\x1b" "BT1121081236\x1b" "BW12100A"},
    {"jan13 neither", BarcodeJan13, 3, 100, 0, 0, 0, 0, 2, 0, 0, "", "490123456789", 0,
     "\x1b" "B303100490123456789"},
    {"jan8 text", BarcodeJan8, 2, 60, 0, 0, 0, 0, 0, 0, 0, "", "4901234", 0, "\x1b" "BD4020604901234"},
    {"upc-a guards", BarcodeUpcA, 2, 60, 0, 0, 0, 0, 1, 0, 0, "", "01234567890", 0,
     "\x1b" "Dh0206001234567890"},
    {"upc-e text", BarcodeUpcE, 2, 60, 0, 0, 0, 0, 0, 0, 0, "", "0123456", 0, "\x1b" "BDe020600123456"},
    {"code93 length", BarcodeCode93, 2, 50, 0, 0, 0, 0, 0, 0, 0, "", "abc", 0, "\x1b" "BC0205003abc"},
    {"code128", BarcodeCode128, 2, 50, 0, 0, 0, 0, 0, 0, 0, "", "ABC", 0, "\x1b" "BG02050ABC"},
    {"ean128 option", BarcodeEan128, 2, 50, 0, 0, 0, 0, 1, 0, 0, "", "0112345678901231", 0,
     "\x1b" "BI020501" "0112345678901231"},
    {"pdf417", BarcodePdf417, 3, 9, 10, 5, 2, 0, 5, 0, 0, "", "ABC", 0, "\x1b" "2D10,03,09,2,05,10,5\x1b" "DN3,ABC"},
    {"qr model 2 auto", BarcodeQr, 4, 0, 0, 0, 0, 0, 1, 0, 1, "", "ABC", 0, "\x1b" "2D30,M,4,1,0\x1b" "DN3,ABC"},
    {"qr model 2 alnum", BarcodeQr, 4, 0, 0, 0, 0, 0, 1, 3, 1, "", "ABC", 0, "\x1b" "2D30,M,4,0,0\x1b" "DS2,ABC"},
    {"qr model 1 bytes", BarcodeQr, 4, 0, 0, 0, 0, 0, 0, 1, 3, "", "ABC", 0, "\x1b" "2D31,H,4,1,0\x1b" "DN3,ABC"},
    {"micro qr numeric", BarcodeQr, 3, 0, 0, 0, 0, 0, 2, 1, 0, "", "123", 0, "\x1b" "2D32,L,3\x1b" "DS1,123"},
    {"qr no model", BarcodeQr, 3, 0, 0, 0, 0, 0, 7, 0, 0, "", "ABC", 0, "ABC"},
    // MaxiCode: service class PARAM3, then country code PARAM1; PARAM2 has no part.
    {"maxicode mode 2", BarcodeMaxiCode, 840, 555, 7, 0, 0, 0, 0, 0, 0, "12345", "ABC", 0,
     "\x1b" "2D20,2,007,840,12345\x1b" "DN3,ABC"},
    {"maxicode mode 3", BarcodeMaxiCode, 276, 555, 3, 0, 0, 0, 1, 0, 0, "AB1DEF", "ABC", 0,
     "\x1b" "2D20,3,003,276,AB1DEF\x1b" "DN3,ABC"},
    {"maxicode mode 4", BarcodeMaxiCode, 840, 555, 7, 0, 0, 0, 2, 0, 0, "12345", "ABC", 0, "\x1b" "2D20,4\x1b" "DN3,ABC"},
    {"data matrix", BarcodeDataMatrix, 4, 0, 0, 0, 0, 0, 0, 0, 0, "", "ABC", 10, "\x1b" "2D25,10,10,4\x1b" "DN3,ABC"},
    {"kanji bytes", BarcodeDataMatrix, 2, 0, 0, 0, 0, 0, 1, 0, 0, "", "\x8a\xbf", 12,
     "\x1b" "2D25,12,12,2\x1b" "DN2,\x8a\xbf"},
};

void Apply(CBarcodeSymbol& s, const CommandCase& c) {
  s.m_nType = c.type;
  SymbolSettings& p = s.m_settings;
  p.PARAM1 = c.p1, p.PARAM2 = c.p2, p.PARAM3 = c.p3, p.PARAM4 = c.p4, p.PARAM5 = c.p5, p.PARAM6 = c.p6;
  p.PARAM7 = c.p7, p.PARAM8 = c.p8, p.QRLEVEL = c.qrLevel;
  std::memset(p.POSTID, 0, sizeof p.POSTID);
  std::memcpy(p.POSTID, c.postId, std::strlen(c.postId));
  s.m_strData = c.data;
}

std::string Wrapped(const std::string& command, int rotation) {
  static const char* const kHead[4] = {"", "\x1b%7", "\x1b%6", "\x1b%5"};
  return rotation >= 1 && rotation <= 3 ? kHead[rotation] + command + "\x1b%0" : command;
}

std::string Str(const CString& s) { return std::string(static_cast<const char*>(s), size_t(s.GetLength())); }

// The command written by EmitPrinterCommandText into an enhanced metafile.
std::vector<MetaOp> Emit(CBarcodeSymbol& s, const RECT& rect) {
  CDC meta;
  meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  CDC* previous = s.m_pDC;
  s.m_pDC = &meta;
  s.m_rect = rect;
  s.EmitPrinterCommandText();
  s.m_pDC = previous;
  HENHMETAFILE emf = CloseEnhMetaFile(meta.Detach());
  std::vector<MetaOp> ops = ReadEnhMetafile(emf);
  DeleteEnhMetaFile(emf);
  return ops;
}

// STX, the command, ETX at (left, top) in the invisible one-unit Tahoma, then the symbol.
void ExpectCommandThenSymbol(const std::vector<MetaOp>& ops, const std::string& command, const RECT& rect,
                             COLORREF background) {
  ASSERT_EQ(4u, ops.size());
  const char* const texts[3] = {"\x02", command.c_str(), "\x03"};
  for (int i = 0; i < 3; ++i) {
    const MetaOp& op = ops[size_t(i)];
    ASSERT_EQ(MetaOp::Text, op.kind) << i;
    EXPECT_EQ(std::string(texts[i]), op.text);
    EXPECT_EQ(rect.left, op.x);
    EXPECT_EQ(rect.top, op.y);
    EXPECT_EQ("Tahoma", op.fontFace);
    EXPECT_EQ(1, op.fontHeight);
    EXPECT_EQ(background, op.textColour) << "the text takes the background colour";
    EXPECT_EQ(background, op.bkColour);
  }
  const MetaOp& blit = ops[3];
  ASSERT_EQ(MetaOp::Stretch, blit.kind);
  EXPECT_EQ(rect.left, blit.dest.left);
  EXPECT_EQ(rect.top, blit.dest.top);
  EXPECT_EQ(rect.right, blit.dest.right);
  EXPECT_EQ(rect.bottom, blit.dest.bottom);
  EXPECT_EQ(DWORD(SRCCOPY), blit.rop);
}
}  // namespace

TEST(PrinterCommand, EveryTypeFormatsItsCommand) {
  for (const CommandCase& c : kCases) {
    CBarcodeSymbol s;
    Apply(s, c);
    s.FormatPrinterCommand(c.dataMatrixSide);
    EXPECT_EQ(std::string(c.want), Str(s.m_strCommand)) << c.name;
  }
}

TEST(PrinterCommand, EveryCommandReachesTheMetafileWrappedForItsRotation) {
  const RECT rect = {3, 4, 50, 60};
  for (const CommandCase& c : kCases)
    for (int rotation = 0; rotation <= 4; ++rotation) {
      CBarcodeSymbol s;
      Apply(s, c);
      s.m_settings.ROTATION = rotation;
      s.FormatPrinterCommand(c.dataMatrixSide);
      std::vector<std::string> texts = TextsOf(Emit(s, rect));
      const std::string want = Wrapped(c.want, rotation);
      EXPECT_EQ((std::vector<std::string>{"\x02", want, "\x03"}), texts) << c.name << " " << rotation;
      EXPECT_EQ(want, Str(s.m_strCommand)) << "the wrapped form stays";
    }
}

TEST(PrinterCommand, NothingIsWrittenWhenTheRightEdgeIsZero) {
  CBarcodeSymbol s;
  Apply(s, kCases[0]);
  s.m_settings.ROTATION = 1;
  s.FormatPrinterCommand();
  EXPECT_TRUE(Emit(s, RECT{0, 0, 0, 40}).empty());
  EXPECT_EQ(std::string(kCases[0].want), Str(s.m_strCommand)) << "not wrapped either";
}

TEST(PrinterCommand, UpcASendsTheCheckDigitItsCheckWroteBeyondTheData) {
  CBarcodeSymbol s;
  s.m_nType = BarcodeUpcA;
  s.m_settings.PARAM1 = 2, s.m_settings.PARAM2 = 60, s.m_settings.PARAM7 = 2;
  s.m_strData = "01234567890";
  char* p = s.m_strData.GetBuffer(13);
  p[11] = '5';
  p[12] = '\0';
  s.FormatPrinterCommand();
  EXPECT_EQ(std::string("\x1b" "Bh02060012345678905"), Str(s.m_strCommand));
}

TEST(PrinterCommand, PostalCodeIsReadNoFurtherThanItsField) {
  CBarcodeSymbol s;
  s.m_nType = BarcodeMaxiCode;
  s.m_settings.PARAM1 = 2, s.m_settings.PARAM3 = 1;
  std::memset(s.m_settings.POSTID, '9', sizeof s.m_settings.POSTID);  // no terminator
  s.m_settings.QRLEVEL = 0x41414141;                                    // what follows it in memory
  s.m_strData = "X";
  s.FormatPrinterCommand();
  EXPECT_EQ(std::string("\x1b" "2D20,2,001,002,9999999999999999\x1b" "DN1,X"), Str(s.m_strCommand));
}

TEST(PrinterCommand, RenderWritesTheCommandUnderTheSymbolInAnEnhancedMetafile) {
  for (int rotation = 0; rotation <= 3; ++rotation) {
    SymbolUnderTest t(BarcodeCode39, "ABC");
    t.sym.m_settings.ROTATION = rotation;
    t.sym.Measure();
    const RECT rect = {7, 9, 7 + t.sym.m_cxDisplay, 9 + t.sym.m_cyDisplay};
    CDC meta;
    meta.Attach(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
    meta.SetBkColor(RGB(200, 210, 220));
    meta.SetTextColor(RGB(10, 20, 30));
    t.sym.m_pDC = &meta;
    t.sym.Render(&rect);
    EXPECT_EQ(RGB(10, 20, 30), meta.GetTextColor()) << "the text colour comes back";
    t.sym.m_pDC = &t.screenDC;
    HENHMETAFILE emf = CloseEnhMetaFile(meta.Detach());
    std::vector<MetaOp> ops = ReadEnhMetafile(emf);
    DeleteEnhMetaFile(emf);
    ExpectCommandThenSymbol(ops, Wrapped("\x1b" "D103100ABC", rotation), rect, RGB(200, 210, 220));
  }
}

TEST(PrinterCommand, RenderWritesTheCommandUnderTheSymbolInAWindowsMetafile) {
  for (int rotation = 0; rotation <= 3; ++rotation) {
    SymbolUnderTest t(BarcodeNw7, "12345");
    t.sym.m_settings.PARAM7 = 1;
    t.sym.m_settings.PARAM1 = 2;
    t.sym.m_settings.PARAM2 = 80;
    t.sym.m_settings.ROTATION = rotation;
    t.sym.Measure();
    const RECT rect = {0, 0, t.sym.m_cxDisplay, t.sym.m_cyDisplay};
    std::vector<MetaOp> ops = RenderToWinMetafile(t.sym, rect);
    ExpectCommandThenSymbol(ops, Wrapped("\x1b" "B002080A12345A", rotation), rect, RGB(255, 255, 255));
  }
}

TEST(PrinterCommand, RenderWithRightEdgeZeroDrawsTheSymbolWithoutText) {
  SymbolUnderTest t(BarcodeItf, "1234");
  t.sym.Measure();
  std::vector<MetaOp> ops = RenderToEnhMetafile(t.sym, RECT{0, 0, 0, 40});
  EXPECT_TRUE(TextsOf(ops).empty());
}

TEST(PrinterCommand, TheWrappedFormEndsTheCommandAtItsFirstTerminator) {
  CBarcodeSymbol s;
  s.m_nType = BarcodeQr;
  s.m_settings.PARAM1 = 4, s.m_settings.PARAM7 = 1, s.m_settings.QRLEVEL = 1;
  s.m_strData = CString("AB\0CD", 5);
  s.FormatPrinterCommand();
  EXPECT_EQ(std::string("\x1b" "2D30,M,4,1,0\x1b" "DN5,AB\0CD", 23), Str(s.m_strCommand));
  s.m_settings.ROTATION = 3;
  Emit(s, RECT{0, 0, 10, 10});
  EXPECT_EQ(std::string("\x1b%5\x1b" "2D30,M,4,1,0\x1b" "DN5,AB\x1b%0"), Str(s.m_strCommand));
}

TEST(PrinterCommand, DataMatrixAndMaxiCodeDataEndAtTheirFirstTerminator) {
  CBarcodeSymbol s;
  s.m_nType = BarcodeDataMatrix;
  s.m_settings.PARAM1 = 4;
  s.m_strData = CString("AB\0CD", 5);
  s.FormatPrinterCommand(10);
  EXPECT_EQ(std::string("\x1b" "2D25,10,10,4\x1b" "DN5,AB"), Str(s.m_strCommand));
  s.m_nType = BarcodeMaxiCode;
  s.m_settings.PARAM7 = 3;
  s.FormatPrinterCommand();
  EXPECT_EQ(std::string("\x1b" "2D20,5\x1b" "DN5,AB"), Str(s.m_strCommand));
}
