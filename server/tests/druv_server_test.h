// The fixtures of the tests that run DRUV.exe: as its user starts it, and as OLE clients and
// containers meet it (the program registered by an ordinary start, OLE initialised); afterwards
// no server left over from the test and no registration.
#pragma once
#include <gtest/gtest.h>
#include <ole2.h>

#include <vector>

#include "druv_process.h"

// Tests of the program as its user starts it: no registration before or after, and no DRUV
// left over from the test.
class DruvProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    druvBefore = DruvProcessIds();
    RemoveDruvRegistration();
  }
  void TearDown() override {
    // A server that outlived a failed test goes with it, not into the next test's count.
    EndDruvProcessesSince(druvBefore);
    RemoveDruvRegistration();
  }
  std::vector<DWORD> druvBefore;
};

class DruvServerTest : public DruvProgramTest {
 protected:
  void SetUp() override {
    DruvProgramTest::SetUp();
    RegisterDruvByStarting();
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
  }
  void TearDown() override {
    DruvProgramTest::TearDown();
    OleUninitialize();
  }
};
