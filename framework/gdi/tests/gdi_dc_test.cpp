// GDI wrappers own their handles; CDC sends output to m_hDC and asks m_hAttribDC.
#include <gtest/gtest.h>

#include "dc.h"
#include "gdi.h"

TEST(GdiObject, OwnsItsHandleAndFromHandleFindsTheOwner) {
  HGDIOBJ handle;
  {
    CBrush brush(RGB(1, 2, 3));
    handle = brush.m_hObject;
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(&brush, CBrush::FromHandle(static_cast<HBRUSH>(handle)));
  }
  EXPECT_EQ(0u, GetObjectType(handle)) << "the destructor deletes the brush";

  // A handle that nothing owns gets one shared wrapper, which never deletes it.
  HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
  CGdiObject* wrapper = CGdiObject::FromHandle(stock);
  EXPECT_EQ(wrapper, CGdiObject::FromHandle(stock));
  EXPECT_FALSE(wrapper->DeleteObject());
  EXPECT_EQ(nullptr, CGdiObject::FromHandle(nullptr));

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 1, nullptr));
  HGDIOBJ detached = bitmap.Detach();
  EXPECT_EQ(nullptr, bitmap.m_hObject);
  EXPECT_NE(nullptr, CBitmap::FromHandle(static_cast<HBITMAP>(detached)));
  EXPECT_TRUE(DeleteObject(detached));
}

TEST(DeviceContext, SelectReturnsThePreviousObjectAndTheDestructorDeletesTheDC) {
  HDC handle;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    handle = dc.m_hDC;
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(&bitmap, dc.SelectObject(previous));
    CFont font;
    font.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Tahoma");
    CFont* oldFont = dc.SelectObject(&font);
    EXPECT_EQ(font.m_hObject, GetCurrentObject(handle, OBJ_FONT));
    EXPECT_EQ(&font, dc.SelectObject(oldFont));
  }
  EXPECT_EQ(0u, GetObjectType(handle));
}

TEST(DeviceContext, OutputGoesToTheOutputDCAndQueriesToTheAttributeDC) {
  CDC output, attrib;
  output.CreateCompatibleDC(nullptr);
  attrib.CreateCompatibleDC(nullptr);
  CBitmap bits;
  bits.CreateBitmap(8, 8, 1, 1, nullptr);
  CBitmap* old = output.SelectObject(&bits);
  output.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));

  CDC dc;
  dc.m_hDC = output.m_hDC;
  dc.m_hAttribDC = attrib.m_hDC;
  ::SetTextColor(attrib.m_hDC, RGB(10, 20, 30));
  EXPECT_EQ(RGB(10, 20, 30), dc.GetTextColor());
  EXPECT_EQ(RGB(10, 20, 30), dc.SetTextColor(RGB(40, 50, 60)));
  EXPECT_EQ(RGB(40, 50, 60), ::GetTextColor(output.m_hDC));
  EXPECT_EQ(RGB(40, 50, 60), ::GetTextColor(attrib.m_hDC));
  EXPECT_EQ(::GetDeviceCaps(attrib.m_hDC, LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSX));

  dc.FillSolidRect(2, 2, 2, 2, RGB(0, 0, 0));
  EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(output.m_hDC, 2, 2));
  EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(output.m_hDC, 4, 4));
  // FillSolidRect leaves the background colour alone.
  EXPECT_EQ(::GetBkColor(attrib.m_hDC), dc.GetBkColor());

  dc.m_hDC = dc.m_hAttribDC = nullptr;
  output.SelectObject(old);
}
