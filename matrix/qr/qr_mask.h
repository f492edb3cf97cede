// Data masking: masks tried, scored and applied; the finished symbol lands in qrOutputMatrix.
#pragma once

// The mask reference chosen most recently (Model 1 / 2: 0 to 7; Micro QR: 0 to 3).
extern int qrLastMask;

// mask < 0 chooses the mask; otherwise applies that reference without scoring.
void QrChooseMask(int mask);
// Builds the whole symbol in the output matrix for one data mask pattern and format mask.
void QrApplyMask(int pattern, int formatMask);
// The mask pattern, limited to the free modules, into the output matrix.
void QrApplyMaskPattern(int pattern);
// Number of 2 x 2 blocks of one colour in the output matrix.
int QrPenaltyBlocks();
// N1 + N3 + N4 of the output matrix, weights included.
int QrPenaltyRunsFinderBalance();
// Micro QR edge score of the output matrix (higher is better).
int QrMicroMaskScore();
