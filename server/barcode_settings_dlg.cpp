// The settings dialog's controls, layout and defaults.
#include "barcode_settings_dlg.h"

#include "controls.h"
#include "dataexchange.h"
#include "dc.h"
#include "quovet_ids.h"
#include "symbol_types.h"

namespace {

const int kMaxDataChars = 1024;
const int kMaxPostalChars = 9;

const MessageMapEntry settingsMessages[] = {
    OnNotifyEntry(CBN_SELCHANGE, IDC_BARCODE_TYPE, &CBarcodeSettingsDlg::OnSelchangeBarcodeType),
    OnNotifyEntry(CBN_SELCHANGE, IDC_OPTION, &CBarcodeSettingsDlg::OnSelchangeOption),
    OnCtlColorEntry(&CBarcodeSettingsDlg::OnCtlColor),
    OnNotifyEntry(CBN_SETFOCUS, IDC_BARCODE_TYPE, &CBarcodeSettingsDlg::OnSetfocusBarcodeType),
    OnNotifyEntry(CBN_SETFOCUS, IDC_RESOLUTION, &CBarcodeSettingsDlg::OnSetfocusResolution),
    OnNotifyEntry(CBN_SETFOCUS, IDC_ROTATION, &CBarcodeSettingsDlg::OnSetfocusRotation),
    OnNotifyEntry(EN_SETFOCUS, IDC_BARCODE_DATA, &CBarcodeSettingsDlg::OnSetfocusData),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM1, &CBarcodeSettingsDlg::OnSetfocusParam1),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM2, &CBarcodeSettingsDlg::OnSetfocusParam2),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM3, &CBarcodeSettingsDlg::OnSetfocusParam3),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM4, &CBarcodeSettingsDlg::OnSetfocusParam4),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM5, &CBarcodeSettingsDlg::OnSetfocusParam5),
    OnNotifyEntry(EN_SETFOCUS, IDC_PARAM6, &CBarcodeSettingsDlg::OnSetfocusParam6),
    OnNotifyEntry(EN_SETFOCUS, IDC_POSTAL_CODE, &CBarcodeSettingsDlg::OnSetfocusPostalCode),
    OnNotifyEntry(CBN_SETFOCUS, IDC_OPTION, &CBarcodeSettingsDlg::OnSetfocusOption),
    OnNotifyEntry(CBN_SETFOCUS, IDC_INPUT_MODE, &CBarcodeSettingsDlg::OnSetfocusInputMode),
    OnNotifyEntry(CBN_SETFOCUS, IDC_QR_LEVEL, &CBarcodeSettingsDlg::OnSetfocusQrLevel),
    MessageMapEnd(),
};

// The dialog answers automation with nothing but its own (unused) dispatch interface.
const DispatchMapEntry settingsDispatch[] = {DispatchMapEnd()};
const InterfaceMapEntry settingsInterfaces[] = {InterfaceDispatchEntry(DIID_IBarcodeSettingsDlg),
                                                InterfaceMapEnd()};

bool IsKnownType(int type) { return type >= 0 && type < BarcodeTypeCount; }

}  // namespace

const MessageMap CBarcodeSettingsDlg::messageMap = {&CDialog::messageMap, settingsMessages};
const DispatchMap CBarcodeSettingsDlg::dispatchMap = {&CDialog::dispatchMap, settingsDispatch};
const InterfaceMap CBarcodeSettingsDlg::interfaceMap = {&CDialog::interfaceMap, settingsInterfaces};
const MessageMap* CBarcodeSettingsDlg::GetMessageMap() const { return &messageMap; }
const DispatchMap* CBarcodeSettingsDlg::GetDispatchMap() const { return &dispatchMap; }
const InterfaceMap* CBarcodeSettingsDlg::GetInterfaceMap() const { return &interfaceMap; }

CBarcodeSettingsDlg::CBarcodeSettingsDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_nBarcodeType(0),
      m_nRotation(0),
      m_nOption(0),
      m_nInputMode(0),
      m_nParam1(0),
      m_nParam2(0),
      m_nParam3(0),
      m_nParam4(0),
      m_nParam6(0),
      m_nParam5(0),
      m_nResolution(0),
      m_nQrLevel(0),
      m_crHelpText(RGB(0, 0, 0)) {
  EnableAutomation();
}

CBarcodeSettingsDlg::~CBarcodeSettingsDlg() = default;

void CBarcodeSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_BARCODE_TYPE, m_nBarcodeType);
  DDX_Text(pDX, IDC_BARCODE_DATA, m_strBarcodeData);
  DDV_MaxChars(pDX, m_strBarcodeData, kMaxDataChars);
  DDX_CBIndex(pDX, IDC_ROTATION, m_nRotation);
  DDX_CBIndex(pDX, IDC_OPTION, m_nOption);
  DDX_CBIndex(pDX, IDC_INPUT_MODE, m_nInputMode);
  DDX_Text(pDX, IDC_PARAM1, m_nParam1);
  DDX_Text(pDX, IDC_PARAM2, m_nParam2);
  DDX_Text(pDX, IDC_PARAM3, m_nParam3);
  DDX_Text(pDX, IDC_PARAM4, m_nParam4);
  DDX_Text(pDX, IDC_PARAM6, m_nParam6);
  DDX_Text(pDX, IDC_PARAM5, m_nParam5);
  DDX_CBIndex(pDX, IDC_RESOLUTION, m_nResolution);
  DDX_CBIndex(pDX, IDC_QR_LEVEL, m_nQrLevel);
  DDX_Text(pDX, IDC_POSTAL_CODE, m_strPostalCode);
  DDV_MaxChars(pDX, m_strPostalCode, kMaxPostalChars);
}

BOOL CBarcodeSettingsDlg::IsWindowsNT() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return FALSE;
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

BOOL CBarcodeSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nCurType = m_nBarcodeType;
  CComboBox* types = GetDlgItemAs<CComboBox>(IDC_BARCODE_TYPE);
  types->ResetContent();
  bool nt = IsWindowsNT() != FALSE;
  int shown = SettingsTypeNameCount(BarcodeTypeNames, BarcodeTypeCount, nt);
  for (int i = 0; i < shown; ++i) types->AddString(BarcodeTypeNames[i]);
  // Older systems offer the types up to QR; later ones show as QR there.
  if (!nt && m_nCurType >= BarcodeQr) m_nCurType = BarcodeQr;
  types->SetCurSel(m_nCurType);
  RefreshLayout();
  return TRUE;  // the focus goes to the first tab stop, OK
}

void CBarcodeSettingsDlg::EnableRow(const ParamRow& row, BOOL bEnable) {
  ::EnableWindow(::GetDlgItem(m_hWnd, row.nCtrlId), bEnable);
  if (row.nSpinId) ::EnableWindow(::GetDlgItem(m_hWnd, row.nSpinId), bEnable);
  ::EnableWindow(::GetDlgItem(m_hWnd, row.nLabelCtrlId), bEnable);
  if (row.nUnitCtrlId) ::EnableWindow(::GetDlgItem(m_hWnd, row.nUnitCtrlId), bEnable);
}

void CBarcodeSettingsDlg::EnableRows(int first, int last, BOOL bEnable) {
  for (int i = first; i <= last; ++i) EnableRow(m_pLayout[i], bEnable);
}

void CBarcodeSettingsDlg::EmptyList(int nCtrlId) {
  CComboBox* list = GetDlgItemAs<CComboBox>(nCtrlId);
  for (int i = list->GetCount() - 1; i >= 0; --i) list->DeleteString(static_cast<UINT>(i));
}

void CBarcodeSettingsDlg::FillList(int nCtrlId, const OptionList& list) {
  CComboBox* combo = GetDlgItemAs<CComboBox>(nCtrlId);
  for (int i = 0; i < list.count; ++i) {
    CString text;
    if (list.fixedTexts)
      text = list.fixedTexts[i];
    else
      text.LoadString(static_cast<UINT>(list.stringIds[i]));
    combo->AddString(text);
  }
}

int* CBarcodeSettingsDlg::ParamMemberOf(int nCtrlId) {
  switch (nCtrlId) {
    case IDC_PARAM1: return &m_nParam1;
    case IDC_PARAM2: return &m_nParam2;
    case IDC_PARAM3: return &m_nParam3;
    case IDC_PARAM4: return &m_nParam4;
    case IDC_PARAM5: return &m_nParam5;
    case IDC_PARAM6: return &m_nParam6;
    default: return nullptr;
  }
}

void CBarcodeSettingsDlg::RefreshLayout() {
  EmptyList(IDC_OPTION);
  EmptyList(IDC_INPUT_MODE);
  if (!IsKnownType(m_nCurType)) return;

  m_pLayout = SettingsLayoutOf(m_nCurType);
  CComboBox* option = GetDlgItemAs<CComboBox>(IDC_OPTION);
  FillList(IDC_OPTION, SettingsOptionList(m_nCurType));
  option->SetCurSel(m_nOption);

  // A row greyed by the previous type's rules starts enabled under the new type.
  for (const ParamRow* row = m_pLayout; row->nCtrlId; ++row) EnableRow(*row, TRUE);
  switch (m_nCurType) {
    case BarcodeNw7:
    case BarcodeCode39:
    case BarcodeItf:
      // The element widths count only for the user-defined ratio.
      EnableRows(2, 5, m_nOption == 3);
      break;
    case BarcodePdf417:
      EnableRows(2, 5, TRUE);
      break;
    case BarcodeQr: {
      FillList(IDC_INPUT_MODE, QrInputModeList(m_nOption));
      GetDlgItemAs<CComboBox>(IDC_INPUT_MODE)->SetCurSel(m_nInputMode);
      CComboBox* level = GetDlgItemAs<CComboBox>(IDC_QR_LEVEL);
      level->ResetContent();
      FillList(IDC_QR_LEVEL, QrLevelList());
      level->SetCurSel(m_nQrLevel);
      break;
    }
    case BarcodeMaxiCode: {
      // Country code, postal code and service class belong to the carrier modes 2 and 3.
      int mode = option->GetCurSel();
      EnableRows(0, 3, mode == 0 || mode == 1);
      break;
    }
    default:
      break;
  }

  for (const ParamRow* row = m_pLayout; row->nCtrlId; ++row) {
    // The postal-code row of most tables names no statics: there is nothing to show or label.
    HWND label = ::GetDlgItem(m_hWnd, row->nLabelCtrlId);
    HWND unit = row->nUnitCtrlId ? ::GetDlgItem(m_hWnd, row->nUnitCtrlId) : nullptr;
    if (label) ::ShowWindow(label, row->nShow);
    if (unit) ::ShowWindow(unit, row->nShow);
    if (row->nSpinId) ::ShowWindow(::GetDlgItem(m_hWnd, row->nSpinId), row->nShow);
    ::ShowWindow(::GetDlgItem(m_hWnd, row->nCtrlId), row->nShow);
    CString text;
    if (row->nLabelTextId) text.LoadString(static_cast<UINT>(row->nLabelTextId));
    if (label) ::SetWindowTextA(label, text);
    if (unit) {
      text.Empty();
      if (row->nUnitTextId) text.LoadString(static_cast<UINT>(row->nUnitTextId));
      ::SetWindowTextA(unit, text);
    }
  }

  // The ranges, and the members' values into the up-downs and their edits: this is how the
  // defaults of a type change reach the screen. The up-down keeps its position inside its
  // range, but the edit shows the member itself: a stored value outside the range (a height
  // over 400, a country code over 999) must come back unchanged when the user presses OK.
  for (int i = 0; i < kParamEditRows; ++i) {
    const ParamRow& row = m_pLayout[i];
    int* member = ParamMemberOf(row.nCtrlId);
    if (!row.nSpinId || !member) continue;
    CSpinButtonCtrl* spin = GetDlgItemAs<CSpinButtonCtrl>(row.nSpinId);
    spin->SetRange(static_cast<short>(row.nMin), static_cast<short>(row.nMax));
    spin->SetPos(static_cast<short>(*member));
    ::SetDlgItemInt(m_hWnd, row.nCtrlId, static_cast<UINT>(*member), TRUE);
  }
}

void CBarcodeSettingsDlg::OnSelchangeBarcodeType() {
  m_nCurType = GetDlgItemAs<CComboBox>(IDC_BARCODE_TYPE)->GetCurSel();
  const TypeDefaults* defaults = DialogTypeDefaults(m_nCurType);
  if (!defaults) return;
  int* params[6] = {&m_nParam1, &m_nParam2, &m_nParam3, &m_nParam4, &m_nParam5, &m_nParam6};
  for (int i = 0; i < 6; ++i) ApplyTypeDefault(defaults->param[i], *params[i]);
  ApplyTypeDefault(defaults->option, m_nOption);
  ApplyTypeDefault(defaults->inputMode, m_nInputMode);
  ApplyTypeDefault(defaults->qrLevel, m_nQrLevel);
  RefreshLayout();
}

void CBarcodeSettingsDlg::OnSelchangeOption() {
  int s = GetDlgItemAs<CComboBox>(IDC_OPTION)->GetCurSel();
  if (!m_pLayout) return;
  EnableRows(2, 5, TRUE);
  switch (m_nCurType) {
    case BarcodeNw7:
    case BarcodeCode39:
    case BarcodeItf:
      if (s == 3) break;
      ::EnableWindow(::GetDlgItem(m_hWnd, m_pLayout[0].nCtrlId), TRUE);
      ::EnableWindow(::GetDlgItem(m_hWnd, m_pLayout[0].nSpinId), TRUE);
      EnableRows(2, 5, FALSE);
      break;
    case BarcodeMaxiCode:
      EnableRows(0, 3, s < 2);
      break;
    case BarcodeQr:
      // Another model has another list of input modes.
      EmptyList(IDC_INPUT_MODE);
      FillList(IDC_INPUT_MODE, QrInputModeList(s));
      GetDlgItemAs<CComboBox>(IDC_INPUT_MODE)->SetCurSel(0);
      break;
    default:
      break;
  }
}

HBRUSH CBarcodeSettingsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_HELP_BOX) pDC->SetTextColor(m_crHelpText);
  return brush;
}
