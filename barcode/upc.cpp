// UPC-A and UPC-E: check and draw.
#include <cstring>

#include "barcode.h"
#include "painter.h"
#include "ean_upc.h"

namespace {
bool all_digits(const unsigned char* p, int count) {
  for (int i = 0; i < count; ++i)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}

// UPC-E sets of the six digits by check digit (number system 0), first digit in bit 5,
// 1 = set B (even). Number system 1 uses the mirror image.
const int kUpcEParity[10] = {0x38, 0x34, 0x32, 0x31, 0x2C, 0x26, 0x23, 0x2A, 0x29, 0x25};

// The check digit of a zero-suppressed number: that of the UPC-A number it stands for.
unsigned char upce_check_digit(unsigned char system, const unsigned char* d) {
  unsigned char a[11];
  a[0] = system;
  memset(a + 1, '0', 10);
  switch (d[5]) {
    case '0': case '1': case '2':
      a[1] = d[0]; a[2] = d[1]; a[3] = d[5]; a[8] = d[2]; a[9] = d[3]; a[10] = d[4];
      break;
    case '3':
      a[1] = d[0]; a[2] = d[1]; a[3] = d[2]; a[9] = d[3]; a[10] = d[4];
      break;
    case '4':
      a[1] = d[0]; a[2] = d[1]; a[3] = d[2]; a[4] = d[3]; a[10] = d[4];
      break;
    default:
      memcpy(a + 1, d, 5);
      a[10] = d[5];
      break;
  }
  return ean_check_digit(a, 11);
}
}  // namespace

int check_upca_string(long length, char* data) {
  unsigned char* p = reinterpret_cast<unsigned char*>(data);
  long count = length;
  // Twelve characters led by "0" are read as "0" and an 11-digit number without its check.
  if (draw_bar.upc_check_mode == 0 && count == 12 && p[0] == '0') {
    memmove(p, p + 1, 11);
    count = 11;
  }
  if (count >= 12) return all_digits(p, 12) ? 0 : -1;
  // The scan stops at the first non-digit, so a shorter text fails at its terminating NUL.
  if (!all_digits(p, 11)) return -1;
  p[11] = ean_check_digit(p, 11);
  p[12] = 0;
  return 0;
}

int draw_upca(long, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const int tall = draw_bar.guard_extend;
  paint_ean_guard(kGuardNormal, &draw_bar);
  for (int i = 0; i < 6; ++i) paint_ean_digit(p[i], kSetA, i == 0 ? tall : 0);
  paint_ean_guard(kGuardCentre, &draw_bar);
  for (int i = 6; i < 12; ++i) paint_ean_digit(p[i], kSetC, i == 11 ? tall : 0);
  paint_ean_guard(kGuardNormal, &draw_bar);
  return 0;
}

int check_upce_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  for (long i = 0; i < length; ++i)
    if (p[i] < '0' || p[i] > '9') return -1;
  return 0;
}

int draw_upce(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  // 6 digits: number system 0 and the six digits; 7: the number system first; 8: with the
  // check digit, used as given. Shorter texts are refused.
  if (length < 6) return 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char system = length == 6 ? '0' : p[0];
  const unsigned char* digits = length == 6 ? p : p + 1;
  const unsigned char check = length >= 8 ? p[7] : upce_check_digit(system, digits);
  int parity = kUpcEParity[check - '0'];
  if (system == '1') parity ^= 0x3F;
  paint_ean_guard(kGuardNormal, &draw_bar);
  for (int i = 0; i < 6; ++i) paint_ean_digit(digits[i], ((parity >> (5 - i)) & 1) ? kSetB : kSetA);
  paint_ean_guard(kGuardUpcEEnd, &draw_bar);
  return 0;
}
