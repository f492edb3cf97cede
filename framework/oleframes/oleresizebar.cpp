#include "oleipframe.h"

#include <windowsx.h>

#include <algorithm>

#include "oleserverdoc.h"

namespace {
const MessageMapEntry resizeBarMessages[] = {
    OnMessageEntry(WM_PAINT, &COleResizeBar::OnPaint),
    OnMessageEntry(WM_NCHITTEST, &COleResizeBar::OnNcHitTest),
    OnMessageEntry(WM_SETCURSOR, &COleResizeBar::OnSetCursor),
    OnMessageEntry(WM_LBUTTONDOWN, &COleResizeBar::OnLButtonDown),
    OnMessageEntry(WM_MOUSEMOVE, &COleResizeBar::OnMouseMove),
    OnMessageEntry(WM_LBUTTONUP, &COleResizeBar::OnLButtonUp),
    MessageMapEnd(),
};
const int kHandle = COleResizeBar::kBorder;
// The smallest object a drag leaves.
const int kMinSize = 8;
}  // namespace

const MessageMap COleResizeBar::messageMap = {&CWnd::messageMap, resizeBarMessages};
const MessageMap* COleResizeBar::GetMessageMap() const { return &messageMap; }

COleResizeBar::COleResizeBar() = default;
COleResizeBar::~COleResizeBar() { DestroyWindow(); }

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "QuovetResizeBar";
    registered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  RECT rect;
  pParentWnd->GetClientRect(&rect);
  m_dwStyle = dwStyle;
  if (!CWnd::CreateEx(0, "QuovetResizeBar", nullptr, dwStyle | WS_CLIPSIBLINGS, 0, 0, rect.right, rect.bottom,
                      pParentWnd->m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(nID))))
    return FALSE;
  // Beneath the view: the view covers the inside, the bar shows round it.
  ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

LRESULT COleResizeBar::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT rect;
  GetClientRect(&rect);
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_WINDOWFRAME));
  RECT edges[4] = {{0, 0, rect.right, kHandle},
                   {0, rect.bottom - kHandle, rect.right, rect.bottom},
                   {0, 0, kHandle, rect.bottom},
                   {rect.right - kHandle, 0, rect.right, rect.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, hatch);
  DeleteObject(hatch);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const int xs[3] = {0, (rect.right - kHandle) / 2, rect.right - kHandle};
  const int ys[3] = {0, (rect.bottom - kHandle) / 2, rect.bottom - kHandle};
  for (int x : xs)
    for (int y : ys) {
      if (x == xs[1] && y == ys[1]) continue;
      RECT handle = {x, y, x + kHandle, y + kHandle};
      FillRect(dc, &handle, black);
    }
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT COleResizeBar::OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }

int COleResizeBar::HitHandle(POINT point) const {
  RECT rect;
  GetClientRect(&rect);
  const bool left = point.x < kHandle, right = point.x >= rect.right - kHandle;
  const bool top = point.y < kHandle, bottom = point.y >= rect.bottom - kHandle;
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTNOWHERE;
}

LRESULT COleResizeBar::OnSetCursor(WPARAM, LPARAM) {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(m_hWnd, &point);
  const char* cursor = IDC_ARROW;
  switch (m_nDragHit != HTNOWHERE ? m_nDragHit : HitHandle(point)) {
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    case HTTOP:
    case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTLEFT:
    case HTRIGHT: cursor = IDC_SIZEWE; break;
  }
  ::SetCursor(LoadCursorA(nullptr, cursor));
  return TRUE;
}

LRESULT COleResizeBar::OnLButtonDown(WPARAM, LPARAM lParam) {
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  m_nDragHit = HitHandle(point);
  if (m_nDragHit == HTNOWHERE) return 0;
  HWND frame = ::GetParent(m_hWnd);
  m_ptDragStart = point;
  ClientToScreen(m_hWnd, &m_ptDragStart);
  ::GetWindowRect(frame, &m_rectDragStart);
  MapWindowPoints(nullptr, ::GetParent(frame), reinterpret_cast<POINT*>(&m_rectDragStart), 2);
  SetCapture(m_hWnd);
  return 0;
}

LRESULT COleResizeBar::OnMouseMove(WPARAM, LPARAM lParam) {
  if (m_nDragHit == HTNOWHERE) return 0;
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(m_hWnd, &point);
  const int dx = point.x - m_ptDragStart.x, dy = point.y - m_ptDragStart.y;
  RECT rect = m_rectDragStart;
  const int hit = m_nDragHit;
  if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) rect.left = std::min(rect.left + dx, rect.right - kMinSize);
  if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) rect.right = std::max(rect.right + dx, rect.left + kMinSize);
  if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) rect.top = std::min(rect.top + dy, rect.bottom - kMinSize);
  if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) rect.bottom = std::max(rect.bottom + dy, rect.top + kMinSize);
  // The frame follows the drag; the container has the last word when the drag ends.
  ::MoveWindow(::GetParent(m_hWnd), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  return 0;
}

LRESULT COleResizeBar::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
  if (m_nDragHit == HTNOWHERE) return 0;
  OnMouseMove(wParam, lParam);
  m_nDragHit = HTNOWHERE;
  ReleaseCapture();
  auto* frame = dynamic_cast<COleIPFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  auto* doc = frame ? dynamic_cast<COleServerDoc*>(frame->GetActiveDocument()) : nullptr;
  if (!doc) return 0;
  // The object's own rectangle is the frame's without the hatched border.
  RECT rect;
  ::GetWindowRect(frame->m_hWnd, &rect);
  MapWindowPoints(nullptr, ::GetParent(frame->m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
  InflateRect(&rect, -kBorder, -kBorder);
  doc->RequestPositionChange(&rect);
  return 0;
}
