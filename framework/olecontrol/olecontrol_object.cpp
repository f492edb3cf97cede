// COleControl's IOleObject and IOleControl: the site, verbs, extent and advise sinks.
#include <new>
#include <vector>

#include "olecontrol.h"
#include "oleenum.h"
#include "olemodule.h"
#include "olestring.h"

// Drops only the in-place interfaces; m_pClientSite has its own lifetime in SetClientSite. The
// nulls make a repeated call harmless.
void COleControl::ReleaseSite() {
  if (m_pInPlaceFrame) m_pInPlaceFrame->Release();
  if (m_pInPlaceDoc) m_pInPlaceDoc->Release();
  if (m_pInPlaceSite) m_pInPlaceSite->Release();
  m_pInPlaceFrame = nullptr;
  m_pInPlaceDoc = nullptr;
  m_pInPlaceSite = nullptr;
}

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* pClientSite) {
  // AddRef comes before Release, so setting the same site again cannot destroy it in between.
  if (pClientSite) pClientSite->AddRef();
  if (m_pClientSite) m_pClientSite->Release();
  m_pClientSite = pClientSite;
  // Without a site the control cannot stay active. InPlaceDeactivate returns early for an inactive
  // control, so ReleaseSite is called here as well.
  if (!pClientSite) {
    InPlaceDeactivate();
    ReleaseSite();
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** ppClientSite) {
  if (!ppClientSite) return E_POINTER;
  *ppClientSite = m_pClientSite;
  if (m_pClientSite) m_pClientSite->AddRef();
  return S_OK;
}

STDMETHODIMP COleControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

// Deactivates first, then saves a modified control, then tells the sinks. OLECLOSE_PROMPTSAVE
// saves just as OLECLOSE_SAVEIFDIRTY does, without asking; OLECLOSE_NOSAVE skips the save.
STDMETHODIMP COleControl::Close(DWORD dwSaveOption) {
  if (m_bInPlaceActive) InPlaceDeactivate();
  if (m_pClientSite && m_bModified &&
      (dwSaveOption == OLECLOSE_SAVEIFDIRTY || dwSaveOption == OLECLOSE_PROMPTSAVE))
    m_pClientSite->SaveObject();
  if (m_pAdviseHolder) m_pAdviseHolder->SendOnClose();
  return S_OK;
}

STDMETHODIMP COleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
STDMETHODIMP COleControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  // Cleared even though the call fails, so the caller is not left holding a stray pointer.
  if (ppmk) *ppmk = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
STDMETHODIMP COleControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (ppDataObject) *ppDataObject = nullptr;
  return E_NOTIMPL;
}

// Standard verbs are handled first, then the control's own. Exceptions become an HRESULT here,
// because they must not cross a COM boundary.
STDMETHODIMP COleControl::DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                 LPCRECT lprcPosRect) {
  try {
    switch (iVerb) {
      case OLEIVERB_PRIMARY:
      case OLEIVERB_SHOW:
      case OLEIVERB_UIACTIVATE:
      case OLEIVERB_INPLACEACTIVATE:
        return InPlaceActivate(iVerb, pActiveSite, hwndParent, lprcPosRect);
      case OLEIVERB_HIDE:
        // The control stays in-place active and keeps its window, so a later OLEIVERB_SHOW only
        // has to show it again.
        if (m_bUIActive) UIDeactivate();
        if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
        return S_OK;
      case OLEIVERB_PROPERTIES:
        return OnProperties(lpmsg, hwndParent, lprcPosRect) ? S_OK : E_FAIL;
      default:
        break;
    }
    // The verbs of the message map are numbered from 1 in their order.
    LONG number = 1;
    // An entry answers to its position or to its own verb number, and the first match wins. With
    // three entries, iVerb 2 runs the second, unless the first has 2 as its own number. An entry
    // without a handler ends the table.
    for (const OleVerbEntry* v = GetMessageMap(); v && v->handler; ++v, ++number)
      if (iVerb == number || iVerb == v->verb) return (this->*v->handler)(lpmsg, hwndParent, lprcPosRect) ? S_OK : E_FAIL;
    // An unknown positive verb gets a success code that reports it as invalid. With two entries, 5
    // gives OLEOBJ_S_INVALIDVERB, while an unhandled negative verb gives E_NOTIMPL.
    return iVerb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
  try {
    // Each OLEVERB points into the text of a string in this vector, so the names are all collected
    // before the first pointer is taken: a push_back that reallocates could move them. The
    // pointers hold only until this function returns.
    std::vector<std::wstring> names;
    std::vector<OLEVERB> verbs;
    for (const OleVerbEntry* v = GetMessageMap(); v && v->handler; ++v) names.push_back(AfxWideFromAnsi(v->name));
    // Counts from 1 as DoVerb does, so a number picked from this list runs the entry it names.
    LONG number = 1;
    for (const std::wstring& name : names) {
      OLEVERB verb = {number++, const_cast<LPOLESTR>(name.c_str()), 0, OLEVERBATTRIB_ONCONTAINERMENU};
      verbs.push_back(verb);
    }
    return CEnumOleVerbs::Create(verbs, ppEnumOleVerb);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

STDMETHODIMP COleControl::Update() { return S_OK; }
STDMETHODIMP COleControl::IsUpToDate() { return S_OK; }
STDMETHODIMP COleControl::GetUserClassID(CLSID* pClsid) { return GetClassID(pClsid); }

STDMETHODIMP COleControl::GetUserType(DWORD, LPOLESTR* pszUserType) {
  if (!pszUserType) return E_POINTER;
  *pszUserType = nullptr;
  std::wstring name = AfxWideFromAnsi(AfxLoadAnsiString(AfxGetModuleInstance(), GetUserTypeNameID()));
  // Sends the host to the registry for the name when the resource string gives none.
  if (name.empty()) return OLE_S_USEREG;
  // Includes the terminating null: a name of 5 characters takes (5 + 1) * 2 = 12 bytes. The block
  // comes from the COM allocator because the caller frees it.
  size_t bytes = (name.size() + 1) * sizeof(wchar_t);
  *pszUserType = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*pszUserType) return E_OUTOFMEMORY;
  CopyMemory(*pszUserType, name.c_str(), bytes);
  return S_OK;
}

STDMETHODIMP COleControl::SetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!psizel) return E_POINTER;
  if (psizel->cx <= 0 || psizel->cy <= 0) return E_INVALIDARG;
  // Only a real change marks the control as modified, so a host that repeats the current size
  // causes no needless save.
  if (psizel->cx != m_sizeExtent.cx || psizel->cy != m_sizeExtent.cy) {
    m_sizeExtent = *psizel;
    SetModifiedFlag();
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!psizel) return E_POINTER;
  *psizel = m_sizeExtent;
  return S_OK;
}

STDMETHODIMP COleControl::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) {
  // The holder is made at the first subscription; the other advise methods treat a null holder as
  // having no connections.
  if (!m_pAdviseHolder) {
    HRESULT hr = CreateOleAdviseHolder(&m_pAdviseHolder);
    if (FAILED(hr)) return hr;
  }
  return m_pAdviseHolder->Advise(pAdvSink, pdwConnection);
}

STDMETHODIMP COleControl::Unadvise(DWORD dwConnection) {
  return m_pAdviseHolder ? m_pAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (!ppenumAdvise) return E_POINTER;
  *ppenumAdvise = nullptr;
  // With no subscribers this succeeds with a null enumerator, so callers must test the pointer.
  return m_pAdviseHolder ? m_pAdviseHolder->EnumAdvise(ppenumAdvise) : S_OK;
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  if (!pdwStatus) return E_POINTER;
  *pdwStatus = GetMiscStatus();
  return S_OK;
}

STDMETHODIMP COleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IOleControl

STDMETHODIMP COleControl::GetControlInfo(CONTROLINFO* pCI) {
  if (!pCI) return E_POINTER;
  // No mnemonics.
  pCI->hAccel = nullptr;
  pCI->cAccel = 0;
  pCI->dwFlags = 0;
  return S_OK;
}

STDMETHODIMP COleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }
STDMETHODIMP COleControl::OnAmbientPropertyChange(DISPID) { return S_OK; }

// Freezes nest: after TRUE, TRUE, FALSE the count is 1 and events are still frozen. An extra FALSE
// at zero is ignored, so the count cannot go negative.
STDMETHODIMP COleControl::FreezeEvents(BOOL bFreeze) {
  if (bFreeze)
    ++m_nFreezeEvents;
  else if (m_nFreezeEvents > 0)
    --m_nFreezeEvents;
  return S_OK;
}
