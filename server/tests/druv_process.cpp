/*
 * Starts DRUV.exe for the tests, drives its windows from outside by posted messages, and reads
 * back what it leaves in the registry and in storage files. A DruvProcess owns the handle of one
 * started program and ends it when destroyed, while the functions that take a pid serve programs
 * that OLE started. Waiting is polling, and much of it goes through PumpingWait, which keeps this
 * thread's messages moving so that COM calls into it are still answered. Failures come back as
 * false, null, empty or "<missing>" values, so the calling test has to check them.
 */
#include "druv_process.h"

#include <shlwapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>

#include "quovet_ids.h"
#include "settings_ids.h"

// Two steps, because ## pastes before its operand is expanded: DRUV_WIDE2 alone would join L to
// the name QUOVET_ID_TEXT instead of to the string it yields.
#define DRUV_WIDE2(s) L##s
#define DRUV_WIDE(s) DRUV_WIDE2(s)
const wchar_t kDruvClassKey[] = L"CLSID\\{" DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_CLSID_DRUVDOCUMENT)) L"}";
const wchar_t kDruvProgIdKey[] = L"QUOVET.Barcode";
const wchar_t kDruvAppIdKey[] = L"AppID\\{" DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_APPID_DRUV)) L"}";
const wchar_t kDruvExeAppIdKey[] = L"AppID\\DRUV.EXE";
const wchar_t kDruvProfileKey[] = L"Software\\Local AppWizard-Generated Applications\\QUOVETBAR";
const wchar_t kDruvCompanyKey[] = L"Software\\Local AppWizard-Generated Applications";

// The program is expected in the same directory as the running test executable.
std::string DruvExePath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  PathRemoveFileSpecA(path);
  return std::string(path) + "\\DRUV.exe";
}

// process_ and id_ are set only when the start succeeds. The path is quoted because CreateProcessA
// gets no separate application name and would otherwise split it at a space.
DruvProcess::DruvProcess(const std::string& args) {
  std::string command = "\"" + DruvExePath() + "\" " + args;
  std::vector<char> buf(command.begin(), command.end());
  buf.push_back(0);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  id_ = pi.dwProcessId;
}

DruvProcess::~DruvProcess() { Terminate(); }

namespace {
// Posts WM_CLOSE to each top-level window of the process in lParam whose class name begins with
// the 11 characters "QuovetFrame"; whatever follows them does not matter. Visibility is not
// checked, so a server running hidden is reached too.
BOOL CALLBACK CloseFrame(HWND hWnd, LPARAM lParam) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  char cls[64];
  GetClassNameA(hWnd, cls, sizeof cls);
  if (pid == DWORD(lParam) && strncmp(cls, "QuovetFrame", 11) == 0) PostMessageA(hWnd, WM_CLOSE, 0, 0);
  return TRUE;
}
}  // namespace

void DruvProcess::Terminate() {
  // process_ is nulled at the end, so a second call, such as the destructor's after an explicit
  // one, does nothing.
  if (!process_) return;
  // Closed through its main frame (shown or not), the program revokes its class object: Wine
  // keeps the registration of a killed server and sends the next client to it.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    EnumWindows(&CloseFrame, LPARAM(id_));
    PumpingWait(process_, 10000);
  }
  // Reached with the program still running when it had no frame or did not close within 10
  // seconds. TerminateProcess only starts the ending, hence the wait after it.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
  process_ = nullptr;
}

// False means either a timeout or that there is no process to wait for; code is written only when
// the program has ended.
bool DruvProcess::WaitExit(DWORD ms, DWORD* code) {
  if (!process_ || !PumpingWait(process_, ms)) return false;
  if (code) GetExitCodeProcess(process_, code);
  return true;
}

namespace {
struct WindowSearch {
  DWORD pid;
  const char* cls;
  std::vector<HWND> found;
};

// Hidden windows are left out. A null cls accepts every class; otherwise the whole name must
// match, including case.
BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  if (pid != search->pid || !IsWindowVisible(hWnd)) return TRUE;
  char cls[64];
  GetClassNameA(hWnd, cls, sizeof cls);
  if (!search->cls || lstrcmpA(cls, search->cls) == 0) search->found.push_back(hWnd);
  return TRUE;
}
}  // namespace

std::vector<HWND> VisibleWindowsOf(DWORD pid, const char* cls) {
  WindowSearch search = {pid, cls, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> DruvProcess::VisibleWindows() const { return VisibleWindowsOf(id_); }

// Looks at least once, even with ms = 0. Time is counted in sleeps of 50 ms, so the real wait can
// be somewhat longer, and this thread's messages are not handled meanwhile.
HWND DruvProcess::WaitForWindow(const char* cls, DWORD ms) {
  for (DWORD waited = 0; waited <= ms; waited += 50) {
    const std::vector<HWND> found = VisibleWindowsOf(id_, cls);
    if (!found.empty()) return found.front();
    // A program that has ended will show no window, so the rest of the time is not waited out.
    if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return nullptr;
    Sleep(50);
  }
  return nullptr;
}

// For a window of another process this gives the stored caption without sending it a message, so a
// busy program cannot block the caller. Text beyond 1023 bytes is cut.
std::string WindowText(HWND hWnd) {
  char text[1024] = "";
  GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// Unlike WaitForWindow, this does not notice that the program ended and then waits the full time.
HWND WaitForCaption(DruvProcess& druv, const std::string& caption, DWORD ms) {
  for (DWORD waited = 0; waited <= ms; waited += 100) {
    for (HWND hWnd : druv.VisibleWindows())
      if (WindowText(hWnd) == caption) return hWnd;
    Sleep(100);
  }
  return nullptr;
}

// Posted, not sent, so the caller is not held up while the dialog handles the button.
void PressButton(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The frames come in z-order, topmost first; the list is empty when main has no MDI client.
std::vector<HWND> ChildFrames(HWND main) {
  std::vector<HWND> children;
  HWND client = FindWindowExA(main, nullptr, "MDICLIENT", nullptr);
  for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

HWND ActiveChild(HWND main) {
  HWND client = FindWindowExA(main, nullptr, "MDICLIENT", nullptr);
  return client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

std::string DismissMessageBox(HWND box) {
  // The message's text is the static control of id 0xFFFF.
  char text[1024] = "";
  // Read before OK is posted, since the box may be gone right afterwards.
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return text;
}

// Loaded as a data file, the program's resources can be read without running its code. A missing
// string or module gives "".
std::string DruvString(UINT nID) {
  HMODULE module = LoadLibraryExA(DruvExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  char text[1024] = "";
  if (module) {
    LoadStringA(module, nID, text, sizeof text);
    FreeLibrary(module);
  }
  return text;
}

bool ClassesKeyExists(const std::wstring& key) {
  HKEY h;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// "<missing>" keeps an absent value apart from an empty one; it also stands for a value that is
// not REG_SZ or does not fit the buffer. A null name reads the key's default value.
std::wstring ClassesValue(const std::wstring& key, const wchar_t* name) {
  wchar_t data[1024];
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return data;
}

bool UserKeyExists(const std::wstring& key) {
  HKEY h;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// Each key goes with its subkeys, and keys that do not exist are passed over. The parent
// kDruvCompanyKey stays.
void RemoveDruvRegistration() {
  for (const wchar_t* key : {kDruvClassKey, kDruvProgIdKey, kDruvAppIdKey, kDruvExeAppIdKey})
    SHDeleteKeyW(HKEY_CLASSES_ROOT, key);
  SHDeleteKeyW(HKEY_CURRENT_USER, kDruvProfileKey);
}

// Relies on an ordinary start to write the registration. Nothing is reported on failure; if the
// program does not close in time, the destructor ends it.
void RegisterDruvByStarting() {
  DruvProcess druv("");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  druv.WaitExit(30000);
}

std::wstring RecentFileEntry(int n) {
  const std::wstring key = std::wstring(kDruvProfileKey) + L"\\Recent File List";
  const std::wstring name = L"File" + std::to_wstring(n);
  wchar_t data[MAX_PATH];
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return data;
}

// -1 for a failed snapshot keeps WaitForNoDruv from taking it as "none running".
int CountDruvProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, "DRUV.exe") == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

std::vector<DWORD> DruvProcessIds() {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, "DRUV.exe") == 0) ids.push_back(entry.th32ProcessID);
  CloseHandle(snapshot);
  return ids;
}

// Processes listed in before are left alone, so a test ends only those that appeared since it took
// the list.
void EndDruvProcessesSince(const std::vector<DWORD>& before) {
  for (DWORD id : DruvProcessIds()) {
    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    if (!process) continue;
    // Closed through its main frame first, like DruvProcess::Terminate: the program revokes its
    // class object, which Wine would keep for a killed server.
    EnumWindows(&CloseFrame, LPARAM(id));
    if (!PumpingWait(process, 10000)) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
    }
    CloseHandle(process);
  }
}

// Waits for handle while dispatching this thread's messages. With a null handle it is a plain
// pause that lasts the full ms and returns false.
bool PumpingWait(HANDLE handle, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    // The unsigned difference stays right when the tick count wraps. With ms = 100 and 30 ms gone,
    // the next wait is at most 70 ms, so a stream of messages cannot extend the total.
    const DWORD waited = GetTickCount() - start;
    if (waited >= ms) return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    const DWORD count = handle ? 1 : 0;
    const DWORD r = MsgWaitForMultipleObjects(count, &handle, FALSE, ms - waited, QS_ALLINPUT);
    // The handle test is needed: with no handle count is 0, and WAIT_OBJECT_0 then means that
    // messages arrived.
    if (handle && r == WAIT_OBJECT_0) return true;
    if (r != WAIT_OBJECT_0 + count) return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    MSG msg;
    // Emptied completely before the next wait, because MsgWaitForMultipleObjects does not wake for
    // messages that were already in the queue when it was last examined.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

bool WaitForNoDruv(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (CountDruvProcesses() == 0) return true;
    if (GetTickCount() - start >= ms) return false;
    PumpingWait(nullptr, 100);
  }
}

// The caller owns the result and frees it with ReleaseStgMedium. On failure tymed is 0
// (TYMED_NULL), which is what to check first.
STGMEDIUM ContentPicture(IUnknown* object) {
  STGMEDIUM medium = {};
  IDataObject* data = nullptr;
  if (FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) return medium;
  FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  if (FAILED(data->GetData(&format, &medium))) medium = STGMEDIUM{};
  data->Release();
  return medium;
}

namespace {
// The first visible top-level window of pid that match accepts, waiting as PumpingWait does.
template <class F>
HWND WaitForWindowOf(DWORD pid, DWORD ms, F match) {
  // Measured by the clock, so the time spent in match and in handling messages counts towards ms.
  const DWORD start = GetTickCount();
  for (;;) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == pid && IsWindowVisible(w) && match(w)) return w;
    }
    if (GetTickCount() - start >= ms) return nullptr;
    PumpingWait(nullptr, 50);
  }
}

std::string ClassOf(HWND w) {
  char cls[64] = "";
  GetClassNameA(w, cls, sizeof cls);
  return cls;
}
}  // namespace

// The static control of id 0xFFFF tells a message box from other dialogs, which share the class
// "#32770".
HWND WaitForMessageBoxOf(DWORD pid, DWORD ms) {
  return WaitForWindowOf(pid, ms, [](HWND w) { return ClassOf(w) == "#32770" && GetDlgItem(w, 0xFFFF); });
}

HWND WaitForCaptionOf(DWORD pid, const std::string& caption, DWORD ms) {
  return WaitForWindowOf(pid, ms, [&](HWND w) { return WindowText(w) == caption; });
}

// Matches the same class prefix as CloseFrame, but only a visible frame.
HWND WaitForMainFrameOf(DWORD pid, DWORD ms) {
  return WaitForWindowOf(pid, ms, [](HWND w) { return ClassOf(w).compare(0, 11, "QuovetFrame") == 0; });
}

// True once the dialog has closed after OK. False means that it never came up or was still there
// after about 10 seconds, for instance because it refused the data.
bool EditBarcodeData(DWORD pid, HWND main, const char* data) {
  const UINT kBarcodeEdit = 32771;
  PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
  // "バーコード設定" in code page 932.
  HWND settings = WaitForCaptionOf(pid, "\x83\x6F\x81\x5B\x83\x52\x81\x5B\x83\x68\x90\xDD\x92\xE8", 20000);
  if (!settings) return false;
  SetDlgItemTextA(settings, IDC_BARCODE_DATA, data);
  PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(settings, IDOK)));
  for (int i = 0; i < 200 && IsWindow(settings); ++i) PumpingWait(nullptr, 50);
  return !IsWindow(settings);
}

std::string NewDocumentContents(const std::string& text) {
  // Type 0, PARAM1 = 3 and PARAM2 = 100, the rest of the settings zero, a one-byte prefix.
  std::string bytes(62, '\0');
  // Only the low bytes are set, the rest being zero already. For "40156" the result is 68 bytes:
  // 62 of settings, the length 5 at offset 62, then the text. The single length byte suits short
  // texts only.
  bytes[2] = 3;
  bytes[6] = 100;
  return bytes + char(text.size()) + text;
}

// A stream that cannot be opened and an empty one both give "".
std::string ReadContentsStream(IStorage* stg) {
  IStream* contents = nullptr;
  if (FAILED(stg->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents))) return "";
  std::string bytes;
  char chunk[4096];
  ULONG read = 0;
  while (SUCCEEDED(contents->Read(chunk, sizeof chunk, &read)) && read > 0) bytes.append(chunk, read);
  contents->Release();
  return bytes;
}

bool WriteContentsStream(IStorage* stg, const std::string& bytes) {
  IStream* contents = nullptr;
  if (FAILED(stg->CreateStream(L"Contents", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &contents)))
    return false;
  ULONG written = 0;
  // Write can succeed with fewer bytes than asked for, so the count is compared as well.
  const bool ok = SUCCEEDED(contents->Write(bytes.data(), ULONG(bytes.size()), &written)) && written == bytes.size();
  contents->Release();
  return ok;
}

bool WriteDruvFile(const std::wstring& path, const std::string& contents) {
  IStorage* stg = nullptr;
  if (FAILED(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg)))
    return false;
  // The class id marks the file as a DRUV document. The steps stop at the first failure, and the
  // release below closes the exclusively opened file so that others can open it.
  const bool ok = SUCCEEDED(WriteClassStg(stg, CLSID_DRUVDocument)) && WriteContentsStream(stg, contents) &&
                  SUCCEEDED(stg->Commit(STGC_DEFAULT));
  stg->Release();
  return ok;
}

std::string ReadDruvFileContents(const std::wstring& path) {
  IStorage* stg = nullptr;
  // Opening fails while someone else has the file open for writing, and the result is then "" as
  // for an empty document.
  if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &stg))) return "";
  std::string bytes = ReadContentsStream(stg);
  stg->Release();
  return bytes;
}
