// A COM client of DRUV.exe out of process: OLE starts the registered program for the class
// "QUOVET.Barcode", the client sets and reads BARCODEDATA by name, fetches the content
// presentation and finds the printer command and a readable symbol in it; every object of the
// client lives in the one process, which ends with the last of them.
#include <gtest/gtest.h>
#include <ole2.h>

#include <string>

#include "decoder.h"
#include "druv_client.h"
#include "druv_server_test.h"
#include "raster.h"
#include "symbol_fixture.h"

namespace {

class DruvClient : public DruvServerTest {
 protected:
  void SetUp() override {
    DruvServerTest::SetUp();
    ASSERT_EQ(0, CountDruvProcesses());
  }

  static IDispatch* CreateBarcode() {
    HRESULT hr = E_FAIL;
    IDispatch* object = CreateBarcodeObject(&hr);
    EXPECT_EQ(S_OK, hr);
    return object;
  }
};

TEST_F(DruvClient, SetsTheDataByNameAndFindsItInTheContentPresentation) {
  IDispatch* object = CreateBarcode();
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(1, CountDruvProcesses());
  EXPECT_EQ(L"", GetBarcodeData(object));
  ASSERT_EQ(S_OK, PutBarcodeData(object, L"40156"));
  EXPECT_EQ(L"40156", GetBarcodeData(object));

  STGMEDIUM medium = ContentPicture(object);
  ASSERT_EQ(DWORD(TYMED_MFPICT), medium.tymed);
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
