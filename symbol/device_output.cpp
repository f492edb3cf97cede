// Device output: size conversion, the work bitmap and its stretch onto the target.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "barcode_symbol.h"
#include "exceptions.h"

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

int DotsPerInch(int resolution) {
  switch (resolution) {
    case Resolution12: return 305;
    case Resolution16: return 406;
    case Resolution24: return 610;
    default: return 203;
  }
}

// dots × 1000 × logPixels ÷ dpi ÷ 1000, truncating; 64-bit so that large sizes do not wrap.
int DotsToDevice(int dots, int logPixels, int dpi) {
  long long v = (long long)dots * 1000 * logPixels / dpi / 1000;
  return int(v);
}

// One-bit rows of a bitmap, top row first, rows padded to 32 bits.
struct MonoBits {
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> bits;

  MonoBits(int w, int h) : width(w), height(h), stride((w + 31) / 32 * 4), bits(size_t(stride) * h, 0) {}
  bool get(int x, int y) const { return (bits[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1; }
  void set(int x, int y) { bits[size_t(y) * stride + x / 8] |= (unsigned char)(0x80 >> (x % 8)); }
};

struct MonoInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[2];
};

MonoInfo MonoHeader(int w, int h) {
  MonoInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = w;
  info.header.biHeight = -h;  // top row first
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  return info;
}
}  // namespace

void CBarcodeSymbol::SetSizeFromDots(int cx, int cy) {
  if (!m_pDC) return;
  const int dpi = DotsPerInch(m_settings.RESOLUTION);
  m_cxDisplay = DotsToDevice(cx, m_pDC->GetDeviceCaps(LOGPIXELSX), dpi);
  m_cyDisplay = DotsToDevice(cy, m_pDC->GetDeviceCaps(LOGPIXELSY), dpi);
}

int CBarcodeSymbol::CreateWorkBitmap(int cx, int cy) {
  // A work bitmap that no blit consumed (a Measure without its Render) goes first.
  ReleaseWorkBitmap();
  if (!m_workDC.CreateCompatibleDC(nullptr)) return 0;
  if (!m_workBitmap.CreateBitmap(cx, cy, 1, 1, nullptr)) {
    m_workDC.DeleteDC();
    return 0;
  }
  m_pOldBitmap = m_workDC.SelectObject(&m_workBitmap);
  m_workDC.FillSolidRect(0, 0, cx, cy, kWhite);
  return 1;
}

void CBarcodeSymbol::ReleaseWorkBitmap() {
  if (m_workDC.m_hDC && m_pOldBitmap) m_workDC.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_workBitmap.DeleteObject();
  m_workDC.DeleteDC();
}

BOOL CBarcodeSymbol::BlitToTarget(int x, int y, int cx, int cy, DWORD dwRop) {
  if (!m_workDC.m_hDC) return 0;
  const int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
  BOOL result = m_pDC ? m_pDC->StretchBlt(m_rect.left, m_rect.top, w, h, &m_workDC, x, y, cx, cy, dwRop) : FALSE;
  char line[96];
  std::snprintf(line, sizeof line, "rect(%d %d %d %d) \n", cx, cy, w, h);
  OutputDebugStringA(line);
  ReleaseWorkBitmap();
  return result;
}

BOOL CBarcodeSymbol::BlitRotated(int x, int y, int cx, int cy, int nAngle, DWORD dwRop) {
  if (nAngle == 0) return BlitToTarget(x, y, cx, cy, dwRop);
  BITMAP bm;
  if (!m_workDC.m_hDC || !m_workBitmap.GetBitmap(&bm)) return 0;
  const int W = bm.bmWidth, H = bm.bmHeight;
  const bool quarter = nAngle == 90 || nAngle == 270;
  if (nAngle != 90 && nAngle != 180 && nAngle != 270) {
    // No turn is defined: shown unturned, as the printer prints an unwrapped command.
    BOOL result = m_pDC ? m_pDC->StretchBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                                            m_rect.bottom - m_rect.top, &m_workDC, x, y, cx, cy, dwRop)
                        : FALSE;
    ReleaseWorkBitmap();
    return result;
  }
  CDC turnedDC;
  if (!turnedDC.CreateCompatibleDC(nullptr)) return 0;
  CBitmap turned;
  if (!turned.CreateBitmap(quarter ? H : W, quarter ? W : H, 1, 1, nullptr)) return 0;

  // The pixels travel as one-bit rows; GDI reads and writes the bits of unselected bitmaps.
  MonoBits src(W, H), dst(quarter ? H : W, quarter ? W : H);
  MonoInfo srcInfo = MonoHeader(W, H), dstInfo = MonoHeader(dst.width, dst.height);
  m_workDC.SelectObject(m_pOldBitmap);
  GetDIBits(m_workDC.m_hDC, m_workBitmap, 0, UINT(H), src.bits.data(),
            reinterpret_cast<BITMAPINFO*>(&srcInfo), DIB_RGB_COLORS);
  m_pOldBitmap = m_workDC.SelectObject(&m_workBitmap);
  for (int py = 0; py < H; ++py)
    for (int px = 0; px < W; ++px) {
      if (!src.get(px, py)) continue;
      if (nAngle == 90) dst.set(H - 1 - py, px);
      else if (nAngle == 180) dst.set(W - 1 - px, H - 1 - py);
      else dst.set(py, W - 1 - px);
    }
  SetDIBits(turnedDC.m_hDC, turned, 0, UINT(dst.height), dst.bits.data(),
            reinterpret_cast<BITMAPINFO*>(&dstInfo), DIB_RGB_COLORS);
  CBitmap* previous = turnedDC.SelectObject(&turned);

  BOOL result = m_pDC ? m_pDC->StretchBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                                          m_rect.bottom - m_rect.top, &turnedDC, x, y, cx, cy, dwRop)
                      : FALSE;
  ReleaseWorkBitmap();
  turnedDC.SelectObject(previous);
  return result;
}

BYTE* CBarcodeSymbol::AllocDib(int nSize) {
  if (nSize < 0) nSize = 0;
  if (!(nSize == m_nDibSize && m_pDib)) {
    delete[] m_pDib;
    m_pDib = nullptr;
    m_nDibSize = 0;
    m_pDib = new (std::nothrow) BYTE[size_t(nSize)];
    if (!m_pDib) AfxThrowMemoryException();
    m_nDibSize = nSize;
  }
  delete m_pDibBitmap;
  m_pDibBitmap = new (std::nothrow) CBitmap;
  if (!m_pDibBitmap) AfxThrowMemoryException();
  std::memset(m_pDib, 0, size_t(nSize));
  return m_pDib;
}

int CBarcodeSymbol::BlitDib(DWORD dwRop, int nOffset) {
  if (!m_pDib || !m_pDibBitmap || m_nDibSize < int(sizeof(BITMAPINFOHEADER))) return 1;
  BITMAPINFOHEADER header;
  std::memcpy(&header, m_pDib, sizeof header);
  // No image (the kit wrote none) or one that does not fit the buffer: nothing to draw.
  if (header.biWidth <= 0 || header.biHeight <= 0 || nOffset < 0 ||
      (long long)nOffset + header.biSizeImage > m_nDibSize)
    return 1;
  // The rows are stored with 32-bit padding, while a device-dependent bitmap takes its bits
  // with 16-bit padding: repack them, first stored row on top, so that every width shows right.
  const int srcStride = int(header.biSizeImage / DWORD(header.biHeight));
  const int ddbStride = (header.biWidth * header.biBitCount + 15) / 16 * 2;
  std::vector<BYTE> rows(size_t(ddbStride) * size_t(header.biHeight), 0);
  for (int y = 0; y < header.biHeight; ++y)
    std::memcpy(&rows[size_t(y) * size_t(ddbStride)], m_pDib + nOffset + size_t(y) * size_t(srcStride),
                size_t(srcStride < ddbStride ? srcStride : ddbStride));
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = header.biWidth;
  bm.bmHeight = header.biHeight;
  bm.bmWidthBytes = ddbStride;
  bm.bmPlanes = header.biPlanes;
  bm.bmBitsPixel = header.biBitCount;
  bm.bmBits = rows.data();
  m_pDibBitmap->DeleteObject();
  if (!m_pDibBitmap->CreateBitmapIndirect(&bm)) return 1;
  CDC dibDC;
  if (!dibDC.CreateCompatibleDC(nullptr)) return 1;
  CBitmap* previous = dibDC.SelectObject(m_pDibBitmap);
  if (m_pDC)
    m_pDC->StretchBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                      &dibDC, 0, 0, header.biWidth, header.biHeight, dwRop);
  dibDC.SelectObject(previous);
  return 1;
}

void CBarcodeSymbol::DrawHumanReadable(const RECT* pRect, const char* pszFace) {
  m_font.CreateFont(36, 24, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pszFace ? pszFace : "OCRB");
  m_pOldFont = m_workDC.SelectObject(&m_font);
  const int n = m_strData.GetLength();
  if (n > 0) {
    const int pitch = (pRect->right - pRect->left) / n;
    const char* text = m_strData;
    for (int i = 0; i < n; ++i) m_workDC.TextOut(pRect->left + i * pitch, pRect->top, text + i, 1);
  }
  if (m_pOldFont) m_workDC.SelectObject(m_pOldFont);
  m_pOldFont = nullptr;
  m_font.DeleteObject();
}
