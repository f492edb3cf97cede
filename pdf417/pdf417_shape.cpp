#include "pdf417_shape.h"

#include <cmath>

#include "pdf417_ecc.h"

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Width of a row in modules: start, left indicator, data, right indicator, stop; a truncated
// row ends after the left indicator's data with a one-module stop bar.
int RowModules(int columns, int kind) { return 17 * columns + (kind ? 35 : 69); }

// The shape within the maxima whose height:width comes closest to the aspect ratio; among
// equally close shapes the one with fewer codewords.
bool ShapeByAspect(int total, int maxRows, int maxColumns, const Pdf417Params& p,
                   Pdf417Shape* shape) {
  const double target = double(p.aspectHeight) / p.aspectWidth;
  bool found = false;
  double bestScore = 0;
  for (int c = 1; c <= maxColumns; ++c) {
    int r = CeilDiv(total, c);
    if (r < 3) r = 3;
    if (r > maxRows || r * c > kPdf417MaxCodewords) continue;
    const double height = double(r) * p.moduleY / p.moduleX;
    const double score = std::fabs(std::log(height / RowModules(c, p.kind) / target));
    const bool better = !found || score < bestScore - 1e-9 ||
                        (score < bestScore + 1e-9 && r * c < shape->rows * shape->columns);
    if (better) {
      found = true;
      bestScore = score;
      shape->rows = r;
      shape->columns = c;
    }
  }
  return found;
}

bool FitShape(int total, const Pdf417Params& p, Pdf417Shape* shape) {
  if (p.sizeMode == 1) {
    return ShapeByAspect(total, p.rows ? p.rows : kPdf417MaxRows,
                         p.columns ? p.columns : kPdf417MaxColumns, p, shape);
  }
  int r = p.rows, c = p.columns;
  if (r == 0 && c == 0) return ShapeByAspect(total, kPdf417MaxRows, kPdf417MaxColumns, p, shape);
  if (r == 0) {
    r = CeilDiv(total, c);
    if (r < 3) r = 3;
  } else if (c == 0) {
    c = CeilDiv(total, r);
  }
  if (r > kPdf417MaxRows || c > kPdf417MaxColumns || r * c > kPdf417MaxCodewords) return false;
  if (r * c < total) return false;
  shape->rows = r;
  shape->columns = c;
  return true;
}

}  // namespace

int Pdf417RecommendedEccLevel(int dataCodewords) {
  if (dataCodewords <= 40) return 2;
  if (dataCodewords <= 160) return 3;
  if (dataCodewords <= 320) return 4;
  return 5;
}

bool Pdf417ChooseShape(int dataCodewords, const Pdf417Params& params, Pdf417Shape* shape) {
  const bool automatic = params.eccLevel == kPdf417AutoEccLevel;
  for (int level = automatic ? Pdf417RecommendedEccLevel(dataCodewords) : params.eccLevel;
       level >= 0; --level) {
    const int total = dataCodewords + Pdf417EccCount(level);
    if (total <= kPdf417MaxCodewords && FitShape(total, params, shape)) {
      shape->eccLevel = level;
      return true;
    }
    if (!automatic) break;
  }
  return false;
}
