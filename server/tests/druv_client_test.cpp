// A COM client of DRUV.exe out of process: OLE starts the registered program for the class
// "QUOVET.Barcode", the client sets and reads BARCODEDATA by name, fetches the content
// presentation and finds the printer command and a readable symbol in it; every object of the
// client lives in the one process, which ends with the last of them.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>

#include "decoder.h"
#include "druv_client.h"
#include "druv_process.h"
#include "raster.h"
#include "symbol_fixture.h"

namespace {

class DruvClient : public ::testing::Test {
 protected:
  void SetUp() override {
    druvBefore = DruvProcessIds();
    RemoveDruvRegistration();
    RegisterDruvByStarting();
    ASSERT_EQ(0, CountDruvProcesses());
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
  }
  void TearDown() override {
    // A server that outlived a failed test goes with it, not into the next test's count.
    EndDruvProcessesSince(druvBefore);
    OleUninitialize();
    RemoveDruvRegistration();
  }

  static IDispatch* CreateBarcode() {
    HRESULT hr = E_FAIL;
    IDispatch* object = CreateBarcodeObject(&hr);
    EXPECT_EQ(S_OK, hr);
    return object;
  }
  std::vector<DWORD> druvBefore;
};

TEST_F(DruvClient, SetsTheDataByNameAndFindsItInTheContentPresentation) {
  IDispatch* object = CreateBarcode();
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(1, CountDruvProcesses());
  EXPECT_EQ(L"", GetBarcodeData(object));
  ASSERT_EQ(S_OK, PutBarcodeData(object, L"40156"));
  EXPECT_EQ(L"40156", GetBarcodeData(object));

  IDataObject* data = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)));
  FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  STGMEDIUM medium = {};
  ASSERT_EQ(S_OK, data->GetData(&format, &medium));
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
  ASSERT_NE(nullptr, pict);
  // The label printer's command travels inside the drawing, between STX and ETX.
  const std::vector<std::string> texts = TextsOf(ReadWinMetafile(pict->hMF));
  ASSERT_EQ(3u, texts.size());
  EXPECT_EQ("\x02", texts[0]);
  EXPECT_EQ('\x1B', texts[1].front());
  EXPECT_NE(std::string::npos, texts[1].find("40156")) << texts[1];
  EXPECT_EQ("\x03", texts[2]);
  // A picture as large as the container asks for; the default NW-7 settings.
  const Raster r = RasterFromMetafile(pict->hMF, 4 * pict->xExt * 96 / 2540, 4 * pict->yExt * 96 / 2540);
  auto read = ZxingRead(WriteImage(r, "druv-client-nw7", 1, 40), "Codabar");
  ASSERT_EQ(1u, read.size());
  EXPECT_EQ("40156", read[0].text);
  GlobalUnlock(medium.hMetaFilePict);
  ReleaseStgMedium(&medium);
  data->Release();

  // A second object while the first lives: the same process makes it.
  IDispatch* second = CreateBarcode();
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(1, CountDruvProcesses());
  EXPECT_EQ(L"", GetBarcodeData(second));
  EXPECT_EQ(L"40156", GetBarcodeData(object));

  object->Release();
  EXPECT_EQ(1, CountDruvProcesses()) << "the second object keeps the server";
  EXPECT_EQ(L"", GetBarcodeData(second));
  second->Release();
  EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its last object";
}

}  // namespace
