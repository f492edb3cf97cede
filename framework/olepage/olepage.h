// COlePropertyPage: a dialog that a property frame shows as one page over the properties of
// its objects (controls), through the IPropertyPage protocol. The frame sites the page, hands
// it the objects, activates it into a window of the frame, and on Apply or OK asks it to write
// back. The page's DoDataExchange pairs each control exchange (DDX_) with a property exchange
// (DDP_): opening the page reads the properties of the first object into the members and
// controls; Apply reads the controls and sets the properties on every object through its
// IDispatch.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <vector>

#include "dataexchange.h"
#include "dialog.h"
#include "object.h"

class COlePropertyPage : public CDialog {
 public:
  static const CRuntimeClass classCOlePropertyPage;
  const CRuntimeClass* GetRuntimeClass() const override;

  // The page's dialog template and the string id of its caption (the frame's tab title).
  COlePropertyPage(UINT idTemplate, UINT idCaption);
  ~COlePropertyPage() override;

  // The page's COM identity: IPropertyPage, and IPersist through GetClassID. The creator owns
  // the one reference a new page has.
  IPropertyPage* GetIPropertyPage() { return &m_xPropertyPage; }
  virtual HRESULT GetClassID(LPCLSID pClassID) = 0;

  // A changed control makes the page dirty, which its site hears of (the frame's Apply).
  void SetModifiedFlag(BOOL bModified = TRUE);
  // TRUE while the frame takes the page's window away: focus changes then are no user's.
  BOOL IsClosing() const { return m_bClosing; }

  // A page has no buttons of its own: the frame's OK and Cancel apply or drop it.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The last reference: the window goes, then the object.
  void OnFinalRelease() override;

  // ---- Property exchange, for the DDP_ functions
  // Reads a property of the first object, converted to vt; FALSE when there is none.
  BOOL GetPropertyValue(const char* pszPropName, VARTYPE vt, VARIANT* pValue);
  // Remembers a member that DDP_PostProcessing writes to the property on saving.
  void RecordProperty(const char* pszPropName, VARTYPE vt, void* pMember);
  // Sets every remembered property on every object; FALSE when one could not be set.
  BOOL WriteRecordedProperties();

 private:
  struct XPropertyPage : IPropertyPage {
    COlePropertyPage* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP SetPageSite(IPropertyPageSite* pPageSite) override;
    STDMETHODIMP Activate(HWND hWndParent, LPCRECT pRect, BOOL bModal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* pPageInfo) override;
    STDMETHODIMP SetObjects(ULONG cObjects, IUnknown** ppUnk) override;
    STDMETHODIMP Show(UINT nCmdShow) override;
    STDMETHODIMP Move(LPCRECT pRect) override;
    STDMETHODIMP IsPageDirty() override;
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR pszHelpDir) override;
    STDMETHODIMP TranslateAccelerator(MSG* pMsg) override;
  };
  struct XPersist : IPersist {
    COlePropertyPage* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetClassID(CLSID* pClassID) override;
  };
  struct RecordedProperty {
    const char* name;
    VARTYPE vt;
    void* member;
  };

  HRESULT QueryPageInterface(REFIID riid, void** ppv);
  void ReleaseObjects();
  HRESULT GetPageSize(SIZE* pSize);
  HRESULT ApplyChanges();
  void DestroyPageWindow();
  // The property sheet around the page (olepage_sheet.cpp).
  void AttachToSheet(HWND hWndParent);
  void DetachFromSheet();
  void TellSheetChanged();
  static LRESULT CALLBACK SheetPageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR refData);

  XPropertyPage m_xPropertyPage;
  XPersist m_xPersist;
  UINT m_nIDCaption;
  IPropertyPageSite* m_pPageSite = nullptr;
  std::vector<LPDISPATCH> m_objects;
  std::vector<RecordedProperty> m_recorded;
  BOOL m_bDirty = FALSE;
  BOOL m_bLoading = FALSE;  // controls filled by the page itself are no user's change
  BOOL m_bClosing = FALSE;
  HWND m_hSheetPage = nullptr;  // the sheet's page window the page lives in, when watched
};

// Property exchange beside the control exchange of the same member: on loading the property's
// value becomes the member's (then DDX_ shows it); on saving the member is remembered, and
// DDP_PostProcessing, which ends DoDataExchange, writes it to the property.
void DDP_CBIndex(CDataExchange* pDX, int& member, const char* pszPropName);
void DDP_Text(CDataExchange* pDX, long& member, const char* pszPropName);
void DDP_Text(CDataExchange* pDX, CString& member, const char* pszPropName);
void DDP_PostProcessing(CDataExchange* pDX);
