// A client's IPersistStorage calls on an object of DRUV.exe: a load that fails leaves the
// object as it was, InitNew then makes it a new document, the data set through BARCODEDATA is
// what a save stores before anything drew it, and a document followed by more bytes loads.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>

#include "druv_client.h"
#include "druv_server_test.h"

namespace {

class DruvPersist : public DruvServerTest {
 protected:
  void SetUp() override {
    DruvServerTest::SetUp();
    if (HasFatalFailure()) return;
    HRESULT hr = E_FAIL;
    object = CreateBarcodeObject(&hr);
    ASSERT_EQ(S_OK, hr);
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
  }
  void TearDown() override {
    if (persist) persist->Release();
    if (object) object->Release();
    DruvServerTest::TearDown();
  }

  // A storage of the client's (in memory) whose "Contents" holds bytes; none when empty.
  static IStorage* StorageWith(const std::string& bytes) {
    ILockBytes* memory = nullptr;
    IStorage* stg = nullptr;
    EXPECT_EQ(S_OK, CreateILockBytesOnHGlobal(nullptr, TRUE, &memory));
    EXPECT_EQ(S_OK, StgCreateDocfileOnILockBytes(memory, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg));
    memory->Release();
    if (stg && !bytes.empty()) EXPECT_TRUE(WriteContentsStream(stg, bytes));
    return stg;
  }

  IDispatch* object = nullptr;
  IPersistStorage* persist = nullptr;
};

TEST_F(DruvPersist, AFailedLoadChangesNothingAndInitNewGivesANewDocument) {
  ASSERT_EQ(S_OK, PutBarcodeData(object, L"KEPT"));
  // Type, settings and text of another document, cut or lying at the end.
  std::string other = NewDocumentContents("CODE39 TEXT");
  other[0] = 1;
  other[10] = 7;
  const std::string bad[] = {
      other.substr(0, other.size() - 1),                              // text shorter than its prefix
      other.substr(0, 62) + std::string("\xFF\xFF\xFF\x00\x00\x00\x40", 7) + "lying",  // a lying prefix
      other.substr(0, 50),                                            // fewer than 63 bytes
  };
  for (const std::string& bytes : bad) {
    IStorage* stg = StorageWith(bytes);
    EXPECT_EQ(STG_E_READFAULT, persist->Load(stg)) << bytes.size();
    stg->Release();
    EXPECT_EQ(L"KEPT", GetBarcodeData(object)) << bytes.size();
  }
  // The failed loads took nothing: the object saves the new document's type and settings.
  IStorage* stg = StorageWith("");
  ASSERT_EQ(S_OK, OleSave(persist, stg, FALSE));
  EXPECT_EQ(NewDocumentContents("KEPT"), ReadContentsStream(stg));
  stg->Release();

  // InitNew: exactly a new document, stored as such.
  stg = StorageWith("");
  ASSERT_EQ(S_OK, persist->InitNew(stg));
  EXPECT_EQ(L"", GetBarcodeData(object));
  ASSERT_EQ(S_OK, OleSave(persist, stg, TRUE));
  EXPECT_EQ(S_OK, persist->SaveCompleted(nullptr));
  EXPECT_EQ(NewDocumentContents(""), ReadContentsStream(stg));

  // Data set by the client and saved before anything drew it is the data stored.
  ASSERT_EQ(S_OK, PutBarcodeData(object, L"SET BEFORE ANY DRAW"));
  ASSERT_EQ(S_OK, OleSave(persist, stg, TRUE));
  EXPECT_EQ(S_OK, persist->SaveCompleted(nullptr));
  EXPECT_EQ(NewDocumentContents("SET BEFORE ANY DRAW"), ReadContentsStream(stg));
  stg->Release();
}

TEST_F(DruvPersist, ADocumentFollowedByMoreBytesLoads) {
  std::string document = NewDocumentContents("40156");
  document[0] = 2;  // ITF
  IStorage* stg = StorageWith(document + "\x03" "end of another writer's record");
  ASSERT_EQ(S_OK, persist->Load(stg));
  EXPECT_EQ(L"40156", GetBarcodeData(object));
  EXPECT_EQ(S_FALSE, persist->IsDirty());
  // Saved again, it is the document alone.
  IStorage* saved = StorageWith("");
  ASSERT_EQ(S_OK, OleSave(persist, saved, FALSE));
  EXPECT_EQ(document, ReadContentsStream(saved));
  saved->Release();
  stg->Release();
}

}  // namespace
