// NW-7 (Codabar): check and draw.
#include "barcode.h"
#include "painter.h"

namespace {
// Bar/space patterns of the values 0..19 (digits, - $ : / . +, start/stop A B C D), 1 = wide.
const unsigned kNw7Patterns[20] = {
    0x003, 0x006, 0x009, 0x060, 0x012, 0x042, 0x021, 0x024, 0x030, 0x048,
    0x00C, 0x018, 0x045, 0x051, 0x054, 0x015, 0x01A, 0x029, 0x00B, 0x00E,
};
const int kStartA = 16;

// The value of a byte, or -1 when it has none.
int nw7_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '-': return 10;
    case '$': case 0x5C: return 11;  // 0x5C is the yen sign in code page 932
    case ':': return 12;
    case '/': return 13;
    case '.': return 14;
    case '+': return 15;
    case 'A': case 'a': case 'T': case 't': return 16;
    case 'B': case 'b': case 'N': case 'n': return 17;
    case 'C': case 'c': case '*': return 18;
    case 'D': case 'd': case 'E': case 'e': return 19;
    default: return -1;
  }
}

bool is_start_stop(unsigned char c) { return nw7_value(c) >= kStartA; }

void paint_nw7(int value) { paint_wide_narrow(kNw7Patterns[value], 7); }
}  // namespace

int check_nw7_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  if (!is_start_stop(p[0])) return 1;
  for (long i = 1; i < length; ++i)
    if (p[i] < 0x20 || p[i] > 0x7F || nw7_value(p[i]) < 0) return 1;
  const long last = length > 1 ? length - 1 : 0;
  return is_start_stop(p[last]) ? 0 : 1;
}

int draw_nw7(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  // The check judges the first byte when the length is below 1: such a text draws what the
  // length 1 draws (that byte as start, then the stop).
  if (length < 1) length = 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  long i = 0;
  int sum = 0;
  if (is_start_stop(p[0])) {
    sum = nw7_value(p[0]);
    paint_nw7(sum);
    i = 1;
  }
  int stop = -1;
  for (; i < length; ++i) {
    const int v = nw7_value(p[i]);
    sum += v;
    if (v >= kStartA) {
      stop = v;
      break;
    }
    paint_nw7(v);
  }
  if (stop < 0) {
    stop = kStartA;
    sum += stop;
  }
  if (draw_bar.add_check) paint_nw7(sum % 10);
  paint_nw7(stop);
  return 0;
}
