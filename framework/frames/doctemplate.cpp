#include "doctemplate.h"

#include "document.h"
#include "framewnd.h"
#include "instance.h"
#include "oleserverdoc.h"
#include "wnd.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() {
  if (m_hMenuEmbedding) DestroyMenu(m_hMenuEmbedding);
  if (m_hMenuInPlace) DestroyMenu(m_hMenuInPlace);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int field = 0; field < index; ++field) {
    start = m_strDocStrings.Find('\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, const CRuntimeClass* pOleFrameClass,
                                 const CRuntimeClass* pOleViewClass) {
  HINSTANCE module = AfxGetResourceHandle();
  m_nIDServerResource = nIDOleEmbedding;
  m_nIDInPlaceResource = nIDOleInPlaceServer;
  if (nIDOleEmbedding) {
    m_hMenuEmbedding = LoadMenuA(module, MAKEINTRESOURCEA(nIDOleEmbedding));
    m_hAccelEmbedding = LoadAcceleratorsA(module, MAKEINTRESOURCEA(nIDOleEmbedding));
  }
  if (nIDOleInPlaceServer) {
    m_hMenuInPlace = LoadMenuA(module, MAKEINTRESOURCEA(nIDOleInPlaceServer));
    m_hAccelInPlace = LoadAcceleratorsA(module, MAKEINTRESOURCEA(nIDOleInPlaceServer));
  }
  m_pIPFrameClass = pOleFrameClass;
  m_pIPViewClass = pOleViewClass;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  CDocument* doc = dynamic_cast<CDocument*>(made);
  if (!doc) {
    delete made;
    return nullptr;
  }
  if (auto* server = dynamic_cast<COleServerDoc*>(doc)) server->SetClassID(m_clsidServer);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  CFrameWnd* frame = dynamic_cast<CFrameWnd*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    // A window that was made deletes its frame when it goes.
    if (!frame->m_hWnd) delete frame;
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  HINSTANCE module = AfxGetResourceHandle();
  m_hMenuShared = LoadMenuA(module, MAKEINTRESOURCEA(nIDResource));
  m_hAccelTable = LoadAcceleratorsA(module, MAKEINTRESOURCEA(nIDResource));
}

CMultiDocTemplate::~CMultiDocTemplate() {
  if (m_hMenuShared) DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
  CString title;
  title.Format("%s%u", static_cast<const char*>(name), m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) {
    AfxMessageBox("ドキュメントを作成できませんでした。", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  CFrameWnd* frame = CreateNewFrame(doc);
  if (!frame) {
    AfxMessageBox("ドキュメントを作成できませんでした。", MB_OK | MB_ICONEXCLAMATION);
    doc->OnCloseDocument();
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      doc->OnCloseDocument();  // its view goes, and the empty frame with it
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    if (!doc->OnOpenDocument(lpszPathName)) {
      doc->OnCloseDocument();
      return nullptr;
    }
    doc->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
