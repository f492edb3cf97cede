// The pen and the element painters that every symbology drawer of the library lays its bars with.
#pragma once

// Lays one element at the pen and moves the pen by length in the direction of travel.
// Only bars are painted, and only when a row stride was registered (not when measuring).
void paint_element(int length, int height, int isBar);
// A wide/narrow character of count elements (bar first, bit 1 = wide), then the character gap.
void paint_wide_narrow(unsigned pattern, int count);
// The same elements without the character gap (ITF pairs stand edge to edge).
void paint_wide_narrow_elements(unsigned pattern, int count);
// count modules of module_width, bit 1 = bar, runs merged; tall bars reach extra_rows lower.
void paint_modules(unsigned pattern, int count, int tall);
// The pen's x coordinate: the travelled width after a pass in direction 0.
int pen_x();

// Collects the bars that one draw function lays and, when it ends, puts them on the target: in
// a few bands when the target is a plain monochrome memory bitmap (exactly the pixels
// of one FillRect per bar), else one FillRect per bar, as the library defines it. Every exported
// draw function opens one first.
class PaintBatch {
 public:
  PaintBatch();
  ~PaintBatch();
  PaintBatch(const PaintBatch&) = delete;
  PaintBatch& operator=(const PaintBatch&) = delete;

 private:
  bool active_;
};
