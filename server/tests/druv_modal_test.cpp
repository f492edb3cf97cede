// DRUV.exe's modal dialogs as a user and a container meet them: the settings dialog and the about
// box belong to the main window and disable it while they run; closing the document or the
// program under them (WM_CLOSE to the main frame or the child frame, File > Close, File > Exit)
// does nothing, and the dialog's OK still reaches the document. A container that closes and lets
// go of its object while the user edits it leaves a program that ends normally afterwards.
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "druv_process.h"
#include "druv_server_test.h"
#include "quovet_ids.h"
#include "settings_ids.h"
#include "stdids.h"

namespace {

const UINT kBarcodeEdit = 32771;
const char kSettingsCaption[] = "\x83\x6F\x81\x5B\x83\x52\x81\x5B\x83\x68\x90\xDD\x92\xE8";  // バーコード設定
const char kAboutCaption[] = "QUOVET Barcode OLE Server";

// A top-level window of the process with the caption, waiting up to ms with messages going on.
HWND WaitForCaption(DWORD pid, const std::string& caption, DWORD ms) {
  for (DWORD waited = 0; waited <= ms; waited += 100) {
    for (HWND hWnd : VisibleWindowsOf(pid))
      if (WindowText(hWnd) == caption) return hWnd;
    PumpingWait(nullptr, 100);
  }
  return nullptr;
}

bool WaitGone(HWND hWnd, DWORD ms) {
  for (DWORD waited = 0; waited < ms && IsWindow(hWnd); waited += 100) PumpingWait(nullptr, 100);
  return !IsWindow(hWnd);
}

void Click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND ChildFrameOf(HWND main) {
  HWND client = FindWindowExA(main, nullptr, "MDICLIENT", nullptr);
  return client ? GetWindow(client, GW_CHILD) : nullptr;
}

// Everything that would close the document or the program, as a user's keys and another
// program's messages give it; the messages are handled meanwhile.
void TryToCloseEverything(HWND main, HWND child, UINT nFileCommand) {
  PostMessageA(main, WM_COMMAND, nFileCommand, 0);
  PostMessageA(child, WM_CLOSE, 0, 0);
  PostMessageA(main, WM_CLOSE, 0, 0);
  PumpingWait(nullptr, 1500);
}

class DruvModal : public DruvProgramTest {
 protected:
  // Starts the program as a user does and gives the main frame the command that opens the modal
  // window of the caption, which must belong to the main window and disable it.
  void Open(UINT nCommand, const char* caption) {
    druv.reset(new DruvProcess(""));
    main = druv->WaitForWindow(nullptr, 30000);
    ASSERT_NE(nullptr, main);
    child = ChildFrameOf(main);
    ASSERT_NE(nullptr, child);
    PostMessageA(main, WM_COMMAND, nCommand, 0);
    modal = WaitForCaption(druv->Id(), caption, 20000);
    ASSERT_NE(nullptr, modal) << "no " << caption;
    EXPECT_EQ(main, GetWindow(modal, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window takes input under the " << caption;
  }
  std::unique_ptr<DruvProcess> druv;
  HWND main = nullptr, child = nullptr, modal = nullptr;
};

TEST_F(DruvModal, TheSettingsDialogBlocksTheProgramAndItsOkReachesTheDocument) {
  ASSERT_NO_FATAL_FAILURE(Open(kBarcodeEdit, kSettingsCaption));
  TryToCloseEverything(main, child, ID_FILE_CLOSE);
  ASSERT_TRUE(IsWindow(modal));
  EXPECT_TRUE(IsWindow(child)) << "the document's window closed under its dialog";
  EXPECT_TRUE(IsWindow(main));
  EXPECT_EQ(1u, VisibleWindowsOf(druv->Id(), "#32770").size()) << "a question came up under the dialog";

  SetDlgItemTextA(modal, IDC_BARCODE_DATA, "40156");
  Click(modal, IDOK);
  ASSERT_TRUE(WaitGone(modal, 20000));
  EXPECT_FALSE(druv->WaitExit(1000)) << "the program ended";
  ASSERT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(child, ChildFrameOf(main));

  // The document has the data: the dialog shows it when it opens again.
  PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
  HWND settings = WaitForCaption(druv->Id(), kSettingsCaption, 20000);
  ASSERT_NE(nullptr, settings);
  char data[64] = "";
  GetDlgItemTextA(settings, IDC_BARCODE_DATA, data, sizeof data);
  EXPECT_STREQ("40156", data);
  Click(settings, IDCANCEL);
  ASSERT_TRUE(WaitGone(settings, 20000));

  // Without a dialog the program closes as usual: the changed document asks first.
  PostMessageA(main, WM_CLOSE, 0, 0);
  HWND ask = druv->WaitForWindow("#32770", 20000);
  ASSERT_NE(nullptr, ask);
  Click(ask, IDNO);
  DWORD code = 1;
  ASSERT_TRUE(druv->WaitExit(30000, &code));
  EXPECT_EQ(0u, code);
}

TEST_F(DruvModal, TheAboutBoxBlocksTheProgramUntilItIsClosed) {
  ASSERT_NO_FATAL_FAILURE(Open(ID_APP_ABOUT, kAboutCaption));
  TryToCloseEverything(main, child, ID_APP_EXIT);
  EXPECT_TRUE(IsWindow(modal)) << "the about box went";
  EXPECT_TRUE(IsWindow(main)) << "the program closed under its about box";
  EXPECT_TRUE(IsWindow(child));

  Click(modal, IDOK);
  ASSERT_TRUE(WaitGone(modal, 20000));
  EXPECT_FALSE(druv->WaitExit(1000)) << "the program ended";
  EXPECT_TRUE(IsWindowEnabled(main));
  PostMessageA(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  ASSERT_TRUE(druv->WaitExit(30000, &code));
  EXPECT_EQ(0u, code);
}

TEST_F(DruvModal, AContainerThatClosesAndReleasesItsObjectUnderTheDialogLeavesAProgramThatEndsWell) {
  RegisterDruvByStarting();
  ASSERT_EQ(S_OK, OleInitialize(nullptr));
  ILockBytes* bytes = nullptr;
  IStorage* stg = nullptr;
  ASSERT_EQ(S_OK, CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes));
  ASSERT_EQ(S_OK, StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg));
  IOleObject* object = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DRUVDocument, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(&object)));
  IPersistStorage* persist = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
  EXPECT_EQ(S_OK, persist->InitNew(stg));
  DWORD pid = 0;
  for (DWORD id : DruvProcessIds())
    if (std::find(druvBefore.begin(), druvBefore.end(), id) == druvBefore.end()) pid = id;
  ASSERT_NE(0u, pid);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
  ASSERT_NE(nullptr, process);

  // Opened in the program's window, where the user starts the edit.
  RECT rect = {0, 0, 100, 100};
  EXPECT_EQ(S_OK, object->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, &rect));
  HWND main = WaitForCaption(pid, "QUOVETBAR - DRUV1", 20000);
  ASSERT_NE(nullptr, main);
  PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
  HWND settings = WaitForCaption(pid, kSettingsCaption, 20000);
  ASSERT_NE(nullptr, settings);

  // The container closes the object and lets go of everything while the dialog runs.
  EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  persist->Release();
  object->Release();
  stg->Release();
  bytes->Release();
  PumpingWait(nullptr, 1000);
  ASSERT_TRUE(IsWindow(settings));

  SetDlgItemTextA(settings, IDC_BARCODE_DATA, "40156");
  Click(settings, IDOK);
  // With the dialog done and no object left, the program ends by itself, as OLE started it.
  EXPECT_TRUE(PumpingWait(process, 30000)) << "the program did not end";
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  EXPECT_EQ(0u, code) << std::hex << code;
  CloseHandle(process);
  OleUninitialize();
}

}  // namespace
