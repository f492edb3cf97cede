// Painting through IViewObject2::Draw into memory bitmaps, as a host draws a control it has not
// activated: decoders read the symbols, resolution 0 asks the site for the symbol's size, and
// other resolutions raise SizeError when the symbol does not fit. In place, the control asks
// its in-place site for the new rectangle.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

#include "decoder.h"
#include "host.h"
#include "quovet_ids.h"
#include "raster.h"

namespace {

class Drawing : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleObject, object_.put_void()));
    ASSERT_EQ(S_OK, control_->QueryInterface(IID_IViewObject2, view_.put_void()));
    ASSERT_EQ(S_OK, object_->SetClientSite(&site_));
    Ptr<IConnectionPointContainer> container;
    ASSERT_EQ(S_OK, control_->QueryInterface(IID_IConnectionPointContainer, container.put_void()));
    ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID__DTrellimoEvents, point_.put()));
    ASSERT_EQ(S_OK, point_->Advise(&sink_, &cookie_));
  }
  void TearDown() override {
    if (point_) point_->Unadvise(cookie_);
    point_.reset();
    if (object_) object_->SetClientSite(nullptr);
    view_.reset();
    object_.reset();
    ControlFixture::TearDown();
  }

  void Set(const wchar_t* name, long value) {
    Variant v(value);
    ASSERT_EQ(S_OK, PutProperty(control_.get(), name, v));
  }
  void SetText(const wchar_t* text) {
    Variant v(text);
    ASSERT_EQ(S_OK, PutProperty(control_.get(), L"Text", v));
  }
  HRESULT Draw(const MonoCanvas& canvas, RECTL bounds) {
    return view_->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.dc(), &bounds, nullptr, nullptr, 0);
  }
  // The control's extent in pixels (what a host gives it after a layout request).
  SIZE ExtentPixels() {
    SIZEL him;
    EXPECT_EQ(S_OK, object_->GetExtent(DVASPECT_CONTENT, &him));
    HDC screen = GetDC(nullptr);
    SIZE px = {MulDiv(him.cx, GetDeviceCaps(screen, LOGPIXELSX), 2540),
               MulDiv(him.cy, GetDeviceCaps(screen, LOGPIXELSY), 2540)};
    ReleaseDC(nullptr, screen);
    return px;
  }
  static int DarkPixels(const Raster& r) {
    int n = 0;
    for (unsigned char d : r.dark) n += d;
    return n;
  }

  Ptr<IOleObject> object_;
  Ptr<IViewObject2> view_;
  Ptr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  TestSite site_;
  EventSink sink_;
};

TEST_F(Drawing, ResolutionZeroDrawsADecodableSymbolAndAsksForItsSize) {
  struct Case { long type; const wchar_t* data; const char* format; const char* expected; };
  const Case cases[] = {
      {1, L"TRELLIMO-39", "Code39", "TRELLIMO-39"},
      {0, L"A20241218B", "Codabar", "20241218"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Set(L"BARTYPE", c.type);
    Set(L"PARAM1", 6);    // narrow element, printer dots
    Set(L"PARAM2", 240);  // bar height
    Set(L"PARAM7", 1);    // 1:3
    SetText(c.data);
    const int requestsBefore = site_.layoutRequests;
    MonoCanvas canvas(900, 300);
    ASSERT_EQ(S_OK, Draw(canvas, {0, 0, 900, 300}));
    EXPECT_EQ(requestsBefore + 1, site_.layoutRequests);
    SIZE size = ExtentPixels();
    ASSERT_GT(size.cx, 0);
    ASSERT_LT(size.cx, 900);
    std::vector<ZxingResult> read = ZxingRead(WriteImage(canvas.read(), std::string("trellimo_") + c.format, 1, 40), c.format);
    ASSERT_EQ(1u, read.size());
    EXPECT_NE(std::string::npos, read[0].text.find(c.expected)) << read[0].text;
    // Nothing was drawn outside the symbol's rectangle.
    Raster r = canvas.read();
    for (int y = 0; y < r.height; ++y)
      for (int x = size.cx; x < r.width; ++x) ASSERT_FALSE(r.at(x, y)) << x << "," << y;

    // Bounds of exactly that size: drawn again, no new request.
    MonoCanvas exact(size.cx, size.cy);
    ASSERT_EQ(S_OK, Draw(exact, {0, 0, size.cx, size.cy}));
    EXPECT_EQ(requestsBefore + 1, site_.layoutRequests);
    EXPECT_EQ(1u, ZxingRead(WriteImage(exact.read(), std::string("trellimo_exact_") + c.format, 1, 40), c.format).size());
  }
  EXPECT_TRUE(sink_.events.empty());
}

TEST_F(Drawing, OtherResolutionsRaiseSizeErrorWithTheEdgesTheSymbolNeedsAndDrawNothing) {
  Set(L"BARTYPE", 1);
  Set(L"RESOLUTION", 2);
  Set(L"PARAM1", 10);  // at 16 dots/mm, a narrow element of about two screen pixels
  Set(L"PARAM2", 300);
  SetText(L"SIZE-39");
  MonoCanvas canvas(600, 200);
  ASSERT_EQ(S_OK, Draw(canvas, {0, 0, 40, 10}));
  ASSERT_EQ(1u, sink_.events.size());
  const EventSink::Event& e = sink_.events[0];
  EXPECT_EQ(1, e.dispid);
  ASSERT_EQ(1u, e.texts.size());
  EXPECT_EQ(L"SIZE-39", e.texts[0]);
  ASSERT_EQ(2u, e.numbers.size());
  const long h = e.numbers[0], w = e.numbers[1];  // bottom first, then right
  EXPECT_GT(w, 40);
  EXPECT_GT(w, h);  // a linear symbol: the second argument is the horizontal edge
  EXPECT_EQ(0, DarkPixels(canvas.read()));

  // Bounds that start elsewhere: the edges, not the sizes.
  ASSERT_EQ(S_OK, Draw(canvas, {10, 20, 50, 30}));
  ASSERT_EQ(2u, sink_.events.size());
  EXPECT_EQ(20 + h, sink_.events[1].numbers[0]);
  EXPECT_EQ(10 + w, sink_.events[1].numbers[1]);

  // One pixel short does not fit; exactly the size draws.
  ASSERT_EQ(S_OK, Draw(canvas, {0, 0, w - 1, h}));
  EXPECT_EQ(3u, sink_.events.size());
  EXPECT_EQ(0, DarkPixels(canvas.read()));
  ASSERT_EQ(S_OK, Draw(canvas, {0, 0, w, h}));
  EXPECT_EQ(3u, sink_.events.size());
  std::vector<ZxingResult> read = ZxingRead(WriteImage(canvas.read(), "trellimo_fits", 1, 40), "Code39");
  ASSERT_EQ(1u, read.size());
  EXPECT_EQ("SIZE-39", read[0].text);
  EXPECT_EQ(0, site_.layoutRequests);
}

TEST_F(Drawing, FrozenEventsAreNotRaised) {
  Set(L"BARTYPE", 1);
  Set(L"RESOLUTION", 1);
  SetText(L"FROZEN");
  Ptr<IOleControl> control;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleControl, control.put_void()));
  control->FreezeEvents(TRUE);
  MonoCanvas canvas(50, 10);
  ASSERT_EQ(S_OK, Draw(canvas, {0, 0, 5, 5}));
  EXPECT_TRUE(sink_.events.empty());
  control->FreezeEvents(FALSE);
  ASSERT_EQ(S_OK, Draw(canvas, {0, 0, 5, 5}));
  EXPECT_EQ(1u, sink_.events.size());
}

// In place, with a window of its own in the host's window: the paint at resolution 0 asks the
// in-place site for a rectangle of the symbol's size.
TEST_F(Drawing, InPlaceResolutionZeroAsksTheSiteForTheSymbolsRectangle) {
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, host) << GetLastError();
  TestSite inPlace(host);
  inPlace.pos = {5, 7, 605, 307};
  object_->SetClientSite(&inPlace);
  Set(L"BARTYPE", 1);
  Set(L"PARAM1", 3);
  Set(L"PARAM2", 100);
  SetText(L"INPLACE");
  RECT pos = inPlace.pos;
  ASSERT_EQ(S_OK, object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &inPlace, 0, host, &pos));
  Ptr<IOleInPlaceObject> inPlaceObject;
  ASSERT_EQ(S_OK, control_->QueryInterface(IID_IOleInPlaceObject, inPlaceObject.put_void()));
  HWND window = nullptr;
  ASSERT_EQ(S_OK, inPlaceObject->GetWindow(&window));
  EXPECT_EQ(host, GetParent(window));
  UpdateWindow(window);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  ASSERT_FALSE(inPlace.posRectChanges.empty());
  const RECT& asked = inPlace.posRectChanges.back();
  SIZE size = ExtentPixels();
  EXPECT_EQ(5, asked.left);
  EXPECT_EQ(7, asked.top);
  EXPECT_EQ(size.cx, asked.right - asked.left);
  EXPECT_EQ(size.cy, asked.bottom - asked.top);
  EXPECT_LT(size.cx, 600);
  EXPECT_EQ(S_OK, inPlaceObject->InPlaceDeactivate());
  EXPECT_FALSE(IsWindow(window));
  object_->SetClientSite(&site_);
  DestroyWindow(host);
}

}  // namespace

namespace {

// AboutBox runs dialog 1 modally; a helper thread reads it and closes it with OK.
struct AboutSeen {
  wchar_t caption[128] = L"";
  bool versionLine = false;
};

DWORD WINAPI CloseAbout(LPVOID p) {
  auto* seen = static_cast<AboutSeen*>(p);
  for (int i = 0; i < 200; ++i) {
    HWND dialog = FindWindowW(L"#32770", L"About Trellimo Control");
    if (dialog) {
      GetWindowTextW(dialog, seen->caption, 128);
      seen->versionLine = FindWindowExW(dialog, nullptr, L"Static", L"Trellimo Control, Version 1.0") != nullptr;
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(50);
  }
  return 1;
}

TEST_F(Drawing, AboutBoxShowsTheModulesDialogUntilOk) {
  AboutSeen seen;
  HANDLE closer = CreateThread(nullptr, 0, CloseAbout, &seen, 0, nullptr);
  ASSERT_NE(nullptr, closer);
  EXPECT_EQ(S_OK, CallMethod(control_.get(), L"AboutBox"));
  WaitForSingleObject(closer, 15000);
  DWORD code = 1;
  GetExitCodeThread(closer, &code);
  CloseHandle(closer);
  EXPECT_EQ(0u, code);
  EXPECT_STREQ(L"About Trellimo Control", seen.caption);
  EXPECT_TRUE(seen.versionLine);
}

}  // namespace
