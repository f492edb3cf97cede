// A small ActiveX host for the tests: loads and registers Trellimo.ocx, creates controls by
// ProgID, and offers the site, event sink and property bag objects that real hosts give a
// control.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A COM pointer that releases what it holds.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  ~Ptr() { reset(); }
  Ptr(const Ptr&) = delete;
  Ptr& operator=(const Ptr&) = delete;
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A VARIANT that clears itself.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  explicit Variant(short v) { VariantInit(this); vt = VT_I2; iVal = v; }
  explicit Variant(long v) { VariantInit(this); vt = VT_I4; lVal = v; }
  explicit Variant(const wchar_t* s) { VariantInit(this); vt = VT_BSTR; bstrVal = SysAllocString(s); }
  ~Variant() { VariantClear(this); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

std::wstring OcxPath();  // the full path of Trellimo.ocx beside the test program
std::wstring GuidText(REFGUID guid);

// Every key name, value name or string value under HKEY_CLASSES_ROOT that mentions one of the
// module's identifiers, its ProgID or its file; "path = data" lines.
std::vector<std::string> ModuleTraces();

// Deletes every key of the module directly: the cleanup after a run that stopped half way.
void RemoveModuleTraces();

// Registers the module for the life of the object (the tests of this folder share one lock).
class RegisteredModule {
 public:
  RegisteredModule();
  ~RegisteredModule();
  HRESULT result() const { return hr_; }

 private:
  HMODULE module_;
  HRESULT hr_;
};

// IDispatch by name.
HRESULT GetProperty(IDispatch* d, const wchar_t* name, VARIANT* result);
HRESULT PutProperty(IDispatch* d, const wchar_t* name, const VARIANT& value);
HRESULT CallMethod(IDispatch* d, const wchar_t* name);
long GetLong(IDispatch* d, const wchar_t* name);        // VT_I4 or VT_I2 property as long
std::wstring GetString(IDispatch* d, const wchar_t* name);

// Creates a control by its ProgID and initialises it as new (IPersistStreamInit::InitNew).
HRESULT CreateControl(IDispatch** control);

// A fixture with COM up, the module registered and one new control, all undone afterwards.
class ControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    registered_ = new RegisteredModule;
    ASSERT_EQ(S_OK, registered_->result());
    ASSERT_EQ(S_OK, CreateControl(control_.put()));
  }
  void TearDown() override {
    control_.reset();
    CoFreeUnusedLibraries();
    delete registered_;
    CoUninitialize();
  }
  RegisteredModule* registered_ = nullptr;
  Ptr<IDispatch> control_;
};

// A client site that records the layout requests of its control; also an in-place site
// over a window of its own when given one.
class TestSite : public IOleClientSite, public IOleInPlaceSite {
 public:
  explicit TestSite(HWND window = nullptr) : window_(window) {}
  int layoutRequests = 0;
  std::vector<RECT> posRectChanges;
  RECT pos = {0, 0, 200, 100};

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the test's stack
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** m) override { *m = nullptr; return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer** c) override { *c = nullptr; return E_NOINTERFACE; }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { ++layoutRequests; return S_OK; }
  STDMETHODIMP GetWindow(HWND* hwnd) override { *hwnd = window_; return window_ ? S_OK : E_FAIL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP CanInPlaceActivate() override { return window_ ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT posRect,
                                LPRECT clipRect, LPOLEINPLACEFRAMEINFO) override {
    *frame = nullptr;
    *doc = nullptr;
    *posRect = pos;
    *clipRect = pos;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT rect) override {
    posRectChanges.push_back(*rect);
    return S_OK;
  }

 private:
  HWND window_;
  ULONG refs_ = 1;
};

// An event sink that records every event: its dispid and its arguments in call order.
class EventSink : public IDispatch {
 public:
  struct Event {
    DISPID dispid;
    std::vector<std::wstring> texts;  // BSTR arguments
    std::vector<long> numbers;        // VT_I4 arguments
  };
  std::vector<Event> events;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }
  STDMETHODIMP GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                      UINT*) override;

 private:
  ULONG refs_ = 1;
};

// An in-memory property bag.
class MemoryPropertyBag : public IPropertyBag {
 public:
  ~MemoryPropertyBag();
  std::map<std::wstring, VARIANT> values;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

 private:
  ULONG refs_ = 1;
};
