// The kit's image output: the size query and the one-bit DIB of the current symbol.
#include <emmintrin.h>

#include <cstring>

#include "pdf417.h"
#include "pdf417_bits.h"
#include "pdf417_cpu.h"
#include "pdf417_row_modules.h"
#include "pdf417_state.h"

namespace {

const long kInfoHeaderBytes = 40;
const long kPaletteBytes = 8;
const long kFileHeaderBytes = 14;

struct Geometry {
  int rows, rowModules;  // the upright symbol in modules
  int moduleWidth, rowHeight;
  int turns;             // quarter turns, counter-clockwise first
  long width, height;    // the image, after turning
  long rowBytes, imageBytes, headerBytes;
};

bool MakeGeometry(Geometry* g) {
  const Pdf417Symbol& s = g_pdf417Symbol;
  const Pdf417Params& p = g_pdf417Params;
  if (!s.valid || !p.outputSelected) return false;
  g->rows = s.rows;
  g->rowModules = 17 * s.columns + (s.kind ? 35 : 69);
  g->moduleWidth = p.scale > 0 ? p.scale : 1;
  g->rowHeight = g->moduleWidth * p.moduleY / p.moduleX;
  if (g->rowHeight < 1) g->rowHeight = 1;
  g->turns = (p.flags & PDF417_DIB_TURN_MASK) >> 8;
  const long uprightWidth = long(g->rowModules) * g->moduleWidth;
  const long uprightHeight = long(g->rows) * g->rowHeight;
  const bool quarter = g->turns % 2 == 1;
  g->width = quarter ? uprightHeight : uprightWidth;
  g->height = quarter ? uprightWidth : uprightHeight;
  g->rowBytes = (g->width + 31) / 32 * 4;
  g->imageBytes = g->rowBytes * g->height;
  g->headerBytes = kInfoHeaderBytes + kPaletteBytes +
                   ((p.flags & PDF417_DIB_FILE_HEADER) ? kFileHeaderBytes : 0);
  return true;
}

void PutLe(unsigned char*& p, unsigned long v, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = (v >> (8 * i)) & 0xff;
}

void WriteHeaders(const Geometry& g, unsigned char*& p) {
  if (g_pdf417Params.flags & PDF417_DIB_FILE_HEADER) {
    *p++ = 'B';
    *p++ = 'M';
    PutLe(p, g.headerBytes + g.imageBytes, 4);
    PutLe(p, 0, 4);
    PutLe(p, g.headerBytes, 4);
  }
  PutLe(p, kInfoHeaderBytes, 4);
  PutLe(p, g.width, 4);
  PutLe(p, g.height, 4);
  PutLe(p, 1, 2);  // planes
  PutLe(p, 1, 2);  // bits per pixel
  PutLe(p, 0, 4);  // no compression
  PutLe(p, g.imageBytes, 4);
  PutLe(p, 0, 4);  // no resolution
  PutLe(p, 0, 4);
  PutLe(p, 0, 4);  // colours used: all that the depth allows
  PutLe(p, 2, 4);  // colours important
  const unsigned char palette[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  std::memcpy(p, palette, sizeof palette);
  p += sizeof palette;
}

// Stores the rest of a row up to end as 0 bits: pixels past the image's width are padding.
void ClearTo(unsigned char* from, unsigned char* end) {
  while (from < end) *from++ = 0;
}

// Each byte of 8 modules (1 = space) as the 8 x scale pixel bits it makes: scale bytes, then
// 0 up to kMaxScale bytes, so that they can be copied a whole word at a time. Kept for the
// scale it was last made for.
const int kMaxScale = 20;
unsigned char g_widened[256][kMaxScale];
int g_widenedScale = 0;

void WidenModules(int scale) {
  if (scale == g_widenedScale) return;
  for (int b = 0; b < 256; ++b) {
    Pdf417BitWriter w(g_widened[b]);
    for (int k = 7; k >= 0; --k) w.Repeat(scale, (b >> k) & 1);
    ClearTo(w.Finish(), g_widened[b] + kMaxScale);
  }
  g_widenedScale = scale;
}

// Stores `copies` copies of the row of rowBytes bytes (whole words) at p one after the other;
// p need not be aligned. Rows are short: loops of word moves cost less than calls of the C
// library's copy.
void StoreRowsPlain(unsigned char* p, const unsigned char* row, long rowBytes, int copies) {
  for (int c = 0; c < copies; ++c, p += rowBytes)
    for (long k = 0; k < rowBytes; k += 4) std::memcpy(p + k, row + k, 4);
}

__attribute__((target("sse2"))) void StoreRowsSse2(unsigned char* p, const unsigned char* row,
                                                    long rowBytes, int copies) {
  for (int c = 0; c < copies; ++c, p += rowBytes) {
    long k = 0;
    for (; k + 16 <= rowBytes; k += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k)));
    for (; k < rowBytes; k += 4) std::memcpy(p + k, row + k, 4);
  }
}

void StoreRows(unsigned char* p, const unsigned char* row, long rowBytes, int copies) {
  (Pdf417UseSse2() ? StoreRowsSse2 : StoreRowsPlain)(p, row, rowBytes, copies);
}

// The widest image row: 90 rows of at most 20 x 25 pixels across, turned.
const long kMaxRowBytes = (kPdf417MaxRows * kMaxScale * 25 + 31) / 32 * 4;

// Writes the image row of a line of cells (bits, 1 = space, 8 to a byte), each cellWidth
// pixels wide, into row (rowBytes bytes, with kMaxScale bytes of room past them).
void WidenLine(const unsigned char* cells, int cellWidth, const Geometry& g, unsigned char* row) {
  const long width = (g.width + 7) / 8;  // bytes that hold pixels of the row
  if (cellWidth <= kMaxScale) {
    WidenModules(cellWidth);
    // Every cell byte makes cellWidth pixel bytes; whole words are copied, and each cell byte
    // overwrites what the one before wrote past its own bytes.
    for (long b = 0, x = 0; x < width; ++b, x += cellWidth) {
      const unsigned char* pixels = g_widened[cells[b]];
      std::memcpy(row + x, pixels, 4);
      for (int k = 4; k < cellWidth; k += 4) std::memcpy(row + x + k, pixels + k, 4);
    }
  } else {
    Pdf417BitWriter w(row);
    for (long b = 0; b * 8 * cellWidth < g.width; ++b)
      for (int k = 7; k >= 0; --k) w.Repeat(cellWidth, (cells[b] >> k) & 1);
    w.Finish();
  }
  ClearTo(row + width, row + g.rowBytes);
}

// Unturned and half-turned images: each symbol row makes rowHeight equal image rows of its
// modules, each moduleWidth pixels wide. A half turn starts with the bottom row and runs each
// row backwards.
void WriteSymbolRows(const Geometry& g, unsigned char* p) {
  const bool half = g.turns == 2;
  unsigned char modules[kPdf417MaxRowModuleBytes];
  unsigned char row[kMaxRowBytes + kMaxScale];
  for (int i = 0; i < g.rows; ++i) {
    Pdf417RowModules(g_pdf417Symbol, half ? g.rows - 1 - i : i, half, modules);
    WidenLine(modules, g.moduleWidth, g, row);
    StoreRows(p, row, g.rowBytes, g.rowHeight);
    p += g.rowHeight * g.rowBytes;
  }
}

// Transposes the 8 x 8 bits of in[0], in[stride], ... in[7 * stride] (a byte a row, the first
// column in the highest bit) into out[0], out[stride], ... out[7 * stride].
void Transpose8(const unsigned char* in, long inStride, unsigned char* out, long outStride) {
  unsigned x = unsigned(in[0]) << 24 | unsigned(in[inStride]) << 16 |
               unsigned(in[2 * inStride]) << 8 | in[3 * inStride];
  unsigned y = unsigned(in[4 * inStride]) << 24 | unsigned(in[5 * inStride]) << 16 |
               unsigned(in[6 * inStride]) << 8 | in[7 * inStride];
  unsigned t = (x ^ (x >> 7)) & 0x00aa00aa;
  x = x ^ t ^ (t << 7);
  t = (y ^ (y >> 7)) & 0x00aa00aa;
  y = y ^ t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000cccc;
  x = x ^ t ^ (t << 14);
  t = (y ^ (y >> 14)) & 0x0000cccc;
  y = y ^ t ^ (t << 14);
  t = (x & 0xf0f0f0f0) | ((y >> 4) & 0x0f0f0f0f);
  y = ((x << 4) & 0xf0f0f0f0) | (y & 0x0f0f0f0f);
  x = t;
  for (int k = 0; k < 4; ++k) {
    out[k * outStride] = static_cast<unsigned char>(x >> (24 - 8 * k));
    out[(k + 4) * outStride] = static_cast<unsigned char>(y >> (24 - 8 * k));
  }
}

// Quarter-turned images: each module column of the symbol makes moduleWidth equal image rows
// of its cells, one a symbol row, each rowHeight pixels wide. Counter-clockwise the stop side
// comes first and the cells run from the top row down; clockwise the start side comes first
// and the cells run from the bottom row up.
void WriteModuleColumns(const Geometry& g, unsigned char* p) {
  const bool clockwise = g.turns == 3;
  // The symbol's rows in the order the cells take, rounded up to whole bytes of rows with
  // rows of no modules (0 bits, which widen to padding), then turned into module columns.
  const int rowBytes = (g.rows + 7) / 8;
  const long moduleBytes = kPdf417MaxRowModuleBytes;
  unsigned char rows[(kPdf417MaxRows + 7) / 8 * 8][kPdf417MaxRowModuleBytes] = {};
  unsigned char columns[kPdf417MaxRowModuleBytes * 8][(kPdf417MaxRows + 7) / 8];
  for (int r = 0; r < g.rows; ++r)
    Pdf417RowModules(g_pdf417Symbol, r, false, rows[clockwise ? g.rows - 1 - r : r]);
  for (int rb = 0; rb < rowBytes; ++rb)
    for (long b = 0; b < moduleBytes; ++b)
      Transpose8(&rows[8 * rb][b], moduleBytes, &columns[8 * b][rb], sizeof columns[0]);
  unsigned char row[kMaxRowBytes + kMaxScale];
  for (int i = 0; i < g.rowModules; ++i) {
    WidenLine(columns[clockwise ? i : g.rowModules - 1 - i], g.rowHeight, g, row);
    StoreRows(p, row, g.rowBytes, g.moduleWidth);
    p += g.moduleWidth * g.rowBytes;
  }
}

}  // namespace

short Pdf417QuerySize(Pdf417SizeInfo* info) {
  if (!info) return 0;
  std::memset(info, 0, sizeof *info);
  const Pdf417Symbol& s = g_pdf417Symbol;
  if (s.valid) {
    info->rows = short(s.rows);
    info->columns = short(s.columns);
    info->eccLevel = short(s.eccLevel);
    info->kind = short(s.kind);
  }
  Geometry g;
  if (!MakeGeometry(&g)) return 0;
  info->bytes = g.headerBytes + g.imageBytes;
  info->width = g.width;
  info->height = g.height;
  return 1;
}

short Pdf417Render(Pdf417Stream* output, long* count) {
  Geometry g;
  if (!MakeGeometry(&g)) return -1;
  if (!output || output->direction != PDF417_STREAM_OUTPUT || !output->data) return -2;
  unsigned char* p = output->data + output->position;
  WriteHeaders(g, p);
  if (g.turns % 2 == 1)
    WriteModuleColumns(g, p);
  else
    WriteSymbolRows(g, p);
  p[g.imageBytes] = 0;  // the kit's closing byte after the rows
  const long written = g.headerBytes + g.imageBytes;
  output->position += written + 1;
  if (count) *count = written;
  return 0;
}
