// OLE's owner thread in a server program: the system's RPC threads let go of objects after the
// calls they carried, and what such a release starts (the end of the document, the end of a
// program that OLE started) has to happen on the thread that runs the objects.
#include <gtest/gtest.h>
#include <ole2.h>

#include <thread>

#include "mainwnd.h"
#include "oleinit.h"
#include "olemodule.h"
#include "oleserverdoc.h"

namespace {

// Runs f on a thread of its own, as an RPC thread of the system runs a release.
template <class F>
void OnOtherThread(F f) {
  std::thread other(f);
  other.join();
}

// Runs the messages already queued for this thread; TRUE when they end its message loop.
bool RunQueuedMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return true;
    DispatchMessageA(&msg);
  }
  return false;
}

TEST(OleOwnerThread, TheLastUnlockOnAnotherThreadEndsTheProgramsOwnMessageLoop) {
  ASSERT_TRUE(AfxOleInit());
  AfxOleSetUserCtrl(FALSE);  // started by OLE; no main window
  AfxOleLockApp();
  bool quitOnOther = true;
  OnOtherThread([&] {
    AfxOleUnlockApp();
    MSG msg;
    quitOnOther = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
  });
  EXPECT_FALSE(quitOnOther) << "the end went to the releasing thread's queue";
  EXPECT_TRUE(RunQueuedMessages()) << "the program's message loop does not end";
  AfxOleSetUserCtrl(TRUE);
  AfxOleTerm();
}

TEST(OleOwnerThread, AnObjectThatCameBackKeepsTheProgram) {
  ASSERT_TRUE(AfxOleInit());
  AfxOleSetUserCtrl(FALSE);
  AfxOleLockApp();
  AfxOleUnlockApp();
  AfxOleLockApp();  // a client made a new object before the end came round
  EXPECT_FALSE(RunQueuedMessages());
  AfxOleUnlockApp();
  EXPECT_TRUE(RunQueuedMessages());
  AfxOleSetUserCtrl(TRUE);
  AfxOleTerm();
}

class ThreadDoc : public COleServerDoc {
 public:
  explicit ThreadDoc(DWORD* endedOn) : m_pEndedOn(endedOn) {}
  ~ThreadDoc() override { *m_pEndedOn = GetCurrentThreadId(); }
  COleServerItem* OnGetEmbeddedItem() override { return nullptr; }

 private:
  DWORD* m_pEndedOn;
};

TEST(OleOwnerThread, AServerDocumentReleasedOnAnotherThreadEndsOnItsOwn) {
  ASSERT_EQ(S_OK, OleInitialize(nullptr));
  ASSERT_TRUE(AfxOleSetOwnerThread());
  DWORD endedOn = 0;
  auto* doc = new ThreadDoc(&endedOn);
  IUnknown* object = doc->GetControllingUnknown();
  object->AddRef();
  doc->ReleaseCreatorReference();  // as the class factory does: the client holds the object
  OnOtherThread([&] { object->Release(); });
  EXPECT_EQ(0u, endedOn) << "the document ended on the releasing thread";
  // Work still queued when the owner ends runs first, on the owner.
  AfxOleEndOwnerThread();
  EXPECT_EQ(GetCurrentThreadId(), endedOn);
  OleUninitialize();
}

}  // namespace
