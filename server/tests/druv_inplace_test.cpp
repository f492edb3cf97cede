// A barcode object of DRUV.exe edited in place inside a small OLE container of our own: the
// in-place frame with its resize bar and view inside the container's document window, the
// in-place toolbar in the container's frame (its edit button running the settings dialog), the
// shared menu, Esc ending the editing, the resize bar, the activation as the container drives
// it, and the object saving into the container's storage and loading again afterwards.
#include <gtest/gtest.h>
#include <ole2.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "druv_server_test.h"
#include "inplace_container.h"
#include "quovet_ids.h"
#include "settings_ids.h"

namespace {

const UINT kResizeBarId = 0xE803;
const UINT kToolBarId = 0xE800;
const UINT kViewId = 0xE900;
const UINT kBarcodeEditButton = 32772;
const UINT kAppAbout = 57664;
const int kResizeBorder = 5;
const RECT kPosRect = {40, 30, 340, 190};
const char kBarcodeData[] = "A40156B";

DWORD ProcessOf(HWND hWnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  return pid;
}

// The first child of parent that belongs to the process pid.
HWND ChildOfProcess(HWND parent, DWORD pid) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ProcessOf(child) == pid) return child;
  return nullptr;
}

// A child window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hWnd) {
  RECT r;
  GetWindowRect(hWnd, &r);
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::string ScreenshotPath(const char* name) {
  CreateDirectoryA(DRUV_SCREENSHOT_DIR, nullptr);
  return std::string(DRUV_SCREENSHOT_DIR) + "\\" + name;
}

// The top-level windows of the process, for a failure's message.
std::string WindowsOf(DWORD pid) {
  std::string list;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (ProcessOf(w) != pid) continue;
    char cls[64] = "", text[128] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, text, sizeof text);
    list += std::string("[") + cls + " \"" + text + "\"" + (IsWindowVisible(w) ? " visible" : "") + "] ";
  }
  return list;
}

// The server process that came since the test began; 0 when none.
DWORD NewServer(const std::vector<DWORD>& before) {
  for (DWORD id : DruvProcessIds())
    if (std::find(before.begin(), before.end(), id) == before.end()) return id;
  return 0;
}

class DruvInPlace : public DruvServerTest {
 protected:
  void SetUp() override {
    DruvServerTest::SetUp();
    if (HasFatalFailure()) return;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path = std::wstring(temp) + L"druv-inplace-" + std::to_wstring(GetCurrentProcessId()) + L".stg";
    DeleteFileW(path.c_str());
    container.reset(new InPlaceContainer(kPosRect));
    ASSERT_TRUE(container->Created());
  }
  // As the fixture's, with the container's objects let go of around the servers' end.
  void TearDown() override {
    // The object lets go of the container's site before the container goes.
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->Release();
    }
    if (stg) stg->Release();
    if (root) root->Release();
    EndDruvProcessesSince(druvBefore);
    container.reset();
    DeleteFileW(path.c_str());
    OleUninitialize();
    RemoveDruvRegistration();
  }

  // "Object 1" of the container's compound file: a new object of the program, running.
  void EmbedNew() {
    ASSERT_EQ(S_OK, StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root));
    ASSERT_EQ(S_OK, root->CreateStorage(L"Object 1", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stg));
    ASSERT_EQ(S_OK, OleCreate(CLSID_DRUVDocument, IID_IOleObject, OLERENDER_DRAW, nullptr, container.get(), stg,
                              reinterpret_cast<void**>(&object)));
    ASSERT_NO_FATAL_FAILURE(Attach());
  }

  // The same with the data text in it: saved, given the data, and loaded again.
  void EmbedWithData(const std::string& data) {
    ASSERT_NO_FATAL_FAILURE(EmbedNew());
    ASSERT_NO_FATAL_FAILURE(SaveAndClose());
    // A new object's form ends in the empty data text's one-byte length; the data goes there.
    std::string contents = ReadContentsStream(stg);
    ASSERT_EQ(63u, contents.size());
    contents[62] = char(data.size());
    ASSERT_TRUE(WriteContentsStream(stg, contents + data));
    ASSERT_NO_FATAL_FAILURE(Load());
  }

  void Load() {
    ASSERT_EQ(S_OK, OleLoad(stg, IID_IOleObject, container.get(), reinterpret_cast<void**>(&object)));
    ASSERT_NO_FATAL_FAILURE(Attach());
  }

  void Attach() {
    ASSERT_EQ(S_OK, OleRun(object));
    container->object = object;
    object->SetHostNames(L"In-place container", L"Object 1");
    druvPid = NewServer(druvBefore);
    ASSERT_NE(0u, druvPid) << "no server process";
  }

  HRESULT DoVerb(LONG verb) {
    RECT pos = container->PosRect();
    return object->DoVerb(verb, nullptr, container.get(), 0, container->DocWindow(), &pos);
  }

  // Saves the object into its storage, closes it and waits for its server to end.
  void SaveAndClose() {
    IPersistStorage* persist = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
    EXPECT_EQ(S_OK, OleSave(persist, stg, TRUE));
    EXPECT_EQ(S_OK, persist->SaveCompleted(nullptr));
    persist->Release();
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
    object->Release();
    object = nullptr;
    container->object = nullptr;
    EXPECT_TRUE(PumpUntil([this] { return NewServer(druvBefore) == 0; }, 60000))
        << "the server outlived its object; its windows: " << WindowsOf(druvPid);
  }

  std::unique_ptr<InPlaceContainer> container;
  std::wstring path;
  DWORD druvPid = 0;
  IStorage* root = nullptr;
  IStorage* stg = nullptr;
  IOleObject* object = nullptr;
};

TEST_F(DruvInPlace, ShowActivatesInPlaceAndEscEndsItTheObjectThenSavesAndLoads) {
  ASSERT_NO_FATAL_FAILURE(EmbedWithData(kBarcodeData));

  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_SHOW));
  PumpMessagesFor(500);
  const ContainerLog& log = container->log;
  EXPECT_EQ(1, log.inPlaceActivate);
  EXPECT_EQ(1, log.uiActivate);
  EXPECT_EQ(0, log.uiDeactivate);
  EXPECT_GE(log.showObject, 1);

  // The in-place frame: a window of the server inside the document window, the view covering
  // the object's place and the resize bar round it.
  HWND frame = ChildOfProcess(container->DocWindow(), druvPid);
  ASSERT_NE(nullptr, frame) << "no window of the server in the document window";
  EXPECT_TRUE(IsWindowVisible(frame));
  RECT framePlace = kPosRect;
  InflateRect(&framePlace, kResizeBorder, kResizeBorder);
  EXPECT_TRUE(SameRect(framePlace, RectInParent(frame))) << Text(RectInParent(frame));
  HWND resizeBar = GetDlgItem(frame, kResizeBarId);
  ASSERT_NE(nullptr, resizeBar);
  EXPECT_TRUE(IsWindowVisible(resizeBar));
  HWND view = GetDlgItem(frame, kViewId);
  ASSERT_NE(nullptr, view);
  RECT viewPlace = RectInParent(view);
  MapWindowPoints(frame, container->DocWindow(), reinterpret_cast<POINT*>(&viewPlace), 2);
  EXPECT_TRUE(SameRect(kPosRect, viewPlace)) << Text(viewPlace);

  // The in-place toolbar: the server's, docked in the container's frame, not in the in-place
  // frame, in the border space that the object took.
  HWND toolbar = GetDlgItem(container->Frame(), kToolBarId);
  ASSERT_NE(nullptr, toolbar) << "no toolbar in the container's frame";
  EXPECT_EQ(druvPid, ProcessOf(toolbar));
  EXPECT_EQ(container->Frame(), GetParent(toolbar));
  EXPECT_EQ(nullptr, GetDlgItem(frame, kToolBarId));
  EXPECT_TRUE(IsWindowVisible(toolbar));
  EXPECT_EQ(2, SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  EXPECT_EQ(0, SendMessageA(toolbar, TB_COMMANDTOINDEX, kBarcodeEditButton, 0));
  EXPECT_EQ(1, SendMessageA(toolbar, TB_COMMANDTOINDEX, kAppAbout, 0));
  EXPECT_EQ(RectInParent(toolbar).bottom - RectInParent(toolbar).top, log.border.top);
  EXPECT_GT(log.border.top, 0);
  EXPECT_EQ(log.border.top, RectInParent(container->DocWindow()).top);

  // The frame got the object and the shared menu with its descriptor.
  EXPECT_EQ(1, log.activeObjectSet);
  EXPECT_EQ(L"DRUV", log.activeObjectName);
  EXPECT_EQ(1, log.insertMenus);
  EXPECT_NE(nullptr, log.insertMenusMenu);
  EXPECT_EQ(1, log.setMenu);
  EXPECT_EQ(log.insertMenusMenu, log.setMenuMenu);
  EXPECT_TRUE(log.setMenuHadDescriptor);
  EXPECT_EQ(frame, log.setMenuActiveWindow);
  if (log.menuReadable) {
    EXPECT_NE(log.menuTexts.end(), std::find(log.menuTexts.begin(), log.menuTexts.end(), "ﾊﾞｰｺｰﾄﾞ(&B)"));
  } else {
    // Wine's menus live in the process that made them: a container cannot read, change or
    // show a menu of the server's.
    std::printf("[   NOTE   ] the server's shared menu in the container's process: not readable, %s, %s\n",
                log.containerMenuInserted ? "took the container's popup" : "took no popup of the container's",
                log.menuShown ? "shown in its frame" : "not shown in its frame");
  }

  // The server paints its windows inside the container's on its own thread.
  SetForegroundWindow(container->Frame());
  RedrawWindow(container->Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  PumpMessagesFor(1500);
  CaptureWindow(container->Frame()).WriteBmp(ScreenshotPath("druv-inplace.bmp"));

  // Esc, as the keyboard delivers it to the view, ends the editing.
  PostMessageA(view, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  EXPECT_TRUE(PumpUntil([&] { return log.inPlaceDeactivate > 0 && !IsWindow(frame) && !IsWindow(toolbar); }, 20000));
  EXPECT_EQ(1, log.uiDeactivate);
  EXPECT_EQ(1, log.inPlaceDeactivate);
  EXPECT_EQ(1, log.discardUndo);
  EXPECT_EQ(1, log.activeObjectCleared);
  EXPECT_EQ(1, log.removeMenus);
  EXPECT_EQ(nullptr, log.setMenuMenu);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(toolbar));
  EXPECT_EQ(nullptr, ChildOfProcess(container->DocWindow(), druvPid));

  // The object still saves into the container's storage, its data text kept, and loads again.
  ASSERT_NO_FATAL_FAILURE(SaveAndClose());
  const std::string saved = ReadContentsStream(stg);
  EXPECT_EQ(63u + std::strlen(kBarcodeData), saved.size());
  EXPECT_EQ(kBarcodeData, saved.substr(63));
  ASSERT_NO_FATAL_FAILURE(Load());
  SIZEL extent = {};
  EXPECT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &extent));
  EXPECT_GT(extent.cx, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAndClose());
  EXPECT_EQ(saved, ReadContentsStream(stg));
}

TEST_F(DruvInPlace, TheContainerDrivesTheActivationTheResizeBarAndTheOpenVerb) {
  ASSERT_NO_FATAL_FAILURE(EmbedNew());
  const ContainerLog& log = container->log;

  // In place without its UI: the frame, but no toolbar and no menu.
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_INPLACEACTIVATE));
  HWND frame = ChildOfProcess(container->DocWindow(), druvPid);
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(1, log.inPlaceActivate);
  EXPECT_EQ(0, log.uiActivate);
  EXPECT_EQ(nullptr, GetDlgItem(container->Frame(), kToolBarId));
  EXPECT_EQ(0, log.setMenu);

  // Its UI then, in the same frame.
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_UIACTIVATE));
  EXPECT_EQ(1, log.inPlaceActivate);
  EXPECT_EQ(1, log.uiActivate);
  EXPECT_EQ(frame, ChildOfProcess(container->DocWindow(), druvPid));
  EXPECT_NE(nullptr, GetDlgItem(container->Frame(), kToolBarId));

  // A drag of the resize bar's bottom right handle asks the container for a larger place; the
  // container grants it and the view covers it.
  HWND resizeBar = GetDlgItem(frame, kResizeBarId);
  ASSERT_NE(nullptr, resizeBar);
  RECT bar;
  GetClientRect(resizeBar, &bar);
  const int x = bar.right - 2, y = bar.bottom - 2;
  PostMessageA(resizeBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(resizeBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 20, y + 10));
  PostMessageA(resizeBar, WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y + 20));
  EXPECT_TRUE(PumpUntil([&] { return log.posRectChange > 0; }, 20000));
  const RECT asked = {kPosRect.left, kPosRect.top, kPosRect.right + 40, kPosRect.bottom + 20};
  EXPECT_TRUE(SameRect(asked, log.lastPosRect)) << Text(log.lastPosRect);
  HWND view = GetDlgItem(frame, kViewId);
  ASSERT_NE(nullptr, view);
  EXPECT_TRUE(PumpUntil(
      [&] {
        RECT place = RectInParent(view);
        MapWindowPoints(frame, container->DocWindow(), reinterpret_cast<POINT*>(&place), 2);
        return SameRect(asked, place);
      },
      5000));

  // The container takes the UI back: the toolbar goes, the frame stays; then the activation.
  IOleInPlaceObject* inPlace = container->InPlaceObject();
  ASSERT_NE(nullptr, inPlace);
  HWND window = nullptr;
  EXPECT_EQ(S_OK, inPlace->GetWindow(&window));
  EXPECT_EQ(frame, window);
  EXPECT_EQ(S_OK, inPlace->UIDeactivate());
  EXPECT_EQ(1, log.uiDeactivate);
  EXPECT_EQ(0, log.discardUndo);
  EXPECT_EQ(1, log.activeObjectCleared);
  EXPECT_EQ(nullptr, GetDlgItem(container->Frame(), kToolBarId));
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(S_OK, inPlace->InPlaceDeactivate());
  inPlace->Release();
  EXPECT_EQ(1, log.inPlaceDeactivate);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(frame); }, 20000));

  // Activated again, the object has its toolbar again; the open verb then takes it out of the
  // container into the program's own window.
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_PRIMARY));
  EXPECT_EQ(2, log.uiActivate);
  EXPECT_NE(nullptr, GetDlgItem(container->Frame(), kToolBarId));
  ASSERT_EQ(S_OK, DoVerb(1));
  EXPECT_EQ(2, log.inPlaceDeactivate);
  EXPECT_EQ(nullptr, GetDlgItem(container->Frame(), kToolBarId));
  HWND main = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return (main = FindWindowA(nullptr, "QUOVETBAR - DRUV1")) && IsWindowVisible(main); },
                        20000));
  EXPECT_TRUE(PumpUntil([&] { return ChildOfProcess(container->DocWindow(), druvPid) == nullptr; }, 20000));
  // Open there, the object is shown there again rather than in place.
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_SHOW));
  EXPECT_EQ(2, log.inPlaceActivate);
  EXPECT_EQ(nullptr, ChildOfProcess(container->DocWindow(), druvPid));
}

TEST_F(DruvInPlace, AContainerThatCannotActivateInPlaceGetsTheObjectInTheProgramsWindow) {
  container->canInPlaceActivate = S_FALSE;
  ASSERT_NO_FATAL_FAILURE(EmbedNew());
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_PRIMARY));
  EXPECT_EQ(0, container->log.inPlaceActivate);
  EXPECT_EQ(nullptr, ChildOfProcess(container->DocWindow(), druvPid));
  HWND main = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return (main = FindWindowA(nullptr, "QUOVETBAR - DRUV1")) && IsWindowVisible(main); },
                        20000));
}

// A top-level window of the process with the caption, waiting up to ms.
HWND WaitForCaption(DWORD pid, const char* caption, DWORD ms) {
  HWND found = nullptr;
  PumpUntil(
      [&] {
        for (HWND w = GetTopWindow(nullptr); w && !found; w = GetWindow(w, GW_HWNDNEXT)) {
          char text[128] = "";
          GetWindowTextA(w, text, sizeof text);
          if (ProcessOf(w) == pid && IsWindowVisible(w) && std::strcmp(text, caption) == 0) found = w;
        }
        return found != nullptr;
      },
      ms);
  return found;
}

TEST_F(DruvInPlace, TheToolbarsEditButtonRunsTheSettingsDialogAndTheContainerHearsOfTheChange) {
  ASSERT_NO_FATAL_FAILURE(EmbedNew());
  IDataObject* data = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)));
  FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  DWORD connection = 0;
  EXPECT_EQ(S_OK, data->DAdvise(&format, ADVF_NODATA, container.get(), &connection));
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_SHOW));
  HWND toolbar = GetDlgItem(container->Frame(), kToolBarId);
  ASSERT_NE(nullptr, toolbar);

  // A click on the first button (barcode edit), as the mouse delivers it to the toolbar.
  const DWORD size = DWORD(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0));
  const LPARAM at = MAKELPARAM(LOWORD(size) / 2, HIWORD(size) / 2);
  PostMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(toolbar, WM_LBUTTONUP, 0, at);
  HWND settings = WaitForCaption(druvPid, "バーコード設定", 20000);
  ASSERT_NE(nullptr, settings) << "no settings dialog";
  // The dialog belongs to the container's frame, which is disabled and told while it runs.
  EXPECT_EQ(container->Frame(), GetWindow(settings, GW_OWNER));
  EXPECT_FALSE(IsWindowEnabled(container->Frame()));
  EXPECT_EQ(1, container->log.modelessDisabled);
  EXPECT_EQ(0, container->log.modelessEnabled);
  SetDlgItemTextA(settings, IDC_BARCODE_DATA, kBarcodeData);
  PostMessageA(settings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(settings, IDOK)));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(settings); }, 20000));
  EXPECT_TRUE(PumpUntil([&] { return container->log.modelessEnabled == 1; }, 20000));
  EXPECT_TRUE(IsWindowEnabled(container->Frame()));
  // The object told the container that its data changed, and is still active in place.
  EXPECT_TRUE(PumpUntil([&] { return container->log.dataChange > 0; }, 20000));
  data->DUnadvise(connection);
  data->Release();
  EXPECT_NE(nullptr, ChildOfProcess(container->DocWindow(), druvPid));
}

}  // namespace
