#include "docsave.h"

#include <cderr.h>
#include <commdlg.h>

#include <vector>

#include "cmdui.h"
#include "document.h"
#include "framewnd.h"
#include "mainwnd.h"
#include "modal.h"
#include "oleserverdoc.h"
#include "stdids.h"
#include "wnd.h"

namespace {
void (*g_recentFileHook)(const char*) = nullptr;
}  // namespace

void AfxSetRecentFileHook(void (*pfnAdd)(const char*)) { g_recentFileHook = pfnAdd; }

void AfxAddToRecentFiles(const char* lpszPathName) {
  if (g_recentFileHook && lpszPathName && *lpszPathName) g_recentFileHook(lpszPathName);
}

BOOL AfxIsEmbeddedDocument(CDocument* pDoc) {
  auto* server = dynamic_cast<COleServerDoc*>(pDoc);
  return server && server->IsEmbedded();
}

namespace {
// Room for names far longer than a path may be: the file dialog then never hands back a name
// cut to fit (Wine's does, where Windows would report the buffer as too small).
const DWORD kDialogNameRoom = 4096;
const char kFileNameTooLong[] = "ファイル名が長すぎます。";
}  // namespace

BOOL AfxPromptFileName(char* lpszPath, int cchPath, BOOL bOpen) {
  std::vector<char> name(kDialogNameRoom, '\0');
  lstrcpynA(name.data(), lpszPath, int(name.size()));
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = AfxGetModalOwner();
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = DWORD(name.size());
  // No filter and no default extension: the document string names none.
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
              (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  BOOL chosen;
  {
    // Nothing closes under the file dialog.
    CModalScope modal(ofn.hwndOwner);
    chosen = bOpen ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
  }
  if (!chosen) {
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) AfxMessageBox(kFileNameTooLong, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // A name that the ANSI file functions cannot take is refused rather than cut.
  const int length = lstrlenA(name.data());
  if (length >= MAX_PATH || length >= cchPath) {
    AfxMessageBox(CString(name.data()) + "\n" + kFileNameTooLong, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  lstrcpyA(lpszPath, name.data());
  return TRUE;
}

BOOL AfxDoSave(CDocument* pDoc, const char* lpszPathName, BOOL bReplace) {
  // A document's own name is never cut: one too long for a path fails the save itself.
  CString path = lpszPathName;
  if (path.IsEmpty()) {
    char chosen[MAX_PATH] = "";
    lstrcpynA(chosen, pDoc->GetTitle(), MAX_PATH);
    if (!AfxPromptFileName(chosen, MAX_PATH, FALSE)) return FALSE;
    path = chosen;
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
  switch (AfxModalMessageBox(nullptr, prompt, caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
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
void Update(CDocument* doc) { static_cast<COleServerDoc*>(doc)->OnUpdateDocument(); }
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
