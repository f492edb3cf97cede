// CString: byte semantics over code page 932, formatting and direct buffer access.
#include <gtest/gtest.h>

#include <cstring>

#include "cstring.h"

TEST(CString, FormatWritesEscAndFieldsAsTheRuntimeDoes) {
  CString s;
  s.Format("%hc%s1%02d%03d%s", 27, "D", 3, 100, "ABC");
  EXPECT_EQ(CString("\x1b" "D103100ABC"), s);
  s.Format("%02d|%03d|%d", 108, -5, 7);
  EXPECT_EQ(CString("108|-05|7"), s);
  s.Format("%hc%%7%s%hc%%0", 27, "X", 27);
  EXPECT_EQ(CString("\x1b%7X\x1b%0"), s);
}
