// COleControl's IViewObject2: the control draws its content aspect into the host's DC.
#include "olecontrol.h"

// Shared by WM_PAINT and Draw. The DC belongs to the caller, so it is only attached for the call
// to OnDraw and detached afterwards, also when OnDraw throws.
void COleControl::DrawInto(HDC hdc, const RECT& bounds, const RECT& invalid, bool restoreState) {
  // Zero means nothing to restore, either because none was asked for or because SaveDC failed.
  int saved = restoreState ? SaveDC(hdc) : 0;
  // Comes after SaveDC, so that RestoreDC removes the clip again. Without restoreState the clip
  // stays in the DC for the host to undo.
  if (GetControlFlags() & clipPaintDC) IntersectClipRect(hdc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  CDC dc;
  dc.Attach(hdc);
  try {
    OnDraw(&dc, bounds, invalid);
  } catch (...) {
    // A failed paint leaves the area as it is.
  }
  dc.Detach();
  if (saved) RestoreDC(hdc, saved);
}

STDMETHODIMP COleControl::Draw(DWORD dwDrawAspect, LONG, void* pvAspect, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                               LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!hdcDraw) return E_INVALIDARG;
  RECT bounds;
  if (lprcBounds) {
    bounds = {lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
  } else if (m_bInPlaceActive) {
    bounds = m_rcPos;  // windowless hosts may pass none while we are active
  } else {
    return E_INVALIDARG;
  }
  // A host that says it restores the DC itself lets a control that can optimise skip it.
  bool hostRestores = false;
  if (pvAspect && (GetControlFlags() & canOptimizeDraw)) {
    auto* info = static_cast<DVASPECTINFO*>(pvAspect);
    // The size is tested before the flags are read, because a caller may pass a shorter structure
    // that ends before them.
    hostRestores = info->cb >= sizeof(DVASPECTINFO) && (info->dwFlags & DVASPECTINFOFLAG_CANOPTIMIZE);
  }
  // The whole bounds count as invalid, since the host names no smaller area here.
  DrawInto(hdcDraw, bounds, bounds, !hostRestores);
  return S_OK;
}

STDMETHODIMP COleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) {
  if (ppColorSet) *ppColorSet = nullptr;
  return S_FALSE;
}

STDMETHODIMP COleControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP COleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP COleControl::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) {
  // The new sink is referenced before the old one is released, in case they are the same. There is
  // one sink at a time, and null removes it.
  if (pAdvSink) pAdvSink->AddRef();
  if (m_pViewAdviseSink) m_pViewAdviseSink->Release();
  m_pViewAdviseSink = pAdvSink;
  m_dwViewAspects = aspects;
  m_dwViewAdvf = advf;
  // ADVF_PRIMEFIRST asks for a notice straight away, so this runs only after the new sink and its
  // flags are stored.
  if (pAdvSink && (advf & ADVF_PRIMEFIRST)) InvalidateControl();
  return S_OK;
}

// Each result is optional. The sink is handed out with a reference that the caller must release.
STDMETHODIMP COleControl::GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) {
  if (pAspects) *pAspects = m_dwViewAspects;
  if (pAdvf) *pAdvf = m_dwViewAdvf;
  if (ppAdvSink) {
    *ppAdvSink = m_pViewAdviseSink;
    if (m_pViewAdviseSink) m_pViewAdviseSink->AddRef();
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel) {
  return GetExtent(dwDrawAspect, lpsizel);
}
