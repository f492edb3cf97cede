#include "dm_lookahead.h"

#include "dm_characters.h"

namespace {

constexpr int RoundUp12(int x) { return (x + 11) / 12 * 12; }

// What a character adds to the counts of the modes, side by side for the one read per
// character. ASCII is counted in sixths of a codeword h: a digit adds one sixth, any other
// character rounds h up to whole codewords first, both as h = ((h + 1) & asciiMask) + asciiAdd.
// Eight bytes a row, so that a row is found by a shift.
struct alignas(8) Cost {
  unsigned char c40, text, x12, edifact, base256, asciiAdd;
  signed char asciiMask;
};
struct CostTable {
  Cost of[257];
};

constexpr CostTable MakeCosts() {
  CostTable t{};
  for (int ch = 0; ch <= DM_FNC1; ++ch) {
    const bool ext = DmIsExtended(ch);
    Cost& c = t.of[ch];
    c.c40 = (unsigned char)(8 * DmRunLength(DmValueRun(ch, false)));
    c.text = (unsigned char)(8 * DmRunLength(DmValueRun(ch, true)));
    c.x12 = DmIsX12(ch) ? 8 : ext ? 52 : 40;
    c.edifact = DmIsEdifact(ch) ? 9 : ext ? 51 : 39;
    c.base256 = ch == DM_FNC1 ? 48 : 12;
    c.asciiAdd = DmIsDigit(ch) ? 0 : ext ? 4 : 2;
    c.asciiMask = DmIsDigit(ch) ? -1 : -2;
  }
  return t;
}

constexpr CostTable kCosts = MakeCosts();

// C40 and X12 cost the same: a CR, "*" or ">" before the first character outside the X12 set
// favours X12.
int TieRule(DmRequest* req) {
  while (req->work->read_pos < req->length) {
    int ch = DmReadChar(req);
    if (ch == 13 || ch == '*' || ch == '>') return DM_X12;
    if (!DmIsX12(ch)) return DM_C40;
  }
  return DM_C40;
}

}  // namespace

int DmLookAhead(DmRequest* req, int mode) {
  // The counts of C40, Text, X12, EDIFACT and Base256 in twelfths, ASCII's in sixths (h).
  int h, c, t, x, e, b;
  if (mode == DM_ASCII) {
    h = 0;
    c = t = x = e = 12;
    b = 15;
  } else {
    h = 2;
    c = t = x = e = 24;
    b = 27;
    switch (mode) {
      case DM_C40: c = 0; break;
      case DM_TEXT: t = 0; break;
      case DM_X12: x = 0; break;
      case DM_EDIFACT: e = 0; break;
      case DM_BASE256: b = 0; break;
    }
  }
  DmWork* w = req->work;
  const unsigned char* data = req->data;
  const int length = req->length;
  int pos = w->read_pos;
  auto count = [&] {
    const Cost& k = kCosts.of[DmReadCharAt(data, length, &pos)];
    h = ((h + 1) & k.asciiMask) + k.asciiAdd;
    c += k.c40;
    t += k.text;
    x += k.x12;
    e += k.edifact;
    b += k.base256;
  };
  // The first three characters decide nothing.
  for (int n = 0; n < 3 && pos < length; ++n) count();
  while (pos < length) {
    count();
    const int a = 6 * h;
    if (a + 12 <= c && a + 12 <= t && a + 12 <= x && a + 12 <= e && a + 12 <= b) return DM_ASCII;
    if (b + 12 <= a || (b + 12 < c && b + 12 < t && b + 12 < x && b + 12 < e)) return DM_BASE256;
    if (e + 12 < a && e + 12 < c && e + 12 < t && e + 12 < x && e + 12 < b) return DM_EDIFACT;
    if (t + 12 < a && t + 12 < c && t + 12 < x && t + 12 < e && t + 12 < b) return DM_TEXT;
    if (x + 12 < a && x + 12 < c && x + 12 < t && x + 12 < e && x + 12 < b) return DM_X12;
    if (c + 12 < a && c + 12 < t && c + 12 < e && c + 12 < b) {
      if (c < x) return DM_C40;
      if (c == x) {
        w->read_pos = pos;
        return TieRule(req);
      }
    }
  }
  const int a = RoundUp12(6 * h);
  c = RoundUp12(c), t = RoundUp12(t), x = RoundUp12(x), e = RoundUp12(e), b = RoundUp12(b);
  if (a <= c && a <= t && a <= x && a <= e && a <= b) return DM_ASCII;
  if (b < a && b < c && b < t && b < x && b < e) return DM_BASE256;
  if (e < a && e < c && e < t && e < x && e < b) return DM_EDIFACT;
  if (t < a && t < c && t < x && t < e && t < b) return DM_TEXT;
  if (x < a && x < c && x < t && x < e && x < b) return DM_X12;
  return DM_C40;
}
