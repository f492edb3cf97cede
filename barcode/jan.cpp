// JAN/EAN-13 and JAN/EAN-8: draw (their check is the digits-only check shared with ITF).
#include "barcode.h"
#include "painter.h"
#include "ean_upc.h"

int draw_jan13(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  // Fewer than 11 digits would take digits from beyond the text: refused, nothing is laid.
  if (length < 11) return 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  unsigned char number[13];
  number[0] = '0';
  const int given = length >= 12 ? 12 : 11;
  for (int i = 0; i < given; ++i) number[13 - 1 - given + i] = p[i];
  number[12] = length >= 13 ? p[12] : ean_check_digit(number, 12);

  const int parity = ean13_parity(number[0]);
  paint_ean_guard(kGuardNormal, &draw_bar);
  for (int i = 0; i < 6; ++i)
    paint_ean_digit(number[1 + i], ((parity >> (5 - i)) & 1) ? kSetB : kSetA);
  paint_ean_guard(kGuardCentre, &draw_bar);
  for (int i = 7; i < 13; ++i) paint_ean_digit(number[i], kSetC);
  paint_ean_guard(kGuardNormal, &draw_bar);
  return 0;
}

int draw_jan8(long length, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  if (length < 7) return 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char check = length >= 8 ? p[7] : ean_check_digit(p, 7);
  paint_ean_guard(kGuardNormal, &draw_bar);
  for (int i = 0; i < 4; ++i) paint_ean_digit(p[i], kSetA);
  paint_ean_guard(kGuardCentre, &draw_bar);
  for (int i = 4; i < 7; ++i) paint_ean_digit(p[i], kSetC);
  paint_ean_digit(check, kSetC);
  paint_ean_guard(kGuardNormal, &draw_bar);
  return 0;
}
