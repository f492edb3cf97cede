// CDocument and CView: views of a document, updates, painting through OnDraw, and the
// report of a file that cannot be opened.
#include <gtest/gtest.h>

#include "document.h"
#include "modal_answer.h"
#include "view.h"

namespace {
class PlainDoc : public CDocument {
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << text;
    else ar >> text;
  }
  CString text;
};

// Fills a 10 by 10 square at the top left in black and counts its updates.
class SquareView : public CView {
 public:
  void OnDraw(CDC* pDC) override {
    ++draws;
    RECT r = {0, 0, 10, 10};
    pDC->FillSolidRect(&r, RGB(0, 0, 0));
  }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    ++updates;
    lastHint = lHint;
    CView::OnUpdate(pSender, lHint, pHint);
  }
  int draws = 0, updates = 0;
  LPARAM lastHint = 0;
};

HWND NewFrame() {
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
  EXPECT_NE(nullptr, frame);
  return frame;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
}  // namespace

TEST(Document, ViewsUpdatesAndThePaintedDrawing) {
  PlainDoc doc;
  doc.m_bAutoDelete = FALSE;
  HWND frame = NewFrame();
  auto* first = new SquareView;
  auto* second = new SquareView;
  ASSERT_TRUE(first->Create(&doc, frame, RECT{0, 0, 50, 50}, 1));
  ASSERT_TRUE(second->Create(&doc, frame, RECT{60, 0, 110, 50}, 2));
  EXPECT_EQ(2, doc.GetViewCount());
  EXPECT_EQ(&doc, first->GetDocument());

  UpdateWindow(first->m_hWnd);
  EXPECT_LE(1, first->draws);
  HDC dc = GetDC(first->m_hWnd);
  EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 5, 5));
  EXPECT_NE(RGB(0, 0, 0), GetPixel(dc, 20, 20));
  ReleaseDC(first->m_hWnd, dc);

  const int before = second->updates;
  doc.UpdateAllViews(first, 7);
  EXPECT_EQ(before + 1, second->updates);
  EXPECT_EQ(7, second->lastHint);
  EXPECT_EQ(1, first->updates) << "the sender is not told (only its initial update)";
  const int draws = second->draws;
  UpdateWindow(second->m_hWnd);
  EXPECT_EQ(draws + 1, second->draws) << "the update repainted the view";

  // Closing the document destroys the views' windows and the views with them.
  doc.OnCloseDocument();
  EXPECT_EQ(0, doc.GetViewCount());
  DestroyWindow(frame);
  Pump();
}

TEST(Document, TitleModifiedFlagAndAPlainFileRoundTrip) {
  PlainDoc doc;
  doc.m_bAutoDelete = FALSE;
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsModified());
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.IsModified());

  char temp[MAX_PATH], path[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  GetTempFileNameA(temp, "doc", 0, path);
  doc.text = "バーコード";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_FALSE(doc.IsModified());
  PlainDoc back;
  back.m_bAutoDelete = FALSE;
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(doc.text, back.text);
  back.SetPathName(path);
  EXPECT_EQ(CString(strrchr(path, '\\') + 1), back.GetTitle());
  DeleteFileA(path);
}

TEST(Document, AFileThatCannotBeReadIsReportedAndNotOpened) {
  char temp[MAX_PATH], path[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  GetTempFileNameA(temp, "doc", 0, path);
  HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(h, "\x09" "abc", 4, &written, nullptr);  // the prefix counts nine bytes
  CloseHandle(h);

  PlainDoc doc;
  doc.m_bAutoDelete = FALSE;
  doc.text = "before";
  ModalAnswer answer(IDOK);
  EXPECT_FALSE(doc.OnOpenDocument(path));
  EXPECT_TRUE(answer.answered);
  EXPECT_NE(std::string::npos, answer.texts.find(kFailedToOpenDocument)) << answer.texts;
  DeleteFileA(path);
}
