// CChildFrame: the MDI child frame that holds one view of a DRUV document.
#pragma once
#include "mdi.h"

class CChildFrame : public CMDIChildWnd {
 public:
  static const CRuntimeClass classCChildFrame;
  static CObject* CreateObject();
  const CRuntimeClass* GetRuntimeClass() const override;

  CChildFrame();
  ~CChildFrame() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
};
