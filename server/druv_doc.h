// CDRUVDoc: the one document of DRUV. It holds one barcode (its type, its data text and, in its
// symbol object, the settings block), stores it in the "Contents" stream, offers its data
// text to automation as BARCODEDATA and edits everything in the settings dialog.
#pragma once
#include <windows.h>

#include "barcode_symbol.h"
#include "oleserverdoc.h"

class CDRUVDoc : public COleServerDoc {
 public:
  static const CRuntimeClass classCDRUVDoc;
  static CObject* CreateObject();
  const CRuntimeClass* GetRuntimeClass() const override;

  CDRUVDoc();
  ~CDRUVDoc() override;

  // The "Contents" layout: type (int16), the 60-byte settings block, the data text.
  void Serialize(CArchive& ar) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  static const DispatchMap dispatchMap;
  const DispatchMap* GetDispatchMap() const override;
  static const InterfaceMap interfaceMap;
  const InterfaceMap* GetInterfaceMap() const override;

  BOOL OnNewDocument() override;
  // Back to a new document: NW-7, no data, the object's default settings (InitNew, File New).
  void DeleteContents() override;
  COleServerItem* OnGetEmbeddedItem() override;

  // Commands 32771, 32772 and 32773: the settings dialog; on OK everything it holds comes
  // back, the document is marked modified and views and containers are told.
  void OnBarcodeEdit();
  void OnBarcodeEditButton();
  void OnBarcodeSettingsButton();
  // The object's type follows the document's.
  void SyncBarcodeType();
  // Runs after automation set BARCODEDATA; nothing is marked or redrawn.
  void OnBARCODEDATAChanged();

  short m_nBarType;       // BarcodeType
  CString m_strBarData;   // the data text; the automation property BARCODEDATA
  CBarcodeSymbol* m_pSymbol;  // owned; measures and draws the barcode
};
