// DRUV.exe that a user started and an automation client shares: the client's object is made in
// the user's program but stays out of sight and apart from the user's documents, so that the
// user's commands act on what the user sees; closing the user's windows leaves the client's
// objects working, the program serving them hidden until the last of them is released.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "druv_client.h"
#include "druv_process.h"
#include "settings_ids.h"
#include "stdids.h"

namespace {

const UINT kSettingsButton = 32773;

// The texts of the window list in the main window's menu (the items after the window
// commands, one for each child frame listed).
std::vector<std::string> WindowMenuItems(HWND main) {
  std::vector<std::string> items;
  HMENU menu = GetMenu(main);
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    HMENU popup = GetSubMenu(menu, i);
    for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
      if (GetMenuItemID(popup, j) < AFX_IDM_FIRST_MDICHILD) continue;
      char text[256] = "";
      GetMenuStringA(popup, UINT(j), text, sizeof text, MF_BYPOSITION);
      items.push_back(text);
    }
  }
  return items;
}

class DruvShared : public ::testing::Test {
 protected:
  void SetUp() override {
    druvBefore = DruvProcessIds();
    RemoveDruvRegistration();
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
  }
  void TearDown() override {
    EndDruvProcessesSince(druvBefore);
    OleUninitialize();
    RemoveDruvRegistration();
  }

  // The user's program with its new document "DRUV1" on screen; the start registered it, so
  // the client's objects are made in it.
  static HWND StartAsTheUser(DruvProcess& druv) {
    HWND main = druv.WaitForWindow(nullptr, 30000);
    EXPECT_NE(nullptr, main);
    if (main) {
      EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
    }
    return main;
  }

  // The client's object made in the user's program, holding text.
  static IDispatch* CreateInTheUsersProgram(const wchar_t* text) {
    HRESULT hr = E_FAIL;
    IDispatch* object = CreateBarcodeObject(&hr);
    EXPECT_EQ(S_OK, hr);
    if (!object) return nullptr;
    EXPECT_EQ(1, CountDruvProcesses()) << "another program made the object";
    EXPECT_EQ(S_OK, PutBarcodeData(object, text));
    return object;
  }

  static void ExpectData(IDispatch* object, const wchar_t* text) {
    HRESULT hr = E_FAIL;
    EXPECT_EQ(text, GetBarcodeData(object, &hr));
    EXPECT_EQ(S_OK, hr);
  }

  std::vector<DWORD> druvBefore;
};

TEST_F(DruvShared, AClientsObjectStaysOutOfSightAndTheUsersCommandsActOnTheUsersDocument) {
  DruvProcess druv("");
  HWND main = StartAsTheUser(druv);
  ASSERT_NE(nullptr, main);
  ASSERT_EQ(1u, ChildFrames(main).size());
  HWND users = ChildFrames(main)[0];
  IDispatch* object = CreateInTheUsersProgram(L"CLIENT");
  ASSERT_NE(nullptr, object);
  Sleep(500);

  for (HWND child : ChildFrames(main)) {
    if (child == users) continue;
    EXPECT_FALSE(IsWindowVisible(child)) << "the client's object is on screen";
  }
  EXPECT_EQ(users, ActiveChild(main));
  EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
  for (const std::string& item : WindowMenuItems(main))
    EXPECT_EQ(std::string::npos, item.find("DRUV2")) << "the window list names the client's object";

  // The toolbar's barcode settings edit the user's document, not the client's.
  PostMessageA(main, WM_COMMAND, kSettingsButton, 0);
  HWND settings = WaitForCaption(druv, "バーコード設定", 20000);
  ASSERT_NE(nullptr, settings);
  char data[64] = "?";
  GetDlgItemTextA(settings, IDC_BARCODE_DATA, data, sizeof data);
  EXPECT_STREQ("", data);
  SetDlgItemTextA(settings, IDC_BARCODE_DATA, "1234");
  PressButton(settings, IDOK);
  for (int i = 0; i < 100 && IsWindow(settings); ++i) Sleep(100);
  ASSERT_FALSE(IsWindow(settings));
  ExpectData(object, L"CLIENT");

  // File > Close with DRUV1 in front closes DRUV1, after the question about its changes.
  PostMessageA(main, WM_COMMAND, ID_FILE_CLOSE, 0);
  HWND ask = druv.WaitForWindow("#32770", 20000);
  ASSERT_NE(nullptr, ask);
  char question[256] = "";
  GetDlgItemTextA(ask, 0xFFFF, question, sizeof question);
  EXPECT_EQ("DRUV1 への変更を保存しますか?", std::string(question));
  PressButton(ask, IDNO);
  for (int i = 0; i < 100 && IsWindow(users); ++i) Sleep(100);
  EXPECT_FALSE(IsWindow(users));
  Sleep(500);
  EXPECT_EQ("QUOVETBAR", WindowText(main));
  for (HWND child : ChildFrames(main)) EXPECT_FALSE(IsWindowVisible(child)) << "the client's object came on screen";
  ExpectData(object, L"CLIENT");

  // The user's program stays when the client lets go; it ends with its main window.
  object->Release();
  EXPECT_FALSE(druv.WaitExit(2000)) << "the user's program ended with the client's object";
  EXPECT_TRUE(IsWindowVisible(main));
  PostMessageA(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  ASSERT_TRUE(druv.WaitExit(30000, &code));
  EXPECT_EQ(0u, code);
}

TEST_F(DruvShared, ClosingTheMainWindowKeepsServingTheClientsObjectsUntilTheLastRelease) {
  DruvProcess druv("");
  HWND main = StartAsTheUser(druv);
  ASSERT_NE(nullptr, main);
  IDispatch* first = CreateInTheUsersProgram(L"FIRST");
  ASSERT_NE(nullptr, first);

  // The user's unmodified document closes with the main window; the program goes out of sight.
  PostMessageA(main, WM_CLOSE, 0, 0);
  for (int i = 0; i < 100 && IsWindowVisible(main); ++i) PumpingWait(nullptr, 100);
  EXPECT_FALSE(druv.WaitExit(2000)) << "the program ended under its client's object";
  EXPECT_TRUE(druv.VisibleWindows().empty());
  ExpectData(first, L"FIRST");
  ASSERT_EQ(S_OK, PutBarcodeData(first, L"FIRST AGAIN"));
  ExpectData(first, L"FIRST AGAIN");

  // The hidden program serves a new object too, and ends after the last release.
  IDispatch* second = CreateInTheUsersProgram(L"SECOND");
  ASSERT_NE(nullptr, second);
  first->Release();
  EXPECT_FALSE(druv.WaitExit(2000)) << "the program ended under the second object";
  ExpectData(second, L"SECOND");
  second->Release();
  DWORD code = 1;
  ASSERT_TRUE(druv.WaitExit(30000, &code)) << "the program outlived its last object";
  EXPECT_EQ(0u, code);
}

}  // namespace
