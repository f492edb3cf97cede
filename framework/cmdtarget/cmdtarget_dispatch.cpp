// CCmdTarget's IDispatch: names and DISPIDs from the dispatch maps, properties read and
// written in the members the map binds. No exception leaves these methods.
#include <new>

#include "cmdtarget.h"
#include "exceptions.h"
#include "olestring.h"

STDMETHODIMP CCmdTarget::XDispatch::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) CCmdTarget::XDispatch::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) CCmdTarget::XDispatch::Release() { return owner->ExternalRelease(); }

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = 0;  // no type library: clients bind by name
  return S_OK;
}

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (!ppTInfo) return E_POINTER;
  *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

STDMETHODIMP CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                  DISPID* rgDispId) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  try {
    for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
    if (!rgszNames[0]) return DISP_E_UNKNOWNNAME;
    CString name = AfxAnsiFromWide(rgszNames[0]);
    if (!owner->FindDispatchEntry(name, &rgDispId[0])) return DISP_E_UNKNOWNNAME;
    // Properties take no named arguments.
    return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  } catch (CException* e) {
    e->Delete();
    return E_OUTOFMEMORY;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT CCmdTarget::GetProperty(const DispatchMapEntry& entry, VARIANT* result) {
  switch (entry.vt) {
    case VT_BSTR:
      result->bstrVal = AfxBstrFromAnsi(this->*entry.pString);
      if (!result->bstrVal) return E_OUTOFMEMORY;
      result->vt = VT_BSTR;
      return S_OK;
    case VT_I4:
      result->vt = VT_I4;
      result->lVal = this->*entry.pLong;
      return S_OK;
    case VT_I2:
      result->vt = VT_I2;
      result->iVal = this->*entry.pShort;
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CCmdTarget::SetProperty(const DispatchMapEntry& entry, const VARIANT& value) {
  VARIANT converted;
  VariantInit(&converted);
  HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, entry.vt);
  if (FAILED(hr)) return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
  switch (entry.vt) {
    case VT_BSTR: this->*entry.pString = AfxAnsiFromBstr(converted.bstrVal); break;
    case VT_I4: this->*entry.pLong = converted.lVal; break;
    case VT_I2: this->*entry.pShort = converted.iVal; break;
    default: break;
  }
  VariantClear(&converted);
  if (entry.pfnNotify) (this->*entry.pfnNotify)();
  return S_OK;
}

STDMETHODIMP CCmdTarget::XDispatch::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*,
                                           UINT* puArgErr) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (!pDispParams) return E_INVALIDARG;
  try {
    const DispatchMapEntry* entry = owner->FindDispatchEntry(dispIdMember);
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      if (pDispParams->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      if (pDispParams->cNamedArgs > 1 ||
          (pDispParams->cNamedArgs == 1 && pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTOPTIONAL;
      const VARIANT* arg = &pDispParams->rgvarg[0];
      if (arg->vt == (VT_VARIANT | VT_BYREF) && arg->pvarVal) arg = arg->pvarVal;
      HRESULT hr = owner->SetProperty(*entry, *arg);
      if (FAILED(hr) && puArgErr) *puArgErr = 0;
      return hr;
    }
    if (wFlags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
      if (pDispParams->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      if (!pVarResult) return E_INVALIDARG;
      VariantInit(pVarResult);
      return owner->GetProperty(*entry, pVarResult);
    }
    return DISP_E_MEMBERNOTFOUND;
  } catch (CException* e) {
    e->Delete();
    return E_OUTOFMEMORY;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}
