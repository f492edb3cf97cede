#include "host.h"

#include <gtest/gtest.h>

#include "quovet_ids.h"

std::wstring OcxPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"Trellimo.ocx";
}

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40];
  StringFromGUID2(guid, text, 40);
  return text;
}

namespace {

std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

std::wstring Upper(std::wstring s) {
  CharUpperBuffW(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

bool Mentions(const std::wstring& text, const std::vector<std::wstring>& needles) {
  std::wstring up = Upper(text);
  for (const std::wstring& n : needles)
    if (up.find(n) != std::wstring::npos) return true;
  return false;
}

void Scan(HKEY key, const std::wstring& path, const std::vector<std::wstring>& needles,
          std::vector<std::string>& found) {
  wchar_t name[512];
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = 512;
    BYTE data[2048];
    DWORD dataLength = sizeof data - 2, type = 0;
    LONG rc = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataLength);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    std::wstring text;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      data[dataLength] = data[dataLength + 1] = 0;
      text = reinterpret_cast<wchar_t*>(data);
    }
    if (Mentions(name, needles) || Mentions(text, needles))
      found.push_back(Narrow(path + L"\\" + name + L" = " + text));
  }
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = 512;
    LONG rc = RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    std::wstring child = path + L"\\" + name;
    if (Mentions(name, needles)) found.push_back(Narrow(child));
    HKEY sub;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
      Scan(sub, child, needles, found);
      RegCloseKey(sub);
    }
  }
}

}  // namespace

std::vector<std::string> ModuleTraces() {
  std::vector<std::wstring> needles = {
      Upper(GuidText(LIBID_TRELLIMOLib)),  Upper(GuidText(DIID__DTrellimo)),
      Upper(GuidText(DIID__DTrellimoEvents)), Upper(GuidText(CLSID_Trellimo)),
      Upper(GuidText(CLSID_TrellimoPropPage)), L"TRELLIMO"};
  std::vector<std::string> found;
  Scan(HKEY_CLASSES_ROOT, L"HKCR", needles, found);
  return found;
}

void RemoveModuleTraces() {
  for (const GUID* id : {&CLSID_Trellimo, &CLSID_TrellimoPropPage})
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(*id)).c_str());
  for (const GUID* id : {&DIID__DTrellimo, &DIID__DTrellimoEvents})
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"Interface\\" + GuidText(*id)).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"TypeLib\\" + GuidText(LIBID_TRELLIMOLib)).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TRELLIMO.TrellimoCtrl.1");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TRELLIMO.TrellimoPropPage.1");
}

RegisteredModule::RegisteredModule() : module_(LoadLibraryW(OcxPath().c_str())), hr_(E_FAIL) {
  if (!module_) return;
  auto reg = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(module_, "DllRegisterServer"));
  if (reg) hr_ = reg();
}

RegisteredModule::~RegisteredModule() {
  if (!module_) return;
  auto unreg = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(module_, "DllUnregisterServer"));
  if (unreg) unreg();
  FreeLibrary(module_);
}

HRESULT GetProperty(IDispatch* d, const wchar_t* name, VARIANT* result) {
  DISPID id;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  HRESULT hr = d->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result, nullptr, nullptr);
}

HRESULT PutProperty(IDispatch* d, const wchar_t* name, const VARIANT& value) {
  DISPID id;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  HRESULT hr = d->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  VARIANT arg = value;
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&arg, &put, 1, 1};
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

HRESULT CallMethod(IDispatch* d, const wchar_t* name) {
  DISPID id;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  HRESULT hr = d->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
}

long GetLong(IDispatch* d, const wchar_t* name) {
  Variant v;
  EXPECT_EQ(S_OK, GetProperty(d, name, &v)) << Narrow(name);
  if (v.vt == VT_I2) return v.iVal;
  EXPECT_EQ(VT_I4, v.vt) << Narrow(name);
  return v.lVal;
}

std::wstring GetString(IDispatch* d, const wchar_t* name) {
  Variant v;
  EXPECT_EQ(S_OK, GetProperty(d, name, &v)) << Narrow(name);
  EXPECT_EQ(VT_BSTR, v.vt) << Narrow(name);
  return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

HRESULT CreateControl(IDispatch** control) {
  *control = nullptr;
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(L"TRELLIMO.TrellimoCtrl.1", &clsid);
  if (FAILED(hr)) return hr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(control));
  if (FAILED(hr)) return hr;
  IPersistStreamInit* init = nullptr;
  hr = (*control)->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&init));
  if (SUCCEEDED(hr)) {
    hr = init->InitNew();
    init->Release();
  }
  return hr;
}

STDMETHODIMP TestSite::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite)) {
    *ppv = static_cast<IOleClientSite*>(this);
  } else if (window_ && (IsEqualIID(riid, IID_IOleInPlaceSite) || IsEqualIID(riid, IID_IOleWindow))) {
    *ppv = static_cast<IOleInPlaceSite*>(this);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP EventSink::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
      IsEqualIID(riid, DIID__DTrellimoEvents)) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP EventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  Event e{dispid, {}, {}};
  // Arguments arrive last first.
  for (UINT i = params->cArgs; i-- > 0;) {
    const VARIANT& v = params->rgvarg[i];
    if (v.vt == VT_BSTR) e.texts.push_back(v.bstrVal ? v.bstrVal : L"");
    if (v.vt == VT_I4) e.numbers.push_back(v.lVal);
  }
  events.push_back(e);
  return S_OK;
}

MemoryPropertyBag::~MemoryPropertyBag() {
  for (auto& entry : values) VariantClear(&entry.second);
}

STDMETHODIMP MemoryPropertyBag::QueryInterface(REFIID riid, void** ppv) {
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyBag)) {
    *ppv = static_cast<IPropertyBag*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP MemoryPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  auto it = values.find(name);
  if (it == values.end()) return E_INVALIDARG;
  VARTYPE wanted = value->vt;
  VariantInit(value);
  if (wanted == VT_EMPTY) return VariantCopy(value, &it->second);
  return VariantChangeType(value, &it->second, 0, wanted);
}

STDMETHODIMP MemoryPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
  VARIANT copy;
  VariantInit(&copy);
  HRESULT hr = VariantCopy(&copy, value);
  if (FAILED(hr)) return hr;
  auto it = values.find(name);
  if (it != values.end()) VariantClear(&it->second);
  values[name] = copy;
  return S_OK;
}
