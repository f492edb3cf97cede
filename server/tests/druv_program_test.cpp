// DRUV.exe started as users and OLE start it: what each start registers, removes or leaves,
// and which windows it shows.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>
#include <shlwapi.h>

#include <vector>

#include "druv_process.h"
#include "quovet_ids.h"

namespace {

#define DRUV_WIDE2(s) L##s
#define DRUV_WIDE(s) DRUV_WIDE2(s)
#define DRUV_CLSID_TEXT DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_CLSID_DRUVDOCUMENT))
#define DRUV_APPID_TEXT DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_APPID_DRUV))
// Adjacent literals are joined at compile time, giving the id in braces as the registry stores it.
const std::wstring kClsidText = L"{" DRUV_CLSID_TEXT L"}";

void WriteRecentFile(const std::wstring& path) {
  const std::wstring key = std::wstring(kDruvProfileKey) + L"\\Recent File List";
  // Creates the key when it is missing. The size is in bytes with the ending zero: the 12
  // characters of C:\gone.druv make 13 * 2 = 26.
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"File1", REG_SZ, path.c_str(),
                  DWORD((path.size() + 1) * sizeof(wchar_t)));
}

class DruvProgram : public ::testing::Test {
 protected:
  // Every test starts unregistered, so a key found later was written by a start within that test.
  // TearDown clears the keys again even when an ASSERT left the test early.
  void SetUp() override { RemoveDruvRegistration(); }

  void TearDown() override { RemoveDruvRegistration(); }

  static void ExpectServerKeys() {
    // An absent value reads as "<missing>" and so fails the comparison; no separate check for the
    // key is needed.
    EXPECT_EQ(L"QUOVET Barcode", ClassesValue(kDruvProgIdKey));
    EXPECT_EQ(kClsidText, ClassesValue(std::wstring(kDruvProgIdKey) + L"\\CLSID"));
    EXPECT_TRUE(ClassesKeyExists(std::wstring(kDruvProgIdKey) + L"\\Insertable"));
    const std::wstring cls = kDruvClassKey;
    EXPECT_EQ(L"QUOVET Barcode", ClassesValue(cls));
    EXPECT_EQ(L"QUOVET.Barcode", ClassesValue(cls + L"\\ProgID"));
    const std::wstring server = ClassesValue(cls + L"\\LocalServer32");
    EXPECT_NE(std::wstring::npos, server.find(L"DRUV")) << "LocalServer32";
    EXPECT_EQ(L"ole32.dll", ClassesValue(cls + L"\\InprocHandler32"));
    EXPECT_TRUE(ClassesKeyExists(cls + L"\\Insertable"));
    // The icon comes from the same path that LocalServer32 names, with ",1" after it, so the two
    // entries can't drift apart.
    EXPECT_EQ(server + L",1", ClassesValue(cls + L"\\DefaultIcon"));
    EXPECT_EQ(L"DRUV", ClassesValue(cls + L"\\AuxUserType\\2"));
    EXPECT_EQ(L"QUOVETBAR", ClassesValue(cls + L"\\AuxUserType\\3"));
    EXPECT_EQ(L"32", ClassesValue(cls + L"\\MiscStatus"));
    EXPECT_EQ(L"編集(&E),0,2", ClassesValue(cls + L"\\verb\\0"));
    EXPECT_EQ(L"開く(&O),0,2", ClassesValue(cls + L"\\verb\\1"));
  }
  static void ExpectAppIdKeys() {
    EXPECT_EQ(L"DRUV", ClassesValue(kDruvAppIdKey));
    // This key is named after the program file and leads to the other through its AppID value, not
    // through its default value.
    EXPECT_EQ(L"{" DRUV_APPID_TEXT L"}", ClassesValue(kDruvExeAppIdKey, L"AppID"));
  }
};

TEST_F(DruvProgram, AnOrdinaryStartRegistersAndShowsANewDocument) {
  DruvProcess druv("");
  ASSERT_TRUE(druv.Started());
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
  ExpectServerKeys();
  ExpectAppIdKeys();
  // An unmodified document closes without a question.
  PostMessageA(main, WM_CLOSE, 0, 0);
  // Starts at 1, so the 0 checked below must be the program's own exit code.
  DWORD code = 1;
  ASSERT_TRUE(druv.WaitExit(30000, &code));
  EXPECT_EQ(0u, code);
}

TEST_F(DruvProgram, UnregserverInAnySpellingRemovesServerKeysAndProfileButKeepsTheAppId) {
  for (const char* args : {"/Unregserver", "-unregserver", "/UNREGISTER", "-Unregister"}) {
    SCOPED_TRACE(args);
    // Written anew in each round, so that there is a profile to remove every time.
    WriteRecentFile(L"C:\\gone.druv");
    DruvProcess druv(args);
    // #32770 is the window class of dialogs, message boxes included.
    HWND box = druv.WaitForWindow("#32770", 30000);
    ASSERT_NE(nullptr, box);
    // The expected text is read from the program's own string table, so the test doesn't repeat
    // the wording.
    EXPECT_EQ(DruvString(61707), DismissMessageBox(box));
    DWORD code = 0;
    ASSERT_TRUE(druv.WaitExit(30000, &code));
    EXPECT_FALSE(ClassesKeyExists(kDruvClassKey));
    EXPECT_FALSE(ClassesKeyExists(kDruvProgIdKey));
    EXPECT_FALSE(UserKeyExists(kDruvProfileKey));
    // Nothing else lived under the company key: it goes too.
    EXPECT_FALSE(UserKeyExists(kDruvCompanyKey));
    // The registration that ran first wrote the AppID keys; no removal touches them.
    ExpectAppIdKeys();
  }
}

TEST_F(DruvProgram, UnregisterWithEmbeddingRemovesNothingAndWaitsHidden) {
  // Registers first, for otherwise there would be nothing to keep and the checks below would prove
  // little.
  RegisterDruvByStarting();
  ASSERT_TRUE(ClassesKeyExists(kDruvClassKey));
  WriteRecentFile(L"C:\\kept.druv");
  DruvProcess druv("/Unregister /Embedding");
  // False is the wanted answer: after three seconds the program is still running, waiting for a
  // client. The destructor ends it later through its hidden main frame, which CloseFrame finds
  // because it doesn't ask for visibility.
  EXPECT_FALSE(druv.WaitExit(3000));
  EXPECT_TRUE(druv.VisibleWindows().empty());
  ExpectServerKeys();
  ExpectAppIdKeys();
  // The recent-file entry shows that the profile was kept with its content, not removed and made
  // again.
  EXPECT_EQ(L"C:\\kept.druv", RecentFileEntry(1));
}

TEST_F(DruvProgram, AnEmbeddingStartShowsNoWindowAndWritesNoKey) {
  DruvProcess druv("-Embedding");
  EXPECT_FALSE(druv.WaitExit(3000));
  EXPECT_TRUE(druv.VisibleWindows().empty());
  // SetUp removed these keys, so any that exists now would have been written by this start.
  EXPECT_FALSE(ClassesKeyExists(kDruvClassKey));
  EXPECT_FALSE(ClassesKeyExists(kDruvProgIdKey));
  EXPECT_FALSE(ClassesKeyExists(kDruvAppIdKey));
  EXPECT_FALSE(ClassesKeyExists(kDruvExeAppIdKey));
  EXPECT_FALSE(UserKeyExists(kDruvProfileKey));
}

TEST_F(DruvProgram, AnUnknownSwitchStartsNormally) {
  DruvProcess druv("/RegServer");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
  // A switch the program doesn't know neither stops the registration nor is taken for a file to
  // open.
  ExpectServerKeys();
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(druv.WaitExit(30000));
}

TEST_F(DruvProgram, AFileThatCannotBeOpenedIsReportedAndEndsTheProgram) {
  DruvProcess druv("C:\\no-such-folder\\missing.druv");
  HWND box = druv.WaitForWindow("#32770", 30000);
  ASSERT_NE(nullptr, box);
  // The program ends only after the message is answered; its wording is not checked here.
  DismissMessageBox(box);
  EXPECT_TRUE(druv.WaitExit(30000));
}

TEST_F(DruvProgram, ATypeLibraryBesideTheProgramIsRegisteredWithItsFolderAsHelpDirectory) {
  // A copy of the program in a folder of its own, with a type library named like it.
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id gives each run its own folder, and the backslash at the end lets file names be
  // appended directly.
  const std::string dir = std::string(temp) + "druv-tlb-" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  char bin[MAX_PATH];
  lstrcpynA(bin, DruvExePath().c_str(), MAX_PATH);
  PathRemoveFileSpecA(bin);
  ASSERT_TRUE(CopyFileA(DruvExePath().c_str(), (dir + "DRUV.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((std::string(bin) + "\\BarCode.dll").c_str(), (dir + "BarCode.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(TRELLIMO_TLB_PATH, (dir + "DRUV.tlb").c_str(), FALSE));
  ITypeLib* lib = nullptr;
  const std::wstring tlb(dir.begin(), dir.end());
  // REGKIND_NONE loads the library without registering it, so a registration found later is the
  // program's work.
  ASSERT_EQ(S_OK, LoadTypeLibEx((tlb + L"DRUV.tlb").c_str(), REGKIND_NONE, &lib));
  TLIBATTR* attr = nullptr;
  lib->GetLibAttr(&attr);
  // The attributes belong to the library and are gone after ReleaseTLibAttr, so they are copied
  // for use after the run.
  const TLIBATTR a = *attr;
  lib->ReleaseTLibAttr(attr);
  lib->Release();

  {
    // DruvProcess starts the program beside the test, so the copy in the new folder is started by
    // hand.
    const std::string command = "\"" + dir + "DRUV.exe\"";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    HWND main = nullptr;
    // Looks for the main window by its title, at most 300 times with 100 ms between, about 30
    // seconds.
    for (int i = 0; i < 300 && !main; ++i, Sleep(100)) main = FindWindowA(nullptr, "QUOVETBAR - DRUV1");
    EXPECT_NE(nullptr, main);
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
    // The exit is awaited also because the program's file can't be deleted while it runs.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 30000));
    CloseHandle(pi.hProcess);
  }
  wchar_t guid[64];
  StringFromGUID2(a.guid, guid, 64);
  // The registry key is the id in braces followed by the version: major 1 and minor 0 give "1.0".
  const std::wstring key = std::wstring(L"TypeLib\\") + guid + L"\\" + std::to_wstring(a.wMajorVerNum) + L"." +
                           std::to_wstring(a.wMinorVerNum);
  const std::wstring helpDir = ClassesValue(key + L"\\HELPDIR");
  // Case doesn't matter, but the backslash at the end of the folder does: it is part of the
  // expected value.
  EXPECT_EQ(0, lstrcmpiW(tlb.c_str(), helpDir.c_str())) << "HELPDIR";
  // Another program's library stood in for ours: its registration goes again.
  UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, SYS_WIN32);
  // The files go first, because RemoveDirectoryA removes only an empty folder.
  for (const char* name : {"DRUV.exe", "BarCode.dll", "DRUV.tlb"}) DeleteFileA((dir + name).c_str());
  RemoveDirectoryA(dir.c_str());
}

}  // namespace
