#include "kit_run.h"

#include <cstdint>
#include <cstring>

#include "decoder.h"

KitImage RunKit(const KitRequest& request) {
  KitImage out;
  Pdf417ResetParameters();
  Pdf417SetByteMode(request.forceBytes ? 1 : 0);
  Pdf417SetSymbolKind(short(request.kind));
  if (request.eccLevel >= 0) Pdf417SetEccLevel(short(request.eccLevel));
  if (request.rows || request.columns) {
    Pdf417SetSizeMode(0);
    Pdf417SetRowsColumns(short(request.rows), short(request.columns));
  }
  if (!request.moduleRatio.empty()) Pdf417SetModuleRatio(request.moduleRatio.c_str());
  Pdf417SelectDibOutput(static_cast<unsigned short>(request.scale),
                        static_cast<unsigned short>(request.flags));
  Pdf417Stream input{}, output{};
  std::vector<unsigned char> data(request.data.begin(), request.data.end());
  data.push_back(0);  // a buffer to open the stream over even for empty data
  Pdf417OpenMemoryStream(&input, PDF417_STREAM_INPUT, data.data());
  out.encodeResult = Pdf417Encode(&input, long(request.data.size()));
  Pdf417QuerySize(&out.info);
  out.dib.assign(size_t(out.info.bytes) + 48, 0);
  Pdf417OpenMemoryStream(&output, PDF417_STREAM_OUTPUT, out.dib.data());
  long count = 0;
  Pdf417Render(&output, &count);
  return out;
}

static int32_t Le32(const unsigned char* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

Raster RasterFromKitDib(const std::vector<unsigned char>& dib) {
  Raster r;
  if (dib.size() < 48) return r;
  r.width = Le32(&dib[4]);
  r.height = Le32(&dib[8]);
  const int rowBytes = (r.width + 31) / 32 * 4;
  r.dark.assign(size_t(r.width) * r.height, 0);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      r.dark[size_t(y) * r.width + x] = !(dib[48 + size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8)));
  return r;
}

std::string DecodeKitImage(const Raster& raster, const std::string& name, int scale) {
  const std::string path = WriteImage(raster, name, scale, 20);
  std::vector<ZxingResult> results = ZxingRead(path, "PDF417");
  if (results.empty()) return "";
  if (results.size() > 1) return "<" + std::to_string(results.size()) + " symbols>";
  return results[0].bytes;
}
