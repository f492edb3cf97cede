/*
 * Drives the barcode object through late-bound IDispatch calls alone. Creation turns the ProgID
 * into a class id and asks for a local server, so the object lives in another process. Each put or
 * get looks the DISPID up by name again, and a failed lookup skips the Invoke. COM must be
 * initialised on the calling thread, and the caller releases the object.
 */
#include "druv_client.h"

namespace {
HRESULT BarcodeDataId(IDispatch* object, DISPID* id) {
  LPOLESTR name = const_cast<LPOLESTR>(L"barcodedata");  // names match in any case
  return object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, id);
}
}  // namespace

IDispatch* CreateBarcodeObject(HRESULT* hr) {
  CLSID clsid;
  HRESULT result = CLSIDFromProgID(L"QUOVET.Barcode", &clsid);
  IDispatch* object = nullptr;
  if (SUCCEEDED(result))
    result = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object));
  if (hr) *hr = result;
  return SUCCEEDED(result) ? object : nullptr;
}

HRESULT PutBarcodeData(IDispatch* object, const wchar_t* text) {
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = BarcodeDataId(object, &id);
  if (FAILED(hr)) return hr;
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&value, &named, 1, 1};
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  VariantClear(&value);
  return hr;
}

std::wstring GetBarcodeData(IDispatch* object, HRESULT* hr) {
  DISPID id = DISPID_UNKNOWN;
  HRESULT result = BarcodeDataId(object, &id);
  VARIANT value;
  // Makes the VariantClear at the end valid even when the lookup failed and nothing filled the
  // variant.
  VariantInit(&value);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  if (SUCCEEDED(result))
    result = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  if (hr) *hr = result;
  std::wstring text = SUCCEEDED(result) && value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L"<none>";
  VariantClear(&value);
  return text;
}
