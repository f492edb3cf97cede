// The help box: a text per control and type in black, the data rules of OK in red, and a
// failed rule that keeps the dialog open and every member as it was.
#include "settings_fixture.h"

namespace {

const int N = -1;  // the help box is emptied

// Help text ids by control, for types 0..13 and an unknown type (14).
struct HelpCase {
  int ctrl;
  int byType[15];
};

const HelpCase kHelp[] = {
    {IDC_BARCODE_TYPE, {61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267, 61267}},
    {IDC_RESOLUTION, {61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268, 61268}},
    {IDC_ROTATION, {61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269, 61269}},
    {IDC_BARCODE_DATA, {61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270, 61270}},
    {IDC_PARAM1, {61271, 61271, 61271, 61271, 61271, 61271, 61271, 61271, 61273, 61275, 61297, 61275, 61271, 61271, N}},
    {IDC_PARAM2, {61272, 61272, 61272, 61272, 61272, 61272, 61272, 61272, 61274, N, 61298, N, 61272, 61272, N}},
    {IDC_PARAM3, {61278, 61278, 61278, 61278, 61278, 61278, 61278, 61278, 61295, N, 61299, N, 61278, 61278, N}},
    {IDC_PARAM4, {61279, 61279, 61279, 61279, 61279, 61279, 61279, 61279, 61294, N, N, N, 61279, 61279, N}},
    {IDC_PARAM5, {61276, 61276, 61276, 61276, 61276, 61276, 61276, 61276, 61296, N, N, N, 61276, 61276, N}},
    {IDC_PARAM6, {61277, 61277, 61277, 61277, 61277, 61277, 61277, 61277, N, N, N, N, 61277, 61277, N}},
    {IDC_OPTION, {61284, 61284, 61284, 61285, 61285, N, N, 61285, 61286, 61289, 61287, 61288, 61285, 61285, N}},
    {IDC_INPUT_MODE, {N, N, N, N, N, N, N, N, N, 61290, N, N, N, N, N}},
    {IDC_QR_LEVEL, {N, N, N, N, N, N, N, N, N, 61291, N, N, N, N, N}},
    {IDC_POSTAL_CODE, {61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298, 61298}},
};

}  // namespace

TEST_F(SettingsDialogTest, HelpTextOfEveryControlForEveryType) {
  for (int type = 0; type <= 14; ++type) {
    DialogInput in;
    in.type = type;
    in.option = type <= 2 ? 3 : 0;  // every row of the wide/narrow codes enabled
    Open(in);
    for (const HelpCase& c : kHelp) {
      // The box is written over with an error first: each focus must replace it.
      SetDlgItemTextA(hwnd(), IDC_HELP_BOX, "stale");
      Focus(c.ctrl);
      if (GetFocus() != GetDlgItem(hwnd(), c.ctrl)) {
        // A control the type greys cannot be focused; its notification says the same.
        SendMessageA(hwnd(), WM_COMMAND,
                     MAKEWPARAM(c.ctrl, c.ctrl == IDC_BARCODE_DATA || (c.ctrl >= IDC_PARAM1 && c.ctrl <= IDC_POSTAL_CODE)
                                            ? EN_SETFOCUS
                                            : CBN_SETFOCUS),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd(), c.ctrl)));
      }
      int id = c.byType[type];
      EXPECT_EQ(id == N ? std::string() : Text(id), ControlText(hwnd(), IDC_HELP_BOX))
          << "type " << type << " control " << c.ctrl;
      EXPECT_EQ(RGB(0, 0, 0), HelpColour()) << "type " << type << " control " << c.ctrl;
    }
  }
  EXPECT_EQ("セキュリティレベルを指定します。( 範囲は0～8です。 )", Text(61296));
}

TEST_F(SettingsDialogTest, ErrorTurnsTheBoxRedUntilTheNextHelp) {
  DialogInput in;
  in.type = 11;
  Open(in);
  Focus(IDC_PARAM1);
  EXPECT_EQ(Text(61275), ControlText(hwnd(), IDC_HELP_BOX));
  EXPECT_EQ(RGB(0, 0, 0), HelpColour());
  ClickButton(hwnd(), IDOK);
  EXPECT_EQ("バーコードデータがありません。", ControlText(hwnd(), IDC_HELP_BOX));
  EXPECT_EQ(RGB(255, 0, 0), HelpColour());
  // OK and Cancel have no help: the box keeps the error.
  Focus(IDCANCEL);
  EXPECT_EQ(RGB(255, 0, 0), HelpColour());
  Focus(IDC_BARCODE_DATA);
  EXPECT_EQ(Text(61270), ControlText(hwnd(), IDC_HELP_BOX));
  EXPECT_EQ(RGB(0, 0, 0), HelpColour());
}

namespace {

struct RuleCase {
  int type;
  int option;     // the option list's selection (QR model, MaxiCode mode)
  int inputMode;  // QR input mode
  std::string data;
  const char* postal;
  int error;  // 0: passes
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

const RuleCase kRules[] = {
    // Empty data, for every type.
    {0, 0, 0, "", "", 61309},
    {8, 0, 0, "", "", 61309},
    {11, 0, 0, "", "", 61309},
    {14, 0, 0, "", "", 61309},
    // NW-7
    {0, 0, 0, "A1234B", "", 0},
    {0, 0, 0, "a0e T t N n$*+-./", "", 0},
    {0, 0, 0, "A12:34B", "", 61300},
    {0, 0, 0, "A12F", "", 61300},
    // Code39
    {1, 0, 0, "*AZ09 $+-./*", "", 0},
    {1, 0, 0, "abc", "", 61301},
    {1, 0, 0, "A%B", "", 61301},
    // ITF
    {2, 0, 0, "0123", "", 0},
    {2, 0, 0, "12a", "", 61302},
    // JAN/EAN-13 and -8: the length comes first
    {3, 0, 0, "123456789012", "", 0},
    {3, 0, 0, "12345678901234", "", 61303},
    {3, 0, 0, "1234567890123a", "", 61303},
    {3, 0, 0, "12345678901a", "", 61302},
    {4, 0, 0, "12345678", "", 0},
    {4, 0, 0, "123456789", "", 61304},
    {4, 0, 0, "1234567x", "", 61302},
    // Code93 and Code128
    {5, 0, 0, "abc~\x7f", "", 0},
    {5, 0, 0, "A\x82\xa0", "", 61305},
    {5, 0, 0, "A\x01", "", 61305},
    {6, 0, 0, "abc\x01", "", 0},
    {6, 0, 0, "A\x82\xa0", "", 61306},
    // EAN-128
    {7, 0, 0, "12345678901234567", "", 0},
    {7, 0, 0, "123456789012345678", "", 61307},
    {7, 0, 0, "1234a", "", 61302},
    // PDF417 and Data Matrix take anything
    {8, 0, 0, "\x82\xa0 \x01", "", 0},
    {11, 0, 0, "\x82\xa0 \x01", "", 0},
    // QR: model 2 numeric and alphanumeric, other modes free; Micro QR one index earlier
    {9, 1, 3, "ABC-12:34 $%*+./", "", 0},
    {9, 1, 3, "ABc", "", 61308},
    {9, 1, 2, "123a", "", 61302},
    {9, 1, 0, "abc\x82\xa0", "", 0},
    {9, 1, 4, "abc", "", 0},
    {9, 0, 3, "a", "", 61308},
    {9, 2, 2, "AB12", "", 0},
    {9, 2, 2, "ab", "", 61308},
    {9, 2, 1, "A1", "", 61302},
    {9, 2, 3, "abc", "", 0},
    // MaxiCode mode 2
    {10, 0, 0, Repeat('1', 123), "12345", 0},
    {10, 0, 0, Repeat('1', 124), "", 61310},
    {10, 0, 0, Repeat('A', 84), "", 0},
    {10, 0, 0, Repeat('A', 85), "", 61313},
    {10, 0, 0, Repeat('\x01', 85), "", 61313},
    {10, 0, 0, Repeat('A', 80) + "\x82\xa0" + Repeat('A', 10), "", 0},
    {10, 0, 0, "ABC", "1234a", 61311},
    {10, 0, 0, "ABC", "", 0},
    // MaxiCode mode 3
    {10, 1, 0, "ABC", "AB 12Z", 0},
    {10, 1, 0, "ABC", "1234567", 61312},
    {10, 1, 0, Repeat('A', 85), "", 61313},
    {10, 1, 0, Repeat('\x01', 85), "", 0},
    // MaxiCode modes 4 and 5: the postal code is not looked at
    {10, 2, 0, Repeat('1', 138), "xyz?\x01", 0},
    {10, 2, 0, Repeat('1', 139), "", 61314},
    {10, 2, 0, Repeat('A', 94), "", 61315},
    {10, 3, 0, Repeat('A', 93), "", 0},
    // UPC-A and UPC-E
    {12, 0, 0, "12345678901", "", 0},
    {12, 0, 0, "123456789012", "", 0},
    {12, 0, 0, "1234567890", "", 61316},
    {12, 0, 0, "1234567890123", "", 61316},
    {12, 0, 0, "1234567890a", "", 61302},
    {13, 0, 0, "123456", "", 0},
    {13, 0, 0, "12345678", "", 0},
    {13, 0, 0, "12345", "", 61317},
    {13, 0, 0, "123456789", "", 61317},
    {13, 0, 0, "12345a", "", 61302},
    // No rule for a type outside the table
    {14, 0, 0, "\x82\xa0", "", 0},
};

}  // namespace

TEST_F(SettingsDialogTest, DataRulesOnOk) {
  for (const RuleCase& c : kRules) {
    DialogInput in;
    in.type = c.type;
    in.option = c.option;
    in.inputMode = c.inputMode;
    in.data = "ORIGINAL";
    in.postal = "9";
    Open(in);
    TypeText(hwnd(), IDC_BARCODE_DATA, c.data.c_str());
    TypeText(hwnd(), IDC_POSTAL_CODE, c.postal);
    HWND focus = GetFocus();
    ClickButton(hwnd(), IDOK);
    std::string what = "type " + std::to_string(c.type) + " option " + std::to_string(c.option) + " mode " +
                       std::to_string(c.inputMode) + " data \"" + c.data.substr(0, 20) + "\"";
    if (c.error == 0) {
      EXPECT_EQ(IDOK, dlg_->m_nModalResult) << what << ": " << ControlText(hwnd(), IDC_HELP_BOX);
      EXPECT_EQ(c.data, std::string(dlg_->m_strBarcodeData)) << what;
      continue;
    }
    EXPECT_EQ(-1, dlg_->m_nModalResult) << what;
    EXPECT_EQ(Text(c.error), ControlText(hwnd(), IDC_HELP_BOX)) << what;
    EXPECT_EQ(RGB(255, 0, 0), HelpColour()) << what;
    EXPECT_EQ(focus, GetFocus()) << "the focus stays: " << what;
    // Nothing was exchanged.
    EXPECT_EQ(CString("ORIGINAL"), dlg_->m_strBarcodeData) << what;
    EXPECT_EQ(CString("9"), dlg_->m_strPostalCode) << what;
    EXPECT_EQ(c.type, dlg_->m_nBarcodeType) << what;
    EXPECT_EQ(c.option, dlg_->m_nOption) << what;
    EXPECT_EQ(3, dlg_->m_nParam1) << what;
  }
}
