// On a system outside the NT family the dialog offers the types up to QR, and a document of a
// later type opens as QR. Wine reports Windows 98 to the child program that this test starts.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const char kChild[] = "druv_settings_win98_child.exe";

std::string RunChild(int type) {
  HKEY key;
  std::string path = std::string("Software\\Wine\\AppDefaults\\") + kChild;
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                           &key, nullptr));
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
  RegCloseKey(key);

  char dir[MAX_PATH];
  GetModuleFileNameA(nullptr, dir, MAX_PATH);
  std::string exe(dir);
  exe = exe.substr(0, exe.find_last_of('\\') + 1) + kChild;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string out = std::string(temp) + "win98_child_" + std::to_string(GetCurrentProcessId()) + ".txt";
  std::string command = "\"" + exe + "\" " + std::to_string(type) + " \"" + out + "\"";
  STARTUPINFOA si = {sizeof si};
  PROCESS_INFORMATION pi;
  if (!CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "cannot start " << exe;
    return "";
  }
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 60000));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  DeleteFileA(out.c_str());
  return text.str();
}

}  // namespace

TEST(SettingsDialogWin98, LaterTypesShowAsQrAndBecomeQrOnOk) {
  for (int type : {10, 11, 12, 13}) {
    std::string seen = RunChild(type);
    EXPECT_NE(std::string::npos, seen.find("nt 0\n")) << seen;
    EXPECT_NE(std::string::npos, seen.find("types 10 last QR\n")) << seen;
    EXPECT_NE(std::string::npos, seen.find("selected 9\n")) << seen;
    EXPECT_NE(std::string::npos, seen.find("current 9\n")) << seen;
    EXPECT_NE(std::string::npos, seen.find("label1 \xBE\xD9\xBB\xB2\xBD\xDE\n")) << "QR's cell size: " << seen;
    EXPECT_NE(std::string::npos, seen.find("result 1\ntype 9\n")) << seen;
    EXPECT_NE(std::string::npos, seen.find("params 5 7 9\n")) << "no type-change defaults: " << seen;
  }
  std::string jan = RunChild(3);
  EXPECT_NE(std::string::npos, jan.find("selected 3\n")) << jan;
  EXPECT_NE(std::string::npos, jan.find("type 3\n")) << jan;
}
