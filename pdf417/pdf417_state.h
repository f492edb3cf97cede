// The kit's module-level state, shared by its parameter, encoding and image files.
#pragma once
#include <vector>

const int kPdf417MaxRows = 90;
const int kPdf417MaxColumns = 30;
const int kPdf417MaxCodewords = 928;  // every codeword of a symbol, error correction included
const int kPdf417AutoEccLevel = -1;

struct Pdf417Params {
  bool forceBytes;
  int kind;       // 0 standard, 1 truncated
  int eccLevel;   // 0 to 8, or kPdf417AutoEccLevel
  int aspectHeight, aspectWidth;
  int sizeMode;   // 0 fixed shape, 1 maxima
  int rows, columns;
  int moduleY, moduleX;
  bool outputSelected;
  int scale;      // pixels per module, 0 drawn as 1
  int flags;
};

// One encoded symbol: every codeword of every row, row indicators included, row by row.
struct Pdf417Symbol {
  bool valid;
  int rows, columns, eccLevel, kind;
  std::vector<int> cells;  // rows x (columns + 2): left indicator, data, right indicator
};

extern Pdf417Params g_pdf417Params;
extern Pdf417Symbol g_pdf417Symbol;
