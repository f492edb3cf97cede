// MaxiCode code sets A to E and the encodation of message characters into 6-bit codewords.
#pragma once

enum { MAXI_SET_A = 0, MAXI_SET_B, MAXI_SET_C, MAXI_SET_D, MAXI_SET_E };

// Marker entries: "not in this set, fetch from set A..E" (MAXI_MARK_A + set index).
enum { MAXI_MARK_A = 250 };

// Codewords written besides character values.
enum {
  MAXI_CW_NUMERIC_SHIFT = 31,
  MAXI_CW_PAD = 33,
  MAXI_CW_2SHIFT_A = 56,
  MAXI_CW_3SHIFT_A = 57,
  MAXI_CW_LATCH_A = 58,  // from sets C, D and E
  MAXI_CW_SHIFT = 59,    // Shift B in set A, Shift A in set B
  MAXI_CW_SHIFT_C = 60,  // Shift D and Shift E follow; twice in a row is the Lock-in
  MAXI_CW_LATCH = 63,    // Latch B, or Latch A in set B
};

// Row per code set (A..E), indexed by the unsigned character code: a value 0 to 63, or a marker
// 250 to 254 naming the set to fetch the character from.
extern const unsigned char MaxiCodeSetTable[5][256];

struct MaxiEncodeResult {
  int codewords;   // codewords written
  int consumed;    // characters whose codewords were written
  char final_set;  // 'A' to 'E'
};

// Encodes chars[0..count) into at most room codewords, starting in set A, stopping at the end
// or at the first character that no longer fits. out holds at least room bytes.
MaxiEncodeResult MaxiEncodeMessage(const unsigned char* chars, int count, int room,
                                   unsigned char* out);
