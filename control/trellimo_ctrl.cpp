// CTrellimoCtrl: creation, registration, type information, maps, properties and persistence.
#include "trellimo_ctrl.h"

#include <new>

#include "quovet_ids.h"
#include "registry.h"
#include "resource.h"
#include "trellimo_app.h"

static_assert(kTrellimoMiscStatus == 0x20191, "misc status of the control");

namespace {
const char kProgID[] = "TRELLIMO.TrellimoCtrl.1";
const short kLastSettableType = 11;  // Data Matrix; UPC-A and UPC-E only come from stored state
const DWORD kVersion = MAKELONG(_wVerMinor, _wVerMajor);

CTypeLibCache g_typeLibCache;

const CLSID kPropPages[] = {CLSID_TrellimoPropPage};

const VARTYPE kSizeErrorParams[] = {VT_BSTR, VT_I4, VT_I4, VT_EMPTY};
const EventEntry kEventMap[] = {
    {"SizeError", eventidSizeError, kSizeErrorParams},
    {nullptr, 0, nullptr},
};

const OleVerbEntry kMessageMap[] = {
    {OLEIVERB_PROPERTIES, "&Properties...", &COleControl::OnProperties},
    {0, nullptr, nullptr},
};

const DispatchEntry kDispatchMap[] = {
    DispShortProperty("BARTYPE", 1, &CTrellimoCtrl::BARTYPE, &CTrellimoCtrl::OnBARTYPEChanged),
    DispShortProperty("RESOLUTION", 2, &CTrellimoCtrl::RESOLUTION, &CTrellimoCtrl::OnPropertyChanged),
    DispShortProperty("ROTATION", 3, &CTrellimoCtrl::ROTATION, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM1", 4, &CTrellimoCtrl::PARAM1, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM2", 5, &CTrellimoCtrl::PARAM2, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM3", 6, &CTrellimoCtrl::PARAM3, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM4", 7, &CTrellimoCtrl::PARAM4, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM5", 8, &CTrellimoCtrl::PARAM5, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM6", 9, &CTrellimoCtrl::PARAM6, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM7", 10, &CTrellimoCtrl::PARAM7, &CTrellimoCtrl::OnPropertyChanged),
    DispLongProperty("PARAM8", 11, &CTrellimoCtrl::PARAM8, &CTrellimoCtrl::OnPropertyChanged),
    DispShortProperty("QRLEVEL", 12, &CTrellimoCtrl::QRLEVEL, &CTrellimoCtrl::OnPropertyChanged),
    DispStringProperty("POSTID", 13, &CTrellimoCtrl::POSTID, &CTrellimoCtrl::SetPOSTID),
    DispStockText(),
    DispMethod("AboutBox", DISPID_ABOUTBOX, &CTrellimoCtrl::AboutBox),
    DispEnd(),
};

// The longest prefix of text that fits the POSTID field, without splitting a double-byte
// character.
CString FitPostId(const CString& text) {
  if (text.GetLength() <= kMaxPostIdLength) return text;
  int n = 0;
  while (n < kMaxPostIdLength) {
    int step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) ? 2 : 1;
    if (n + step > kMaxPostIdLength) break;
    n += step;
  }
  return text.Left(n);
}
}  // namespace

// ---- Creation and registration

CTrellimoCtrl::CTrellimoCtrlFactory CTrellimoCtrl::factory;

CTrellimoCtrl::CTrellimoCtrlFactory::CTrellimoCtrlFactory()
    : COleObjectFactory(CLSID_Trellimo, &CTrellimoCtrl::CreateObject, FALSE, kProgID) {}

BOOL CTrellimoCtrl::CTrellimoCtrlFactory::UpdateRegistry(BOOL bRegister) {
  if (bRegister)
    return AfxOleRegisterControlClass(theApp.m_hInstance, CLSID_Trellimo, kProgID, IDS_TRELLIMO, IDB_TRELLIMO,
                                      afxRegApartmentThreading, kTrellimoMiscStatus, LIBID_TRELLIMOLib, _wVerMajor,
                                      _wVerMinor);
  return AfxOleUnregisterClass(CLSID_Trellimo, kProgID);
}

HRESULT CTrellimoCtrl::CreateObject(IUnknown* outer, IUnknown** inner) {
  *inner = nullptr;
  auto* control = new (std::nothrow) CTrellimoCtrl;
  if (!control) return E_OUTOFMEMORY;
  *inner = control->InitAggregation(outer);
  return S_OK;
}

CTrellimoCtrl::CTrellimoCtrl() { InitializeIIDs(&DIID__DTrellimo, &DIID__DTrellimoEvents); }

CTrellimoCtrl::~CTrellimoCtrl() = default;

// ---- Type information and identity

UINT CTrellimoCtrl::GetTypeInfoCount() { return 1; }

CTypeLibCache* CTrellimoCtrl::GetTypeLibCache() { return &g_typeLibCache; }

HRESULT CTrellimoCtrl::GetTypeLib(LCID lcid, LPTYPELIB* ppTypeLib) {
  // The library is registered for its own locale only; other locales fall back to it.
  HRESULT hr = LoadRegTypeLib(LIBID_TRELLIMOLib, _wVerMajor, _wVerMinor, lcid, ppTypeLib);
  if (FAILED(hr)) hr = LoadRegTypeLib(LIBID_TRELLIMOLib, _wVerMajor, _wVerMinor, kTypeLibLocale, ppTypeLib);
  return hr;
}

STDMETHODIMP CTrellimoCtrl::GetClassID(LPCLSID pClassID) {
  if (!pClassID) return E_POINTER;
  *pClassID = CLSID_Trellimo;
  return S_OK;
}

DWORD CTrellimoCtrl::GetControlFlags() { return (COleControl::GetControlFlags() & ~clipPaintDC) | canOptimizeDraw; }

LPCLSID CTrellimoCtrl::GetPropPageIDs(ULONG& cPropPages) {
  cPropPages = sizeof kPropPages / sizeof kPropPages[0];
  return const_cast<LPCLSID>(kPropPages);
}

UINT CTrellimoCtrl::GetUserTypeNameID() { return IDS_TRELLIMO; }

DWORD CTrellimoCtrl::GetMiscStatus() { return kTrellimoMiscStatus; }

const OleVerbEntry* CTrellimoCtrl::GetMessageMap() const { return kMessageMap; }
const DispatchEntry* CTrellimoCtrl::GetDispatchMap() const { return kDispatchMap; }
const EventEntry* CTrellimoCtrl::GetEventMap() const { return kEventMap; }

// ---- Properties

void CTrellimoCtrl::OnBARTYPEChanged() {
  if (BARTYPE < 0) BARTYPE = 0;
  if (BARTYPE > kLastSettableType) BARTYPE = kLastSettableType;
  SetModifiedFlag();
}

void CTrellimoCtrl::OnPropertyChanged() { SetModifiedFlag(); }

HRESULT CTrellimoCtrl::SetPOSTID(const CString& value) {
  // A longer code cannot be drawn as given: refuse it rather than print a different one.
  if (value.GetLength() > kMaxPostIdLength) return CTL_E_INVALIDPROPERTYVALUE;
  POSTID = value;
  OnPropertyChanged();
  return S_OK;
}

void CTrellimoCtrl::FireSizeError(const char* data, long width, long height) {
  FireEvent(eventidSizeError, data, width, height);
}

// ---- Persistence

void CTrellimoCtrl::DoPropExchange(CPropExchange* pPX) {
  ExchangeVersion(pPX, kVersion, TRUE);
  COleControl::DoPropExchange(pPX);
  PX_Short(pPX, "BARTYPE", BARTYPE, 0);
  PX_Short(pPX, "RESOLUTION", RESOLUTION, 0);
  PX_Short(pPX, "ROTATION", ROTATION, 0);
  PX_Long(pPX, "PARAM1", PARAM1, 1);
  PX_Long(pPX, "PARAM2", PARAM2, 1);
  PX_Long(pPX, "PARAM3", PARAM3, 1);
  PX_Long(pPX, "PARAM4", PARAM4, 1);
  PX_Long(pPX, "PARAM5", PARAM5, 1);
  PX_Long(pPX, "PARAM6", PARAM6, 1);
  PX_Long(pPX, "PARAM7", PARAM7, 1);
  PX_Long(pPX, "PARAM8", PARAM8, 1);
  PX_Short(pPX, "QRLEVEL", QRLEVEL, 0);
  PX_String(pPX, "POSTID", POSTID, "");
  // Stored state from elsewhere may hold a longer code: keep what the field can take.
  if (pPX->IsLoading()) POSTID = FitPostId(POSTID);
}

void CTrellimoCtrl::OnResetState() { COleControl::OnResetState(); }
