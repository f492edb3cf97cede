#include "dm_lookahead.h"

#include <initializer_list>

#include "dm_characters.h"

namespace {

int RoundUp12(int x) { return (x + 11) / 12 * 12; }

int C40TextCost(int cv) {
  int cost = DmSetOf(cv) == 0 ? 8 : 16;
  return DmIsShifted(cv) ? cost + 16 : cost;
}

// What each character adds to the counts of the modes (ASCII apart: it depends on the count),
// worked out once for the 256 bytes and FNC1.
struct CostTable {
  unsigned char c40[257], text[257], x12[257], edifact[257], base256[257];
  CostTable() {
    DmRequest none{};
    for (int ch = 0; ch <= DM_FNC1; ++ch) {
      bool ext = DmIsExtended(ch);
      c40[ch] = (unsigned char)C40TextCost(DmCharValue(&none, DM_C40, ch));
      text[ch] = (unsigned char)C40TextCost(DmCharValue(&none, DM_TEXT, ch));
      x12[ch] = DmIsX12(ch) ? 8 : ext ? 52 : 40;
      edifact[ch] = DmIsEdifact(ch) ? 9 : ext ? 51 : 39;
      base256[ch] = ch == DM_FNC1 ? 48 : 12;
    }
  }
};

const CostTable& Costs() {
  static const CostTable table;
  return table;
}

bool BelowAllOthers(const int* n, int m, int plus) {
  for (int j = DM_ASCII; j <= DM_BASE256; ++j)
    if (j != m && !(n[m] + plus < n[j])) return false;
  return true;
}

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
  int n[7];
  if (mode == DM_ASCII) {
    n[DM_ASCII] = 0;
    n[DM_C40] = n[DM_TEXT] = n[DM_X12] = n[DM_EDIFACT] = 12;
    n[DM_BASE256] = 15;
  } else {
    n[DM_ASCII] = 12;
    n[DM_C40] = n[DM_TEXT] = n[DM_X12] = n[DM_EDIFACT] = 24;
    n[DM_BASE256] = 27;
    n[mode] = 0;
  }
  const CostTable& costs = Costs();
  DmWork* w = req->work;
  for (int counted = 1; w->read_pos < req->length; ++counted) {
    int ch = DmReadChar(req);
    if (DmIsDigit(ch))
      n[DM_ASCII] += 6;
    else
      n[DM_ASCII] = RoundUp12(n[DM_ASCII]) + (DmIsExtended(ch) ? 24 : 12);
    n[DM_C40] += costs.c40[ch];
    n[DM_TEXT] += costs.text[ch];
    n[DM_X12] += costs.x12[ch];
    n[DM_EDIFACT] += costs.edifact[ch];
    n[DM_BASE256] += costs.base256[ch];
    if (counted < 4) continue;

    bool asciiBest = true;
    for (int j = DM_C40; j <= DM_BASE256; ++j)
      if (n[DM_ASCII] + 12 > n[j]) asciiBest = false;
    if (asciiBest) return DM_ASCII;
    int b = n[DM_BASE256] + 12;
    if (b <= n[DM_ASCII] || (b < n[DM_C40] && b < n[DM_TEXT] && b < n[DM_X12] && b < n[DM_EDIFACT]))
      return DM_BASE256;
    if (BelowAllOthers(n, DM_EDIFACT, 12)) return DM_EDIFACT;
    if (BelowAllOthers(n, DM_TEXT, 12)) return DM_TEXT;
    if (BelowAllOthers(n, DM_X12, 12)) return DM_X12;
    int c = n[DM_C40] + 12;
    if (c < n[DM_ASCII] && c < n[DM_TEXT] && c < n[DM_EDIFACT] && c < n[DM_BASE256]) {
      if (n[DM_C40] < n[DM_X12]) return DM_C40;
      if (n[DM_C40] == n[DM_X12]) return TieRule(req);
    }
  }
  for (int j = DM_ASCII; j <= DM_BASE256; ++j) n[j] = RoundUp12(n[j]);
  bool asciiBest = true;
  for (int j = DM_C40; j <= DM_BASE256; ++j)
    if (n[DM_ASCII] > n[j]) asciiBest = false;
  if (asciiBest) return DM_ASCII;
  for (int m : {DM_BASE256, DM_EDIFACT, DM_TEXT, DM_X12})
    if (BelowAllOthers(n, m, 0)) return m;
  return DM_C40;
}
