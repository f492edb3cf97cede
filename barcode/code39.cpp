// Code 39: check and draw.
#include "barcode.h"
#include "painter.h"

namespace {
// Patterns of the values 0..43: digits, A..Z, - . space $ / + %, then the start/stop "*".
const unsigned kCode39Patterns[44] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064,  // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C,  // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,  // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0,                              // U-Z
    0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A,                       // - . space $ / + %
    0x094,                                                                 // *
};
const int kStar = 43;

int c39_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ' ': return 38;
    case '$': return 39;
    case '/': return 40;
    case '+': return 41;
    case '%': return 42;
    case '*': return kStar;
    default: return -1;
  }
}

bool is_line_break(unsigned char c) { return c == '\r' || c == '\n'; }

void paint_c39(int value) { paint_wide_narrow(kCode39Patterns[value], 9); }
}  // namespace

int check_c39_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const long n = length > 0 ? length : 1;
  for (long i = 0; i < n; ++i) {
    if (is_line_break(p[i])) continue;
    if (p[i] < 0x20 || p[i] > 0x5F || c39_value(p[i]) < 0) return 1;
  }
  return 0;
}

int draw_c39(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  long i = 0;
  while (i < length && (p[i] == '*' || is_line_break(p[i]))) ++i;
  if (i >= length) return 0;
  paint_c39(kStar);
  int sum = 0;
  for (; i < length; ++i) {
    if (p[i] == '*') break;
    if (is_line_break(p[i])) continue;
    const int v = c39_value(p[i]);
    paint_c39(v);
    sum += v;
  }
  if (draw_bar.add_check) paint_c39(sum % 43);
  paint_c39(kStar);
  return 0;
}
