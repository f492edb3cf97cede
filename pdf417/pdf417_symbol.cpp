#include "pdf417_symbol.h"

#include <cstddef>

#include "pdf417_ecc.h"

namespace {

const int kPad = 900;

// Row indicators tell a reader the rows, the columns and the level, one fact per cluster.
void RowIndicators(int row, const Pdf417Shape& s, int* left, int* right) {
  const int base = 30 * (row / 3);
  const int rowsPart = (s.rows - 1) / 3;
  const int levelPart = 3 * s.eccLevel + (s.rows - 1) % 3;
  const int columnsPart = s.columns - 1;
  switch (row % 3) {
    case 0:
      *left = base + rowsPart;
      *right = base + columnsPart;
      break;
    case 1:
      *left = base + levelPart;
      *right = base + rowsPart;
      break;
    default:
      *left = base + columnsPart;
      *right = base + levelPart;
      break;
  }
}

}  // namespace

void Pdf417BuildSymbol(std::vector<int>& codewords, const Pdf417Shape& shape, int kind,
                       Pdf417Symbol* symbol) {
  const int total = shape.rows * shape.columns;
  const int eccCount = Pdf417EccCount(shape.eccLevel);
  const int dataCount = total - eccCount;
  codewords.resize(dataCount, kPad);
  codewords[0] = dataCount;
  codewords.resize(total);
  Pdf417ErrorCorrection(codewords.data(), dataCount, shape.eccLevel, codewords.data() + dataCount);

  symbol->rows = shape.rows;
  symbol->columns = shape.columns;
  symbol->eccLevel = shape.eccLevel;
  symbol->kind = kind;
  symbol->cells.clear();
  symbol->cells.reserve(size_t(shape.rows) * (shape.columns + 2));
  for (int r = 0; r < shape.rows; ++r) {
    int left, right;
    RowIndicators(r, shape, &left, &right);
    symbol->cells.push_back(left);
    symbol->cells.insert(symbol->cells.end(), codewords.begin() + r * shape.columns,
                         codewords.begin() + (r + 1) * shape.columns);
    symbol->cells.push_back(right);
  }
  symbol->valid = true;
}
