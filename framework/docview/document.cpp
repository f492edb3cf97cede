/*
 * Holds a document's title, path and views, and loads and saves it through its Serialize. AddView
 * and RemoveView change the view list and the view's m_pDocument together. Opening reads the file
 * directly, while saving hands AfxSaveFileSafely a callback that writes to the path it is given;
 * both use RunArchiveOnFile, which turns framework exceptions into an HRESULT.
 */
#include "document.h"

#include <shlwapi.h>

#include <algorithm>

#include "olestring.h"
#include "safe_save.h"
#include "view.h"
#include "wnd.h"

const char kFailedToOpenDocument[] = "ドキュメントを開けませんでした。";
const char kFailedToSaveDocument[] = "ドキュメントを保存できませんでした。";

const CRuntimeClass CDocument::classCDocument = {"CDocument", sizeof(CDocument), 0xFFFF, nullptr,
                                                 &CObject::classCObject};

const CRuntimeClass* CDocument::GetRuntimeClass() const { return &classCDocument; }

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // The views are not destroyed here, only unlinked, so that none points to a dead document.
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(const char* lpszPathName) {
  m_strPathName = lpszPathName;
  SetTitle(PathFindFileNameA(m_strPathName));
}

void CDocument::AddView(CView* pView) {
  if (pView->m_pDocument == this) return;
  // Leaves the former document first, so a view is never in two lists.
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A copy: an update may close a view.
  const std::vector<CView*> views = m_views;
  for (CView* view : views)
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

namespace {
HRESULT RunArchiveOnFile(CDocument* doc, const char* path, UINT mode) {
  IStream* stream = nullptr;
  HRESULT hr = SHCreateStreamOnFileA(path, mode == CArchive::load ? STGM_READ | STGM_SHARE_DENY_WRITE
                                                                  : STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                                     &stream);
  if (FAILED(hr)) return hr;
  CFile file(stream);
  stream->Release();
  try {
    CArchive ar(&file, mode);
    ar.m_pDocument = doc;
    doc->Serialize(ar);
  } catch (CException* e) {
    // Memory runs out first in the order of tests, then a file exception gives its own code;
    // anything else becomes a read or write fault by direction.
    hr = dynamic_cast<CMemoryException*>(e) ? E_OUTOFMEMORY
         : dynamic_cast<CFileException*>(e) ? static_cast<CFileException*>(e)->m_hr
         : mode == CArchive::load          ? STG_E_READFAULT
                                            : STG_E_WRITEFAULT;
    e->Delete();
  }
  return hr;
}
}  // namespace

BOOL CDocument::OnOpenDocument(const char* lpszPathName) {
  DeleteContents();
  HRESULT hr = RunArchiveOnFile(this, lpszPathName, CArchive::load);
  if (FAILED(hr)) {
    ReportSaveLoadException(lpszPathName, hr, FALSE);
    // Drops whatever was read before the failure.
    DeleteContents();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName) {
  HRESULT hr = AfxSaveFileSafely(lpszPathName, [&](const char* temp) {
    return RunArchiveOnFile(this, temp, CArchive::store);
  });
  if (FAILED(hr)) {
    ReportSaveLoadException(lpszPathName, hr, TRUE);
    return FALSE;
  }
  // Reached only after a successful save, so a failed one leaves the document marked as modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Destroying a view's window removes the view from the list.
  while (!m_views.empty()) {
    CView* view = m_views.back();
    if (view->m_hWnd) {
      view->DestroyWindow();
    }
    // Ends the loop for a view without a window. If destroying the window already removed the
    // view, the lookup finds nothing and the pointer is not followed.
    RemoveView(view);
  }
  DeleteContents();
  // The document may be gone after this, so callers must not use it again.
  if (m_bAutoDelete) delete this;
}

void CDocument::DeleteContents() {}

void CDocument::ReportSaveLoadException(const char* lpszPathName, HRESULT, BOOL bSaving) {
  CString text = bSaving ? kFailedToSaveDocument : kFailedToOpenDocument;
  if (lpszPathName && *lpszPathName) text = CString(lpszPathName) + "\n" + text;
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
