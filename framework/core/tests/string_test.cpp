// CString: byte semantics over code page 932, formatting, direct buffer access and loading
// from the string table.
#include <gtest/gtest.h>

#include <cstring>

#include "cstring.h"
#include "string_test_ids.h"

TEST(CString, FormatWritesEscAndFieldsAsTheRuntimeDoes) {
  CString s;
  s.Format("%hc%s1%02d%03d%s", 27, "D", 3, 100, "ABC");
  EXPECT_EQ(CString("\x1b" "D103100ABC"), s);
  s.Format("%02d|%03d|%d", 108, -5, 7);
  EXPECT_EQ(CString("108|-05|7"), s);
  s.Format("%hc%%7%s%hc%%0", 27, "X", 27);
  EXPECT_EQ(CString("\x1b%7X\x1b%0"), s);
}

TEST(CString, JapaneseLiteralsAreCodePage932Bytes) {
  const CString s = "バーコード";
  ASSERT_EQ(10, s.GetLength());
  EXPECT_EQ(0, std::memcmp("\x83\x6f\x81\x5b\x83\x52\x81\x5b\x83\x68", s, 10));
  // Every byte counts, a lead byte and its trail byte alike.
  EXPECT_EQ(CString("\x83\x6f"), s.Left(2));
  EXPECT_EQ(4, s.Find("\x83\x52"));
}

TEST(CString, BufferAccessKeepsBytesBeyondTheLengthUntilReleased) {
  CString s = "12345";
  char* p = s.GetBuffer(s.GetLength() + 2);
  p[5] = '6';
  p[6] = '\0';
  // Written past the length: the length stands, the C string shows the extra byte.
  EXPECT_EQ(5, s.GetLength());
  EXPECT_STREQ("123456", static_cast<const char*>(s));
  s.ReleaseBuffer();
  EXPECT_EQ(6, s.GetLength());
  s.GetBuffer(10);
  s.ReleaseBuffer(2);
  EXPECT_EQ(CString("12"), s);
}

TEST(CString, ValueSemanticsAndComparison) {
  CString a = "ABC";
  CString b = a;
  b += 'D';
  b += "EF";
  EXPECT_EQ(CString("ABC"), a);
  EXPECT_EQ(CString("ABCDEF"), b);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a == "ABC");
  EXPECT_TRUE(a != "ABCD");
  // Bytes compare unsigned: a lead byte sorts after ASCII.
  EXPECT_TRUE(CString("Z") < CString("\x83\x41"));
  a = static_cast<const char*>(a) + 1;  // assigning from our own buffer
  EXPECT_EQ(CString("BC"), a);
  EXPECT_EQ(CString("BCD"), "BC" + CString("D"));
  EXPECT_EQ(CString("DEF"), b.Mid(3));
  EXPECT_EQ(CString("EF"), b.Right(2));
}

TEST(CString, LoadStringReturnsCodePage932AndFailsWithoutTheString) {
  CString s;
  ASSERT_TRUE(s.LoadString(IDS_TEST_JAPANESE));
  EXPECT_EQ(CString("\x83\x65\x83\x58\x83\x67"), s);  // テスト
  EXPECT_FALSE(s.LoadString(IDS_TEST_MISSING));
  EXPECT_EQ(CString("\x83\x65\x83\x58\x83\x67"), s);
}
