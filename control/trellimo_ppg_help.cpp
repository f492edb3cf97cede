// CTrellimoPropPage: help texts in the help box, the data check when the data edit loses the
// focus, told in a message box, and the help box's colour.
#include "dc.h"
#include "resource.h"
#include "trellimo_ppg.h"

namespace {
const int kLastCheckedType = 10;  // MaxiCode; Data Matrix has no rule, and UPC is not offered
}

void CTrellimoPropPage::ShowHelp(int nID) {
  m_crHelpText = RGB(0, 0, 0);
  CString text;
  if (nID != -1) text.LoadString(static_cast<UINT>(nID));
  SetDlgItemText(IDC_PPG_HELP, text);
}

void CTrellimoPropPage::ShowHelpFor(int pageCtrlId) {
  ShowHelp(SettingsHelpTextId(PageDialogIdOf(pageCtrlId), m_nCurType));
}

void CTrellimoPropPage::OnSetfocusBarcodeType() { ShowHelpFor(IDC_PPG_TYPE); }
void CTrellimoPropPage::OnSetfocusResolution() { ShowHelpFor(IDC_PPG_RESOLUTION); }
void CTrellimoPropPage::OnSetfocusRotation() { ShowHelpFor(IDC_PPG_ROTATION); }
void CTrellimoPropPage::OnSetfocusOption() { ShowHelpFor(IDC_PPG_OPTION); }
void CTrellimoPropPage::OnSetfocusInputMode() { ShowHelpFor(IDC_PPG_INPUTMODE); }
void CTrellimoPropPage::OnSetfocusQrLevel() { ShowHelpFor(IDC_PPG_QRLEVEL); }
void CTrellimoPropPage::OnSetfocusData() { ShowHelpFor(IDC_PPG_DATA); }
void CTrellimoPropPage::OnSetfocusParam1() { ShowHelpFor(IDC_PPG_PARAM1); }
void CTrellimoPropPage::OnSetfocusParam2() { ShowHelpFor(IDC_PPG_PARAM1 + 2); }
void CTrellimoPropPage::OnSetfocusParam3() { ShowHelpFor(IDC_PPG_PARAM1 + 4); }
void CTrellimoPropPage::OnSetfocusParam4() { ShowHelpFor(IDC_PPG_PARAM1 + 6); }
void CTrellimoPropPage::OnSetfocusParam5() { ShowHelpFor(IDC_PPG_PARAM1 + 8); }
void CTrellimoPropPage::OnSetfocusParam6() { ShowHelpFor(IDC_PPG_PARAM1 + 10); }
void CTrellimoPropPage::OnSetfocusPostalCode() { ShowHelpFor(IDC_PPG_POSTALCODE); }

void CTrellimoPropPage::ShowErrorMessage(int nID) {
  CString text;
  text.LoadString(static_cast<UINT>(nID));
  // The box takes the focus while it is up; it goes back where the user was moving it.
  HWND focus = ::GetFocus();
  MessageBox(text, nullptr, MB_OK);
  if (focus && ::IsWindow(focus) && ::GetFocus() != focus) ::SetFocus(focus);
}

HBRUSH CTrellimoPropPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = COlePropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_PPG_HELP) pDC->SetTextColor(m_crHelpText);
  return brush;
}

int CTrellimoPropPage::ValidateData() {
  if (m_nCurType < 0 || m_nCurType > kLastCheckedType) return 1;
  CString data, postal;
  GetDlgItemText(IDC_PPG_DATA, data);
  GetDlgItemText(IDC_PPG_POSTALCODE, postal);
  DataCheckRequest request = {};
  request.type = m_nCurType;
  request.data = data;
  request.length = data.GetLength();
  request.option = static_cast<int>(SendDlgItemMessage(IDC_PPG_OPTION, CB_GETCURSEL));
  request.inputMode = static_cast<int>(SendDlgItemMessage(IDC_PPG_INPUTMODE, CB_GETCURSEL));
  request.postalCode = postal;
  request.postalLength = postal.GetLength();
  int error = CheckBarcodeData(request);
  if (!error) return 1;
  ShowErrorMessage(error);
  return 0;
}

void CTrellimoPropPage::OnKillfocusData() {
  // The check only informs: the focus moves on, and Apply takes the data as it is. A page
  // that is closing tells nothing.
  if (IsClosing()) return;
  ValidateData();
}

BOOL CTrellimoPropPage::IsAllDigits(const char* text, int length) { return ::IsAllDigits(text, length); }
BOOL CTrellimoPropPage::IsAllPrintable(const char* text, int length) { return ::IsAllPrintable(text, length); }
BOOL CTrellimoPropPage::IsAllAscii(const char* text, int length) { return ::IsAllAscii(text, length); }
