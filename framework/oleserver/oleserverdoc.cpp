#include "oleserverdoc.h"

#include "compound_file.h"
#include "olecall.h"
#include "olemodule.h"
#include "view.h"

// The null creation function means that no object can be made through this run-time class itself.
const CRuntimeClass COleServerDoc::classCOleServerDoc = {"COleServerDoc", sizeof(COleServerDoc), 0xFFFF, nullptr,
                                                         &CDocument::classCDocument};

const CRuntimeClass* COleServerDoc::GetRuntimeClass() const { return &classCOleServerDoc; }

// The casts in these functions hold only for a COleServerDoc, so the table that names them must be
// used for this class and its descendants only.
IUnknown* AfxPersistStoragePart(CCmdTarget* p) { return &static_cast<COleServerDoc*>(p)->m_xPersistStorage; }
IUnknown* AfxOleObjectPart(CCmdTarget* p) { return &static_cast<COleServerDoc*>(p)->m_xOleObject; }
IUnknown* AfxDataObjectPart(CCmdTarget* p) { return &static_cast<COleServerDoc*>(p)->m_xDataObject; }
IUnknown* AfxOleInPlaceObjectPart(CCmdTarget* p) { return &static_cast<COleServerDoc*>(p)->m_xOleInPlaceObject; }
IUnknown* AfxOleInPlaceActiveObjectPart(CCmdTarget* p) {
  return &static_cast<COleServerDoc*>(p)->m_xOleInPlaceActiveObject;
}

namespace {
// IUnknown comes last: with automation on, the object's IDispatch is its identity instead.
const InterfaceMapEntry serverDocInterfaces[] = {
    {&IID_IPersist, &AfxPersistStoragePart},
    {&IID_IPersistStorage, &AfxPersistStoragePart},
    {&IID_IOleObject, &AfxOleObjectPart},
    {&IID_IDataObject, &AfxDataObjectPart},
    {&IID_IOleWindow, &AfxOleInPlaceObjectPart},
    {&IID_IOleInPlaceObject, &AfxOleInPlaceObjectPart},
    {&IID_IOleInPlaceActiveObject, &AfxOleInPlaceActiveObjectPart},
    {&IID_IUnknown, &AfxOleObjectPart},
    InterfaceMapEnd(),
};
}  // namespace

const InterfaceMap COleServerDoc::interfaceMap = {&CCmdTarget::interfaceMap, serverDocInterfaces};

const InterfaceMap* COleServerDoc::GetInterfaceMap() const { return &interfaceMap; }

// The parts use owner without checking it, so it is set before any interface pointer can be handed
// out.
COleServerDoc::COleServerDoc() {
  m_xPersistStorage.owner = this;
  m_xOleObject.owner = this;
  m_xDataObject.owner = this;
  m_xOleInPlaceObject.owner = this;
  m_xOleInPlaceActiveObject.owner = this;
}

// After a normal close the pointers are already null and there is nothing left to release; for a
// document that was never closed, this is where they go.
COleServerDoc::~COleServerDoc() {
  ReleaseContainer();
  ReleaseEmbeddedItem();
}

// The member is cleared first, so code that runs during the deletion finds no half-destroyed item.
// An item without m_bAutoDelete belongs to someone else and is only forgotten.
void COleServerDoc::ReleaseEmbeddedItem() {
  COleServerItem* item = m_pEmbeddedItem;
  m_pEmbeddedItem = nullptr;
  if (item && item->m_bAutoDelete) delete item;
}

// Returns a borrowed pointer: the reference from the query is given back at once, so the result is
// good only while the document lives. Null when the query fails.
IUnknown* COleServerDoc::GetControllingUnknown() {
  void* unknown = nullptr;
  if (FAILED(ExternalQueryInterface(IID_IUnknown, &unknown))) return nullptr;
  ExternalRelease();
  return static_cast<IUnknown*>(unknown);
}

// The item is made at the first request and kept. If OnGetEmbeddedItem returns null, the next call
// tries again.
COleServerItem* COleServerDoc::GetEmbeddedItem() {
  if (!m_pEmbeddedItem) m_pEmbeddedItem = OnGetEmbeddedItem();
  return m_pEmbeddedItem;
}

// There is at most one item, the embedded one. It is skipped when it sent the update itself, and
// it is not created just to be told.
void COleServerDoc::UpdateAllItems(COleServerItem* pSender, LPARAM lHint, CObject* pHint, DVASPECT nDrawAspect) {
  if (m_pEmbeddedItem && m_pEmbeddedItem != pSender) m_pEmbeddedItem->OnUpdate(pSender, lHint, pHint, nDrawAspect);
}

// The aspect is not passed on: the holder knows what each sink asked for and fetches data for it
// through m_xDataObject.
void COleServerDoc::NotifyChanged(DVASPECT) {
  if (m_pDataAdviseHolder) m_pDataAdviseHolder->SendOnDataChange(&m_xDataObject, 0, 0);
}

namespace {
// The top-level window of the view when it is one of this program's; a view inside a
// container's window (in place) has none.
HWND OwnTopLevel(const CView* view) {
  // In place, the root is the container's window, normally of another process, which gives null.
  // Without a window process stays 0, which matches no running program, so the result is null as
  // well.
  HWND top = view->m_hWnd ? GetAncestor(view->m_hWnd, GA_ROOT) : nullptr;
  DWORD process = 0;
  if (top) GetWindowThreadProcessId(top, &process);
  return process == GetCurrentProcessId() ? top : nullptr;
}
}  // namespace

// IsWindowVisible also looks at the parents, so a view inside a hidden frame does not count as
// shown.
BOOL COleServerDoc::IsShownInOwnWindow() const {
  for (CView* view : m_views)
    if (OwnTopLevel(view) && IsWindowVisible(view->m_hWnd)) return TRUE;
  return FALSE;
}

namespace {
// Set on a top-level window that a Show brought into sight (one that OLE started hidden): a
// Hide takes it away again once it shows nothing else. One the user had on screen stays.
const char kShownForObject[] = "COleServerDoc.ShownForObject";

// The frontmost child of the MDI client that is on screen, other than except; NULL when none is.
HWND FrontVisibleChild(HWND client, HWND except) {
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (child != except && IsWindowVisible(child)) return child;
  return nullptr;
}

// Takes an MDI child frame out of sight. The activation goes to a child on screen first: the
// MDI client would keep the hidden one active, and the program's commands would reach it.
// Returns the child that stays on screen, NULL when none does.
HWND HideMDIChild(HWND frame) {
  HWND client = GetParent(frame);
  HWND shown = FrontVisibleChild(client, frame);
  if (shown && reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == frame)
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(shown), 0);
  ShowWindow(frame, SW_HIDE);
  return shown;
}
}  // namespace

void COleServerDoc::OnShowDocument(BOOL bShow) {
  for (CView* view : m_views) {
    HWND top = OwnTopLevel(view);
    if (!top) continue;
    HWND frame = GetParent(view->m_hWnd);
    if (bShow) {
      if (!IsWindowVisible(top)) SetPropA(top, kShownForObject, reinterpret_cast<HANDLE>(1));
      ShowWindow(top, SW_SHOW);
      // A view inside a child frame (an MDI child) shows with its frame.
      if (frame != top) ShowWindow(frame, SW_SHOW);
      continue;
    }
    // An MDI child goes alone: the main window holds other documents, the user's among them.
    // The main window follows only when it came for the object and now shows nothing.
    if (frame != top && (GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_MDICHILD) &&
        (HideMDIChild(frame) || !GetPropA(top, kShownForObject)))
      continue;
    RemovePropA(top, kShownForObject);
    ShowWindow(top, SW_HIDE);
  }
}

// Leaves the modified flag alone: OnSaveDocument clears it after the file is complete, an
// embedding only in SaveCompleted.
HRESULT COleServerDoc::SaveToStorage(IStorage* pStorage) {
  return AfxStoreContents(pStorage, [this](CArchive& ar) {
    ar.m_pDocument = this;
    Serialize(ar);
  });
}

HRESULT COleServerDoc::LoadFromStorage(IStorage* pStorage) {
  // What follows the document in the stream is not read: other writers may add to it.
  return AfxLoadContents(pStorage, [this](CArchive& ar) {
    ar.m_pDocument = this;
    Serialize(ar);
  });
}

BOOL COleServerDoc::OnOpenDocument(const char* lpszPathName) {
  if (!m_bCompoundFile) return CDocument::OnOpenDocument(lpszPathName);
  IStorage* storage = nullptr;
  HRESULT hr = AfxOpenCompoundFile(lpszPathName, &storage);
  if (SUCCEEDED(hr)) {
    hr = LoadFromStorage(storage);
    storage->Release();
  }
  if (FAILED(hr)) {
    ReportSaveLoadException(lpszPathName, hr, FALSE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL COleServerDoc::OnSaveDocument(const char* lpszPathName) {
  if (!m_bCompoundFile) return CDocument::OnSaveDocument(lpszPathName);
  // The modified flag is cleared only after this succeeds, so a failed save still counts as
  // unsaved work.
  HRESULT hr = AfxSaveCompoundFile(lpszPathName, m_clsid, [this](IStorage* storage) { return SaveToStorage(storage); });
  if (FAILED(hr)) {
    ReportSaveLoadException(lpszPathName, hr, TRUE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL COleServerDoc::OnUpdateDocument() {
  HRESULT hr = m_lpClientSite ? m_lpClientSite->SaveObject() : E_UNEXPECTED;
  if (FAILED(hr)) {
    ReportSaveLoadException(nullptr, hr, TRUE);
    return FALSE;
  }
  if (m_pOleAdviseHolder) m_pOleAdviseHolder->SendOnSave();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// Deactivation comes first because it may still need the site. Each pointer is null by the time
// its object is released, so a second call finds nothing to release twice.
void COleServerDoc::ReleaseContainer() {
  DeactivateInPlace();
  AfxReleaseAndClear(m_pInPlaceSite);
  m_bUIActive = FALSE;
  AfxReleaseAndClear(m_lpClientSite);
  AfxReleaseAndClear(m_lpRootStg);
  AfxReleaseAndClear(m_pOleAdviseHolder);
  AfxReleaseAndClear(m_pDataAdviseHolder);
}

void COleServerDoc::OnCloseDocument() {
  // The calls below can lead back here, for instance when a container answers the close notice by
  // closing the object; the flag makes the second entry harmless.
  if (m_bClosed) return;
  m_bClosed = TRUE;
  ExternalAddRef();  // alive through the containers' calls back
  if (m_pOleAdviseHolder) m_pOleAdviseHolder->SendOnClose();
  // Cuts off clients in other processes that still hold references, unless one of them is waiting
  // in Close.
  if (!m_bClosingForCaller)
    if (IUnknown* identity = GetControllingUnknown()) CoDisconnectObject(identity, 0);
  ReleaseContainer();
  ReleaseEmbeddedItem();
  const BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the references decide when the object goes
  CDocument::OnCloseDocument();
  m_bAutoDelete = bAutoDelete;
  // Uses the saved value, since the member was switched off for the base class. The reference
  // taken above keeps the document alive up to the last line, after which no member may be
  // touched.
  if (bAutoDelete) ReleaseCreatorReference();
  ExternalRelease();
}

// Gives the creator's reference back at most once. The flag is cleared before the release, which
// may delete the document.
void COleServerDoc::ReleaseCreatorReference() {
  if (!m_bCreatorReference) return;
  m_bCreatorReference = FALSE;
  ExternalRelease();
}

void COleServerDoc::OnFinalRelease() {
  // The system's RPC thread may let go of the last reference after a call it carried: the
  // document ends on the thread that runs it.
  AfxOleRunOnOwnerThread(
      [](void* p) {
        // The function captures nothing and receives the document through p, because this may run
        // later and on another thread.
        auto* doc = static_cast<COleServerDoc*>(p);
        if (!doc->m_bClosed) {
          // Released by every client before anyone closed it: close without a second release.
          doc->m_bAutoDelete = FALSE;
          doc->OnCloseDocument();
        }
        delete doc;
      },
      this);
}

// ---- IPersistStorage

STDMETHODIMP COleServerDoc::XPersistStorage::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleServerDoc::XPersistStorage::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COleServerDoc::XPersistStorage::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COleServerDoc::XPersistStorage::GetClassID(CLSID* pClassID) {
  if (!pClassID) return E_POINTER;
  *pClassID = owner->m_clsid;
  return S_OK;
}

STDMETHODIMP COleServerDoc::XPersistStorage::IsDirty() { return owner->IsModified() ? S_OK : S_FALSE; }

// A held root storage marks the object as initialised, so a second InitNew or Load is refused. The
// storage is kept only after OnNewDocument succeeded; a failed call can therefore be repeated.
STDMETHODIMP COleServerDoc::XPersistStorage::InitNew(IStorage* pStg) {
  if (!pStg) return E_POINTER;
  if (owner->m_lpRootStg) return CO_E_ALREADYINITIALIZED;
  HRESULT hr = AfxGuardedCall([this] { return owner->OnNewDocument() ? S_OK : E_FAIL; });
  if (FAILED(hr)) return hr;
  pStg->AddRef();
  owner->m_lpRootStg = pStg;
  owner->m_bEmbedded = TRUE;
  return S_OK;
}

STDMETHODIMP COleServerDoc::XPersistStorage::Load(IStorage* pStg) {
  if (!pStg) return E_POINTER;
  if (owner->m_lpRootStg) return CO_E_ALREADYINITIALIZED;
  HRESULT hr = owner->LoadFromStorage(pStg);
  if (FAILED(hr)) return hr;
  owner->SetModifiedFlag(FALSE);
  pStg->AddRef();
  owner->m_lpRootStg = pStg;
  owner->m_bEmbedded = TRUE;
  return S_OK;
}

// Writes the whole document whether or not pStgSave is the storage it was loaded from. It neither
// commits the storage, which is up to the container, nor clears the modified flag, which waits for
// SaveCompleted.
STDMETHODIMP COleServerDoc::XPersistStorage::Save(IStorage* pStgSave, BOOL fSameAsLoad) {
  if (!pStgSave) return E_POINTER;
  // The class id in the storage tells the container later which server to start for the object.
  HRESULT hr = WriteClassStg(pStgSave, owner->m_clsid);
  if (SUCCEEDED(hr)) hr = owner->SaveToStorage(pStgSave);
  return hr;
}

STDMETHODIMP COleServerDoc::XPersistStorage::SaveCompleted(IStorage* pStgNew) {
  if (pStgNew) {
    // The new storage is referenced before the old one is released, as both may be the same. With
    // a null argument the document keeps the storage it has.
    pStgNew->AddRef();
    AfxReleaseAndClear(owner->m_lpRootStg);
    owner->m_lpRootStg = pStgNew;
  }
  owner->SetModifiedFlag(FALSE);
  if (owner->m_pOleAdviseHolder) owner->m_pOleAdviseHolder->SendOnSave();
  return S_OK;
}

// Lets the container move or replace the storage; SaveCompleted then hands the document the one to
// use from there on.
STDMETHODIMP COleServerDoc::XPersistStorage::HandsOffStorage() {
  AfxReleaseAndClear(owner->m_lpRootStg);
  return S_OK;
}

// ---- IOleObject

STDMETHODIMP COleServerDoc::XOleObject::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleServerDoc::XOleObject::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COleServerDoc::XOleObject::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COleServerDoc::XOleObject::SetClientSite(IOleClientSite* pClientSite) {
  // The new site is referenced before the old one goes, so setting the same site again cannot
  // destroy it. Null just removes the site.
  if (pClientSite) pClientSite->AddRef();
  AfxReleaseAndClear(owner->m_lpClientSite);
  owner->m_lpClientSite = pClientSite;
  return S_OK;
}

// Having no site is not an error: the caller gets S_OK and a null pointer.
STDMETHODIMP COleServerDoc::XOleObject::GetClientSite(IOleClientSite** ppClientSite) {
  if (!ppClientSite) return E_POINTER;
  *ppClientSite = owner->m_lpClientSite;
  if (*ppClientSite) (*ppClientSite)->AddRef();
  return S_OK;
}

STDMETHODIMP COleServerDoc::XOleObject::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP COleServerDoc::XOleObject::Close(DWORD dwSaveOption) {
  // A modified object asks its container to save it first, unless told not to.
  if (dwSaveOption != OLECLOSE_NOSAVE && owner->IsModified() && owner->m_lpClientSite) {
    HRESULT hr = owner->m_lpClientSite->SaveObject();
    // Only OLECLOSE_SAVEIFDIRTY keeps the object open when the container could not save.
    // OLECLOSE_PROMPTSAVE asks the user nothing here: it tries to save as well, but closes in any
    // case.
    if (FAILED(hr) && dwSaveOption == OLECLOSE_SAVEIFDIRTY) return hr;
  }
  // The document closes; the caller's references keep the object until it lets go. They are
  // not cut off here: the object would then end on the system's RPC thread after this call,
  // and a program that OLE started would end while the call and the caller's next one, its
  // release, were still on their way.
  return AfxGuardedCall([this] {
    // The user interface is taken down while the site is still held; OnCloseDocument releases it.
    owner->OnDeactivateUI(FALSE);
    owner->m_bClosingForCaller = TRUE;
    owner->OnCloseDocument();
    owner->m_bClosingForCaller = FALSE;
    return S_OK;
  });
}

STDMETHODIMP COleServerDoc::XOleObject::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP COleServerDoc::XOleObject::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (!ppmk) return E_POINTER;
  *ppmk = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP COleServerDoc::XOleObject::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP COleServerDoc::XOleObject::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (!ppDataObject) return E_POINTER;
  *ppDataObject = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP COleServerDoc::XOleObject::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND,
                                               LPCRECT) {
  // The site given with the call wins over the stored one. Both may be null, so each use below
  // checks.
  IOleClientSite* site = pActiveSite ? pActiveSite : owner->m_lpClientSite;
  // The registered verbs: 0 edits (in place where the container can), 1 opens.
  const LONG kOpenVerb = 1;
  // Shows the document in the program's own window. An in-place session is ended first, so that
  // the object is not active in two places; then the container is told to show it and to mark it
  // as open.
  auto open = [&] {
    owner->DeactivateInPlace();
    owner->OnShowDocument(TRUE);
    if (site) {
      site->ShowObject();
      site->OnShowWindow(TRUE);
    }
    return S_OK;
  };
  switch (iVerb) {
    case OLEIVERB_HIDE:
      return AfxGuardedCall([&] {
        // An object active in place has no window of its own to hide, so ending the session is
        // enough and the site gets no OnShowWindow.
        if (owner->IsInPlaceActive()) {
          owner->DeactivateInPlace();
          return S_OK;
        }
        owner->OnShowDocument(FALSE);
        if (site) site->OnShowWindow(FALSE);
        return S_OK;
      });
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      // Tries in-place activation first and opens a window when there is no site or the container
      // declines. The second argument asks for menus and toolbars too: it is false for
      // OLEIVERB_INPLACEACTIVATE alone, so verb 0 activates with the user interface.
      return AfxGuardedCall([&] {
        // An object open in the program's window stays there.
        if (site && !owner->IsShownInOwnWindow() && owner->ActivateInPlace(site, iVerb != OLEIVERB_INPLACEACTIVATE))
          return S_OK;
        return open();
      });
    case OLEIVERB_OPEN:
    case kOpenVerb:
      return AfxGuardedCall(open);
    default:
      // Unknown negative verbs are refused as not implemented. An unknown positive one, such as 2,
      // gets OLEOBJ_S_INVALIDVERB, which is a success code, so callers must compare it explicitly.
      return iVerb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

STDMETHODIMP COleServerDoc::XOleObject::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
  if (!ppEnumOleVerb) return E_POINTER;
  *ppEnumOleVerb = nullptr;
  // Sends the caller to the registry, where the server's verbs are listed. GetUserType and
  // GetMiscStatus answer the same way.
  return OLE_S_USEREG;
}

STDMETHODIMP COleServerDoc::XOleObject::Update() { return S_OK; }
STDMETHODIMP COleServerDoc::XOleObject::IsUpToDate() { return S_OK; }

STDMETHODIMP COleServerDoc::XOleObject::GetUserClassID(CLSID* pClsid) {
  if (!pClsid) return E_POINTER;
  *pClsid = owner->m_clsid;
  return S_OK;
}

STDMETHODIMP COleServerDoc::XOleObject::GetUserType(DWORD, LPOLESTR* pszUserType) {
  if (!pszUserType) return E_POINTER;
  *pszUserType = nullptr;
  return OLE_S_USEREG;
}

// The container cannot resize the object; its size comes from the item in GetExtent.
STDMETHODIMP COleServerDoc::XOleObject::SetExtent(DWORD, SIZEL*) { return E_FAIL; }

// IOleObject expects HIMETRIC units and nothing is converted here, so the item's OnGetExtent has
// to deliver them. The call creates the item if there is none yet.
STDMETHODIMP COleServerDoc::XOleObject::GetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
  if (!psizel) return E_POINTER;
  COleServerItem* item = owner->GetEmbeddedItem();
  CSize size;
  if (!item || !item->OnGetExtent(static_cast<DVASPECT>(dwDrawAspect), size)) return E_FAIL;
  psizel->cx = size.cx;
  psizel->cy = size.cy;
  return S_OK;
}

// The holder is created with the first connection; until then closing and saving have nobody to
// notify.
STDMETHODIMP COleServerDoc::XOleObject::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) {
  if (!owner->m_pOleAdviseHolder) {
    HRESULT hr = CreateOleAdviseHolder(&owner->m_pOleAdviseHolder);
    if (FAILED(hr)) return hr;
  }
  return owner->m_pOleAdviseHolder->Advise(pAdvSink, pdwConnection);
}

STDMETHODIMP COleServerDoc::XOleObject::Unadvise(DWORD dwConnection) {
  // Without a holder no connection was ever given out, so any number is unknown.
  return owner->m_pOleAdviseHolder ? owner->m_pOleAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleServerDoc::XOleObject::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (!ppenumAdvise) return E_POINTER;
  *ppenumAdvise = nullptr;
  return owner->m_pOleAdviseHolder ? owner->m_pOleAdviseHolder->EnumAdvise(ppenumAdvise) : E_FAIL;
}

STDMETHODIMP COleServerDoc::XOleObject::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  if (!pdwStatus) return E_POINTER;
  *pdwStatus = 0;
  return OLE_S_USEREG;
}

STDMETHODIMP COleServerDoc::XOleObject::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IDataObject: presentations of the embedded item as Windows metafiles.

namespace {
// tymed is a set of bits, so a caller may offer other media as well, as long as TYMED_MFPICT is
// among them. An lindex of -1 asks for the whole picture. The aspect is not judged here but left
// to the item.
bool IsMetafileRequest(const FORMATETC* f) {
  return f->cfFormat == CF_METAFILEPICT && (f->tymed & TYMED_MFPICT) && f->lindex == -1;
}
}  // namespace

STDMETHODIMP COleServerDoc::XDataObject::QueryInterface(REFIID riid, void** ppv) {
  return owner->ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleServerDoc::XDataObject::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COleServerDoc::XDataObject::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COleServerDoc::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
  if (!pformatetcIn || !pmedium) return E_POINTER;
  // The medium is emptied before the first failure exit, so the caller never finds stale handles
  // in it.
  ZeroMemory(pmedium, sizeof *pmedium);
  if (!IsMetafileRequest(pformatetcIn)) return DV_E_FORMATETC;
  HGLOBAL picture = nullptr;
  HRESULT hr = AfxGuardedCall([&] {
    COleServerItem* item = owner->GetEmbeddedItem();
    return item ? item->GetMetafileData(pformatetcIn->dwAspect, pformatetcIn->ptd, &picture) : E_OUTOFMEMORY;
  });
  if (FAILED(hr)) return hr;
  pmedium->tymed = TYMED_MFPICT;
  pmedium->hMetaFilePict = picture;
  // With no release object, the picture belongs to the caller, and ReleaseStgMedium frees it.
  pmedium->pUnkForRelease = nullptr;
  return S_OK;
}

STDMETHODIMP COleServerDoc::XDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }

STDMETHODIMP COleServerDoc::XDataObject::QueryGetData(FORMATETC* pformatetc) {
  if (!pformatetc) return E_POINTER;
  // Applies the same test as GetData without drawing, so GetData can still fail after a yes, for
  // example when there is no item.
  return IsMetafileRequest(pformatetc) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleServerDoc::XDataObject::GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) {
  if (!pformatectIn || !pformatetcOut) return E_POINTER;
  *pformatetcOut = *pformatectIn;
  // The copy above shares the caller's device pointer; clearing it keeps the caller from freeing
  // the same block twice.
  pformatetcOut->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleServerDoc::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

STDMETHODIMP COleServerDoc::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) {
  if (!ppenumFormatEtc) return E_POINTER;
  *ppenumFormatEtc = nullptr;
  // The formats that can be fetched are looked up in the registry; as SetData takes nothing, the
  // other direction has no list.
  return dwDirection == DATADIR_GET ? OLE_S_USEREG : E_NOTIMPL;
}

STDMETHODIMP COleServerDoc::XDataObject::DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                                 DWORD* pdwConnection) {
  // A container that watches the data watches the embedded item: it has to exist to tell.
  HRESULT hr = AfxGuardedCall([this] { return owner->GetEmbeddedItem() ? S_OK : E_OUTOFMEMORY; });
  // One holder serves all connections and is the one NotifyChanged uses. It is not created when
  // the item could not be made.
  if (SUCCEEDED(hr) && !owner->m_pDataAdviseHolder) hr = CreateDataAdviseHolder(&owner->m_pDataAdviseHolder);
  if (FAILED(hr)) return hr;
  // The part passes itself as the data source, because the holder may fetch data at once for a
  // sink that wants a first notice.
  return owner->m_pDataAdviseHolder->Advise(this, pformatetc, advf, pAdvSink, pdwConnection);
}

STDMETHODIMP COleServerDoc::XDataObject::DUnadvise(DWORD dwConnection) {
  return owner->m_pDataAdviseHolder ? owner->m_pDataAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleServerDoc::XDataObject::EnumDAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (!ppenumAdvise) return E_POINTER;
  *ppenumAdvise = nullptr;
  // The output is already null when there is no holder, so the failure leaves the caller nothing
  // to release.
  return owner->m_pDataAdviseHolder ? owner->m_pDataAdviseHolder->EnumAdvise(ppenumAdvise) : E_FAIL;
}
