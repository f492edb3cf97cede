// Codeword bar-space patterns of the three PDF417 clusters and the fixed row patterns.
#pragma once

// kPdf417Patterns[cluster / 3][codeword]: 17 modules, leftmost in bit 16 (always a bar, not
// stored), 1 = bar.
extern const unsigned short kPdf417Patterns[3][929];

// Start pattern 81111113 (17 modules) and stop pattern 711311121 (18 modules), leftmost module
// in the highest bit, 1 = bar.
const unsigned long kPdf417StartPattern = 0x1fea8;
const unsigned long kPdf417StopPattern = 0x3fa29;
