/*
 * Keeps type libraries and type information across calls by holding COM references to them. Cache
 * stores the library, GetTypeInfo adds type information on demand, and ReleaseAll empties the
 * listed caches without unlinking them, so they can be filled again.
 */
#include "oletypelib.h"

namespace {
CTypeLibCache* g_first = nullptr;
}

CTypeLibCache::CTypeLibCache() {
  m_pNext = g_first;
  g_first = this;
}

CTypeLibCache::~CTypeLibCache() {
  for (CTypeLibCache** p = &g_first; *p; p = &(*p)->m_pNext) {
    if (*p == this) {
      *p = m_pNext;
      break;
    }
  }
  // Not released here: at static destruction COM may already be gone.
}

ITypeLib* CTypeLibCache::Lookup(LCID lcid) {
  if (!m_typeLib || m_lcid != lcid) return nullptr;
  m_typeLib->AddRef();
  return m_typeLib;
}

void CTypeLibCache::Cache(LCID lcid, ITypeLib* typeLib) {
  Release();
  m_lcid = lcid;
  m_typeLib = typeLib;
  if (m_typeLib) m_typeLib->AddRef();
}

HRESULT CTypeLibCache::GetTypeInfo(LCID lcid, REFGUID guid, ITypeInfo** info) {
  *info = nullptr;
  if (!m_typeLib || m_lcid != lcid) return E_FAIL;
  int freeSlot = -1;
  for (int i = 0; i < kInfos; ++i) {
    if (m_infos[i] && IsEqualGUID(m_guids[i], guid)) {
      *info = m_infos[i];
      (*info)->AddRef();
      return S_OK;
    }
    if (!m_infos[i] && freeSlot < 0) freeSlot = i;
  }
  HRESULT hr = m_typeLib->GetTypeInfoOfGuid(guid, info);
  // With all four slots taken, a fifth GUID is still answered, but from the library on each
  // request. A filled slot takes a reference of its own beside the caller's.
  if (SUCCEEDED(hr) && freeSlot >= 0) {
    m_guids[freeSlot] = guid;
    m_infos[freeSlot] = *info;
    (*info)->AddRef();
  }
  return hr;
}

void CTypeLibCache::Release() {
  for (ITypeInfo*& info : m_infos) {
    if (info) info->Release();
    info = nullptr;
  }
  if (m_typeLib) m_typeLib->Release();
  m_typeLib = nullptr;
}

void CTypeLibCache::ReleaseAll() {
  for (CTypeLibCache* c = g_first; c; c = c->m_pNext) c->Release();
}
