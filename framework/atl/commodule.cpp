#include "commodule.h"

#include <oleauto.h>

#include <string>

const CLSID CLSID_Registrar = {0x44EC053A, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};
const IID IID_IRegistrar = {0x44EC053B, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};

namespace {
std::wstring ModulePath(HINSTANCE module) {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

// The script's text for the path: its short form when there is one, apostrophes doubled
// (the script quotes strings with them).
std::wstring ScriptPath(const std::wstring& path) {
  wchar_t shortPath[MAX_PATH];
  DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  std::wstring text = n && n < MAX_PATH ? std::wstring(shortPath, n) : path;
  std::wstring quoted;
  for (wchar_t c : text) {
    quoted += c;
    if (c == L'\'') quoted += L'\'';
  }
  return quoted;
}

HRESULT RegisterTypeLibFile(const std::wstring& path) {
  ITypeLib* typeLib = nullptr;
  HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typeLib);
  if (FAILED(hr)) return hr;
  // The help folder: everything up to and including the last separator.
  size_t cut = path.find_last_of(L"\\/:");
  std::wstring helpDir = cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
  hr = RegisterTypeLib(typeLib, const_cast<LPOLESTR>(path.c_str()),
                       helpDir.empty() ? nullptr : const_cast<LPOLESTR>(helpDir.c_str()));
  typeLib->Release();
  return hr;
}
}  // namespace

CComModule::CComModule() = default;
CComModule::~CComModule() = default;

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInstance) {
  m_pObjMap = pObjMap;
  m_hInst = hInstance;
  return S_OK;
}

void CComModule::Term() {
  RevokeClassObjects();
  m_pObjMap = nullptr;
}

LONG CComModule::Lock() { return InterlockedIncrement(&m_nLockCnt); }
LONG CComModule::Unlock() { return InterlockedDecrement(&m_nLockCnt); }

HRESULT CComModule::RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags) {
  for (_ATL_OBJMAP_ENTRY* e = m_pObjMap; e && e->pclsid; ++e) {
    if (e->dwRegister) continue;
    IUnknown* factory = nullptr;
    HRESULT hr = e->pfnGetClassObject(IID_IUnknown, reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr)) {
      hr = CoRegisterClassObject(*e->pclsid, factory, dwClsContext, dwFlags, &e->dwRegister);
      factory->Release();
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CComModule::RevokeClassObjects() {
  for (_ATL_OBJMAP_ENTRY* e = m_pObjMap; e && e->pclsid; ++e) {
    if (!e->dwRegister) continue;
    CoRevokeClassObject(e->dwRegister);
    e->dwRegister = 0;
  }
  return S_OK;
}

HRESULT CComModule::UpdateRegistryFromResource(UINT nResID, BOOL bRegister, const _ATL_REGMAP_ENTRY* pMapEntries) {
  IRegistrar* registrar = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, IID_IRegistrar,
                                reinterpret_cast<void**>(&registrar));
  if (FAILED(hr)) return hr;
  std::wstring path = ModulePath(m_hInst);
  std::wstring module = ScriptPath(path);
  registrar->AddReplacement(L"Module", module.c_str());
  for (const _ATL_REGMAP_ENTRY* e = pMapEntries; e && e->szKey; ++e) registrar->AddReplacement(e->szKey, e->szData);
  hr = bRegister ? registrar->ResourceRegister(path.c_str(), nResID, L"REGISTRY")
                 : registrar->ResourceUnregister(path.c_str(), nResID, L"REGISTRY");
  registrar->Release();
  return hr;
}

HRESULT CComModule::RegisterServer(BOOL bRegTypeLib) {
  if (!bRegTypeLib) return S_OK;
  std::wstring path = ModulePath(m_hInst);
  if (path.empty()) return E_FAIL;
  if (SUCCEEDED(RegisterTypeLibFile(path))) return S_OK;
  // Beside the program: its name with ".tlb" for its extension.
  size_t slash = path.find_last_of(L"\\/:");
  size_t dot = path.find_last_of(L'.');
  std::wstring tlb = (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
                         ? path.substr(0, dot) + L".tlb"
                         : path + L".tlb";
  if (GetFileAttributesW(tlb.c_str()) == INVALID_FILE_ATTRIBUTES) return S_OK;
  return RegisterTypeLibFile(tlb);
}
