#include "olecntrframe.h"

#include "controlbar.h"

COleCntrFrameWnd::COleCntrFrameWnd(IOleInPlaceUIWindow* pWindow, HWND hWnd, CFrameWnd* pInPlaceFrame)
    : m_lpWindow(pWindow), m_pInPlaceFrame(pInPlaceFrame) {
  m_lpWindow->AddRef();
  m_hWnd = hWnd;
  m_bAutoDelete = FALSE;
}

COleCntrFrameWnd::~COleCntrFrameWnd() {
  DestroyDockedBars();
  m_hWnd = nullptr;  // the container's window stays
  m_lpWindow->Release();
}

void COleCntrFrameWnd::DestroyDockedBars() {
  for (CControlBar* bar : m_bars) {
    bar->m_pDockSite = nullptr;
    bar->DestroyWindow();
  }
  m_bars.clear();
}

void COleCntrFrameWnd::RecalcLayout() {
  int height = 0;
  for (CControlBar* bar : m_bars)
    if (bar->m_hWnd && bar->IsWindowVisible()) height += bar->CalcHeight();
  RECT border;
  if (FAILED(m_lpWindow->GetBorder(&border))) GetClientRect(&border);
  BORDERWIDTHS widths = {0, height, 0, 0};
  // A container that grants no space gets no bars.
  if (height && (FAILED(m_lpWindow->RequestBorderSpace(&widths)) || FAILED(m_lpWindow->SetBorderSpace(&widths)))) {
    for (CControlBar* bar : m_bars)
      if (bar->m_hWnd) bar->ShowWindow(SW_HIDE);
    m_lpWindow->SetBorderSpace(nullptr);
    return;
  }
  if (!height) m_lpWindow->SetBorderSpace(&widths);
  int top = border.top;
  for (CControlBar* bar : m_bars) {
    if (!bar->m_hWnd || !bar->IsWindowVisible()) continue;
    const int barHeight = bar->CalcHeight();
    ::SetWindowPos(bar->m_hWnd, HWND_TOP, border.left, top, border.right - border.left, barHeight, SWP_NOACTIVATE);
    top += barHeight;
  }
}

BOOL COleCntrFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  return m_pInPlaceFrame && m_pInPlaceFrame->OnCmdMsg(nID, nCode, pExtra);
}
