// A one-bit picture in memory, light everywhere at first, whose dark pixels reach a DC in one
// call: the matrix painters compose their modules here instead of drawing each one through GDI.
#pragma once
#include <windows.h>

#include <vector>

class DarkMask {
 public:
  // A mask of width x height pixels whose top left pixel lands on (x, y) of the DC. False when
  // the memory cannot be had.
  bool Create(int x, int y, int width, int height);
  int left() const { return x_; }
  int top() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Row y of the mask (0 = its top), rows padded to 32 bits, the leftmost pixel in the high bit.
  unsigned char* Row(int y) { return &bits_[size_t(y) * stride_]; }
  int Stride() const { return stride_; }
  // Marks pixels x0 to x1 - 1 of a row, clipped to the mask.
  void DarkSpan(unsigned char* row, int x0, int x1) const {
    if (x0 < 0) x0 = 0;
    if (x1 > width_) x1 = width_;
    if (x0 >= x1) return;
    const int first = x0 >> 3, last = (x1 - 1) >> 3;
    const unsigned char head = (unsigned char)(0xFF >> (x0 & 7));
    const unsigned char tail = (unsigned char)(0xFF << (7 - ((x1 - 1) & 7)));
    if (first == last) {
      row[first] &= (unsigned char)~(head & tail);
      return;
    }
    row[first] &= (unsigned char)~head;
    for (int i = first + 1; i < last; ++i) row[i] = 0;
    row[last] &= (unsigned char)~tail;
  }
  // Every pixel light again.
  void Clear();
  // Marks the set bits of a picture (rows of rowBytes bytes, the leftmost pixel in the high bit)
  // with its top left pixel at (x, y) of the mask; the picture and one byte more must fit in
  // the mask's rows.
  void Mark(int x, int y, const unsigned char* picture, int rowBytes, int rows);

  // ANDs the mask into a monochrome picture in memory (rows of stride bytes, the leftmost pixel
  // in the high bit) of width x height pixels at (left, top), clipped to the picture: the same
  // bits as PaintOnto of a monochrome bitmap holding that picture.
  void AndInto(unsigned char* picture, int stride, int width, int height) const;

  // Paints the marked pixels black onto the DC at (left, top) and leaves every other pixel as
  // it was (SRCAND of black on white): the same pixels as filling each marked pixel black there.
  BOOL PaintOnto(HDC dc) const { return Blit(dc, SRCAND); }
  // The same in white (SRCPAINT of white on black). The mask is spent: its bits are inverted.
  BOOL PaintWhiteOnto(HDC dc);

 private:
  BOOL Blit(HDC dc, DWORD rop) const;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0, stride_ = 0;
  std::vector<unsigned char> bits_;
};
