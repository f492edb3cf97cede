// The stream form of the property exchange: every length prefix of a string, read back as
// written, and a stream that ends early reported rather than taken as whole.
#include <gtest/gtest.h>
#include <objbase.h>

#include <vector>

#include "propexchange.h"

namespace {

// TRUE ties the memory to the stream, so the final Release frees both.
IStream* NewStream() {
  IStream* s = nullptr;
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &s));
  return s;
}

std::vector<BYTE> Bytes(IStream* s) {
  STATSTG st;
  // STATFLAG_NONAME leaves out the name, which the caller would otherwise have to free.
  s->Stat(&st, STATFLAG_NONAME);
  std::vector<BYTE> b(static_cast<size_t>(st.cbSize.QuadPart));
  LARGE_INTEGER zero = {};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG n = 0;
  if (!b.empty()) s->Read(b.data(), static_cast<ULONG>(b.size()), &n);
  // Back to the start, so that the load that follows in the test reads from the first byte.
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  return b;
}

// The lengths sit on both sides of each change of form. The prefixes are little-endian: 2048 is
// 0x0800, stored as 00 08, and 70000 is 0x00011170, stored as 70 11 01 00.
TEST(StreamPropExchange, StringsOfEveryLengthPrefixRoundTrip) {
  struct Case { int length; std::vector<BYTE> prefix; };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {2048, {0xFF, 0x00, 0x08}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    IStream* s = NewStream();
    CString text;
    for (int i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
    CStreamPropExchange save(s, FALSE);
    ASSERT_TRUE(PX_String(&save, "Text", text, ""));
    std::vector<BYTE> bytes = Bytes(s);
    // Must stop the test on a mismatch, because the next check takes an iterator past the prefix
    // and needs that many bytes.
    ASSERT_EQ(c.prefix.size() + c.length, bytes.size()) << c.length;
    EXPECT_EQ(c.prefix, std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size())) << c.length;
    // Not empty beforehand, so the case of length 0 shows that loading really replaces the text.
    CString back = "old";
    CStreamPropExchange load(s, TRUE);
    ASSERT_TRUE(PX_String(&load, "Text", back, ""));
    EXPECT_TRUE(back == text) << c.length;
    s->Release();
  }
}

TEST(StreamPropExchange, AStreamThatEndsEarlyFailsTheExchange) {
  IStream* s = NewStream();
  BYTE partial[] = {0x10, 'A', 'B'};  // a 16-byte string with 2 bytes present
  s->Write(partial, sizeof partial, nullptr);
  LARGE_INTEGER zero = {};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  CStreamPropExchange load(s, TRUE);
  CString text = "kept";
  long number = 7;
  EXPECT_FALSE(PX_String(&load, "Text", text, ""));
  // Fails because the exchange has already failed, without reading. The number keeps 7 and does
  // not become the default 1, unlike a property missing from a bag.
  EXPECT_FALSE(PX_Long(&load, "Next", number, 1));
  EXPECT_FALSE(load.IsOk());
  EXPECT_TRUE(text == "kept");
  EXPECT_EQ(7, number);
  s->Release();
}

TEST(StreamPropExchange, VersionOtherThanExpectedLoadsOnlyWithConversion) {
  IStream* s = NewStream();
  DWORD old = 0x00000001;  // version 0.1
  s->Write(&old, 4, nullptr);
  // Both turns read the same four bytes, hence the rewind. Only the conversion flag decides the
  // result, and the loaded version is reported even when it is refused.
  for (BOOL convert : {TRUE, FALSE}) {
    LARGE_INTEGER zero = {};
    s->Seek(zero, STREAM_SEEK_SET, nullptr);
    CStreamPropExchange load(s, TRUE);
    DWORD loaded = 0;
    EXPECT_EQ(convert, load.ExchangeVersion(loaded, 0x00010000, convert));
    EXPECT_EQ(0x00000001u, loaded);
  }
  s->Release();
}

}  // namespace
