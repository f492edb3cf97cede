/*
 * Holds the encoder's shared state and the small rules that turn a model and version index into a
 * side length, a version count or a half-codeword test.
 */
#include "qr_state.h"

int qrModel;
int qrLevel;
int qrAutomatic;
unsigned char qrAppendFlag;
unsigned char qrAppendSequence;
unsigned char qrAppendParity;
// Index 0 is a real version and 0 a real mask, so "choose" needs an explicit -1.
int qrVersion = -1;
int qrMask = -1;
int qrSide;

unsigned char qrRawBuffer[QR_RAW_BYTES];
int qrRawCount;
bool qrInputRefused;
QrSegment qrSegments[QR_MAX_SEGMENTS];
int qrSegmentCount;
unsigned char qrCopyArea[QR_RAW_BYTES];
int qrCopyCount;
unsigned char qrCodewords[QR_CODEWORD_BYTES];
int qrTotalCodewords, qrDataCodewords, qrBlockCount;
unsigned char qrOutputMatrix[QR_MATRIX_BYTES];

int QrSymbolSide(int model, int version) {
  // Model 2 index 39 gives 4 * 39 + 21 = 177, exactly QR_MATRIX_ROWS.
  return model == QR_MICRO ? 2 * version + 11 : 4 * version + 21;
}

int QrVersionCount(int model) {
  switch (model) {
    case QR_MODEL1: return 14;
    case QR_MODEL2: return 40;
    case QR_MICRO: return 4;
    default: return 0;
  }
}

bool QrMicroHalfCodeword(int version, int level) {
  return version == 0 || (version == 2 && level <= QR_LEVEL_M);
}
