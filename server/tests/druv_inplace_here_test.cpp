// In-place activation of a DRUV document with the container in the same process, where Wine
// draws the server's windows inside the container's and lets the container change and show the
// shared menu: the merged menu bar with "ﾊﾞｰｺｰﾄﾞ(&B)" in the container's frame, the toolbar
// above the document window, the hatched resize bar round the object and the barcode in the
// view, which an independent decoder reads; and a container that destroys its window under the
// object.
#include <gtest/gtest.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

#include "decoder.h"
#include "dialog_driver.h"
#include "doctemplate.h"
#include "druv_doc.h"
#include "druv_process.h"
#include "druv_resource.h"
#include "druv_view.h"
#include "inplace_container.h"
#include "inplace_frame.h"
#include "instance.h"

namespace {

const RECT kPosRect = {30, 20, 330, 150};
const UINT kToolBarId = 0xE800;

class DruvInPlaceHere : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
    // The program's resources: menus, accelerators and toolbar of the in-place state.
    druv = LoadLibraryExA(DruvExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, druv);
    AfxSetResourceHandle(druv);
    tmpl.reset(new CMultiDocTemplate(IDR_DRUVTYPE, &CDRUVDoc::classCDRUVDoc, nullptr, &CDRUVView::classCDRUVView));
    tmpl->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, &CInPlaceFrame::classCInPlaceFrame);
    doc = static_cast<CDRUVDoc*>(tmpl->CreateNewDocument());
    ASSERT_NE(nullptr, doc);
    doc->SetDocTemplate(tmpl.get());
    ASSERT_TRUE(doc->OnNewDocument());
    container.reset(new InPlaceContainer(kPosRect));
    ASSERT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)));
    doc->ReleaseCreatorReference();  // the object's life is the test's reference now
    container->object = object;
    ASSERT_EQ(S_OK, object->SetClientSite(container.get()));
  }
  void TearDown() override {
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->Release();
    }
    PumpMessagesFor(100);
    container.reset();
    tmpl.reset();
    AfxSetResourceHandle(nullptr);
    if (druv) FreeLibrary(druv);
    OleUninitialize();
  }
  HRESULT Show() {
    RECT pos = kPosRect;
    return object->DoVerb(OLEIVERB_SHOW, nullptr, container.get(), 0, container->DocWindow(), &pos);
  }

  HMODULE druv = nullptr;
  std::unique_ptr<CMultiDocTemplate> tmpl;
  CDRUVDoc* doc = nullptr;
  std::unique_ptr<InPlaceContainer> container;
  IOleObject* object = nullptr;
};

TEST_F(DruvInPlaceHere, TheMergedMenuToolbarResizeBarAndBarcodeShowInTheContainer) {
  doc->m_strBarData = "40156";
  // Modules of six printer dots: bars that stay even at the screen's scale.
  doc->m_pSymbol->m_settings.PARAM1 = 6;
  ASSERT_EQ(S_OK, Show());

  const ContainerLog& log = container->log;
  EXPECT_EQ(1, log.inPlaceActivate);
  EXPECT_EQ(1, log.uiActivate);
  EXPECT_TRUE(log.containerMenuInserted);
  ASSERT_TRUE(log.menuReadable);
  const std::vector<std::string> merged = {"&File", "ﾊﾞｰｺｰﾄﾞ(&B)", "ﾍﾙﾌﾟ(&H)"};
  EXPECT_EQ(merged, log.menuTexts);
  EXPECT_TRUE(log.menuShown);
  EXPECT_EQ(log.setMenuMenu, GetMenu(container->Frame()));
  HWND toolbar = GetDlgItem(container->Frame(), kToolBarId);
  ASSERT_NE(nullptr, toolbar);

  SetForegroundWindow(container->Frame());
  RedrawWindow(container->Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  PumpMessagesFor(1000);
  EXPECT_TRUE(CaptureWindow(container->Frame())
                  .WriteBmp(std::string(DRUV_SCREENSHOT_DIR) + "\\druv-inplace-same-process.bmp"));
  // The view's pixels, read by the decoder inside a quiet zone.
  HWND view = GetDlgItem(GetDlgItem(container->DocWindow(), 0), 0xE900);
  ASSERT_NE(nullptr, view);
  RECT client;
  GetClientRect(view, &client);
  HDC dc = GetDC(view);
  const Raster pixels = RasterFromDC(dc, client.right, client.bottom);
  ReleaseDC(view, dc);
  const std::vector<ZxingResult> read = ZxingRead(WriteImage(pixels, "druv-inplace-view", 2, 20), "Codabar");
  ASSERT_EQ(1u, read.size()) << "no barcode in the view";
  EXPECT_EQ("40156", read[0].text);

  // The container ends the activation: its own menu comes back, the object's windows go.
  IOleInPlaceObject* inPlace = container->InPlaceObject();
  ASSERT_NE(nullptr, inPlace);
  EXPECT_EQ(S_OK, inPlace->InPlaceDeactivate());
  inPlace->Release();
  PumpMessagesFor(200);
  EXPECT_EQ(1, log.inPlaceDeactivate);
  EXPECT_FALSE(IsWindow(toolbar));
  EXPECT_NE(log.insertMenusMenu, GetMenu(container->Frame()));
}

TEST_F(DruvInPlaceHere, HideEndsTheActivation) {
  ASSERT_EQ(S_OK, Show());
  HWND frame = GetDlgItem(container->DocWindow(), 0);
  ASSERT_NE(nullptr, frame);
  RECT pos = kPosRect;
  EXPECT_EQ(S_OK, object->DoVerb(OLEIVERB_HIDE, nullptr, container.get(), 0, container->DocWindow(), &pos));
  PumpMessagesFor(200);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(1, container->log.uiDeactivate);
  EXPECT_EQ(1, container->log.inPlaceDeactivate);
  EXPECT_EQ(nullptr, GetDlgItem(container->Frame(), kToolBarId));
}

TEST_F(DruvInPlaceHere, AContainerThatDestroysItsWindowEndsTheActivation) {
  ASSERT_EQ(S_OK, Show());
  HWND frame = GetDlgItem(container->DocWindow(), 0);
  ASSERT_NE(nullptr, frame);
  HWND toolbar = GetDlgItem(container->Frame(), kToolBarId);
  ASSERT_NE(nullptr, toolbar);
  DestroyWindow(container->DocWindow());
  PumpMessagesFor(200);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(toolbar));
  EXPECT_EQ(1, container->log.uiDeactivate);
  EXPECT_EQ(1, container->log.inPlaceDeactivate);
  EXPECT_EQ(1, container->log.activeObjectCleared);
  // The object knows it is no longer in place.
  IOleInPlaceObject* inPlace = container->InPlaceObject();
  ASSERT_NE(nullptr, inPlace);
  HWND window = nullptr;
  EXPECT_EQ(E_FAIL, inPlace->GetWindow(&window));
  inPlace->Release();
}

}  // namespace
