// CDRUVSrvrItem: the embedded item of a DRUV document. It draws the barcode into the
// presentations that containers cache, reports the natural size of the last drawing, and for
// the print aspect hands a fixed marker to the printer driver instead of a picture.
#pragma once
#include <windows.h>

#include "barcode_symbol.h"
#include "oleserveritem.h"

class CDRUVDoc;

// The input of the print aspect's PASSTHROUGH escape: a count, the marker text and zeros.
#pragma pack(push, 1)
struct PrintAspectRecord {
  WORD nCount;      // bytes of the text that the driver passes on
  char text[128];   // "ABCDEFG-V100", then zeros
};
#pragma pack(pop)
static_assert(sizeof(PrintAspectRecord) == 130, "PrintAspectRecord is 130 bytes");

extern const char kPrintAspectMarker[];
// The record for the marker text.
PrintAspectRecord MakePrintAspectRecord();

class CDRUVSrvrItem : public COleServerItem {
 public:
  static const CRuntimeClass classCDRUVSrvrItem;
  const CRuntimeClass* GetRuntimeClass() const override;

  // pSymbol is the document's object, borrowed.
  CDRUVSrvrItem(CDRUVDoc* pContainerDoc, CBarcodeSymbol* pSymbol);
  ~CDRUVSrvrItem() override;

  CDRUVDoc* GetDocument() const;

  // The embedded item's persistent form is the document's.
  void Serialize(CArchive& ar) override;
  // The content into the framework's metafile: the metafile's logical space is the measured
  // symbol, so that a container's rectangle stretches it.
  BOOL OnDraw(CDC* pDC, CSize& rSize) override;
  BOOL OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize) override;
  // Content: the last measured size in HIMETRIC through the screen's resolution.
  BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;

  CBarcodeSymbol* m_pSymbol;
};
