#include "winapp.h"

#include <shlwapi.h>

#include "cmdui.h"
#include "docsave.h"
#include "doctemplate.h"
#include "document.h"
#include "framewnd.h"
#include "mainwnd.h"
#include "olefactory.h"
#include "recentfiles.h"
#include "stdids.h"
#include "wnd.h"

namespace {
CWinApp* g_app = nullptr;

const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";

void AddToAppRecentFiles(const char* lpszPathName) {
  if (g_app) g_app->AddToRecentFileList(lpszPathName);
}

// The main frame deletes itself when its window goes, and the program ends with it (its class
// objects went already, as the window began to go: AfxOleInit).
void ForgetMainWnd() {
  if (g_app) g_app->m_pMainWnd = nullptr;
}

const MessageMapEntry appMessages[] = {
    OnCommandEntry(ID_APP_EXIT, &CWinApp::OnAppExit),
    OnUpdateCommandUIEntry(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CWinApp::messageMap = {&CCmdTarget::messageMap, appMessages};
const MessageMap* CWinApp::GetMessageMap() const { return &messageMap; }

CWinApp* AfxGetApp() { return g_app; }
const char* AfxGetAppName() { return g_app ? static_cast<const char*>(g_app->m_strAppName) : ""; }

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
  CString text;
  if (!text.LoadString(nIDPrompt)) text.Format("%u", nIDPrompt);
  return AfxMessageBox(text, nType);
}

CWinApp::CWinApp(const char* lpszAppName) {
  if (lpszAppName) m_strAppName = lpszAppName;
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

void CWinApp::PublishMainWnd() {
  AfxSetMainWndDestroyedHook(&ForgetMainWnd);
  AfxSetMainWnd(m_pMainWnd);
  AfxSetAppCommandTarget(this);
}

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // The windows under the message, innermost first, then the main window.
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd && wnd->PreTranslateMessage(pMsg)) return TRUE;
    if (wnd == m_pMainWnd) return FALSE;
  }
  return m_pMainWnd && m_pMainWnd->m_hWnd && ::IsWindowEnabled(m_pMainWnd->m_hWnd) &&
         m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount == 0) {
    PublishMainWnd();
    // A copy: an update may open or close a frame.
    const std::vector<CFrameWnd*> frames = CFrameWnd::AllFrames();
    for (CFrameWnd* frame : frames)
      if (frame->m_hWnd && frame->IsWindowVisible()) frame->OnIdleUpdateCmdUI();
  }
  return lCount < 1;
}

int CWinApp::Run() {
  PublishMainWnd();
  MSG msg;
  for (;;) {
    LONG idle = 0;
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle++)) {
    }
    do {
      if (!::GetMessageA(&msg, nullptr, 0, 0)) {
        m_nExitCode = int(msg.wParam);
        return ExitInstance();
      }
      if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

int CWinApp::ExitInstance() {
  if (m_nShellCommandRun != CCommandLineInfo::AppUnregister) SaveStdProfileSettings();
  return m_nExitCode;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16 && nCode == CN_COMMAND)
    return OnOpenRecentFile(nID, pExtra != nullptr);
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra);
}

// ---- Documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
  PublishMainWnd();
  CDocTemplate* tmpl = GetFirstDocTemplate();
  if (!tmpl) return nullptr;
  char full[MAX_PATH];
  if (!GetFullPathNameA(lpszFileName, MAX_PATH, full, nullptr)) lstrcpynA(full, lpszFileName, MAX_PATH);
  for (CFrameWnd* frame : CFrameWnd::AllFrames()) {
    CDocument* doc = frame->m_hWnd ? frame->GetActiveDocument() : nullptr;
    if (doc && doc->GetPathName().CompareNoCase(full) == 0) {
      ::ShowWindow(frame->m_hWnd, SW_SHOW);
      HWND parent = ::GetParent(frame->m_hWnd);
      if (parent) ::SendMessageA(parent, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), 0);
      return doc;
    }
  }
  CDocument* doc = tmpl->OpenDocumentFile(full);
  if (doc) AddToRecentFileList(full);
  return doc;
}

void CWinApp::OnFileNew() {
  PublishMainWnd();
  if (CDocTemplate* tmpl = GetFirstDocTemplate()) tmpl->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  char path[MAX_PATH] = "";
  if (AfxPromptFileName(path, MAX_PATH, TRUE)) OpenDocumentFile(path);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->PostMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID, BOOL bProbe) {
  int index = int(nID - ID_FILE_MRU_FILE1);
  if (!m_pRecentFileList || index >= m_pRecentFileList->GetCount()) return FALSE;
  if (bProbe) return TRUE;
  CString path = (*m_pRecentFileList)[index];
  // A file that no longer opens leaves the list.
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(pCmdUI);
  pCmdUI->m_bEnableChanged = TRUE;
}

void CWinApp::AddToRecentFileList(const char* lpszPathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

// ---- Command line

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { AfxParseCommandLine(rCmdInfo, __argc, __argv); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  PublishMainWnd();
  m_nShellCommandRun = rCmdInfo.m_nShellCommand;
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // A document that cannot be made was reported; the program runs on without one.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // Opened out of sight and handed the print-direct command; the program then ends.
      m_nCmdShow = SW_HIDE;
      if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      return FALSE;
    }
    case CCommandLineInfo::FileDDE:
      m_nCmdShow = SW_HIDE;
      return TRUE;
    case CCommandLineInfo::AppUnregister:
      // The outcome is not reported: the message says what a removal does.
      Unregister();
      AfxMessageBox(AFX_IDP_UNREG_DONE);
      return FALSE;
    case CCommandLineInfo::FileNothing:
      return TRUE;
  }
  return TRUE;
}

BOOL CWinApp::Unregister() {
  BOOL ok = COleObjectFactory::UpdateRegistryAll(FALSE);
  if (!m_strRegistryKey.IsEmpty()) {
    CString company = CString("Software\\") + m_strRegistryKey;
    CString profile = company + "\\" + m_strProfileName;
    LONG rc = SHDeleteKeyA(HKEY_CURRENT_USER, profile);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) ok = FALSE;
    // The company key goes when nothing else is left in it.
    SHDeleteEmptyKeyA(HKEY_CURRENT_USER, company);
  }
  return ok;
}

// ---- Registry profile

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey;
  m_strProfileName = m_strAppName;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  AfxSetRecentFileHook(&AddToAppRecentFiles);
  if (nMaxMRU) {
    m_pRecentFileList.reset(new CRecentFileList(this, kRecentFileSection, kRecentFileEntry, int(nMaxMRU)));
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = int(GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0));
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  if (m_nNumPreviewPages) WriteProfileInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
}

namespace {
HKEY OpenKey(HKEY parent, const char* path, BOOL bCreate) {
  HKEY key = nullptr;
  LONG rc = bCreate ? RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                                      &key, nullptr)
                    : RegOpenKeyExA(parent, path, 0, KEY_READ, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}
}  // namespace

HKEY CWinApp::GetAppRegistryKey(BOOL bCreate) {
  if (m_strRegistryKey.IsEmpty()) return nullptr;
  return OpenKey(HKEY_CURRENT_USER, CString("Software\\") + m_strRegistryKey + "\\" + m_strProfileName, bCreate);
}

HKEY CWinApp::GetSectionKey(const char* lpszSection, BOOL bCreate) {
  HKEY app = GetAppRegistryKey(bCreate);
  if (!app) return nullptr;
  HKEY section = OpenKey(app, lpszSection, bCreate);
  RegCloseKey(app);
  return section;
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) {
  HKEY key = GetSectionKey(lpszSection, FALSE);
  if (!key) return UINT(nDefault);
  DWORD value = 0, type = 0, size = sizeof value;
  LONG rc = RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_DWORD ? UINT(value) : UINT(nDefault);
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  DWORD value = DWORD(nValue);
  LONG rc = RegSetValueExA(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault) {
  HKEY key = GetSectionKey(lpszSection, FALSE);
  if (!key) return CString(lpszDefault);
  DWORD type = 0, size = 0;
  CString value(lpszDefault);
  if (RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    CString read;
    char* buffer = read.GetBuffer(int(size));
    if (RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
      buffer[size] = 0;
      read.ReleaseBuffer();
      value = read;
    } else {
      read.ReleaseBuffer(0);
    }
  }
  RegCloseKey(key);
  return value;
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue) {
  if (!lpszEntry) {
    HKEY app = GetAppRegistryKey(FALSE);
    if (!app && lpszSection) return TRUE;  // no profile, so no such section
    if (!app) return FALSE;
    LONG rc = SHDeleteKeyA(app, lpszSection);
    RegCloseKey(app);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  LONG rc = lpszValue ? RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                       DWORD(lstrlenA(lpszValue) + 1))
                      : RegDeleteValueA(key, lpszEntry);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS || (!lpszValue && rc == ERROR_FILE_NOT_FOUND);
}

// ---- Entry point

namespace {
HWND MainWindowHandle() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// The exit code of a start that ended in InitInstance without finishing its work.
const int kStartFailed = 1;
}  // namespace

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = hInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  if (app->m_strAppName.IsEmpty() && !app->m_strAppName.LoadString(AFX_IDS_APP_TITLE)) app->m_strAppName = "App";
  AfxSetAppCommandTarget(app);
  AfxSetModalOwnerHook(&MainWindowHandle);
  int result;
  if (!app->InitInstance()) {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) {
      AfxSetMainWnd(nullptr);  // no quit message for a loop that never runs
      app->m_pMainWnd->DestroyWindow();
    }
    app->m_pMainWnd = nullptr;
    // Unregistering and printing end the program once done; any other end here is a failed start.
    const CCommandLineInfo::ShellCommand run = app->m_nShellCommandRun;
    if (run != CCommandLineInfo::AppUnregister && run != CCommandLineInfo::FilePrint &&
        run != CCommandLineInfo::FilePrintTo)
      app->m_nExitCode = kStartFailed;
    result = app->ExitInstance();
  } else {
    result = app->Run();
  }
  AfxSetModalOwnerHook(nullptr);
  AfxSetAppCommandTarget(nullptr);
  return result;
}
