// The property-frame side of the test host: a page site of our own, a frame window that holds
// one activated page, and a watcher that reads and closes the modal windows (message boxes,
// property frames) a call opens, from a timer, so that no test waits on a person.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "host.h"

// IPropertyPageSite of a host: records the status changes the page reports.
class TestPageSite : public IPropertyPageSite {
 public:
  std::vector<DWORD> statusChanges;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the test's stack
  STDMETHODIMP OnStatusChange(DWORD flags) override {
    statusChanges.push_back(flags);
    return S_OK;
  }
  STDMETHODIMP GetLocaleID(LCID* lcid) override {
    *lcid = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    return S_OK;
  }
  STDMETHODIMP GetPageContainer(IUnknown** unknown) override {
    *unknown = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

 private:
  ULONG refs_ = 1;
};

// One Trellimo property page, created by its class id, sited, given the control and activated
// into a top-level window of ours sized to the page, as a property frame does it.
class PageFrame {
 public:
  explicit PageFrame(IDispatch* control);
  ~PageFrame();
  PageFrame(const PageFrame&) = delete;
  PageFrame& operator=(const PageFrame&) = delete;

  bool ok() const { return page_ && pageWindow_ != nullptr; }
  IPropertyPage* page() const { return page_.get(); }
  HWND frame() const { return frame_; }
  HWND pageWindow() const { return pageWindow_; }
  HWND item(int id) const { return GetDlgItem(pageWindow_, id); }
  const PROPPAGEINFO& info() const { return info_; }
  TestPageSite site;

  // What a user does and sees, through the dialog driver's helpers.
  void Select(int id, int index);
  void Type(int id, const std::string& text);
  // Presses and lets go of the up or down arrow key in edit id (its up-down answers them).
  void PressArrowKey(int id, bool up);
  std::string Text(int id) const { return ControlText(pageWindow_, id); }
  int Selection(int id) const { return static_cast<int>(SendMessageA(item(id), CB_GETCURSEL, 0, 0)); }
  std::vector<std::string> Items(int id) const { return ComboEntries(pageWindow_, id); }
  bool Enabled(int id) const { return IsWindowEnabled(item(id)) != FALSE; }
  bool Visible(int id) const { return (GetWindowLongA(item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  // Deactivates the page (the frame's Cancel or close), leaving the control as it is.
  void Close();

 private:
  Ptr<IPropertyPage> page_;
  HWND frame_ = nullptr;
  HWND pageWindow_ = nullptr;
  PROPPAGEINFO info_ = {};
};

// A new control sited in a client site of the test's own, as a host holds it before it shows
// the control's properties.
class SitedControlFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleObject, object_.put_void()));
    ASSERT_EQ(S_OK, object_->SetClientSite(&site_));
  }
  void TearDown() override {
    if (object_) object_->SetClientSite(nullptr);
    object_.reset();
    ControlFixture::TearDown();
  }
  Ptr<IOleObject> object_;
  TestSite site_;
};

// Every top-level window that opens on this thread while a call runs: a timer looks at them,
// hands each to `onWindow` once (which reads it and usually closes it) and, as a safeguard,
// closes whatever is still open after `timeoutMs`.
class WindowWatcher {
 public:
  using Handler = std::function<void(HWND)>;
  explicit WindowWatcher(Handler onWindow, DWORD timeoutMs = 15000);
  ~WindowWatcher();
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;
  int seen() const { return static_cast<int>(seen_.size()); }
  bool timedOut() const { return timedOut_; }

 private:
  static WindowWatcher*& Current();
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Look();
  Handler onWindow_;
  DWORD deadline_;
  UINT_PTR timer_;
  std::vector<HWND> before_;
  std::vector<HWND> seen_;
  bool timedOut_ = false;
  bool busy_ = false;
};

std::string WindowText(HWND window);
// The first descendant with this control id and window class.
HWND FindDescendant(HWND parent, int id, const char* className);
// Pumps this thread's messages for about ms milliseconds, so that new windows paint.
void PumpFor(DWORD ms);
