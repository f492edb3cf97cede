// The settings dialog's rows, lists, defaults and enabling rules, and what OK hands back,
// driven through the dialog's controls as a user drives them.
#include "controls.h"
#include "quovet_ids.h"
#include "settings_fixture.h"

namespace {

// Types 0 to 2 at their defaults. The four element widths carry "!" because ratio 0 is 1:2; they
// are enabled only by the last entry, index 3.
const char* const kWideNarrowRows =
    "幅(ﾄﾞｯﾄ)[1..12]=3 高さ(ﾄﾞｯﾄ)[1..400]=100 ﾅﾛｰｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=1! ﾜｲﾄﾞｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=3! "
    "ﾅﾛｰﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=1! ﾜｲﾄﾞﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=3! 比率{1:2,1:3,2:5,指定}=0";
const char* const kEanUpcRows =
    "幅(ﾄﾞｯﾄ)[1..12]=3 高さ(ﾄﾞｯﾄ)[1..400]=100 "
    "解説文字{文字あり/ガードあり,文字なし/ガードあり,文字なし/ガードなし}=0";
// Also the rows of type 7, whose option list is filled but hidden and so is not printed by Rows.
const char* const kWidthHeightRows = "幅(ﾄﾞｯﾄ)[1..12]=3 高さ(ﾄﾞｯﾄ)[1..400]=100";

}  // namespace

// One dialog walks through all types without being reopened, so whatever a type does not set
// carries over from the one before. The order matters: type 11 is checked against what type 10
// left.
TEST_F(SettingsDialogTest, EveryTypeShowsItsRowsListsRangesAndDefaults) {
  const char* const expected[14] = {
      kWideNarrowRows,
      kWideNarrowRows,
      kWideNarrowRows,
      kEanUpcRows,
      kEanUpcRows,
      kWidthHeightRows,
      kWidthHeightRows,
      kWidthHeightRows,
      "横(ﾄﾞｯﾄ)[1..9]=4 縦(ﾄﾞｯﾄ)[1..24]=4 行数(行)[0..90]=0 ﾜｰﾄﾞ数(文字)[0..30]=0 ｾｷｭﾘﾃｨﾚﾍﾞﾙ[0..8]=1 "
      "ﾓｰﾄﾞ{通常,切り詰め}=0",
      "ｾﾙｻｲｽﾞ(ﾄﾞｯﾄ)[1..32]=4 ﾓﾃﾞﾙ{ﾓﾃﾞﾙ1,ﾓﾃﾞﾙ2,ﾏｲｸﾛQR}=0 入力ﾓｰﾄﾞ{自動,ﾊﾞｲﾅﾘ,数字,英数字,漢字}=0 "
      "ｴﾗｰ訂正{7%,15%,25%,30%}=0",
      "国別ｺｰﾄﾞ[0..999]=3 郵便ｺｰﾄﾞ= ｻｰﾋﾞｽｸﾗｽ[0..999]=1 ﾓｰﾄﾞ{配送専用1,配送専用2,標準記号,フルEEC}=0",
      // Data Matrix sets only the cell size and the size: the height stays MaxiCode's 100.
      "ｾﾙｻｲｽﾞ(ﾄﾞｯﾄ)[1..99]=4 ｾﾙ数{10,12,14,16,18,20,22,24,26,32,36,40,44,48,52,64,72,80,88,96,104,120,132,"
      "144}=0",
      kEanUpcRows,
      kEanUpcRows,
  };
  DialogInput in;
  in.params[0] = 7;  // the caller's values give way to the defaults of each type chosen
  in.params[3] = 9;
  Open(in);
  EXPECT_EQ((std::vector<std::string>{"NW-7", "Code39", "ITF", "JAN/EAN-13", "JAN/EAN-8", "Code93", "Code128",
                                      "EAN-128", "PDF417", "QR", "MAXI Code", "Data Matrix", "UPC-A", "UPC-E"}),
            ComboEntries(hwnd(), IDC_BARCODE_TYPE));
  EXPECT_EQ((std::vector<std::string>{"8dot/mm", "12dot/mm", "16dot/mm", "24dot/mm"}),
            ComboEntries(hwnd(), IDC_RESOLUTION));
  EXPECT_EQ((std::vector<std::string>{"0", "90", "180", "270"}), ComboEntries(hwnd(), IDC_ROTATION));
  for (int type = 0; type < 14; ++type) {
    // Type 0 is already selected on the first pass, yet choosing it must still replace the
    // caller's 7 and 9 with the defaults 3 and 3.
    ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, type);
    EXPECT_EQ(expected[type], Rows()) << "type " << type;
    EXPECT_EQ(type, dlg_->m_nCurType);
    if (type == 11) {
      // OK has not been pressed, so choosing a type must write its defaults to the members as well
      // as to the edits. The height has no row under this type and can be seen only here.
      EXPECT_EQ(4, dlg_->m_nParam1);
      EXPECT_EQ(100, dlg_->m_nParam2) << "kept by Data Matrix";
    }
  }
}

// Choosing type 8 by hand would give 4, 4, 0, 0, 1 and mode 0. Opening on it must show the
// caller's 2, 6, 12, 5, 3 and mode 1 instead; the sixth value, 9, has no row.
TEST_F(SettingsDialogTest, OpensOnTheCallersValuesWithoutDefaults) {
  DialogInput in;
  in.type = 8;
  in.option = 1;
  in.params[0] = 2, in.params[1] = 6, in.params[2] = 12, in.params[3] = 5, in.params[4] = 3, in.params[5] = 9;
  Open(in);
  EXPECT_EQ(8, Selection(IDC_BARCODE_TYPE));
  EXPECT_EQ(
      "横(ﾄﾞｯﾄ)[1..9]=2 縦(ﾄﾞｯﾄ)[1..24]=6 行数(行)[0..90]=12 ﾜｰﾄﾞ数(文字)[0..30]=5 ｾｷｭﾘﾃｨﾚﾍﾞﾙ[0..8]=3 "
      "ﾓｰﾄﾞ{通常,切り詰め}=1",
      Rows());
  EXPECT_EQ("", ControlText(hwnd(), IDC_HELP_BOX)) << "the focus starts on OK";
  EXPECT_EQ(GetDlgItem(hwnd(), IDOK), GetFocus());
}

TEST_F(SettingsDialogTest, ElementWidthsCountOnlyForTheGivenRatio) {
  Open();
  ChooseComboEntry(hwnd(), IDC_OPTION, 3);
  EXPECT_EQ(
      "幅(ﾄﾞｯﾄ)[1..12]=3 高さ(ﾄﾞｯﾄ)[1..400]=100 ﾅﾛｰｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=1 ﾜｲﾄﾞｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=3 "
      "ﾅﾛｰﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=1 ﾜｲﾄﾞﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=3 比率{1:2,1:3,2:5,指定}=3",
      Rows());
  // Leaving the given ratio greys the four widths but keeps their numbers.
  ChooseComboEntry(hwnd(), IDC_OPTION, 1);
  EXPECT_EQ(
      "幅(ﾄﾞｯﾄ)[1..12]=3 高さ(ﾄﾞｯﾄ)[1..400]=100 ﾅﾛｰｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=1! ﾜｲﾄﾞｽﾍﾟｰｽ(ﾄﾞｯﾄ)[1..99]=3! "
      "ﾅﾛｰﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=1! ﾜｲﾄﾞﾊﾞｰ(ﾄﾞｯﾄ)[1..99]=3! 比率{1:2,1:3,2:5,指定}=1",
      Rows());

  // The enabling rule must also be applied while the dialog opens, not just when the list changes.
  // PARAM3 and PARAM6 are the first and last of the four width rows.
  DialogInput given;
  given.type = 1;
  given.option = 3;
  Open(given);
  EXPECT_TRUE(Enabled(IDC_PARAM3) && Enabled(IDC_PARAM6)) << "the given ratio from the caller";
}

TEST_F(SettingsDialogTest, MaxiCodeModesGreyTheCarrierFields) {
  DialogInput in;
  in.type = 10;
  in.option = 2;
  // The second, fourth and fifth values have no row under type 10, where the postal code stands in
  // the place of PARAM2. They are there to be found unchanged after OK.
  in.params[0] = 5, in.params[1] = 7, in.params[2] = 9, in.params[3] = 11, in.params[4] = 13;
  in.postal = "12345";
  // OK refuses empty data, so the dialog needs some to close.
  in.data = "123";
  Open(in);
  const char* standard = "国別ｺｰﾄﾞ[0..999]=5! 郵便ｺｰﾄﾞ=12345! ｻｰﾋﾞｽｸﾗｽ[0..999]=9! ﾓｰﾄﾞ{配送専用1,配送専用2,標準記号,フルEEC}=";
  EXPECT_EQ(std::string(standard) + "2", Rows());
  // Modes 0 and 1 use the carrier fields, 2 and 3 grey them. The texts survive the greying, so
  // they reappear here as they were.
  ChooseComboEntry(hwnd(), IDC_OPTION, 1);
  EXPECT_EQ("国別ｺｰﾄﾞ[0..999]=5 郵便ｺｰﾄﾞ=12345 ｻｰﾋﾞｽｸﾗｽ[0..999]=9 ﾓｰﾄﾞ{配送専用1,配送専用2,標準記号,フルEEC}=1",
            Rows());
  ChooseComboEntry(hwnd(), IDC_OPTION, 3);
  EXPECT_EQ(std::string(standard) + "3", Rows());
  EXPECT_EQ(9, static_cast<int>(SendDlgItemMessageA(hwnd(), IDC_POSTAL_CODE, EM_GETLIMITTEXT, 0, 0)));

  // OK hands back the parameters as they came: the service class edit shows PARAM3.
  ClickButton(hwnd(), IDOK);
  ASSERT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(5, dlg_->m_nParam1);
  EXPECT_EQ(7, dlg_->m_nParam2);
  EXPECT_EQ(9, dlg_->m_nParam3);
  EXPECT_EQ(11, dlg_->m_nParam4);
  EXPECT_EQ(13, dlg_->m_nParam5);
  EXPECT_EQ(3, dlg_->m_nOption);
  // The postal code is handed back although mode 3 has its edit greyed.
  EXPECT_EQ(CString("12345"), dlg_->m_strPostalCode);
}

// Different types share the same controls, so greying done for one must be undone when another is
// chosen.
TEST_F(SettingsDialogTest, RowsGreyedByOneTypeAreEnabledUnderTheNext) {
  DialogInput in;
  in.type = 10;
  in.option = 2;
  Open(in);
  ASSERT_FALSE(Enabled(IDC_PARAM1));
  ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, 9);
  EXPECT_TRUE(Enabled(IDC_PARAM1) && Enabled(IDC_LABEL1) && Enabled(IDC_SPIN1)) << "QR's cell size";
  ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, 10);
  // Choosing type 10 put the mode back to 0, which enables the fields; mode 3 greys them again
  // before the move to type 0.
  ChooseComboEntry(hwnd(), IDC_OPTION, 3);
  ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, 0);
  EXPECT_EQ(kWideNarrowRows, Rows()) << "NW-7's width and height";
}

TEST_F(SettingsDialogTest, QrModelSwitchReplacesTheInputModes) {
  DialogInput in;
  in.type = 9;
  in.option = 1;
  in.inputMode = 3;
  in.qrLevel = 2;
  Open(in);
  EXPECT_EQ(
      "ｾﾙｻｲｽﾞ(ﾄﾞｯﾄ)[1..32]=3 ﾓﾃﾞﾙ{ﾓﾃﾞﾙ1,ﾓﾃﾞﾙ2,ﾏｲｸﾛQR}=1 入力ﾓｰﾄﾞ{自動,ﾊﾞｲﾅﾘ,数字,英数字,漢字}=3 "
      "ｴﾗｰ訂正{7%,15%,25%,30%}=2",
      Rows());
  // Micro QR has no automatic mode, so its list is one entry shorter and every index moves down by
  // one: digits are 2 in the full list and 1 here. The old selection 3 is therefore dropped for 0.
  ChooseComboEntry(hwnd(), IDC_OPTION, 2);
  EXPECT_EQ((std::vector<std::string>{"ﾊﾞｲﾅﾘ", "数字", "英数字", "漢字"}), ComboEntries(hwnd(), IDC_INPUT_MODE));
  EXPECT_EQ(0, Selection(IDC_INPUT_MODE));
  ChooseComboEntry(hwnd(), IDC_OPTION, 0);
  EXPECT_EQ(5u, ComboEntries(hwnd(), IDC_INPUT_MODE).size());

  // Choosing QR again resets model, input mode and level.
  ChooseComboEntry(hwnd(), IDC_OPTION, 2);
  // Type 9 is already the current type; choosing it again still applies its defaults.
  ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, 9);
  EXPECT_EQ(0, Selection(IDC_OPTION));
  EXPECT_EQ(0, Selection(IDC_INPUT_MODE));
  EXPECT_EQ(0, Selection(IDC_QR_LEVEL));
  EXPECT_EQ(5u, ComboEntries(hwnd(), IDC_INPUT_MODE).size());

  // A Micro QR document opens on its own list.
  in.option = 2;
  // Index 1 is digits in the Micro QR list but binary in the full one, so the text shows which
  // list was filled.
  in.inputMode = 1;
  Open(in);
  EXPECT_EQ("数字", ControlText(hwnd(), IDC_INPUT_MODE));
}

TEST_F(SettingsDialogTest, OkHandsBackEveryMemberAndMinusOneForListsWithoutEntries) {
  DialogInput in;
  in.type = 9;
  in.qrLevel = 3;
  Open(in);
  ChooseComboEntry(hwnd(), IDC_BARCODE_TYPE, 5);  // Code93 after QR: the level list stays
  ChooseComboEntry(hwnd(), IDC_RESOLUTION, 2);
  ChooseComboEntry(hwnd(), IDC_ROTATION, 3);
  TypeText(hwnd(), IDC_BARCODE_DATA, "abc");
  TypeText(hwnd(), IDC_PARAM2, "250");
  ClickButton(hwnd(), IDOK);
  ASSERT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(5, dlg_->m_nBarcodeType);
  EXPECT_EQ(CString("abc"), dlg_->m_strBarcodeData);
  // Code93 empties the model and input mode lists, and a list without a selection is handed back
  // as -1.
  EXPECT_EQ(-1, dlg_->m_nOption);
  EXPECT_EQ(-1, dlg_->m_nInputMode);
  EXPECT_EQ(3, dlg_->m_nQrLevel) << "QR's level list stays filled after QR";
  EXPECT_EQ(2, dlg_->m_nResolution);
  EXPECT_EQ(3, dlg_->m_nRotation);
  EXPECT_EQ(3, dlg_->m_nParam1);
  EXPECT_EQ(250, dlg_->m_nParam2);

  // A new dialog that never showed QR has an empty level list, so the level is -1 this time.
  in.type = 6;
  in.data = "x";
  Open(in);
  ClickButton(hwnd(), IDOK);
  EXPECT_EQ(-1, dlg_->m_nOption);
  EXPECT_EQ(-1, dlg_->m_nQrLevel) << "no QR in this run";
}

// The list is hidden but still filled and exchanged. An option it has an entry for comes back as
// given, 2 as 2, while 5 selects nothing and becomes -1.
TEST_F(SettingsDialogTest, Ean128KeepsItsHiddenTextPosition) {
  struct Case {
    int in, out;
  } cases[] = {{0, 0}, {2, 2}, {5, -1}};
  for (const Case& c : cases) {
    DialogInput in;
    in.type = 7;
    in.option = c.in;
    in.data = "123";
    Open(in);
    EXPECT_FALSE(Visible(IDC_OPTION));
    ClickButton(hwnd(), IDOK);
    EXPECT_EQ(c.out, dlg_->m_nOption) << c.in;
  }
}

// Type 14 lies one past the last list index, 13. No entry is selected, the labels stay as the
// template has them, and OK hands back -1 rather than 14.
TEST_F(SettingsDialogTest, UnknownTypeLeavesTheTemplateLayout) {
  DialogInput in;
  in.type = 14;
  in.data = "x";
  Open(in);
  EXPECT_EQ(-1, Selection(IDC_BARCODE_TYPE));
  EXPECT_EQ("幅", ControlText(hwnd(), IDC_LABEL1));
  EXPECT_EQ("ﾜｲﾄﾞﾊﾞｰ", ControlText(hwnd(), IDC_LABEL6));
  EXPECT_EQ(0u, ComboEntries(hwnd(), IDC_OPTION).size());
  ClickButton(hwnd(), IDOK);
  ASSERT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(-1, dlg_->m_nBarcodeType);
}

TEST_F(SettingsDialogTest, ExchangeFailuresPromptAndKeepTheDialogOpen) {
  DialogInput in;
  in.data = "123";
  Open(in, true);
  TypeText(hwnd(), IDC_PARAM2, "3.5");
  {
    // The answerer must exist before OK is pressed, because the message box holds up the click
    // until it is answered.
    MessageBoxAnswerer answerer;
    ClickButton(hwnd(), IDOK);
    ASSERT_EQ(1u, answerer.texts.size());
    EXPECT_EQ("整数を入力してください。", answerer.texts[0]);
  }
  EXPECT_EQ(-1, dlg_->m_nModalResult);
  PumpMessages(300);
  EXPECT_EQ(GetDlgItem(hwnd(), IDC_PARAM2), GetFocus());

  // A valid height again; otherwise the integer prompt would come back in place of the length
  // prompt tested next.
  TypeText(hwnd(), IDC_PARAM2, "3");
  EXPECT_EQ(1024, static_cast<int>(SendDlgItemMessageA(hwnd(), IDC_BARCODE_DATA, EM_GETLIMITTEXT, 0, 0)));
  // The edit's own limit of 1024 is raised so that 1025 characters can reach the length check made
  // on OK. Digits satisfy type 0's data rule, which leaves the length as the sole reason to
  // refuse.
  SendDlgItemMessageA(hwnd(), IDC_BARCODE_DATA, EM_LIMITTEXT, 2000, 0);
  TypeText(hwnd(), IDC_BARCODE_DATA, std::string(1025, '1').c_str());
  {
    MessageBoxAnswerer answerer;
    ClickButton(hwnd(), IDOK);
    ASSERT_EQ(1u, answerer.texts.size());
    EXPECT_EQ("1024 文字以内で入力してください。", answerer.texts[0]);
  }
  EXPECT_EQ(-1, dlg_->m_nModalResult);
  TypeText(hwnd(), IDC_BARCODE_DATA, std::string(1024, '1').c_str());
  ClickButton(hwnd(), IDOK);
  EXPECT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(1024, dlg_->m_strBarcodeData.GetLength());
}

TEST_F(SettingsDialogTest, AnswersItsOwnDispatchInterface) {
  Open();
  // FALSE asks for the pointer without a new reference, so only the one from QueryInterface is
  // released below.
  IDispatch* dispatch = dlg_->GetIDispatch(FALSE);
  ASSERT_NE(nullptr, dispatch);
  void* own = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(DIID_IBarcodeSettingsDlg, &own));
  EXPECT_EQ(static_cast<void*>(dispatch), own);
  static_cast<IUnknown*>(own)->Release();
  LPOLESTR name = const_cast<LPOLESTR>(L"BarcodeData");
  DISPID id;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << "an empty dispatch map";
}

TEST(SettingsDialogModal, RunsModallyAndHandsBackWhatTheUserChose) {
  CBarcodeSettingsDlg dlg;
  dlg.m_nBarcodeType = 0;
  dlg.m_strBarcodeData = "A123B";
  dlg.m_nParam1 = 3;
  dlg.m_nParam2 = 100;
  // DoModal does not return until the dialog closes, so the steps are queued first and run inside
  // its message loop. The window handle is read there because no window exists yet at this point.
  RunSoon([&] {
    HWND h = dlg.m_hWnd;
    ASSERT_NE(nullptr, h);
    ChooseComboEntry(h, IDC_BARCODE_TYPE, 9);
    ChooseComboEntry(h, IDC_OPTION, 2);
    TypeText(h, IDC_BARCODE_DATA, "12345");
    ClickButton(h, IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(9, dlg.m_nBarcodeType);
  EXPECT_EQ(2, dlg.m_nOption);
  EXPECT_EQ(0, dlg.m_nInputMode);
  // The caller's 3 gave way to QR's default cell size when the type was changed.
  EXPECT_EQ(4, dlg.m_nParam1);
  EXPECT_EQ(CString("12345"), dlg.m_strBarcodeData);

  CBarcodeSettingsDlg cancelled;
  cancelled.m_strBarcodeData = "kept";
  RunSoon([&] {
    TypeText(cancelled.m_hWnd, IDC_BARCODE_DATA, "new");
    ClickButton(cancelled.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
  EXPECT_EQ(CString("kept"), cancelled.m_strBarcodeData);
}

// The country code and service class are three-digit numbers: their arrows step through
// them from what the user typed, and stop at 0 and 999.
TEST_F(SettingsDialogTest, MaxiCodeUpDownsStepThroughThreeDigitValues) {
  DialogInput in;
  in.type = 10;
  in.params[0] = 840;
  in.params[2] = 7;
  in.postal = "12345";
  in.data = "HELLO MAXI";
  Open(in);
  struct {
    int edit, spin;
    const char* typed;
    bool up;
    const char* shown;
  } const steps[] = {
      {IDC_PARAM1, IDC_SPIN1, "840", false, "839"}, {IDC_PARAM1, IDC_SPIN1, "99", true, "100"},
      {IDC_PARAM1, IDC_SPIN1, "999", true, "999"},  {IDC_PARAM1, IDC_SPIN1, "0", false, "0"},
      {IDC_PARAM3, IDC_SPIN3, "250", false, "249"}, {IDC_PARAM3, IDC_SPIN3, "998", true, "999"},
  };
  for (const auto& s : steps) {
    // Each step types a new text first, so the arrow must start from the edit and not from its
    // last position: after 839, typing 99 and pressing up gives 100.
    TypeText(hwnd(), s.edit, s.typed);
    ClickArrow(s.spin, s.up);
    EXPECT_EQ(s.shown, ControlText(hwnd(), s.edit)) << s.typed << (s.up ? " up" : " down");
  }
  TypeText(hwnd(), IDC_PARAM1, "841");
  ClickArrow(IDC_SPIN1, false);
  ClickButton(hwnd(), IDOK);
  ASSERT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(840, dlg_->m_nParam1);
  // Left by the last step above, 998 and up.
  EXPECT_EQ(999, dlg_->m_nParam3);
}

// The ranges bind the arrows only. Values beyond them must neither be clamped when shown nor when
// handed back.
TEST_F(SettingsDialogTest, StoredValuesOutsideTheUpDownRangesComeBackUnchanged) {
  DialogInput in;
  in.type = 10;
  in.params[0] = 1200;  // beyond the country code's three digits
  in.params[1] = 250;
  in.params[2] = -1;
  in.data = "123";
  Open(in);
  EXPECT_EQ("1200", ControlText(hwnd(), IDC_PARAM1));
  EXPECT_EQ("-1", ControlText(hwnd(), IDC_PARAM3));
  ClickButton(hwnd(), IDOK);
  ASSERT_EQ(IDOK, dlg_->m_nModalResult);
  EXPECT_EQ(1200, dlg_->m_nParam1);
  EXPECT_EQ(250, dlg_->m_nParam2) << "the hidden row keeps its value too";
  EXPECT_EQ(-1, dlg_->m_nParam3);

  // The input keeps its data, "123", which type 0 accepts too. The height of 600 is above the 400
  // where the arrows stop.
  in.type = 0;
  in.params[1] = 600;  // the height the help text allows
  Open(in);
  ClickButton(hwnd(), IDOK);
  EXPECT_EQ(600, dlg_->m_nParam2);
}
