// CTrellimoCtrl::AboutBox: the module's about dialog, modal.
#include "olemodule.h"
#include "resource.h"
#include "trellimo_ctrl.h"

namespace {
INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}
}  // namespace

void CTrellimoCtrl::AboutBox() {
  DialogBoxParamA(AfxGetModuleInstance(), MAKEINTRESOURCEA(IDD_ABOUTBOX_TRELLIMO), GetParentForDialogs(), AboutProc, 0);
}
