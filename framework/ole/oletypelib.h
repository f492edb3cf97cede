// A cache of one type library (per locale) and of the type information looked up in it, shared
// by every object of a class; released when the module may unload.
#pragma once
#include <windows.h>
#include <oleauto.h>

class CTypeLibCache {
 public:
  CTypeLibCache();
  ~CTypeLibCache();
  CTypeLibCache(const CTypeLibCache&) = delete;
  CTypeLibCache& operator=(const CTypeLibCache&) = delete;

  // The cached library for lcid, AddRef'd; NULL when none is cached.
  ITypeLib* Lookup(LCID lcid);
  // Keeps typeLib (AddRef'd) as the library for lcid, replacing what was cached.
  void Cache(LCID lcid, ITypeLib* typeLib);
  // Type information of guid from the cached library; E_FAIL when no library is cached.
  HRESULT GetTypeInfo(LCID lcid, REFGUID guid, ITypeInfo** info);
  void Release();

  static void ReleaseAll();

 private:
  static const int kInfos = 4;
  LCID m_lcid = 0;
  ITypeLib* m_typeLib = nullptr;
  GUID m_guids[kInfos] = {};
  ITypeInfo* m_infos[kInfos] = {};
  CTypeLibCache* m_pNext = nullptr;
};
