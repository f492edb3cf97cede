// The windows of a server document that is active in place inside a container: the in-place
// frame (a child of the container's window that holds the document's view), its resize bar
// (a hatched border with handles round the object, whose drag asks the container for a new
// size), and a drop target that accepts nothing, so that drops on the object do not fall
// through to the container.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "controlbar.h"
#include "framewnd.h"

class COleCntrFrameWnd;
class COleServerDoc;

class COleResizeBar : public CControlBar {
 public:
  // Width of the hatched border round the object, and size of its handles.
  static const int kBorder = 5;

  COleResizeBar();
  ~COleResizeBar() override;

  // A child of pParentWnd covering its whole client area, beneath its other children.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE803);
  // Covers the frame rather than taking a strip of it.
  int CalcHeight() const override { return 0; }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);

 private:
  // The edges that a drag from point moves (HTLEFT … HTBOTTOMRIGHT), HTNOWHERE for none.
  int HitHandle(POINT point) const;
  int m_nDragHit = HTNOWHERE;
  POINT m_ptDragStart = {};
  RECT m_rectDragStart = {};  // the frame's rectangle in its parent when the drag began
};

class COleDropTarget {
 public:
  COleDropTarget();
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  // Registers the window as a drop target; every drop is refused.
  BOOL Register(CWnd* pWnd);
  void Revoke();

 private:
  struct XDropTarget : IDropTarget {
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override;
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD* pdwEffect) override;
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override;
  };
  XDropTarget m_xDropTarget;
  HWND m_hWnd = nullptr;
};

class COleIPFrameWnd : public CFrameWnd {
 public:
  static const CRuntimeClass classCOleIPFrameWnd;
  const CRuntimeClass* GetRuntimeClass() const override;

  COleIPFrameWnd();
  ~COleIPFrameWnd() override;

  // Makes the frame as a child of hWndParent (the container's window) with the document's
  // view; the accelerators are those of the in-place state (nIDResource). While it lives, a
  // modal window of the program over the container's frame is told to the container
  // (IOleInPlaceFrame::EnableModeless). FALSE when it could not be made: the object stays the
  // caller's.
  BOOL Create(UINT nIDResource, HWND hWndParent, const RECT& rect, CCreateContext* pContext);
  // Control bars that live in the container's frame window (pWndFrame) and document window
  // (pWndDoc, NULL when the container has none); FALSE gives up the activation.
  virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);

  // ---- The container's side, kept while the object is active in place
  // Takes the container's frame and document window (pDocFrame may be NULL) and its frame
  // information; the frame holds references until it goes.
  void SetContainer(COleServerDoc* pDoc, IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDocFrame,
                    const OLEINPLACEFRAMEINFO& frameInfo);
  IOleInPlaceFrame* GetContainerFrame() const { return m_lpFrame; }
  IOleInPlaceUIWindow* GetContainerDocWindow() const { return m_lpDocFrame; }
  // Places the frame so that the view covers lpPosRect (container window coordinates), the
  // resize bar round it, showing only what lies inside lpClipRect.
  void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
  const RECT& GetPosRect() const { return m_rectPos; }
  const RECT& GetClipRect() const { return m_rectClip; }

  // The shared menu: the container's groups (its InsertMenus) and the popups of hMenuServer,
  // whose separators divide them into the edit, object and help groups; handed to the
  // container's SetMenu with its OLE menu descriptor. A container that cannot merge leaves its
  // groups empty; nothing here fails the activation.
  void BuildSharedMenu(HMENU hMenuServer);
  void DestroySharedMenu();
  HMENU GetSharedMenu() const { return m_hSharedMenu; }

  // The container's frame (and document window) as frames that the in-place control bars dock
  // in, then OnCreateControlBars; FALSE when that failed (the bars made so far are gone).
  BOOL CreateControlBars();
  void DestroyControlBars();
  // The container's border changed (ResizeBorder): the bars are placed again.
  void RecalcContainerBars(BOOL bFrameWindow);

  void RecalcLayout() override;
  // The keys of the in-place windows: the in-place accelerators first, then the container's
  // (OleTranslateAccelerator); no other frame of the program translates them.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);

 private:
  // The resize bar's border when the frame has a visible one, else 0.
  int ResizeBorder() const;
  void ReleaseContainer();

  COleServerDoc* m_pServerDoc = nullptr;
  IOleInPlaceFrame* m_lpFrame = nullptr;
  IOleInPlaceUIWindow* m_lpDocFrame = nullptr;
  OLEINPLACEFRAMEINFO m_frameInfo = {};
  COleCntrFrameWnd* m_pMainFrame = nullptr;
  COleCntrFrameWnd* m_pDocFrame = nullptr;
  HMENU m_hSharedMenu = nullptr;
  HOLEMENU m_hOleMenu = nullptr;
  OLEMENUGROUPWIDTHS m_menuWidths = {};
  RECT m_rectPos = {};
  RECT m_rectClip = {};
};

// Destroys the window from the message loop, once the messages now being handled are done: an
// in-place frame ends from inside its own commands (Esc) or its container's calls.
void AfxDestroyWindowLater(HWND hWnd);
