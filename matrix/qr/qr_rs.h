// Reed-Solomon error correction and the block structure of each model.
#pragma once

// Block layout of the last Model 2 symbol, read by the interleave: ec codewords per block,
// data codewords of a short block, long blocks (one codeword more) and short blocks.
extern int qrBlockEc, qrShortDataLength, qrLongBlocks, qrShortBlocks;

// Completes the codeword buffer of the current symbol behind its data codewords (Model 1 also
// with its trailing pad codewords). False, leaving the buffer alone, when the capacity row has
// no generator polynomial.
bool QrAddErrorCorrection();
