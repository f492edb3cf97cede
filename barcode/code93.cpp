// Code 93 with full ASCII: count, check characters and draw.
#include "barcode.h"
#include "module_pattern.h"
#include "painter.h"

namespace {
// Bar/space widths of the values 0..46: digits, A..Z, - . space $ / + %, then the shift
// characters ($) (%) (/) (+).
constexpr const char* kWidths[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211",
    "141111", "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212",
    "112311", "122112", "132111", "111123", "111222", "111321", "121122", "131121", "212112",
    "212211", "211122", "211221", "221121", "222111", "112122", "112221", "122121", "123111",
    "121131", "311112", "311211", "321111", "112131", "113121", "211131", "121221", "312111",
    "311121", "122211",
};
constexpr const char* kStartStop = "111141";

constexpr auto kPatterns = MakePatternTable(kWidths);
static_assert(ModuleCount(kStartStop) == 9, "Code 93 characters have 9 modules");

const int kDollar = 43, kPercent = 44, kSlash = 45, kPlus = 46;

// One byte of full ASCII as (shift value, value); shift 0 for a single symbol character.
struct FullAscii {
  int shift, value;
};

int letter(unsigned char c) { return 10 + (c - 'A'); }

FullAscii full_ascii(unsigned char c) {
  if (c >= '0' && c <= '9') return {0, c - '0'};
  if (c >= 'A' && c <= 'Z') return {0, letter(c)};
  if (c >= 'a' && c <= 'z') return {kPlus, letter(c - 'a' + 'A')};
  if (c == 0) return {kPercent, letter('U')};
  if (c <= 0x1A) return {kDollar, letter(c - 1 + 'A')};
  if (c <= 0x1F) return {kPercent, letter(c - 0x1B + 'A')};
  switch (c) {
    case ' ': return {0, 38};
    case '-': return {0, 36};
    case '.': return {0, 37};
    // Symbol characters of their own (values 39 to 42), as in the published full-ASCII table.
    case '$': return {0, 39};
    case '/': return {0, 40};
    case '+': return {0, 41};
    case '%': return {0, 42};
    case ':': return {kSlash, letter('Z')};
    case '@': return {kPercent, letter('V')};
    case '`': return {kPercent, letter('W')};
    case 0x7F: return {kPercent, letter('T')};
    default: break;
  }
  if (c >= '!' && c <= ',') return {kSlash, letter(c - '!' + 'A')};  // ! to , are (/)A to (/)L
  if (c >= ';' && c <= '?') return {kPercent, letter(c - ';' + 'F')};  // ; to ? are (%)F to (%)J
  if (c >= '[' && c <= '_') return {kPercent, letter(c - '[' + 'K')};  // [ to _ are (%)K to (%)O
  return {kPercent, letter(c - '{' + 'P')};                             // { to ~ are (%)P to (%)S
}

struct CheckSums {
  int c = 0, k = 0, n;
};

// Paints one symbol character and adds it to C and K at the current position n from the right.
void paint_c93(int value, CheckSums& s) {
  const int wc = s.n % 20 ? s.n % 20 : 20;
  const int wk = (s.n + 1) % 15 ? (s.n + 1) % 15 : 15;
  s.c = (s.c + value * wc % 47) % 47;
  s.k = (s.k + value * wk % 47) % 47;
  --s.n;
  paint_modules(kPatterns.value[value], 9, 0);
}

int symbol_count(long length, const unsigned char* p) {
  int n = 0;
  for (long i = 0; i < length; ++i) n += full_ascii(p[i] & 0x7F).shift ? 2 : 1;
  return n;
}
}  // namespace

int check_c93_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  if (length <= 0) return 0;
  for (long i = 0; i < length; ++i)
    if (p[i] >= 0x80) return 0;
  return symbol_count(length, p);
}

int draw_c93(int symbolCount, long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  // The check weights count down from symbolCount; any other count would give wrong check
  // characters (or none at all), so the symbol is refused.
  if (symbolCount != symbol_count(length, p)) return 1;
  constexpr unsigned kStart = ModulePattern(kStartStop);
  paint_modules(kStart, 9, 0);
  CheckSums sums;
  sums.n = symbolCount;
  for (long i = 0; i < length; ++i) {
    const FullAscii f = full_ascii(p[i] & 0x7F);
    if (f.shift) paint_c93(f.shift, sums);
    paint_c93(f.value, sums);
  }
  const int c = sums.c;
  paint_modules(kPatterns.value[c], 9, 0);
  paint_modules(kPatterns.value[(sums.k + c) % 47], 9, 0);
  paint_modules(kStart, 9, 0);
  paint_element(draw_bar.module_width, draw_bar.bar_height, 1);  // termination bar
  return 0;
}
