// Assembly of a symbol's codeword rows: padding, length descriptor, error correction and row
// indicators.
#pragma once
#include <vector>

#include "pdf417_shape.h"
#include "pdf417_state.h"

// codewords holds a placeholder for the length descriptor followed by the data codewords; they
// must fit the shape. Fills symbol and marks it valid.
void Pdf417BuildSymbol(std::vector<int>& codewords, const Pdf417Shape& shape, int kind,
                       Pdf417Symbol* symbol);
