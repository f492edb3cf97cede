#include "druv_srvr_item.h"

#include <cstring>

#include "druv_doc.h"

const char kPrintAspectMarker[] = "ABCDEFG-V100";

PrintAspectRecord MakePrintAspectRecord() {
  PrintAspectRecord rec;
  std::memset(&rec, 0, sizeof rec);
  rec.nCount = WORD(std::strlen(kPrintAspectMarker));
  std::memcpy(rec.text, kPrintAspectMarker, rec.nCount);
  return rec;
}

const CRuntimeClass CDRUVSrvrItem::classCDRUVSrvrItem = {"CDRUVSrvrItem", sizeof(CDRUVSrvrItem), 0xFFFF, nullptr,
                                                         &COleServerItem::classCOleServerItem};

const CRuntimeClass* CDRUVSrvrItem::GetRuntimeClass() const { return &classCDRUVSrvrItem; }

CDRUVSrvrItem::CDRUVSrvrItem(CDRUVDoc* pContainerDoc, CBarcodeSymbol* pSymbol)
    : COleServerItem(pContainerDoc, TRUE), m_pSymbol(pSymbol) {}

CDRUVSrvrItem::~CDRUVSrvrItem() = default;

CDRUVDoc* CDRUVSrvrItem::GetDocument() const { return static_cast<CDRUVDoc*>(COleServerItem::GetDocument()); }

void CDRUVSrvrItem::Serialize(CArchive& ar) {
  if (!IsLinkedItem()) GetDocument()->Serialize(ar);
}

BOOL CDRUVSrvrItem::OnDraw(CDC* pDC, CSize&) {
  m_pSymbol->m_pDC = pDC;
  m_pSymbol->m_strData = GetDocument()->m_strBarData;
  m_pSymbol->Measure();
  const int cx = m_pSymbol->m_cxDisplay;
  const int cy = m_pSymbol->m_cyDisplay;
  SetWindowExtEx(pDC->m_hDC, cx, cy, nullptr);
  SetWindowOrgEx(pDC->m_hDC, 0, 0, nullptr);
  char line[96];
  wsprintfA(line, "MapMode %d %d %d %d %d\n", pDC->GetMapMode(), cx, cy, pDC->GetDeviceCaps(LOGPIXELSX),
            pDC->GetDeviceCaps(LOGPIXELSY));
  OutputDebugStringA(line);
  const RECT rect = {0, 0, cx, cy};
  m_pSymbol->Render(&rect);
  return TRUE;
}

BOOL CDRUVSrvrItem::OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize) {
  switch (nDrawAspect) {
    case DVASPECT_CONTENT:
      OnDraw(pDC, rSize);
      return TRUE;
    case DVASPECT_THUMBNAIL:
      OnGetExtent(DVASPECT_THUMBNAIL, rSize);
      return TRUE;
    case DVASPECT_DOCPRINT: {
      // A driver that does not know the escape ignores it; nothing depends on its answer.
      const PrintAspectRecord rec = MakePrintAspectRecord();
      ExtEscape(pDC->m_hDC, PASSTHROUGH, sizeof rec, reinterpret_cast<LPCSTR>(&rec), 0, nullptr);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL CDRUVSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) {
  if (nDrawAspect != DVASPECT_CONTENT) return COleServerItem::OnGetExtent(nDrawAspect, rSize);
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  rSize.cx = MulDiv(m_pSymbol->m_cxDisplay, 2540, dpiX);
  rSize.cy = MulDiv(m_pSymbol->m_cyDisplay, 2540, dpiY);
  return TRUE;
}
