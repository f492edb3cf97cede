// Runs the kit the way its callers do and reads back what it wrote.
#pragma once
#include <string>
#include <vector>

#include "pdf417.h"
#include "raster.h"

struct KitRequest {
  std::string data;
  int eccLevel = -1;         // -1: leave the kit's default
  int rows = 0, columns = 0; // both 0: the aspect ratio chooses
  int kind = 0;
  std::string moduleRatio;   // empty: the kit's default
  int scale = 2;
  int flags = 0;
  bool forceBytes = false;
};

struct KitImage {
  short encodeResult = 0;
  Pdf417SizeInfo info{};
  std::vector<unsigned char> dib;  // info.bytes + 48 bytes, as the symbol object allocates
};

KitImage RunKit(const KitRequest& request);

// The DIB's pixels, first stored row at the top, 0 bits dark.
Raster RasterFromKitDib(const std::vector<unsigned char>& dib);

// Writes the image with a quiet zone and returns what ZXingReader decodes as PDF417 ("" when
// nothing, "<n symbols>" when several).
std::string DecodeKitImage(const Raster& raster, const std::string& name, int scale = 1);
