// The "Contents" stream of a DRUV document, byte for byte: the layout of a new document, the
// three length prefixes of the data text, the UTF-16 reading form, streams that end early, and
// store → load → store.
#include <gtest/gtest.h>

#include "druv_test_support.h"

namespace {
// A new document: type 0, PARAM1 = 3, PARAM2 = 100, every other byte zero, an empty text.
const std::string kNewDocument = std::string("\x00\x00", 2) + Le32(3) + Le32(100) + std::string(52, '\0') +
                                 std::string("\x00", 1);
}  // namespace

TEST(DruvContents, NewDocumentStoresSixtyThreeBytes) {
  DocHolder d;
  EXPECT_TRUE(d->OnNewDocument());
  EXPECT_EQ(0, d->m_nBarType);
  EXPECT_EQ(0, d->m_pSymbol->m_nType);
  EXPECT_TRUE(d->m_strBarData.IsEmpty());
  const std::string bytes = StoredBytes(d.doc);
  ASSERT_EQ(63u, bytes.size());
  EXPECT_EQ(kNewDocument, bytes);
}

TEST(DruvContents, FieldsLieAtTheirOffsets) {
  DocHolder d;
  d->m_nBarType = -2;
  SymbolSettings& s = d->m_pSymbol->m_settings;
  s.PARAM1 = 1, s.PARAM2 = 2, s.PARAM3 = 3, s.PARAM4 = 4, s.PARAM5 = 5, s.PARAM6 = 6, s.PARAM7 = 7, s.PARAM8 = 8;
  s.RESOLUTION = 0x0A0B0C0D, s.ROTATION = 3, s.QRLEVEL = 2;
  memcpy(s.POSTID, "123456789\0garbag", 16);  // the bytes after the terminator are stored too
  d->m_strBarData = "DATA";
  std::string expected = Le16(0xFFFE);
  for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 0x0A0B0C0D, 3, 2}) expected += Le32(unsigned(v));
  expected += std::string("123456789\0garbag", 16) + "\x04" "DATA";
  EXPECT_EQ(expected, StoredBytes(d.doc));
}

TEST(DruvContents, TextPrefixesAt254And255And65534Bytes) {
  struct Case {
    int length;
    std::string prefix;
  } const cases[] = {
      {254, "\xFE"},
      {255, "\xFF" + Le16(255)},
      {65533, "\xFF" + Le16(65533)},
      {65534, "\xFF\xFF\xFF" + Le32(65534)},
  };
  for (const Case& c : cases) {
    DocHolder d;
    d->m_strBarData = CString('7', c.length);
    const std::string bytes = StoredBytes(d.doc);
    EXPECT_EQ(c.prefix, bytes.substr(62, c.prefix.size())) << c.length;
    EXPECT_EQ(62 + c.prefix.size() + size_t(c.length), bytes.size()) << c.length;
    DocHolder back;
    ASSERT_EQ(CArchiveException::none, LoadBytes(back.doc, bytes)) << c.length;
    EXPECT_EQ(CString('7', c.length), back->m_strBarData);
  }
}

TEST(DruvContents, StoreWritesTheDocumentsTextNotTheLastDrawnOne) {
  DocHolder d;
  d->m_pSymbol->m_strData = "DRAWN";
  d->m_strBarData = "NOT YET DRAWN";
  EXPECT_EQ("\x0D" "NOT YET DRAWN", StoredBytes(d.doc).substr(62));
}

TEST(DruvContents, LoadSetsTypeSettingsAndBothCopiesOfTheText) {
  SymbolSettings s{};
  s.PARAM1 = 9, s.QRLEVEL = 3;
  memcpy(s.POSTID, "1234", 5);
  DocHolder d;
  ASSERT_EQ(CArchiveException::none,
            LoadBytes(d.doc, Le16(BarcodeQr) + SettingsBytes(s) + "\x0Aバーコード"));
  EXPECT_EQ(BarcodeQr, d->m_nBarType);
  EXPECT_EQ(BarcodeQr, d->m_pSymbol->m_nType);
  EXPECT_EQ(SettingsBytes(s), SettingsBytes(d->m_pSymbol->m_settings));
  EXPECT_EQ(CString("バーコード"), d->m_strBarData);
  EXPECT_EQ(CString("バーコード"), d->m_pSymbol->m_strData);
  EXPECT_FALSE(d->IsModified());

  // Codes outside the known types are loaded as they are.
  ASSERT_EQ(CArchiveException::none, LoadBytes(d.doc, Le16(99) + SettingsBytes(s) + std::string(1, '\0')));
  EXPECT_EQ(99, d->m_pSymbol->m_nType);
}

TEST(DruvContents, Utf16TextLoadsAsCodePage932) {
  // "QRコード" as UTF-16: 0xFF, the marker 0xFFFE, five code units.
  const std::string units = Le16('Q') + Le16('R') + Le16(0x30B3) + Le16(0x30FC) + Le16(0x30C9);
  DocHolder d;
  ASSERT_EQ(CArchiveException::none,
            LoadBytes(d.doc, kNewDocument.substr(0, 62) + "\xFF" + Le16(0xFFFE) + "\x05" + units));
  EXPECT_EQ(CString("QRコード"), d->m_strBarData);
  EXPECT_EQ("\x08" "QRコード", StoredBytes(d.doc).substr(62)) << "stored again in the ANSI form";
}

TEST(DruvContents, StreamsThatEndEarlyFailAndChangeNothing) {
  const std::string full = Le16(BarcodeCode39) + std::string(60, '\x11') + "\x05" "ABCDE";
  const std::string cases[] = {
      "",
      "\x06",                                     // half the type
      full.substr(0, 40),                         // the settings block cut short, no prefix
      full.substr(0, 62),                         // no prefix
      full.substr(0, 66),                         // one byte of text missing
      full.substr(0, 62) + "\xFF" + Le16(300) + "short",
      full.substr(0, 62) + "\xFF\xFF\xFF" + Le32(0x7FFFFFF0) + "lying",
  };
  for (const std::string& bytes : cases) {
    DocHolder d;
    d->m_strBarData = "kept";
    d->m_pSymbol->m_strData = "kept";
    EXPECT_EQ(CArchiveException::endOfFile, LoadBytes(d.doc, bytes)) << bytes.size();
    EXPECT_EQ(0, d->m_nBarType);
    EXPECT_EQ(CString("kept"), d->m_strBarData);
    EXPECT_EQ(CString("kept"), d->m_pSymbol->m_strData);
    EXPECT_EQ(kNewDocument.substr(2, 60), SettingsBytes(d->m_pSymbol->m_settings));
  }
}

TEST(DruvContents, StoreLoadStoreGivesTheSameBytes) {
  struct Case {
    short type;
    int param1, param7, rotation, level;
    const char* postId;
    CString data;
  } const cases[] = {
      {BarcodeNw7, 3, 1, 0, 0, "", "A123B"},
      {BarcodeJan13, 2, 1, 1, 0, "", "4901234567894"},
      {BarcodeQr, 4, 1, 2, 3, "", "QRコード テスト"},
      {BarcodeMaxiCode, 1, 4, 3, 0, "123456789", "MAXI"},
      {BarcodeDataMatrix, 5, 3, 0, 0, "", CString('D', 300)},
      {BarcodePdf417, 2, 0, 1, 2, "", CString('P', 70000)},
  };
  for (const Case& c : cases) {
    DocHolder d;
    d->m_nBarType = c.type;
    SymbolSettings& s = d->m_pSymbol->m_settings;
    s.PARAM1 = c.param1, s.PARAM7 = c.param7, s.ROTATION = c.rotation, s.QRLEVEL = c.level;
    strcpy(s.POSTID, c.postId);
    d->m_strBarData = c.data;
    const std::string first = StoredBytes(d.doc);
    DocHolder back;
    ASSERT_EQ(CArchiveException::none, LoadBytes(back.doc, first)) << c.type;
    EXPECT_EQ(c.type, back->m_pSymbol->m_nType);
    EXPECT_EQ(first, StoredBytes(back.doc)) << c.type;
  }
}
