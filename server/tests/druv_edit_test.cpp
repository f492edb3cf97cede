// The barcode edit: the real settings dialog answered OK, OK without changes and Cancel, and
// what each does to the document, its object, its modified flag, its views and containers.
#include <gtest/gtest.h>

#include "druv_commands.h"
#include "druv_test_support.h"
#include "druv_view.h"
#include "modal_answer.h"

namespace {
const int kTypeList = 1000, kDataEdit = 1001;

// Counts updates and notes the types the document and its object have when it is told.
class WatchingView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM, CObject*) override {
    ++updates;
    auto* doc = static_cast<CDRUVDoc*>(GetDocument());
    docType = doc->m_nBarType;
    objectType = doc->m_pSymbol->m_nType;
  }
  int updates = 0;
  int docType = -1, objectType = -1;
};

// A container's advise sink: counts the data changes it is told of.
class DataSink : public IAdviseSink {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IAdviseSink)) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++changes; }
  STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
  STDMETHODIMP_(void) OnRename(IMoniker*) override {}
  STDMETHODIMP_(void) OnSave() override {}
  STDMETHODIMP_(void) OnClose() override {}
  int changes = 0;
};

// A document the dialog gives back unchanged when OK is pressed without edits, watched by a
// view and a container.
struct EditFixture {
  DocHolder d;
  WatchingView view;
  DataSink sink;
  EditFixture() {
    d->m_nBarType = BarcodeNw7;
    d->SyncBarcodeType();
    d->m_strBarData = "A123B";
    d->m_pSymbol->m_strData = "A0B";  // the text of an earlier draw
    SymbolSettings& s = d->m_pSymbol->m_settings;
    s.PARAM1 = 3, s.PARAM2 = 100, s.PARAM3 = 2, s.PARAM4 = 5, s.PARAM5 = 2, s.PARAM6 = 5, s.PARAM7 = 1;
    s.PARAM8 = s.QRLEVEL = -1;  // the QR lists of NW-7 are empty: no selection comes back
    d->AddView(&view);
    IDataObject* data = nullptr;
    d->GetControllingUnknown()->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data));
    FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD connection = 0;
    EXPECT_EQ(S_OK, data->DAdvise(&format, ADVF_NODATA, &sink, &connection));
    data->Release();
  }
  ~EditFixture() { d->RemoveView(&view); }
};

std::string DialogText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
}  // namespace

TEST(DruvEdit, CancelLeavesEverythingAsItWas) {
  ComScope com;
  EditFixture f;
  const std::string before = StoredBytes(f.d.doc);
  std::string shownData;
  LRESULT shownType = -1;
  ModalAnswer answer(IDCANCEL, [&](HWND dialog) {
    shownData = DialogText(dialog, kDataEdit);
    shownType = SendDlgItemMessageA(dialog, kTypeList, CB_GETCURSEL, 0, 0);
  });
  f.d->OnBarcodeEdit();
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ("A123B", shownData) << "the dialog shows the document's data";
  EXPECT_EQ(BarcodeNw7, shownType);
  EXPECT_EQ(before, StoredBytes(f.d.doc));
  EXPECT_EQ(CString("A123B"), f.d->m_strBarData);
  EXPECT_FALSE(f.d->IsModified());
  EXPECT_EQ(0, f.view.updates);
  EXPECT_EQ(0, f.sink.changes);
}

TEST(DruvEdit, OkWithoutChangesMarksTheDocumentAndTellsViewsAndContainers) {
  ComScope com;
  EditFixture f;
  const std::string before = StoredBytes(f.d.doc);
  ModalAnswer answer(IDOK);
  f.d->OnBarcodeEdit();
  ASSERT_TRUE(answer.answered);
  ASSERT_FALSE(answer.stuck) << answer.texts;
  EXPECT_EQ(before, StoredBytes(f.d.doc));
  EXPECT_EQ(CString("A123B"), f.d->m_strBarData);
  EXPECT_TRUE(f.d->IsModified());
  EXPECT_EQ(1, f.view.updates);
  EXPECT_EQ(1, f.sink.changes);
}

TEST(DruvEdit, OkWithANewTypeAndDataWritesBothBeforeTheViewsAreTold) {
  ComScope com;
  EditFixture f;
  ModalAnswer answer(IDOK, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, kTypeList);
    SendMessageA(list, CB_SETCURSEL, BarcodeCode39, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kTypeList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SetDlgItemTextA(dialog, kDataEdit, "CODE39-X");
  });
  f.d->OnBarcodeEdit();
  ASSERT_TRUE(answer.answered);
  ASSERT_FALSE(answer.stuck) << answer.texts;
  EXPECT_EQ(BarcodeCode39, f.d->m_nBarType);
  EXPECT_EQ(BarcodeCode39, f.d->m_pSymbol->m_nType);
  EXPECT_EQ(BarcodeCode39, f.view.docType);
  EXPECT_EQ(BarcodeCode39, f.view.objectType);
  EXPECT_EQ(CString("CODE39-X"), f.d->m_strBarData);
  EXPECT_EQ(CString("A0B"), f.d->m_pSymbol->m_strData) << "the next draw brings the object's text up";
  EXPECT_TRUE(f.d->IsModified());
  EXPECT_EQ(1, f.sink.changes);
}

TEST(DruvEdit, TheMenuAndBothButtonsRunTheEditAlsoFromTheView) {
  ComScope com;
  EditFixture f;
  for (UINT id : {ID_BARCODE_EDIT, ID_BARCODE_EDIT_BUTTON, ID_BARCODE_SETTINGS_BUTTON}) {
    ModalAnswer answer(IDCANCEL);
    EXPECT_TRUE(f.d->OnCmdMsg(id, CN_COMMAND, nullptr)) << id;
    EXPECT_TRUE(answer.answered) << id;
  }
  // A view passes the commands it does not handle on to its document.
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                               nullptr);
  auto* view = new CDRUVView;
  ASSERT_TRUE(view->Create(f.d.doc, frame, RECT{0, 0, 100, 100}, 1));
  ModalAnswer answer(IDCANCEL);
  SendMessageA(view->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_BARCODE_EDIT, 0), 0);
  EXPECT_TRUE(answer.answered);
  DestroyWindow(frame);
}

TEST(DruvEdit, ThePostalCodeGoesBackIntoItsFieldWithItsTerminator) {
  ComScope com;
  EditFixture f;
  f.d->m_nBarType = BarcodeMaxiCode;
  f.d->SyncBarcodeType();
  f.d->m_strBarData = "MAXI";
  SymbolSettings& s = f.d->m_pSymbol->m_settings;
  s.PARAM7 = 0;  // mode 2: up to nine digits
  memcpy(s.POSTID, "12345\0ZZZZZZZZZZ", 16);
  std::string shown;
  ModalAnswer answer(IDOK, [&](HWND dialog) {
    shown = DialogText(dialog, 1016);
    SetDlgItemTextA(dialog, 1016, "987654321");
  });
  f.d->OnBarcodeEdit();
  ASSERT_TRUE(answer.answered);
  ASSERT_FALSE(answer.stuck) << answer.texts;
  EXPECT_EQ("12345", shown);
  // The bytes after the terminator stay as the block held them.
  EXPECT_EQ(std::string("987654321\0ZZZZZZ", 16), std::string(s.POSTID, 16));
}
