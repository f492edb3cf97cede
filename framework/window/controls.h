// Wrappers of the standard and common controls that the dialogs use. They hold nothing but the
// handle: reach one with CWnd::GetDlgItemAs<CComboBox>(id) or FromHandleAs.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "wnd.h"

class CEdit : public CWnd {
 public:
  void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  void SetSel(int nStart, int nEnd) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
  void SetReadOnly(BOOL bReadOnly = TRUE) { SendMessage(EM_SETREADONLY, bReadOnly); }
};

class CComboBox : public CWnd {
 public:
  int AddString(const char* lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
  }
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  // The text of entry nIndex; CB_ERR (and an empty string) when there is none.
  int GetLBText(int nIndex, CString& rString) const;
};

class CSpinButtonCtrl : public CWnd {
 public:
  void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
  void GetRange(int& lower, int& upper) const;
  // The position as the 16-bit value that the control keeps; the buddy shows it.
  int SetPos(int nPos) { return static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
  // LOWORD: the position; HIWORD non-zero when the buddy's text is no valid position.
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};
