// The QR data bit stream: mode and count indicators, the four segment encoders, the header
// and terminator, and the character sets they accept.
#pragma once
#include "qr_state.h"

// Mode-indicator length of the current model at a version index (4, or 0 to 3 for M1 to M4).
int QrModeIndicatorBits(int version);
// Mode indicator of a QrMode in the current model.
int QrModeIndicator(int mode);
// Count-indicator length of the current model at a version index.
int QrCountIndicatorBits(int version, int mode);
// Data bits of a segment of length bytes, as every estimate of the encoder counts them.
int QrSegmentDataBits(int mode, int length);

// Each appends one whole segment at out, whose first byte has *freeBits bits still free
// (8 = empty); returns the bytes completed and updates *freeBits. count is in characters.
int QrAppendNumeric(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                    int count);
int QrAppendAlphanumeric(const unsigned char* data, unsigned char* out, int* freeBits,
                         int version, int count);
int QrAppendBytes(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                  int count);
int QrAppendKanji(const unsigned char* data, unsigned char* out, int* freeBits, int version,
                  int count);

// Writes header, segments and terminator into buffer (cleared by the caller); returns the bytes
// that hold any bit of them. Segments of length 0 are left out.
int QrBuildBitStream(int count, const QrSegment* segments, unsigned char* buffer, int version);

// A Shift JIS character that kanji mode carries.
bool QrIsKanjiPair(unsigned char lead, unsigned char trail);
// True when the bytes belong to the mode's character set (alphanumeric letters in either case).
bool QrSegmentDataValid(int mode, const unsigned char* data, int length);
