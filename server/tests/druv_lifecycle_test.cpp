// A DRUV document's life: a new document's defaults, the application lock it holds from
// construction to destruction, and COM references that outlive its closing.
#include <gtest/gtest.h>

#include "druv_test_support.h"
#include "olemodule.h"

TEST(DruvLifecycle, ANewDocumentIsAnEmptyNw7WithTheObjectsDefaults) {
  DocHolder d;
  EXPECT_TRUE(d->IsKindOf(&COleServerDoc::classCOleServerDoc));
  EXPECT_EQ(&CDRUVDoc::classCDRUVDoc, d->GetRuntimeClass());
  EXPECT_TRUE(d->OnNewDocument());
  EXPECT_EQ(0, d->m_nBarType);
  EXPECT_EQ(0, d->m_pSymbol->m_nType);
  EXPECT_TRUE(d->m_strBarData.IsEmpty());
  // The defaults are not written out here: the settings must equal, byte for byte, those of a
  // symbol made on its own.
  CBarcodeSymbol fresh;
  EXPECT_EQ(SettingsBytes(fresh.m_settings), SettingsBytes(d->m_pSymbol->m_settings));
  EXPECT_TRUE(d->IsAutomationEnabled());

  // The template makes documents by their run-time class.
  CObject* made = CDRUVDoc::classCDRUVDoc.CreateObject();
  // CreateObject returns a plain CObject pointer. The class check that follows is what allows the
  // cast to CDRUVDoc.
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(made->IsKindOf(&CDRUVDoc::classCDRUVDoc));
  // Closing gives up the creator's reference, and as nobody else holds one the document goes with
  // it; no delete follows.
  static_cast<CDRUVDoc*>(made)->OnCloseDocument();
}

TEST(DruvLifecycle, EveryDocumentHoldsTheApplicationLock) {
  static int lastUnlocks = 0;
  AfxOleSetLastUnlockHook([] { ++lastUnlocks; });
  // Other objects may hold locks already, so the counts are compared with this starting value and
  // not with zero.
  const LONG base = AfxOleGetLockCount();
  auto* first = new CDRUVDoc;
  auto* second = new CDRUVDoc;
  EXPECT_EQ(base + 2, AfxOleGetLockCount());
  first->OnCloseDocument();
  EXPECT_EQ(base + 1, AfxOleGetLockCount());
  // The second document still holds its lock, so the hook must not have run yet.
  EXPECT_EQ(0, lastUnlocks);
  second->OnCloseDocument();
  EXPECT_EQ(base, AfxOleGetLockCount());
  // The hook runs only when the count falls to zero. With a base of 0 it goes from 1 to 0 and runs
  // once; with a base of 1 it stops at 1 and the hook stays silent.
  EXPECT_EQ(base == 0 ? 1 : 0, lastUnlocks) << "the last document's unlock runs the hook";
  // The hook is global, so it is taken out again before other tests lock and unlock.
  AfxOleSetLastUnlockHook(nullptr);
}

TEST(DruvLifecycle, AClientReferenceKeepsAClosedDocumentUntilItsRelease) {
  ComScope com;
  const LONG base = AfxOleGetLockCount();
  auto* doc = new CDRUVDoc;
  IDispatch* disp = nullptr;
  ASSERT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)));
  // Closing drops only the creator's reference. The one behind disp remains, and with it the
  // object and its lock.
  doc->OnCloseDocument();
  EXPECT_EQ(base + 1, AfxOleGetLockCount()) << "still alive for the client";
  LPOLESTR name = const_cast<LPOLESTR>(L"BARCODEDATA");
  DISPID id = 0;
  // A lookup through the pointer shows that the closed document still answers calls.
  EXPECT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
  disp->Release();
  EXPECT_EQ(base, AfxOleGetLockCount());

  // Without a close: the client's last release closes and deletes the document.
  doc = new CDRUVDoc;
  ASSERT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)));
  // From here on disp holds the only reference, so its release alone must end the document, with
  // no OnCloseDocument from the test.
  doc->ReleaseCreatorReference();  // as a class factory does
  EXPECT_EQ(base + 1, AfxOleGetLockCount());
  disp->Release();
  EXPECT_EQ(base, AfxOleGetLockCount());
}

namespace {
// A sink on the test's stack that counts OnClose and ignores the other notices.
class CloseSink : public IAdviseSink {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IAdviseSink) ? this : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
  }
  // The counts returned are constants: the sink's life is the test's scope, and no release may
  // delete it.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
  STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
  STDMETHODIMP_(void) OnRename(IMoniker*) override {}
  STDMETHODIMP_(void) OnSave() override {}
  STDMETHODIMP_(void) OnClose() override { ++closes; }
  int closes = 0;
};
}  // namespace

TEST(DruvLifecycle, TheContainersCloseClosesTheDocumentAndTellsItsSinks) {
  ComScope com;
  const LONG base = AfxOleGetLockCount();
  auto* doc = new CDRUVDoc;
  IOleObject* object = nullptr;
  ASSERT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)));
  doc->ReleaseCreatorReference();  // the container holds the only reference
  CloseSink sink;
  DWORD connection = 0;
  ASSERT_EQ(S_OK, object->Advise(&sink, &connection));
  SIZEL extent = {};
  EXPECT_EQ(S_OK, object->GetExtent(DVASPECT_CONTENT, &extent));
  // Nothing has been drawn, so this is the default of 100 pixels: 100 * 2540 / 96, rounded to
  // 2646.
  EXPECT_EQ(2646, extent.cx);
  EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  // One Close must bring exactly one OnClose, although the container still holds its reference.
  EXPECT_EQ(1, sink.closes);
  // Close ends the document's work but not its life; the lock is freed only by the container's
  // release below.
  EXPECT_EQ(base + 1, AfxOleGetLockCount());
  object->Release();
  EXPECT_EQ(base, AfxOleGetLockCount());
}
