// Helpers for tests that drive real dialogs: what a user does, through window messages, and
// the message boxes a dialog raises answered from a thread timer inside their own loop.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Chooses entry index of combo box id as a user does: selects it and notifies the parent.
void ChooseComboEntry(HWND dialog, int id, int index);
// Types text into the edit id (replacing its text); the edit notifies its parent.
void TypeText(HWND dialog, int id, const char* text);
// Clicks the push button id.
void ClickButton(HWND dialog, int id);
// The text of a control as bytes (code page 932).
std::string ControlText(HWND dialog, int id);
// The entries of a combo box.
std::vector<std::string> ComboEntries(HWND dialog, int id);

// While alive, answers each message box of this thread with OK and keeps its texts.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  std::vector<std::string> texts;  // the message of each box answered, in order
 private:
  UINT_PTR timer_;
};

// Handles the messages that arrive within the next milliseconds (Wine's activation
// follows the X server's focus events).
void PumpMessages(int milliseconds);

// Runs action from a thread timer as soon as the modal loop that follows is running.
void RunSoon(std::function<void()> action);

// The pixels of a window as it shows on the screen.
struct WindowCapture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bgr;  // 24-bit rows, bottom row first, each padded to 4 bytes

  COLORREF At(int x, int y) const;
  // Pixels of rect (window coordinates) whose colour differs from background.
  int CountInk(const RECT& rect, COLORREF background) const;
  // The pixels of rect as one string, for comparing two areas of equal size.
  std::string Area(const RECT& rect) const;
  bool WriteBmp(const std::string& path) const;
};
WindowCapture CaptureWindow(HWND window);
// The rectangle of a child window in its top-level window's coordinates.
RECT RectInWindow(HWND child);
