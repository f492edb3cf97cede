// Choice of a symbol's rows, columns and error-correction level from the kit's parameters.
#pragma once
#include "pdf417_state.h"

struct Pdf417Shape {
  int rows, columns, eccLevel;
};

// Error-correction level recommended for a number of data codewords (ISO/IEC 15438 Annex E).
int Pdf417RecommendedEccLevel(int dataCodewords);

// Finds the shape of a symbol holding dataCodewords codewords (length descriptor included).
// An automatic level takes the recommended one, or the highest lower level that still fits.
bool Pdf417ChooseShape(int dataCodewords, const Pdf417Params& params, Pdf417Shape* shape);
