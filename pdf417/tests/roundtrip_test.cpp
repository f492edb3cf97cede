// The kit's symbols read back by an independent decoder (ZXingReader).
#include <gtest/gtest.h>

#include "kit_run.h"

TEST(Pdf417RoundTrip, Smoke) {
  KitRequest r;
  r.data = "Hello, PDF417 world 1234567890123456";
  KitImage img = RunKit(r);
  ASSERT_EQ(1, img.encodeResult);
  EXPECT_EQ(r.data, DecodeKitImage(RasterFromKitDib(img.dib), "smoke"));
}
