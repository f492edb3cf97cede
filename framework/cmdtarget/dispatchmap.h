// Dispatch maps and interface maps of CCmdTarget's automation.
//
// A dispatch map is a static table of properties, each bound to a data member of the class,
// ended by DispatchMapEnd(). An entry without a fixed DISPID gets one from the framework in
// map order: the n-th entry of the object's own class map is n (1 for the first), an entry of
// the base class's map n + 0x10000, of the next base n + 0x20000, and so on. Names are matched
// without regard to case. Text crosses the OLE boundary as UTF-16 and lives in the member as
// ANSI (CP_ACP) text.
//
// An interface map lists the interface ids the object answers besides IUnknown, each with a
// function that returns the part of the object implementing it (AfxDispatchPart: the
// object's IDispatch).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include "cstring.h"

class CCmdTarget;

struct DispatchMapEntry {
  const char* lpszName;  // NULL ends the table
  DISPID dispid;         // DISPID_UNKNOWN: assigned by position
  VARTYPE vt;            // VT_BSTR (CString member), VT_I4 (long member), VT_I2 (short member)
  CString CCmdTarget::*pString;
  long CCmdTarget::*pLong;
  short CCmdTarget::*pShort;
  void (CCmdTarget::*pfnNotify)();  // run after the property was set; may be NULL
};

struct DispatchMap {
  const DispatchMap* pBaseMap;
  const DispatchMapEntry* lpEntries;
};

template <class T>
DispatchMapEntry DispPropertyNotify(const char* name, CString T::*member, void (T::*notify)(),
                                    DISPID dispid = DISPID_UNKNOWN) {
  return {name, dispid, VT_BSTR, static_cast<CString CCmdTarget::*>(member), nullptr, nullptr,
          static_cast<void (CCmdTarget::*)()>(notify)};
}
template <class T>
DispatchMapEntry DispPropertyNotify(const char* name, long T::*member, void (T::*notify)(),
                                    DISPID dispid = DISPID_UNKNOWN) {
  return {name, dispid, VT_I4, nullptr, static_cast<long CCmdTarget::*>(member), nullptr,
          static_cast<void (CCmdTarget::*)()>(notify)};
}
template <class T>
DispatchMapEntry DispPropertyNotify(const char* name, short T::*member, void (T::*notify)(),
                                    DISPID dispid = DISPID_UNKNOWN) {
  return {name, dispid, VT_I2, nullptr, nullptr, static_cast<short CCmdTarget::*>(member),
          static_cast<void (CCmdTarget::*)()>(notify)};
}
inline DispatchMapEntry DispatchMapEnd() { return {nullptr, 0, VT_EMPTY, nullptr, nullptr, nullptr, nullptr}; }

struct InterfaceMapEntry {
  const IID* piid;  // NULL ends the table
  IUnknown* (*pfnGetPart)(CCmdTarget* pTarget);
};

struct InterfaceMap {
  const InterfaceMap* pBaseMap;
  const InterfaceMapEntry* lpEntries;
};

// The object's IDispatch, for interface map entries.
IUnknown* AfxDispatchPart(CCmdTarget* pTarget);
inline InterfaceMapEntry InterfaceDispatchEntry(const IID& iid) { return {&iid, &AfxDispatchPart}; }
inline InterfaceMapEntry InterfaceMapEnd() { return {nullptr, nullptr}; }
