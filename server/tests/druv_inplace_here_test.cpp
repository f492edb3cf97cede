// In-place activation of a DRUV document with the container in the same process, where Wine
// draws the server's windows inside the container's and lets the container change and show the
// shared menu: the merged menu bar with "ﾊﾞｰｺｰﾄﾞ(&B)" in the container's frame, the toolbar
// above the document window, the hatched resize bar round the object and the barcode in the
// view, which an independent decoder reads from a screenshot.
#include <gtest/gtest.h>
#include <ole2.h>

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

TEST(DruvInPlaceHere, TheMergedMenuToolbarResizeBarAndBarcodeShowInTheContainer) {
  ASSERT_EQ(S_OK, OleInitialize(nullptr));
  // The program's resources: menus, accelerators and toolbar of the in-place state.
  HMODULE druv = LoadLibraryExA(DruvExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, druv);
  AfxSetResourceHandle(druv);
  {
    CMultiDocTemplate tmpl(IDR_DRUVTYPE, &CDRUVDoc::classCDRUVDoc, nullptr, &CDRUVView::classCDRUVView);
    tmpl.SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, &CInPlaceFrame::classCInPlaceFrame);
    auto* doc = static_cast<CDRUVDoc*>(tmpl.CreateNewDocument());
    ASSERT_NE(nullptr, doc);
    doc->SetDocTemplate(&tmpl);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_strBarData = "40156";
    // Modules of six printer dots: bars that stay even at the screen's scale.
    doc->m_pSymbol->m_settings.PARAM1 = 6;
    InPlaceContainer container(kPosRect);
    IOleObject* object = nullptr;
    ASSERT_EQ(S_OK, doc->GetControllingUnknown()->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)));
    doc->ReleaseCreatorReference();  // the object's life is the test's reference now
    container.object = object;
    ASSERT_EQ(S_OK, object->SetClientSite(&container));
    RECT pos = kPosRect;
    ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_SHOW, nullptr, &container, 0, container.DocWindow(), &pos));

    const ContainerLog& log = container.log;
    EXPECT_EQ(1, log.inPlaceActivate);
    EXPECT_EQ(1, log.uiActivate);
    EXPECT_TRUE(log.containerMenuInserted);
    ASSERT_TRUE(log.menuReadable);
    const std::vector<std::string> merged = {"&File", "ﾊﾞｰｺｰﾄﾞ(&B)", "ﾍﾙﾌﾟ(&H)"};
    EXPECT_EQ(merged, log.menuTexts);
    EXPECT_TRUE(log.menuShown);
    EXPECT_EQ(log.setMenuMenu, GetMenu(container.Frame()));
    HWND toolbar = GetDlgItem(container.Frame(), kToolBarId);
    ASSERT_NE(nullptr, toolbar);

    SetForegroundWindow(container.Frame());
    RedrawWindow(container.Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessagesFor(1000);
    const std::string name = "druv-inplace-same-process.bmp";
    ASSERT_TRUE(CaptureWindow(container.Frame()).WriteBmp(std::string(DRUV_SCREENSHOT_DIR) + "\\" + name));
    // The view's pixels, read by the decoder inside a quiet zone.
    HWND view = GetDlgItem(GetDlgItem(container.DocWindow(), 0), 0xE900);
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
    IOleInPlaceObject* inPlace = container.InPlaceObject();
    ASSERT_NE(nullptr, inPlace);
    EXPECT_EQ(S_OK, inPlace->InPlaceDeactivate());
    inPlace->Release();
    PumpMessagesFor(200);
    EXPECT_EQ(1, log.inPlaceDeactivate);
    EXPECT_FALSE(IsWindow(toolbar));
    EXPECT_NE(log.insertMenusMenu, GetMenu(container.Frame()));
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
    object->Release();
  }
  AfxSetResourceHandle(nullptr);
  FreeLibrary(druv);
  OleUninitialize();
}

}  // namespace
