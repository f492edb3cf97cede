// The shared menu of the in-place state: the container's groups and DRUV's menu 4 merged at
// the group positions, and taken apart again without destroying the program's popups. A
// container of this same process can change the shared menu, which one of another process
// cannot under Wine, so the whole merge shows here.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "druv_process.h"
#include "oleipframe.h"

namespace {

enum class Insert { Popup, Nothing, ClaimsWithoutInserting, Fails };

std::vector<std::string> Texts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = "";
    GetMenuStringA(menu, UINT(i), text, int(sizeof text), MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}

// The container's frame: it puts one popup of its own into the file group, as told.
struct Frame : IOleInPlaceFrame {
  Insert insert = Insert::Popup;
  HMENU filePopup = CreatePopupMenu();
  HMENU shownMenu = nullptr;
  bool shownWithDescriptor = false;
  HWND shownActiveWindow = reinterpret_cast<HWND>(1);
  std::vector<std::string> shownTexts;
  int setMenu = 0, removeMenus = 0;

  ~Frame() { DestroyMenu(filePopup); }
  STDMETHODIMP QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
  STDMETHODIMP GetBorder(LPRECT) override { return E_NOTIMPL; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override {
    if (insert == Insert::Fails) return E_FAIL;
    if (insert == Insert::Popup)
      InsertMenuA(shared, 0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(filePopup), "&File");
    widths->width[0] = insert == Insert::Nothing ? 0 : 1;
    widths->width[2] = widths->width[4] = 0;
    return S_OK;
  }
  STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND active) override {
    ++setMenu;
    shownMenu = shared;
    shownWithDescriptor = descriptor != nullptr;
    shownActiveWindow = active;
    if (shared) shownTexts = Texts(shared);
    return S_OK;
  }
  STDMETHODIMP RemoveMenus(HMENU shared) override {
    ++removeMenus;
    if (insert == Insert::Popup) RemoveMenu(shared, 0, MF_BYPOSITION);
    return S_OK;
  }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }
};

class DruvInPlaceMenu : public ::testing::TestWithParam<Insert> {
 protected:
  void SetUp() override {
    druv = LoadLibraryExA(DruvExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, druv);
    menu4 = LoadMenuA(druv, MAKEINTRESOURCEA(4));
    ASSERT_NE(nullptr, menu4);
  }
  void TearDown() override {
    if (menu4) DestroyMenu(menu4);
    if (druv) FreeLibrary(druv);
  }
  HMODULE druv = nullptr;
  HMENU menu4 = nullptr;
};

TEST_P(DruvInPlaceMenu, MergesMenu4AtTheGroupPositionsAndTakesItApartAgain) {
  Frame frame;
  frame.insert = GetParam();
  COleIPFrameWnd ipFrame;
  ipFrame.SetContainer(nullptr, &frame, nullptr, OLEINPLACEFRAMEINFO());
  ipFrame.BuildSharedMenu(menu4);

  ASSERT_EQ(1, frame.setMenu);
  EXPECT_NE(nullptr, frame.shownMenu);
  EXPECT_EQ(ipFrame.GetSharedMenu(), frame.shownMenu);
  EXPECT_TRUE(frame.shownWithDescriptor);
  EXPECT_EQ(nullptr, frame.shownActiveWindow);  // the frame here has no window
  // The barcode popup is the edit group, help the help group; a file group only when the
  // container really put one there.
  std::vector<std::string> merged = {"ﾊﾞｰｺｰﾄﾞ(&B)", "ﾍﾙﾌﾟ(&H)"};
  if (GetParam() == Insert::Popup) merged.insert(merged.begin(), "&File");
  EXPECT_EQ(merged, frame.shownTexts);
  EXPECT_EQ(GetSubMenu(menu4, 0), GetSubMenu(frame.shownMenu, GetParam() == Insert::Popup ? 1 : 0));

  ipFrame.DestroySharedMenu();
  EXPECT_EQ(2, frame.setMenu);
  EXPECT_EQ(nullptr, frame.shownMenu);
  EXPECT_EQ(1, frame.removeMenus);
  EXPECT_EQ(nullptr, ipFrame.GetSharedMenu());
  // The program's popups and the container's are still whole.
  EXPECT_EQ(4, GetMenuItemCount(menu4));
  EXPECT_TRUE(IsMenu(GetSubMenu(menu4, 0)));
  EXPECT_TRUE(IsMenu(GetSubMenu(menu4, 3)));
  EXPECT_TRUE(IsMenu(frame.filePopup));
}

INSTANTIATE_TEST_SUITE_P(ContainerMenus, DruvInPlaceMenu,
                         ::testing::Values(Insert::Popup, Insert::Nothing, Insert::ClaimsWithoutInserting,
                                           Insert::Fails));

}  // namespace
