#include "page_host.h"

#include <algorithm>

#include "decoder.h"
#include "quovet_ids.h"

STDMETHODIMP TestPageSite::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPageSite)) {
    *ppv = static_cast<IPropertyPageSite*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

namespace {

const char kFrameClass[] = "TrellimoTestPageFrame";

void RegisterFrameClass() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFrameClass;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&wc);  // fails harmlessly when the class exists
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

struct Search {
  int id;
  const char* cls;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  char cls[32];
  GetClassNameA(hwnd, cls, sizeof cls);
  if (GetDlgCtrlID(hwnd) == s->id && lstrcmpiA(cls, s->cls) == 0) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

PageFrame::PageFrame(IDispatch* control) {
  if (FAILED(CoCreateInstance(CLSID_TrellimoPropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                              page_.put_void())))
    return;
  info_.cb = sizeof info_;
  IUnknown* objects[] = {control};
  if (FAILED(page_->SetPageSite(&site)) || FAILED(page_->SetObjects(1, objects)) ||
      FAILED(page_->GetPageInfo(&info_))) {
    page_.reset();
    return;
  }
  RegisterFrameClass();
  RECT rc = {0, 0, info_.size.cx, info_.size.cy};
  AdjustWindowRect(&rc, WS_OVERLAPPED | WS_CAPTION, FALSE);
  frame_ = CreateWindowA(kFrameClass, "Trellimo page", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 10,
                         rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
  RECT client = {0, 0, info_.size.cx, info_.size.cy};
  if (!frame_ || FAILED(page_->Activate(frame_, &client, TRUE)) || FAILED(page_->Show(SW_SHOW))) return;
  pageWindow_ = GetWindow(frame_, GW_CHILD);
  Pump();
}

PageFrame::~PageFrame() {
  Close();
  if (page_) {
    page_->SetObjects(0, nullptr);
    page_->SetPageSite(nullptr);
  }
  CoTaskMemFree(info_.pszTitle);
  CoTaskMemFree(info_.pszDocString);
  CoTaskMemFree(info_.pszHelpFile);
  page_.reset();
  if (frame_) DestroyWindow(frame_);
}

void PageFrame::Close() {
  if (page_ && pageWindow_) {
    page_->Show(SW_HIDE);
    page_->Deactivate();
  }
  pageWindow_ = nullptr;
}

void PageFrame::Select(int id, int index) {
  ChooseComboEntry(pageWindow_, id, index);
  Pump();
}

void PageFrame::Type(int id, const std::string& text) {
  TypeText(pageWindow_, id, text.c_str());
  Pump();
}

void PageFrame::PressArrowKey(int id, bool up) {
  const WPARAM key = up ? VK_UP : VK_DOWN;
  SendMessageA(item(id), WM_KEYDOWN, key, 1);
  SendMessageA(item(id), WM_KEYUP, key, 1 | 0xC0000000);
  Pump();
}

WindowWatcher::WindowWatcher(Handler onWindow, DWORD timeoutMs)
    : onWindow_(std::move(onWindow)), deadline_(GetTickCount() + timeoutMs), before_(ThreadWindows()) {
  timer_ = SetTimer(nullptr, 0, 50, &WindowWatcher::OnTimer);
  // A thread timer has no window to carry a pointer: one watcher at a time, found through this.
  Current() = this;
}

WindowWatcher::~WindowWatcher() {
  KillTimer(nullptr, timer_);
  Current() = nullptr;
}

WindowWatcher*& WindowWatcher::Current() {
  static WindowWatcher* current = nullptr;
  return current;
}

void CALLBACK WindowWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (Current()) Current()->Look();
}

void WindowWatcher::Look() {
  if (busy_) return;  // a handler that pumps messages must not be entered again
  busy_ = true;
  bool late = static_cast<LONG>(GetTickCount() - deadline_) >= 0;
  for (HWND hwnd : ThreadWindows()) {
    if (!IsWindowVisible(hwnd) || std::find(before_.begin(), before_.end(), hwnd) != before_.end()) continue;
    if (std::find(seen_.begin(), seen_.end(), hwnd) == seen_.end()) {
      seen_.push_back(hwnd);
      onWindow_(hwnd);
    } else if (late) {
      timedOut_ = true;
      DestroyWindow(hwnd);
    }
  }
  busy_ = false;
}

std::string WindowText(HWND window) {
  int n = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(window, &text[0], n + 1);
  text.resize(strlen(text.c_str()));
  return text;
}

HWND FindDescendant(HWND parent, int id, const char* className) {
  Search search = {id, className, nullptr};
  EnumChildWindows(parent, MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PumpFor(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(GetTickCount() - end) < 0) {
    Pump();
    Sleep(20);
  }
}
