// COleControl: identity, aggregation, the services a derived control calls, class information
// and property pages.
#include "olecontrol.h"

#include <new>

#include "olemodule.h"
#include "olestring.h"

namespace {
// A control's extent before any host sets one: 100 x 50 pixels.
const int kDefaultWidth = 100;
const int kDefaultHeight = 50;

// Falls back to 96 when there is no screen DC or the device reports nothing usable, so the result
// is positive and can serve as the divisor in AfxHimetricFromPixels.
int ScreenPixelsPerInch(int index) {
  HDC screen = GetDC(nullptr);
  int n = screen ? GetDeviceCaps(screen, index) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return n > 0 ? n : 96;
}
}  // namespace

// An inch is 2540 HIMETRIC units, and MulDiv rounds to the nearest. At 96 pixels per inch, 100 x
// 50 pixels become 2646 x 1323, and AfxPixelsFromHimetric turns these back into 100 x 50.
SIZEL AfxHimetricFromPixels(int cx, int cy) {
  SIZEL size;
  size.cx = MulDiv(cx, 2540, ScreenPixelsPerInch(LOGPIXELSX));
  size.cy = MulDiv(cy, 2540, ScreenPixelsPerInch(LOGPIXELSY));
  return size;
}

void AfxPixelsFromHimetric(const SIZEL& size, int* pcx, int* pcy) {
  *pcx = MulDiv(size.cx, ScreenPixelsPerInch(LOGPIXELSX), 2540);
  *pcy = MulDiv(size.cy, ScreenPixelsPerInch(LOGPIXELSY), 2540);
}

// Needs to be a friend because it takes the address of the protected m_strText. OnTextChanged is
// virtual, so the call through this member pointer reaches a derived control's override.
DispatchEntry DispStockText() {
  return {"Text", DISPID_TEXT, VT_BSTR, nullptr, nullptr, &COleControl::m_strText, &COleControl::OnTextChanged,
          true, nullptr};
}

// Until InitAggregation says otherwise, the control is its own controlling unknown. The module
// lock taken here is given back at the end of the destructor, so it spans the object's whole life.
COleControl::COleControl()
    : m_pOuter(&m_inner),
      m_eventPoint(this, IID_NULL, true),
      m_propNotifyPoint(this, IID_IPropertyNotifySink, false),
      m_sizeExtent(AfxHimetricFromPixels(kDefaultWidth, kDefaultHeight)) {
  m_inner.owner = this;
  AfxOleLockApp();
}

// The window and the in-place site go first, while the other members are still intact. The module
// is unlocked only after the last interface pointer has been released.
COleControl::~COleControl() {
  DestroyControlWindow();
  ReleaseSite();
  if (m_pClientSite) m_pClientSite->Release();
  if (m_pAdviseHolder) m_pAdviseHolder->Release();
  if (m_pViewAdviseSink) m_pViewAdviseSink->Release();
  AfxOleUnlockApp();
}

// Neither pointer gets an AddRef. The returned one carries the reference that m_refs starts with,
// and a counted reference to the outer object would form a cycle, since the outer object holds
// this one.
IUnknown* COleControl::InitAggregation(IUnknown* outer) {
  if (outer) m_pOuter = outer;
  return &m_inner;
}

// Only the pointers are kept, so both IIDs must outlive the control; static constants do. A NULL
// piidEvents means that the control has no event interface.
void COleControl::InitializeIIDs(const IID* piidPrimary, const IID* piidEvents) {
  m_piidPrimary = piidPrimary;
  m_piidEvents = piidEvents;
  m_eventPoint.SetIID(piidEvents ? *piidEvents : IID_NULL);
}

// ---- IUnknown

STDMETHODIMP COleControl::InnerUnknown::QueryInterface(REFIID riid, void** ppv) {
  return owner->InternalQueryInterface(riid, ppv);
}
// Counts on the control itself and never on the outer object, unlike COleControl::AddRef. This
// count alone decides when the control is deleted.
STDMETHODIMP_(ULONG) COleControl::InnerUnknown::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&owner->m_refs));
}
STDMETHODIMP_(ULONG) COleControl::InnerUnknown::Release() {
  LONG n = InterlockedDecrement(&owner->m_refs);
  if (n == 0) {
    // With the count at 1, a balanced AddRef and Release during destruction goes to 2 and back to
    // 1, so it cannot reach zero and delete a second time.
    owner->m_refs = 1;  // guards against re-entry while the destructor runs
    delete owner;
  }
  // Uses the local copy, because this object is a member of the owner and is gone after the
  // delete.
  return static_cast<ULONG>(n);
}

// All the control's interfaces share these three methods. Unaggregated, m_pOuter is m_inner and
// the call ends in InternalQueryInterface or m_refs; aggregated, the outer object answers, so that
// the whole has one identity and one count.
STDMETHODIMP COleControl::QueryInterface(REFIID riid, void** ppv) { return m_pOuter->QueryInterface(riid, ppv); }
STDMETHODIMP_(ULONG) COleControl::AddRef() { return m_pOuter->AddRef(); }
STDMETHODIMP_(ULONG) COleControl::Release() { return m_pOuter->Release(); }

// Each cast selects the base whose vtable matches the requested IID, so an interface added to the
// class also needs a branch here. IID_IUnknown yields m_inner, the one pointer that does not
// delegate to the outer object.
HRESULT COleControl::InternalQueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  void* p = nullptr;
  if (IsEqualIID(riid, IID_IUnknown))
    p = static_cast<IUnknown*>(&m_inner);
  else if (IsEqualIID(riid, IID_IOleObject))
    p = static_cast<IOleObject*>(this);
  else if (IsEqualIID(riid, IID_IOleInPlaceObject) || IsEqualIID(riid, IID_IOleWindow))
    p = static_cast<IOleInPlaceObject*>(this);
  else if (IsEqualIID(riid, IID_IOleInPlaceActiveObject))
    p = static_cast<IOleInPlaceActiveObject*>(this);
  else if (IsEqualIID(riid, IID_IOleControl))
    p = static_cast<IOleControl*>(this);
  else if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2))
    p = static_cast<IViewObject2*>(this);
  else if (IsEqualIID(riid, IID_IPersistStreamInit))
    p = static_cast<IPersistStreamInit*>(this);
  else if (IsEqualIID(riid, IID_IPersistStream))
    p = static_cast<IPersistStreamInit*>(this);  // the same vtable, less InitNew at the end
  else if (IsEqualIID(riid, IID_IPersist))
    p = static_cast<IPersistStreamInit*>(this);
  else if (IsEqualIID(riid, IID_IPersistPropertyBag))
    p = static_cast<IPersistPropertyBag*>(this);
  else if (IsEqualIID(riid, IID_IPersistStorage))
    p = static_cast<IPersistStorage*>(this);
  else if (IsEqualIID(riid, IID_IDispatch) || (m_piidPrimary && IsEqualIID(riid, *m_piidPrimary)))
    p = static_cast<IDispatch*>(this);
  else if (IsEqualIID(riid, IID_IConnectionPointContainer))
    p = static_cast<IConnectionPointContainer*>(this);
  else if (IsEqualIID(riid, IID_IProvideClassInfo) || IsEqualIID(riid, IID_IProvideClassInfo2))
    p = static_cast<IProvideClassInfo2*>(this);
  else if (IsEqualIID(riid, IID_ISpecifyPropertyPages))
    p = static_cast<ISpecifyPropertyPages*>(this);
  *ppv = p;
  if (!p) return E_NOINTERFACE;
  // The cast from void* works because every COM vtable starts with the IUnknown methods. The call
  // goes through the pointer being returned: m_inner counts on the control, any other interface on
  // the controlling unknown.
  static_cast<IUnknown*>(p)->AddRef();
  return S_OK;
}

// ---- Defaults of the overridables

UINT COleControl::GetTypeInfoCount() { return 0; }
// Without a cache, GetTypeInfoOfGuid calls GetTypeLib on every request.
CTypeLibCache* COleControl::GetTypeLibCache() { return nullptr; }
HRESULT COleControl::GetTypeLib(LCID, LPTYPELIB* ppTypeLib) {
  *ppTypeLib = nullptr;
  return TYPE_E_CANTLOADLIBRARY;
}
const OleVerbEntry* COleControl::GetMessageMap() const { return nullptr; }
// A NULL map is valid: the lookups in FindDispatchEntry and GetIDsOfNames then find nothing.
const DispatchEntry* COleControl::GetDispatchMap() const { return nullptr; }
const EventEntry* COleControl::GetEventMap() const { return nullptr; }

void COleControl::DoPropExchange(CPropExchange* pPX) {
  ExchangeExtent(pPX);
  ExchangeStockProps(pPX);
}

// Reset runs through DoPropExchange like loading and saving, so whatever a derived control
// exchanges there takes part without further code.
void COleControl::OnResetState() {
  CResetPropExchange px;
  DoPropExchange(&px);
  InvalidateControl();
}

void COleControl::OnDraw(CDC*, const RECT&, const RECT&) {}
// A control that does not override this also fails GetClassInfo, which looks up its type
// information by CLSID.
STDMETHODIMP COleControl::GetClassID(LPCLSID pClassID) {
  if (!pClassID) return E_POINTER;
  *pClassID = CLSID_NULL;
  return E_FAIL;
}
DWORD COleControl::GetControlFlags() { return clipPaintDC; }
LPCLSID COleControl::GetPropPageIDs(ULONG& cPropPages) {
  cPropPages = 0;
  return nullptr;
}
UINT COleControl::GetUserTypeNameID() { return 0; }
DWORD COleControl::GetMiscStatus() { return 0; }

void COleControl::OnTextChanged() { InvalidateControl(); }

// ---- Services

void COleControl::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// The caller learns only whether the exchange succeeded; the version number itself stays in the
// local.
BOOL COleControl::ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert) {
  DWORD loaded = 0;
  return pPX->ExchangeVersion(loaded, dwVersionDefault, bConvert);
}

// Works on copies so that a bad stored extent cannot replace the current one. If cx loads as 0 and
// cy as 1323, both are ignored and m_sizeExtent stays as it was.
void COleControl::ExchangeExtent(CPropExchange* pPX) {
  long cx = m_sizeExtent.cx, cy = m_sizeExtent.cy;
  SIZEL def = AfxHimetricFromPixels(kDefaultWidth, kDefaultHeight);
  PX_Long(pPX, "_ExtentX", cx, def.cx);
  PX_Long(pPX, "_ExtentY", cy, def.cy);
  if (pPX->IsLoading() && cx > 0 && cy > 0) {
    m_sizeExtent.cx = cx;
    m_sizeExtent.cy = cy;
  }
}

void COleControl::ExchangeStockProps(CPropExchange* pPX) { PX_String(pPX, "Text", m_strText, ""); }

// With a window, a NULL rect invalidates the whole client area. Without one, the view sink is told
// that the entire content changed, whatever rect says.
void COleControl::InvalidateControl(const RECT* rect) {
  if (m_hWnd) {
    InvalidateRect(m_hWnd, rect, TRUE);
  } else if (m_pViewAdviseSink && (m_dwViewAspects & DVASPECT_CONTENT)) {
    m_pViewAdviseSink->OnViewChange(DVASPECT_CONTENT, -1);
    // A sink registered with ADVF_ONLYONCE is owed a single notification, so its reference is
    // dropped after this one.
    if (m_dwViewAdvf & ADVF_ONLYONCE) {
      m_pViewAdviseSink->Release();
      m_pViewAdviseSink = nullptr;
    }
  }
}

void COleControl::GetControlSize(int* pcx, int* pcy) const { AfxPixelsFromHimetric(m_sizeExtent, pcx, pcy); }

// The new extent is stored before the host is called, because the host may call back into the
// control while it handles the request. In place at (10, 20), a size of 200 x 80 asks for the
// rectangle (10, 20, 210, 100). With no site the size is simply recorded.
BOOL COleControl::SetControlSize(int cx, int cy) {
  SIZEL size = AfxHimetricFromPixels(cx, cy);
  if (m_bInPlaceActive && m_pInPlaceSite) {
    // In place: the site owns our position; ask it for the new rectangle.
    RECT rc = {m_rcPos.left, m_rcPos.top, m_rcPos.left + cx, m_rcPos.top + cy};
    m_sizeExtent = size;
    return SUCCEEDED(m_pInPlaceSite->OnPosRectChange(&rc));
  }
  m_sizeExtent = size;
  if (m_pClientSite) return SUCCEEDED(m_pClientSite->RequestNewObjectLayout());
  return TRUE;
}

// Only S_FALSE is a veto; an error code from a sink counts as consent. After a veto no further
// sink is asked, but the loop runs on because each listed sink carries a reference that must be
// released here.
BOOL COleControl::BoundPropertyRequestEdit(DISPID dispid) {
  BOOL allowed = TRUE;
  for (IUnknown* sink : m_propNotifyPoint.GetConnections()) {
    if (allowed && static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(dispid) == S_FALSE) allowed = FALSE;
    sink->Release();
  }
  return allowed;
}

void COleControl::BoundPropertyChanged(DISPID dispid) {
  for (IUnknown* sink : m_propNotifyPoint.GetConnections()) {
    static_cast<IPropertyNotifySink*>(sink)->OnChanged(dispid);
    sink->Release();
  }
}

// The client site is the last resort and serves a control that is not active in place. The result
// can still be NULL.
HWND COleControl::GetParentForDialogs() const {
  if (m_hWnd) return m_hWnd;
  HWND hwnd = nullptr;
  if (m_pInPlaceSite) m_pInPlaceSite->GetWindow(&hwnd);
  if (!hwnd && m_pClientSite) {
    IOleWindow* window = nullptr;
    if (SUCCEEDED(m_pClientSite->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
      window->GetWindow(&hwnd);
      window->Release();
    }
  }
  return hwnd;
}

// Returns FALSE when there are no pages, when one of them cannot be created or when the frame
// fails. The array from GetPages belongs to this method and is freed on each path that follows a
// successful call.
BOOL COleControl::OnProperties(LPMSG, HWND hwndParent, LPCRECT) {
  CAUUID pages = {0, nullptr};
  if (FAILED(GetPages(&pages))) return FALSE;
  // A frame whose pages cannot be made opens empty and still reports success: make sure
  // every page exists before asking for the frame.
  bool creatable = pages.cElems > 0;
  for (ULONG i = 0; creatable && i < pages.cElems; ++i) {
    IPropertyPage* page = nullptr;
    creatable = SUCCEEDED(CoCreateInstance(pages.pElems[i], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                           reinterpret_cast<void**>(&page)));
    if (page) page->Release();
  }
  if (!creatable) {
    CoTaskMemFree(pages.pElems);
    return FALSE;
  }
  // Asks through the delegating QueryInterface, so for an aggregated control the frame's pages
  // work on the outer object rather than on the inner part.
  IUnknown* self = nullptr;
  QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self));
  std::wstring caption = AfxWideFromAnsi(AfxLoadAnsiString(AfxGetModuleInstance(), GetUserTypeNameID()));
  HRESULT hr = OleCreatePropertyFrame(hwndParent ? hwndParent : GetParentForDialogs(), 0, 0, caption.c_str(), 1,
                                      &self, pages.cElems, pages.pElems, GetUserDefaultLCID(), 0, nullptr);
  self->Release();
  CoTaskMemFree(pages.pElems);
  return SUCCEEDED(hr);
}

// ---- IProvideClassInfo2, ISpecifyPropertyPages

HRESULT COleControl::GetTypeInfoOfGuid(LCID lcid, REFGUID guid, ITypeInfo** ppTI) {
  *ppTI = nullptr;
  // A cache hit avoids loading the library. On a miss the library is loaded, handed to the cache
  // and the question put again; a control without a cache asks the library directly.
  CTypeLibCache* cache = GetTypeLibCache();
  if (cache && SUCCEEDED(cache->GetTypeInfo(lcid, guid, ppTI))) return S_OK;
  ITypeLib* typeLib = nullptr;
  HRESULT hr = GetTypeLib(lcid, &typeLib);
  if (FAILED(hr)) return hr;
  if (cache) {
    cache->Cache(lcid, typeLib);
    // Our reference goes before the cache is used again, so the cache has to hold its own.
    typeLib->Release();
    return cache->GetTypeInfo(lcid, guid, ppTI);
  }
  hr = typeLib->GetTypeInfoOfGuid(guid, ppTI);
  typeLib->Release();
  return hr;
}

STDMETHODIMP COleControl::GetClassInfo(ITypeInfo** ppTI) {
  if (!ppTI) return E_POINTER;
  CLSID clsid;
  HRESULT hr = GetClassID(&clsid);
  if (FAILED(hr)) return hr;
  return GetTypeInfoOfGuid(LOCALE_USER_DEFAULT, clsid, ppTI);
}

// A control without an event interface answers the default source kind just as it answers an
// unsupported one.
STDMETHODIMP COleControl::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
  if (!pGUID) return E_POINTER;
  if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !m_piidEvents) {
    *pGUID = GUID_NULL;
    return E_INVALIDARG;
  }
  *pGUID = *m_piidEvents;
  return S_OK;
}

STDMETHODIMP COleControl::GetPages(CAUUID* pPages) {
  if (!pPages) return E_POINTER;
  // Cleared before anything can fail, so the caller sees an empty list on each later error. The
  // count is set last, once the array is filled.
  pPages->cElems = 0;
  pPages->pElems = nullptr;
  ULONG count = 0;
  LPCLSID ids = GetPropPageIDs(count);
  if (count == 0) return S_OK;
  // The caller frees the array with CoTaskMemFree, so it gets a copy and the table from
  // GetPropPageIDs stays with the control.
  pPages->pElems = static_cast<GUID*>(CoTaskMemAlloc(count * sizeof(GUID)));
  if (!pPages->pElems) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < count; ++i) pPages->pElems[i] = ids[i];
  pPages->cElems = count;
  return S_OK;
}
