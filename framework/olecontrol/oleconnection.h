// One outgoing interface of a connectable object: the sinks that hosts connect with Advise.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <vector>

class CConnectionPoint : public IConnectionPoint {
 public:
  // container: the object that owns this point; its references count for the point's.
  // acceptDispatch: sinks of a dispinterface, which may answer only for IDispatch.
  CConnectionPoint(IConnectionPointContainer* container, const IID& iid, bool acceptDispatch);
  virtual ~CConnectionPoint();
  CConnectionPoint(const CConnectionPoint&) = delete;
  CConnectionPoint& operator=(const CConnectionPoint&) = delete;

  const IID& GetIID() const { return m_iid; }
  void SetIID(const IID& iid) { m_iid = iid; }
  // The connected sinks, each AddRef'd; the caller releases them.
  std::vector<IUnknown*> GetConnections() const;
  void UnadviseAll();

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetConnectionInterface(IID* piid) override;
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections** ppEnum) override;

 private:
  IConnectionPointContainer* m_container;
  IID m_iid;
  bool m_acceptDispatch;
  std::vector<IUnknown*> m_sinks;  // cookie = index + 1; NULL once unadvised
};
