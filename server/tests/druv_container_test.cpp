// A small OLE container of our own embeds a barcode object of DRUV.exe through the system's
// default handler, saves it into its own compound file, closes it, and loads it again: the
// object, run by the program again, comes back from the container's storage.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>

#include "druv_server_test.h"
#include "quovet_ids.h"

namespace {

// The container's side of one embedded object: it asks nothing and allows everything.
class ClientSite : public IOleClientSite {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite)) {
      *ppv = static_cast<IOleClientSite*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override {
    *ppmk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** ppContainer) override {
    *ppContainer = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
};

// The object draws its content.
void DrawContent(IOleObject* object) {
  STGMEDIUM medium = ContentPicture(object);
  EXPECT_EQ(DWORD(TYMED_MFPICT), medium.tymed);
  ReleaseStgMedium(&medium);
}

class DruvContainer : public DruvServerTest {
 protected:
  void SetUp() override {
    DruvServerTest::SetUp();
    path = AfxWidePath();
    DeleteFileW(path.c_str());
  }
  void TearDown() override {
    DruvServerTest::TearDown();
    DeleteFileW(path.c_str());
  }
  static std::wstring AfxWidePath() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"druv-container-" + std::to_wstring(GetCurrentProcessId()) + L".stg";
  }
  std::wstring path;
  ClientSite site;
};

TEST_F(DruvContainer, EmbedsSavesIntoItsOwnFileAndLoadsTheObjectAgain) {
  {
    IStorage* root = nullptr;
    ASSERT_EQ(S_OK, StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root));
    IStorage* stg = nullptr;
    ASSERT_EQ(S_OK, root->CreateStorage(L"Object 1", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stg));
    IOleObject* object = nullptr;
    ASSERT_EQ(S_OK, OleCreate(CLSID_DRUVDocument, IID_IOleObject, OLERENDER_DRAW, nullptr, &site, stg,
                              reinterpret_cast<void**>(&object)));
    ASSERT_EQ(S_OK, OleRun(object));
    EXPECT_EQ(1, CountDruvProcesses());
    DrawContent(object);
    SIZEL extent = {};
    EXPECT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &extent));
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);

    IPersistStorage* persist = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
    EXPECT_EQ(S_OK, OleSave(persist, stg, TRUE));
    EXPECT_EQ(S_OK, persist->SaveCompleted(nullptr));
    persist->Release();
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
    object->Release();
    stg->Release();
    EXPECT_EQ(S_OK, root->Commit(STGC_DEFAULT));
    root->Release();
    EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its object";
    // The second part counts a server of its own: one left over from the first is ended here.
    EndDruvProcessesSince(druvBefore);
  }

  IStorage* root = nullptr;
  ASSERT_EQ(S_OK, StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root));
  IStorage* stg = nullptr;
  ASSERT_EQ(S_OK, root->OpenStorage(L"Object 1", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg));
  CLSID clsid = CLSID_NULL;
  EXPECT_EQ(S_OK, ReadClassStg(stg, &clsid));
  EXPECT_TRUE(IsEqualCLSID(CLSID_DRUVDocument, clsid));
  // A new document's persistent form: type, settings block, an empty data text.
  IStream* contents = nullptr;
  ASSERT_EQ(S_OK, stg->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents));
  STATSTG stat = {};
  contents->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(63u, stat.cbSize.QuadPart);
  contents->Release();

  IOleObject* object = nullptr;
  ASSERT_EQ(S_OK, OleLoad(stg, IID_IOleObject, &site, reinterpret_cast<void**>(&object)));
  ASSERT_EQ(S_OK, OleRun(object));
  EXPECT_EQ(1, CountDruvProcesses());
  // Opened in the program's own window: the main frame and the object's child frame appear.
  RECT rect = {0, 0, 100, 100};
  EXPECT_EQ(S_OK, object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, nullptr, &rect));
  HWND main = nullptr;
  for (int i = 0; i < 100 && !main; ++i, Sleep(100)) main = FindWindowA(nullptr, "QUOVETBAR - DRUV1");
  ASSERT_NE(nullptr, main) << "no window of the opened object";
  HWND client = FindWindowExA(main, nullptr, "MDICLIENT", nullptr);
  HWND child = client ? GetWindow(client, GW_CHILD) : nullptr;
  ASSERT_NE(nullptr, child);
  EXPECT_TRUE(IsWindowVisible(child));
  SIZEL extent = {};
  EXPECT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &extent));
  EXPECT_GT(extent.cx, 0);
  EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  object->Release();
  stg->Release();
  root->Release();
  EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its object";
}

}  // namespace
