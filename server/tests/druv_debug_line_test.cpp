// The server item's one line of debug output, read through the debugger API from a program
// that draws a presentation.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

TEST(DruvDebugLine, TheItemsDrawWritesTheMapModeLine) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string child(self);
  child = child.substr(0, child.find_last_of('\\') + 1) + "druv_draw_child.exe";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(child.c_str(), nullptr, nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                             nullptr, &si, &pi))
      << child;
  std::vector<std::string> lines;
  DWORD exitCode = 0;
  for (bool running = true; running;) {
    DEBUG_EVENT ev;
    if (!WaitForDebugEvent(&ev, 60000)) break;
    DWORD status = DBG_CONTINUE;
    switch (ev.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT: {
        const OUTPUT_DEBUG_STRING_INFO& info = ev.u.DebugString;
        std::string text(info.nDebugStringLength, '\0');
        SIZE_T got = 0;
        ReadProcessMemory(pi.hProcess, info.lpDebugStringData, &text[0], text.size(), &got);
        text.resize(got);
        if (!text.empty() && text.back() == '\0') text.pop_back();
        lines.push_back(text);
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        if (!ev.u.Exception.dwFirstChance || ev.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
          status = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        CloseHandle(ev.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        CloseHandle(ev.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        exitCode = ev.u.ExitProcess.dwExitCode;
        running = false;
        break;
      default:
        break;
    }
    ContinueDebugEvent(ev.dwProcessId, ev.dwThreadId, status);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const int cx = int(exitCode / 10000), cy = int(exitCode % 10000);
  ASSERT_GT(cx, 0);
  // The attribute DC is the screen: MM_TEXT at 96 pixels per inch.
  const std::string expected = "MapMode 1 " + std::to_string(cx) + " " + std::to_string(cy) + " 96 96\n";
  int found = 0;
  for (const std::string& line : lines) found += line == expected;
  EXPECT_EQ(1, found) << "expected " << expected << " among " << lines.size() << " lines";
}
