#include "cmdtarget.h"

const MessageMapEntry* AfxFindMessageEntry(const MessageMap* pMap, UINT nMessage, UINT nCode, UINT nID) {
  for (; pMap; pMap = pMap->pBaseMap) {
    for (const MessageMapEntry* e = pMap->lpEntries; e && e->nSig != AfxSigEnd; ++e) {
      if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    }
  }
  return nullptr;
}

namespace {
const MessageMapEntry rootMessages[] = {MessageMapEnd()};
const DispatchMapEntry rootDispatch[] = {DispatchMapEnd()};
const InterfaceMapEntry rootInterfaces[] = {InterfaceMapEnd()};
}  // namespace

const MessageMap CCmdTarget::messageMap = {nullptr, rootMessages};
const DispatchMap CCmdTarget::dispatchMap = {nullptr, rootDispatch};
const InterfaceMap CCmdTarget::interfaceMap = {nullptr, rootInterfaces};

CCmdTarget::CCmdTarget() { m_xDispatch.owner = this; }
CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }
const DispatchMap* CCmdTarget::GetDispatchMap() const { return &dispatchMap; }
const InterfaceMap* CCmdTarget::GetInterfaceMap() const { return &interfaceMap; }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  const MessageMapEntry* e = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!e) return FALSE;
  switch (e->nSig) {
    case AfxSig_v_v:
      // A command probe (a non-null pExtra with CN_COMMAND) only asks whether a handler exists.
      if (pExtra && nCode == CN_COMMAND) return TRUE;
      (this->*e->fn.pfn_v_v)();
      return TRUE;
    case AfxSig_v_cmdui:
      (this->*e->fn.pfn_v_cmdui)(static_cast<CCmdUI*>(pExtra));
      return TRUE;
    default:
      return FALSE;
  }
}

void CCmdTarget::EnableAutomation() { m_bAutomation = TRUE; }

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef) {
  if (!m_bAutomation) return nullptr;
  if (bAddRef) ExternalAddRef();
  return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch) {
  // Only our own parts have this vtable: compare it with a part of ours.
  static XDispatch probe;
  if (!lpDispatch || *reinterpret_cast<void**>(lpDispatch) != *reinterpret_cast<void**>(&probe)) return nullptr;
  return static_cast<XDispatch*>(lpDispatch)->owner;
}

IUnknown* AfxDispatchPart(CCmdTarget* pTarget) { return pTarget->GetIDispatch(FALSE); }

ULONG CCmdTarget::ExternalAddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_dwRef)); }

ULONG CCmdTarget::ExternalRelease() {
  LONG n = InterlockedDecrement(&m_dwRef);
  if (n == 0) {
    // Guards against a Release from inside the final release.
    m_dwRef = 1;
    OnFinalRelease();
  }
  return static_cast<ULONG>(n);
}

HRESULT CCmdTarget::ExternalQueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  IUnknown* part = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    part = GetIDispatch(FALSE);
  }
  for (const InterfaceMap* map = GetInterfaceMap(); !part && map; map = map->pBaseMap) {
    for (const InterfaceMapEntry* e = map->lpEntries; e && e->piid; ++e) {
      if (IsEqualIID(iid, *e->piid)) {
        part = e->pfnGetPart(this);
        break;
      }
    }
  }
  if (!part) return E_NOINTERFACE;
  ExternalAddRef();
  *ppv = part;
  return S_OK;
}

void CCmdTarget::OnFinalRelease() { delete this; }

const DispatchMapEntry* CCmdTarget::FindDispatchEntry(const char* name, DISPID* pDispid) const {
  int level = 0;
  for (const DispatchMap* map = GetDispatchMap(); map; map = map->pBaseMap, ++level) {
    int index = 0;
    for (const DispatchMapEntry* e = map->lpEntries; e && e->lpszName; ++e, ++index) {
      if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, e->lpszName, -1) == CSTR_EQUAL) {
        if (pDispid) *pDispid = e->dispid != DISPID_UNKNOWN ? e->dispid : MAKELONG(index + 1, level);
        return e;
      }
    }
  }
  return nullptr;
}

const DispatchMapEntry* CCmdTarget::FindDispatchEntry(DISPID dispid) const {
  int level = 0;
  for (const DispatchMap* map = GetDispatchMap(); map; map = map->pBaseMap, ++level) {
    int index = 0;
    for (const DispatchMapEntry* e = map->lpEntries; e && e->lpszName; ++e, ++index) {
      DISPID assigned = e->dispid != DISPID_UNKNOWN ? e->dispid : MAKELONG(index + 1, level);
      if (assigned == dispid) return e;
    }
  }
  return nullptr;
}
