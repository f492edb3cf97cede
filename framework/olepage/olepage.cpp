#include "olepage.h"

#include <new>

#include "instance.h"
#include "olemodule.h"
#include "olestring.h"

const CRuntimeClass COlePropertyPage::classCOlePropertyPage = {"COlePropertyPage", sizeof(COlePropertyPage), 0xFFFF,
                                                                nullptr, &CObject::classCObject};
const CRuntimeClass* COlePropertyPage::GetRuntimeClass() const { return &classCOlePropertyPage; }

namespace {

// Answers a dialog created only to be measured.
INT_PTR CALLBACK MeasureDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A CoTaskMem copy of the text as UTF-16.
LPOLESTR TaskMemString(const CString& text) {
  std::wstring wide = AfxWideFromAnsi(text, text.GetLength());
  size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (copy) memcpy(copy, wide.c_str(), bytes);
  return copy;
}

HRESULT InvokeProperty(IDispatch* object, const char* name, WORD flags, VARIANT* value) {
  std::wstring wide = AfxWideFromAnsi(name);
  LPOLESTR names[] = {&wide[0]};
  DISPID dispid;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid);
  if (FAILED(hr)) return hr;
  if (flags == DISPATCH_PROPERTYGET) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, value, nullptr, nullptr);
  }
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params = {value, &put, 1, 1};
  return object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, nullptr, nullptr);
}

COlePropertyPage* PageOf(CDataExchange* pDX) { return dynamic_cast<COlePropertyPage*>(pDX->m_pDlgWnd); }

}  // namespace

COlePropertyPage::COlePropertyPage(UINT idTemplate, UINT idCaption) : CDialog(idTemplate), m_nIDCaption(idCaption) {
  m_xPropertyPage.owner = this;
  m_xPersist.owner = this;
  AfxOleLockApp();
}

COlePropertyPage::~COlePropertyPage() {
  DestroyPageWindow();
  ReleaseObjects();
  if (m_pPageSite) m_pPageSite->Release();
  AfxOleUnlockApp();
}

void COlePropertyPage::OnFinalRelease() {
  DestroyPageWindow();
  delete this;
}

void COlePropertyPage::DestroyPageWindow() {
  DetachFromSheet();
  if (!m_hWnd) return;
  m_bClosing = TRUE;
  DestroyWindow();
  m_bClosing = FALSE;
}

void COlePropertyPage::ReleaseObjects() {
  for (LPDISPATCH object : m_objects) object->Release();
  m_objects.clear();
}

void COlePropertyPage::SetModifiedFlag(BOOL bModified) {
  BOOL wasDirty = m_bDirty;
  m_bDirty = bModified;
  if (!bModified || wasDirty) return;
  if (m_pPageSite) m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
  TellSheetChanged();
}

void COlePropertyPage::OnOK() {}
void COlePropertyPage::OnCancel() {}

BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // What the user changes in a control: typing, picking an entry, clicking.
  WORD code = HIWORD(wParam);
  if (lParam && !m_bLoading && (code == EN_CHANGE || code == CBN_SELCHANGE || code == BN_CLICKED))
    SetModifiedFlag(TRUE);
  return CDialog::OnCommand(wParam, lParam);
}

// ---- Property exchange

BOOL COlePropertyPage::GetPropertyValue(const char* pszPropName, VARTYPE vt, VARIANT* pValue) {
  if (m_objects.empty()) return FALSE;
  VARIANT raw;
  VariantInit(&raw);
  if (FAILED(InvokeProperty(m_objects[0], pszPropName, DISPATCH_PROPERTYGET, &raw))) return FALSE;
  HRESULT hr = VariantChangeType(pValue, &raw, 0, vt);
  VariantClear(&raw);
  return SUCCEEDED(hr);
}

void COlePropertyPage::RecordProperty(const char* pszPropName, VARTYPE vt, void* pMember) {
  m_recorded.push_back({pszPropName, vt, pMember});
}

BOOL COlePropertyPage::WriteRecordedProperties() {
  BOOL ok = TRUE;
  for (const RecordedProperty& p : m_recorded) {
    VARIANT value;
    VariantInit(&value);
    if (p.vt == VT_BSTR) {
      value.vt = VT_BSTR;
      value.bstrVal = AfxBstrFromAnsi(*static_cast<CString*>(p.member));
      if (!value.bstrVal) return FALSE;
    } else {
      value.vt = VT_I4;
      value.lVal = p.vt == VT_INT ? *static_cast<int*>(p.member) : *static_cast<long*>(p.member);
    }
    for (LPDISPATCH object : m_objects)
      if (FAILED(InvokeProperty(object, p.name, DISPATCH_PROPERTYPUT, &value))) ok = FALSE;
    VariantClear(&value);
  }
  m_recorded.clear();
  return ok;
}

namespace {
// Saving: remembers the member (its type recordVt) for DDP_PostProcessing. Loading: TRUE with
// the property's value converted to vt, which the caller clears.
BOOL LoadOrRecord(CDataExchange* pDX, const char* pszPropName, VARTYPE recordVt, void* member, VARTYPE vt,
                  VARIANT* value) {
  COlePropertyPage* page = PageOf(pDX);
  if (!page) return FALSE;
  if (pDX->m_bSaveAndValidate) {
    page->RecordProperty(pszPropName, recordVt, member);
    return FALSE;
  }
  VariantInit(value);
  return page->GetPropertyValue(pszPropName, vt, value);
}
}  // namespace

void DDP_CBIndex(CDataExchange* pDX, int& member, const char* pszPropName) {
  VARIANT value;
  if (LoadOrRecord(pDX, pszPropName, VT_INT, &member, VT_I4, &value)) member = value.lVal;
}

void DDP_Text(CDataExchange* pDX, long& member, const char* pszPropName) {
  VARIANT value;
  if (LoadOrRecord(pDX, pszPropName, VT_I4, &member, VT_I4, &value)) member = value.lVal;
}

void DDP_Text(CDataExchange* pDX, CString& member, const char* pszPropName) {
  VARIANT value;
  if (!LoadOrRecord(pDX, pszPropName, VT_BSTR, &member, VT_BSTR, &value)) return;
  member = AfxAnsiFromBstr(value.bstrVal);
  VariantClear(&value);
}

void DDP_PostProcessing(CDataExchange* pDX) {
  COlePropertyPage* page = PageOf(pDX);
  // A failed write leaves the page dirty: the frame's Apply is still to be done.
  if (page && pDX->m_bSaveAndValidate && !page->WriteRecordedProperties()) pDX->Fail();
}

// ---- The page's size and the changes it applies

HRESULT COlePropertyPage::GetPageSize(SIZE* pSize) {
  // The dialog manager turns the template's dialog units into pixels with the template's own
  // font; an unseen copy of the template, without the page's code, measures it.
  HWND probe = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), ::GetDesktopWindow(),
                                    &MeasureDlgProc, 0);
  if (!probe) return E_FAIL;
  RECT rc;
  ::GetWindowRect(probe, &rc);
  ::DestroyWindow(probe);
  pSize->cx = rc.right - rc.left;
  pSize->cy = rc.bottom - rc.top;
  return S_OK;
}

HRESULT COlePropertyPage::ApplyChanges() {
  if (!m_bDirty) return S_OK;
  if (m_objects.empty()) return E_UNEXPECTED;
  if (!m_hWnd) return E_UNEXPECTED;
  m_recorded.clear();
  BOOL ok = UpdateData(TRUE);
  m_recorded.clear();
  if (!ok) return E_FAIL;
  m_bDirty = FALSE;
  return S_OK;
}

// ---- COM identity

HRESULT COlePropertyPage::QueryPageInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPage))
    *ppv = static_cast<IPropertyPage*>(&m_xPropertyPage);
  else if (IsEqualIID(riid, IID_IPersist))
    *ppv = static_cast<IPersist*>(&m_xPersist);
  else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ExternalAddRef();
  return S_OK;
}

STDMETHODIMP COlePropertyPage::XPropertyPage::QueryInterface(REFIID riid, void** ppv) {
  return owner->QueryPageInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COlePropertyPage::XPropertyPage::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COlePropertyPage::XPropertyPage::Release() { return owner->ExternalRelease(); }

STDMETHODIMP COlePropertyPage::XPersist::QueryInterface(REFIID riid, void** ppv) {
  return owner->QueryPageInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COlePropertyPage::XPersist::AddRef() { return owner->ExternalAddRef(); }
STDMETHODIMP_(ULONG) COlePropertyPage::XPersist::Release() { return owner->ExternalRelease(); }
STDMETHODIMP COlePropertyPage::XPersist::GetClassID(CLSID* pClassID) {
  if (!pClassID) return E_POINTER;
  return owner->GetClassID(pClassID);
}

// ---- IPropertyPage

STDMETHODIMP COlePropertyPage::XPropertyPage::SetPageSite(IPropertyPageSite* pPageSite) {
  if (pPageSite) pPageSite->AddRef();
  if (owner->m_pPageSite) owner->m_pPageSite->Release();
  owner->m_pPageSite = pPageSite;
  return S_OK;
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Activate(HWND hWndParent, LPCRECT pRect, BOOL) {
  if (!pRect) return E_POINTER;
  if (owner->m_hWnd) return E_UNEXPECTED;
  try {
    // Everything the page puts into its controls while it opens is the objects' state.
    owner->m_bLoading = TRUE;
    BOOL created = owner->Create(owner->m_nIDTemplate, CWnd::FromHandle(hWndParent));
    owner->m_bLoading = FALSE;
    if (!created) return E_OUTOFMEMORY;
    owner->m_bDirty = FALSE;
    owner->MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top);
    owner->AttachToSheet(hWndParent);
    return S_OK;
  } catch (const std::bad_alloc&) {
    owner->m_bLoading = FALSE;
    return E_OUTOFMEMORY;
  } catch (...) {
    owner->m_bLoading = FALSE;
    return E_UNEXPECTED;
  }
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Deactivate() {
  owner->DestroyPageWindow();
  return S_OK;
}

STDMETHODIMP COlePropertyPage::XPropertyPage::GetPageInfo(PROPPAGEINFO* pPageInfo) {
  if (!pPageInfo) return E_POINTER;
  try {
    SIZE size;
    HRESULT hr = owner->GetPageSize(&size);
    if (FAILED(hr)) return hr;
    LPOLESTR title = TaskMemString(AfxLoadAnsiString(AfxGetResourceHandle(), owner->m_nIDCaption));
    if (!title) return E_OUTOFMEMORY;
    pPageInfo->cb = sizeof *pPageInfo;
    pPageInfo->pszTitle = title;
    pPageInfo->size = size;
    // The page has no help of its own.
    pPageInfo->pszDocString = nullptr;
    pPageInfo->pszHelpFile = nullptr;
    pPageInfo->dwHelpContext = 0;
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

STDMETHODIMP COlePropertyPage::XPropertyPage::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
  if (cObjects && !ppUnk) return E_POINTER;
  try {
    std::vector<LPDISPATCH> objects;
    for (ULONG i = 0; i < cObjects; ++i) {
      LPDISPATCH object = nullptr;
      if (!ppUnk[i] || FAILED(ppUnk[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object)))) {
        for (LPDISPATCH o : objects) o->Release();
        return E_NOINTERFACE;
      }
      objects.push_back(object);
    }
    owner->ReleaseObjects();
    owner->m_objects = objects;
    // Objects given to an open page: show theirs.
    if (owner->m_hWnd && !objects.empty()) {
      owner->m_bLoading = TRUE;
      owner->UpdateData(FALSE);
      owner->m_bLoading = FALSE;
      owner->m_bDirty = FALSE;
    }
    return S_OK;
  } catch (...) {
    owner->m_bLoading = FALSE;
    return E_OUTOFMEMORY;
  }
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Show(UINT nCmdShow) {
  if (!owner->m_hWnd) return E_UNEXPECTED;
  owner->ShowWindow(static_cast<int>(nCmdShow));
  return S_OK;
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Move(LPCRECT pRect) {
  if (!pRect) return E_POINTER;
  if (!owner->m_hWnd) return E_UNEXPECTED;
  owner->MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top);
  return S_OK;
}

STDMETHODIMP COlePropertyPage::XPropertyPage::IsPageDirty() { return owner->m_bDirty ? S_OK : S_FALSE; }

STDMETHODIMP COlePropertyPage::XPropertyPage::Apply() {
  try {
    return owner->ApplyChanges();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

STDMETHODIMP COlePropertyPage::XPropertyPage::Help(LPCOLESTR) { return E_NOTIMPL; }

STDMETHODIMP COlePropertyPage::XPropertyPage::TranslateAccelerator(MSG* pMsg) {
  if (!pMsg) return E_POINTER;
  return owner->m_hWnd && ::IsDialogMessageA(owner->m_hWnd, pMsg) ? S_OK : S_FALSE;
}
