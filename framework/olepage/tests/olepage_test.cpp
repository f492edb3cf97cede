// COlePropertyPage through IPropertyPage, as a property frame drives it, over an automation
// object of the test's own: opening reads the object's properties into the controls, edits
// make the page dirty and tell the site, Apply writes every property back, a text the exchange
// refuses writes nothing, and closing without Apply leaves the object alone. The page's class
// factory makes pages of its run-time class and refuses aggregation.
#include <gtest/gtest.h>
#include <objbase.h>
#include <ocidl.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "olepage.h"
#include "olepage_test_ids.h"
#include "olepagefactory.h"
#include "olestring.h"

namespace {

const CLSID kTestPageClsid = {0x5b0c1e27, 0x4a8e, 0x4d2b, {0x9d, 0x61, 0x2e, 0x70, 0x1c, 0x43, 0xa5, 0x08}};

// Properties by name, each with a dispid in table order; every put is logged.
class TestObject : public IDispatch {
 public:
  // The position in this list plus one is the dispid, so the order of insertion fixes the ids:
  // Kind 1, Count 2, Name 3. The destructor frees the values.
  std::vector<std::pair<std::wstring, VARIANT>> props;
  std::vector<std::wstring> puts;

  TestObject() {
    Add(L"Kind", VT_I2, 2);
    Add(L"Count", VT_I4, 42);
    // Add converts from a number, so the text property is built by hand. The plain copy into the
    // list takes the string over; clearing the local here would leave the list with a freed
    // string.
    VARIANT name;
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(L"abc");
    props.push_back({L"Name", name});
  }
  ~TestObject() {
    for (auto& p : props) VariantClear(&p.second);
  }
  // Reads a property as a long whatever integer type it is stored in: Kind is held as VT_I2 and
  // widened here, while the stored value keeps its type.
  long Long(const wchar_t* name) {
    VARIANT v;
    VariantInit(&v);
    VariantChangeType(&v, &Find(name), 0, VT_I4);
    return v.lVal;
  }
  std::wstring Text(const wchar_t* name) { return Find(name).bstrVal; }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the test's stack
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Resolves the first name only, by an exact, case-sensitive match: "Count" at index 1 gives
  // dispid 2.
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    for (size_t i = 0; i < props.size(); ++i)
      if (props[i].first == names[0]) {
        ids[0] = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    // Dispids start at 1, so with three properties 0 and 4 are both refused before the index is
    // formed.
    if (id < 1 || id > static_cast<DISPID>(props.size())) return DISP_E_MEMBERNOTFOUND;
    VARIANT& value = props[id - 1].second;
    if (flags & DISPATCH_PROPERTYPUT) {
      // The put is logged before the conversion, so one that fails to convert is logged too. An
      // empty log therefore proves that no put was tried at all.
      puts.push_back(props[id - 1].first);
      // The new value is converted to the type the property already has: a long put into Kind is
      // stored as VT_I2 again.
      return VariantChangeType(&value, &params->rgvarg[0], 0, value.vt);
    }
    // VariantCopy clears its destination first, so the result has to be a valid empty variant
    // before the copy.
    VariantInit(result);
    return VariantCopy(result, &value);
  }
  ULONG refs() const { return refs_; }

 private:
  // Starts from a VT_I4 and converts it in place, which VariantChangeType allows: Add(L"Kind",
  // VT_I2, 2) stores a VT_I2 of 2.
  void Add(const wchar_t* name, VARTYPE vt, long v) {
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = v;
    VariantChangeType(&value, &value, 0, vt);
    props.push_back({name, value});
  }
  // Returns the stored variant itself, not a copy. An unknown name yields the first property, so a
  // misspelt name in a test reads Kind.
  VARIANT& Find(const wchar_t* name) {
    for (auto& p : props)
      if (p.first == name) return p.second;
    return props[0].second;
  }
  ULONG refs_ = 1;
};

// The page under test: a combo box index, a number and a length-limited text, each bound to the
// property of TestObject that bears the same name.
class TestPage : public COlePropertyPage {
 public:
  static const CRuntimeClass classTestPage;
  static CObject* Create() { return new TestPage; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classTestPage; }
  TestPage() : COlePropertyPage(IDD_TEST_PAGE, IDS_TEST_PAGE_CAPTION) {}
  HRESULT GetClassID(LPCLSID pClassID) override {
    *pClassID = kTestPageClsid;
    return S_OK;
  }
  // On opening, a value goes from property to member to control, so each DDP_ line stands before
  // the DDX_ line of its member. On Apply the members are filled from the controls, and the puts
  // wait for DDP_PostProcessing. That is why a refused Count leaves Kind unwritten although Kind
  // comes first.
  void DoDataExchange(CDataExchange* pDX) override {
    DDP_CBIndex(pDX, m_nKind, "Kind");
    DDX_CBIndex(pDX, IDC_PAGE_KIND, m_nKind);
    DDP_Text(pDX, m_nCount, "Count");
    DDX_Text(pDX, IDC_PAGE_COUNT, m_nCount);
    DDP_Text(pDX, m_strName, "Name");
    DDX_Text(pDX, IDC_PAGE_NAME, m_strName);
    // Follows the DDX_Text of the same member, so that it checks the text just read: "xyz" passes
    // with three characters, six would be refused.
    DDV_MaxChars(pDX, m_strName, 5);
    DDP_PostProcessing(pDX);
  }
  int m_nKind = 0;
  long m_nCount = 0;
  CString m_strName;
};
// Gives the factory the Create function through which it makes pages, and links the class to
// COlePropertyPage.
const CRuntimeClass TestPage::classTestPage = {"TestPage", sizeof(TestPage), 0xFFFF, &TestPage::Create,
                                               &COlePropertyPage::classCOlePropertyPage};

// Records what the page reports to its frame. The fixture owns the site, so references are not
// counted and QueryInterface hands out the pointer without an AddRef.
class Site : public IPropertyPageSite {
 public:
  std::vector<DWORD> status;
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPageSite)) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The fixed results never reach zero, so a caller cannot take the site for destroyed.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP OnStatusChange(DWORD flags) override {
    status.push_back(flags);
    return S_OK;
  }
  STDMETHODIMP GetLocaleID(LCID* lcid) override {
    *lcid = LOCALE_USER_DEFAULT;
    return S_OK;
  }
  STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }
};

// The tests call CreateInstance on this object directly, so the page needs no registry entry.
COlePropertyPageFactory g_factory(kTestPageClsid, &TestPage::classTestPage, FALSE, "Test.Page.1", IDS_TEST_PAGE_CAPTION);

// Opens a page in the order a property frame uses: site, objects, Activate, Show. Each test starts
// with a visible page filled from object_.
class PageProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    ASSERT_EQ(S_OK, g_factory.CreateInstance(nullptr, IID_IPropertyPage, reinterpret_cast<void**>(&page_)));
    ASSERT_EQ(S_OK, page_->SetPageSite(&site_));
    IUnknown* objects[] = {&object_};
    // The objects must be known before Activate, which fills the controls from them.
    ASSERT_EQ(S_OK, page_->SetObjects(1, objects));
    frame_ = CreateWindowA("STATIC", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                           nullptr);
    RECT rc = {5, 5, 305, 205};
    ASSERT_EQ(S_OK, page_->Activate(frame_, &rc, TRUE));
    ASSERT_EQ(S_OK, page_->Show(SW_SHOW));
    // IPropertyPage hands out no window handle, so the page's window is found as the frame's first
    // child.
    window_ = GetWindow(frame_, GW_CHILD);
    ASSERT_NE(nullptr, window_);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there may be no page.
    if (page_) {
      page_->Deactivate();
      // The page lets go of the object and the site here, while both members of the fixture still
      // exist.
      page_->SetObjects(0, nullptr);
      page_->SetPageSite(nullptr);
      page_->Release();
    }
    DestroyWindow(frame_);
    CoUninitialize();
  }
  Site site_;
  TestObject object_;
  IPropertyPage* page_ = nullptr;
  HWND frame_ = nullptr;
  HWND window_ = nullptr;
};

TEST_F(PageProtocol, OpensWithTheObjectsValuesAndDescribesItself) {
  EXPECT_EQ(2, SendDlgItemMessageA(window_, IDC_PAGE_KIND, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("42", ControlText(window_, IDC_PAGE_COUNT));
  EXPECT_EQ("abc", ControlText(window_, IDC_PAGE_NAME));
  // Filling the controls on opening must not count as an edit, nor reach the site as a status
  // change.
  EXPECT_EQ(S_FALSE, page_->IsPageDirty());
  EXPECT_TRUE(site_.status.empty());

  PROPPAGEINFO info = {};
  ASSERT_EQ(S_OK, page_->GetPageInfo(&info));
  EXPECT_STREQ(L"ページ", info.pszTitle);
  EXPECT_EQ(nullptr, info.pszHelpFile);
  // The expected size is 160 by 80 dialog units. MapDialogRect turns them into pixels with the
  // page's own font, so the check holds for any font.
  RECT du = {0, 0, 160, 80};
  MapDialogRect(window_, &du);
  EXPECT_EQ(du.right, info.size.cx);
  EXPECT_EQ(du.bottom, info.size.cy);
  // The title was allocated for the caller, who has to free it.
  CoTaskMemFree(info.pszTitle);
  EXPECT_EQ(E_NOTIMPL, page_->Help(nullptr));

  IPersist* persist = nullptr;
  ASSERT_EQ(S_OK, page_->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
  CLSID clsid;
  EXPECT_EQ(S_OK, persist->GetClassID(&clsid));
  EXPECT_TRUE(IsEqualCLSID(kTestPageClsid, clsid));
  persist->Release();
}

TEST_F(PageProtocol, EditsMakeThePageDirtyAndApplyWritesEveryPropertyBack) {
  ChooseComboEntry(window_, IDC_PAGE_KIND, 0);
  TypeText(window_, IDC_PAGE_COUNT, "-7");
  TypeText(window_, IDC_PAGE_NAME, "xyz");
  EXPECT_EQ(S_OK, page_->IsPageDirty());
  // Three controls were edited but the site hears one status: it is told when the page turns
  // dirty, not at each edit.
  EXPECT_EQ(std::vector<DWORD>{PROPPAGESTATUS_DIRTY}, site_.status);
  EXPECT_TRUE(object_.puts.empty());

  ASSERT_EQ(S_OK, page_->Apply());
  // The puts come in the order of the DDP_ lines in DoDataExchange.
  EXPECT_EQ((std::vector<std::wstring>{L"Kind", L"Count", L"Name"}), object_.puts);
  EXPECT_EQ(0, object_.Long(L"Kind"));
  EXPECT_EQ(-7, object_.Long(L"Count"));
  EXPECT_EQ(L"xyz", object_.Text(L"Name"));
  EXPECT_EQ(S_FALSE, page_->IsPageDirty());
  // Nothing changed since: a second Apply writes nothing.
  object_.puts.clear();
  EXPECT_EQ(S_OK, page_->Apply());
  EXPECT_TRUE(object_.puts.empty());
}

TEST_F(PageProtocol, RefusedTextWritesNothingAndClosingWithoutApplyLeavesTheObject) {
  TypeText(window_, IDC_PAGE_COUNT, "many");
  {
    // The refusal shows a message box, which would wait for a user; the answerer closes it and
    // keeps its text. The block limits it to this one Apply.
    MessageBoxAnswerer answerer;
    EXPECT_EQ(E_FAIL, page_->Apply());
    ASSERT_EQ(1u, answerer.texts.size());
    EXPECT_EQ("整数を入力してください。", answerer.texts[0]);
  }
  EXPECT_TRUE(object_.puts.empty());
  // A refused Apply leaves the page dirty, so the user can correct the text and apply again.
  EXPECT_EQ(S_OK, page_->IsPageDirty());

  // The text is valid now, so the object stays at 42 because nobody applied, not because the value
  // was refused.
  TypeText(window_, IDC_PAGE_COUNT, "5");
  EXPECT_EQ(S_OK, page_->Deactivate());
  EXPECT_EQ(nullptr, GetWindow(frame_, GW_CHILD));
  EXPECT_TRUE(object_.puts.empty());
  EXPECT_EQ(42, object_.Long(L"Count"));
}

TEST(PageFactory, MakesPagesOfItsClassAndRefusesAggregation) {
  IUnknown* unknown = nullptr;
  // The outer object only has to be non-null here: any request for aggregation is to be refused.
  EXPECT_EQ(CLASS_E_NOAGGREGATION,
            g_factory.CreateInstance(reinterpret_cast<IUnknown*>(&g_factory), IID_IUnknown,
                                     reinterpret_cast<void**>(&unknown)));
  IPropertyPage* page = nullptr;
  ASSERT_EQ(S_OK, g_factory.CreateInstance(nullptr, IID_IPropertyPage, reinterpret_cast<void**>(&page)));
  // A new page carries exactly one reference, the caller's, so a single Release ends it.
  EXPECT_EQ(0u, page->Release());
}

}  // namespace
