#include "dialog_driver.h"

#include <cstdio>
#include <vector>

void ChooseComboEntry(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void TypeText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string ControlText(HWND dialog, int id) {
  char text[4096];
  int n = GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

std::vector<std::string> ComboEntries(HWND dialog, int id) {
  std::vector<std::string> entries;
  int n = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256];
    int len = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)));
    entries.emplace_back(text, len > 0 ? static_cast<size_t>(len) : 0);
  }
  return entries;
}

namespace {

MessageBoxAnswerer* g_answerer = nullptr;

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
  char cls[16];
  // A message box is a dialog with the message in static 0xFFFF.
  if (IsWindowVisible(window) && GetClassNameA(window, cls, sizeof cls) && lstrcmpA(cls, "#32770") == 0 &&
      GetDlgItem(window, 0xFFFF)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_answerer) return;
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  g_answerer->texts.push_back(ControlText(box, 0xFFFF));
  SendMessageA(box, WM_COMMAND, IDOK, 0);
}

std::vector<std::function<void()>> g_soon;

void CALLBACK SoonTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::vector<std::function<void()>> actions;
  actions.swap(g_soon);
  for (auto& action : actions) action();
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer() {
  g_answerer = this;
  timer_ = SetTimer(nullptr, 0, 50, AnswerTimer);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  KillTimer(nullptr, timer_);
  g_answerer = nullptr;
}

void RunSoon(std::function<void()> action) {
  g_soon.push_back(std::move(action));
  SetTimer(nullptr, 0, 10, SoonTimer);
}

WindowCapture CaptureWindow(HWND window) {
  WindowCapture c;
  RECT rc;
  GetWindowRect(window, &rc);
  c.width = rc.right - rc.left;
  c.height = rc.bottom - rc.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = c.width;
  info.bmiHeader.biHeight = c.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, c.width, c.height, screen, rc.left, rc.top, SRCCOPY);
  GdiFlush();
  size_t stride = static_cast<size_t>((c.width * 3 + 3) & ~3);
  const unsigned char* p = static_cast<const unsigned char*>(bits);
  c.bgr.assign(p, p + stride * static_cast<size_t>(c.height));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return c;
}

COLORREF WindowCapture::At(int x, int y) const {
  size_t stride = static_cast<size_t>((width * 3 + 3) & ~3);
  const unsigned char* p = &bgr[stride * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3];
  return RGB(p[2], p[1], p[0]);
}

int WindowCapture::CountInk(const RECT& rect, COLORREF background) const {
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) n += At(x, y) != background;
  return n;
}

std::string WindowCapture::Area(const RECT& rect) const {
  std::string area;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) area += At(x, y) == At(rect.left, rect.top) ? '.' : '#';
  return area;
}

bool WindowCapture::WriteBmp(const std::string& path) const {
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(bgr.size());
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(&file, sizeof file, 1, f) == 1 && fwrite(&info, sizeof info, 1, f) == 1 &&
            fwrite(bgr.data(), bgr.size(), 1, f) == 1;
  fclose(f);
  return ok;
}

RECT RectInWindow(HWND child) {
  RECT top, rc;
  GetWindowRect(GetAncestor(child, GA_ROOT), &top);
  GetWindowRect(child, &rc);
  OffsetRect(&rc, -top.left, -top.top);
  return rc;
}

void PumpMessages(int milliseconds) {
  DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}
