// CTrellimoPropPage: the per-type layout (shown rows, labels, ranges, option lists), the
// defaults of a type change and the enabling rules of the option list.
#include "controls.h"
#include "resource.h"
#include "trellimo_ppg.h"

namespace {

// The settings dialog's control ids that the page gives other ids; the rest are the same.
const CtrlIdMapping kPageIds[] = {
    {IDC_BARCODE_DATA, IDC_PPG_DATA},
    {IDC_RESOLUTION, IDC_PPG_RESOLUTION},
    {IDC_ROTATION, IDC_PPG_ROTATION},
    {IDC_QR_LEVEL, IDC_PPG_QRLEVEL},
    {IDC_LABEL1, IDC_PPG_LABEL0},
    {IDC_LABEL2, IDC_PPG_LABEL0 + 1},
    {IDC_LABEL3, IDC_PPG_LABEL0 + 2},
    {IDC_LABEL4, IDC_PPG_LABEL0 + 3},
    {IDC_LABEL5, IDC_PPG_LABEL0 + 4},
    {IDC_LABEL6, IDC_PPG_LABEL0 + 5},
    {IDC_OPTION_LABEL, IDC_PPG_OPTION_LABEL},
    {IDC_INPUT_MODE_LABEL, IDC_PPG_INPUTMODE_LABEL},
    {IDC_UNIT1, IDC_PPG_UNIT0},
    {IDC_UNIT2, IDC_PPG_UNIT0 + 1},
    {IDC_UNIT3, IDC_PPG_UNIT0 + 2},
    {IDC_UNIT4, IDC_PPG_UNIT0 + 3},
    {IDC_UNIT5, IDC_PPG_UNIT0 + 4},
    {IDC_UNIT6, IDC_PPG_UNIT0 + 5},
    {IDC_OPTION_UNIT, IDC_PPG_OPTION_UNIT},
    {IDC_INPUT_MODE_UNIT, IDC_PPG_INPUTMODE_UNIT},
};
const int kPageIdCount = sizeof kPageIds / sizeof kPageIds[0];

const SettingsLayouts& PageLayouts() {
  static const SettingsLayouts layouts(kPageIds, kPageIdCount);
  return layouts;
}

const int kWideNarrowLast = 2;  // NW-7, Code39, ITF share the ratio rule
const int kPdf417 = 8;
const int kQr = 9;
const int kMaxiCode = 10;
const int kRatioGiven = 3;  // "指定": the element widths are the user's

CString LoadText(int id) {
  CString text;
  if (id) text.LoadString(static_cast<UINT>(id));
  return text;
}

}  // namespace

int PageDialogIdOf(int pageId) {
  for (const CtrlIdMapping& m : kPageIds)
    if (m.ownId == pageId) return m.dialogId;
  return pageId;
}

const ParamRow* CTrellimoPropPage::LayoutOf(int type) const { return PageLayouts().Of(type); }

long* CTrellimoPropPage::ParamMemberOf(int editId) {
  long* members[] = {&m_nParam1, &m_nParam2, &m_nParam3, &m_nParam4, &m_nParam5, &m_nParam6};
  int index = (editId - IDC_PPG_PARAM1) / 2;
  return editId >= IDC_PPG_PARAM1 && (editId - IDC_PPG_PARAM1) % 2 == 0 && index < kParamEditRows ? members[index]
                                                                                                   : nullptr;
}

void CTrellimoPropPage::EnableEditAndSpin(const ParamRow& row, BOOL bEnable) {
  ::EnableWindow(::GetDlgItem(m_hWnd, row.nCtrlId), bEnable);
  if (row.nSpinId) ::EnableWindow(::GetDlgItem(m_hWnd, row.nSpinId), bEnable);
}

void CTrellimoPropPage::EnableRow(const ParamRow& row, BOOL bEnable) {
  EnableEditAndSpin(row, bEnable);
  ::EnableWindow(::GetDlgItem(m_hWnd, row.nLabelCtrlId), bEnable);
  if (row.nUnitCtrlId) ::EnableWindow(::GetDlgItem(m_hWnd, row.nUnitCtrlId), bEnable);
}

void CTrellimoPropPage::EnableRows(const ParamRow* layout, int first, int last, BOOL bEnable) {
  for (int i = first; i <= last; ++i) EnableRow(layout[i], bEnable);
}

void CTrellimoPropPage::FillList(int listId, const OptionList& list) {
  auto* combo = GetDlgItemAs<CComboBox>(listId);
  for (int i = 0; i < list.count; ++i)
    combo->AddString(list.fixedTexts ? CString(list.fixedTexts[i]) : LoadText(list.stringIds[i]));
}

void CTrellimoPropPage::RefreshLayout() {
  for (int listId : {IDC_PPG_OPTION, IDC_PPG_INPUTMODE}) {
    auto* combo = GetDlgItemAs<CComboBox>(listId);
    for (int i = combo->GetCount(); i-- > 0;) combo->DeleteString(static_cast<UINT>(i));
  }
  const ParamRow* layout = LayoutOf(m_nCurType);
  if (!layout) return;
  FillList(IDC_PPG_OPTION, SettingsOptionList(m_nCurType));
  GetDlgItemAs<CComboBox>(IDC_PPG_OPTION)->SetCurSel(m_nOption);
  if (m_nCurType <= kWideNarrowLast) {
    // The ratio decides: the four element widths under "指定", the width under the others.
    BOOL given = m_nOption == kRatioGiven;
    EnableRows(layout, 2, 5, given);
    EnableEditAndSpin(layout[0], !given);
  } else {
    // A width greyed by a ratio of the previous type is this type's first row.
    EnableEditAndSpin(layout[0], TRUE);
    if (m_nCurType == kPdf417) {
      EnableRows(layout, 2, 5, TRUE);
    } else if (m_nCurType == kQr) {
      FillList(IDC_PPG_INPUTMODE, QrInputModeList(m_nOption));
      GetDlgItemAs<CComboBox>(IDC_PPG_INPUTMODE)->SetCurSel(m_nInputMode);
      auto* levels = GetDlgItemAs<CComboBox>(IDC_PPG_QRLEVEL);
      levels->ResetContent();
      FillList(IDC_PPG_QRLEVEL, QrLevelList());
      levels->SetCurSel(m_nQrLevel);
    } else if (m_nCurType == kMaxiCode) {
      // Postal code, service class and the hidden rows after them, in every mode.
      EnableRows(layout, 2, 5, TRUE);
    }
  }
  for (const ParamRow* row = layout; row->nCtrlId; ++row) {
    ::ShowWindow(::GetDlgItem(m_hWnd, row->nLabelCtrlId), row->nShow);
    if (row->nUnitCtrlId) ::ShowWindow(::GetDlgItem(m_hWnd, row->nUnitCtrlId), row->nShow);
    if (row->nSpinId) ::ShowWindow(::GetDlgItem(m_hWnd, row->nSpinId), row->nShow);
    ::ShowWindow(::GetDlgItem(m_hWnd, row->nCtrlId), row->nShow);
    SetDlgItemText(row->nLabelCtrlId, LoadText(row->nLabelTextId));
    if (row->nUnitCtrlId) SetDlgItemText(row->nUnitCtrlId, LoadText(row->nUnitTextId));
  }
  for (int i = 0; i < kParamEditRows; ++i) {
    const ParamRow& row = layout[i];
    long* member = ParamMemberOf(row.nCtrlId);
    if (!row.nSpinId || !member) continue;
    auto* spin = GetDlgItemAs<CSpinButtonCtrl>(row.nSpinId);
    spin->SetRange(static_cast<short>(row.nMin), static_cast<short>(row.nMax));
    spin->SetPos(static_cast<short>(*member));
    // The up-down stops at its range, the value does not: a stored height of 600 or QR's
    // default PARAM2 of 4 must reach the edit, and Apply, unchanged.
    CString value;
    value.Format("%ld", *member);
    SetDlgItemText(row.nCtrlId, value);
  }
}

void CTrellimoPropPage::OnSelchangeBarcodeType() {
  m_nCurType = static_cast<short>(GetDlgItemAs<CComboBox>(IDC_PPG_TYPE)->GetCurSel());
  const TypeDefaults* defaults = PageTypeDefaults(m_nCurType);
  if (!defaults) return;
  long* params[] = {&m_nParam1, &m_nParam2, &m_nParam3, &m_nParam4, &m_nParam5, &m_nParam6};
  for (int i = 0; i < kParamEditRows; ++i) {
    int value = static_cast<int>(*params[i]);
    ApplyTypeDefault(defaults->param[i], value);
    *params[i] = value;
  }
  ApplyTypeDefault(defaults->option, m_nOption);
  ApplyTypeDefault(defaults->inputMode, m_nInputMode);
  ApplyTypeDefault(defaults->qrLevel, m_nQrLevel);
  RefreshLayout();
}

void CTrellimoPropPage::OnSelchangeOption() {
  int selection = GetDlgItemAs<CComboBox>(IDC_PPG_OPTION)->GetCurSel();
  const ParamRow* layout = LayoutOf(m_nCurType);
  if (!layout) return;
  if (m_nCurType <= kWideNarrowLast) {
    BOOL given = selection == kRatioGiven;
    EnableEditAndSpin(layout[0], !given);
    EnableRows(layout, 2, 5, given);
  } else if (m_nCurType == kQr) {
    auto* modes = GetDlgItemAs<CComboBox>(IDC_PPG_INPUTMODE);
    modes->ResetContent();
    FillList(IDC_PPG_INPUTMODE, QrInputModeList(selection));
    modes->SetCurSel(0);
  }
}
