// CInPlaceFrame: the frame of a DRUV document while it is active in place in a container: its
// resize bar and drop target inside the container's window, and toolbar 4 in the container's
// frame window.
#pragma once
#include "oleipframe.h"
#include "toolbar.h"

class CInPlaceFrame : public COleIPFrameWnd {
 public:
  static const CRuntimeClass classCInPlaceFrame;
  static CObject* CreateObject();
  const CRuntimeClass* GetRuntimeClass() const override;

  CInPlaceFrame();
  ~CInPlaceFrame() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);

  CToolBar m_wndToolBar;
  COleDropTarget m_dropTarget;
  COleResizeBar m_wndResizeBar;
};
