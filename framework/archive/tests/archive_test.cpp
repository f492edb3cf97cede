// CArchive over a memory stream: numbers, the three string prefixes, the UTF-16 reading form,
// and the end-of-file error of short and lying streams.
#include <gtest/gtest.h>

#include <string>

#include "archive.h"

namespace {
IStream* NewStream(const std::string& bytes = std::string()) {
  IStream* s = nullptr;
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &s));
  if (!bytes.empty()) s->Write(bytes.data(), ULONG(bytes.size()), nullptr);
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  return s;
}

std::string BytesOf(IStream* s) {
  STATSTG st{};
  s->Stat(&st, STATFLAG_NONAME);
  std::string bytes(size_t(st.cbSize.QuadPart), '\0');
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  if (!bytes.empty()) s->Read(&bytes[0], ULONG(bytes.size()), &got);
  return bytes;
}

std::string Stored(const CString& text) {
  IStream* s = NewStream();
  {
    CFile file(s);
    CArchive ar(&file, CArchive::store);
    ar << text;
  }
  std::string bytes = BytesOf(s);
  s->Release();
  return bytes;
}

// Loads one string; the cause of the archive's exception, or CArchiveException::none.
int Load(const std::string& bytes, CString& text) {
  IStream* s = NewStream(bytes);
  CFile file(s);
  s->Release();
  CArchive ar(&file, CArchive::load);
  try {
    ar >> text;
  } catch (CException* e) {
    auto* archive = dynamic_cast<CArchiveException*>(e);
    int cause = archive ? archive->m_cause : -1;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}

std::string Le16(unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
std::string Le32(unsigned long v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
}  // namespace

TEST(Archive, NumbersAreLittleEndianAndReadBack) {
  IStream* s = NewStream();
  {
    CFile file(s);
    CArchive ar(&file, CArchive::store);
    ar << short(-2) << BYTE(7) << DWORD(0x01020304) << WORD(0xABCD);
  }
  EXPECT_EQ(std::string("\xFE\xFF\x07\x04\x03\x02\x01\xCD\xAB", 9), BytesOf(s));
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  CFile file(s);
  CArchive ar(&file, CArchive::load);
  short n;
  BYTE b;
  DWORD dw;
  WORD w;
  ar >> n >> b >> dw >> w;
  EXPECT_EQ(-2, n);
  EXPECT_EQ(7, b);
  EXPECT_EQ(0x01020304u, dw);
  EXPECT_EQ(0xABCD, w);
  EXPECT_EQ(0u, ar.Read(&b, 1)) << "every byte was read";
  s->Release();
}

TEST(Archive, StringPrefixGrowsAt255And65534Bytes) {
  struct Case {
    int length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, "\xFF" + Le16(255)},
      {65533, "\xFF" + Le16(65533)},
      {65534, "\xFF\xFF\xFF" + Le32(65534)},
      {70000, "\xFF\xFF\xFF" + Le32(70000)},
  };
  for (const Case& c : cases) {
    const CString text('x', c.length);
    const std::string bytes = Stored(text);
    EXPECT_EQ(c.prefix, bytes.substr(0, c.prefix.size())) << c.length;
    EXPECT_EQ(c.prefix.size() + size_t(c.length), bytes.size()) << c.length;
    CString back;
    ASSERT_EQ(CArchiveException::none, Load(bytes, back)) << c.length;
    EXPECT_EQ(text, back) << c.length;
  }
}

TEST(Archive, JapaneseTextIsStoredAsItsAnsiBytes) {
  const CString text = "バーコード123";
  EXPECT_EQ(std::string("\x0D") + static_cast<const char*>(text), Stored(text));
}

TEST(Archive, Utf16FormLoadsConvertedToTheAnsiCodePage) {
  // "バーコード" as five UTF-16 code units after the marker 0xFF 0xFFFE and a one-byte count.
  const std::string units = Le16(0x30D0) + Le16(0x30FC) + Le16(0x30B3) + Le16(0x30FC) + Le16(0x30C9);
  CString text;
  ASSERT_EQ(CArchiveException::none, Load("\xFF" + Le16(0xFFFE) + "\x05" + units, text));
  EXPECT_EQ(CString("バーコード"), text);
  // The count after the marker follows the same rules: 0xFF and a uint16.
  std::string many;
  for (int i = 0; i < 300; ++i) many += Le16('A');
  ASSERT_EQ(CArchiveException::none, Load("\xFF" + Le16(0xFFFE) + "\xFF" + Le16(300) + many, text));
  EXPECT_EQ(CString('A', 300), text);
}

TEST(Archive, ShortAndLyingStreamsRaiseEndOfFile) {
  const std::string cases[] = {
      "",                                  // no prefix
      "\xFF\x01",                          // half a uint16
      "\x05" "abcd",                       // one byte short
      "\xFF" + Le16(300) + "abc",          // the uint16 count lies
      "\xFF\xFF\xFF" + Le32(0x10000000u) + "abc",  // the uint32 count lies by 256 megabytes
      "\xFF\xFF\xFF" + Le32(0xFFFFFFF0u) + "abc",  // beyond any string
      "\xFF" + Le16(0xFFFE) + "\x03" + Le16('a'),  // fewer UTF-16 units than counted
      "\xFF" + Le16(0xFFFE) + "\xFF\xFF\xFF" + Le32(0x80000000u),  // units beyond any string
  };
  for (const std::string& bytes : cases) {
    CString text = "kept";
    EXPECT_EQ(CArchiveException::endOfFile, Load(bytes, text)) << bytes.size();
    EXPECT_EQ(CString("kept"), text);
  }
}

TEST(Archive, ASecondUtf16MarkerIsACorruptStream) {
  CString text;
  EXPECT_EQ(CArchiveException::generic, Load("\xFF" + Le16(0xFFFE) + "\xFF" + Le16(0xFFFE) + "\x01" + Le16('a'), text));
}

TEST(Archive, AWriteTheStreamRefusesRaisesFileException) {
  // A stream of a compound file opened for reading only refuses every write.
  IStorage* stg = nullptr;
  ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, &stg));
  IStream* s = nullptr;
  ASSERT_EQ(S_OK, stg->CreateStream(L"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s));
  s->Release();
  ASSERT_EQ(S_OK, stg->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s));
  CFile file(s);
  s->Release();
  CArchive ar(&file, CArchive::store);
  bool raised = false;
  try {
    ar << CString("abc");
  } catch (CException* e) {
    raised = dynamic_cast<CFileException*>(e) != nullptr;
    e->Delete();
  }
  EXPECT_TRUE(raised);
  file.Detach()->Release();
  stg->Release();
}
