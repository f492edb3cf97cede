// DRUV.exe's files as the user saves and opens them: File > Save onto a read-only file fails
// with the message and leaves the file as it was; an edit made while its window is minimised is
// what Save stores; Save As refuses a name too long for a path and writes nothing, while a long
// name that fits saves; a file whose document is followed by more bytes opens.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "decoder.h"
#include "druv_process.h"
#include "stdids.h"

namespace {

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string RawBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(h, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(h);
  return bytes;
}

// Every file under folder, its subfolders searched too.
void FilesUnder(const std::wstring& folder, std::vector<std::wstring>& files) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      FilesUnder(folder + L"\\" + name, files);
    else
      files.push_back(folder + L"\\" + name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
}

// The data text of a document file with its length prefix.
std::string StoredData(const std::wstring& path) {
  const std::string contents = ReadDruvFileContents(path);
  return contents.size() > 62 ? contents.substr(62) : "<none>";
}

HWND FirstChildFrame(HWND main) {
  HWND client = FindWindowExA(main, nullptr, "MDICLIENT", nullptr);
  return client ? GetWindow(client, GW_CHILD) : nullptr;
}

class DruvSave : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveDruvRegistration();
    unixFolder = TestOutputDir() + "/druv-save-" + std::to_string(GetCurrentProcessId());
    folder = Wide(WindowsPathOf(unixFolder));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  void TearDown() override {
    RunUnixCommand("chmod -R u+w '" + unixFolder + "'; rm -rf '" + unixFolder + "'");
    RemoveDruvRegistration();
  }

  // Save As through the real file dialog, the name typed into its file name field.
  static void SaveAs(DruvProcess& druv, HWND main, const std::wstring& path) {
    PostMessageA(main, WM_COMMAND, ID_FILE_SAVE_AS, 0);
    HWND dialog = druv.WaitForWindow("#32770", 20000);
    ASSERT_NE(nullptr, dialog) << "no save dialog";
    // An edit (edt1) or, in the explorer-style dialog, a combo box (cmb13).
    HWND name = GetDlgItem(dialog, 0x480);
    if (!name) name = GetDlgItem(dialog, 0x47C);
    ASSERT_NE(nullptr, name);
    SetWindowTextW(name, path.c_str());
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
  }

  std::string unixFolder;
  std::wstring folder;
};

TEST_F(DruvSave, SavingOntoAReadOnlyFileFailsWithTheMessageAndLeavesItAsItWas) {
  const std::wstring file = folder + L"\\kept.druv";
  ASSERT_TRUE(WriteDruvFile(file, NewDocumentContents("123")));
  RunUnixCommand("chmod 444 '" + unixFolder + "/kept.druv'");
  ASSERT_NE(0u, GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  const std::string before = RawBytes(file);

  DruvProcess druv("\"" + WindowsPathOf(unixFolder + "/kept.druv") + "\"");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  ASSERT_EQ("QUOVETBAR - kept.druv", WindowText(main));
  PostMessageA(main, WM_COMMAND, ID_FILE_SAVE, 0);
  HWND box = WaitForMessageBoxOf(druv.Id(), 20000);
  ASSERT_NE(nullptr, box) << "the save said nothing";
  EXPECT_NE(std::string::npos, DismissMessageBox(box).find("ドキュメントを保存できませんでした。"));
  EXPECT_EQ(before, RawBytes(file));
  EXPECT_NE(0u, GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  std::vector<std::wstring> files;
  FilesUnder(folder, files);
  EXPECT_EQ(std::vector<std::wstring>{file}, files) << "the save left a file behind";
}

TEST_F(DruvSave, AnEditSavedWhileItsWindowIsMinimisedIsTheStoredData) {
  const std::wstring file = folder + L"\\edited.druv";
  ASSERT_TRUE(WriteDruvFile(file, NewDocumentContents("123")));
  DruvProcess druv("\"" + WindowsPathOf(unixFolder + "/edited.druv") + "\"");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  HWND child = FirstChildFrame(main);
  ASSERT_NE(nullptr, child);
  PostMessageA(child, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  for (int i = 0; i < 100 && !IsIconic(child); ++i) Sleep(50);
  ASSERT_TRUE(IsIconic(child));

  ASSERT_TRUE(EditBarcodeData(druv.Id(), main, "40156"));
  PostMessageA(main, WM_COMMAND, ID_FILE_SAVE, 0);
  for (int i = 0; i < 200 && StoredData(file) != "\x05" "40156"; ++i) Sleep(50);
  EXPECT_EQ("\x05" "40156", StoredData(file));
  EXPECT_TRUE(IsIconic(child)) << "the window was drawn after all";
}

TEST_F(DruvSave, SaveAsRefusesANameTooLongForAPathAndALongNameThatFitsSaves) {
  DruvProcess druv("");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  ASSERT_EQ("QUOVETBAR - DRUV1", WindowText(main));

  // About 210 characters, more than 260 bytes in code page 932: folders of Japanese characters,
  // each short enough for the Unix file system's name limit.
  const std::wstring fileName = L"\x30E9\x30D9\x30EB.druv";  // ラベル.druv
  const std::wstring word = L"\x30D0\x30FC\x30B3\x30FC\x30C9\x30E9\x30D9\x30EB";  // バーコードラベル
  std::wstring japanese = folder;
  while (japanese.size() + fileName.size() < 200) {
    japanese += L"\\" + word;
    ASSERT_TRUE(CreateDirectoryW(japanese.c_str(), nullptr));
  }
  const std::wstring tooLong = japanese + L"\\" + fileName;
  ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, tooLong.c_str(), -1, nullptr, 0, nullptr, nullptr), 261);
  ASSERT_NO_FATAL_FAILURE(SaveAs(druv, main, tooLong));
  HWND box = WaitForMessageBoxOf(druv.Id(), 20000);
  ASSERT_NE(nullptr, box) << "the name was taken without a word";
  EXPECT_NE(std::string::npos, DismissMessageBox(box).find("ファイル名が長すぎます。"));
  PumpingWait(nullptr, 500);
  std::vector<std::wstring> files;
  FilesUnder(folder, files);
  EXPECT_TRUE(files.empty()) << "a file was written";
  EXPECT_EQ("QUOVETBAR - DRUV1", WindowText(main));

  // 224 characters of ASCII fit: saved under exactly that name, which the document takes.
  std::wstring ascii = folder + L"\\";
  ascii += std::wstring(224 - ascii.size() - 11, L'a');
  ASSERT_TRUE(CreateDirectoryW(ascii.c_str(), nullptr));
  const std::wstring fits = ascii + L"\\label.druv";
  ASSERT_EQ(224u, fits.size());
  ASSERT_NO_FATAL_FAILURE(SaveAs(druv, main, fits));
  for (int i = 0; i < 200 && WindowText(main) != "QUOVETBAR - label.druv"; ++i) Sleep(50);
  EXPECT_EQ("QUOVETBAR - label.druv", WindowText(main));
  EXPECT_EQ(NewDocumentContents(""), ReadDruvFileContents(fits));
  files.clear();
  FilesUnder(folder, files);
  EXPECT_EQ(std::vector<std::wstring>{fits}, files);
}

TEST_F(DruvSave, AFileWhoseDocumentIsFollowedByMoreBytesOpens) {
  const std::wstring file = folder + L"\\more.druv";
  ASSERT_TRUE(WriteDruvFile(file, NewDocumentContents("40156") + "\x04" "more"));
  DruvProcess druv("\"" + WindowsPathOf(unixFolder + "/more.druv") + "\"");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(nullptr, WaitForMessageBoxOf(druv.Id(), 3000)) << "the open failed";
  EXPECT_EQ("QUOVETBAR - more.druv", WindowText(main));
  HWND child = FirstChildFrame(main);
  ASSERT_NE(nullptr, child);
  EXPECT_EQ("more.druv", WindowText(child));
}

}  // namespace
