// CDRUVView: the document's barcode in one of the program's windows, drawn at its measured
// size at the top left corner.
#pragma once
#include <windows.h>

#include "druv_doc.h"
#include "view.h"

class CDRUVView : public CView {
 public:
  static const CRuntimeClass classCDRUVView;
  static CObject* CreateObject();
  const CRuntimeClass* GetRuntimeClass() const override;

  CDRUVView();
  ~CDRUVView() override;

  CDRUVDoc* GetDocument() const { return static_cast<CDRUVDoc*>(CView::GetDocument()); }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnDraw(CDC* pDC) override;

  // Esc while in place: in-place editing ends for good (the container cannot undo it).
  void OnCancelEditSrvr();
};
