// IEnumXXX over a snapshot taken when the enumerator is made: the standard enumerators of
// connections, connection points and verbs. Traits supply the copy (AddRef, string duplicate)
// and the release of one element.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <new>
#include <vector>

template <class IEnum, class T, class Traits>
class CEnumSnapshot : public IEnum {
 public:
  // Takes copies of the elements.
  explicit CEnumSnapshot(const std::vector<T>& items) {
    m_items.reserve(items.size());
    for (const T& item : items) {
      T copy;
      Traits::Copy(copy, item);
      m_items.push_back(copy);
    }
  }
  virtual ~CEnumSnapshot() {
    for (T& item : m_items) Traits::Destroy(item);
  }

  static HRESULT Create(const std::vector<T>& items, IEnum** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* e = new (std::nothrow) CEnumSnapshot(items);
    if (!e) return E_OUTOFMEMORY;
    *out = e;
    return S_OK;
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, Traits::iid())) {
      *ppv = static_cast<IEnum*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  STDMETHODIMP Next(ULONG count, T* out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    while (n < count && m_pos < m_items.size()) Traits::Copy(out[n++], m_items[m_pos++]);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    size_t left = m_items.size() - m_pos;
    m_pos += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_pos = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnum** out) override {
    HRESULT hr = Create(m_items, out);
    if (SUCCEEDED(hr)) static_cast<CEnumSnapshot*>(*out)->m_pos = m_pos;
    return hr;
  }

 private:
  LONG m_refs = 1;
  std::vector<T> m_items;
  size_t m_pos = 0;
};

struct ConnectDataTraits {
  static REFIID iid() { return IID_IEnumConnections; }
  static void Copy(CONNECTDATA& to, const CONNECTDATA& from) {
    to = from;
    if (to.pUnk) to.pUnk->AddRef();
  }
  static void Destroy(CONNECTDATA& item) {
    if (item.pUnk) item.pUnk->Release();
  }
};
using CEnumConnections = CEnumSnapshot<IEnumConnections, CONNECTDATA, ConnectDataTraits>;

struct ConnectionPointTraits {
  static REFIID iid() { return IID_IEnumConnectionPoints; }
  static void Copy(IConnectionPoint*& to, IConnectionPoint* const& from) {
    to = from;
    if (to) to->AddRef();
  }
  static void Destroy(IConnectionPoint*& item) {
    if (item) item->Release();
  }
};
using CEnumConnectionPoints = CEnumSnapshot<IEnumConnectionPoints, IConnectionPoint*, ConnectionPointTraits>;

struct OleVerbTraits {
  static REFIID iid() { return IID_IEnumOLEVERB; }
  static void Copy(OLEVERB& to, const OLEVERB& from) {
    to = from;
    if (from.lpszVerbName) {
      size_t bytes = (lstrlenW(from.lpszVerbName) + 1) * sizeof(WCHAR);
      to.lpszVerbName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
      if (to.lpszVerbName) CopyMemory(to.lpszVerbName, from.lpszVerbName, bytes);
    }
  }
  static void Destroy(OLEVERB& item) { CoTaskMemFree(item.lpszVerbName); }
};
using CEnumOleVerbs = CEnumSnapshot<IEnumOLEVERB, OLEVERB, OleVerbTraits>;
