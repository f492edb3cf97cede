#include "main_frame.h"

#include "druv_resource.h"
#include "stdids.h"

const CRuntimeClass CMainFrame::classCMainFrame = {"CMainFrame", sizeof(CMainFrame), 0xFFFF, nullptr,
                                                   &CMDIFrameWnd::classCMDIFrameWnd};
const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return &classCMainFrame; }

namespace {
const MessageMapEntry mainFrameMessages[] = {
    OnMessageEntry(WM_CREATE, &CMainFrame::OnCreate),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CMainFrame::messageMap = {&CMDIFrameWnd::messageMap, mainFrameMessages};
const MessageMap* CMainFrame::GetMessageMap() const { return &messageMap; }

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

LRESULT CMainFrame::OnCreate(WPARAM wParam, LPARAM lParam) {
  if (CMDIFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kDruvToolBarStyle, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}
