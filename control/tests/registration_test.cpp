// Self-registration of Trellimo.ocx: what DllRegisterServer writes, that DllUnregisterServer
// and regsvr32 /u take all of it away again, and that a failing type-library step stops
// before any class is registered.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

#include "host.h"
#include "quovet_ids.h"

namespace {

using RegisterFn = HRESULT(STDAPICALLTYPE*)();

std::wstring ReadClassesValue(const std::wstring& key, const wchar_t* name = nullptr) {
  wchar_t data[1024];
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return data;
}

bool ClassesKeyExists(const std::wstring& key) {
  HKEY h;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    module_ = LoadLibraryW(OcxPath().c_str());
    ASSERT_NE(nullptr, module_);
    reg_ = reinterpret_cast<RegisterFn>(GetProcAddress(module_, "DllRegisterServer"));
    unreg_ = reinterpret_cast<RegisterFn>(GetProcAddress(module_, "DllUnregisterServer"));
    ASSERT_TRUE(reg_ && unreg_);
    // A run that stopped half way may have left its registration behind.
    if (!ModuleTraces().empty()) RemoveModuleTraces();
    ASSERT_TRUE(ModuleTraces().empty()) << "left over from before:\n" << Joined(ModuleTraces());
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    CoUninitialize();
  }
  HMODULE module_ = nullptr;
  RegisterFn reg_ = nullptr;
  RegisterFn unreg_ = nullptr;
};

TEST_F(Registration, RegistersClassProgIdAndTypeLibraryAndRemovesThemAgain) {
  ASSERT_EQ(S_OK, reg_());
  const std::wstring clsid = L"CLSID\\" + GuidText(CLSID_Trellimo);
  const std::wstring path = OcxPath();
  EXPECT_EQ(L"Quovet Barcode Control", ReadClassesValue(clsid));
  EXPECT_EQ(0, lstrcmpiW(path.c_str(), ReadClassesValue(clsid + L"\\InprocServer32").c_str()));
  EXPECT_EQ(L"Apartment", ReadClassesValue(clsid + L"\\InprocServer32", L"ThreadingModel"));
  EXPECT_EQ(L"TRELLIMO.TrellimoCtrl.1", ReadClassesValue(clsid + L"\\ProgID"));
  EXPECT_TRUE(ClassesKeyExists(clsid + L"\\Control"));
  EXPECT_FALSE(ClassesKeyExists(clsid + L"\\Insertable"));
  EXPECT_EQ(L"131473", ReadClassesValue(clsid + L"\\MiscStatus\\1"));  // 0x20191
  EXPECT_EQ(0, lstrcmpiW((path + L", 1").c_str(), ReadClassesValue(clsid + L"\\ToolboxBitmap32").c_str()));
  EXPECT_EQ(GuidText(LIBID_TRELLIMOLib), ReadClassesValue(clsid + L"\\TypeLib"));
  EXPECT_EQ(L"1.0", ReadClassesValue(clsid + L"\\Version"));
  EXPECT_EQ(GuidText(CLSID_Trellimo), ReadClassesValue(L"TRELLIMO.TrellimoCtrl.1\\CLSID"));
  EXPECT_EQ(L"Quovet Barcode Control", ReadClassesValue(L"TRELLIMO.TrellimoCtrl.1"));

  const std::wstring typeLib = L"TypeLib\\" + GuidText(LIBID_TRELLIMOLib) + L"\\1.0";
  EXPECT_EQ(0, lstrcmpiW(path.c_str(), ReadClassesValue(typeLib + L"\\409\\win32").c_str()));
  ITypeLib* registered = nullptr;
  EXPECT_EQ(S_OK, LoadRegTypeLib(LIBID_TRELLIMOLib, 1, 0, 0x0409, &registered));
  if (registered) registered->Release();

  ASSERT_EQ(S_OK, unreg_());
  EXPECT_TRUE(ModuleTraces().empty()) << Joined(ModuleTraces());
}

TEST_F(Registration, Regsvr32RegistersAndUnregistersTheModule) {
  auto run = [](const std::wstring& args) {
    std::wstring command = L"regsvr32.exe /s " + args + L" \"" + OcxPath() + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1L;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<long>(code);
  };
  ASSERT_EQ(0, run(L""));
  CLSID clsid;
  EXPECT_EQ(S_OK, CLSIDFromProgID(L"TRELLIMO.TrellimoCtrl.1", &clsid));
  EXPECT_TRUE(IsEqualCLSID(CLSID_Trellimo, clsid));
  ASSERT_EQ(0, run(L"/u"));
  EXPECT_TRUE(ModuleTraces().empty()) << Joined(ModuleTraces());
}

// A copy of the module whose type library is damaged: registration must stop at the first step.
TEST_F(Registration, FailingTypeLibraryStepReturnsSelfregTypelibAndRegistersNoClass) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring copy = std::wstring(temp) + L"TrellimoBadTypeLib.ocx";
  ASSERT_TRUE(CopyFileW(OcxPath().c_str(), copy.c_str(), FALSE));
  HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
  ASSERT_NE(nullptr, update);
  char junk[64] = "not a type library";
  ASSERT_TRUE(UpdateResourceW(update, L"TYPELIB", MAKEINTRESOURCEW(1), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                              junk, sizeof junk));
  ASSERT_TRUE(EndUpdateResourceW(update, FALSE));

  // The copy is a module of its own; unload ours so that its factories are the only ones.
  FreeLibrary(module_);
  module_ = LoadLibraryW(copy.c_str());
  ASSERT_NE(nullptr, module_);
  auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(module_, "DllRegisterServer"));
  ASSERT_NE(nullptr, reg);
  EXPECT_EQ(static_cast<HRESULT>(0x80040200), reg());
  EXPECT_FALSE(ClassesKeyExists(L"CLSID\\" + GuidText(CLSID_Trellimo)));
  EXPECT_TRUE(ModuleTraces().empty()) << Joined(ModuleTraces());
  FreeLibrary(module_);
  module_ = nullptr;
  RemoveModuleTraces();
  DeleteFileW(copy.c_str());
}

TEST(RegistrationMarkers, VersionBlockCarriesOleSelfRegisterAndVersions) {
  std::wstring path = OcxPath();
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041103a4\\OLESelfRegister", &value, &length));
  auto text = [&](const wchar_t* name) {
    std::wstring query = std::wstring(L"\\StringFileInfo\\041103a4\\") + name;
    return VerQueryValueW(block.data(), query.c_str(), &value, &length) ? std::wstring(static_cast<wchar_t*>(value))
                                                                         : std::wstring(L"<missing>");
  };
  EXPECT_EQ(L"2.00", text(L"FileVersion"));
  EXPECT_EQ(L"2.00", text(L"ProductVersion"));
  EXPECT_EQ(L"Trellimo ActiveX Control Module", text(L"FileDescription"));
}

}  // namespace
