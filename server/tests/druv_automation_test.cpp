// BARCODEDATA through IDispatch: bound by name in any case, DISPID 1, text converted between
// UTF-16 and code page 932, and setting it marks nothing and redraws nothing.
#include <gtest/gtest.h>

#include "druv_test_support.h"
#include "quovet_ids.h"
#include "view.h"

namespace {
class CountingView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
  int updates = 0;
};

IDispatch* DispatchOf(CDRUVDoc* doc) {
  IDispatch* disp = nullptr;
  EXPECT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)));
  return disp;
}

DISPID IdOf(IDispatch* disp, const wchar_t* name, HRESULT* hr = nullptr) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = 0;
  HRESULT r = disp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (hr) *hr = r;
  return id;
}

HRESULT Put(IDispatch* disp, DISPID id, const wchar_t* text) {
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&value, &named, 1, 1};
  HRESULT hr = disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                            nullptr);
  VariantClear(&value);
  return hr;
}

std::wstring Get(IDispatch* disp, DISPID id) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(S_OK, disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                               nullptr));
  EXPECT_EQ(VT_BSTR, result.vt);
  std::wstring text(result.bstrVal ? result.bstrVal : L"", result.bstrVal ? SysStringLen(result.bstrVal) : 0);
  VariantClear(&result);
  return text;
}
}  // namespace

TEST(DruvAutomation, BarcodeDataIsDispidOneByNameInAnyCase) {
  ComScope com;
  DocHolder d;
  IDispatch* disp = DispatchOf(d.doc);
  for (const wchar_t* name : {L"BARCODEDATA", L"barcodedata", L"BarcodeData", L"bArCoDeDaTa"})
    EXPECT_EQ(1, IdOf(disp, name));
  HRESULT hr;
  IdOf(disp, L"BARCODEDATAX", &hr);
  EXPECT_EQ(DISP_E_UNKNOWNNAME, hr);

  // The document's dispatch interface is the same IDispatch.
  IDispatch* byIid = nullptr;
  ASSERT_EQ(S_OK, disp->QueryInterface(DIID_IDRUVDocument, reinterpret_cast<void**>(&byIid)));
  EXPECT_EQ(disp, byIid);
  byIid->Release();
  disp->Release();
}

TEST(DruvAutomation, JapaneseTextCrossesInBothDirections) {
  ComScope com;
  DocHolder d;
  IDispatch* disp = DispatchOf(d.doc);
  ASSERT_EQ(S_OK, Put(disp, 1, L"\x30D0\x30FC\x30B3\x30FC\x30C9 QR"));  // "バーコード QR"
  EXPECT_EQ(CString("バーコード QR"), d->m_strBarData);
  d->m_strBarData = "ﾊﾞｰｺｰﾄﾞ123";
  EXPECT_EQ(std::wstring(L"\xFF8A\xFF9E\xFF70\xFF7A\xFF70\xFF84\xFF9E" L"123"), Get(disp, 1));
  disp->Release();
}

TEST(DruvAutomation, SettingTheDataMarksNothingAndTheNextSaveStoresTheNewText) {
  ComScope com;
  DocHolder d;
  CountingView view;
  d->AddView(&view);
  d->m_pSymbol->m_strData = "DRAWN";
  d->m_strBarData = "DRAWN";
  IDispatch* disp = DispatchOf(d.doc);
  ASSERT_EQ(S_OK, Put(disp, IdOf(disp, L"barcodedata"), L"SET BY CLIENT"));
  EXPECT_EQ(CString("SET BY CLIENT"), d->m_strBarData);
  EXPECT_FALSE(d->IsModified());
  EXPECT_EQ(0, view.updates);
  EXPECT_EQ("\x0D" "SET BY CLIENT", StoredBytes(d.doc).substr(62)) << "stored before any draw";
  disp->Release();
  d->RemoveView(&view);
}
