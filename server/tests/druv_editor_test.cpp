// DRUV.exe as a user sees it: the main frame with a new NW-7 document "DRUV1", the barcode
// edit through the settings dialog, Save into a compound file that Open reads back, the
// recent-file list in the profile, the about box with the product version, and screenshots of
// the main window and the about box in the build tree.
#include <gtest/gtest.h>
#include <objbase.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "druv_process.h"
#include "settings_ids.h"
#include "stdids.h"

namespace {

const UINT kBarcodeEdit = 32771;

// The window's picture as it is on the screen, written as a 24-bit BMP at the Windows path.
bool WriteScreenshot(HWND hWnd, const std::string& path) {
  SetForegroundWindow(hWnd);
  RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  Sleep(1500);
  RECT r;
  GetWindowRect(hWnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = DWORD((width * 3 + 3) & ~3), size = stride * DWORD(height);
  BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof file + sizeof info.bmiHeader + size), 0, 0,
                           DWORD(sizeof file + sizeof info.bmiHeader)};
  info.bmiHeader.biSizeImage = size;
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  bool ok = out != INVALID_HANDLE_VALUE && WriteFile(out, &file, sizeof file, &written, nullptr) &&
            WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
            WriteFile(out, bits, size, &written, nullptr);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return ok;
}

std::string ScreenshotPath(const char* name) {
  CreateDirectoryA(DRUV_SCREENSHOT_DIR, nullptr);
  return std::string(DRUV_SCREENSHOT_DIR) + "\\" + name;
}

class DruvEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveDruvRegistration();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    file = std::string(temp) + "druv-editor-" + std::to_string(GetCurrentProcessId()) + ".druv";
    DeleteFileA(file.c_str());
  }
  void TearDown() override {
    DeleteFileA(file.c_str());
    RemoveDruvRegistration();
  }
  std::string file;
};

TEST_F(DruvEditor, NewDocumentAboutBoxEditSaveOpenAndTheRecentFileList) {
  {
    DruvProcess druv("");
    HWND main = druv.WaitForWindow(nullptr, 30000);
    ASSERT_NE(nullptr, main);
    std::vector<HWND> children = ChildFrames(main);
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ("DRUV1", WindowText(children[0]));
    MoveWindow(main, 0, 0, 640, 400, TRUE);

    PostMessageA(main, WM_COMMAND, ID_APP_ABOUT, 0);
    HWND about = WaitForCaption(druv, "QUOVET Barcode OLE Server", 20000);
    ASSERT_NE(nullptr, about);
    char version[200] = "";
    GetDlgItemTextA(about, 1041, version, sizeof version);
    EXPECT_STREQ("Barcode OLE Server Version 2.00.0072", version);
    EXPECT_TRUE(WriteScreenshot(about, ScreenshotPath("druv-about.bmp")));
    PressButton(about, IDOK);

    // The barcode edit runs the settings dialog; its OK writes the data into the document.
    PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
    HWND settings = WaitForCaption(druv, "\x83\x6F\x81\x5B\x83\x52\x81\x5B\x83\x68\x90\xDD\x92\xE8", 20000);
    ASSERT_NE(nullptr, settings) << "no settings dialog";
    SetDlgItemTextA(settings, IDC_BARCODE_DATA, "40156");
    PressButton(settings, IDOK);
    Sleep(500);
    // The window with its document drawn, the child arranged inside the smaller frame.
    PostMessageA(main, WM_COMMAND, ID_WINDOW_CASCADE, 0);
    EXPECT_TRUE(WriteScreenshot(main, ScreenshotPath("druv-main.bmp")));

    // Closing with changes asks whether to save them; Cancel keeps the program running.
    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND ask = druv.WaitForWindow("#32770", 20000);
    ASSERT_NE(nullptr, ask);
    char question[256] = "";
    GetDlgItemTextA(ask, 0xFFFF, question, sizeof question);
    EXPECT_NE(nullptr, strstr(question, "DRUV1")) << question;
    PressButton(ask, IDCANCEL);
    EXPECT_FALSE(druv.WaitExit(1000));
    ASSERT_TRUE(IsWindow(main));

    // Save of an untitled document asks for the file name.
    PostMessageA(main, WM_COMMAND, ID_FILE_SAVE, 0);
    HWND save = druv.WaitForWindow("#32770", 20000);
    ASSERT_NE(nullptr, save);
    // The file name: an edit (edt1) or, in the explorer-style dialog, a combo box (cmb13).
    HWND name = GetDlgItem(save, 0x480);
    if (!name) name = GetDlgItem(save, 0x47C);
    ASSERT_NE(nullptr, name);
    SetWindowTextA(name, file.c_str());
    PressButton(save, IDOK);
    for (int i = 0; i < 100 && GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
    Sleep(500);
    std::wstring wide(file.begin(), file.end());
    EXPECT_EQ(S_OK, StgIsStorageFile(wide.c_str())) << "not a compound file";
    const std::string base = file.substr(file.find_last_of('\\') + 1);
    EXPECT_EQ("QUOVETBAR - " + base, WindowText(main));

    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(druv.WaitExit(30000));
  }
  std::wstring recent = RecentFileEntry(1);
  EXPECT_EQ(0, lstrcmpiW(std::wstring(file.begin(), file.end()).c_str(), recent.c_str())) << "File1";

  // The saved file opens from the command line.
  DruvProcess druv("\"" + file + "\"");
  HWND main = druv.WaitForWindow(nullptr, 30000);
  ASSERT_NE(nullptr, main);
  const std::string base = file.substr(file.find_last_of('\\') + 1);
  EXPECT_EQ("QUOVETBAR - " + base, WindowText(main));
  ASSERT_EQ(1u, ChildFrames(main).size());
  EXPECT_EQ(base, WindowText(ChildFrames(main)[0]));
  // With the document open the main toolbar's barcode button is enabled; closed, only a
  // document handles it and the button is disabled.
  HWND bar = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr);
  ASSERT_NE(nullptr, bar);
  const UINT kSettingsButton = 32773;
  Sleep(500);
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONENABLED, kSettingsButton, 0));
  PostMessageA(main, WM_COMMAND, ID_FILE_CLOSE, 0);
  for (int i = 0; i < 50 && !ChildFrames(main).empty(); ++i) Sleep(100);
  EXPECT_TRUE(ChildFrames(main).empty());
  EXPECT_EQ("QUOVETBAR", WindowText(main));
  Sleep(500);
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONENABLED, kSettingsButton, 0));
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONENABLED, ID_FILE_NEW, 0));
  // The recent-file list's first entry opens the file again.
  PostMessageA(main, WM_COMMAND, ID_FILE_MRU_FILE1, 0);
  for (int i = 0; i < 50 && ChildFrames(main).empty(); ++i) Sleep(100);
  ASSERT_EQ(1u, ChildFrames(main).size());
  EXPECT_EQ(base, WindowText(ChildFrames(main)[0]));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(druv.WaitExit(30000));
}

}  // namespace
