#include "inplace_frame.h"

#include "druv_resource.h"
#include "main_frame.h"
#include "stdids.h"

const CRuntimeClass CInPlaceFrame::classCInPlaceFrame = {"CInPlaceFrame", sizeof(CInPlaceFrame), 0xFFFF,
                                                         &CInPlaceFrame::CreateObject,
                                                         &COleIPFrameWnd::classCOleIPFrameWnd};
CObject* CInPlaceFrame::CreateObject() { return new CInPlaceFrame; }
const CRuntimeClass* CInPlaceFrame::GetRuntimeClass() const { return &classCInPlaceFrame; }

namespace {
const MessageMapEntry inPlaceFrameMessages[] = {
    OnMessageEntry(WM_CREATE, &CInPlaceFrame::OnCreate),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CInPlaceFrame::messageMap = {&COleIPFrameWnd::messageMap, inPlaceFrameMessages};
const MessageMap* CInPlaceFrame::GetMessageMap() const { return &messageMap; }

CInPlaceFrame::CInPlaceFrame() = default;
CInPlaceFrame::~CInPlaceFrame() = default;

BOOL CInPlaceFrame::PreCreateWindow(CREATESTRUCTA& cs) { return COleIPFrameWnd::PreCreateWindow(cs); }

LRESULT CInPlaceFrame::OnCreate(WPARAM wParam, LPARAM lParam) {
  if (COleIPFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
  if (!m_wndResizeBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_RESIZE_BAR)) return -1;
  // Accepts nothing, so that drops on the object do not reach the container.
  m_dropTarget.Register(this);
  return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd*) {
  // Owned by this frame, placed in the container's frame window; its commands come here.
  if (!m_wndToolBar.CreateEx(pWndFrame, TBSTYLE_FLAT, kDruvToolBarStyle, AFX_IDW_TOOLBAR, m_hWnd) ||
      !m_wndToolBar.LoadToolBar(IDR_SRVR_INPLACE))
    return FALSE;
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  pWndFrame->EnableDocking(CBRS_ALIGN_ANY);
  pWndFrame->DockControlBar(&m_wndToolBar);
  return TRUE;
}
