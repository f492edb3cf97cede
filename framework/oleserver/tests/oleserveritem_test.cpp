// COleServerItem presentations: a Windows metafile per aspect, drawn with the target's
// attribute DC, sized by the item's extent when the drawing gives no size; the lock count.
#include <gtest/gtest.h>

#include "olemodule.h"
#include "oleserveritem.h"
#include "raster.h"

namespace {
// Draws a black rectangle over its logical space of 40 by 10 and reports 1000 by 250 HIMETRIC.
class BoxItem : public COleServerItem {
 public:
  BoxItem() : COleServerItem(nullptr, FALSE) {}
  BOOL OnDraw(CDC* pDC, CSize&) override {
    attribDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    SetWindowOrgEx(pDC->m_hDC, 0, 0, nullptr);
    SetWindowExtEx(pDC->m_hDC, 40, 10, nullptr);
    RECT r = {0, 0, 40, 10};
    pDC->FillSolidRect(&r, RGB(0, 0, 0));
    return TRUE;
  }
  BOOL OnGetExtent(DVASPECT aspect, CSize& size) override {
    if (aspect != DVASPECT_CONTENT) return COleServerItem::OnGetExtent(aspect, size);
    size = CSize(1000, 250);
    return TRUE;
  }
  int attribDpi = 0;
};

// Plays the picture into a white bitmap of width × height and counts the dark pixels of row 0.
int DarkPixelsInFirstRow(HMETAFILE hmf, int width, int height) {
  const Raster r = RasterFromMetafile(hmf, width, height);
  int dark = 0;
  for (int x = 0; x < width; ++x) dark += r.at(x, 0);
  return dark;
}
}  // namespace

TEST(OleServerItem, ContentIsAnAnisotropicMetafileSizedByTheExtent) {
  BoxItem item;
  HGLOBAL global = nullptr;
  ASSERT_EQ(S_OK, item.GetMetafileData(DVASPECT_CONTENT, nullptr, &global));
  EXPECT_EQ(96, item.attribDpi) << "drawn with the screen as attribute DC";
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
  EXPECT_EQ(MM_ANISOTROPIC, pict->mm);
  EXPECT_EQ(1000, pict->xExt);
  EXPECT_EQ(250, pict->yExt);
  // The window extent recorded in the metafile stretches the drawing over any rectangle.
  EXPECT_EQ(80, DarkPixelsInFirstRow(pict->hMF, 80, 20));
  EXPECT_EQ(30, DarkPixelsInFirstRow(pict->hMF, 30, 5));
  DeleteMetaFile(pict->hMF);
  GlobalUnlock(global);
  GlobalFree(global);
}

TEST(OleServerItem, AspectsTheItemDoesNotDrawAreRefused) {
  BoxItem item;
  for (DWORD aspect : {DWORD(DVASPECT_THUMBNAIL), DWORD(DVASPECT_ICON), DWORD(DVASPECT_DOCPRINT)}) {
    HGLOBAL global = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(DV_E_DVASPECT, item.GetMetafileData(aspect, nullptr, &global)) << aspect;
    EXPECT_EQ(nullptr, global);
  }
}

TEST(OleLock, TheLastUnlockRunsTheHook) {
  static int hooks = 0;
  const LONG base = AfxOleGetLockCount();
  AfxOleSetLastUnlockHook([] { ++hooks; });
  AfxOleLockApp();
  AfxOleLockApp();
  EXPECT_EQ(base + 2, AfxOleGetLockCount());
  AfxOleUnlockApp();
  EXPECT_EQ(0, hooks);
  AfxOleUnlockApp();
  EXPECT_EQ(base, AfxOleGetLockCount());
  EXPECT_EQ(base == 0 ? 1 : 0, hooks);
  AfxOleSetLastUnlockHook(nullptr);
}
