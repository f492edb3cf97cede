// Frames that cannot be made: a main frame whose toolbar does not load, and a template's child
// frame whose view cannot be made. Each fails, and every object of it is deleted exactly once:
// the frame by whoever asked for it, the view and the document as they go.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "doctemplate.h"
#include "document.h"
#include "frames_test_ids.h"
#include "mainwnd.h"
#include "mdi.h"
#include "stdids.h"
#include "toolbar.h"
#include "view.h"

namespace {

const UINT kNoSuchToolbar = 999;

int g_docs = 0, g_views = 0, g_children = 0, g_mains = 0;

class FailDoc : public CDocument {
 public:
  static const CRuntimeClass classFailDoc;
  static CObject* Create() { return new FailDoc; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classFailDoc; }
  ~FailDoc() override { ++g_docs; }
};
const CRuntimeClass FailDoc::classFailDoc = {"FailDoc", sizeof(FailDoc), 0xFFFF, &FailDoc::Create,
                                             &CDocument::classCDocument};

// A view whose window refuses WM_CREATE.
class FailView : public CView {
 public:
  static const CRuntimeClass classFailView;
  static CObject* Create() { return new FailView; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classFailView; }
  ~FailView() override { ++g_views; }
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return message == WM_CREATE ? -1 : CView::WindowProc(message, wParam, lParam);
  }
};
const CRuntimeClass FailView::classFailView = {"FailView", sizeof(FailView), 0xFFFF, &FailView::Create,
                                               &CView::classCView};

class CountedChild : public CMDIChildWnd {
 public:
  static const CRuntimeClass classCountedChild;
  static CObject* Create() { return new CountedChild; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classCountedChild; }
  ~CountedChild() override { ++g_children; }
};
const CRuntimeClass CountedChild::classCountedChild = {"CountedChild", sizeof(CountedChild), 0xFFFF,
                                                       &CountedChild::Create, &CMDIChildWnd::classCMDIChildWnd};

// A main frame with a toolbar of the given resource.
class BarMain : public CMDIFrameWnd {
 public:
  explicit BarMain(UINT nIDToolbar) : m_nIDToolbar(nIDToolbar) {}
  ~BarMain() override { ++g_mains; }
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) {
    if (CMDIFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
    if (!bar.CreateEx(this) || !bar.LoadToolBar(m_nIDToolbar)) return -1;
    DockControlBar(&bar);
    return 0;
  }
  CToolBar bar;
  UINT m_nIDToolbar;
};
const MessageMapEntry barMainMessages[] = {OnMessageEntry(WM_CREATE, &BarMain::OnCreate), MessageMapEnd()};
const MessageMap BarMain::messageMap = {&CMDIFrameWnd::messageMap, barMainMessages};

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

TEST(FrameCreateFailure, AMainFrameWhoseToolbarDoesNotLoadFailsAndIsItsCallersToDelete) {
  g_mains = 0;
  auto* main = new BarMain(kNoSuchToolbar);
  EXPECT_FALSE(main->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  EXPECT_EQ(0, g_mains) << "deleted while it was made";
  if (g_mains) return;  // gone already: the caller's delete would be the second
  EXPECT_EQ(nullptr, main->m_hWnd);
  EXPECT_EQ(nullptr, main->bar.m_hWnd);
  delete main;
  EXPECT_EQ(1, g_mains);
}

TEST(FrameCreateFailure, AChildFrameWhoseViewCannotBeMadeFailsTheNewDocumentOnce) {
  auto* main = new BarMain(IDR_TEST_FRAME);
  ASSERT_TRUE(main->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  AfxSetMainWnd(main);
  CMultiDocTemplate tmpl(IDR_TEST_DOC, &FailDoc::classFailDoc, &CountedChild::classCountedChild,
                         &FailView::classFailView);
  g_docs = g_views = g_children = 0;
  {
    MessageBoxAnswerer answerer;
    EXPECT_EQ(nullptr, tmpl.OpenDocumentFile(nullptr));
    Pump();
    EXPECT_EQ(1u, answerer.texts.size()) << "the user is told once";
  }
  EXPECT_EQ(1, g_views);
  EXPECT_EQ(1, g_children);
  EXPECT_EQ(1, g_docs);
  EXPECT_EQ(nullptr, main->MDIGetActive());
  main->DestroyWindow();
  Pump();
  AfxSetMainWnd(nullptr);
  // The main window's end posted the loop's quit message; no loop runs here.
  MSG msg;
  PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}
