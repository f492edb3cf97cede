// EAN-128 serial shipping container code: check and draw 17 digits as (00), the digits and
// their check digit.
#include "barcode.h"
#include "painter.h"
#include "code128.h"
#include "ean_upc.h"

int check_u128_string(long length, char* data) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  if (length != 17) return 1;
  for (int i = 0; i < 17; ++i)
    if (p[i] < '0' || p[i] > '9') return 1;
  return 0;
}

int draw_u128(long, char* data) {
  PaintBatch batch;  // the bars reach the target when the function returns
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  Code128Writer out(kC128StartC);
  out.put(kC128Fnc1);
  out.put(0);  // application identifier 00
  for (int i = 0; i < 16; i += 2) out.put(10 * (p[i] - '0') + (p[i + 1] - '0'));
  out.put(10 * (p[16] - '0') + (ean_check_digit(p, 17) - '0'));
  out.finish();
  return 0;
}
