/*
 * Writes and removes the HKEY_CLASSES_ROOT entries by which COM finds a module's classes and type
 * libraries. Class registration goes through RegisterServerClass for the server entry, and a
 * control then adds its own keys beneath the same class key. Values pass through SetClassesValue
 * and whole keys go through DeleteClassesTree, while type libraries are left to the system's own
 * registration functions. Registration stops at the first failed write.
 */
#include "registry.h"

#include <oleauto.h>

#include <cwchar>
#include <string>
#include <vector>

#include "olestring.h"

namespace {

std::wstring ModulePath(HINSTANCE module) {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  // A path that does not fit is cut short and reported as MAX_PATH, so only a smaller count means
  // a whole path; failure and truncation both give an empty string.
  return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

// Sets the value `name` (NULL: the default value) of HKCR\subkey, creating the key.
bool SetClassesValue(const std::wstring& subkey, const wchar_t* name, const std::wstring& value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // The size is in bytes and includes the terminator: "Apartment" has 9 characters, so (9 + 1) * 2
  // = 20.
  LONG rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool DeleteClassesTree(const std::wstring& subkey) {
  LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, subkey.c_str());
  // A missing key counts as deleted here and below, so unregistering a class twice still succeeds.
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return false;
  rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, subkey.c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// The class key with its server: type name, InprocServer32 and its threading model.
bool RegisterServerClass(HINSTANCE module, REFCLSID clsid, UINT idTypeName, int flags) {
  std::wstring path = ModulePath(module);
  if (path.empty()) return false;
  std::wstring key = L"CLSID\\" + AfxGuidText(clsid);
  std::wstring typeName = AfxWideFromAnsi(AfxLoadAnsiString(module, idTypeName));
  bool ok = SetClassesValue(key, nullptr, typeName) &&
            SetClassesValue(key + L"\\InprocServer32", nullptr, path);
  // Both threading flags together give "Both". With neither, no ThreadingModel is written, and COM
  // then runs the objects in the process's main single-threaded apartment.
  if (ok && (flags & (afxRegApartmentThreading | afxRegFreeThreading))) {
    const wchar_t* model = (flags & afxRegApartmentThreading) && (flags & afxRegFreeThreading) ? L"Both"
                           : (flags & afxRegApartmentThreading)                                ? L"Apartment"
                                                                                               : L"Free";
    ok = SetClassesValue(key + L"\\InprocServer32", L"ThreadingModel", model);
  }
  return ok;
}

std::wstring VersionText(WORD major, WORD minor) {
  return std::to_wstring(major) + L"." + std::to_wstring(minor);
}

}  // namespace

BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCSTR pszFileName, LPCSTR pszHelpDir) {
  std::wstring path = pszFileName ? AfxWideFromAnsi(pszFileName) : ModulePath(hInstance);
  if (path.empty()) return FALSE;
  ITypeLib* typeLib = nullptr;
  // REGKIND_NONE loads the library without registering it, so a file with the wrong identifier
  // leaves the registry alone.
  if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typeLib))) return FALSE;
  BOOL ok = FALSE;
  TLIBATTR* attr = nullptr;
  if (SUCCEEDED(typeLib->GetLibAttr(&attr))) {
    ok = IsEqualGUID(attr->guid, tlid);
    typeLib->ReleaseTLibAttr(attr);
  }
  if (ok) {
    std::wstring helpDir = pszHelpDir ? AfxWideFromAnsi(pszHelpDir) : std::wstring();
    ok = SUCCEEDED(RegisterTypeLib(typeLib, const_cast<LPOLESTR>(path.c_str()),
                                   pszHelpDir ? const_cast<LPOLESTR>(helpDir.c_str()) : nullptr));
  }
  typeLib->Release();
  return ok;
}

BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor) {
  // The version key holds one subkey per locale the library was registered for.
  std::wstring key = L"TypeLib\\" + AfxGuidText(tlid) + L"\\" + VersionText(wVerMajor, wVerMinor);
  HKEY version;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &version) != ERROR_SUCCESS) return FALSE;
  std::vector<LCID> locales;
  wchar_t name[64];
  DWORD length = 64;
  // RegEnumKeyExW overwrites length with the name's length, so it is reset to the buffer size each
  // round. Locales are collected first because deleting subkeys while enumerating would shift the
  // indexes.
  for (DWORD i = 0; RegEnumKeyExW(version, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, length = 64) {
    wchar_t* end = nullptr;
    unsigned long lcid = wcstoul(name, &end, 16);
    // Locale subkeys have hexadecimal names: "409" gives 0x409, that is 1033. Of "FLAGS" only the
    // F parses and of "HELPDIR" nothing, so both are skipped.
    if (end != name && *end == 0) locales.push_back(static_cast<LCID>(lcid));
  }
  RegCloseKey(version);
  if (locales.empty()) return FALSE;
  for (LCID lcid : locales)
    if (FAILED(UnRegisterTypeLib(tlid, wVerMajor, wVerMinor, lcid, SYS_WIN32))) return FALSE;
  return TRUE;
}

BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCSTR pszProgID, UINT idTypeName,
                                UINT idBitmap, int nRegFlags, DWORD dwMiscStatus, REFGUID tlid,
                                WORD wVerMajor, WORD wVerMinor) {
  if (!RegisterServerClass(hInstance, clsid, idTypeName, nRegFlags)) return FALSE;
  std::wstring key = L"CLSID\\" + AfxGuidText(clsid);
  std::wstring progId = pszProgID ? AfxWideFromAnsi(pszProgID) : std::wstring();
  std::wstring typeName = AfxWideFromAnsi(AfxLoadAnsiString(hInstance, idTypeName));
  bool ok = SetClassesValue(key + L"\\Control", nullptr, L"") &&
            SetClassesValue(key + L"\\ToolboxBitmap32", nullptr,
                            ModulePath(hInstance) + L", " + std::to_wstring(idBitmap)) &&
            SetClassesValue(key + L"\\MiscStatus", nullptr, L"0") &&
            SetClassesValue(key + L"\\MiscStatus\\1", nullptr, std::to_wstring(dwMiscStatus)) &&
            SetClassesValue(key + L"\\TypeLib", nullptr, AfxGuidText(tlid)) &&
            SetClassesValue(key + L"\\Version", nullptr, VersionText(wVerMajor, wVerMinor));
  if (ok && (nRegFlags & afxRegInsertable)) ok = SetClassesValue(key + L"\\Insertable", nullptr, L"");
  // The ProgID links both ways, from class to name and from name to class. An empty one is
  // skipped, because SetClassesValue would then write to the root key itself.
  if (ok && !progId.empty()) {
    ok = SetClassesValue(key + L"\\ProgID", nullptr, progId) &&
         SetClassesValue(progId, nullptr, typeName) &&
         SetClassesValue(progId + L"\\CLSID", nullptr, AfxGuidText(clsid));
  }
  return ok;
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName, int nRegFlags) {
  return RegisterServerClass(hInstance, clsid, idTypeName, nRegFlags);
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR pszProgID) {
  bool ok = DeleteClassesTree(L"CLSID\\" + AfxGuidText(clsid));
  // An empty ProgID would name the root key itself, so it must not reach DeleteClassesTree. The
  // deletion stands before ok so that it runs even when removing the class key failed.
  if (pszProgID && *pszProgID) ok = DeleteClassesTree(AfxWideFromAnsi(pszProgID)) && ok;
  return ok;
}

// subkey and value must not be NULL, as each is turned into a std::wstring; only name may be.
BOOL AfxOleSetClassesValue(LPCWSTR subkey, LPCWSTR name, LPCWSTR value) {
  return SetClassesValue(subkey, name, value);
}
