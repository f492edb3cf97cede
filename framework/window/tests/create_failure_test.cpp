// Windows of ours that cannot be made: a window whose WM_NCCREATE or WM_CREATE fails, a class
// that nobody registered, a dialog template with a control that cannot be made. Each creation
// says so and leaves its object to the caller, whose delete is then the only one.
#include <gtest/gtest.h>

#include "dialog.h"
#include "window_test_ids.h"

namespace {

enum class Fail { Nothing, NcCreate, Create };

int g_postNcDestroys = 0;
int g_deletes = 0;

// Deletes itself when its window goes, as frames and views do.
class CFailingWindow : public CWnd {
 public:
  explicit CFailingWindow(Fail fail) : m_fail(fail) {}
  ~CFailingWindow() override { ++g_deletes; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCREATE && m_fail == Fail::NcCreate) return FALSE;
    if (message == WM_CREATE && m_fail == Fail::Create) return -1;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {
    ++g_postNcDestroys;
    delete this;
  }
  Fail m_fail;
};

class CCountingDialog : public CDialog {
 public:
  using CDialog::CDialog;
  void PostNcDestroy() override { ++g_postNcDestroys; }
};

const char kClass[] = "FrameworkCreateFailureTest";

}  // namespace

TEST(CreateFailure, AWindowThatCannotBeMadeIsLeftToItsCallerAsItWas) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);
  const struct {
    Fail fail;
    const char* cls;
    const char* what;
  } cases[] = {
      {Fail::NcCreate, kClass, "WM_NCCREATE fails"},
      {Fail::Create, kClass, "WM_CREATE fails"},
      {Fail::Nothing, "FrameworkNoSuchClass", "no such class"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_postNcDestroys = g_deletes = 0;
    auto* wnd = new CFailingWindow(c.fail);
    EXPECT_FALSE(wnd->CreateEx(0, c.cls, "w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(0, g_postNcDestroys) << "deleted behind its caller's back";
    if (g_postNcDestroys) continue;  // gone already: the caller's delete would be the second
    EXPECT_EQ(nullptr, wnd->m_hWnd);
    // Nothing of the failure is left in the object: a window made after all ends as usual.
    wnd->m_fail = Fail::Nothing;
    ASSERT_TRUE(wnd->CreateEx(0, kClass, "w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    const HWND hWnd = wnd->m_hWnd;
    EXPECT_EQ(0, g_deletes) << "its first message ended it";
    ::DestroyWindow(hWnd);
    EXPECT_EQ(1, g_postNcDestroys);
    EXPECT_EQ(1, g_deletes);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
  }
}

TEST(CreateFailure, ADialogThatCannotBeMadeFailsCleanlyAndGivesItsOwnerBack) {
  g_postNcDestroys = 0;
  CCountingDialog modeless;
  EXPECT_FALSE(modeless.Create(IDD_TEST_BROKEN));
  EXPECT_EQ(nullptr, modeless.m_hWnd);
  EXPECT_EQ(0, g_postNcDestroys);

  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, owner);
  CCountingDialog modal(IDD_TEST_BROKEN, CWnd::FromHandle(owner));
  EXPECT_EQ(-1, modal.DoModal());
  EXPECT_EQ(nullptr, modal.m_hWnd);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}
