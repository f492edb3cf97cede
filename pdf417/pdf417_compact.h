// High-level encoding: data bytes to PDF417 data codewords (text, byte and numeric compaction).
#pragma once
#include <vector>

enum {
  kPdf417LatchText = 900,
  kPdf417LatchByte = 901,
  kPdf417LatchNumeric = 902,
  kPdf417LatchByte6 = 924,  // byte compaction of a multiple of 6 bytes
};

// Appends the codewords of data to out (no length descriptor). Chooses the compaction of each
// stretch of data unless forceBytes. Returns false, with out incomplete, once out holds more
// than limit codewords.
bool Pdf417Compact(const unsigned char* data, long count, bool forceBytes, int limit,
                   std::vector<int>& out);
