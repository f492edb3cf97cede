// Parameter setters of the kit.
#include "pdf417.h"
#include "pdf417_state.h"

static Pdf417Params DefaultParams() {
  return Pdf417Params{false, 0, kPdf417AutoEccLevel, 1, 2, 1, kPdf417MaxRows, kPdf417MaxColumns,
                      3, 1, false, 0, 0};
}

Pdf417Params g_pdf417Params = DefaultParams();

// Reads "a:b" with both numbers 1 to maximum; nothing else is allowed in the text.
static bool ParseRatio(const char* text, int maximum, int* a, int* b) {
  if (!text) return false;
  int values[2] = {0, 0};
  const char* p = text;
  for (int i = 0; i < 2; ++i) {
    if (*p < '0' || *p > '9') return false;
    long v = 0;
    while (*p >= '0' && *p <= '9') {
      v = v * 10 + (*p++ - '0');
      if (v > maximum) return false;
    }
    if (v < 1) return false;
    values[i] = int(v);
    if (i == 0 && *p++ != ':') return false;
  }
  if (*p != '\0') return false;
  *a = values[0];
  *b = values[1];
  return true;
}

short Pdf417ResetParameters() {
  g_pdf417Params = DefaultParams();
  return 1;
}

short Pdf417SetByteMode(short forceBytes) {
  g_pdf417Params.forceBytes = forceBytes != 0;
  return 1;
}

short Pdf417SetSymbolKind(short kind) {
  if (kind != 0 && kind != 1) return 0;
  g_pdf417Params.kind = kind;
  return 1;
}

short Pdf417SetEccLevel(short level) {
  if (level < 0 || level > 8) return 0;
  g_pdf417Params.eccLevel = level;
  return 1;
}

short Pdf417SetAspectRatio(const char* ratio) {
  int h, w;
  if (!ParseRatio(ratio, 100, &h, &w)) return 0;
  g_pdf417Params.aspectHeight = h;
  g_pdf417Params.aspectWidth = w;
  return 1;
}

short Pdf417SetSizeMode(short mode) {
  if (mode != 0 && mode != 1) return 0;
  g_pdf417Params.sizeMode = mode;
  g_pdf417Params.rows = mode == 0 ? 58 : kPdf417MaxRows;
  g_pdf417Params.columns = mode == 0 ? 16 : kPdf417MaxColumns;
  return 1;
}

short Pdf417SetRowsColumns(short rows, short columns) {
  if (rows != 0 && (rows < 3 || rows > kPdf417MaxRows)) return 0;
  if (columns < 0 || columns > kPdf417MaxColumns) return 0;
  if (rows != 0 && columns != 0 && rows * columns > kPdf417MaxCodewords) return 0;
  g_pdf417Params.rows = rows;
  g_pdf417Params.columns = columns;
  return 1;
}

short Pdf417SetModuleRatio(const char* ratio) {
  int y, x;
  if (!ParseRatio(ratio, 25, &y, &x)) return 0;
  g_pdf417Params.moduleY = y;
  g_pdf417Params.moduleX = x;
  return 1;
}

short Pdf417SelectDibOutput(unsigned short scale, unsigned short flags) {
  if (scale > 20) return 0;
  if (flags & ~(PDF417_DIB_FILE_HEADER | PDF417_DIB_TURN_MASK)) return 0;
  g_pdf417Params.outputSelected = true;
  g_pdf417Params.scale = scale;
  g_pdf417Params.flags = flags;
  return 1;
}
