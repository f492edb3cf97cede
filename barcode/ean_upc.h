// What the EAN/UPC drawers share: the digit sets, the guards and the modulo-10 check digit.
#pragma once
#include "barcode.h"

enum EanSet { kSetA = 0, kSetB = 1, kSetC = 2 };
enum EanGuard { kGuardNormal = 0, kGuardCentre = 1, kGuardUpcEEnd = 2 };

// Lays one digit ('0'..'9') of the given set as 7 modules; tall bars reach the guard length.
void paint_ean_digit(unsigned char digit, EanSet set, int tall = 0);
// Lays a guard of the given kind from the working record; with guard_extend on, it sets
// extra_rows to 1.5 mm in dots and draws the guard bars that much longer.
void paint_ean_guard(int kind, DRAW_BAR* bar);

// The EAN/UPC check digit ('0'..'9') of count digits whose last one has weight 3, the weights
// alternating 3, 1 towards the front.
unsigned char ean_check_digit(const unsigned char* digits, int count);
// The EAN-13 left-half parity of a leading digit: bit 5 for the first of the six digits,
// 1 = set B.
int ean13_parity(unsigned char leading);
