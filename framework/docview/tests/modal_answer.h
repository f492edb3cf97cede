// Answers the next modal window (message box or dialog) that the test thread shows: a thread
// timer fires inside the modal loop, reads the window's texts, lets the test act on it, then
// ends it with a command (IDOK, IDCANCEL ...). A window that the answer did not close (a dialog
// that refused its OK) is cancelled at a later tick and reported as stuck.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

class ModalAnswer {
 public:
  // act runs with the modal window before the answer; it may change controls.
  explicit ModalAnswer(UINT nAnswer, std::function<void(HWND)> act = nullptr)
      : m_answer(nAnswer), m_act(std::move(act)) {
    s_current = this;
    m_timer = SetTimer(nullptr, 0, 50, &ModalAnswer::OnTimer);
  }
  ~ModalAnswer() {
    KillTimer(nullptr, m_timer);
    s_current = nullptr;
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  bool answered = false;
  bool stuck = false;
  std::string texts;  // the window's caption and the texts of its static controls

 private:
  static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(hWnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0 || !IsWindowVisible(hWnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hWnd;
    return FALSE;
  }
  static BOOL CALLBACK CollectText(HWND hWnd, LPARAM self) {
    char text[512] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    reinterpret_cast<ModalAnswer*>(self)->texts += std::string(text) + "\n";
    return TRUE;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ModalAnswer* self = s_current;
    if (!self) return;
    if (self->answered) {
      if (++self->m_ticksAfter > 20 && IsWindow(self->m_dialog) && IsWindowVisible(self->m_dialog)) {
        self->stuck = true;
        PostMessageA(self->m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
      return;
    }
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    self->answered = true;
    self->m_dialog = dialog;
    CollectText(dialog, reinterpret_cast<LPARAM>(self));
    EnumChildWindows(dialog, &CollectText, reinterpret_cast<LPARAM>(self));
    if (self->m_act) self->m_act(dialog);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(self->m_answer, BN_CLICKED), 0);
  }

  UINT m_answer;
  std::function<void(HWND)> m_act;
  UINT_PTR m_timer = 0;
  HWND m_dialog = nullptr;
  int m_ticksAfter = 0;
  static inline ModalAnswer* s_current = nullptr;
};
