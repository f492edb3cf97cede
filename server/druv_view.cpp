#include "druv_view.h"

#include "druv_commands.h"

const CRuntimeClass CDRUVView::classCDRUVView = {"CDRUVView", sizeof(CDRUVView), 0xFFFF, &CDRUVView::CreateObject,
                                                 &CView::classCView};

CObject* CDRUVView::CreateObject() { return new CDRUVView; }

const CRuntimeClass* CDRUVView::GetRuntimeClass() const { return &classCDRUVView; }

namespace {
const MessageMapEntry druvViewMessages[] = {
    OnCommandEntry(ID_CANCEL_EDIT_SRVR, &CDRUVView::OnCancelEditSrvr),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CDRUVView::messageMap = {&CView::messageMap, druvViewMessages};
const MessageMap* CDRUVView::GetMessageMap() const { return &messageMap; }

CDRUVView::CDRUVView() = default;
CDRUVView::~CDRUVView() = default;

BOOL CDRUVView::PreCreateWindow(CREATESTRUCTA& cs) { return CView::PreCreateWindow(cs); }

void CDRUVView::OnDraw(CDC* pDC) {
  CDRUVDoc* doc = GetDocument();
  if (!doc) return;
  CBarcodeSymbol* symbol = doc->m_pSymbol;
  symbol->m_pDC = pDC;
  symbol->m_strData = doc->m_strBarData;
  symbol->Measure();
  const RECT rect = {0, 0, symbol->m_cxDisplay, symbol->m_cyDisplay};
  symbol->Render(&rect);
}

void CDRUVView::OnCancelEditSrvr() { GetDocument()->OnDeactivateUI(FALSE); }
