#include "dark_mask.h"

#include <new>

bool DarkMask::Create(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  stride_ = (width_ + 31) / 32 * 4;
  try {
    bits_.assign(size_t(stride_) * height_, 0xFF);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void DarkMask::Clear() { bits_.assign(bits_.size(), 0xFF); }

void DarkMask::Mark(int x, int y, const unsigned char* picture, int rowBytes, int rows) {
  const int shift = x & 7;
  for (int k = 0; k < rows; ++k) {
    unsigned char* row = Row(y + k) + (x >> 3);
    const unsigned char* from = picture + k * rowBytes;
    for (int b = 0; b < rowBytes; ++b) {
      if (!from[b]) continue;
      row[b] &= (unsigned char)~(from[b] >> shift);
      row[b + 1] &= (unsigned char)~(from[b] << (8 - shift));
    }
  }
}

void DarkMask::AndInto(unsigned char* picture, int stride, int width, int height) const {
  const int x0 = x_ > 0 ? x_ : 0, x1 = x_ + width_ < width ? x_ + width_ : width;
  if (x0 >= x1) return;
  for (int y = y_ > 0 ? y_ : 0; y < y_ + height_ && y < height; ++y) {
    const unsigned char* from = &bits_[size_t(y - y_) * stride_];
    unsigned char* row = picture + size_t(y) * stride;
    int b = x0 >> 3;
    if (!(x_ & 7)) {
      // The mask's bytes line up with the picture's: whole bytes ANDed, the last one below.
      const unsigned char* m = from + (b - (x_ >> 3));
      for (; b < x1 >> 3; ++b) row[b] &= *m++;
    }
    for (; b <= (x1 - 1) >> 3; ++b) {
      // The eight mask pixels that picture byte b shows, from a 16-bit window of the mask's row
      // (light where the window starts left of the mask or runs past its row).
      const int m = b * 8 - x_;
      unsigned window;
      if (m >= 0) {
        const int k = m >> 3;
        window = unsigned(from[k]) << 8 | (k + 1 < stride_ ? from[k + 1] : 0xFFu);
        window <<= (m & 7);
      } else {
        window = (unsigned(from[0]) << 8 | (stride_ > 1 ? from[1] : 0xFFu)) >> -m | (0xFFFFu << (16 + m));
      }
      const unsigned pixels = (window >> 8) & 0xFF;
      // Only the picture's pixels from x0 to x1 - 1 take them.
      const int first = b * 8 < x0 ? x0 - b * 8 : 0, last = b * 8 + 8 > x1 ? x1 - b * 8 : 8;
      const unsigned keep = (0xFFu >> first) & (0xFFu << (8 - last)) & 0xFF;
      row[b] &= (unsigned char)(pixels | ~keep);
    }
  }
}

BOOL DarkMask::PaintWhiteOnto(HDC dc) {
  // A source of white on black ORed in: operations with the inverted source would also set
  // the unused top byte of 32-bit pixels, which filling with white leaves 0.
  for (unsigned char& b : bits_) b = (unsigned char)~b;
  return Blit(dc, SRCPAINT);
}

BOOL DarkMask::Blit(HDC dc, DWORD rop) const {
  if (width_ == 0 || height_ == 0) return TRUE;
  // A monochrome bitmap of the rows as they stand (32-bit rows are whole 16-bit words, as a
  // bitmap's rows must be): copying from it costs a fraction of a DIB's colour conversion.
  HBITMAP bitmap = CreateBitmap(stride_ * 8, height_, 1, 1, bits_.data());
  HDC source = bitmap ? CreateCompatibleDC(dc) : nullptr;
  if (!source) {
    if (bitmap) DeleteObject(bitmap);
    return FALSE;
  }
  HGDIOBJ old = SelectObject(source, bitmap);
  // A colour DC paints a monochrome source's 0 bits in its text colour and 1 bits in its
  // background colour.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
  const BOOL result = BitBlt(dc, x_, y_, width_, height_, source, 0, 0, rop);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  return result;
}
