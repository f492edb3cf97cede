// The Hide verb of an object that a container of our own opened in DRUV's window. In a DRUV the
// user started the object is made in the user's program: Hide takes only the object's child
// frame out of sight, the user's main window and documents stay, and the user's document is the
// active one again. In a DRUV that OLE started for the object, Hide takes the main window away
// with it, as it came with it.
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <vector>

#include "druv_process.h"
#include "inplace_container.h"
#include "quovet_ids.h"
#include "stdids.h"

namespace {

DWORD ProcessOf(HWND hWnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  return pid;
}

// A container that embeds only: the object opens in DRUV's own window.
class DruvHide : public ::testing::Test {
 protected:
  void SetUp() override {
    druvBefore = DruvProcessIds();
    RemoveDruvRegistration();
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
    ASSERT_TRUE(container.Created());
    container.canInPlaceActivate = S_FALSE;
  }
  void TearDown() override {
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->Release();
    }
    if (stg) stg->Release();
    EndDruvProcessesSince(druvBefore);
    OleUninitialize();
    RemoveDruvRegistration();
  }

  // The barcode object embedded in a new storage of the container's and running.
  void Embed() {
    if (stg) stg->Release();
    stg = nullptr;
    ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                                  STGM_DELETEONRELEASE, 0, &stg));
    ASSERT_EQ(S_OK, OleCreate(CLSID_DRUVDocument, IID_IOleObject, OLERENDER_DRAW, nullptr, &container, stg,
                              reinterpret_cast<void**>(&object)));
    container.object = object;
    ASSERT_EQ(S_OK, OleRun(object));
    ASSERT_EQ(1, CountDruvProcesses()) << "another program made the object";
  }

  HRESULT DoVerb(LONG verb) {
    RECT rect = {0, 0, 100, 100};
    return object->DoVerb(verb, nullptr, &container, 0, container.DocWindow(), &rect);
  }

  // The object's child frame in main: the one that is not among others.
  static HWND ObjectFrame(HWND main, const std::vector<HWND>& others) {
    for (HWND child : ChildFrames(main))
      if (std::find(others.begin(), others.end(), child) == others.end()) return child;
    return nullptr;
  }

  // The object still serves the container after the Hide, and then closes.
  void ExpectServedAndClosed() {
    SIZEL extent = {};
    EXPECT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &extent));
    EXPECT_GT(extent.cx, 0);
    STGMEDIUM medium = ContentPicture(object);
    EXPECT_EQ(DWORD(TYMED_MFPICT), medium.tymed);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
    object->Release();
    object = nullptr;
    container.object = nullptr;
  }

  std::vector<DWORD> druvBefore;
  InPlaceContainer container{RECT{0, 0, 100, 100}};
  IStorage* stg = nullptr;
  IOleObject* object = nullptr;
};

// In the user's program, with the user's document DRUV1 on screen and with the user's main
// window left empty: the user's windows stay as they were.
TEST_F(DruvHide, HideInTheUsersProgramTakesOnlyTheObjectsFrameOutOfSight) {
  for (bool usersDocumentOpen : {true, false}) {
    SCOPED_TRACE(usersDocumentOpen ? "with DRUV1 open" : "with the main window empty");
    DruvProcess druv("");
    HWND main = druv.WaitForWindow(nullptr, 30000);
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(1u, ChildFrames(main).size());
    HWND users = ChildFrames(main)[0];
    if (!usersDocumentOpen) {
      PostMessageA(main, WM_COMMAND, ID_FILE_CLOSE, 0);
      for (int i = 0; i < 100 && IsWindow(users); ++i) PumpingWait(nullptr, 100);
      ASSERT_FALSE(IsWindow(users));
    }
    const std::vector<HWND> before = ChildFrames(main);
    ASSERT_NO_FATAL_FAILURE(Embed());

    ASSERT_EQ(S_OK, DoVerb(OLEIVERB_OPEN));
    HWND frame = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (frame = ObjectFrame(main, before)) && IsWindowVisible(frame); }, 20000));
    ASSERT_NE(nullptr, frame) << "the object did not open in the user's program";
    EXPECT_EQ(druv.Id(), ProcessOf(frame));
    EXPECT_EQ(frame, ActiveChild(main));

    ASSERT_EQ(S_OK, DoVerb(OLEIVERB_HIDE));
    PumpMessagesFor(500);
    EXPECT_TRUE(IsWindowVisible(main)) << "the user's program went out of sight";
    EXPECT_FALSE(IsWindowVisible(frame)) << "the object's frame is still on screen";
    if (usersDocumentOpen) {
      EXPECT_TRUE(IsWindowVisible(users));
      EXPECT_EQ(users, ActiveChild(main)) << "the user's commands would reach the hidden object";
      EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));
    } else {
      // Nothing in sight is active: the title and the file commands are not the object's.
      EXPECT_EQ("QUOVETBAR", WindowText(main));
      PostMessageA(main, WM_COMMAND, ID_FILE_CLOSE, 0);
      PumpMessagesFor(500);
      EXPECT_TRUE(IsWindow(frame)) << "File > Close reached the hidden object";
    }

    ASSERT_NO_FATAL_FAILURE(ExpectServedAndClosed());
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(frame); }, 20000));
    EXPECT_EQ(before, ChildFrames(main));
    EXPECT_FALSE(druv.WaitExit(1000)) << "the user's program ended with the container's object";
    EXPECT_TRUE(IsWindowVisible(main));
    PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(druv.WaitExit(30000, &code));
    EXPECT_EQ(0u, code);
  }
}

// OLE starts the program for the object: Open brings the main window, Hide takes it away again.
TEST_F(DruvHide, HideInAProgramThatOleStartedTakesTheMainWindowAway) {
  RegisterDruvByStarting();
  ASSERT_NO_FATAL_FAILURE(Embed());
  DWORD server = 0;
  for (DWORD id : DruvProcessIds())
    if (std::find(druvBefore.begin(), druvBefore.end(), id) == druvBefore.end()) server = id;
  ASSERT_NE(0u, server);
  EXPECT_TRUE(VisibleWindowsOf(server).empty()) << "the program came on screen before the object opened";

  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_OPEN));
  HWND main = WaitForMainFrameOf(server, 20000);
  ASSERT_NE(nullptr, main) << "no window of the opened object";
  ASSERT_EQ(1u, ChildFrames(main).size());
  HWND frame = ChildFrames(main)[0];
  EXPECT_TRUE(IsWindowVisible(frame));

  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_HIDE));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(main); }, 5000)) << "the main window stayed on screen";
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_TRUE(VisibleWindowsOf(server).empty());

  // Shown again, the object comes back with the main window.
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_SHOW));
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main) && IsWindowVisible(frame); }, 5000));
  ASSERT_EQ(S_OK, DoVerb(OLEIVERB_HIDE));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(main); }, 5000));

  ASSERT_NO_FATAL_FAILURE(ExpectServedAndClosed());
  EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its object";
}

}  // namespace
