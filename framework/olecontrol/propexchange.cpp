/*
 * Funnels typed property calls into the virtual ExchangeProp, so a control's exchange code does
 * not depend on the medium. The version travels the same way, as a long, and the reset exchange
 * answers each call by copying the default.
 */
#include "propexchange.h"

namespace {

void CopyValue(VARTYPE vt, void* to, const void* from) {
  switch (vt) {
    case VT_I2: *static_cast<short*>(to) = *static_cast<const short*>(from); break;
    case VT_I4: *static_cast<long*>(to) = *static_cast<const long*>(from); break;
    case VT_BSTR: *static_cast<CString*>(to) = *static_cast<const CString*>(from); break;
    default: break;
  }
}

}  // namespace

BOOL CPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) {
  long version = static_cast<long>(dwVersionDefault);
  long def = static_cast<long>(dwVersionDefault);
  if (!ExchangeProp("_Version", VT_I4, &version, &def)) return FALSE;
  m_dwVersion = static_cast<DWORD>(version);
  dwVersionLoaded = m_dwVersion;
  // The caller's version is already set by now, even when it is refused. Loading 1 where
  // 0x00010000 is expected fails unless bConvert is set.
  if (m_bLoading && m_dwVersion != dwVersionDefault && !bConvert) return Fail();
  return TRUE;
}

BOOL PX_Short(CPropExchange* pPX, LPCSTR pszPropName, short& sValue, short sDefault) {
  return pPX->ExchangeProp(pszPropName, VT_I2, &sValue, &sDefault);
}

BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, long& lValue, long lDefault) {
  return pPX->ExchangeProp(pszPropName, VT_I4, &lValue, &lDefault);
}

BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue, const char* pszDefault) {
  // ExchangeProp wants the default in the same type as the value, hence a CString.
  CString strDefault(pszDefault);
  return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue, &strDefault);
}

BOOL CResetPropExchange::ExchangeProp(LPCSTR, VARTYPE vtProp, void* pvProp, const void* pvDefault) {
  CopyValue(vtProp, pvProp, pvDefault);
  return TRUE;
}
