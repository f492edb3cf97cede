// COleServerDoc: a document that is also an embeddable OLE object. On disk it is a compound
// file (the document's class written into the storage, Serialize writing the "Contents"
// stream); embedded, the container's storage takes its place. Containers reach it through
// IPersistStorage, IOleObject and IDataObject (presentations drawn by the embedded item), and
// while it is active in place through IOleInPlaceObject and IOleInPlaceActiveObject.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "document.h"
#include "oleserveritem.h"

class CDocTemplate;
class COleIPFrameWnd;

class COleServerDoc : public CDocument {
 public:
  static const CRuntimeClass classCOleServerDoc;
  const CRuntimeClass* GetRuntimeClass() const override;

  COleServerDoc();
  ~COleServerDoc() override;

  static const InterfaceMap interfaceMap;
  const InterfaceMap* GetInterfaceMap() const override;

  // Files on disk are compound files (off: a plain file holds the archive).
  void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }
  // The class that the storage records and containers see; set by whoever makes documents.
  void SetClassID(REFCLSID clsid) { m_clsid = clsid; }
  const CLSID& GetClassID() const { return m_clsid; }
  // TRUE once a container gave the document its storage (InitNew or Load).
  BOOL IsEmbedded() const { return m_bEmbedded; }
  // The template whose in-place frame, menu and accelerators serve in-place activation.
  void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // The document's embedded item, made by OnGetEmbeddedItem on first use.
  COleServerItem* GetEmbeddedItem();
  virtual COleServerItem* OnGetEmbeddedItem() = 0;
  // Tells every item but pSender that the document changed; an item's OnUpdate tells the
  // containers that the aspect's presentation changed.
  void UpdateAllItems(COleServerItem* pSender, LPARAM lHint = 0, CObject* pHint = nullptr,
                      DVASPECT nDrawAspect = DVASPECT_CONTENT);
  // Containers holding data advises are told that the data changed.
  void NotifyChanged(DVASPECT nDrawAspect = DVASPECT_CONTENT);
  // Ends in-place UI activation (the container's frame gets its own UI back); without
  // bUndoable the container throws away its undo state, so the activation cannot be undone.
  // The object is edited outside-in: its in-place activation ends with its UI.
  virtual void OnDeactivateUI(BOOL bUndoable);

  // ---- In-place activation
  // Activates the object inside the container of pClientSite (its UI too when bUIActivate);
  // FALSE when the site offers no in-place activation or it failed: the caller opens the
  // object in the program's own window instead.
  BOOL ActivateInPlace(IOleClientSite* pClientSite, BOOL bUIActivate);
  // Ends the UI activation only: the container gets its menu, tools and focus back.
  void DeactivateUI(BOOL bUndoable);
  // Ends the in-place activation (its UI first): the in-place frame goes.
  void DeactivateInPlace();
  BOOL IsInPlaceActive() const { return m_pInPlaceFrame != nullptr; }
  COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
  // The user dragged the resize bar: the container is asked for the new position (container
  // window coordinates of the object itself); its SetObjectRects places the frame.
  void RequestPositionChange(LPCRECT lpPosRect);
  // The in-place frame's window went (also when the container destroyed its windows).
  void OnInPlaceFrameDestroyed(COleIPFrameWnd* pFrame);
  // Shows or hides the program's windows of the document's views (verbs Show, Open and Hide).
  // A Hide of a view in an MDI child hides that child only, and the main window too when the
  // Show brought it into sight and it shows no other child.
  virtual void OnShowDocument(BOOL bShow);
  // TRUE while a view shows in one of the program's own windows (the object is open).
  BOOL IsShownInOwnWindow() const;

  // A load replaces the document only when all of it was read: a failed one leaves the
  // document as it was.
  BOOL OnOpenDocument(const char* lpszPathName) override;
  BOOL OnSaveDocument(const char* lpszPathName) override;
  // Saves an embedded object into its container (File > Update): the container saves it
  // through its site, its advise sinks hear of the save, and only then is the object no longer
  // modified. FALSE, with the user told and the object still modified, when it was not saved.
  BOOL OnUpdateDocument();
  // Tells the containers that the object closes, cuts off their references (unless a
  // container's own Close asked for it), lets go of them and of the item, closes the views and
  // gives up the creator's reference; the last reference deletes the document.
  void OnCloseDocument() override;
  // Closes the document when nobody did and deletes it, on the owner thread of OLE.
  void OnFinalRelease() override;
  // Gives up, once, the reference that the document's creator holds from construction: a
  // class factory after handing the object to its client, or the close of the document.
  void ReleaseCreatorReference();

  // The persistent form in a storage: the "Contents" stream through Serialize, which takes
  // what it loaded into the document only once it has read all of it. Bytes after the
  // document are left unread.
  HRESULT SaveToStorage(IStorage* pStorage);
  HRESULT LoadFromStorage(IStorage* pStorage);

  // The object's IUnknown for COM calls on it (the parts' common identity).
  IUnknown* GetControllingUnknown();

 protected:
  IOleClientSite* m_lpClientSite = nullptr;
  // The container's in-place site while the object is active in place, and whether its UI is.
  IOleInPlaceSite* m_pInPlaceSite = nullptr;
  BOOL m_bUIActive = FALSE;
  COleIPFrameWnd* m_pInPlaceFrame = nullptr;

 private:
  struct XPersistStorage : IPersistStorage {
    COleServerDoc* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetClassID(CLSID* pClassID) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP InitNew(IStorage* pStg) override;
    STDMETHODIMP Load(IStorage* pStg) override;
    STDMETHODIMP Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage* pStgNew) override;
    STDMETHODIMP HandsOffStorage() override;
  };
  struct XOleObject : IOleObject {
    COleServerDoc* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override;
    STDMETHODIMP SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) override;
    STDMETHODIMP Close(DWORD dwSaveOption) override;
    STDMETHODIMP SetMoniker(DWORD dwWhichMoniker, IMoniker* pmk) override;
    STDMETHODIMP GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    STDMETHODIMP InitFromData(IDataObject* pDataObject, BOOL fCreation, DWORD dwReserved) override;
    STDMETHODIMP GetClipboardData(DWORD dwReserved, IDataObject** ppDataObject) override;
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
                        LPCRECT lprcPosRect) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override;
    STDMETHODIMP GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) override;
    STDMETHODIMP SetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHODIMP Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    STDMETHODIMP Unadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppenumAdvise) override;
    STDMETHODIMP GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE* pLogpal) override;
  };
  struct XDataObject : IDataObject {
    COleServerDoc* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    STDMETHODIMP GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
    STDMETHODIMP QueryGetData(FORMATETC* pformatetc) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
    STDMETHODIMP SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
    STDMETHODIMP DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    STDMETHODIMP DUnadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;
  };
  struct XOleInPlaceObject : IOleInPlaceObject {
    COleServerDoc* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override;
    STDMETHODIMP ReactivateAndUndo() override;
  };
  struct XOleInPlaceActiveObject : IOleInPlaceActiveObject {
    COleServerDoc* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL fActivate) override;
    STDMETHODIMP OnDocWindowActivate(BOOL fActivate) override;
    STDMETHODIMP ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow) override;
    STDMETHODIMP EnableModeless(BOOL fEnable) override;
  };
  friend IUnknown* AfxPersistStoragePart(CCmdTarget*);
  friend IUnknown* AfxOleInPlaceObjectPart(CCmdTarget*);
  friend IUnknown* AfxOleInPlaceActiveObjectPart(CCmdTarget*);
  friend IUnknown* AfxOleObjectPart(CCmdTarget*);
  friend IUnknown* AfxDataObjectPart(CCmdTarget*);

  // Drops the container's objects: site, storage, advise holders, the in-place site.
  void ReleaseContainer();
  // The UI activation of an object active in place: site, active object, shared menu, tools.
  BOOL UIActivate();
  // Forgets the embedded item, deleting it when it asked for automatic deletion.
  void ReleaseEmbeddedItem();

  XPersistStorage m_xPersistStorage;
  XOleObject m_xOleObject;
  XDataObject m_xDataObject;
  XOleInPlaceObject m_xOleInPlaceObject;
  XOleInPlaceActiveObject m_xOleInPlaceActiveObject;
  CDocTemplate* m_pDocTemplate = nullptr;
  CLSID m_clsid = CLSID_NULL;
  BOOL m_bCompoundFile = FALSE;
  BOOL m_bEmbedded = FALSE;
  BOOL m_bClosed = FALSE;
  // Set while a container's IOleObject::Close closes the document: its references stay
  // connected and end the object when it lets go of them.
  BOOL m_bClosingForCaller = FALSE;
  BOOL m_bCreatorReference = TRUE;
  COleServerItem* m_pEmbeddedItem = nullptr;
  IStorage* m_lpRootStg = nullptr;
  IOleAdviseHolder* m_pOleAdviseHolder = nullptr;
  IDataAdviseHolder* m_pDataAdviseHolder = nullptr;
};
