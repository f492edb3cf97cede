// CSize: a width and a height (a SIZE with constructors and comparison).
#pragma once
#include <windows.h>

struct CSize : SIZE {
  CSize() : SIZE{0, 0} {}
  CSize(int x, int y) : SIZE{x, y} {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const CSize& o) const { return !(*this == o); }
};
