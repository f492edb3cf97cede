// COleControl's persistence: a stream, a property bag or a storage (its "Contents" stream),
// all through the control's DoPropExchange.
#include <new>

#include "olecontrol.h"

namespace {
const wchar_t kContents[] = L"Contents";
}

HRESULT COleControl::RunExchange(CPropExchange& px) {
  try {
    DoPropExchange(&px);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (px.IsOk()) return S_OK;
  return px.IsLoading() ? STG_E_READFAULT : STG_E_WRITEFAULT;
}

HRESULT COleControl::LoadFrom(CPropExchange& px) {
  // A load that fails half way must leave the control as it was: keep the present state in
  // the stream form and put it back when the load fails.
  IStream* kept = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &kept))) return E_OUTOFMEMORY;
  const SIZEL extent = m_sizeExtent;
  const BOOL modified = m_bModified;
  CStreamPropExchange keep(kept, FALSE);
  HRESULT hr = RunExchange(keep);
  if (FAILED(hr)) {
    kept->Release();
    return E_OUTOFMEMORY;  // writing to memory fails only for want of it
  }
  hr = RunExchange(px);
  if (SUCCEEDED(hr)) {
    SetModifiedFlag(FALSE);
    InvalidateControl();
  } else {
    LARGE_INTEGER zero = {};
    kept->Seek(zero, STREAM_SEEK_SET, nullptr);
    CStreamPropExchange restore(kept, TRUE);
    RunExchange(restore);
    // The extent is taken back whole, even where the exchange keeps what it cannot load.
    m_sizeExtent = extent;
    m_bModified = modified;
  }
  kept->Release();
  return hr;
}

HRESULT COleControl::SaveTo(CPropExchange& px, BOOL fClearDirty) {
  HRESULT hr = RunExchange(px);
  if (FAILED(hr)) return hr;
  if (fClearDirty) SetModifiedFlag(FALSE);
  return S_OK;
}

STDMETHODIMP COleControl::IsDirty() { return m_bModified ? S_OK : S_FALSE; }

STDMETHODIMP COleControl::InitNew() {
  try {
    OnResetState();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  SetModifiedFlag(FALSE);
  return S_OK;
}

STDMETHODIMP COleControl::Load(LPSTREAM pStm) {
  if (!pStm) return E_POINTER;
  CStreamPropExchange px(pStm, TRUE);
  return LoadFrom(px);
}

STDMETHODIMP COleControl::Save(LPSTREAM pStm, BOOL fClearDirty) {
  if (!pStm) return E_POINTER;
  CStreamPropExchange px(pStm, FALSE);
  return SaveTo(px, fClearDirty);
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* pCbSize) {
  if (!pCbSize) return E_POINTER;
  // The size of what Save would write now.
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return E_OUTOFMEMORY;
  HRESULT hr = Save(stream, FALSE);
  if (SUCCEEDED(hr)) {
    LARGE_INTEGER zero = {};
    hr = stream->Seek(zero, STREAM_SEEK_CUR, pCbSize);
  }
  stream->Release();
  return hr;
}

STDMETHODIMP COleControl::Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) {
  if (!pPropBag) return E_POINTER;
  CPropbagPropExchange px(pPropBag, pErrorLog, TRUE);
  return LoadFrom(px);
}

STDMETHODIMP COleControl::Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) {
  if (!pPropBag) return E_POINTER;
  CPropbagPropExchange px(pPropBag, nullptr, FALSE, fSaveAllProperties);
  return SaveTo(px, fClearDirty);
}

STDMETHODIMP COleControl::InitNew(IStorage* pStg) {
  if (!pStg) return E_POINTER;
  return InitNew();
}

STDMETHODIMP COleControl::Load(IStorage* pStg) {
  if (!pStg) return E_POINTER;
  IStream* stream = nullptr;
  HRESULT hr = pStg->OpenStream(kContents, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return hr;
  hr = Load(stream);
  stream->Release();
  return hr;
}

STDMETHODIMP COleControl::Save(IStorage* pStgSave, BOOL) {
  if (!pStgSave) return E_POINTER;
  IStream* stream = nullptr;
  HRESULT hr = pStgSave->CreateStream(kContents, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (FAILED(hr)) return hr;
  hr = Save(stream, TRUE);
  stream->Release();
  return hr;
}

STDMETHODIMP COleControl::SaveCompleted(IStorage*) { return S_OK; }
STDMETHODIMP COleControl::HandsOffStorage() { return S_OK; }
