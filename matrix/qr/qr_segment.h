// Automatic segmentation: raw bytes divided into numeric, alphanumeric, byte and kanji
// segments by comparing bit costs over a window of three closed runs and one open one.
#pragma once
#include "qr_state.h"

// Fills the segment list from count raw bytes (characters copied into copyArea), leaves the
// version it settled on in qrVersion and returns the characters its last pass took.
int QrSegmentData(QrSegment* segments, const unsigned char* raw, unsigned char* copyArea, int count);

// Class of the character at p (remaining bytes from p on) as a QrMode.
int QrCharClass(const unsigned char* p, int remaining);
// Segment header bits of a mode under the version in force.
int QrSegmentHeaderBits(int mode);
// Header plus data bits of a segment of length bytes.
int QrSegmentBits(int mode, int length);
// The mode that carries two adjacent runs.
int QrMergeModes(int a, int b);

// Window operations; each step returns the index of the slot left open.
void QrWindowOpenSlot(int j, int mode, unsigned char* start);
void QrCopySegment(QrSegment* to, const QrSegment* from);
void QrCommitSegment();
int QrWindowStepOne();
int QrWindowStepTwo();
int QrWindowStepThree();
