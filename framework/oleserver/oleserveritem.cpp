#include "oleserveritem.h"

#include <new>

#include "oleserverdoc.h"

const CRuntimeClass COleServerItem::classCOleServerItem = {"COleServerItem", sizeof(COleServerItem), 0xFFFF,
                                                           nullptr, &CObject::classCObject};

const CRuntimeClass* COleServerItem::GetRuntimeClass() const { return &classCOleServerItem; }

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete), m_pDocument(pServerDoc) {}

COleServerItem::~COleServerItem() = default;

BOOL COleServerItem::OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize) {
  if (nDrawAspect != DVASPECT_CONTENT) return FALSE;
  return OnDraw(pDC, rSize);
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize& rSize) {
  rSize = CSize(0, 0);
  return FALSE;
}

void COleServerItem::OnUpdate(COleServerItem*, LPARAM, CObject*, DVASPECT nDrawAspect) {
  if (m_pDocument) m_pDocument->NotifyChanged(nDrawAspect);
}

HDC AfxCreateTargetDeviceIC(const DVTARGETDEVICE* ptd) {
  if (!ptd) return CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  const BYTE* base = reinterpret_cast<const BYTE*>(ptd);
  auto name = [&](WORD offset) { return offset ? reinterpret_cast<LPCWSTR>(base + offset) : nullptr; };
  const DEVMODEW* mode = ptd->tdExtDevmodeOffset ? reinterpret_cast<const DEVMODEW*>(base + ptd->tdExtDevmodeOffset)
                                                 : nullptr;
  return CreateICW(name(ptd->tdDriverNameOffset), name(ptd->tdDeviceNameOffset), name(ptd->tdPortNameOffset), mode);
}

HRESULT COleServerItem::GetMetafileData(DWORD dwAspect, const DVTARGETDEVICE* ptd, HGLOBAL* phGlobal) {
  if (!phGlobal) return E_POINTER;
  *phGlobal = nullptr;
  HDC attrib = AfxCreateTargetDeviceIC(ptd);
  if (!attrib) return E_FAIL;
  HDC meta = CreateMetaFileA(nullptr);
  if (!meta) {
    DeleteDC(attrib);
    return E_OUTOFMEMORY;
  }
  CDC dc;
  dc.m_hDC = meta;
  dc.m_hAttribDC = attrib;
  CSize size(0, 0);
  BOOL drawn = FALSE;
  try {
    drawn = OnDrawEx(&dc, static_cast<DVASPECT>(dwAspect), size);
  } catch (CException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  dc.m_hDC = nullptr;
  dc.m_hAttribDC = nullptr;
  HMETAFILE hmf = CloseMetaFile(meta);
  DeleteDC(attrib);
  if (!hmf) return E_OUTOFMEMORY;
  if (!drawn) {
    DeleteMetaFile(hmf);
    return DV_E_DVASPECT;
  }
  // A drawing that gave no size takes the item's natural size for its aspect.
  if (size.cx == 0 || size.cy == 0) OnGetExtent(static_cast<DVASPECT>(dwAspect), size);

  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
  METAFILEPICT* pict = global ? static_cast<METAFILEPICT*>(GlobalLock(global)) : nullptr;
  if (!pict) {
    if (global) GlobalFree(global);
    DeleteMetaFile(hmf);
    return E_OUTOFMEMORY;
  }
  pict->mm = MM_ANISOTROPIC;
  pict->xExt = size.cx;
  pict->yExt = size.cy;
  pict->hMF = hmf;
  GlobalUnlock(global);
  *phGlobal = global;
  return S_OK;
}
