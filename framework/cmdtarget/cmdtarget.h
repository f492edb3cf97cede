// CCmdTarget: the base of every object that receives commands (windows, dialogs, documents)
// or answers OLE automation. It owns the class's message map lookup (OnCmdMsg), a reference
// count for its OLE life, and an IDispatch that answers through the class's dispatch map.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include "dispatchmap.h"
#include "messagemap.h"
#include "object.h"

class CCmdTarget : public CObject {
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // ---- Commands
  static const MessageMap messageMap;
  virtual const MessageMap* GetMessageMap() const;
  // Runs the handler of the object's message map for command or notification nCode of nID
  // (WM_COMMAND entries); TRUE when one ran. pExtra is the CCmdUI* of CN_UPDATE_COMMAND_UI;
  // with CN_COMMAND a non-null pExtra is a probe: TRUE when a handler exists, none runs.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

  // ---- Automation
  // Makes the object answer IDispatch (and the IDs of its interface map) through its maps.
  void EnableAutomation();
  BOOL IsAutomationEnabled() const { return m_bAutomation; }
  static const DispatchMap dispatchMap;
  virtual const DispatchMap* GetDispatchMap() const;
  static const InterfaceMap interfaceMap;
  virtual const InterfaceMap* GetInterfaceMap() const;
  // The object's IDispatch (NULL unless automation is enabled), with a reference if asked.
  LPDISPATCH GetIDispatch(BOOL bAddRef);
  static CCmdTarget* FromIDispatch(LPDISPATCH lpDispatch);

  // The object's COM identity. The count starts at 1 (the creator's reference); the last
  // Release runs OnFinalRelease.
  ULONG ExternalAddRef();
  ULONG ExternalRelease();
  HRESULT ExternalQueryInterface(REFIID iid, void** ppv);
  LONG GetRefCount() const { return m_dwRef; }
  // Deletes the object; windows destroy themselves instead.
  virtual void OnFinalRelease();

  // The entry and its assigned DISPID for a name (any case); NULL when the maps have none.
  const DispatchMapEntry* FindDispatchEntry(const char* name, DISPID* pDispid) const;
  const DispatchMapEntry* FindDispatchEntry(DISPID dispid) const;

 protected:
  LONG m_dwRef = 1;

 private:
  struct XDispatch : IDispatch {
    CCmdTarget* owner;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                               DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
  };
  HRESULT GetProperty(const DispatchMapEntry& entry, VARIANT* result);
  HRESULT SetProperty(const DispatchMapEntry& entry, const VARIANT& value);

  XDispatch m_xDispatch;
  BOOL m_bAutomation = FALSE;
};
