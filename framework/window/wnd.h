// CWnd: a C++ object over a real window. A window made through the framework (CreateEx,
// CDialog) or subclassed by it is a permanent object in the handle map, and its messages run
// through the class's message map (AfxWndProc); any other handle gets a temporary wrapper that
// only forwards calls. No C++ exception leaves the window procedure.
#pragma once
#include <windows.h>

#include <map>
#include <memory>

#include "cmdtarget.h"
#include "cstring.h"
#include "modal.h"

class CDC;
class CDataExchange;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  // Destroys a window that the object still holds.
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;

  // ---- The handle map
  // The permanent object of the handle, else a temporary CWnd kept per handle; NULL for NULL.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Like FromHandle, as a T: the permanent object when it is a T, else a temporary T.
  template <class T>
  static T* FromHandleAs(HWND hWnd);
  BOOL Attach(HWND hWnd);
  HWND Detach();
  // Attaches and routes the window's messages through this object's maps.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // ---- Creation and destruction
  // FALSE when the window could not be made or went while it was made (WM_NCCREATE or
  // WM_CREATE failed): the object is then left to the caller, untouched by PostNcDestroy.
  BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, int x,
                int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();
  // Runs after the window's last message (WM_NCDESTROY); objects on the heap delete themselves here.
  virtual void PostNcDestroy();
  // The last OLE reference: destroys the window if it still exists, else PostNcDestroy.
  void OnFinalRelease() override;

  // ---- Messages
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the map's handler for the message; FALSE when the maps have none.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: menu and accelerator commands and control notifications, through OnCmdMsg.
  // A window that a modal window of the program disabled takes none: the user cannot give
  // them, and one that comes anyway (posted before, or sent by another program) is dropped.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message now being handled, passed on to the default processing.
  LRESULT Default();
  // A message loop's chance to translate a message for this window first.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The default WM_CTLCOLOR handling: the window's default brush and colours.
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  // ---- Dialog data exchange
  // Exchanges the members with the controls (TRUE: controls to members); FALSE when an
  // exchange failed (the user was told and the failing control has the focus).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // ---- Window state
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  template <class T>
  T* GetDlgItemAs(int nID) const { return FromHandleAs<T>(::GetDlgItem(m_hWnd, nID)); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  void SetWindowText(const char* lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  void GetWindowText(CString& rString) const;
  void SetDlgItemText(int nID, const char* lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
  int GetDlgItemText(int nID, CString& rString) const;
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
  }
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
  }
  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK) {
    return AfxModalMessageBox(m_hWnd, lpszText, lpszCaption, nType);
  }

 protected:
  // Around the system call that makes the window (CreateEx, a modeless dialog): the window
  // becomes this object's; EndCreate is TRUE when it exists afterwards, else the object is
  // left as CreateEx says.
  void BeginCreate();
  BOOL EndCreate(HWND hWnd);

  // The window procedure that the window had before the framework took it over.
  WNDPROC m_pfnSuper = nullptr;

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
  BOOL OnCtlColorMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  void OnNcDestroyed();
  MSG m_currentMsg = {};
  // Messages of this window now on the stack; a PostNcDestroy that would delete the object
  // inside one of them waits until the outermost has returned.
  int m_nMsgDepth = 0;
  bool m_bNcDestroyPending = false;
  bool m_bTemporary = false;
  template <class T>
  static T* MakeTemporary(std::map<HWND, std::unique_ptr<T>>& map, HWND hWnd);
};

// The window procedure of every framework window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next window that this thread creates becomes pWnd's (subclassed from its first message).
void AfxHookWindowCreate(CWnd* pWnd);
// Ends the hook if the creation failed before any window was made; TRUE when pWnd got one.
BOOL AfxUnhookWindowCreate();

// The innermost framework window whose message this thread handles now; NULL outside any.
HWND AfxGetMessageWindow();

// A message box over the window that the user gave the command in (AfxGetModalOwner).
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);

template <class T>
T* CWnd::MakeTemporary(std::map<HWND, std::unique_ptr<T>>& map, HWND hWnd) {
  std::unique_ptr<T>& slot = map[hWnd];
  if (!slot) {
    slot.reset(new T);
    slot->m_bTemporary = true;
  }
  slot->m_hWnd = hWnd;
  return slot.get();
}

template <class T>
T* CWnd::FromHandleAs(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (T* permanent = dynamic_cast<T*>(FromHandlePermanent(hWnd))) return permanent;
  static std::map<HWND, std::unique_ptr<T>> temporaries;
  return MakeTemporary(temporaries, hWnd);
}
