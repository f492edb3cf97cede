/*
 * Moves one property at a time between a control's variable and a named VARIANT in a property bag.
 * Loading asks for the wanted type, converts what comes back and falls back on the default. Saving
 * can leave out values equal to their default, which works because loading fills them in again.
 */
#include "propexchange.h"

#include "olestring.h"
#include "olevariant.h"

BOOL CPropbagPropExchange::ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) {
  std::wstring name = AfxWideFromAnsi(pszPropName);
  VARIANT value;
  ZeroVariant(&value);
  if (m_bLoading) {
    value.vt = vtProp;  // the type we want, with a null value; bags may convert to it
    HRESULT hr = m_bag->Read(name.c_str(), &value, m_log);
    // A bag may answer in another type: text "12" for a VT_I4 property becomes the long 12, while
    // "abc" fails and takes the default.
    if (SUCCEEDED(hr) && value.vt != vtProp) hr = VariantChangeType(&value, &value, 0, vtProp);
    if (FAILED(hr)) {
      VariantClear(&value);
      // Missing or unreadable: the default, as for a new control.
      value.vt = VT_EMPTY;
      switch (vtProp) {
        case VT_I2: *static_cast<short*>(pvProp) = *static_cast<const short*>(pvDefault); break;
        case VT_I4: *static_cast<long*>(pvProp) = *static_cast<const long*>(pvDefault); break;
        case VT_BSTR:
          *static_cast<CString*>(pvProp) = *static_cast<const CString*>(pvDefault);
          break;
        default: return Fail();
      }
      // A missing property is no error, so IsOk stays TRUE and the load goes on.
      return TRUE;
    }
    switch (vtProp) {
      case VT_I2: *static_cast<short*>(pvProp) = value.iVal; break;
      case VT_I4: *static_cast<long*>(pvProp) = value.lVal; break;
      case VT_BSTR: *static_cast<CString*>(pvProp) = AfxAnsiFromBstr(value.bstrVal); break;
      default: VariantClear(&value); return Fail();
    }
    VariantClear(&value);
    return TRUE;
  }

  switch (vtProp) {
    case VT_I2:
      if (!m_bSaveAll && *static_cast<short*>(pvProp) == *static_cast<const short*>(pvDefault)) return TRUE;
      value.vt = VT_I2;
      value.iVal = *static_cast<short*>(pvProp);
      break;
    case VT_I4:
      if (!m_bSaveAll && *static_cast<long*>(pvProp) == *static_cast<const long*>(pvDefault)) return TRUE;
      value.vt = VT_I4;
      value.lVal = *static_cast<long*>(pvProp);
      break;
    case VT_BSTR:
      if (!m_bSaveAll && *static_cast<CString*>(pvProp) == *static_cast<const CString*>(pvDefault))
        return TRUE;
      value.vt = VT_BSTR;
      value.bstrVal = AfxBstrFromAnsi(*static_cast<CString*>(pvProp));
      // A null string here means that the allocation failed, as an empty text would still give a
      // BSTR.
      if (!value.bstrVal) return Fail();
      break;
    default:
      return Fail();
  }
  HRESULT hr = m_bag->Write(name.c_str(), &value);
  // Frees the BSTR made above, whether or not the bag accepted it.
  VariantClear(&value);
  return SUCCEEDED(hr) ? TRUE : Fail();
}
