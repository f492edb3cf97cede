#include "controls.h"

int CComboBox::GetLBText(int nIndex, CString& rString) const {
  rString.Empty();
  int n = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
  if (n == CB_ERR) return CB_ERR;
  n = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                   reinterpret_cast<LPARAM>(rString.GetBuffer(n))));
  rString.ReleaseBuffer(n > 0 ? n : 0);
  return n;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
  upper = static_cast<short>(LOWORD(range));
  lower = static_cast<short>(HIWORD(range));
}
