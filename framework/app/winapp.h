// CWinApp: the program object. The program defines exactly one, as a global; the framework's
// entry point runs its InitInstance, then its message loop (with idle-time updates of the
// frames' command states) until the main window goes, then its ExitInstance. It keeps the
// document templates, the command line's shell command, the registry profile (under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>) and the recent-file list.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "cmdline.h"
#include "cmdtarget.h"
#include "cstring.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // No name: the name is string AFX_IDS_APP_TITLE of the program.
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

  virtual BOOL InitInstance();
  virtual int Run();
  // Idle time; lCount counts the calls since the last message. TRUE asks for more.
  virtual BOOL OnIdle(LONG lCount);
  // Saves the profile (unless the run unregistered the program); the exit code.
  virtual int ExitInstance();
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // ---- Documents
  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
  // Opens the file (or shows its window when it is already open); NULL when it failed.
  virtual CDocument* OpenDocumentFile(const char* lpszFileName);
  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  virtual void AddToRecentFileList(const char* lpszPathName);

  // ---- Command line
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Runs the shell command; FALSE when the program is to end.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  // Removes the registration of every class factory and the profile.
  virtual BOOL Unregister();

  // ---- Registry profile
  void SetRegistryKey(const char* lpszRegistryKey);
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  // The key of the profile, or of one of its sections, created when missing (bCreate) or NULL
  // when it is not there; the caller closes it.
  HKEY GetAppRegistryKey(BOOL bCreate = TRUE);
  HKEY GetSectionKey(const char* lpszSection, BOOL bCreate = TRUE);
  UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
  BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
  CString GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
  // lpszEntry NULL removes the section; lpszValue NULL removes the entry.
  BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);

  HINSTANCE m_hInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;
  CString m_strAppName;
  CString m_strRegistryKey;
  CString m_strProfileName;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  int m_nNumPreviewPages = 0;

 protected:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  // The shell command that the run carried out (an unregistration saves no profile).
  CCommandLineInfo::ShellCommand m_nShellCommandRun = CCommandLineInfo::FileNothing;
  int m_nExitCode = 0;

 private:
  friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
  // Frames reach the main window and the application through the frames' layer.
  void PublishMainWnd();
  BOOL OnOpenRecentFile(UINT nID, BOOL bProbe);
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();
// The framework's entry point: InitInstance, then Run, or ExitInstance when it failed.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// A message box with string nIDPrompt of the program.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);
