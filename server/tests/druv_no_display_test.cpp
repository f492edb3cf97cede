// DRUV.exe started where it cannot make its main frame (the runner gives tests without a display
// none, and the program inherits that): every start ends at once with an exit code that says the
// start failed, without a message of its own and without a crash.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include "druv_process.h"

namespace {

bool DebuggerRuns() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    found = lstrcmpiA(entry.szExeFile, "winedbg.exe") == 0;
  CloseHandle(snapshot);
  return found;
}

}  // namespace

TEST(DruvNoDisplay, EveryStartEndsAtOnceWithAFailureCodeAndNoCrash) {
  // Here, as in the program, no top-level window can be made.
  HWND probe = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  if (probe) DestroyWindow(probe);
  ASSERT_EQ(nullptr, probe) << "this test needs a runner without a display";
  for (const char* args : {"", "/Embedding", "/Unregserver"}) {
    SCOPED_TRACE(args);
    DruvProcess druv(args);
    ASSERT_TRUE(druv.Started());
    bool debugger = false;
    DWORD code = 0;
    bool ended = false;
    for (int waited = 0; waited < 10000 && !ended; waited += 50) {
      debugger = debugger || DebuggerRuns();
      ended = druv.WaitExit(50, &code);
    }
    ASSERT_TRUE(ended) << "still running after 10 s";
    EXPECT_FALSE(debugger) << "the program crashed into the debugger";
    EXPECT_NE(0u, code) << "a start that failed ended as if it had worked";
    // An exception's code (0xC0000005 for a page fault) is what a crash ends with.
    EXPECT_LT(code, 0xC0000000u) << std::hex << code;
  }
}
