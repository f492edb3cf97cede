// The fixture of tests that are OLE clients or containers of DRUV.exe: the program registered by
// an ordinary start and OLE initialised; afterwards no server left over from the test and no
// registration.
#pragma once
#include <gtest/gtest.h>
#include <ole2.h>

#include <vector>

#include "druv_process.h"

class DruvServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    druvBefore = DruvProcessIds();
    RemoveDruvRegistration();
    RegisterDruvByStarting();
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
  }
  void TearDown() override {
    // A server that outlived a failed test goes with it, not into the next test's count.
    EndDruvProcessesSince(druvBefore);
    OleUninitialize();
    RemoveDruvRegistration();
  }
  std::vector<DWORD> druvBefore;
};
