// CFrameWnd: a top-level or MDI child frame made from a resource id (menu, accelerators, icon
// and title string of that id). It lays its control bars out along its edges and its client
// (a view, or the MDI client) in the rest, routes commands to its active view (and through it
// to the document), then to itself, then to the application, and keeps the states of its bars'
// buttons up to date in idle time.
#pragma once
#include <windows.h>

#include <vector>

#include "cstring.h"
#include "wnd.h"

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;
struct CRuntimeClass;

// The frame's title shows its document's title (FWS_ADDTOTITLE).
#define FWS_ADDTOTITLE 0x00008000L

// What a new frame needs to make its view.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  static const CRuntimeClass classCFrameWnd;
  const CRuntimeClass* GetRuntimeClass() const override;

  CFrameWnd();
  ~CFrameWnd() override;

  // Makes the frame from resource nIDResource (menu, accelerators, icon, title string).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

  // ---- Control bars
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
  // Places the bar on this frame's top edge (bars dock at the top only).
  void DockControlBar(CControlBar* pBar);
  void ShowControlBar(CControlBar* pBar, BOOL bShow);
  CControlBar* GetControlBar(UINT nID) const;
  // Bars along the edges, the client in the rest.
  virtual void RecalcLayout();

  // ---- Views and documents
  virtual CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pView) { m_pViewActive = pView; }
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: itself, or for an MDI frame its active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Makes the context's view as the frame's client.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900);
  // Shows the frame once its view exists, its title following the document.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  // ---- Commands and messages
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Idle time: the bars' buttons follow their commands' states.
  virtual void OnIdleUpdateCmdUI();
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  void OnViewToolBar();
  void OnUpdateViewToolBar(CCmdUI* pCmdUI);

  // Every frame of the thread that is alive, for the application's idle updates.
  static const std::vector<CFrameWnd*>& AllFrames();

  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  CString m_strTitle;
  // Frames made by a template delete themselves when their window goes.
  BOOL m_bAutoDelete = TRUE;

 protected:
  // Makes the client: the context's view (CFrameWnd), the MDI client (CMDIFrameWnd).
  virtual BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext);
  // The client window that the layout sizes.
  virtual HWND GetLayoutClient() const;
  // The frame class registered with the icon of nIDIcon.
  static const char* RegisterFrameClass(UINT nIDIcon, UINT nClassStyle);

  std::vector<CControlBar*> m_bars;
  CView* m_pViewActive = nullptr;
  DWORD m_dwDockStyle = 0;
  CCreateContext* m_pCreateContext = nullptr;
};

// Tells a document's frames that its title changed.
void AfxUpdateDocumentTitles(CDocument* pDoc);
