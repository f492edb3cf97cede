// Class factories of the module's COM classes: global objects that link themselves into one
// list, so that DllGetClassObject, self-registration and (for programs) CoRegisterClassObject
// reach every class of the module.
#pragma once
#include <windows.h>
#include <unknwn.h>

class COleObjectFactory : public IClassFactory {
 public:
  // Creates one object; with an outer unknown, the object is aggregated and *inner is its
  // own (non-delegating) IUnknown. Returns a COM result.
  using CreateFn = HRESULT (*)(IUnknown* outer, IUnknown** inner);

  COleObjectFactory(REFCLSID clsid, CreateFn create, BOOL bMultiInstance, LPCSTR pszProgID);
  virtual ~COleObjectFactory();
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  const CLSID& GetClassID() const { return m_clsid; }
  LPCSTR GetProgID() const { return m_pszProgID; }
  BOOL IsMultiInstance() const { return m_bMultiInstance; }

  // Writes (TRUE) or removes (FALSE) the class's registration; the base has nothing to write.
  virtual BOOL UpdateRegistry(BOOL bRegister);
  // Every factory of the module in turn; stops at the first failure.
  static BOOL UpdateRegistryAll(BOOL bRegister);

  // Class objects of a program: single use unless multi-instance.
  BOOL Register();
  void Revoke();
  static BOOL RegisterAll();
  static void RevokeAll();

  static COleObjectFactory* Find(REFCLSID clsid);

  // IUnknown: the factory is a static object; references keep the module locked.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  // IClassFactory
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
  STDMETHODIMP LockServer(BOOL lock) override;

 protected:
  virtual HRESULT OnCreateObject(IUnknown* outer, IUnknown** inner);
  // For a factory that learns its class after construction (a document template's server).
  void SetClass(REFCLSID clsid, BOOL bMultiInstance) {
    m_clsid = clsid;
    m_bMultiInstance = bMultiInstance;
  }

 private:
  CLSID m_clsid;
  CreateFn m_create;
  BOOL m_bMultiInstance;
  LPCSTR m_pszProgID;
  DWORD m_dwRegister = 0;
  LONG m_refs = 0;
  COleObjectFactory* m_pNext = nullptr;
};

// The standard in-process entry points over the module's factories.
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
HRESULT AfxDllCanUnloadNow();
