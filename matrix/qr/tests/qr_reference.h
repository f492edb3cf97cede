// The QR encoder's earlier paths (before the speed work), kept as the reference of the
// equivalence tests. Each works on the same module-level state as the encoder, except for the
// few variables of its own named here.
#pragma once
#include <windows.h>

#include "qr_state.h"

namespace qr_reference {

// Masking (the reference's own last-chosen mask).
extern int qrLastMask;
void QrChooseMask(int mask);
void QrApplyMask(int pattern, int formatMask);
int QrPenaltyBlocks();
int QrPenaltyRunsFinderBalance();

// Placement; the Model 2 interleave reads the reference's own block layout, which its
// QrAddErrorCorrection writes.
void QrPlaceModules();
bool QrAddErrorCorrection();
extern int qrBlockEc, qrShortDataLength, qrLongBlocks, qrShortBlocks;

// Automatic segmentation.
int QrSegmentData(QrSegment* segments, const unsigned char* raw, unsigned char* copyArea, int count);
int QrCharClass(const unsigned char* p, int remaining);

// The dark modules of the output matrix drawn into hdc (the stretch of a one-bit DIB).
void DrawDarkModulesOf(HDC hdc, int side);

// The encode driver over the reference stages: the current segment list into the output matrix.
int QrEncodeSymbol();

}  // namespace qr_reference
