/*
 * Builds a settings dialog from a DialogInput, drives it with window messages and reads its
 * controls back as text. Open has to run first, because the other helpers here, apart from Text,
 * work on the window of the dialog held in dlg_. Rows condenses the parameter area into one
 * string, so a test can compare layout, ranges, values and greying in a single expectation.
 */
#include "settings_fixture.h"

#include <commctrl.h>

void SettingsDialogTest::Open(const DialogInput& in, bool show) {
  // Replaces the dialog of an earlier Open, so one test can open several in turn. The members are
  // filled before Create because the controls take their first values from them.
  dlg_.reset(new CBarcodeSettingsDlg);
  dlg_->m_nBarcodeType = in.type;
  dlg_->m_nOption = in.option;
  dlg_->m_nInputMode = in.inputMode;
  dlg_->m_nQrLevel = in.qrLevel;
  dlg_->m_nParam1 = in.params[0];
  dlg_->m_nParam2 = in.params[1];
  dlg_->m_nParam3 = in.params[2];
  dlg_->m_nParam4 = in.params[3];
  dlg_->m_nParam5 = in.params[4];
  dlg_->m_nParam6 = in.params[5];
  dlg_->m_strBarcodeData = in.data;
  dlg_->m_strPostalCode = in.postal;
  // A failure here leaves Open only; the calling test runs on.
  ASSERT_TRUE(dlg_->Create(CBarcodeSettingsDlg::IDD));
  if (show) {
    // Shown and active, as a user meets it.
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
  }
}

void SettingsDialogTest::ClickArrow(int id, bool up) {
  HWND spin = GetDlgItem(hwnd(), id);
  RECT r;
  GetClientRect(spin, &r);
  // The up arrow is the upper half of the control: at a height of 20 the press lands at y 5 for up
  // and 15 for down.
  const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(spin, WM_LBUTTONUP, 0, at);
}

COLORREF SettingsDialogTest::HelpColour() const {
  HDC dc = CreateCompatibleDC(nullptr);
  // A new DC's text is black, the same as help text, so this odd colour exposes a handler that
  // sets none.
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageA(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(GetDlgItem(hwnd(), IDC_HELP_BOX)));
  COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

std::string SettingsDialogTest::Text(int id) {
  char text[512];
  int n = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), text, sizeof text);
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string SettingsDialogTest::Rows() const {
  struct Row {
    int ctrl, label, unit, spin;
  };
  const Row rows[] = {
      {IDC_PARAM1, IDC_LABEL1, IDC_UNIT1, IDC_SPIN1},        {IDC_PARAM2, IDC_LABEL2, IDC_UNIT2, IDC_SPIN2},
      {IDC_POSTAL_CODE, IDC_LABEL2, IDC_UNIT2, 0},           {IDC_PARAM3, IDC_LABEL3, IDC_UNIT3, IDC_SPIN3},
      {IDC_PARAM4, IDC_LABEL4, IDC_UNIT4, IDC_SPIN4},        {IDC_PARAM5, IDC_LABEL5, IDC_UNIT5, IDC_SPIN5},
      {IDC_PARAM6, IDC_LABEL6, IDC_UNIT6, IDC_SPIN6},        {IDC_OPTION, IDC_OPTION_LABEL, IDC_OPTION_UNIT, 0},
      {IDC_INPUT_MODE, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, 0},
      {IDC_QR_LEVEL, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, 0},
  };
  std::string out;
  for (const Row& r : rows) {
    if (!Visible(r.ctrl)) continue;
    // Label, unit and up-down show and grey together with their control.
    bool partsAgree = Visible(r.label) && Visible(r.unit) && (!r.spin || Visible(r.spin)) &&
                      Enabled(r.label) == Enabled(r.ctrl) && Enabled(r.unit) == Enabled(r.ctrl) &&
                      (!r.spin || Enabled(r.spin) == Enabled(r.ctrl));
    if (!out.empty()) out += " ";
    out += ControlText(hwnd(), r.label);
    std::string unit = ControlText(hwnd(), r.unit);
    if (!unit.empty()) out += "(" + unit + ")";
    if (r.ctrl == IDC_OPTION || r.ctrl == IDC_INPUT_MODE || r.ctrl == IDC_QR_LEVEL) {
      out += "{";
      std::vector<std::string> entries = ComboEntries(hwnd(), r.ctrl);
      for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
      out += "}=" + std::to_string(Selection(r.ctrl));
    } else {
      if (r.spin) {
        // The maximum is in the low word and the minimum in the high word, both signed 16-bit.
        LRESULT range = SendDlgItemMessageA(hwnd(), r.spin, UDM_GETRANGE, 0, 0);
        out += "[" + std::to_string(static_cast<short>(HIWORD(range))) + ".." +
               std::to_string(static_cast<short>(LOWORD(range))) + "]";
      }
      out += "=" + ControlText(hwnd(), r.ctrl);
    }
    if (!Enabled(r.ctrl)) out += "!";
    // No expected string contains "?", so a row whose parts disagree fails the comparison.
    if (!partsAgree) out += "?";
  }
  return out;
}
