// Modal dialogs and message boxes that name no parent belong to the window the user gave the
// command in: the top-level window of the framework window whose message runs, else the
// program's main window. That window is their owner, is disabled and takes no commands while
// they run, gets its input back after, and whoever watches modality hears of it once per owner.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialog.h"
#include "dialog_driver.h"
#include "window_test_ids.h"

namespace {

const char kClass[] = "FrameworkModalTest";

// What the test saw while a modal window ran.
struct Seen {
  HWND owner = reinterpret_cast<HWND>(1);
  BOOL ownerEnabled = TRUE;
  int commandsWhileModal = -1;
};

class CCommandWindow : public CWnd {
 public:
  int m_nCommands = 0;
  Seen m_seen;
  // A command handler that runs a dialog without a parent, as the program's commands do.
  LRESULT OnRunDialog(WPARAM, LPARAM) {
    CDialog dlg(IDD_TEST);
    RunSoon([&] {
      m_seen.owner = GetWindow(dlg.m_hWnd, GW_OWNER);
      m_seen.ownerEnabled = ::IsWindowEnabled(m_seen.owner);
      // Commands that come anyway, to the frame-like window and to its child, do nothing.
      HWND top = GetAncestor(m_hWnd, GA_ROOT);
      ::SendMessageA(top, WM_COMMAND, MAKEWPARAM(5, 0), 0);
      ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(5, 0), 0);
      m_seen.commandsWhileModal = m_nCommands;
      ClickButton(dlg.m_hWnd, IDCANCEL);
    });
    return dlg.DoModal();
  }
  void OnCommand5() { ++m_nCommands; }
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
};

const MessageMapEntry commandWindowMessages[] = {
    OnMessageEntry(WM_USER + 1, &CCommandWindow::OnRunDialog),
    OnCommandEntry(5, &CCommandWindow::OnCommand5),
    MessageMapEnd(),
};
const MessageMap CCommandWindow::messageMap = {&CWnd::messageMap, commandWindowMessages};

void RegisterTestClass() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);
}

HWND g_mainWindow = nullptr;
HWND MainWindow() { return g_mainWindow; }

std::vector<std::pair<HWND, BOOL>> g_modeless;
void RecordModeless(HWND owner, BOOL enable) { g_modeless.emplace_back(owner, enable); }

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  char cls[16] = "";
  GetClassNameA(window, cls, sizeof cls);
  if (IsWindowVisible(window) && lstrcmpA(cls, "#32770") == 0 && GetDlgItem(window, 0xFFFF)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

TEST(Modal, ADialogOfACommandBelongsToTheTopLevelWindowOfTheCommandAndBlocksIt) {
  RegisterTestClass();
  CCommandWindow top, child;
  ASSERT_TRUE(top.CreateEx(0, kClass, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(child.CreateEx(0, kClass, "child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top.m_hWnd,
                             reinterpret_cast<HMENU>(1)));
  EXPECT_EQ(IDCANCEL, SendMessageA(child.m_hWnd, WM_USER + 1, 0, 0));
  EXPECT_EQ(top.m_hWnd, child.m_seen.owner);
  EXPECT_FALSE(child.m_seen.ownerEnabled);
  EXPECT_EQ(0, child.m_seen.commandsWhileModal) << "a command acted under the dialog";
  EXPECT_EQ(0, top.m_nCommands) << "a command acted under the dialog";
  // Afterwards the window has its input back.
  EXPECT_TRUE(IsWindowEnabled(top.m_hWnd));
  SendMessageA(top.m_hWnd, WM_COMMAND, MAKEWPARAM(5, 0), 0);
  EXPECT_EQ(1, top.m_nCommands);
  top.DestroyWindow();
}

TEST(Modal, WithNoMessageOfOursRunningTheMainWindowOwnsThemAndTheWatcherHearsOncePerOwner) {
  RegisterTestClass();
  CCommandWindow main;
  ASSERT_TRUE(main.CreateEx(0, kClass, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  g_mainWindow = main.m_hWnd;
  AfxSetModalOwnerHook(&MainWindow);
  AfxSetEnableModelessHook(&RecordModeless);
  g_modeless.clear();

  CDialog dlg(IDD_TEST);
  HWND dialogOwner = nullptr, boxOwner = nullptr;
  BOOL modalInDialog = FALSE;
  size_t toldBeforeBox = 0;
  RunSoon([&] {
    dialogOwner = GetWindow(dlg.m_hWnd, GW_OWNER);
    modalInDialog = AfxIsModalRunning();
    toldBeforeBox = g_modeless.size();
    // A message box from here belongs to the main window as well; it is answered from its loop.
    RunSoon([&] {
      HWND box = nullptr;
      EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
      boxOwner = box ? GetWindow(box, GW_OWNER) : nullptr;
      if (box) SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    AfxMessageBox("box");
    ClickButton(dlg.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(main.m_hWnd, dialogOwner);
  EXPECT_EQ(main.m_hWnd, boxOwner);
  EXPECT_TRUE(modalInDialog);
  EXPECT_FALSE(AfxIsModalRunning());
  EXPECT_EQ(1u, toldBeforeBox);
  const std::vector<std::pair<HWND, BOOL>> once = {{main.m_hWnd, FALSE}, {main.m_hWnd, TRUE}};
  EXPECT_EQ(once, g_modeless);
  EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));

  AfxSetEnableModelessHook(nullptr);
  AfxSetModalOwnerHook(nullptr);
  main.DestroyWindow();
}
