// The settings dialog's help box, its focus handlers and the check of the data on OK.
#include "barcode_settings_dlg.h"

void CBarcodeSettingsDlg::SetHelpText(const CString& text, COLORREF colour) {
  m_crHelpText = colour;
  SetDlgItemText(IDC_HELP_BOX, text);
  // The colour changes even when the text does not.
  ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_HELP_BOX), nullptr, TRUE);
}

void CBarcodeSettingsDlg::ShowHelp(int nID) {
  CString text;
  if (nID != -1) text.LoadString(static_cast<UINT>(nID));
  SetHelpText(text, RGB(0, 0, 0));
}

void CBarcodeSettingsDlg::ShowError(int nID) {
  CString text;
  text.LoadString(static_cast<UINT>(nID));
  SetHelpText(text, RGB(255, 0, 0));
}

void CBarcodeSettingsDlg::ShowHelpFor(int nCtrlId) { ShowHelp(SettingsHelpTextId(nCtrlId, m_nCurType)); }

void CBarcodeSettingsDlg::OnSetfocusBarcodeType() { ShowHelpFor(IDC_BARCODE_TYPE); }
void CBarcodeSettingsDlg::OnSetfocusResolution() { ShowHelpFor(IDC_RESOLUTION); }
void CBarcodeSettingsDlg::OnSetfocusRotation() { ShowHelpFor(IDC_ROTATION); }
void CBarcodeSettingsDlg::OnSetfocusData() { ShowHelpFor(IDC_BARCODE_DATA); }
void CBarcodeSettingsDlg::OnSetfocusParam1() { ShowHelpFor(IDC_PARAM1); }
void CBarcodeSettingsDlg::OnSetfocusParam2() { ShowHelpFor(IDC_PARAM2); }
void CBarcodeSettingsDlg::OnSetfocusParam3() { ShowHelpFor(IDC_PARAM3); }
void CBarcodeSettingsDlg::OnSetfocusParam4() { ShowHelpFor(IDC_PARAM4); }
void CBarcodeSettingsDlg::OnSetfocusParam5() { ShowHelpFor(IDC_PARAM5); }
void CBarcodeSettingsDlg::OnSetfocusParam6() { ShowHelpFor(IDC_PARAM6); }
void CBarcodeSettingsDlg::OnSetfocusOption() { ShowHelpFor(IDC_OPTION); }
void CBarcodeSettingsDlg::OnSetfocusInputMode() { ShowHelpFor(IDC_INPUT_MODE); }
void CBarcodeSettingsDlg::OnSetfocusQrLevel() { ShowHelpFor(IDC_QR_LEVEL); }
void CBarcodeSettingsDlg::OnSetfocusPostalCode() { ShowHelpFor(IDC_POSTAL_CODE); }

BOOL CBarcodeSettingsDlg::IsAllDigits(const char* text, int length) { return ::IsAllDigits(text, length); }
BOOL CBarcodeSettingsDlg::IsAllPrintable(const char* text, int length) { return ::IsAllPrintable(text, length); }
BOOL CBarcodeSettingsDlg::IsAllAscii(const char* text, int length) { return ::IsAllAscii(text, length); }

BOOL CBarcodeSettingsDlg::ValidateData() {
  // The texts and lists as they are now: the members are filled only by the exchange after.
  CString data, postal;
  GetDlgItemText(IDC_BARCODE_DATA, data);
  GetDlgItemText(IDC_POSTAL_CODE, postal);
  DataCheckRequest request = {m_nCurType,
                              data,
                              data.GetLength(),
                              static_cast<int>(SendDlgItemMessage(IDC_OPTION, CB_GETCURSEL)),
                              static_cast<int>(SendDlgItemMessage(IDC_INPUT_MODE, CB_GETCURSEL)),
                              postal,
                              postal.GetLength()};
  int error = CheckBarcodeData(request);
  if (error == 0) return TRUE;
  ShowError(error);
  return FALSE;
}

void CBarcodeSettingsDlg::OnOK() {
  if (!ValidateData()) return;
  CDialog::OnOK();
}
