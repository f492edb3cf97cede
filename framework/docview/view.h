// CView: a child window that shows a document. Painting runs OnDraw with the window's DC; an
// update of the document repaints the whole window. Commands that the view does not handle go
// on to its document.
#pragma once
#include <windows.h>

#include "dc.h"
#include "wnd.h"

class CDocument;

class CView : public CWnd {
 public:
  static const CRuntimeClass classCView;
  const CRuntimeClass* GetRuntimeClass() const override;

  CView();
  // Leaves the document's list of views.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  // Draws the document into pDC (a window's paint DC: pixels, origin at the top left).
  virtual void OnDraw(CDC* pDC) = 0;
  // The document changed: the base invalidates the whole window.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnInitialUpdate();
  // A chance to change the creation structure; the base fills in the view's window class.
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

  // Makes the view's window as a child of hWndParent over rect and attaches it to pDocument.
  BOOL Create(CDocument* pDocument, HWND hWndParent, const RECT& rect, UINT nID);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  // Views live on the heap: the window's end deletes the object.
  void PostNcDestroy() override;

 // WM_PAINT: OnDraw with the paint DC.
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

// The window class of views (registered on first use).
extern const char kViewWindowClass[];
