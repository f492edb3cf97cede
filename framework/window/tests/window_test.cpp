// The window layer driven as a user drives it: a real dialog from a template, its lists from
// the template, data exchange both ways with the framework's prompts, message-map dispatch of
// notifications and WM_CTLCOLOR, modal runs ended from a timer, and windows of our own class.
#include <gtest/gtest.h>

#include "controls.h"
#include "dc.h"
#include "dataexchange.h"
#include "dialog.h"
#include "dialog_driver.h"
#include "window_test_ids.h"

namespace {

class CTestDialog : public CDialog {
 public:
  CTestDialog() : CDialog(IDD_TEST) {}
  int m_nIndex = 1;
  int m_nNumber = 42;
  CString m_strText = "abc";
  int m_nEmpty = 7;

  int m_nSelchanges = 0;
  int m_nTextFocus = 0;
  int m_nLabelColours = 0;
  bool m_bThrowOnFocus = false;

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_CBIndex(pDX, IDC_TEST_LIST, m_nIndex);
    DDX_Text(pDX, IDC_TEST_NUMBER, m_nNumber);
    DDX_Text(pDX, IDC_TEST_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, 5);
    DDX_CBIndex(pDX, IDC_TEST_EMPTY_LIST, m_nEmpty);
  }
  void OnSelchangeList() { ++m_nSelchanges; }
  void OnSetfocusText() {
    ++m_nTextFocus;
    if (m_bThrowOnFocus) throw 1;
  }
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd->GetDlgCtrlID() == IDC_TEST_LABEL && nCtlColor == CTLCOLOR_STATIC) {
      ++m_nLabelColours;
      pDC->SetTextColor(RGB(255, 0, 0));
    }
    return brush;
  }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
};

const MessageMapEntry testDialogMessages[] = {
    OnNotifyEntry(CBN_SELCHANGE, IDC_TEST_LIST, &CTestDialog::OnSelchangeList),
    OnNotifyEntry(EN_SETFOCUS, IDC_TEST_TEXT, &CTestDialog::OnSetfocusText),
    OnCtlColorEntry(&CTestDialog::OnCtlColor),
    MessageMapEnd(),
};
const MessageMap CTestDialog::messageMap = {&CDialog::messageMap, testDialogMessages};

class Modeless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg_.Create(IDD_TEST));
    hwnd_ = dlg_.m_hWnd;
    ASSERT_EQ(&dlg_, CWnd::FromHandlePermanent(hwnd_));
  }
  CTestDialog dlg_;
  HWND hwnd_ = nullptr;
};

}  // namespace

TEST_F(Modeless, TemplateListsAndMembersReachTheControls) {
  EXPECT_EQ((std::vector<std::string>{"One", "Two", "Three"}), ComboEntries(hwnd_, IDC_TEST_LIST));
  EXPECT_EQ(1, SendDlgItemMessageA(hwnd_, IDC_TEST_LIST, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("42", ControlText(hwnd_, IDC_TEST_NUMBER));
  EXPECT_EQ("abc", ControlText(hwnd_, IDC_TEST_TEXT));
  EXPECT_EQ(5u, dlg_.GetDlgItemAs<CEdit>(IDC_TEST_TEXT)->GetLimitText()) << "the text limit is set on load";

  // The up-down writes its position into its buddy edit.
  CSpinButtonCtrl* spin = dlg_.GetDlgItemAs<CSpinButtonCtrl>(IDC_TEST_SPIN);
  spin->SetRange(1, 12);
  spin->SetPos(9);
  EXPECT_EQ("9", ControlText(hwnd_, IDC_TEST_NUMBER));
  int lo, hi;
  spin->GetRange(lo, hi);
  EXPECT_EQ(1, lo);
  EXPECT_EQ(12, hi);
  EXPECT_EQ(GetDlgItem(hwnd_, IDC_TEST_NUMBER), spin->GetBuddy()->m_hWnd);

  CString text;
  EXPECT_EQ(5, dlg_.GetDlgItemAs<CComboBox>(IDC_TEST_LIST)->GetLBText(2, text));
  EXPECT_EQ(CString("Three"), text);
  EXPECT_EQ(CB_ERR, dlg_.GetDlgItemAs<CComboBox>(IDC_TEST_LIST)->GetLBText(3, text));
}

TEST_F(Modeless, OkSavesEveryControlAndAListWithoutEntriesGivesMinusOne) {
  ChooseComboEntry(hwnd_, IDC_TEST_LIST, 2);
  TypeText(hwnd_, IDC_TEST_NUMBER, " -17 ");
  TypeText(hwnd_, IDC_TEST_TEXT, "\x83\x65\x83\x58");  // テス: 4 bytes
  ClickButton(hwnd_, IDOK);
  EXPECT_EQ(IDOK, dlg_.m_nModalResult);
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  EXPECT_EQ(2, dlg_.m_nIndex);
  EXPECT_EQ(-17, dlg_.m_nNumber);
  EXPECT_EQ(CString("\x83\x65\x83\x58"), dlg_.m_strText);
  EXPECT_EQ(-1, dlg_.m_nEmpty);
  EXPECT_EQ(1, dlg_.m_nSelchanges);
}

TEST_F(Modeless, NoIntegerPromptsFocusesTheEditAndKeepsTheDialogOpen) {
  struct Case {
    const char* text;
  } cases[] = {{"12x"}, {""}, {"-"}, {"99999999999"}, {"1 2"}};
  for (const Case& c : cases) {
    TypeText(hwnd_, IDC_TEST_NUMBER, c.text);
    MessageBoxAnswerer answerer;
    ClickButton(hwnd_, IDOK);
    ASSERT_EQ(1u, answerer.texts.size()) << c.text;
    EXPECT_EQ("整数を入力してください。", answerer.texts[0]) << c.text;
    EXPECT_EQ(-1, dlg_.m_nModalResult) << c.text;
    EXPECT_EQ(GetDlgItem(hwnd_, IDC_TEST_NUMBER), GetFocus()) << c.text;
    EXPECT_EQ(42, dlg_.m_nNumber) << c.text;
    EXPECT_EQ(CString("abc"), dlg_.m_strText) << "the exchange stopped before the text: " << c.text;
  }
}

TEST_F(Modeless, TooLongTextPromptsWithTheLimit) {
  // The limit applies to typing; a program can still put a longer text in.
  SendDlgItemMessageA(hwnd_, IDC_TEST_TEXT, EM_LIMITTEXT, 0, 0);
  TypeText(hwnd_, IDC_TEST_TEXT, "abcdef");
  MessageBoxAnswerer answerer;
  ClickButton(hwnd_, IDOK);
  ASSERT_EQ(1u, answerer.texts.size());
  EXPECT_EQ("5 文字以内で入力してください。", answerer.texts[0]);
  EXPECT_EQ(-1, dlg_.m_nModalResult);
  EXPECT_EQ(GetDlgItem(hwnd_, IDC_TEST_TEXT), GetFocus());
}

TEST_F(Modeless, NotificationsAndControlColoursRunTheirMapEntries) {
  SetFocus(GetDlgItem(hwnd_, IDC_TEST_TEXT));
  EXPECT_EQ(1, dlg_.m_nTextFocus);

  ShowWindow(hwnd_, SW_SHOW);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_GT(dlg_.m_nLabelColours, 0);

  // A handler that throws does not unwind into the system: the dialog keeps working.
  dlg_.m_bThrowOnFocus = true;
  SetFocus(GetDlgItem(hwnd_, IDC_TEST_NUMBER));
  SetFocus(GetDlgItem(hwnd_, IDC_TEST_TEXT));
  EXPECT_EQ(2, dlg_.m_nTextFocus);
  ClickButton(hwnd_, IDCANCEL);
  EXPECT_EQ(IDCANCEL, dlg_.m_nModalResult);
}

TEST(ModalDialog, RunsUntilTheUserEndsIt) {
  CTestDialog dlg;
  RunSoon([&] {
    ASSERT_NE(nullptr, dlg.m_hWnd);
    TypeText(dlg.m_hWnd, IDC_TEST_NUMBER, "5");
    ClickButton(dlg.m_hWnd, IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(5, dlg.m_nNumber);
  EXPECT_EQ(nullptr, dlg.m_hWnd);

  CTestDialog cancelled;
  RunSoon([&] {
    TypeText(cancelled.m_hWnd, IDC_TEST_NUMBER, "6");
    ClickButton(cancelled.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
  EXPECT_EQ(42, cancelled.m_nNumber);

  CDialog missing(999);
  EXPECT_EQ(-1, missing.DoModal());
}

namespace {

int g_destroyed = 0;

class CUserWindow : public CWnd {
 public:
  int m_nCommands = 0;
  LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
  // Destroys its own window and reports whether the object was already gone when it got back.
  LRESULT OnDestroySelf(WPARAM, LPARAM) {
    const int before = g_destroyed;
    DestroyWindow();
    return g_destroyed - before;
  }
  void OnCommand5() { ++m_nCommands; }
  void PostNcDestroy() override {
    ++g_destroyed;
    delete this;
  }
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
};

const MessageMapEntry userWindowMessages[] = {
    OnMessageEntry(WM_USER + 1, &CUserWindow::OnUserMessage),
    OnMessageEntry(WM_USER + 2, &CUserWindow::OnDestroySelf),
    OnCommandEntry(5, &CUserWindow::OnCommand5),
    MessageMapEnd(),
};
const MessageMap CUserWindow::messageMap = {&CWnd::messageMap, userWindowMessages};

// A CUserWindow on the heap over a window of a class of the test's own; NULL when it fails.
CUserWindow* CreateUserWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "FrameworkWindowTest";
  RegisterClassA(&wc);  // fails harmlessly the second time
  auto* wnd = new CUserWindow;
  if (wnd->CreateEx(0, "FrameworkWindowTest", "w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr)) return wnd;
  delete wnd;
  return nullptr;
}

}  // namespace

TEST(Window, OwnClassWindowsRouteMessagesAndDeleteThemselvesAfterTheLastOne) {
  CUserWindow* wnd = CreateUserWindow();
  ASSERT_NE(nullptr, wnd);
  HWND hwnd = wnd->m_hWnd;
  EXPECT_EQ(wnd, CWnd::FromHandle(hwnd));
  EXPECT_EQ(7, SendMessageA(hwnd, WM_USER + 1, 3, 4));
  SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(5, 0), 0);  // a menu command
  SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
  EXPECT_EQ(2, wnd->m_nCommands) << "a button's click is its command";
  SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), reinterpret_cast<LPARAM>(hwnd));
  EXPECT_EQ(2, wnd->m_nCommands) << "another notification is not";

  // A handle of no framework object gets a temporary wrapper, the same one each time.
  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(desktop));
  EXPECT_EQ(CWnd::FromHandle(desktop), CWnd::FromHandle(desktop));

  g_destroyed = 0;
  DestroyWindow(hwnd);
  EXPECT_EQ(1, g_destroyed);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

TEST(Window, AWindowDestroyedByItsOwnHandlerDeletesItselfOnlyAfterThatHandler) {
  CUserWindow* wnd = CreateUserWindow();
  ASSERT_NE(nullptr, wnd);
  HWND hwnd = wnd->m_hWnd;
  g_destroyed = 0;
  EXPECT_EQ(0, SendMessageA(hwnd, WM_USER + 2, 0, 0)) << "deleted while its handler still ran";
  EXPECT_EQ(1, g_destroyed);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}
