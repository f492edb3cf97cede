/*
 * Builds the C40 and Text lookup tables at compile time by running the header's per-character
 * functions over every code up to DM_FNC1, so tables and functions agree.
 */
#include "dm_characters.h"

namespace {

constexpr DmValueTable MakeValues(bool text) {
  DmValueTable t{};
  for (int ch = 0; ch <= DM_FNC1; ++ch) t.v[ch] = uint16_t(DmC40TextValue(ch, text));
  return t;
}

constexpr DmRunTable MakeRuns(bool text) {
  DmRunTable t{};
  for (int ch = 0; ch <= DM_FNC1; ++ch) t.of[ch] = DmValueRun(ch, text);
  return t;
}

}  // namespace

constexpr DmValueTable DmC40Values = MakeValues(false);
constexpr DmValueTable DmTextValues = MakeValues(true);
constexpr DmRunTable DmC40Runs = MakeRuns(false);
constexpr DmRunTable DmTextRuns = MakeRuns(true);
