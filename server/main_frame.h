// CMainFrame: DRUV's MDI main frame, with the main toolbar (toolbar 128) and no status bar.
#pragma once
#include "mdi.h"
#include "toolbar.h"

class CMainFrame : public CMDIFrameWnd {
 public:
  static const CRuntimeClass classCMainFrame;
  const CRuntimeClass* GetRuntimeClass() const override;

  CMainFrame();
  ~CMainFrame() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);

  CToolBar m_wndToolBar;
};

// The style of both of the program's toolbars.
const DWORD kDruvToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
