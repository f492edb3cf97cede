// The property page class in the module's self-registration: DllRegisterServer registers it
// beside the control, the class object makes pages, and DllUnregisterServer takes all of it
// away again.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

#include "host.h"
#include "quovet_ids.h"

namespace {

std::wstring ReadClassesValue(const std::wstring& key, const wchar_t* name = nullptr) {
  wchar_t data[1024];
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return data;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(PageRegistration, RegistersThePageClassAndUnregistersEverything) {
  CoInitialize(nullptr);
  if (!ModuleTraces().empty()) RemoveModuleTraces();
  ASSERT_TRUE(ModuleTraces().empty()) << Joined(ModuleTraces());
  {
    RegisteredModule registered;
    ASSERT_EQ(S_OK, registered.result());
    const std::wstring key = L"CLSID\\" + GuidText(CLSID_TrellimoPropPage);
    EXPECT_EQ(L"Quovet Barcode Control Property Page", ReadClassesValue(key));
    EXPECT_EQ(0, lstrcmpiW(OcxPath().c_str(), ReadClassesValue(key + L"\\InprocServer32").c_str()));
    EXPECT_EQ(L"Apartment", ReadClassesValue(key + L"\\InprocServer32", L"ThreadingModel"));

    // The registered class makes property pages that name themselves.
    Ptr<IPropertyPage> page;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TrellimoPropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                     page.put_void()));
    Ptr<IPersist> persist;
    ASSERT_EQ(S_OK, page->QueryInterface(IID_IPersist, persist.put_void()));
    CLSID clsid = CLSID_NULL;
    EXPECT_EQ(S_OK, persist->GetClassID(&clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_TrellimoPropPage, clsid));
    PROPPAGEINFO info = {};
    info.cb = sizeof info;
    ASSERT_EQ(S_OK, page->GetPageInfo(&info));
    EXPECT_STREQ(L"General", info.pszTitle);
    EXPECT_EQ(nullptr, info.pszHelpFile);  // the page has no help
    EXPECT_GT(info.size.cx, 0);
    EXPECT_GT(info.size.cy, info.size.cx);  // 332 x 386 dialog units
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);
    EXPECT_EQ(E_NOTIMPL, page->Help(nullptr));
    persist.reset();
    page.reset();
    CoFreeUnusedLibraries();
  }
  EXPECT_TRUE(ModuleTraces().empty()) << Joined(ModuleTraces());
  CoUninitialize();
}

}  // namespace
