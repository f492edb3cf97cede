// CMDIFrameWnd and CMDIChildWnd: the main frame of a multiple-document program, whose client is
// the system's MDI client window, and the child frames inside it that each hold one view. The
// main frame shows its own menu while no child is active and the active child's (its
// document template's) menu otherwise; commands go to the active child first. A child made out
// of sight (an OLE client's object) stays hidden, out of the window list, and never becomes the
// active child until it is shown.
#pragma once
#include "framewnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
 public:
  static const CRuntimeClass classCMDIFrameWnd;
  const CRuntimeClass* GetRuntimeClass() const override;

  CMDIFrameWnd();

  HWND m_hWndMDIClient = nullptr;

  CMDIChildWnd* MDIGetActive() const;
  // Shows hMenu (NULL: the frame's own) with hWindowMenu as the popup that lists the children.
  void MDISetMenu(HMENU hMenu, HMENU hWindowMenu);
  CFrameWnd* GetActiveFrame() override;
  CDocument* GetActiveDocument() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;

  // Closing the main frame closes every document of the user's (asking to save each); while
  // OLE clients still hold objects of the program the frame only hides, and those objects live
  // on until their clients let go of them.
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  // The children go before the MDI client (the system's MDI client does not outlive them).
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  void OnWindowNew();
  void OnWindowArrange();
  void OnWindowCascade();
  void OnWindowTile();

  // The popup of hMenu that holds the window commands; NULL when it has none.
  static HMENU FindWindowMenu(HMENU hMenu);

 protected:
  BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext) override;
  HWND GetLayoutClient() const override { return m_hWndMDIClient; }
};

class CMDIChildWnd : public CFrameWnd {
 public:
  static const CRuntimeClass classCMDIChildWnd;
  const CRuntimeClass* GetRuntimeClass() const override;

  CMDIChildWnd();

  // Makes the child inside pParentWnd's MDI client (default: the main window), with the menu
  // and accelerators of the context's document template.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy();
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The menu and accelerators the child shows: the template's, those of the embedded state
  // for a document that a container opened.
  void UpdateMenuForDocument();

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The main frame translates the child's accelerators (for its own window).
  BOOL PreTranslateMessage(MSG* pMsg) override;
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;

  LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
  // Closing the last window of a document closes the document (asking to save it first).
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnViewGone(WPARAM wParam, LPARAM lParam);

  HMENU m_hMenuShared = nullptr;
  CDocTemplate* m_pDocTemplate = nullptr;
};
