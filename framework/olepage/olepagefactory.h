// The class factory of a property page: makes pages of a run-time class derived from
// COlePropertyPage (pages are never aggregated) and registers the class as a property page.
#pragma once
#include "object.h"
#include "olefactory.h"

class COlePropertyPageFactory : public COleObjectFactory {
 public:
  // idName: the string id of the page's registered name.
  COlePropertyPageFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                          LPCSTR pszProgID, UINT idName);

  // TRUE: the class key with the page's name and its in-process server; FALSE: removes it.
  BOOL UpdateRegistry(BOOL bRegister) override;

 protected:
  HRESULT OnCreateObject(IUnknown* outer, IUnknown** inner) override;

 private:
  const CRuntimeClass* m_pRuntimeClass;
  UINT m_idName;
};
