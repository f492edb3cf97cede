/*
 * Keeps the sinks connected to one outgoing interface. Advise stores a referenced sink and returns
 * a cookie, Unadvise clears its slot, and GetConnections and EnumConnections list the slots still
 * filled. A connection point lives as part of its container, and its reference calls go straight
 * to the container's.
 */
#include "oleconnection.h"

#include <olectl.h>

#include <new>

#include "oleenum.h"

// The container is held without AddRef: a counted pointer from one of its own parts would keep it
// alive for good.
CConnectionPoint::CConnectionPoint(IConnectionPointContainer* container, const IID& iid, bool acceptDispatch)
    : m_container(container), m_iid(iid), m_acceptDispatch(acceptDispatch) {}

CConnectionPoint::~CConnectionPoint() { UnadviseAll(); }

std::vector<IUnknown*> CConnectionPoint::GetConnections() const {
  std::vector<IUnknown*> sinks;
  for (IUnknown* sink : m_sinks) {
    if (!sink) continue;
    // The caller's own reference keeps a sink valid even if it disconnects while the caller works
    // through the list.
    sink->AddRef();
    sinks.push_back(sink);
  }
  return sinks;
}

void CConnectionPoint::UnadviseAll() {
  std::vector<IUnknown*> sinks;
  // The list is emptied before any Release, so a sink that calls back finds no connection left
  // here to release twice.
  sinks.swap(m_sinks);
  for (IUnknown* sink : sinks)
    if (sink) sink->Release();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CConnectionPoint::AddRef() { return m_container->AddRef(); }
STDMETHODIMP_(ULONG) CConnectionPoint::Release() { return m_container->Release(); }

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* piid) {
  if (!piid) return E_POINTER;
  *piid = m_iid;
  return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  *ppCPC = m_container;
  m_container->AddRef();
  return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  IUnknown* typed = nullptr;
  if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&typed))) &&
      (!m_acceptDispatch || FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&typed)))))
    return CONNECT_E_CANNOTCONNECT;
  try {
    m_sinks.push_back(typed);
  } catch (const std::bad_alloc&) {
    typed->Release();
    return E_OUTOFMEMORY;
  }
  *cookie = static_cast<DWORD>(m_sinks.size());
  return S_OK;
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1]) return CONNECT_E_NOCONNECTION;
  IUnknown* sink = m_sinks[cookie - 1];
  // The slot is cleared, not erased, which keeps other cookies valid: with 1 and 2 given out,
  // Unadvise(1) leaves 2 working and the next Advise returns 3.
  m_sinks[cookie - 1] = nullptr;
  sink->Release();
  return S_OK;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  try {
    std::vector<CONNECTDATA> items;
    for (size_t i = 0; i < m_sinks.size(); ++i)
      if (m_sinks[i]) items.push_back(CONNECTDATA{m_sinks[i], static_cast<DWORD>(i + 1)});
    return CEnumConnections::Create(items, ppEnum);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
