#include "olepagefactory.h"

#include "olemodule.h"
#include "olepage.h"
#include "registry.h"

COlePropertyPageFactory::COlePropertyPageFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass,
                                                 BOOL bMultiInstance, LPCSTR pszProgID, UINT idName)
    : COleObjectFactory(clsid, nullptr, bMultiInstance, pszProgID), m_pRuntimeClass(pRuntimeClass), m_idName(idName) {}

BOOL COlePropertyPageFactory::UpdateRegistry(BOOL bRegister) {
  if (bRegister) return AfxOleRegisterPropertyPageClass(AfxGetModuleInstance(), GetClassID(), m_idName);
  return AfxOleUnregisterClass(GetClassID(), nullptr);
}

HRESULT COlePropertyPageFactory::OnCreateObject(IUnknown* outer, IUnknown** inner) {
  *inner = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  CObject* object = m_pRuntimeClass->CreateObject();
  auto* page = dynamic_cast<COlePropertyPage*>(object);
  if (!page) {
    delete object;
    return object ? E_UNEXPECTED : E_OUTOFMEMORY;
  }
  // The page's one reference becomes the caller's.
  *inner = page->GetIPropertyPage();
  return S_OK;
}
