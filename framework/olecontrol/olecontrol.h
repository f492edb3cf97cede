// COleControl: the base of an ActiveX control, with the interfaces that hosts use to site,
// activate, draw, persist, script and connect to it. A derived control supplies its maps
// (dispatch, events, verbs), its property exchange and its drawing.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "cstring.h"

#include "dc.h"
#include "oleconnection.h"
#include "oletypelib.h"
#include "propexchange.h"

class COleControl;

// One property or method of the control's dispatch interface. A property lives in one data
// member of the type named by `type`; `handler` runs after a write (for a method: the method).
// A string property may have a setter instead, which checks and stores the value itself and
// returns a COM result.
struct DispatchEntry {
  const char* name;
  DISPID dispid;
  VARTYPE type;  // VT_I2, VT_I4, VT_BSTR (ANSI text in a CString); VT_EMPTY: a method
  short COleControl::*i2;
  long COleControl::*i4;
  CString COleControl::*str;
  void (COleControl::*handler)();
  bool bound;  // asks IPropertyNotifySink::OnRequestEdit first and tells OnChanged after
  HRESULT (COleControl::*setStr)(const CString& value);
};

template <class T>
DispatchEntry DispShortProperty(const char* name, DISPID dispid, short T::*member, void (T::*onChanged)()) {
  return {name, dispid, VT_I2, static_cast<short COleControl::*>(member), nullptr, nullptr,
          static_cast<void (COleControl::*)()>(onChanged), false, nullptr};
}
template <class T>
DispatchEntry DispLongProperty(const char* name, DISPID dispid, long T::*member, void (T::*onChanged)()) {
  return {name, dispid, VT_I4, nullptr, static_cast<long COleControl::*>(member), nullptr,
          static_cast<void (COleControl::*)()>(onChanged), false, nullptr};
}
template <class T>
DispatchEntry DispStringProperty(const char* name, DISPID dispid, CString T::*member,
                                 void (T::*onChanged)()) {
  return {name, dispid, VT_BSTR, nullptr, nullptr, static_cast<CString COleControl::*>(member),
          static_cast<void (COleControl::*)()>(onChanged), false, nullptr};
}
template <class T>
DispatchEntry DispStringProperty(const char* name, DISPID dispid, CString T::*member,
                                 HRESULT (T::*setter)(const CString&)) {
  return {name, dispid, VT_BSTR, nullptr, nullptr, static_cast<CString COleControl::*>(member), nullptr, false,
          static_cast<HRESULT (COleControl::*)(const CString&)>(setter)};
}
template <class T>
DispatchEntry DispMethod(const char* name, DISPID dispid, void (T::*method)()) {
  return {name, dispid, VT_EMPTY, nullptr, nullptr, nullptr, static_cast<void (COleControl::*)()>(method),
          false, nullptr};
}
// The stock Text property (DISPID_TEXT), kept by the base.
DispatchEntry DispStockText();
// Ends a dispatch map.
inline DispatchEntry DispEnd() { return {nullptr, 0, VT_EMPTY, nullptr, nullptr, nullptr, nullptr, false, nullptr}; }

// One event of the event interface; `params` lists the argument types, ended by VT_EMPTY.
struct EventEntry {
  const char* name;
  DISPID dispid;
  const VARTYPE* params;
};

// One OLE verb of the control's message map; the table ends with a NULL handler.
struct OleVerbEntry {
  LONG verb;
  const char* name;
  BOOL (COleControl::*handler)(LPMSG msg, HWND hwndParent, LPCRECT rect);
};

class COleControl : public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IViewObject2,
                    public IPersistStreamInit,
                    public IPersistPropertyBag,
                    public IPersistStorage,
                    public IDispatch,
                    public IConnectionPointContainer,
                    public IProvideClassInfo2,
                    public ISpecifyPropertyPages {
 public:
  // Flags of GetControlFlags.
  enum ControlFlags {
    fastBeginPaint = 0x0001,
    clipPaintDC = 0x0002,
    pointerInactive = 0x0004,
    noFlickerActivate = 0x0008,
    windowlessActivate = 0x0010,
    canOptimizeDraw = 0x0020,
  };

  COleControl();
  virtual ~COleControl();
  COleControl(const COleControl&) = delete;
  COleControl& operator=(const COleControl&) = delete;

  // For class factories: the object's own IUnknown after it is hooked to its outer object
  // (NULL: not aggregated). The caller owns the one reference that a new object has.
  IUnknown* InitAggregation(IUnknown* outer);

  // ---- What a derived control overrides.
  virtual UINT GetTypeInfoCount();
  virtual CTypeLibCache* GetTypeLibCache();
  virtual HRESULT GetTypeLib(LCID lcid, LPTYPELIB* ppTypeLib);
  virtual const OleVerbEntry* GetMessageMap() const;
  virtual const DispatchEntry* GetDispatchMap() const;
  virtual const EventEntry* GetEventMap() const;
  // The base exchanges the extent and the stock properties; a control exchanges its version
  // first, then calls the base, then its own properties.
  virtual void DoPropExchange(CPropExchange* pPX);
  virtual void OnResetState();
  virtual void OnDraw(CDC* pdc, const RECT& rcBounds, const RECT& rcInvalid);
  STDMETHODIMP GetClassID(LPCLSID pClassID) override;  // IPersist
  virtual DWORD GetControlFlags();
  virtual LPCLSID GetPropPageIDs(ULONG& cPropPages);
  virtual UINT GetUserTypeNameID();
  virtual DWORD GetMiscStatus();
  virtual void OnTextChanged();

  // ---- Services for a derived control.
  void InitializeIIDs(const IID* piidPrimary, const IID* piidEvents);
  void SetModifiedFlag(BOOL bModified = TRUE);
  BOOL IsModified() const { return m_bModified; }
  // Raises an event of the event map to every connected sink. Arguments follow the event's
  // parameter types: VT_BSTR as const char* (ANSI), VT_I4 as long, VT_I2 as int.
  void FireEvent(DISPID dispid, ...);
  // Asks the host, through the site, to give the control this size in device pixels.
  BOOL SetControlSize(int cx, int cy);
  void GetControlSize(int* pcx, int* pcy) const;
  void InvalidateControl(const RECT* rect = nullptr);
  BOOL BoundPropertyRequestEdit(DISPID dispid);
  void BoundPropertyChanged(DISPID dispid);
  BOOL ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert = TRUE);
  void ExchangeExtent(CPropExchange* pPX);
  void ExchangeStockProps(CPropExchange* pPX);
  // The Properties verb: the host's property frame over GetPropPageIDs.
  BOOL OnProperties(LPMSG msg, HWND hwndParent, LPCRECT rect);
  const CString& InternalGetText() const { return m_strText; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  IOleClientSite* GetClientSite() const { return m_pClientSite; }
  // A window to parent dialogs on: the control's, the in-place site's, or none.
  HWND GetParentForDialogs() const;

  // ---- IUnknown (delegating to the outer object when aggregated)
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // ---- IOleObject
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

  // ---- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override;
  STDMETHODIMP ReactivateAndUndo() override;
  STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL fActivate) override;
  STDMETHODIMP OnDocWindowActivate(BOOL fActivate) override;
  STDMETHODIMP ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow) override;
  STDMETHODIMP EnableModeless(BOOL fEnable) override;

  // ---- IOleControl
  STDMETHODIMP GetControlInfo(CONTROLINFO* pCI) override;
  STDMETHODIMP OnMnemonic(MSG* pMsg) override;
  STDMETHODIMP OnAmbientPropertyChange(DISPID dispID) override;
  STDMETHODIMP FreezeEvents(BOOL bFreeze) override;

  // ---- IViewObject2
  STDMETHODIMP Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcTargetDev,
                    HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                    BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR dwContinue), ULONG_PTR dwContinue) override;
  STDMETHODIMP GetColorSet(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd,
                           HDC hicTargetDev, LOGPALETTE** ppColorSet) override;
  STDMETHODIMP Freeze(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DWORD* pdwFreeze) override;
  STDMETHODIMP Unfreeze(DWORD dwFreeze) override;
  STDMETHODIMP SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) override;
  STDMETHODIMP GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) override;
  STDMETHODIMP GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd, LPSIZEL lpsizel) override;

  // ---- IPersistStreamInit, IPersistPropertyBag, IPersistStorage
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP Load(LPSTREAM pStm) override;
  STDMETHODIMP Save(LPSTREAM pStm, BOOL fClearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* pCbSize) override;
  STDMETHODIMP InitNew() override;
  STDMETHODIMP Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) override;
  STDMETHODIMP Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) override;
  STDMETHODIMP InitNew(IStorage* pStg) override;
  STDMETHODIMP Load(IStorage* pStg) override;
  STDMETHODIMP Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
  STDMETHODIMP SaveCompleted(IStorage* pStgNew) override;
  STDMETHODIMP HandsOffStorage() override;

  // ---- IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // ---- IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  // ---- IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** ppTI) override;
  STDMETHODIMP GetGUID(DWORD dwGuidKind, GUID* pGUID) override;

  // ---- ISpecifyPropertyPages
  STDMETHODIMP GetPages(CAUUID* pPages) override;

 protected:
  friend DispatchEntry DispStockText();
  CString m_strText;  // the stock Text property

 private:
  // The object's own IUnknown, which an aggregating outer object holds.
  struct InnerUnknown : IUnknown {
    COleControl* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
  };
  HRESULT InternalQueryInterface(REFIID riid, void** ppv);

  HRESULT GetTypeInfoOfGuid(LCID lcid, REFGUID guid, ITypeInfo** ppTI);
  const DispatchEntry* FindDispatchEntry(DISPID dispid) const;
  HRESULT GetProperty(const DispatchEntry& entry, VARIANT* result);
  HRESULT SetProperty(const DispatchEntry& entry, const VARIANT& value);

  // DoPropExchange with its failures as a COM result.
  HRESULT RunExchange(CPropExchange& px);
  HRESULT LoadFrom(CPropExchange& px);
  HRESULT SaveTo(CPropExchange& px, BOOL fClearDirty);

  HRESULT InPlaceActivate(LONG iVerb, IOleClientSite* site, HWND hwndParent, LPCRECT posRect);
  HRESULT UIActivate();
  BOOL CreateControlWindow(HWND parent, const RECT& pos, const RECT& clip);
  void DestroyControlWindow();
  void ReleaseSite();
  void DrawInto(HDC hdc, const RECT& bounds, const RECT& invalid, bool restoreState);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  LONG m_refs = 1;
  InnerUnknown m_inner;
  IUnknown* m_pOuter;  // the controlling unknown: the outer object, or m_inner

  const IID* m_piidPrimary = nullptr;
  const IID* m_piidEvents = nullptr;
  CConnectionPoint m_eventPoint;
  CConnectionPoint m_propNotifyPoint;

  IOleClientSite* m_pClientSite = nullptr;
  IOleAdviseHolder* m_pAdviseHolder = nullptr;
  IAdviseSink* m_pViewAdviseSink = nullptr;
  DWORD m_dwViewAspects = 0;
  DWORD m_dwViewAdvf = 0;

  IOleInPlaceSite* m_pInPlaceSite = nullptr;
  IOleInPlaceFrame* m_pInPlaceFrame = nullptr;
  IOleInPlaceUIWindow* m_pInPlaceDoc = nullptr;
  bool m_bInPlaceActive = false;
  bool m_bUIActive = false;
  HWND m_hWnd = nullptr;
  RECT m_rcPos = {0, 0, 0, 0};

  SIZEL m_sizeExtent;  // HIMETRIC
  BOOL m_bModified = FALSE;
  int m_nFreezeEvents = 0;
};

// Device pixels <-> HIMETRIC at the screen's resolution.
SIZEL AfxHimetricFromPixels(int cx, int cy);
void AfxPixelsFromHimetric(const SIZEL& size, int* pcx, int* pcy);
