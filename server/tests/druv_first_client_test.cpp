// The first OLE clients of a new prefix, right after a user started DRUV.exe there (which
// registers it) and closed it again: one asks for an object as the user's window goes, one after
// the program has ended. Each gets its object within seconds from a program that OLE starts, and
// no DRUV process stays behind. The runner gives this program a prefix of its own.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>

#include "druv_process.h"

namespace {

// What a client does with a new barcode object: a new document in its storage, the data set
// through automation, then saved there. Returns "saved" with a "Contents" stream in the storage,
// or a text naming the call that failed.
std::string CreateAndSave(const wchar_t* data) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(L"QUOVET.Barcode", &clsid))) return "<no ProgID>";
  IPersistStorage* persist = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IPersistStorage,
                                reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return "<CoCreateInstance " + std::to_string(unsigned(hr)) + ">";
  std::string result;
  ILockBytes* bytes = nullptr;
  IStorage* stg = nullptr;
  CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes);
  StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg);
  IDispatch* disp = nullptr;
  if (FAILED(hr = persist->InitNew(stg))) {
    result = "<InitNew " + std::to_string(unsigned(hr)) + ">";
  } else if (FAILED(hr = persist->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)))) {
    result = "<IDispatch " + std::to_string(unsigned(hr)) + ">";
  } else {
    LPOLESTR name = const_cast<LPOLESTR>(L"BARCODEDATA");
    DISPID id = DISPID_UNKNOWN;
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(data);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    if (FAILED(hr = disp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) ||
        FAILED(hr = disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                                 nullptr, nullptr))) {
      result = "<BARCODEDATA " + std::to_string(unsigned(hr)) + ">";
    } else if (FAILED(hr = OleSave(persist, stg, TRUE))) {
      result = "<OleSave " + std::to_string(unsigned(hr)) + ">";
    } else {
      persist->SaveCompleted(nullptr);
      IStream* contents = nullptr;
      hr = stg->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents);
      result = SUCCEEDED(hr) ? "saved" : "<no Contents>";
      if (contents) contents->Release();
    }
    VariantClear(&value);
    disp->Release();
  }
  persist->Release();
  stg->Release();
  bytes->Release();
  return result;
}

TEST(DruvFirstClient, IsServedAfterTheUserClosedTheProgram) {
  ASSERT_EQ(S_OK, OleInitialize(nullptr));
  {
    DruvProcess user("");
    // The first start in a new prefix: Wine brings up its services and the desktop first.
    HWND main = user.WaitForWindow(nullptr, 90000);
    ASSERT_NE(nullptr, main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    // The user sees the window go and starts a client at once.
    for (int i = 0; i < 1000 && IsWindowVisible(main); ++i) PumpingWait(nullptr, 10);
    ASSERT_FALSE(IsWindowVisible(main));
    const DWORD start = GetTickCount();
    EXPECT_EQ("saved", CreateAndSave(L"40156"));
    EXPECT_LT(GetTickCount() - start, 20000u) << "the first client waited";
    EXPECT_TRUE(user.WaitExit(20000)) << "the user's program did not end";
  }
  EXPECT_TRUE(WaitForNoDruv(20000)) << "a server outlived its client";

  // A client after the program has ended is served by a program of its own too.
  const DWORD start = GetTickCount();
  EXPECT_EQ("saved", CreateAndSave(L"271828"));
  EXPECT_LT(GetTickCount() - start, 20000u) << "the next client waited";
  EXPECT_TRUE(WaitForNoDruv(20000)) << "a server outlived its client";
  OleUninitialize();
}

}  // namespace
