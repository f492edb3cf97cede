// COleServerItem: the embedded item of a server document. It tells containers the object's
// natural size and draws the presentations that they cache: a Windows metafile per aspect,
// drawn by OnDrawEx into a metafile DC whose attribute DC describes the target device.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "archive.h"
#include "dc.h"
#include "object.h"
#include "size.h"

class COleServerDoc;

class COleServerItem : public CObject {
 public:
  static const CRuntimeClass classCOleServerItem;
  const CRuntimeClass* GetRuntimeClass() const override;

  // bAutoDelete: the document deletes the item when it lets it go.
  COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
  ~COleServerItem() override;

  COleServerDoc* GetDocument() const { return m_pDocument; }
  // Items here are always the document's embedded item; links are not served.
  BOOL IsLinkedItem() const { return FALSE; }

  // Draws the content aspect; rSize may receive the picture's size in HIMETRIC (0 by 0: the
  // framework asks OnGetExtent).
  virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
  // Draws one aspect: the content through OnDraw; other aspects are refused (FALSE).
  virtual BOOL OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize);
  // The aspect's natural size in HIMETRIC; the base knows none: 0 by 0 and FALSE.
  virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);

  // The document changed (UpdateAllItems): the base tells the containers that the aspect's
  // presentation changed.
  virtual void OnUpdate(COleServerItem* pSender, LPARAM lHint, CObject* pHint, DVASPECT nDrawAspect);

  // The aspect as a METAFILEPICT in global memory (mapping mode MM_ANISOTROPIC, the picture
  // size in HIMETRIC), drawn for the target device ptd (NULL: the screen). DV_E_DVASPECT
  // when the item refuses the aspect.
  HRESULT GetMetafileData(DWORD dwAspect, const DVTARGETDEVICE* ptd, HGLOBAL* phGlobal);

  BOOL m_bAutoDelete;

 private:
  COleServerDoc* m_pDocument;
};

// An information DC for a target device of OLE (NULL: the screen); the caller deletes it.
HDC AfxCreateTargetDeviceIC(const DVTARGETDEVICE* ptd);
