// The runner gives every test the Japanese ANSI code page and a way to run the decoders.
#include <windows.h>

#include <gtest/gtest.h>

#include "decoder.h"

TEST(Platform, AnsiCodePageIs932) { EXPECT_EQ(932u, GetACP()); }

TEST(Platform, UnixCommandsRunAndTheirOutputComesBack) {
  EXPECT_EQ("hello\n", RunUnixCommand("echo hello"));
}
