#include "docsave.h"

#include <commdlg.h>

#include "cmdui.h"
#include "document.h"
#include "framewnd.h"
#include "mainwnd.h"
#include "oleserverdoc.h"
#include "stdids.h"
#include "wnd.h"

namespace {
void (*g_recentFileHook)(const char*) = nullptr;

HWND DialogOwner() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}
}  // namespace

void AfxSetRecentFileHook(void (*pfnAdd)(const char*)) { g_recentFileHook = pfnAdd; }

void AfxAddToRecentFiles(const char* lpszPathName) {
  if (g_recentFileHook && lpszPathName && *lpszPathName) g_recentFileHook(lpszPathName);
}

BOOL AfxIsEmbeddedDocument(CDocument* pDoc) {
  auto* server = dynamic_cast<COleServerDoc*>(pDoc);
  return server && server->IsEmbedded();
}

BOOL AfxPromptFileName(char* lpszPath, int cchPath, BOOL bOpen) {
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = DialogOwner();
  ofn.lpstrFile = lpszPath;
  ofn.nMaxFile = DWORD(cchPath);
  // No filter and no default extension: the document string names none.
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
              (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  return bOpen ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
}

BOOL AfxDoSave(CDocument* pDoc, const char* lpszPathName, BOOL bReplace) {
  char path[MAX_PATH] = "";
  if (lpszPathName && *lpszPathName) {
    lstrcpynA(path, lpszPathName, MAX_PATH);
  } else {
    lstrcpynA(path, pDoc->GetTitle(), MAX_PATH);
    if (!AfxPromptFileName(path, MAX_PATH, FALSE)) return FALSE;
  }
  if (!pDoc->OnSaveDocument(path)) return FALSE;
  if (bReplace) {
    pDoc->SetPathName(path);
    AfxUpdateDocumentTitles(pDoc);
  }
  AfxAddToRecentFiles(path);
  return TRUE;
}

BOOL AfxSaveModified(CDocument* pDoc) {
  if (!pDoc->IsModified()) return TRUE;
  CString prompt = CString(pDoc->GetTitle()) + " への変更を保存しますか?";
  CWnd* main = AfxGetMainWnd();
  CString caption;
  if (main) main->GetWindowText(caption);
  switch (::MessageBoxA(DialogOwner(), prompt, caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return AfxDoSave(pDoc, pDoc->GetPathName());
    default:
      return TRUE;
  }
}

namespace {
struct FileCommand {
  UINT nID;
  BOOL bEmbeddedOnly;  // only for a container's object (update, save a copy)
  void (*run)(CDocument*);
};

void Save(CDocument* doc) { AfxDoSave(doc, doc->GetPathName()); }
void SaveAs(CDocument* doc) { AfxDoSave(doc, nullptr); }
void Close(CDocument* doc) {
  if (AfxIsEmbeddedDocument(doc) || AfxSaveModified(doc)) doc->OnCloseDocument();
}
void Update(CDocument* doc) {
  // The container fetches the new presentation and, when it saves, the object's data.
  static_cast<COleServerDoc*>(doc)->NotifyChanged();
  doc->SetModifiedFlag(FALSE);
}
void SaveCopyAs(CDocument* doc) { AfxDoSave(doc, nullptr, FALSE); }

const FileCommand kFileCommands[] = {
    {ID_FILE_SAVE, FALSE, &Save},         {ID_FILE_SAVE_AS, FALSE, &SaveAs},
    {ID_FILE_CLOSE, FALSE, &Close},       {ID_FILE_UPDATE, TRUE, &Update},
    {ID_FILE_SAVE_COPY_AS, TRUE, &SaveCopyAs},
};
}  // namespace

BOOL AfxOnDocumentFileCommand(CDocument* pDoc, UINT nID, int nCode, void* pExtra) {
  if (!pDoc || nCode != CN_COMMAND) return FALSE;
  for (const FileCommand& command : kFileCommands) {
    if (command.nID != nID) continue;
    if (command.bEmbeddedOnly && !AfxIsEmbeddedDocument(pDoc)) return FALSE;
    if (!pExtra) command.run(pDoc);
    return TRUE;
  }
  return FALSE;
}
