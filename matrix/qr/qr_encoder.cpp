#include "qr_encoder.h"

#include <cstdlib>
#include <cstring>

#include "qr_bitstream.h"
#include "qr_layout.h"
#include "qr_mask.h"
#include "qr_rs.h"
#include "qr_segment.h"
#include "qr_state.h"
#include "qr_tables.h"
#include "qr_version.h"

bool qrReuseMeasuredMatrix = true;

namespace {
// Set by a successful measure: the output matrix holds the symbol of the input that the encoder
// keeps, so that the drawing (or another measure) of the same input needs no second encode.
// Every step of the encode is deterministic, so encoding again would give the same matrix.
bool matrixOfKeptInput = false;

void DiscardInput() {
  matrixOfKeptInput = false;
  if (!qrAutomatic)
    for (int s = 0; s < qrSegmentCount; ++s) std::free(qrSegments[s].data);
  qrSegmentCount = 0;
  qrRawCount = 0;
  qrInputRefused = false;
}

bool ExplicitSegmentsValid() {
  for (int s = 0; s < qrSegmentCount; ++s)
    if (!QrSegmentDataValid(qrSegments[s].mode, qrSegments[s].data, qrSegments[s].length))
      return false;
  return true;
}

// Bytes with their bit order reversed and inverted: a matrix byte (leftmost module in bit 0,
// 1 dark) as a one-bit DIB byte (leftmost pixel in bit 7, 0 black).
struct DibBytes {
  unsigned char v[256];
  constexpr DibBytes() : v() {
    for (int i = 0; i < 256; ++i) {
      int r = 0;
      for (int b = 0; b < 8; ++b)
        if (i & (1 << b)) r |= 0x80 >> b;
      v[i] = static_cast<unsigned char>(~r);
    }
  }
};
constexpr DibBytes kDibBytes;

// The light modules white and the dark ones black, as the one-bit rows of an image whose
// leftmost pixel is its highest bit: stride bytes a row.
void ImageRows(int side, int stride, unsigned char* bits) {
  const int full = side / 8;
  const unsigned char lastMask = static_cast<unsigned char>((1 << (side % 8)) - 1);
  for (int y = 0; y < side; ++y) {
    unsigned char* row = bits + y * stride;
    const unsigned char* m = qrOutputMatrix + y * QR_ROW_BYTES;
    for (int b = 0; b < stride; ++b) {
      unsigned char v = b < full ? m[b] : b == full ? m[b] & lastMask : 0;
      row[b] = kDibBytes.v[v];
    }
  }
}

// Where hdc takes no compatible memory DC (a metafile, for one): the same image stretched one to
// one from a device-independent bitmap with its own black-and-white colour table.
void StretchDarkModules(HDC hdc, int side) {
  const int stride = (side + 31) / 32 * 4;
  static unsigned char bits[QR_MATRIX_ROWS * 24];
  ImageRows(side, stride, bits);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = side;
  info.header.biHeight = -side;  // top row first
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  StretchDIBits(hdc, 0, 0, side, side, 0, 0, side, side, bits,
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCAND);
}

// Sets the pixel (x, y) of hdc black for every dark module and leaves the others alone: one
// AND of a black-and-white image whose light modules are white, in place of a SetPixel call
// per dark module (which costs milliseconds for the largest symbols). The image is a
// monochrome bitmap blitted unstretched from a memory DC, with the destination's text and
// background colours black and white for the blit, so that its 0 bits give black and its 1
// bits white on any destination; a stretch of a device-independent bitmap takes several times
// as long.
void DrawDarkModules(HDC hdc, int side) {
  const int stride = (side + 15) / 16 * 2;  // rows of a device-dependent bitmap: whole words
  static unsigned char bits[QR_MATRIX_ROWS * 24];
  ImageRows(side, stride, bits);
  HBITMAP image = CreateBitmap(side, side, 1, 1, bits);
  HDC source = image ? CreateCompatibleDC(hdc) : nullptr;
  if (!source) {
    if (image) DeleteObject(image);
    StretchDarkModules(hdc, side);
    return;
  }
  HGDIOBJ previous = SelectObject(source, image);
  const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(hdc, RGB(255, 255, 255));
  BitBlt(hdc, 0, 0, side, side, source, 0, 0, SRCAND);
  SetTextColor(hdc, text);
  SetBkColor(hdc, back);
  SelectObject(source, previous);
  DeleteDC(source);
  DeleteObject(image);
}

void Pad() {
  const int dataBytes = QrDataCapacity(qrModel, qrVersion, qrLevel);
  const int used = QrBuildBitStream(qrSegmentCount, qrSegments, qrCodewords, qrVersion);
  for (int i = used, k = 0; i < dataBytes; ++i, ++k) qrCodewords[i] = k % 2 ? 0x11 : 0xEC;
  if (qrModel == QR_MICRO && QrMicroHalfCodeword(qrVersion, qrLevel) && used < dataBytes)
    qrCodewords[dataBytes - 1] = 0;
}
}  // namespace

int QrSetParameters(int model, int level, int automatic, int appendCount, int appendIndex,
                    int appendParity) {
  DiscardInput();
  qrModel = model;
  qrLevel = level;
  qrAutomatic = automatic;
  qrVersion = -1;
  qrMask = -1;
  qrAppendFlag = appendCount >= 2;
  qrAppendSequence = 0;
  qrAppendParity = 0;
  if (qrAppendFlag) {
    qrAppendSequence = static_cast<unsigned char>(((appendIndex - 1) & 0x0F) << 4 |
                                                  ((appendCount - 1) & 0x0F));
    qrAppendParity = static_cast<unsigned char>(appendParity & 0xFF);
  }
  return 0;
}

int QrAddData(int mode, const unsigned char* data, int length) {
  matrixOfKeptInput = false;  // the input grows: its symbol is still to be encoded
  if (qrAutomatic) {
    if (length < 0 || (length > 0 && !data) || length > QR_RAW_BYTES - qrRawCount) {
      qrInputRefused = true;
      return 0;
    }
    if (length > 0) std::memcpy(qrRawBuffer + qrRawCount, data, size_t(length));
    qrRawCount += length;
    return 1;
  }
  if (qrSegmentCount >= QR_MAX_ADDED) return 1;
  // A segment that cannot be kept makes the whole input fail rather than a symbol without it
  // (no version holds more than the raw buffer, so longer segments are refused at once).
  unsigned char* copy = nullptr;
  if (length >= 0 && length <= QR_RAW_BYTES && (length == 0 || data))
    copy = static_cast<unsigned char*>(std::malloc(length > 0 ? size_t(length) : 1));
  if (!copy) {
    qrInputRefused = true;
    return 1;
  }
  if (length > 0) std::memcpy(copy, data, size_t(length));
  QrSegment& s = qrSegments[qrSegmentCount++];
  s.mode = static_cast<unsigned char>(mode);
  s.length = length;
  s.data = copy;
  return 0;
}

int QrEncodeSymbol() {
  matrixOfKeptInput = false;
  std::memset(qrCodewords, 0, sizeof qrCodewords);
  qrSide = 0;
  const int versions = QrVersionCount(qrModel);
  if (!versions || qrLevel < 0 || qrLevel > 3) return 0;
  if (qrVersion == -1)
    qrVersion = qrModel == QR_MICRO ? QrChooseMicroVersion(qrSegmentCount, qrSegments, qrLevel)
                                    : QrChooseVersion(qrSegmentCount, qrSegments, qrLevel);
  if (qrVersion < 0 || qrVersion >= versions) return 0;
  const QrCapacity row = QrCapacityOf(qrModel, qrVersion, qrLevel);
  if (!row.data) return 0;
  // The version may come from an earlier pass, measure or symbol: the stream must still fit it,
  // and a kept Micro QR version must allow every mode of the stream (M1 numeric only, M2 no
  // byte or kanji mode).
  if (QrStreamBits(qrSegmentCount, qrSegments, qrVersion) > QrDataBitCapacity(qrVersion, qrLevel))
    return 0;
  if (qrModel == QR_MICRO && !QrMicroModesAllowed(qrVersion, qrSegmentCount, qrSegments)) return 0;
  qrTotalCodewords = row.total;
  qrDataCodewords = row.data;
  qrBlockCount = row.blocks;
  Pad();
  if (!QrAddErrorCorrection()) return 0;
  qrSide = QrSymbolSide(qrModel, qrVersion);
  QrPlaceModules();
  QrChooseMask(qrMask);
  return qrSide;
}

int QrMakeSymbol(HDC hdc, int* width, int* height) {
  if (matrixOfKeptInput && qrReuseMeasuredMatrix) {
    // The input was measured and has not changed since: its symbol is in the output matrix.
    const int side = qrSide;
    *width = side;
    *height = side;
    if (!hdc) return side * side;
    DrawDarkModules(hdc, side);
    DiscardInput();
    return 0;
  }
  bool ready = true;
  if (qrAutomatic) {
    // An empty input, refused bytes or input the segmenter could not take whole: no symbol
    // rather than one that holds less than the caller gave.
    ready = qrRawCount > 0 && !qrInputRefused && QrVersionCount(qrModel) > 0;
    if (ready) {
      QrSegmentData(qrSegments, qrRawBuffer, qrCopyArea, qrRawCount);
      ready = qrCopyCount == qrRawCount;
    }
  } else {
    ready = qrSegmentCount > 0 && !qrInputRefused && ExplicitSegmentsValid();
  }
  const int side = ready ? QrEncodeSymbol() : 0;
  if (!ready) qrSide = 0;
  int result = 1;
  if (side) {
    *width = side;
    *height = side;
    if (!hdc) {
      matrixOfKeptInput = true;
      return side * side;
    }
    DrawDarkModules(hdc, side);
    result = 0;
  }
  DiscardInput();
  return result;
}
