// The Trellimo property page through the real IPropertyPage protocol, with a page site and a
// frame window of the test's own: it opens on a live control and shows its properties, Apply
// writes the edited values back through IDispatch and the control draws the new symbol,
// closing without Apply writes nothing, and the points in which the page differs from DRUV's
// settings dialog.
#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>

#include "decoder.h"
#include "host.h"
#include "maxi_reading.h"
#include "page_host.h"
#include "quovet_ids.h"
#include "raster.h"
#include "symbol_fixture.h"

namespace {

// Control ids of the page.
enum {
  kType = 1000, kResolution = 1001, kRotation = 1002, kData = 1003,
  kParam1 = 1004, kSpin1 = 1005, kParam2 = 1006, kParam3 = 1008, kSpin3 = 1009, kParam4 = 1010,
  kParam5 = 1012, kParam6 = 1014, kSpin6 = 1015, kPostal = 1016, kOption = 1017, kInputMode = 1018,
  kQrLevel = 1019, kLabel0 = 1020, kUnit2 = 1030, kHelp = 1039,
};

class ViewSink : public IAdviseSink {
 public:
  int viewChanges = 0;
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
  STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
  STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++viewChanges; }
  STDMETHODIMP_(void) OnRename(IMoniker*) override {}
  STDMETHODIMP_(void) OnSave() override {}
  STDMETHODIMP_(void) OnClose() override {}
};

// MaxiCode's side in the units of a DC of 96 pixels per inch, as the control draws it there.
const int kMaxiSide = 105;

// The control drawn by a host that zooms: the symbol's units over the pixels on which the
// symbol object copies its MaxiCode picture one to one.
Raster DrawMaxiCodeZoomed(IViewObject2* view) {
  MonoCanvas canvas(kMaxiDrawnSide, kMaxiDrawnSide);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), kMaxiSide, kMaxiSide, nullptr);
  SetViewportExtEx(canvas.dc(), kMaxiDrawnSide, kMaxiDrawnSide, nullptr);
  RECTL bounds = {0, 0, kMaxiSide, kMaxiSide};
  EXPECT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.dc(), &bounds, nullptr,
                             nullptr, 0));
  return canvas.read();
}

// The texts the control writes when a host records its drawing in an enhanced metafile: the
// printer command between STX and ETX.
std::vector<std::string> TextsDrawn(IViewObject2* view) {
  HDC meta = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  RECTL bounds = {0, 0, kMaxiSide, kMaxiSide};
  EXPECT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, meta, &bounds, nullptr, nullptr, 0));
  HENHMETAFILE emf = CloseEnhMetaFile(meta);
  std::vector<std::string> texts = TextsOf(ReadEnhMetafile(emf));
  DeleteEnhMetaFile(emf);
  return texts;
}

class Page : public SitedControlFixture {
 protected:
  void TearDown() override {
    page_.reset();
    SitedControlFixture::TearDown();
  }
  void Set(const wchar_t* name, long value) {
    Variant v(value);
    ASSERT_EQ(S_OK, PutProperty(control_.get(), name, v));
  }
  void SetText(const wchar_t* name, const wchar_t* text) {
    Variant v(text);
    ASSERT_EQ(S_OK, PutProperty(control_.get(), name, v));
  }
  PageFrame& Open() {
    page_.reset(new PageFrame(control_.get()));
    EXPECT_TRUE(page_->ok());
    return *page_;
  }
  // Moves the focus as a user does with the mouse or the tab key.
  void Focus(int id) {
    SetFocus(page_->item(id));
    PumpFor(50);
  }
  long Get(const wchar_t* name) { return GetLong(control_.get(), name); }

  std::unique_ptr<PageFrame> page_;
};

TEST_F(Page, OpensOnTheControlWithItsTypeDataParametersAndLists) {
  Set(L"BARTYPE", 0);
  Set(L"RESOLUTION", 2);
  Set(L"ROTATION", 3);
  const long params[] = {2, 600, 4, 8, 5, 9};  // a height above the up-down's 400
  const wchar_t* names[] = {L"PARAM1", L"PARAM2", L"PARAM3", L"PARAM4", L"PARAM5", L"PARAM6"};
  for (int i = 0; i < 6; ++i) Set(names[i], params[i]);
  Set(L"PARAM7", 1);
  SetText(L"Text", L"A0123B");
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());

  EXPECT_EQ((std::vector<std::string>{"NW-7", "Code39", "ITF", "JAN-13", "JAN-8", "Code93", "Code128", "EAN-128",
                                      "PDF417", "QR", "MAXI Code", "Data Matrix"}),
            page.Items(kType));
  EXPECT_EQ(0, page.Selection(kType));
  EXPECT_EQ((std::vector<std::string>{"8  (dot/mm)", "12 (dot/mm)", "16 (dot/mm)", "24 (dot/mm)"}),
            page.Items(kResolution));
  EXPECT_EQ(2, page.Selection(kResolution));
  EXPECT_EQ((std::vector<std::string>{"0", "90", "180", "270"}), page.Items(kRotation));
  EXPECT_EQ(3, page.Selection(kRotation));
  EXPECT_EQ("A0123B", page.Text(kData));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::to_string(params[i]), page.Text(kParam1 + 2 * i)) << i;
  EXPECT_EQ((std::vector<std::string>{"1:2", "1:3", "2:5", "指定"}), page.Items(kOption));
  EXPECT_EQ(1, page.Selection(kOption));
  EXPECT_EQ("幅", page.Text(kLabel0));
  EXPECT_TRUE(page.Visible(kParam6));
  EXPECT_FALSE(page.Visible(kPostal));
  EXPECT_EQ(S_FALSE, page.page()->IsPageDirty());
  EXPECT_TRUE(page.site.statusChanges.empty());
  EXPECT_STREQ(L"General", page.info().pszTitle);
}

TEST_F(Page, ApplyWritesTheEditedValuesAndTheControlDrawsTheNewSymbol) {
  Set(L"BARTYPE", 1);
  SetText(L"Text", L"OLD-39");
  Ptr<IViewObject2> view;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IViewObject2, view.put_void()));
  ViewSink sink;
  ASSERT_EQ(S_OK, view->SetAdvise(DVASPECT_CONTENT, 0, &sink));
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());

  page.Select(kType, 9);    // QR with its defaults
  page.Select(kOption, 1);  // model 2
  page.Type(kData, "PAGE-APPLY");
  page.Select(kRotation, 2);
  EXPECT_EQ(S_OK, page.page()->IsPageDirty());
  EXPECT_EQ(std::vector<DWORD>{PROPPAGESTATUS_DIRTY}, page.site.statusChanges);
  EXPECT_EQ(1, Get(L"BARTYPE"));  // nothing is written before Apply

  const int changesBefore = sink.viewChanges;
  ASSERT_EQ(S_OK, page.page()->Apply());
  EXPECT_EQ(S_FALSE, page.page()->IsPageDirty());
  EXPECT_EQ(9, Get(L"BARTYPE"));
  EXPECT_EQ(2, Get(L"ROTATION"));
  EXPECT_EQ(L"PAGE-APPLY", GetString(control_.get(), L"Text"));
  EXPECT_EQ(4, Get(L"PARAM1"));
  EXPECT_EQ(4, Get(L"PARAM2"));  // the page's QR default (the dialog gives 0)
  EXPECT_EQ(1, Get(L"PARAM3"));
  EXPECT_EQ(1, Get(L"PARAM7"));
  EXPECT_EQ(0, Get(L"PARAM8"));
  EXPECT_EQ(0, Get(L"QRLEVEL"));
  EXPECT_GT(sink.viewChanges, changesBefore);  // the host is told to draw the control again

  // What the host draws now is the new symbol.
  MonoCanvas canvas(400, 400);
  RECTL bounds = {0, 0, 400, 400};
  ASSERT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.dc(), &bounds, nullptr, nullptr,
                             0));
  std::vector<ZxingResult> read = ZxingRead(WriteImage(canvas.read(), "trellimo_page_apply", 2, 20), "QRCode");
  ASSERT_EQ(1u, read.size());
  EXPECT_EQ("PAGE-APPLY", read[0].text);
  view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
}

TEST_F(Page, ClosingWithoutApplyWritesNothing) {
  Set(L"BARTYPE", 3);
  SetText(L"Text", L"4901234567894");
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  page.Select(kType, 5);
  page.Type(kData, "CHANGED");
  page.Type(kParam1, "7");
  EXPECT_EQ(S_OK, page.page()->IsPageDirty());
  page.Close();
  EXPECT_EQ(3, Get(L"BARTYPE"));
  EXPECT_EQ(L"4901234567894", GetString(control_.get(), L"Text"));
  EXPECT_EQ(1, Get(L"PARAM1"));
}

TEST_F(Page, WideNarrowDefaultsAreAllOnesAndGivenRatioGreysTheWidth) {
  Set(L"BARTYPE", 9);
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  page.Select(kType, 1);
  const char* expected[] = {"3", "100", "1", "1", "1", "1"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], page.Text(kParam1 + 2 * i)) << i;
  EXPECT_EQ(0, page.Selection(kOption));
  EXPECT_TRUE(page.Enabled(kParam1));
  EXPECT_FALSE(page.Enabled(kParam3));

  page.Select(kOption, 3);  // "指定"
  EXPECT_FALSE(page.Enabled(kParam1));
  EXPECT_FALSE(page.Enabled(kSpin1));
  for (int id : {kParam3, kSpin3, kParam6, kSpin6, kUnit2}) EXPECT_TRUE(page.Enabled(id)) << id;

  page.Select(kOption, 1);
  EXPECT_TRUE(page.Enabled(kParam1));
  EXPECT_TRUE(page.Enabled(kSpin1));
  for (int id : {kParam3, kSpin3, kParam6, kSpin6, kUnit2}) EXPECT_FALSE(page.Enabled(id)) << id;

  // A greyed width does not follow the user to the next type.
  page.Select(kOption, 3);
  page.Select(kType, 9);
  EXPECT_TRUE(page.Enabled(kParam1));
}

TEST_F(Page, MaxiCodeStandardModeLeavesItsRowsEnabledAndMicroQrSwapsTheInputModes) {
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  page.Select(kType, 10);
  EXPECT_EQ((std::vector<std::string>{"配送専用1", "配送専用2", "標準記号", "読み取り機専用"}), page.Items(kOption));
  EXPECT_TRUE(page.Visible(kPostal));
  page.Select(kOption, 2);  // "標準記号"
  for (int id : {kParam1, kPostal, kParam3}) EXPECT_TRUE(page.Enabled(id)) << id;

  page.Select(kType, 9);
  EXPECT_EQ(5u, page.Items(kInputMode).size());
  page.Select(kOption, 2);  // "ﾏｲｸﾛQR"
  EXPECT_EQ((std::vector<std::string>{"ﾊﾞｲﾅﾘ", "数字", "英数字", "漢字"}), page.Items(kInputMode));
  EXPECT_EQ(0, page.Selection(kInputMode));
  EXPECT_EQ((std::vector<std::string>{"7%", "15%", "25%", "30%"}), page.Items(kQrLevel));
}

// The country code and service class a user types are the ones the MaxiCode that the control
// draws and its printer command carry; the hidden PARAM2 plays no part.
TEST_F(Page, TypedCountryCodeAndServiceClassReachTheMaxiCodeAndItsPrinterCommand) {
  SetText(L"Text", L"HELLO MAXI");
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  page.Select(kType, 10);  // MaxiCode with its defaults: mode "配送専用1"
  page.Type(kParam1, "840");
  page.Type(kPostal, "12345");
  page.Type(kParam3, "7");
  ASSERT_EQ(S_OK, page.page()->Apply());
  EXPECT_EQ(840, Get(L"PARAM1"));
  EXPECT_EQ(100, Get(L"PARAM2")) << "the type's default, in no row";
  EXPECT_EQ(7, Get(L"PARAM3"));

  Ptr<IViewObject2> view;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IViewObject2, view.put_void()));
  const std::string text = "00784012345!!!!HELLO MAXI";  // service class, country code, postal code
  const Raster drawn = DrawMaxiCodeZoomed(view.get());
  EXPECT_EQ(DrawnMaxiCode(text, 2).dark, drawn.dark) << "not the symbol of " << text;
  ZxingResult read = ReadMaxiCode(text, 2);
  EXPECT_EQ(MaxiCarrierBytes("12345", "840", "007", "HELLO MAXI"), read.bytes);
  EXPECT_EQ("2", read.fields["EC Level"]);
  EXPECT_EQ((std::vector<std::string>{"\x02", "\x1b" "2D20,2,007,840,12345\x1b" "DN10,HELLO MAXI", "\x03"}),
            TextsDrawn(view.get()));
}

// The up-downs of country code and service class take three digits: the arrow keys step from
// what the edit shows, and Apply writes the stepped values.
TEST_F(Page, MaxiCodeUpDownsStepThroughThreeDigitValues) {
  Set(L"BARTYPE", 10);
  Set(L"PARAM1", 840);
  Set(L"PARAM3", 250);
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(MAKELONG(999, 0), SendMessageA(page.item(kSpin1), UDM_GETRANGE, 0, 0));
  EXPECT_EQ(MAKELONG(999, 0), SendMessageA(page.item(kSpin3), UDM_GETRANGE, 0, 0));
  page.PressArrowKey(kParam1, false);
  EXPECT_EQ("839", page.Text(kParam1));
  page.PressArrowKey(kParam3, true);
  EXPECT_EQ("251", page.Text(kParam3));
  page.Type(kParam3, "99");
  page.PressArrowKey(kParam3, true);
  EXPECT_EQ("100", page.Text(kParam3));
  ASSERT_EQ(S_OK, page.page()->Apply());
  EXPECT_EQ(839, Get(L"PARAM1"));
  EXPECT_EQ(100, Get(L"PARAM3"));
}

// Leaving the data edit runs the check; a failure is told in a message box, the focus moves on
// and Apply still writes the data.
TEST_F(Page, LeavingTheDataEditTellsDataErrorsInAMessageBoxWithoutBlocking) {
  Set(L"BARTYPE", 9);
  SetText(L"Text", L"");
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  {
    MessageBoxAnswerer answerer;
    Focus(kData);
    EXPECT_EQ("バーコードデータを入力します。", page.Text(kHelp));
    Focus(kRotation);
    ASSERT_EQ(1u, answerer.texts.size());
    EXPECT_EQ("バーコードデータがありません。", answerer.texts[0]);
    EXPECT_EQ(page.item(kRotation), GetFocus());

    page.Select(kOption, 1);     // model 2
    page.Select(kInputMode, 3);  // "英数字"
    page.Type(kData, "ABC-12d");
    Focus(kData);
    Focus(kParam1);
    ASSERT_EQ(2u, answerer.texts.size());
    EXPECT_EQ("バーコードデータ入力ミスです。半角英数を入力してください。", answerer.texts[1]);
    page.Type(kData, "ABC-12");
    Focus(kData);
    Focus(kParam1);
    EXPECT_EQ(2u, answerer.texts.size());
    page.Type(kData, "abc");
    ASSERT_EQ(S_OK, page.page()->Apply());
  }
  EXPECT_EQ(L"abc", GetString(control_.get(), L"Text"));
  EXPECT_EQ(3, Get(L"PARAM8"));
}

TEST_F(Page, TakesDataOfUpTo2048CharactersAndShowsPdf417sRowsAndSecurityLevelHelp) {
  Set(L"BARTYPE", 8);
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(2048, SendMessageA(page.item(kData), EM_GETLIMITTEXT, 0, 0));
  std::string data(2048, 'P');
  page.Type(kData, data);
  ASSERT_EQ(S_OK, page.page()->Apply());
  EXPECT_EQ(std::wstring(2048, L'P'), GetString(control_.get(), L"Text"));
  Focus(kParam5);
  EXPECT_EQ("セキュリティレベルを指定します。( 範囲は1～8です。 )", page.Text(kHelp));
  // PDF417's rows and codewords per row, each with its own label, range and help, as in the
  // settings dialog.
  EXPECT_EQ("行数", page.Text(kLabel0 + 2));
  EXPECT_EQ(MAKELONG(90, 0), SendMessageA(page.item(kSpin3), UDM_GETRANGE, 0, 0));
  Focus(kParam3);
  EXPECT_EQ("シンボル当たり行数を指定します。( 範囲は3～90です。 )", page.Text(kHelp));
  EXPECT_EQ("ﾜｰﾄﾞ数", page.Text(kLabel0 + 3));
  Focus(kParam4);
  EXPECT_EQ("１行コード数を指定します。( 範囲は1～30です。 )", page.Text(kHelp));
}

TEST_F(Page, StoredTypeTwelveLeavesTheTypeListWithoutSelection) {
  // UPC-A only comes from stored state: BARTYPE writes stop at 11.
  MemoryPropertyBag bag;
  Variant type(static_cast<short>(12));
  VariantCopy(&bag.values[L"BARTYPE"], &type);
  Ptr<IPersistPropertyBag> persist;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IPersistPropertyBag, persist.put_void()));
  ASSERT_EQ(S_OK, persist->Load(&bag, nullptr));
  ASSERT_EQ(12, Get(L"BARTYPE"));
  PageFrame& page = Open();
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(-1, page.Selection(kType));
  EXPECT_EQ(0u, page.Items(kOption).size());
  EXPECT_EQ("幅", page.Text(kLabel0));  // the template's layout
  EXPECT_EQ("ﾜｲﾄﾞﾊﾞｰ", page.Text(kLabel0 + 5));
}

}  // namespace
