// CTrellimoCtrl: the barcode control. Hosts set the symbology, resolution, rotation, eight
// parameters, QR level, MaxiCode postal code and the data (stock Text); every paint draws the
// symbol through the embedded CBarcodeSymbol.
#pragma once
#include "barcode_symbol.h"
#include "olecontrol.h"
#include "olefactory.h"

class CTrellimoCtrl : public COleControl {
 public:
  CTrellimoCtrl();
  ~CTrellimoCtrl() override;

  // The control's class factory, and the dynamic creation it uses.
  class CTrellimoCtrlFactory : public COleObjectFactory {
   public:
    CTrellimoCtrlFactory();
    BOOL UpdateRegistry(BOOL bRegister) override;
  };
  static CTrellimoCtrlFactory factory;
  static HRESULT CreateObject(IUnknown* outer, IUnknown** inner);

  UINT GetTypeInfoCount() override;
  CTypeLibCache* GetTypeLibCache() override;
  HRESULT GetTypeLib(LCID lcid, LPTYPELIB* ppTypeLib) override;
  const OleVerbEntry* GetMessageMap() const override;
  const DispatchEntry* GetDispatchMap() const override;
  void DoPropExchange(CPropExchange* pPX) override;
  void OnResetState() override;
  void OnDraw(CDC* pdc, const RECT& rcBounds, const RECT& rcInvalid) override;
  STDMETHODIMP GetClassID(LPCLSID pClassID) override;
  DWORD GetControlFlags() override;
  const EventEntry* GetEventMap() const override;
  LPCLSID GetPropPageIDs(ULONG& cPropPages) override;
  UINT GetUserTypeNameID() override;
  DWORD GetMiscStatus() override;

  // Dispatch handlers.
  void OnBARTYPEChanged();
  void OnPropertyChanged();
  HRESULT SetPOSTID(const CString& value);
  void AboutBox();

  // Event.
  void FireSizeError(const char* data, long width, long height);

  // Properties, in the order the persisted form and the symbol settings use.
  short BARTYPE = 0;
  short RESOLUTION = 0;
  short ROTATION = 0;
  long PARAM1 = 1, PARAM2 = 1, PARAM3 = 1, PARAM4 = 1, PARAM5 = 1, PARAM6 = 1, PARAM7 = 1, PARAM8 = 1;
  short QRLEVEL = 0;
  CString POSTID;  // ANSI text
  CBarcodeSymbol m_symbol;
};

// The symbol object's POSTID field holds this many bytes and a NUL.
const int kMaxPostIdLength = 15;

// Events of _DTrellimoEvents.
const DISPID eventidSizeError = 1;
// Misc status of the control: set client site first, activate when visible, inside-out,
// can't link inside, recompose on resize.
const DWORD kTrellimoMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                                  OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
