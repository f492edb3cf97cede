// File > Update of an object that a container of our own opened in DRUV's window: the edit made
// there in the settings dialog reaches the container's storage through the container's
// SaveObject, the container hears of the save, and a later Close that saves only when the
// object is modified finds it saved. A container that cannot save leaves the object modified
// and the user told.
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "druv_server_test.h"
#include "inplace_container.h"
#include "quovet_ids.h"

namespace {

const UINT kFileUpdate = 57610;

// The data text of a stored document with its length prefix; "<none>" when nothing was stored.
std::string StoredData(IStorage* stg) {
  const std::string contents = ReadContentsStream(stg);
  return contents.size() > 62 ? contents.substr(62) : "<none>";
}

// The container's side of the embedded object: its SaveObject saves the object into the
// object's storage as containers do, and it counts the saves the object announces. Its windows
// stay empty: the object opens in DRUV's own.
class SavingContainer : public InPlaceContainer {
 public:
  SavingContainer() : InPlaceContainer(RECT{0, 0, 100, 100}) {}
  STDMETHODIMP SaveObject() override {
    ++saveRequests;
    if (refuse || !object) return E_FAIL;
    IPersistStorage* persist = nullptr;
    HRESULT hr = object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
    if (FAILED(hr)) return hr;
    hr = OleSave(persist, stg, TRUE);
    HRESULT completed = persist->SaveCompleted(nullptr);
    persist->Release();
    return FAILED(hr) ? hr : completed;
  }
  STDMETHODIMP_(void) OnSave() override { ++savesHeard; }

  IStorage* stg = nullptr;  // not held
  bool refuse = false;
  int saveRequests = 0;
  int savesHeard = 0;
};

class DruvUpdate : public DruvServerTest {
 protected:
  void SetUp() override {
    DruvServerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(container.Created());
    // The container's storage of the object: a compound file of its own, gone when released.
    ASSERT_EQ(S_OK, StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                                  STGM_DELETEONRELEASE, 0, &stg));
    container.stg = stg;
  }
  void TearDown() override {
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->Release();
    }
    if (stg) stg->Release();
    DruvServerTest::TearDown();
  }

  DWORD Server() const {
    for (DWORD id : DruvProcessIds())
      if (std::find(druvBefore.begin(), druvBefore.end(), id) == druvBefore.end()) return id;
    return 0;
  }

  // The object's modified state as the container sees it.
  HRESULT IsDirty() {
    IPersistStorage* persist = nullptr;
    if (FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)))) return E_FAIL;
    HRESULT hr = persist->IsDirty();
    persist->Release();
    return hr;
  }

  SavingContainer container;
  IStorage* stg = nullptr;
  IOleObject* object = nullptr;
};

TEST_F(DruvUpdate, UpdateSavesTheEditIntoTheContainerAndARefusedSaveKeepsItModified) {
  ASSERT_EQ(S_OK, OleCreate(CLSID_DRUVDocument, IID_IOleObject, OLERENDER_DRAW, nullptr, &container, stg,
                            reinterpret_cast<void**>(&object)));
  container.object = object;
  ASSERT_EQ(S_OK, OleRun(object));
  DWORD connection = 0;
  ASSERT_EQ(S_OK, object->Advise(&container, &connection));
  RECT rect = {0, 0, 100, 100};
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_OPEN, nullptr, &container, 0, container.DocWindow(), &rect));
  HWND main = WaitForMainFrameOf(Server(), 30000);
  ASSERT_NE(nullptr, main) << "no window of the opened object";

  // Update: the container is asked to save, the object is saved into its storage, the
  // container hears of it and the object is no longer modified.
  ASSERT_TRUE(EditBarcodeData(Server(), main, "40156"));
  EXPECT_EQ(S_OK, IsDirty());
  PostMessageA(main, WM_COMMAND, kFileUpdate, 0);
  for (int i = 0; i < 400 && container.savesHeard == 0; ++i) PumpingWait(nullptr, 50);
  EXPECT_EQ(1, container.saveRequests);
  EXPECT_GE(container.savesHeard, 1) << "the container did not hear of the save";
  EXPECT_EQ("\x05" "40156", StoredData(stg));
  EXPECT_EQ(S_FALSE, IsDirty());

  // A container that cannot save: the user is told, and the object stays modified.
  ASSERT_TRUE(EditBarcodeData(Server(), main, "112358"));
  container.refuse = true;
  PostMessageA(main, WM_COMMAND, kFileUpdate, 0);
  HWND box = WaitForMessageBoxOf(Server(), 20000);
  ASSERT_NE(nullptr, box) << "the failed update said nothing";
  EXPECT_NE(std::string::npos, DismissMessageBox(box).find("ドキュメントを保存できませんでした。"));
  EXPECT_EQ(2, container.saveRequests);
  EXPECT_EQ(S_OK, IsDirty());
  EXPECT_EQ("\x05" "40156", StoredData(stg));

  // The container's Close saves what is modified, and only that.
  container.refuse = false;
  EXPECT_EQ(S_OK, object->Close(OLECLOSE_SAVEIFDIRTY));
  EXPECT_EQ(3, container.saveRequests);
  EXPECT_EQ("\x06" "112358", StoredData(stg));
  object->Unadvise(connection);
  object->Release();
  object = nullptr;
  EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its object";
}

}  // namespace
