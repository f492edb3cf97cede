// COleControl's IDispatch: names and type information from the type library, calls through
// the control's dispatch map.
#include <new>

#include "olecontrol.h"
#include "olestring.h"
#include "olevariant.h"

// Forwards to the overridable without parameters, which is where a derived control states whether
// it has type information.
STDMETHODIMP COleControl::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = GetTypeInfoCount();
  return S_OK;
}

STDMETHODIMP COleControl::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) {
  if (!ppTInfo) return E_POINTER;
  *ppTInfo = nullptr;
  // Zero is the only valid index, and it needs both a nonzero count and a primary IID from
  // InitializeIIDs.
  if (iTInfo != 0 || GetTypeInfoCount() == 0 || !m_piidPrimary) return DISP_E_BADINDEX;
  return GetTypeInfoOfGuid(lcid, *m_piidPrimary, ppTInfo);
}

STDMETHODIMP COleControl::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                        DISPID* rgDispId) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  ITypeInfo* info = nullptr;
  // When type information is available its answer is final, even a failure; the dispatch map is
  // not searched as well.
  if (GetTypeInfo(0, lcid, &info) == S_OK) {
    HRESULT hr = info->GetIDsOfNames(rgszNames, cNames, rgDispId);
    info->Release();
    return hr;
  }
  // Without a type library: the names of the dispatch map (no argument names).
  for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  const DispatchEntry* map = GetDispatchMap();
  std::wstring name = rgszNames[0] ? rgszNames[0] : L"";
  for (const DispatchEntry* e = map; e && e->name; ++e) {
    // Names compare without regard to case and independently of the user's locale, so "text" finds
    // "Text" on any system.
    if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), -1, AfxWideFromAnsi(e->name).c_str(),
                       -1) == CSTR_EQUAL) {
      rgDispId[0] = e->dispid;
      // Further names would be argument names, which the map does not hold. Asking for "Text" and
      // one more name yields DISPID_TEXT, DISPID_UNKNOWN and an error.
      return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

// The first entry with the ID wins, so the order of a map matters if an ID occurs twice.
const DispatchEntry* COleControl::FindDispatchEntry(DISPID dispid) const {
  for (const DispatchEntry* e = GetDispatchMap(); e && e->name; ++e)
    if (e->dispid == dispid) return e;
  return nullptr;
}

HRESULT COleControl::GetProperty(const DispatchEntry& entry, VARIANT* result) {
  switch (entry.type) {
    case VT_I2:
      result->vt = VT_I2;
      result->iVal = this->*entry.i2;
      return S_OK;
    case VT_I4:
      result->vt = VT_I4;
      result->lVal = this->*entry.i4;
      return S_OK;
    case VT_BSTR:
      // The type is set only after the allocation succeeds, so a failed call never leaves a result
      // marked VT_BSTR without a string.
      result->bstrVal = AfxBstrFromAnsi(this->*entry.str);
      if (!result->bstrVal) return E_OUTOFMEMORY;
      result->vt = VT_BSTR;
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

// Converts first, so that sinks are not asked about a value that cannot be stored. Writing 70000
// to a VT_I2 property gives DISP_E_OVERFLOW, and "abc" to a VT_I4 one gives DISP_E_TYPEMISMATCH.
HRESULT COleControl::SetProperty(const DispatchEntry& entry, const VARIANT& value) {
  VARIANT converted;
  VariantInit(&converted);
  HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, entry.type);
  if (FAILED(hr)) return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
  if (entry.bound && !BoundPropertyRequestEdit(entry.dispid)) {
    VariantClear(&converted);
    return CTL_E_SETNOTPERMITTED;
  }
  // The setter takes over the rest of the write: the member, the modified flag, the handler and
  // the change notification are not touched on this path.
  if (entry.setStr) {
    hr = (this->*entry.setStr)(AfxAnsiFromBstr(converted.bstrVal));
    VariantClear(&converted);
    return hr;
  }
  switch (entry.type) {
    case VT_I2: this->*entry.i2 = converted.iVal; break;
    case VT_I4: this->*entry.i4 = converted.lVal; break;
    case VT_BSTR: this->*entry.str = AfxAnsiFromBstr(converted.bstrVal); break;
    default: break;
  }
  VariantClear(&converted);
  // For an unbound property the modified flag is left to the handler.
  if (entry.bound) SetModifiedFlag();
  // Runs before the sinks are notified, so a sink that reads the control back sees the handler's
  // work done.
  if (entry.handler) (this->*entry.handler)();
  if (entry.bound) BoundPropertyChanged(entry.dispid);
  return S_OK;
}

// The entry's type picks the branch, then wFlags. Handlers and setters run inside the try block
// because a C++ exception must not cross the COM boundary; it becomes a result code instead.
STDMETHODIMP COleControl::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                 VARIANT* pVarResult, EXCEPINFO*, UINT* puArgErr) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (!pDispParams) return E_INVALIDARG;
  const DispatchEntry* entry = FindDispatchEntry(dispIdMember);
  if (!entry) return DISP_E_MEMBERNOTFOUND;
  try {
    if (entry->type == VT_EMPTY) {
      if (!(wFlags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
      if (pDispParams->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      (this->*entry->handler)();
      if (pVarResult) ZeroVariant(pVarResult);
      return S_OK;
    }
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      if (pDispParams->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      // The new value may come unnamed or under DISPID_PROPERTYPUT, the standard form; any other
      // name is refused.
      if (pDispParams->cNamedArgs > 1 ||
          (pDispParams->cNamedArgs == 1 && pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTOPTIONAL;
      const VARIANT* arg = &pDispParams->rgvarg[0];
      // Unwraps a variant passed by reference, one level deep, to reach the value itself.
      if (arg->vt == (VT_VARIANT | VT_BYREF)) arg = arg->pvarVal;
      HRESULT hr = SetProperty(*entry, *arg);
      if (FAILED(hr) && puArgErr) *puArgErr = 0;
      return hr;
    }
    // Callers that cannot tell a method from a property may set DISPATCH_METHOD along with this
    // flag; for a property that ends here as a read.
    if (wFlags & DISPATCH_PROPERTYGET) {
      if (pDispParams->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      if (!pVarResult) return E_INVALIDARG;
      ZeroVariant(pVarResult);
      return GetProperty(*entry, pVarResult);
    }
    return DISP_E_MEMBERNOTFOUND;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}
