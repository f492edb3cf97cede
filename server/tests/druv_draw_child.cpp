// A program that draws one content presentation of a DRUV document and ends; the debug line
// test runs it under the debugger API. Its exit code is the measured width × 10000 + height.
#include <windows.h>

#include "druv_doc.h"

int main() {
  OleInitialize(nullptr);
  auto* doc = new CDRUVDoc;
  doc->m_nBarType = BarcodeCode39;
  doc->SyncBarcodeType();
  doc->m_strBarData = "DEBUG-1";
  HGLOBAL picture = nullptr;
  doc->GetEmbeddedItem()->GetMetafileData(DVASPECT_CONTENT, nullptr, &picture);
  const int code = doc->m_pSymbol->m_cxDisplay * 10000 + doc->m_pSymbol->m_cyDisplay;
  if (picture) {
    DeleteMetaFile(static_cast<METAFILEPICT*>(GlobalLock(picture))->hMF);
    GlobalUnlock(picture);
    GlobalFree(picture);
  }
  doc->OnCloseDocument();
  OleUninitialize();
  return code;
}
