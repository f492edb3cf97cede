// DRUV.exe as a separate process under the test's Wine prefix, the way users and OLE start it,
// and the registry it leaves: helpers of the program tests.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

// The built program, beside the test program.
std::string DruvExePath();

class DruvProcess {
 public:
  // Starts DRUV.exe with the command-line parameters args.
  explicit DruvProcess(const std::string& args);
  // A process still running is closed through its main frame, or ended when it does not go.
  ~DruvProcess();
  DruvProcess(const DruvProcess&) = delete;
  DruvProcess& operator=(const DruvProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // TRUE when the process ended within ms; its exit code in *code.
  bool WaitExit(DWORD ms, DWORD* code = nullptr);
  // The first top-level window of the process of class cls (any class when NULL) that is
  // visible, waiting up to ms; NULL when none came.
  HWND WaitForWindow(const char* cls, DWORD ms);
  // The visible top-level windows of the process now.
  std::vector<HWND> VisibleWindows() const;
  void Terminate();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// The visible top-level windows of the process pid of class cls (any class when NULL).
std::vector<HWND> VisibleWindowsOf(DWORD pid, const char* cls = nullptr);

// A message box of the process: its text (the static control's), then OK pressed.
std::string DismissMessageBox(HWND box);
std::string WindowText(HWND hWnd);
// A top-level window of the process with the caption, waiting up to ms.
HWND WaitForCaption(DruvProcess& druv, const std::string& caption, DWORD ms);
// The button of the dialog clicked, its notification posted: what the click starts in the
// program (another modal loop) does not hold the caller.
void PressButton(HWND dialog, int id);
// The MDI child frames of the main window (the windows inside its MDI client).
std::vector<HWND> ChildFrames(HWND main);
// The active one of them, as the MDI client tells it.
HWND ActiveChild(HWND main);
// String nID of DRUV.exe's string table (code page 932 bytes).
std::string DruvString(UINT nID);

bool ClassesKeyExists(const std::wstring& key);
// The value (default when name is NULL) of HKEY_CLASSES_ROOT\key; "<missing>" when absent.
std::wstring ClassesValue(const std::wstring& key, const wchar_t* name = nullptr);
bool UserKeyExists(const std::wstring& key);

// The keys of an ordinary start: the server class, its ProgID, the AppID keys, the profile.
extern const wchar_t kDruvClassKey[];
extern const wchar_t kDruvProgIdKey[];
extern const wchar_t kDruvAppIdKey[];
extern const wchar_t kDruvExeAppIdKey[];
extern const wchar_t kDruvProfileKey[];
extern const wchar_t kDruvCompanyKey[];
// Removes all of them, for a test that starts from an unregistered program.
void RemoveDruvRegistration();
// Runs an ordinary start and ends it again: the program is registered afterwards.
void RegisterDruvByStarting();
// Entry "File<n>" of the profile's recent-file list; "<missing>" when absent.
std::wstring RecentFileEntry(int n);
// How many DRUV.exe processes run now.
int CountDruvProcesses();
// The ids of the DRUV.exe processes that run now.
std::vector<DWORD> DruvProcessIds();
// Ends every DRUV.exe process that runs now and is not among before (the ones a test found when
// it began): closed through its main frame, or terminated when it does not go. A test that
// fails with a server still running leaves none behind for the next test to count.
void EndDruvProcessesSince(const std::vector<DWORD>& before);

// Waits as the window thread of a client or container must: its messages go on meanwhile, for a
// server's last calls into this thread (the releases of what it held of ours) and the messages
// its windows send to ours come in through them. True when the handle was signalled; a NULL
// handle just waits the time.
bool PumpingWait(HANDLE handle, DWORD ms);
// True when no DRUV process runs, within ms milliseconds of pumping the messages.
bool WaitForNoDruv(DWORD ms);

// The content presentation of an object (CF_METAFILEPICT) as a container asks for it; a medium
// of TYMED_NULL when the object refuses it.
STGMEDIUM ContentPicture(IUnknown* object);

// A visible top-level window of the process pid: the first message box (a dialog with its text
// in static 0xFFFF), the first window with the caption, or its main frame; waiting up to ms
// with the messages going on, NULL when none came.
HWND WaitForMessageBoxOf(DWORD pid, DWORD ms);
HWND WaitForCaptionOf(DWORD pid, const std::string& caption, DWORD ms);
HWND WaitForMainFrameOf(DWORD pid, DWORD ms);
// The barcode edit from the main frame's menu command: the settings dialog, data typed into its
// data field, OK; true when the dialog took it and closed.
bool EditBarcodeData(DWORD pid, HWND main, const char* data);

// The "Contents" of an NW-7 document with a new document's settings and the data text.
std::string NewDocumentContents(const std::string& text);
// The "Contents" stream of a storage ("" when it has none), and a new one in its place.
std::string ReadContentsStream(IStorage* stg);
bool WriteContentsStream(IStorage* stg, const std::string& bytes);
// A file of the document class (a compound file) holding contents, and the file's contents.
bool WriteDruvFile(const std::wstring& path, const std::string& contents);
std::string ReadDruvFileContents(const std::wstring& path);
