// QR Code Model 1, Model 2 and Micro QR encoder: one symbol at a time over module-level state.
// Calling order: QrSetParameters, one or more QrAddData, QrMakeSymbol(NULL, ...) to measure
// (the input stays), QrMakeSymbol(hdc, ...) to draw one pixel per dark module (input discarded).
#pragma once
#include <windows.h>

// Starts a new symbol. model 0 Model 1, 1 Model 2, 2 Micro QR; level 0 to 3 = L, M, Q, H;
// automatic non-zero: raw bytes that the encoder segments itself. appendCount >= 2 puts the
// symbol (position appendIndex, from 1) into a structured-append set with appendParity.
// Returns 0.
int QrSetParameters(int model, int level, int automatic, int appendCount, int appendIndex,
                    int appendParity);
// Automatic mode: appends the bytes to the raw input and returns 1, or refuses bytes beyond the
// raw buffer (returns 0 and the encode of this input fails). Explicit mode: appends one segment
// of the mode (0 numeric, 1 alphanumeric, 2 byte, 3 kanji) and returns 0, or 1 when 200
// segments exist or the copy cannot be allocated.
int QrAddData(int mode, const unsigned char* data, int length);
// Encodes the input. On success writes the side in modules to *width and *height; with hdc NULL
// returns side * side and keeps the input, with a DC draws the dark modules black from (0, 0)
// and returns 0. On failure returns 1, leaves *width and *height alone. Every call but a
// successful measure discards the input.
int QrMakeSymbol(HDC hdc, int* width, int* height);
// Encodes the current segment list into the output matrix; returns the side, 0 on failure.
int QrEncodeSymbol();

// A measure leaves the symbol of the kept input in the output matrix, and the drawing (or a
// further measure) of that unchanged input uses it instead of encoding the input again, which
// would give the same matrix. Tests clear this to compare with encoding again.
extern bool qrReuseMeasuredMatrix;
