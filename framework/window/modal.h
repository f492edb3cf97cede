// Modal dialogs and message boxes of the program. One that names no parent belongs to the window
// the user gave the command in: the top-level window of the framework window whose message is
// being handled (for an object edited in place, the container's frame that holds it), else the
// program's main window. That window is disabled while it runs, and nothing of the program
// closes under it: frames refuse to close and windows it disabled take no commands.
#pragma once
#include <windows.h>

// The top-level window that a modal window belongs to: hWndParent's when one is given, else as
// above; the thread's active window when the program has none yet.
HWND AfxGetModalOwner(HWND hWndParent = nullptr);
// The program's main window, for modal windows that come while no window message of ours runs.
void AfxSetModalOwnerHook(HWND (*pfnMainWindow)());
// Told before a modal window over hWndOwner runs (FALSE) and after it ended (TRUE): a container
// whose frame it is learns that its own modeless windows must wait.
void AfxSetEnableModelessHook(void (*pfnEnableModeless)(HWND hWndOwner, BOOL bEnable));
// TRUE while a modal dialog or message box of the program runs on this thread.
BOOL AfxIsModalRunning();

// The time that a modal window of the program runs over hWndOwner.
class CModalScope {
 public:
  explicit CModalScope(HWND hWndOwner);
  ~CModalScope();
  CModalScope(const CModalScope&) = delete;
  CModalScope& operator=(const CModalScope&) = delete;

 private:
  HWND m_hWndOwner;
};

// A message box over the window it belongs to (AfxGetModalOwner(hWndParent)).
int AfxModalMessageBox(HWND hWndParent, const char* lpszText, const char* lpszCaption, UINT nType);
