// Holds Wine's desktop of the prefix without a display for the whole run: the runner starts it
// once, before any test, and the end of the wineserver ends it.
//
// Without a display Wine lets a program make message-only windows and nothing else. A program
// whose first window comes while the desktop is still starting (which under load takes seconds,
// and comes again whenever the desktop has closed for want of users) can be left without the
// desktop's message window on that thread: its HWND_MESSAGE windows then fail, and go on failing
// on that thread, while another thread of the same program makes them. With this program on the
// desktop, every test finds it complete.
#include <windows.h>

#include <cstdio>

int main() {
  HWND wnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!wnd) return 1;
  // The runner waits for this line before it lets the tests start.
  std::puts("ready");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
