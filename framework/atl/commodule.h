// CComModule: the COM module of a program: its object map (the class objects it registers
// while it runs), its lock count, and its registration: registry scripts of its "REGISTRY"
// resources, run by the system's registrar component, and its type library.
#pragma once
#include <windows.h>
#include <ole2.h>

// One class of the module: its class id and the function that hands out its class object.
struct _ATL_OBJMAP_ENTRY {
  const CLSID* pclsid;  // NULL ends the map
  HRESULT (*pfnGetClassObject)(REFIID riid, void** ppv);
  DWORD dwRegister;  // the cookie while the class object is registered
};

// A replacement of a registry script: %szKey% becomes szData.
struct _ATL_REGMAP_ENTRY {
  LPCOLESTR szKey;  // NULL ends the list
  LPCOLESTR szData;
};

class CComModule {
 public:
  CComModule();
  virtual ~CComModule();
  CComModule(const CComModule&) = delete;
  CComModule& operator=(const CComModule&) = delete;

  HRESULT Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInstance);
  void Term();

  virtual LONG Lock();
  virtual LONG Unlock();
  LONG GetLockCount() const { return m_nLockCnt; }

  // Registers (and revokes) the class objects of the object map with COM.
  HRESULT RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags);
  HRESULT RevokeClassObjects();

  // Runs the registry script of resource nResID (type "REGISTRY") through the system's
  // registrar, registering or unregistering, with the replacement "Module" (the program's
  // path, its short form when there is one) and those of pMapEntries. The registrar's failure
  // to start is the result when it cannot be created.
  HRESULT UpdateRegistryFromResource(UINT nResID, BOOL bRegister, const _ATL_REGMAP_ENTRY* pMapEntries = nullptr);
  // Registers the module's type library when bRegTypeLib: the one in the program file, else
  // the ".tlb" file named like the program beside it. No library is no failure.
  HRESULT RegisterServer(BOOL bRegTypeLib = FALSE);

  HINSTANCE m_hInst = nullptr;
  _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;

 protected:
  LONG m_nLockCnt = 0;
};

// The registrar's interface (atl.dll's CLSID_Registrar).
extern const CLSID CLSID_Registrar;
extern const IID IID_IRegistrar;
struct IRegistrar : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearReplacements() = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceRegisterSz(LPCOLESTR resFileName, LPCOLESTR szID, LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceUnregisterSz(LPCOLESTR resFileName, LPCOLESTR szID, LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE FileRegister(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE FileUnregister(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE StringRegister(LPCOLESTR data) = 0;
  virtual HRESULT STDMETHODCALLTYPE StringUnregister(LPCOLESTR data) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceRegister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceUnregister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) = 0;
};
