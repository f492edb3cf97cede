// Trellimo.ocx: the module object and the four COM entry points.
#include "trellimo_app.h"

#include <olectl.h>

#include "olefactory.h"
#include "quovet_ids.h"
#include "registry.h"

CTrellimoApp theApp;

BOOL CTrellimoApp::InitInstance() { return COleControlModule::InitInstance(); }

int CTrellimoApp::ExitInstance() { return COleControlModule::ExitInstance(); }

STDAPI DllCanUnloadNow() { return AfxDllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) { return AfxDllGetClassObject(rclsid, riid, ppv); }

STDAPI DllRegisterServer() {
  if (!AfxOleRegisterTypeLib(theApp.m_hInstance, LIBID_TRELLIMOLib)) return SELFREG_E_TYPELIB;
  if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
  return S_OK;
}

STDAPI DllUnregisterServer() {
  if (!AfxOleUnregisterTypeLib(LIBID_TRELLIMOLib, _wVerMajor, _wVerMinor)) return SELFREG_E_TYPELIB;
  if (!COleObjectFactory::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
  return S_OK;
}
