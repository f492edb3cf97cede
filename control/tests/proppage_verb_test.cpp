// The Properties verb as a host invokes it: IOleObject::DoVerb with OLEIVERB_PROPERTIES and the
// system's property frame (OleCreatePropertyFrame) over the control's page list. The frame is
// modal; a timer reads it, photographs it and closes it. A control whose page cannot be
// created answers the verb with an error and opens no frame.
#include <gtest/gtest.h>
#include <objbase.h>
#include <prsht.h>

#include <functional>
#include <string>

#include "decoder.h"
#include "host.h"
#include "page_host.h"
#include "quovet_ids.h"

namespace {

struct FrameSeen {
  std::string caption;
  bool pageFound = false;
  int typeSelection = -2;
  std::string data;
  bool photographed = false;
};

// Reads the property frame that opened, lets `edit` work in it, takes its picture and closes it
// with Cancel.
WindowWatcher::Handler ReadAndCancelFrame(FrameSeen* seen, const std::string& picture,
                                          std::function<void(HWND frame)> edit = nullptr) {
  return [seen, picture, edit](HWND frame) {
    // Let the frame and its page paint before looking at them.
    PumpFor(300);
    seen->caption = WindowText(frame);
    HWND type = FindDescendant(frame, 1000, "ComboBox");
    HWND data = FindDescendant(frame, 1003, "Edit");
    seen->pageFound = type != nullptr && data != nullptr;
    if (type) seen->typeSelection = static_cast<int>(SendMessageA(type, CB_GETCURSEL, 0, 0));
    if (data) seen->data = WindowText(data);
    if (edit) edit(frame);
    if (!picture.empty()) seen->photographed = CaptureWindow(frame).WriteBmp(WindowsPathOf(picture));
    PostMessageA(frame, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  };
}

class PropertiesVerb : public SitedControlFixture {
 protected:
  void SetUp() override {
    SitedControlFixture::SetUp();
    if (HasFatalFailure()) return;
    Variant type(static_cast<short>(9));
    ASSERT_EQ(S_OK, PutProperty(control_.get(), L"BARTYPE", type));
    Variant text(L"TRELLIMO-VERB");
    ASSERT_EQ(S_OK, PutProperty(control_.get(), L"Text", text));
  }
};

// The frame's Apply writes what was typed into the page; its Cancel afterwards takes nothing back.
TEST_F(PropertiesVerb, DoVerbOpensThePageOnTheControlAndTheFramesApplyWritesIt) {
  FrameSeen seen;
  bool applyEnabled = false;
  std::string picture = std::string(TRELLIMO_SCREENSHOT_DIR) + "/trellimo_proppage_frame.bmp";
  auto typeAndApply = [&applyEnabled](HWND frame) {
    SetWindowTextA(FindDescendant(frame, 1003, "Edit"), "APPLIED-IN-FRAME");
    PumpFor(100);
    applyEnabled = IsWindowEnabled(GetDlgItem(frame, 0x3021)) != FALSE;  // the sheet's Apply button
    SendMessageA(frame, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    PumpFor(100);
  };
  {
    WindowWatcher watcher(ReadAndCancelFrame(&seen, picture, typeAndApply));
    RECT pos = {0, 0, 200, 100};
    EXPECT_EQ(S_OK, object_->DoVerb(OLEIVERB_PROPERTIES, nullptr, &site_, 0, nullptr, &pos));
    EXPECT_EQ(1, watcher.seen());
    EXPECT_FALSE(watcher.timedOut());
  }
  EXPECT_TRUE(seen.pageFound);
  EXPECT_EQ(9, seen.typeSelection);
  EXPECT_EQ("TRELLIMO-VERB", seen.data);
  EXPECT_TRUE(seen.photographed) << picture;
  EXPECT_TRUE(applyEnabled);
  EXPECT_EQ(9, GetLong(control_.get(), L"BARTYPE"));
  EXPECT_EQ(L"APPLIED-IN-FRAME", GetString(control_.get(), L"Text"));
}

TEST_F(PropertiesVerb, OleCreatePropertyFrameShowsThePageAndItsCancelWritesNothing) {
  Ptr<ISpecifyPropertyPages> specify;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_ISpecifyPropertyPages, specify.put_void()));
  CAUUID pages = {0, nullptr};
  ASSERT_EQ(S_OK, specify->GetPages(&pages));
  ASSERT_EQ(1u, pages.cElems);
  EXPECT_TRUE(IsEqualCLSID(CLSID_TrellimoPropPage, pages.pElems[0]));
  FrameSeen seen;
  auto typeOnly = [](HWND frame) {
    SetWindowTextA(FindDescendant(frame, 1003, "Edit"), "CANCELLED");
    PumpFor(100);
  };
  {
    WindowWatcher watcher(ReadAndCancelFrame(&seen, "", typeOnly));
    IUnknown* objects[] = {control_.get()};
    EXPECT_EQ(S_OK, OleCreatePropertyFrame(nullptr, 0, 0, L"Trellimo", 1, objects, pages.cElems, pages.pElems,
                                           GetUserDefaultLCID(), 0, nullptr));
    EXPECT_EQ(1, watcher.seen());
  }
  CoTaskMemFree(pages.pElems);
  EXPECT_TRUE(seen.pageFound);
  EXPECT_EQ(9, seen.typeSelection);
  EXPECT_EQ("TRELLIMO-VERB", seen.data);
  // Cancel took the typed text away with the frame.
  EXPECT_EQ(L"TRELLIMO-VERB", GetString(control_.get(), L"Text"));
}

// Registered without its page class, the control cannot show a page: the verb fails and no
// frame opens (the watcher would close one, and count it).
TEST_F(PropertiesVerb, WithoutItsPageClassTheVerbFailsAndOpensNoFrame) {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(CLSID_TrellimoPropPage)).c_str());
  RegDeleteKeyW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(CLSID_TrellimoPropPage)).c_str());
  Ptr<IPropertyPage> page;
  ASSERT_NE(S_OK, CoCreateInstance(CLSID_TrellimoPropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                   page.put_void()));
  FrameSeen seen;
  WindowWatcher watcher(ReadAndCancelFrame(&seen, ""), 3000);
  RECT pos = {0, 0, 200, 100};
  HRESULT hr = object_->DoVerb(OLEIVERB_PROPERTIES, nullptr, &site_, 0, nullptr, &pos);
  EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
  EXPECT_EQ(0, watcher.seen());
}

}  // namespace
