// The DRUV server item: natural extent, the content metafile (window extent, printer command,
// stretching, decoders), the print and thumbnail aspects, presentations through IDataObject,
// a stored document drawn again, and the view's Esc command.
#include <gtest/gtest.h>

#include <cstring>

#include "decoder.h"
#include "druv_commands.h"
#include "druv_srvr_item.h"
#include "druv_test_support.h"
#include "druv_view.h"
#include "quovet_ids.h"
#include "symbol_fixture.h"

namespace {
// A presentation of the document through IDataObject::GetData, as a container asks for it.
HGLOBAL Presentation(CDRUVDoc* doc, DWORD aspect, HRESULT* hr = nullptr) {
  IDataObject* data = nullptr;
  EXPECT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)));
  // The null target device and lindex -1 ask for the whole object drawn for the screen, and
  // TYMED_MFPICT is the only medium accepted. The caller owns the handle that comes back and gives
  // it to FreePresentation.
  FORMATETC format = {CF_METAFILEPICT, nullptr, aspect, -1, TYMED_MFPICT};
  STGMEDIUM medium = {};
  HRESULT r = data->GetData(&format, &medium);
  data->Release();
  if (hr) *hr = r;
  // A refused aspect gives null here and its reason in *hr, which is how the icon test tells a
  // refusal from an empty picture.
  if (FAILED(r)) return nullptr;
  EXPECT_EQ(DWORD(TYMED_MFPICT), medium.tymed);
  return medium.hMetaFilePict;
}

// A metafile picture is two objects, the global block and the metafile whose handle is kept inside
// it. The metafile has to go first, while the block is locked, because the handle can't be read
// once the block is freed. Callers undo their own GlobalLock before they come here.
void FreePresentation(HGLOBAL global) {
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
  DeleteMetaFile(pict->hMF);
  GlobalUnlock(global);
  GlobalFree(global);
}

// A copy of one metafile record, since the METARECORD given to the callback can't be kept after
// the enumeration.
struct Record {
  WORD function;
  std::vector<WORD> params;
};

int CALLBACK CollectRecord(HDC, HANDLETABLE*, METARECORD* rec, int, LPARAM out) {
  Record r{rec->rdFunction, {}};
  // rdSize counts WORDs and includes the header, a DWORD size and a WORD function, which makes
  // three. A window extent record of size 5 therefore leaves two parameters.
  r.params.assign(rec->rdParm, rec->rdParm + (rec->rdSize - 3));
  reinterpret_cast<std::vector<Record>*>(out)->push_back(r);
  // A zero return would stop the enumeration after this record.
  return 1;
}

std::vector<Record> RecordsOf(HMETAFILE hmf) {
  std::vector<Record> records;
  // Nothing is played, so no device context is needed; the callback only copies the records, in
  // file order.
  EnumMetaFile(nullptr, hmf, &CollectRecord, reinterpret_cast<LPARAM>(&records));
  return records;
}

// Columns from the first to the last dark pixel, and rows likewise.
SIZE DarkExtent(const Raster& r) {
  // The bounds start inside out, so the first dark pixel sets all four. In a raster without dark
  // pixels they stay that way and the size is negative: a width of 300 gives -1 - 300 + 1 = -300.
  int left = r.width, right = -1, top = r.height, bottom = -1;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.at(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                      bottom = std::max(bottom, y);
  // Both ends count: dark columns 10 to 29 give 20.
  return SIZE{right - left + 1, bottom - top + 1};
}

// Sets up the document without drawing it. The type reaches the symbol through SyncBarcodeType,
// but the data goes into the document only; the symbol's m_strData follows at the next draw.
void Prepare(CDRUVDoc* doc, short type, const CString& data) {
  doc->m_nBarType = type;
  doc->SyncBarcodeType();
  doc->m_strBarData = data;
  SymbolSettings& s = doc->m_pSymbol->m_settings;
  switch (type) {
    case BarcodeQr: s.PARAM1 = 4, s.PARAM7 = 1, s.PARAM8 = 0, s.QRLEVEL = 1; break;
    case BarcodeDataMatrix: s.PARAM1 = 4, s.PARAM7 = 5; break;
    // Code 39, Code 128 and NW-7 all come here; the tests use no other linear type.
    default: s.PARAM1 = 3, s.PARAM2 = 120, s.PARAM7 = 1; break;
  }
}
}  // namespace

TEST(DruvItem, NaturalExtentFollowsTheLastMeasureAtTheScreensResolution) {
  DocHolder d;
  COleServerItem* item = d->GetEmbeddedItem();
  ASSERT_NE(nullptr, item);
  EXPECT_TRUE(item->IsKindOf(&CDRUVSrvrItem::classCDRUVSrvrItem));
  CSize size;
  ASSERT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, size));
  // Extents are in hundredths of a millimetre at 96 pixels to the inch: 100 * 2540 / 96 = 2645.8,
  // rounded to 2646.
  EXPECT_EQ(CSize(2646, 2646), size) << "100 by 100 pixels before any draw";
  d->m_pSymbol->m_cxDisplay = 300;
  d->m_pSymbol->m_cyDisplay = 120;
  ASSERT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, size));
  // 300 pixels are 7937.5, which MulDiv rounds up to 7938; 120 pixels are exactly 3175.
  EXPECT_EQ(CSize(7938, 3175), size);
  // A size other than zero goes in, so the zeros below must have been written by the refusing
  // call.
  size = CSize(1, 1);
  EXPECT_FALSE(item->OnGetExtent(DVASPECT_THUMBNAIL, size));
  EXPECT_EQ(CSize(0, 0), size);

  // A draw in the program's own window sets the size that the item reports.
  Prepare(d.doc, BarcodeCode39, "VIEW-1");
  // The frame is visible because a window inside a hidden one gets no WM_PAINT, and without a
  // paint the symbol isn't measured.
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr, nullptr, nullptr);
  auto* view = new CDRUVView;
  ASSERT_TRUE(view->Create(d.doc, frame, RECT{0, 0, 580, 380}, 1));
  // UpdateWindow has the paint handled before it returns, so the sizes read next are those of this
  // draw and no longer the 300 by 120 set by hand.
  UpdateWindow(view->m_hWnd);
  const int cx = d->m_pSymbol->m_cxDisplay, cy = d->m_pSymbol->m_cyDisplay;
  EXPECT_NE(300, cx);
  EXPECT_EQ(CString("VIEW-1"), d->m_pSymbol->m_strData);
  ASSERT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, size));
  EXPECT_EQ(CSize(MulDiv(cx, 2540, 96), MulDiv(cy, 2540, 96)), size);
  // The view drew the symbol at its measured size at the top left: dark bars inside that
  // rectangle, nothing right of it.
  HDC dc = GetDC(view->m_hWnd);
  int dark = 0;
  // The bars stand upright, so a single row at half height crosses them; each black pixel adds one
  // to the count.
  for (int x = 0; x < cx; ++x) dark += GetPixel(dc, x, cy / 2) == RGB(0, 0, 0);
  EXPECT_GT(dark, cx / 4);
  for (int x = cx + 2; x < cx + 40; ++x) EXPECT_NE(RGB(0, 0, 0), GetPixel(dc, x, cy / 2)) << x;
  ReleaseDC(view->m_hWnd, dc);
  DestroyWindow(frame);
}

TEST(DruvItem, ContentMetafileSpansTheMeasuredSymbolAndCarriesThePrinterCommand) {
  DocHolder d;
  Prepare(d.doc, BarcodeCode39, "ABC-123");
  HGLOBAL global = Presentation(d.doc, DVASPECT_CONTENT);
  ASSERT_NE(nullptr, global);
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
  const int cx = d->m_pSymbol->m_cxDisplay, cy = d->m_pSymbol->m_cyDisplay;
  EXPECT_EQ(MM_ANISOTROPIC, pict->mm);
  EXPECT_EQ(MulDiv(cx, 2540, 96), pict->xExt);
  EXPECT_EQ(MulDiv(cy, 2540, 96), pict->yExt);

  bool sawExtent = false;
  for (const Record& r : RecordsOf(pict->hMF))
    if (r.function == META_SETWINDOWEXT) {
      sawExtent = true;
      // A window extent record stores its parameters in reverse, height before width, as signed
      // 16-bit values.
      EXPECT_EQ(cy, short(r.params[0]));
      EXPECT_EQ(cx, short(r.params[1]));
    }
  // Without this flag a metafile that has no window extent at all would pass the loop unnoticed.
  EXPECT_TRUE(sawExtent);
  const std::vector<std::string> texts = TextsOf(ReadWinMetafile(pict->hMF));
  ASSERT_FALSE(d->m_pSymbol->m_strCommand.IsEmpty());
  // Exactly three texts are expected, in this order: STX (0x02), the command, ETX (0x03). The
  // command must be a single text of its own, not split or joined with the control characters.
  EXPECT_EQ((std::vector<std::string>{"\x02", static_cast<const char*>(d->m_pSymbol->m_strCommand), "\x03"}), texts);
  EXPECT_NE(std::string::npos, texts[1].find("ABC-123"));

  // Played into a rectangle twice as wide, the symbol is twice as wide; both decode.
  const Raster once = RasterFromMetafile(pict->hMF, cx * 2, cy * 2);
  const Raster wide = RasterFromMetafile(pict->hMF, cx * 4, cy * 2);
  const SIZE a = DarkExtent(once), b = DarkExtent(wide);
  // Scaling may move the edges by a pixel or so. If the symbol is 200 columns wide in the first
  // raster, 396 to 404 are accepted in the second.
  EXPECT_NEAR(2 * a.cx, b.cx, 4);
  // Both rasters have the same height, so the rows must agree exactly.
  EXPECT_EQ(a.cy, b.cy);
  for (const Raster* r : {&once, &wide}) {
    auto read = ZxingRead(WriteImage(*r, "druv-item-code39", 1, 40), "Code39");
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ("ABC-123", read[0].text);
  }
  GlobalUnlock(global);
  FreePresentation(global);
}

TEST(DruvItem, PresentationsThroughIDataObjectDecodeToTheDocumentsData) {
  struct Case {
    short type;
    const char* data;
    const char* format;
  } const cases[] = {
      {BarcodeCode128, "DRUV-128", "Code128"},
      {BarcodeQr, "QUOVET QR 2026", "QRCode"},
      {BarcodeDataMatrix, "DM-0042", "DataMatrix"},
  };
  for (const Case& c : cases) {
    // Each symbology gets a new document, so that no setting of the case before it carries over.
    DocHolder d;
    Prepare(d.doc, c.type, c.data);
    HGLOBAL global = Presentation(d.doc, DVASPECT_CONTENT);
    ASSERT_NE(nullptr, global) << c.format;
    auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
    // Four raster pixels for each measured pixel give the decoder modules of several pixels to
    // read.
    const Raster r = RasterFromMetafile(pict->hMF, d->m_pSymbol->m_cxDisplay * 4, d->m_pSymbol->m_cyDisplay * 4);
    auto read = ZxingRead(WriteImage(r, std::string("druv-item-") + c.format, 1, 40), c.format);
    // A failed ASSERT leaves the whole test, not just this round, so the formats after it are not
    // tried.
    ASSERT_EQ(1u, read.size()) << c.format;
    EXPECT_EQ(c.data, read[0].text) << c.format;
    GlobalUnlock(global);
    FreePresentation(global);
  }
}

TEST(DruvItem, PrintAspectHoldsOnlyThePassthroughMarker) {
  DocHolder d;
  Prepare(d.doc, BarcodeCode39, "PRINT");
  HGLOBAL global = Presentation(d.doc, DVASPECT_DOCPRINT);
  ASSERT_NE(nullptr, global);
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
  const std::vector<Record> records = RecordsOf(pict->hMF);
  // The enumeration may also deliver the end record, whose function is 0, and it isn't counted:
  // two records with an end record make 1, and so does a single one without it. An empty list
  // gives 0 and stops here, so records[0] exists below.
  ASSERT_EQ(1u, records.size() - (records.size() && records.back().function == 0 ? 1 : 0));
  const Record& escape = records[0];
  EXPECT_EQ(META_ESCAPE, escape.function);
  EXPECT_EQ(PASSTHROUGH, escape.params[0]);
  // An escape record holds the escape's number, its byte count and then the bytes. The count is
  // asserted because the next line reads that many bytes out of params.
  ASSERT_EQ(130, escape.params[1]);
  std::string bytes(reinterpret_cast<const char*>(&escape.params[2]), 130);
  // The data starts with a little-endian WORD, 12, the length of the text after it; 2 + 12 = 14
  // bytes, and 116 zeros fill up to 130. The length is given explicitly because of the zero byte
  // inside. The literal is in two parts because A to F are hex digits and would otherwise be read
  // as part of the \x00 escape.
  EXPECT_EQ(std::string("\x0C\x00" "ABCDEFG-V100", 14) + std::string(116, '\0'), bytes);
  GlobalUnlock(global);
  FreePresentation(global);
}

TEST(DruvItem, ThumbnailIsEmptyAndIconIsRefused) {
  DocHolder d;
  Prepare(d.doc, BarcodeCode39, "THUMB");
  HGLOBAL global = Presentation(d.doc, DVASPECT_THUMBNAIL);
  ASSERT_NE(nullptr, global);
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
  // The thumbnail request succeeds, unlike the icon's, but its picture has neither size nor
  // content.
  EXPECT_EQ(0, pict->xExt);
  EXPECT_EQ(0, pict->yExt);
  const std::vector<Record> records = RecordsOf(pict->hMF);
  for (const Record& r : records) EXPECT_EQ(0, r.function) << "only the end record";
  GlobalUnlock(global);
  FreePresentation(global);

  // Starts as S_OK, so the error code checked below must come from GetData.
  HRESULT hr = S_OK;
  EXPECT_EQ(nullptr, Presentation(d.doc, DVASPECT_ICON, &hr));
  EXPECT_EQ(DV_E_DVASPECT, hr);
}

TEST(DruvItem, AStoredDocumentReopenedDrawsTheSameSymbolAndCommand) {
  // Declared first and so destroyed last, after both documents are gone.
  ComScope com;
  // The process id keeps test programs running at the same time from writing to one file.
  const std::string path = WindowsPathOf(TestOutputDir() + "/druv-reopen-" + std::to_string(GetCurrentProcessId()));
  DocHolder d;
  Prepare(d.doc, BarcodeQr, "REOPEN 1");
  HGLOBAL before = Presentation(d.doc, DVASPECT_CONTENT);  // the draw brings the object's text up to date
  ASSERT_TRUE(d->OnSaveDocument(path.c_str()));

  // A second document does the reading, so what it draws can come only from the file.
  DocHolder back;
  ASSERT_TRUE(back->OnOpenDocument(path.c_str()));
  HGLOBAL after = Presentation(back.doc, DVASPECT_CONTENT);
  auto* p = static_cast<METAFILEPICT*>(GlobalLock(before));
  auto* q = static_cast<METAFILEPICT*>(GlobalLock(after));
  EXPECT_EQ(p->xExt, q->xExt);
  EXPECT_EQ(p->yExt, q->yExt);
  EXPECT_EQ(TextsOf(ReadWinMetafile(p->hMF)), TextsOf(ReadWinMetafile(q->hMF)));
  // Both pictures are played into rasters of one size, so their pixels can be compared one by one.
  const Raster a = RasterFromMetafile(p->hMF, 300, 300), b = RasterFromMetafile(q->hMF, 300, 300);
  EXPECT_EQ(a.dark, b.dark);
  auto read = ZxingRead(WriteImage(b, "druv-reopen", 1, 40), "QRCode");
  ASSERT_EQ(1u, read.size());
  EXPECT_EQ("REOPEN 1", read[0].text);
  GlobalUnlock(before);
  GlobalUnlock(after);
  FreePresentation(before);
  FreePresentation(after);
  DeleteFileA(path.c_str());
}

TEST(DruvItem, SerializeOfTheEmbeddedItemIsTheDocuments) {
  DocHolder d;
  Prepare(d.doc, BarcodeNw7, "A123B");
  // Nothing is drawn in this test, so the symbol's own text, which a draw would bring up to date,
  // is set by hand.
  d->m_pSymbol->m_strData = "A123B";
  IStream* s = NewMemoryStream();
  {
    CFile file(s);
    // The archive is declared after the file and so ends before it, and the inner block ends both
    // before the stream's bytes are read.
    CArchive ar(&file, CArchive::store);
    d->GetEmbeddedItem()->Serialize(ar);
  }
  // The item has no format of its own: its bytes must equal those the document stores.
  EXPECT_EQ(StoredBytes(d.doc), BytesOfStream(s));
  s->Release();
}

namespace {
// An in-place site that counts what the object tells it.
class CountingSite : public IOleInPlaceSite {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite)) {
      *ppv = this;
      // Each interface handed out counts as a reference, so a pointer the document fails to give
      // back shows in refs.
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  // Reaching zero deletes nothing, because the site lives on the test's stack. The count can
  // therefore still be read after the document is gone.
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
  STDMETHODIMP GetWindow(HWND*) override { return E_FAIL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT, LPRECT,
                                LPOLEINPLACEFRAMEINFO) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL fUndoable) override {
    ++uiDeactivations;
    undoable = fUndoable;
    return S_OK;
  }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override {
    ++discards;
    return S_OK;
  }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }
  // The first reference is the test's own; a document that has let go brings the count back to 1.
  ULONG refs = 1;
  int uiDeactivations = 0, discards = 0;
  // Starts as TRUE, so that FALSE can only come from a call of OnUIDeactivate.
  BOOL undoable = TRUE;
};

// A document that is UI-active in place in a site of the test.
class InPlaceDoc : public CDRUVDoc {
 public:
  // Sets the state of an active object directly, without a container or a verb. The reference
  // taken here belongs to the document, which releases it when in-place editing ends or the
  // document closes.
  void ActivateIn(IOleInPlaceSite* site) {
    site->AddRef();
    m_pInPlaceSite = site;
    m_bUIActive = TRUE;
  }
};
}  // namespace

TEST(DruvItem, EscInTheViewEndsInPlaceEditingForGood) {
  auto* doc = new InPlaceDoc;
  CountingSite site;
  doc->ActivateIn(&site);
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                               nullptr);
  auto* view = new CDRUVView;
  ASSERT_TRUE(view->Create(doc, frame, RECT{0, 0, 100, 100}, 1));
  // SendMessage returns only when the command has been handled, so the counts can be checked at
  // once.
  SendMessageA(view->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CANCEL_EDIT_SRVR, 0), 0);
  // The undo state is discarded and the deactivation reports that it can't be undone; together
  // these make the end final.
  EXPECT_EQ(1, site.discards);
  EXPECT_EQ(1, site.uiDeactivations);
  EXPECT_FALSE(site.undoable);
  // Once ended, a second Esc has nothing to end.
  SendMessageA(view->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CANCEL_EDIT_SRVR, 0), 0);
  EXPECT_EQ(1, site.uiDeactivations);
  // Closing also destroys the document, which was made with new and is not deleted by the test.
  doc->OnCloseDocument();
  EXPECT_EQ(1u, site.refs) << "the document let go of the site";
  DestroyWindow(frame);
}
