// Version choice: the smallest version of the current model that holds a segment list.
// Segments of length 0 are left out of the stream, so they count nowhere.
#pragma once
#include "qr_state.h"

// Model 1 or Model 2 version index, -1 when none holds the segments at the level.
int QrChooseVersion(int count, const QrSegment* segments, int level);
// Micro QR version index 0 to 3 (M1 to M4), -1 when none holds them or allows their modes.
int QrChooseMicroVersion(int count, const QrSegment* segments, int level);
// True when a Micro QR version index allows the mode of every segment that the stream carries.
bool QrMicroModesAllowed(int version, int count, const QrSegment* segments);
// Bits of the stream before its terminator when written at a version index of the current model.
long QrStreamBits(int count, const QrSegment* segments, int version);
// Bits the data codewords of a version index and level hold.
long QrDataBitCapacity(int version, int level);
