/*
 * Links class factories into one module-wide list and answers COM's requests for class objects
 * from it. Constructors add to the list, and registration, revocation and lookup walk it. A
 * request goes from AfxDllGetClassObject through Find to QueryInterface, and the client then calls
 * CreateInstance. References and LockServer both feed the module's lock count, which
 * AfxDllCanUnloadNow tests.
 */
#include "olefactory.h"

#include <new>

#include "olemodule.h"
#include "oletypelib.h"

namespace {
// Constant-initialized before any constructor runs, so global factories in other source files can
// link themselves in whatever order they are built.
COleObjectFactory* g_first = nullptr;
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CreateFn create, BOOL bMultiInstance, LPCSTR pszProgID)
    : m_clsid(clsid), m_create(create), m_bMultiInstance(bMultiInstance), m_pszProgID(pszProgID) {
  m_pNext = g_first;
  g_first = this;
}

COleObjectFactory::~COleObjectFactory() {
  // p points at the link that leads to the current factory, g_first or a predecessor's m_pNext, so
  // removing the head needs no special case.
  for (COleObjectFactory** p = &g_first; *p; p = &(*p)->m_pNext) {
    if (*p == this) {
      *p = m_pNext;
      break;
    }
  }
}

BOOL COleObjectFactory::UpdateRegistry(BOOL) { return TRUE; }

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  for (COleObjectFactory* f = g_first; f; f = f->m_pNext)
    if (!f->UpdateRegistry(bRegister)) return FALSE;
  return TRUE;
}

BOOL COleObjectFactory::Register() {
  if (m_dwRegister) return TRUE;
  // With REGCLS_SINGLEUSE COM gives the class object to one client, so the next client starts
  // another process.
  DWORD use = m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
  return SUCCEEDED(CoRegisterClassObject(m_clsid, static_cast<IClassFactory*>(this), CLSCTX_LOCAL_SERVER,
                                         use, &m_dwRegister));
}

void COleObjectFactory::Revoke() {
  if (!m_dwRegister) return;
  CoRevokeClassObject(m_dwRegister);
  m_dwRegister = 0;
}

BOOL COleObjectFactory::RegisterAll() {
  BOOL ok = TRUE;
  // Register runs before ok is tested, so one failure does not keep later factories from
  // registering.
  for (COleObjectFactory* f = g_first; f; f = f->m_pNext) ok = f->Register() && ok;
  return ok;
}

void COleObjectFactory::RevokeAll() {
  for (COleObjectFactory* f = g_first; f; f = f->m_pNext) f->Revoke();
}

COleObjectFactory* COleObjectFactory::Find(REFCLSID clsid) {
  for (COleObjectFactory* f = g_first; f; f = f->m_pNext)
    if (IsEqualCLSID(f->m_clsid, clsid)) return f;
  return nullptr;
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleObjectFactory::AddRef() {
  AfxOleLockApp();
  return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) COleObjectFactory::Release() {
  AfxOleUnlockApp();
  return static_cast<ULONG>(InterlockedDecrement(&m_refs));
}

HRESULT COleObjectFactory::OnCreateObject(IUnknown* outer, IUnknown** inner) {
  return m_create ? m_create(outer, inner) : E_NOTIMPL;
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // An aggregated object hands its outer object nothing but its own IUnknown.
  if (outer && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  IUnknown* inner = nullptr;
  HRESULT hr;
  // No C++ exception may cross the COM boundary, so whatever is thrown becomes an HRESULT.
  try {
    hr = OnCreateObject(outer, &inner);
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  } catch (...) {
    hr = E_UNEXPECTED;
  }
  if (FAILED(hr)) return hr;
  hr = inner->QueryInterface(riid, ppv);
  // Drops the creation reference; on success the caller's reference from QueryInterface keeps the
  // object alive, and after a failed query nothing here holds it.
  inner->Release();
  return hr;
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL lock) {
  if (lock)
    AfxOleLockApp();
  else
    AfxOleUnlockApp();
  return S_OK;
}

HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  COleObjectFactory* factory = COleObjectFactory::Find(rclsid);
  if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
  return factory->QueryInterface(riid, ppv);
}

HRESULT AfxDllCanUnloadNow() {
  if (!AfxOleCanExitApp()) return S_FALSE;
  // Nothing is alive: the cached type libraries need not outlive the module.
  CTypeLibCache::ReleaseAll();
  return S_OK;
}
