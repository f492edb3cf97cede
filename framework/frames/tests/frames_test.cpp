// Frames and templates: an MDI main frame with its toolbar, child frames that a template makes
// for each document, their names, menus and titles, command routing and command states.
#include <gtest/gtest.h>

#include "doctemplate.h"
#include "document.h"
#include "frames_test_ids.h"
#include "mainwnd.h"
#include "mdi.h"
#include "stdids.h"
#include "toolbar.h"
#include "view.h"

namespace {

class TestDoc : public CDocument {
 public:
  static const CRuntimeClass classTestDoc;
  static CObject* Create() { return new TestDoc; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classTestDoc; }
  static int alive;
  TestDoc() { ++alive; }
  ~TestDoc() override { --alive; }
};
int TestDoc::alive = 0;
const CRuntimeClass TestDoc::classTestDoc = {"TestDoc", sizeof(TestDoc), 0xFFFF, &TestDoc::Create,
                                             &CDocument::classCDocument};

class TestView : public CView {
 public:
  static const CRuntimeClass classTestView;
  static CObject* Create() { return new TestView; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classTestView; }
  void OnDraw(CDC*) override {}
};
const CRuntimeClass TestView::classTestView = {"TestView", sizeof(TestView), 0xFFFF, &TestView::Create,
                                               &CView::classCView};

class TestChild : public CMDIChildWnd {
 public:
  static const CRuntimeClass classTestChild;
  static CObject* Create() { return new TestChild; }
  const CRuntimeClass* GetRuntimeClass() const override { return &classTestChild; }
};
const CRuntimeClass TestChild::classTestChild = {"TestChild", sizeof(TestChild), 0xFFFF, &TestChild::Create,
                                                 &CMDIChildWnd::classCMDIChildWnd};

class TestMain : public CMDIFrameWnd {
 public:
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) {
    if (CMDIFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
    if (!bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR) ||
        !bar.LoadToolBar(IDR_TEST_FRAME))
      return -1;
    DockControlBar(&bar);
    return 0;
  }
  CToolBar bar;
};
const MessageMapEntry testMainMessages[] = {OnMessageEntry(WM_CREATE, &TestMain::OnCreate), MessageMapEnd()};
const MessageMap TestMain::messageMap = {&CMDIFrameWnd::messageMap, testMainMessages};

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    main = new TestMain;
    ASSERT_TRUE(main->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    AfxSetMainWnd(main);
    tmpl.reset(new CMultiDocTemplate(IDR_TEST_DOC, &TestDoc::classTestDoc, &TestChild::classTestChild,
                                     &TestView::classTestView));
  }
  void TearDown() override {
    if (AfxGetMainWnd()) main->DestroyWindow();
    Pump();
    AfxSetMainWnd(nullptr);
    // The main window's end posted the loop's quit message; no loop runs here.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(0, TestDoc::alive);
  }
  TestMain* main = nullptr;
  std::unique_ptr<CMultiDocTemplate> tmpl;
};

TEST_F(Frames, TheDocumentStringHasSevenFields) {
  const char* expected[] = {"", "Test", "Test", "", "", "Quovet.Test", "Quovet Test"};
  for (int i = 0; i < 7; ++i) {
    CString field;
    EXPECT_TRUE(tmpl->GetDocString(field, CDocTemplate::DocStringIndex(i)));
    EXPECT_EQ(CString(expected[i]), field) << i;
  }
}

TEST_F(Frames, NewDocumentsAreNumberedAndShownInChildFramesWithTheTemplatesMenu) {
  main->ShowWindow(SW_SHOW);
  CDocument* first = tmpl->OpenDocumentFile(nullptr);
  CDocument* second = tmpl->OpenDocumentFile(nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(CString("Test1"), first->GetTitle());
  EXPECT_EQ(CString("Test2"), second->GetTitle());
  EXPECT_EQ(second, main->GetActiveDocument());
  EXPECT_EQ(tmpl->m_hMenuShared, GetMenu(main->m_hWnd));
  char title[64];
  GetWindowTextA(main->m_hWnd, title, sizeof title);
  EXPECT_STREQ("Frames - Test2", title);
  // Closing the documents takes their frames with them, and the frame's own menu comes back.
  second->OnCloseDocument();
  first->OnCloseDocument();
  Pump();
  EXPECT_EQ(nullptr, main->MDIGetActive());
  EXPECT_EQ(main->m_hMenuDefault, GetMenu(main->m_hWnd));
}

TEST_F(Frames, ADocumentMadeOutOfSightHasAHiddenFrameWithItsView) {
  CDocument* doc = tmpl->OpenDocumentFile(nullptr, FALSE);
  ASSERT_NE(nullptr, doc);
  ASSERT_EQ(1, doc->GetViewCount());
  HWND frame = GetParent(doc->GetView(0)->m_hWnd);
  EXPECT_FALSE(IsWindowVisible(frame));
  doc->OnCloseDocument();
  Pump();
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(Frames, ADocumentMadeOutOfSightLeavesTheShownDocumentActive) {
  main->ShowWindow(SW_SHOW);
  CDocument* shown = tmpl->OpenDocumentFile(nullptr);
  ASSERT_NE(nullptr, shown);
  CMDIChildWnd* shownFrame = main->MDIGetActive();
  ASSERT_NE(nullptr, shownFrame);
  CDocument* hidden = tmpl->OpenDocumentFile(nullptr, FALSE);
  ASSERT_NE(nullptr, hidden);
  Pump();
  HWND hiddenFrame = GetParent(hidden->GetView(0)->m_hWnd);
  EXPECT_FALSE(IsWindowVisible(hiddenFrame));
  EXPECT_EQ(shownFrame, main->MDIGetActive());
  EXPECT_EQ(shown, main->GetActiveDocument());
  char title[64];
  GetWindowTextA(main->m_hWnd, title, sizeof title);
  EXPECT_STREQ("Frames - Test1", title);
  // The shown document closes: the hidden one stays out of sight and is not made active.
  shown->OnCloseDocument();
  Pump();
  EXPECT_FALSE(IsWindowVisible(hiddenFrame));
  EXPECT_EQ(nullptr, main->GetActiveDocument());
  GetWindowTextA(main->m_hWnd, title, sizeof title);
  EXPECT_STREQ("Frames", title);
  hidden->OnCloseDocument();
  Pump();
}

TEST_F(Frames, ToolbarButtonsFollowTheirCommandsHandlersAndPrompts) {
  main->ShowWindow(SW_SHOW);
  CCmdTarget app;  // handles nothing
  AfxSetAppCommandTarget(&app);
  main->OnIdleUpdateCmdUI();
  // No handler anywhere: both buttons are disabled.
  EXPECT_FALSE(main->bar.SendMessage(TB_ISBUTTONENABLED, ID_FILE_NEW));
  EXPECT_FALSE(main->bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_UNHANDLED));
  AfxSetAppCommandTarget(nullptr);
  char tip[80];
  EXPECT_TRUE(CToolBar::GetTooltipText(ID_FILE_NEW, tip, sizeof tip));
  EXPECT_STREQ("New", tip);
  EXPECT_FALSE(CToolBar::GetTooltipText(ID_TEST_UNHANDLED, tip, sizeof tip));
  EXPECT_STREQ("", tip);
  // The toolbar toggle hides and shows the bar.
  main->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
  EXPECT_FALSE(main->bar.IsWindowVisible());
  main->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
  EXPECT_TRUE(main->bar.IsWindowVisible());
}

}  // namespace
