// Self-registration of type libraries, controls and property pages under HKEY_CLASSES_ROOT.
// Every function reports success as TRUE; a failed registration leaves what it had written.
#pragma once
#include <windows.h>

// Flags of AfxOleRegisterControlClass and AfxOleRegisterPropertyPageClass.
enum {
  afxRegDefault = 0x0000,
  afxRegInsertable = 0x0001,
  afxRegApartmentThreading = 0x0002,
  afxRegFreeThreading = 0x0004,
};

// Registers the type library held in the module's file (resource "TYPELIB" 1), or in
// pszFileName when given, after checking that its identifier is tlid.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCSTR pszFileName = nullptr,
                           LPCSTR pszHelpDir = nullptr);
// Unregisters the 32-bit registrations of type library tlid of that version, for every locale
// it is registered for; FALSE when it is not registered.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor);

BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCSTR pszProgID,
                                UINT idTypeName, UINT idBitmap, int nRegFlags, DWORD dwMiscStatus,
                                REFGUID tlid, WORD wVerMajor, WORD wVerMinor);
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName,
                                     int nRegFlags = afxRegApartmentThreading);
// Removes the class key and, when pszProgID is given, the ProgID key with everything under them.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR pszProgID);
// Sets the value `name` (NULL: the default value) of HKEY_CLASSES_ROOT\subkey, creating the key.
BOOL AfxOleSetClassesValue(LPCWSTR subkey, LPCWSTR name, LPCWSTR value);
