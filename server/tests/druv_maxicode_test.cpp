// A barcode object of DRUV.exe opened in the program's window and made a MaxiCode in its
// settings dialog, as a user does it: the country code and service class typed there are the
// ones that the symbol in the object's picture and its printer command carry.
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "druv_server_test.h"
#include "maxi_reading.h"
#include "quovet_ids.h"
#include "settings_ids.h"
#include "symbol_fixture.h"

namespace {

const UINT kBarcodeEdit = 32771;

// A top-level window of class cls with the caption, waiting up to ms with the messages going on.
HWND WaitForTopLevel(const char* cls, const char* caption, DWORD ms) {
  HWND found = nullptr;
  for (DWORD waited = 0; !found && waited <= ms; waited += 100) {
    found = FindWindowA(cls, caption);
    if (!found) PumpingWait(nullptr, 100);
  }
  return found;
}

using DruvMaxiCode = DruvServerTest;

TEST_F(DruvMaxiCode, TypedCountryCodeAndServiceClassReachTheSymbolAndThePrinterCommand) {
  IOleObject* object = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DRUVDocument, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(&object)));
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, nullptr));
  HWND main = WaitForTopLevel(nullptr, "QUOVETBAR - DRUV1", 20000);
  ASSERT_NE(nullptr, main) << "no window of the opened object";

  // The steps: a new document becomes MAXI Code (its type defaults put 100 into the
  // hidden PARAM2), mode "配送専用1", country code 840, postal code 12345, service class 7.
  PostMessageA(main, WM_COMMAND, kBarcodeEdit, 0);
  HWND dialog = WaitForTopLevel("#32770", "バーコード設定", 20000);
  ASSERT_NE(nullptr, dialog) << "no settings dialog";
  ChooseComboEntry(dialog, IDC_BARCODE_TYPE, BarcodeMaxiCode);
  ASSERT_EQ("配送専用1", ControlText(dialog, IDC_OPTION));
  TypeText(dialog, IDC_PARAM1, "840");
  TypeText(dialog, IDC_POSTAL_CODE, "12345");
  TypeText(dialog, IDC_PARAM3, "7");
  TypeText(dialog, IDC_BARCODE_DATA, "HELLO MAXI");
  // Posted: OK ends the modal loop of the other process, which is not waited on here.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  for (int i = 0; i < 100 && IsWindow(dialog); ++i) PumpingWait(nullptr, 100);
  ASSERT_FALSE(IsWindow(dialog)) << "the dialog refused its OK";

  // The object's picture as a container gets it, its symbol copied one to one.
  STGMEDIUM medium = ContentPicture(object);
  ASSERT_EQ(DWORD(TYMED_MFPICT), medium.tymed);
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
  ASSERT_NE(nullptr, pict);
  const std::string text = "00784012345!!!!HELLO MAXI";  // service class, country code, postal code
  const Raster drawn = RasterFromMetafile(pict->hMF, kMaxiDrawnSide, kMaxiDrawnSide);
  EXPECT_EQ(DrawnMaxiCode(text, 2).dark, drawn.dark) << "not the symbol of " << text;
  ZxingResult read = ReadMaxiCode(text, 2);
  EXPECT_EQ(MaxiCarrierBytes("12345", "840", "007", "HELLO MAXI"), read.bytes);
  EXPECT_EQ("2", read.fields["EC Level"]);
  EXPECT_EQ((std::vector<std::string>{"\x02", "\x1b" "2D20,2,007,840,12345\x1b" "DN10,HELLO MAXI", "\x03"}),
            TextsOf(ReadWinMetafile(pict->hMF)));
  GlobalUnlock(medium.hMetaFilePict);
  ReleaseStgMedium(&medium);

  EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  object->Release();
  EXPECT_TRUE(WaitForNoDruv(20000)) << "the server outlived its object";
}

}  // namespace
