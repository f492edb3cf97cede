// Code 128: check and draw the ">" escape syntax (start characters, code sets, function
// characters, control characters) with set C digit packing.
#include "barcode.h"
#include "painter.h"
#include "code128.h"

namespace {
enum CodeSet { kSetA, kSetB, kSetC };

const int kFnc3 = 96, kFnc2 = 97, kShift = 98, kCodeC = 99, kCodeB = 100, kCodeA = 101;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// One symbol character as the escape or plain byte gives it in a set: its value, and the set
// it switches to for good (or -1), or value -1 for invalid syntax.
struct Symbol {
  int value;
  int switchTo = -1;
};
const Symbol kInvalid{-1};

// The escapes that every set shares after the start: the code and function characters.
bool code_or_function(unsigned char e, CodeSet set, Symbol* out) {
  switch (e) {
    case 'C':
      if (set == kSetC) return false;
      *out = {kCodeC, kSetC};
      return true;
    case 'D':
      *out = set == kSetB ? Symbol{kCodeB} : Symbol{kCodeB, kSetB};  // FNC4 in set B
      return true;
    case 'E':
      *out = set == kSetA ? Symbol{kCodeA} : Symbol{kCodeA, kSetA};  // FNC4 in set A
      return true;
    case 'F':
      *out = {kC128Fnc1};
      return true;
    default:
      return false;
  }
}

Symbol escape(unsigned char e, CodeSet set) {
  Symbol s;
  if (code_or_function(e, set, &s)) return s;
  if (set == kSetC) return kInvalid;
  switch (e) {
    case 'J': return {'>' - 0x20};
    case '@': return {kFnc3};
    case 'A': return {kFnc2};
    case 'B': return {kShift};
    default: break;
  }
  // ">" and a byte from space to "?": NUL to US in set A, "`" to DEL in set B.
  if (e >= 0x20 && e <= 0x3F) return {e - 0x20 + 64};
  return kInvalid;
}

Symbol plain(unsigned char c, CodeSet set) {
  if (set == kSetA) return c >= 0x20 && c <= 0x5F ? Symbol{c - 0x20} : kInvalid;
  if (set == kSetB) return c >= 0x20 && c <= 0x7F ? Symbol{c - 0x20} : kInvalid;
  Symbol s;  // set C: the letters of the code and function escapes stand for themselves
  if (c != 'C' && code_or_function(c, set, &s)) return s;
  return kInvalid;
}

// The byte at i, or NUL past the counted text: nothing beyond length is read.
unsigned char at(const unsigned char* p, long length, long i) { return i < length ? p[i] : 0; }
}  // namespace

int check_c128_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  for (long i = 0; i < length; ++i)
    if (p[i] >= 0x80) return 1;
  return 0;
}

int draw_c128(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  long i = 0;
  int start = kC128StartB;
  if (at(p, length, 0) == '>') {
    const unsigned char e = at(p, length, 1) & 0x7F;
    if (e < 'G' || e > 'I') return 1;
    start = kC128StartA + (e - 'G');
    i = 2;
  }
  Code128Writer out(start);
  CodeSet set = static_cast<CodeSet>(start - kC128StartA);
  int shiftedTo = -1;       // after SHIFT: the set of the next symbol character only
  bool runCounted = false;  // set C: the odd digit of the current run has been placed
  while (i < length) {
    const CodeSet current = shiftedTo >= 0 ? static_cast<CodeSet>(shiftedTo) : set;
    const unsigned char c = p[i];
    Symbol s;
    if (current == kSetC && is_digit(c)) {
      if (!runCounted) {
        runCounted = true;
        long run = 0;
        while (is_digit(at(p, length, i + run))) ++run;
        if (run & 1) {
          out.put(c - '0');  // a lone leading digit reads as "0" and that digit
          ++i;
          continue;
        }
      }
      const unsigned char partner = at(p, length, i + 1);
      if (!is_digit(partner)) return 1;
      out.put(10 * (c - '0') + (partner - '0'));
      i += 2;
      continue;
    }
    if (c == '>') {
      s = escape(at(p, length, i + 1) & 0x7F, current);
      i += 2;
    } else {
      s = plain(c, current);
      i += 1;
    }
    if (s.value < 0) return 1;
    out.put(s.value);
    shiftedTo = s.value == kShift ? (current == kSetA ? kSetB : kSetA) : -1;
    if (s.switchTo >= 0) {
      set = static_cast<CodeSet>(s.switchTo);
      if (set == kSetC) runCounted = false;
    }
  }
  out.finish();
  return 0;
}
