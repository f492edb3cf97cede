#include "maxi_codeset.h"

// ISO/IEC 16023 character assignments. Markers name the first set holding the character, except
// that ';' (rows C to E) and '!' (rows D and E) are fetched through set A: Latch A, then Shift B.
constexpr unsigned char MaxiCodeSetTable[5][256] = {
    // code set A
    {
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,   0, 254, 254,  // 0x00
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  28,  29,  30, 254,  // 0x10
         32, 251,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  // 0x20
         48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58, 251, 251, 251, 251, 251,  // 0x30
        251,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  // 0x40
         16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26, 251, 251, 251, 251, 251,  // 0x50
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x60
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x70
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 253, 253, 253, 253, 253, 253,  // 0x80
        253, 253, 253, 253, 253, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  // 0x90
        254, 253, 254, 254, 254, 254, 254, 254, 253, 254, 252, 253, 252, 254, 254, 253,  // 0xA0
        253, 252, 252, 252, 253, 252, 254, 253, 253, 252, 252, 253, 252, 252, 252, 253,  // 0xB0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xC0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xD0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xE0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xF0
    },
    // code set B
    {
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 250, 254, 254,  // 0x00
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  28,  29,  30, 254,  // 0x10
         47,  53, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  48, 250,  49,  50,  // 0x20
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  51,  37,  38,  39,  40,  41,  // 0x30
         52, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x40
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  42,  43,  44,  45,  46,  // 0x50
          0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  // 0x60
         16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  32,  54,  34,  35,  36,  // 0x70
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 253, 253, 253, 253, 253, 253,  // 0x80
        253, 253, 253, 253, 253, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  // 0x90
        254, 253, 254, 254, 254, 254, 254, 254, 253, 254, 252, 253, 252, 254, 254, 253,  // 0xA0
        253, 252, 252, 252, 253, 252, 254, 253, 253, 252, 252, 253, 252, 252, 252, 253,  // 0xB0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xC0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xD0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xE0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xF0
    },
    // code set C
    {
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 250, 254, 254,  // 0x00
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  28,  29,  30, 254,  // 0x10
         59, 251, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x20
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251,  // 0x30
        251, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x40
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251, 251,  // 0x50
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x60
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x70
         48,  49,  50,  51,  52,  53,  54,  55,  56,  57, 253, 253, 253, 253, 253, 253,  // 0x80
        253, 253, 253, 253, 253, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  // 0x90
        254, 253, 254, 254, 254, 254, 254, 254, 253, 254,  37, 253,  38, 254, 254, 253,  // 0xA0
        253,  39,  40,  41, 253,  42, 254, 253, 253,  43,  44, 253,  45,  46,  47, 253,  // 0xB0
          0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  // 0xC0
         16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  32,  33,  34,  35,  36,  // 0xD0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xE0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xF0
    },
    // code set D
    {
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 250, 254, 254,  // 0x00
        254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  28,  29,  30, 254,  // 0x10
         59, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x20
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251,  // 0x30
        251, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x40
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251, 251,  // 0x50
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x60
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x70
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  47,  48,  49,  50,  51,  52,  // 0x80
         53,  54,  55,  56,  57, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,  // 0x90
        254,  37, 254, 254, 254, 254, 254, 254,  38, 254, 252,  39, 252, 254, 254,  40,  // 0xA0
         41, 252, 252, 252,  42, 252, 254,  43,  44, 252, 252,  45, 252, 252, 252,  46,  // 0xB0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xC0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xD0
          0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  // 0xE0
         16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  32,  33,  34,  35,  36,  // 0xF0
    },
    // code set E
    {
          0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  // 0x00
         16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  30,  32,  33,  34,  35,  // 0x10
         59, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x20
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251,  // 0x30
        251, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250,  // 0x40
        250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 251, 251, 251, 251, 251,  // 0x50
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x60
        251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251, 251,  // 0x70
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 253, 253, 253, 253, 253, 253,  // 0x80
        253, 253, 253, 253, 253,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  36,  // 0x90
         37, 253,  38,  39,  40,  41,  42,  43, 253,  44, 252, 253, 252,  45,  46, 253,  // 0xA0
        253, 252, 252, 252, 253, 252,  47, 253, 253, 252, 252, 253, 252, 252, 252, 253,  // 0xB0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xC0
        252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252, 252,  // 0xD0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xE0
        253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253,  // 0xF0
    },

};

// The code set in force; one encodation runs at a time.
static char g_maxiCodeSet = 'A';

namespace {

// Per code set, the value of each character that goes out as it stands, as every set's rule
// writes it, or 255 when a rule must look at it: values outside the set, and digits, which
// may start a numeric shift.
struct PlainValues {
  unsigned char v[5][256];
};
constexpr PlainValues MakePlainValues() {
  PlainValues t{};
  for (int set = 0; set < 5; ++set)
    for (int c = 0; c < 256; ++c) {
      const unsigned char v = MaxiCodeSetTable[set][c];
      t.v[set][c] = v >= 64 || (c >= '0' && c <= '9') ? 255 : v;
    }
  return t;
}
constexpr PlainValues kPlain = MakePlainValues();

struct Encodation {
  const unsigned char* chars;
  int count;
  int pos;
  unsigned char* out;
  int room;  // codewords still free
  int written;

  void put(int cw) {
    out[written++] = (unsigned char)cw;
    --room;
  }
  unsigned char entry(int set, int at) const { return MaxiCodeSetTable[set][chars[at]]; }
};

int CurrentSet() { return g_maxiCodeSet - 'A'; }
void SetCurrent(int set) { g_maxiCodeSet = char('A' + set); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool NumericShiftApplies(const Encodation& e) {
  if (e.room < 6 || e.count - e.pos < 9) return false;
  for (int i = 0; i < 9; ++i)
    if (!IsDigit(e.chars[e.pos + i])) return false;
  return true;
}

// Nine digits as 31 and five codewords of their 30-bit value; the current set stays.
void MaxiNumericShift(Encodation& e) {
  long v = 0;
  for (int i = 0; i < 9; ++i) v = v * 10 + (e.chars[e.pos + i] - '0');
  e.put(MAXI_CW_NUMERIC_SHIFT);
  for (int shift = 24; shift >= 0; shift -= 6) e.put((v >> shift) & 63);
  e.pos += 9;
}

// From set A, a character only set B holds: Latch B when the next one is set-B only too.
bool MaxiShiftB(Encodation& e) {
  if (e.room < 2) return false;
  int next = e.pos + 1;
  if (next < e.count && e.entry(MAXI_SET_A, next) >= MAXI_MARK_A &&
      e.entry(MAXI_SET_B, next) < 64 && e.room >= 3) {
    e.put(MAXI_CW_LATCH);
    e.put(e.entry(MAXI_SET_B, e.pos));
    e.put(e.entry(MAXI_SET_B, next));
    e.pos += 2;
    SetCurrent(MAXI_SET_B);
    return true;
  }
  e.put(MAXI_CW_SHIFT);
  e.put(e.entry(MAXI_SET_B, e.pos));
  e.pos += 1;
  return true;
}

// From set B, a run of one to three set-A characters by Shift A, 2 Shift A, 3 Shift A; four by
// Latch A. A run of n needs n + 1 codewords.
bool MaxiShiftARun(Encodation& e) {
  if (e.room < 2) return false;
  int run = 1;
  while (run < 4 && e.pos + run < e.count && e.entry(MAXI_SET_B, e.pos + run) == MAXI_MARK_A)
    ++run;
  while (run + 1 > e.room) --run;
  static const unsigned char kPrefix[4] = {MAXI_CW_SHIFT, MAXI_CW_2SHIFT_A, MAXI_CW_3SHIFT_A,
                                           MAXI_CW_LATCH};
  e.put(kPrefix[run - 1]);
  for (int i = 0; i < run; ++i) e.put(e.entry(MAXI_SET_A, e.pos + i));
  e.pos += run;
  if (run == 4) SetCurrent(MAXI_SET_A);
  return true;
}

// A run of one to three characters of set C, D or E, each behind its shift; four behind the
// Lock-in (the shift twice), which makes the set current.
bool MaxiShiftRun(Encodation& e, int set) {
  if (e.room < 2) return false;
  int run = 1;
  while (run < 4 && e.pos + run < e.count && e.entry(set, e.pos + run) < 64) ++run;
  static const int kRoom[5] = {0, 2, 4, 6, 6};
  while (kRoom[run] > e.room) --run;
  int shift = MAXI_CW_SHIFT_C + (set - MAXI_SET_C);
  if (run == 4) {
    e.put(shift);
    e.put(shift);
    for (int i = 0; i < 4; ++i) e.put(e.entry(set, e.pos + i));
    SetCurrent(set);
  } else {
    for (int i = 0; i < run; ++i) {
      e.put(shift);
      e.put(e.entry(set, e.pos + i));
    }
  }
  e.pos += run;
  return true;
}

bool MaxiEncodeSetA(Encodation& e) {
  unsigned char v = e.entry(MAXI_SET_A, e.pos);
  if (v < 64) {
    if (IsDigit(e.chars[e.pos]) && NumericShiftApplies(e)) {
      MaxiNumericShift(e);
    } else {
      e.put(v);
      ++e.pos;
    }
    return true;
  }
  if (v == MAXI_MARK_A + MAXI_SET_B) return MaxiShiftB(e);
  return MaxiShiftRun(e, v - MAXI_MARK_A);
}

bool MaxiEncodeSetB(Encodation& e) {
  unsigned char v = e.entry(MAXI_SET_B, e.pos);
  if (v < 64) {
    e.put(v);
    ++e.pos;
    return true;
  }
  if (v == MAXI_MARK_A) {
    if (IsDigit(e.chars[e.pos]) && NumericShiftApplies(e)) {
      MaxiNumericShift(e);
      return true;
    }
    return MaxiShiftARun(e);
  }
  return MaxiShiftRun(e, v - MAXI_MARK_A);
}

// Sets C, D and E share one row of rules; leaving for A or B is a latch, written whenever one
// codeword is free, and the character is then handled again in the new set.
bool MaxiEncodeSetCDE(Encodation& e, int set) {
  unsigned char v = e.entry(set, e.pos);
  if (v < 64) {
    e.put(v);
    ++e.pos;
    return true;
  }
  if (v == MAXI_MARK_A) {
    if (IsDigit(e.chars[e.pos]) && NumericShiftApplies(e)) {
      MaxiNumericShift(e);
      return true;
    }
    e.put(MAXI_CW_LATCH_A);
    SetCurrent(MAXI_SET_A);
    return true;
  }
  if (v == MAXI_MARK_A + MAXI_SET_B) {
    e.put(MAXI_CW_LATCH);
    SetCurrent(MAXI_SET_B);
    return true;
  }
  return MaxiShiftRun(e, v - MAXI_MARK_A);
}

bool MaxiEncodeSetC(Encodation& e) { return MaxiEncodeSetCDE(e, MAXI_SET_C); }
bool MaxiEncodeSetD(Encodation& e) { return MaxiEncodeSetCDE(e, MAXI_SET_D); }
bool MaxiEncodeSetE(Encodation& e) { return MaxiEncodeSetCDE(e, MAXI_SET_E); }

}  // namespace

MaxiEncodeResult MaxiEncodeMessage(const unsigned char* chars, int count, int room,
                                   unsigned char* out) {
  static bool (*const kRules[5])(Encodation&) = {MaxiEncodeSetA, MaxiEncodeSetB, MaxiEncodeSetC,
                                                 MaxiEncodeSetD, MaxiEncodeSetE};
  Encodation e{chars, count, 0, out, room, 0};
  SetCurrent(MAXI_SET_A);
  while (e.pos < e.count && e.room >= 1) {
    // A run of plain values of the current set goes out as it stands.
    const unsigned char* plain = kPlain.v[CurrentSet()];
    const int run = e.count - e.pos < e.room ? e.count - e.pos : e.room;
    int n = 0;
    while (n < run && plain[chars[e.pos + n]] < 64) {
      out[e.written + n] = plain[chars[e.pos + n]];
      ++n;
    }
    e.pos += n;
    e.written += n;
    e.room -= n;
    if (e.pos == e.count || e.room < 1 || !kRules[CurrentSet()](e)) break;
  }
  return MaxiEncodeResult{e.written, e.pos, g_maxiCodeSet};
}
