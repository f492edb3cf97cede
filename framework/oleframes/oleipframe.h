// The windows of a server document that is active in place inside a container: the in-place
// frame (a child of the container's window that holds the document's view), its resize bar
// (a hatched border with handles round the object), and a drop target that accepts nothing,
// so that drops on the object do not fall through to the container.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "controlbar.h"
#include "framewnd.h"

class COleResizeBar : public CControlBar {
 public:
  COleResizeBar();
  ~COleResizeBar() override;

  // A child of pParentWnd covering its whole client area.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE803);
  // Covers the frame rather than taking a strip of it.
  int CalcHeight() const override { return 0; }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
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
  // view; the accelerators are those of the in-place state (nIDResource).
  BOOL Create(UINT nIDResource, HWND hWndParent, const RECT& rect, CCreateContext* pContext);
  // Control bars that live in the container's frame window (pWndFrame) and document window
  // (pWndDoc, NULL when the container has none); FALSE gives up the activation.
  virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
};
