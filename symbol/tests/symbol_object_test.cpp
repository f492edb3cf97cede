// Construction, dispatch and the settings block of the symbol object.
#include <gtest/gtest.h>

#include "barcode_symbol.h"

TEST(SymbolObject, NewObjectHasItsDefaults) {
  CBarcodeSymbol s;
  EXPECT_EQ(100, s.m_cxDisplay);
  EXPECT_EQ(100, s.m_cyDisplay);
  EXPECT_EQ(3, s.m_settings.PARAM1);
  EXPECT_EQ(100, s.m_settings.PARAM2);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&s.m_settings);
  for (size_t i = 8; i < sizeof s.m_settings; ++i) EXPECT_EQ(0, b[i]) << i;
  EXPECT_TRUE(s.m_strData.IsEmpty());
  EXPECT_TRUE(s.m_strCommand.IsEmpty());
  EXPECT_TRUE(s.m_strMessage.IsEmpty());
  EXPECT_EQ(nullptr, s.m_pDib);
  EXPECT_EQ(nullptr, s.m_pDibBitmap);
  EXPECT_EQ(0, s.m_nDibSize);
  EXPECT_EQ(nullptr, s.m_workDC.m_hDC);
  EXPECT_EQ(nullptr, s.m_workBitmap.m_hObject);
  EXPECT_EQ(nullptr, s.m_font.m_hObject);
}

TEST(SymbolObject, TypeNamesAreInCodeOrder) {
  EXPECT_STREQ("NW-7", BarcodeTypeNames[BarcodeNw7]);
  EXPECT_STREQ("MAXI Code", BarcodeTypeNames[BarcodeMaxiCode]);
  EXPECT_STREQ("Data Matrix", BarcodeTypeNames[BarcodeDataMatrix]);
  EXPECT_STREQ("UPC-E", BarcodeTypeNames[BarcodeUpcE]);
}
