// The QR encoder's codes, segment record and module-level state: one symbol at a time.
#pragma once

// Models.
enum { QR_MODEL1 = 0, QR_MODEL2 = 1, QR_MICRO = 2 };
// Error-correction levels (QrEcLevel).
enum { QR_LEVEL_L = 0, QR_LEVEL_M = 1, QR_LEVEL_Q = 2, QR_LEVEL_H = 3 };
// Segment modes (QrMode); QR_END marks the end of the input inside the segmenter only.
enum { QR_NUMERIC = 0, QR_ALPHANUMERIC = 1, QR_BYTE = 2, QR_KANJI = 3, QR_END = 4 };

enum {
  QR_RAW_BYTES = 7372,      // raw input of automatic mode
  QR_MAX_CHARACTERS = 7366, // characters the segmenter takes in one pass
  QR_MAX_ADDED = 200,       // explicit segments; also where the segmenter stops taking input
  QR_MAX_SEGMENTS = 203,    // the segmenter may close up to three more
  QR_CODEWORD_BYTES = 3808,
  QR_MATRIX_ROWS = 177,
  QR_ROW_BYTES = 23,
  QR_MATRIX_BYTES = QR_MATRIX_ROWS * QR_ROW_BYTES,
};

struct QrSegment {
  unsigned char mode;   // QrMode
  int length;           // bytes; a kanji character counts two
  unsigned char* data;  // explicit segments own a heap copy; automatic ones point into qrCopyArea
};

extern int qrModel;
extern int qrLevel;
extern int qrAutomatic;
extern unsigned char qrAppendFlag;
extern unsigned char qrAppendSequence;  // position - 1 in the high nibble, count - 1 in the low
extern unsigned char qrAppendParity;
extern int qrVersion;  // version index, -1 = choose
extern int qrMask;     // -1 = choose
extern int qrSide;     // modules a side, 0 after a failed encode

extern unsigned char qrRawBuffer[QR_RAW_BYTES];
extern int qrRawCount;
extern bool qrInputRefused;  // some input was refused, so this input gives no symbol
extern QrSegment qrSegments[QR_MAX_SEGMENTS];
extern int qrSegmentCount;
extern unsigned char qrCopyArea[QR_RAW_BYTES];
extern int qrCopyCount;  // bytes the last segmentation pass took
extern unsigned char qrCodewords[QR_CODEWORD_BYTES];
extern int qrTotalCodewords, qrDataCodewords, qrBlockCount;
// Module (x, y) is bit x & 7 (least significant first) of byte y * 23 + x / 8; 1 = dark.
extern unsigned char qrOutputMatrix[QR_MATRIX_BYTES];

// Modules a side of a version index of the model.
int QrSymbolSide(int model, int version);
// Number of version indexes of the model (14, 40, 4), 0 for an unknown model.
int QrVersionCount(int model);
// True for a Micro QR version whose last data codeword holds four bits (M1, M3 at L and M).
bool QrMicroHalfCodeword(int version, int level);
