// Test helpers: encode through the public interface and read the output matrix as a Raster.
#pragma once
#include <string>

#include "qr_encoder.h"
#include "qr_layout.h"
#include "qr_state.h"
#include "raster.h"

// The current output matrix, qrSide modules a side.
inline Raster QrMatrixRaster() {
  Raster r;
  r.width = r.height = qrSide;
  r.dark.resize(size_t(qrSide) * qrSide);
  for (int y = 0; y < qrSide; ++y)
    for (int x = 0; x < qrSide; ++x) r.dark[size_t(y) * qrSide + x] = QrModuleAt(qrOutputMatrix, x, y);
  return r;
}

// Encodes data as one explicit segment (mode >= 0) or automatically (mode < 0); returns the
// side, 0 when the encode failed.
inline int QrEncodeForTest(int model, int level, int mode, const std::string& data,
                           int appendCount = 1, int appendIndex = 0, int appendParity = 0) {
  QrSetParameters(model, level, mode < 0, appendCount, appendIndex, appendParity);
  QrAddData(mode < 0 ? 0 : mode, reinterpret_cast<const unsigned char*>(data.data()),
            int(data.size()));
  int w = 0, h = 0;
  return QrMakeSymbol(nullptr, &w, &h) == 1 ? 0 : w;
}
