// DRUV.exe started as users and OLE start it: what each start registers, removes or leaves,
// and which windows it shows.
#include <gtest/gtest.h>

#include "druv_process.h"
#include "quovet_ids.h"

namespace {

#define DRUV_WIDE2(s) L##s
#define DRUV_WIDE(s) DRUV_WIDE2(s)
#define DRUV_CLSID_TEXT DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_CLSID_DRUVDOCUMENT))
#define DRUV_APPID_TEXT DRUV_WIDE(QUOVET_ID_TEXT(QUOVET_APPID_DRUV))
const std::wstring kClsidText = L"{" DRUV_CLSID_TEXT L"}";

void WriteRecentFile(const std::wstring& path) {
  const std::wstring key = std::wstring(kDruvProfileKey) + L"\\Recent File List";
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"File1", REG_SZ, path.c_str(),
                  DWORD((path.size() + 1) * sizeof(wchar_t)));
}

class DruvProgram : public ::testing::Test {
 protected:
  void SetUp() override { RemoveDruvRegistration(); }

  void TearDown() override { RemoveDruvRegistration(); }

  static void ExpectServerKeys() {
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
    EXPECT_EQ(server + L",1", ClassesValue(cls + L"\\DefaultIcon"));
    EXPECT_EQ(L"DRUV", ClassesValue(cls + L"\\AuxUserType\\2"));
    EXPECT_EQ(L"QUOVETBAR", ClassesValue(cls + L"\\AuxUserType\\3"));
    EXPECT_EQ(L"32", ClassesValue(cls + L"\\MiscStatus"));
    EXPECT_EQ(L"編集(&E),0,2", ClassesValue(cls + L"\\verb\\0"));
    EXPECT_EQ(L"開く(&O),0,2", ClassesValue(cls + L"\\verb\\1"));
  }
  static void ExpectAppIdKeys() {
    EXPECT_EQ(L"DRUV", ClassesValue(kDruvAppIdKey));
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
  DWORD code = 1;
  ASSERT_TRUE(druv.WaitExit(30000, &code));
  EXPECT_EQ(0u, code);
}

TEST_F(DruvProgram, UnregserverInAnySpellingRemovesServerKeysAndProfileButKeepsTheAppId) {
  for (const char* args : {"/Unregserver", "-unregserver", "/UNREGISTER", "-Unregister"}) {
    SCOPED_TRACE(args);
    WriteRecentFile(L"C:\\gone.druv");
    DruvProcess druv(args);
    HWND box = druv.WaitForWindow("#32770", 30000);
    ASSERT_NE(nullptr, box);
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
  RegisterDruvByStarting();
  ASSERT_TRUE(ClassesKeyExists(kDruvClassKey));
  WriteRecentFile(L"C:\\kept.druv");
  DruvProcess druv("/Unregister /Embedding");
  EXPECT_FALSE(druv.WaitExit(3000));
  EXPECT_TRUE(druv.VisibleWindows().empty());
  ExpectServerKeys();
  ExpectAppIdKeys();
  EXPECT_EQ(L"C:\\kept.druv", RecentFileEntry(1));
}

TEST_F(DruvProgram, AnEmbeddingStartShowsNoWindowAndWritesNoKey) {
  DruvProcess druv("-Embedding");
  EXPECT_FALSE(druv.WaitExit(3000));
  EXPECT_TRUE(druv.VisibleWindows().empty());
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
  ExpectServerKeys();
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(druv.WaitExit(30000));
}

TEST_F(DruvProgram, AFileThatCannotBeOpenedIsReportedAndEndsTheProgram) {
  DruvProcess druv("C:\\no-such-folder\\missing.druv");
  HWND box = druv.WaitForWindow("#32770", 30000);
  ASSERT_NE(nullptr, box);
  DismissMessageBox(box);
  EXPECT_TRUE(druv.WaitExit(30000));
}

}  // namespace
