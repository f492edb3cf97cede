// The modules of one symbol row as packed bits, built from whole patterns.
#pragma once
#include "pdf417_state.h"

// Start, left indicator, data, right indicator, stop: at most 17 * 30 + 69 modules.
const int kPdf417MaxRowModules = 17 * kPdf417MaxColumns + 69;
const int kPdf417MaxRowModuleBytes = (kPdf417MaxRowModules + 7) / 8;

// Writes the modules of row `row` of symbol into out, 1 = space, 0 = bar, leftmost in the
// highest bit of out[0], bits past the last module 0; reversed runs the row from its right
// end. Returns the number of modules.
int Pdf417RowModules(const Pdf417Symbol& symbol, int row, bool reversed, unsigned char* out);
