// CCmdTarget: command routing through message maps, and automation through dispatch and
// interface maps, driven through the object's real IDispatch.
#include <gtest/gtest.h>

#include "cmdtarget.h"
#include "olestring.h"

namespace {

// {6B4B9C1E-2F43-4C55-9A57-1D2E3F405161}: an interface id of the test object's own.
const IID IID_ITestAutomation = {0x6b4b9c1e, 0x2f43, 0x4c55, {0x9a, 0x57, 0x1d, 0x2e, 0x3f, 0x40, 0x51, 0x61}};

// Counts destructor runs. Automated objects in every test add to it, so a test that reads it sets
// it to 0 first.
int g_deleted = 0;

class CAutomated : public CCmdTarget {
 public:
  // Without this call GetIDispatch would have nothing to return, as the last test shows with a
  // plain CCmdTarget.
  CAutomated() { EnableAutomation(); }
  ~CAutomated() override { ++g_deleted; }

  CString m_strName;
  long m_nCount = 0;
  int m_nNameChanged = 0;
  int m_nCommands = 0;
  void OnNameChanged() { ++m_nNameChanged; }
  void OnCountChanged() {}
  void OnCommand7() { ++m_nCommands; }
  void OnRange() { ++m_nRange; }
  void OnUpdate7(CCmdUI* pCmdUI) { m_pUpdated = pCmdUI; }
  int m_nRange = 0;
  CCmdUI* m_pUpdated = nullptr;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  static const DispatchMap dispatchMap;
  const DispatchMap* GetDispatchMap() const override { return &dispatchMap; }
  static const InterfaceMap interfaceMap;
  const InterfaceMap* GetInterfaceMap() const override { return &interfaceMap; }
};

// Id 7 has two entries that differ only in their code, one for the command and one for its state
// update, so the tests can tell whether a lookup compares the code too. Ids 20 to 29 share one
// entry.
const MessageMapEntry automatedMessages[] = {
    OnCommandEntry(7, &CAutomated::OnCommand7),
    OnUpdateCommandUIEntry(7, &CAutomated::OnUpdate7),
    OnCommandRangeEntry(20, 29, &CAutomated::OnRange),
    MessageMapEnd(),
};
const MessageMap CAutomated::messageMap = {&CCmdTarget::messageMap, automatedMessages};
// The order matters: Name gets DISPID 1 and Count 2, and the tests use these numbers directly. An
// entry put in front would shift both.
const DispatchMapEntry automatedDispatch[] = {
    DispPropertyNotify("Name", &CAutomated::m_strName, &CAutomated::OnNameChanged),
    DispPropertyNotify("Count", &CAutomated::m_nCount, &CAutomated::OnCountChanged),
    DispatchMapEnd()};
const DispatchMap CAutomated::dispatchMap = {&CCmdTarget::dispatchMap, automatedDispatch};
// Binds the test's own interface id to the IDispatch part, so a query for it should give the same
// pointer as the dispatch.
const InterfaceMapEntry automatedInterfaces[] = {InterfaceDispatchEntry(IID_ITestAutomation), InterfaceMapEnd()};
const InterfaceMap CAutomated::interfaceMap = {&CCmdTarget::interfaceMap, automatedInterfaces};

// A derived class whose own map comes first: its entry is 1, the base's move up a level.
class CDerived : public CAutomated {
 public:
  CString m_strExtra;
  void OnExtra() {}
  static const DispatchMap dispatchMap;
  const DispatchMap* GetDispatchMap() const override { return &dispatchMap; }
};
const DispatchMapEntry derivedDispatch[] = {DispPropertyNotify("Extra", &CDerived::m_strExtra, &CDerived::OnExtra),
                                            DispatchMapEnd()};
// Chaining to the map of CAutomated is what keeps Name and Count reachable from a CDerived, one
// level up.
const DispatchMap CDerived::dispatchMap = {&CAutomated::dispatchMap, derivedDispatch};

// Folds the result into one number: the id on success, DISPID_UNKNOWN for an unknown name and -999
// for any other failure, so that an unexpected error cannot pass for a missing name.
DISPID IdOf(IDispatch* dispatch, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  // A start value that no test expects, so a call that succeeds without writing the id is noticed.
  DISPID id = 12345;
  HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return hr == S_OK ? id : (hr == DISP_E_UNKNOWNNAME ? DISPID_UNKNOWN : -999);
}

// OLE wants the new value of a property put as an argument named DISPID_PROPERTYPUT, hence one
// argument and one name. The VARIANT is passed as a plain struct copy: a BSTR in it still belongs
// to the caller, who clears it.
HRESULT Put(IDispatch* dispatch, DISPID id, VARIANT value) {
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&value, &named, 1, 1};
  return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                          nullptr);
}

// A property get takes no arguments. What arrives in result belongs to the caller, who frees a
// string with VariantClear.
HRESULT Get(IDispatch* dispatch, DISPID id, VARIANT* result) {
  DISPPARAMS params = {nullptr, nullptr, 0, 0};
  return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &params, result, nullptr,
                          nullptr);
}

}  // namespace

TEST(CmdTarget, CommandsRunTheirMapEntryOnly) {
  CAutomated target;
  EXPECT_TRUE(target.OnCmdMsg(7, CN_COMMAND, nullptr));
  EXPECT_EQ(1, target.m_nCommands);
  EXPECT_FALSE(target.OnCmdMsg(8, CN_COMMAND, nullptr));
  EXPECT_FALSE(target.OnCmdMsg(7, 5, nullptr)) << "another notification code of the same id";
  EXPECT_EQ(1, target.m_nCommands);

  // A command's state update gets the CCmdUI it is given.
  int marker = 0;
  // The pointer is only stored and compared, never followed, so the address of an int will do.
  CCmdUI* cmdUI = reinterpret_cast<CCmdUI*>(&marker);
  EXPECT_TRUE(target.OnCmdMsg(7, CN_UPDATE_COMMAND_UI, cmdUI));
  EXPECT_EQ(cmdUI, target.m_pUpdated);
  EXPECT_EQ(1, target.m_nCommands);
  EXPECT_FALSE(target.OnCmdMsg(8, CN_UPDATE_COMMAND_UI, cmdUI));

  // Both ends of the range belong to it: 20 and 29 run OnRange and 30 does not, which leaves the
  // count at 2.
  EXPECT_TRUE(target.OnCmdMsg(20, CN_COMMAND, nullptr));
  EXPECT_TRUE(target.OnCmdMsg(29, CN_COMMAND, nullptr));
  EXPECT_FALSE(target.OnCmdMsg(30, CN_COMMAND, nullptr));
  EXPECT_EQ(2, target.m_nRange);
}

TEST(CmdTarget, DispatchIdsFollowMapOrderAndNamesIgnoreCase) {
  CAutomated target;
  IDispatch* dispatch = target.GetIDispatch(FALSE);
  ASSERT_NE(nullptr, dispatch);
  EXPECT_EQ(1, IdOf(dispatch, L"Name"));
  EXPECT_EQ(1, IdOf(dispatch, L"nAME"));
  EXPECT_EQ(2, IdOf(dispatch, L"COUNT"));
  EXPECT_EQ(DISPID_UNKNOWN, IdOf(dispatch, L"Missing"));

  CDerived derived;
  IDispatch* derivedDispatch = derived.GetIDispatch(FALSE);
  EXPECT_EQ(1, IdOf(derivedDispatch, L"extra"));
  // Extra took 1 in the derived map; Name is the first entry one level up, 1 + 0x10000 = 0x10001.
  EXPECT_EQ(0x10001, IdOf(derivedDispatch, L"name"));
}

TEST(CmdTarget, StringPropertyCrossesAsUtf16AndNotifiesAfterTheSet) {
  CAutomated target;
  IDispatch* dispatch = target.GetIDispatch(FALSE);
  // These bytes become the expected characters only where the ANSI code page is 932.
  target.m_strName = "\x83\x65\x83\x58\x83\x67";  // テスト in code page 932

  VARIANT result;
  ASSERT_EQ(S_OK, Get(dispatch, 1, &result));
  ASSERT_EQ(VT_BSTR, result.vt);
  EXPECT_STREQ(L"\u30c6\u30b9\u30c8", result.bstrVal);
  VariantClear(&result);

  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(L"\u65e5\u672cA");
  EXPECT_EQ(S_OK, Put(dispatch, 1, value));
  VariantClear(&value);
  // The literal is split before the A because A is a hex digit and would otherwise be read as part
  // of the \x7b escape.
  EXPECT_EQ(CString("\x93\xfa\x96\x7b" "A"), target.m_strName);
  EXPECT_EQ(1, target.m_nNameChanged);

  // A number is converted to the property's type; a type that does not convert is refused.
  value.vt = VT_I4;
  value.lVal = 42;
  EXPECT_EQ(S_OK, Put(dispatch, 1, value));
  EXPECT_EQ(CString("42"), target.m_strName);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(L"x");
  // The text "x" has no numeric value, so the put to Count must fail and leave the member at 0.
  EXPECT_EQ(DISP_E_TYPEMISMATCH, Put(dispatch, 2, value));
  VariantClear(&value);
  EXPECT_EQ(0, target.m_nCount);
  // The map has two entries and its base is a level up, so 3 names no member.
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Get(dispatch, 3, &result));
}

TEST(CmdTarget, InterfaceMapAnswersWithTheDispatchAndTheLastReleaseDeletes) {
  g_deleted = 0;
  // Made with new because the last Release deletes the object.
  auto* target = new CAutomated;
  // FALSE asks for the pointer without a reference of its own. The count is then 1 for the
  // creator, 3 after the two successful queries and 1 again after their releases.
  IDispatch* dispatch = target->GetIDispatch(FALSE);
  void* own = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_ITestAutomation, &own));
  EXPECT_EQ(static_cast<void*>(dispatch), own);
  void* unknown = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IUnknown, &unknown));
  EXPECT_EQ(own, unknown);
  // Starts as a non-null value, so the check below proves that a refused query sets the pointer to
  // NULL, as COM requires.
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, dispatch->QueryInterface(IID_IPersist, &other));
  EXPECT_EQ(nullptr, other);
  EXPECT_EQ(target, CCmdTarget::FromIDispatch(dispatch));

  static_cast<IUnknown*>(own)->Release();
  static_cast<IUnknown*>(unknown)->Release();
  EXPECT_EQ(0, g_deleted);
  dispatch->Release();  // the creator's reference
  EXPECT_EQ(1, g_deleted);
}

TEST(CmdTarget, WithoutAutomationThereIsNoDispatch) {
  CCmdTarget plain;
  EXPECT_EQ(nullptr, plain.GetIDispatch(TRUE));
  void* p = nullptr;
  EXPECT_EQ(E_NOINTERFACE, plain.ExternalQueryInterface(IID_IDispatch, &p));
}
