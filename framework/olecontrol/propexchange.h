// Property exchange: one DoPropExchange function of a control loads, saves or resets its
// properties through whichever medium the exchange object stands for (a stream, a property
// bag, or the defaults). The stream form is the version, then each property in exchange order.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "cstring.h"

class CPropExchange {
 public:
  virtual ~CPropExchange() = default;

  BOOL IsLoading() const { return m_bLoading; }
  // The version read by ExchangeVersion (while loading) or written by it.
  DWORD GetVersion() const { return m_dwVersion; }
  // FALSE once any read or write failed.
  BOOL IsOk() const { return m_bOk; }

  // Exchanges the version; a loaded version other than dwVersionDefault is accepted only with
  // bConvert.
  BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert);

  // pvProp points to a short (VT_I2), long (VT_I4) or CString (VT_BSTR, ANSI text);
  // pvDefault to the same type.
  virtual BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) = 0;

 protected:
  explicit CPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
  BOOL Fail() {
    m_bOk = FALSE;
    return FALSE;
  }

  BOOL m_bLoading;
  DWORD m_dwVersion = 0;
  BOOL m_bOk = TRUE;
};

BOOL PX_Short(CPropExchange* pPX, LPCSTR pszPropName, short& sValue, short sDefault);
BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, long& lValue, long lDefault);
BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue, const char* pszDefault);

// Sets every property to its default (a new control).
class CResetPropExchange : public CPropExchange {
 public:
  CResetPropExchange() : CPropExchange(TRUE) {}
  BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
};

// The binary stream form: little-endian shorts and longs, strings as a length (one byte, or
// 0xFF and a 16-bit length, or 0xFF 0xFFFF and a 32-bit length) and their ANSI bytes.
class CStreamPropExchange : public CPropExchange {
 public:
  CStreamPropExchange(IStream* stream, BOOL bLoading) : CPropExchange(bLoading), m_stream(stream) {}
  BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;

 private:
  BOOL Read(void* data, ULONG size);
  BOOL Write(const void* data, ULONG size);
  IStream* m_stream;
};

// Named values of a property bag; a property missing from the bag loads as its default.
class CPropbagPropExchange : public CPropExchange {
 public:
  CPropbagPropExchange(IPropertyBag* bag, IErrorLog* log, BOOL bLoading, BOOL bSaveAll = TRUE)
      : CPropExchange(bLoading), m_bag(bag), m_log(log), m_bSaveAll(bSaveAll) {}
  BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;

 private:
  IPropertyBag* m_bag;
  IErrorLog* m_log;
  BOOL m_bSaveAll;
};
