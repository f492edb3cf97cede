#include "druv_doc.h"

#include "druv_commands.h"
#include "druv_srvr_item.h"
#include "olemodule.h"
#include "quovet_ids.h"

const CRuntimeClass CDRUVDoc::classCDRUVDoc = {"CDRUVDoc", sizeof(CDRUVDoc), 0xFFFF, &CDRUVDoc::CreateObject,
                                               &COleServerDoc::classCOleServerDoc};

CObject* CDRUVDoc::CreateObject() { return new CDRUVDoc; }

const CRuntimeClass* CDRUVDoc::GetRuntimeClass() const { return &classCDRUVDoc; }

namespace {
const DispatchMapEntry druvDocDispatch[] = {
    DispPropertyNotify("BARCODEDATA", &CDRUVDoc::m_strBarData, &CDRUVDoc::OnBARCODEDATAChanged),
    DispatchMapEnd(),
};

const InterfaceMapEntry druvDocInterfaces[] = {
    InterfaceDispatchEntry(DIID_IDRUVDocument),
    InterfaceMapEnd(),
};
}  // namespace

const DispatchMap CDRUVDoc::dispatchMap = {&CCmdTarget::dispatchMap, druvDocDispatch};
const DispatchMap* CDRUVDoc::GetDispatchMap() const { return &dispatchMap; }
const InterfaceMap CDRUVDoc::interfaceMap = {&COleServerDoc::interfaceMap, druvDocInterfaces};
const InterfaceMap* CDRUVDoc::GetInterfaceMap() const { return &interfaceMap; }

CDRUVDoc::CDRUVDoc() {
  EnableCompoundFile();
  EnableAutomation();
  // Every document keeps the program running.
  AfxOleLockApp();
  m_pSymbol = new CBarcodeSymbol;
  m_pSymbol->m_nType = 0;
  m_nBarType = 0;
}

CDRUVDoc::~CDRUVDoc() {
  AfxOleUnlockApp();
  if (m_pSymbol) delete m_pSymbol;
}

BOOL CDRUVDoc::OnNewDocument() { return COleServerDoc::OnNewDocument(); }

void CDRUVDoc::DeleteContents() {
  // A new document's barcode; the object stays, the server item borrows it.
  m_nBarType = 0;
  m_strBarData.Empty();
  m_pSymbol->m_settings = CBarcodeSymbol().m_settings;
  m_pSymbol->m_strData.Empty();
  SyncBarcodeType();
}

COleServerItem* CDRUVDoc::OnGetEmbeddedItem() { return new CDRUVSrvrItem(this, m_pSymbol); }

void CDRUVDoc::SyncBarcodeType() { m_pSymbol->m_nType = m_nBarType; }

void CDRUVDoc::OnBARCODEDATAChanged() {}

void CDRUVDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nBarType;
    ar.Write(&m_pSymbol->m_settings, sizeof m_pSymbol->m_settings);
    // The data last set, by the dialog or a client: the object's copy waits for the next draw.
    ar << m_strBarData;
    return;
  }
  // Read completely before anything changes, so that a stream that ends early leaves the
  // document as it was. A short settings block is not an error by itself: the bytes it lacks
  // keep their values and the text's prefix then meets the end. Whatever follows the text is
  // not part of the document.
  short type;
  ar >> type;
  SymbolSettings settings = m_pSymbol->m_settings;
  ar.Read(&settings, sizeof settings);
  CString data;
  ar >> data;
  m_nBarType = type;
  m_pSymbol->m_settings = settings;
  m_strBarData = data;
  m_pSymbol->m_strData = m_strBarData;
  SyncBarcodeType();
}
