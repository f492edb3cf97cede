// The kit's image output: the size query and the one-bit DIB of the current symbol.
#include <cstring>
#include <vector>

#include "pdf417.h"
#include "pdf417_patterns.h"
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

void AppendBits(unsigned long pattern, int length, unsigned char*& out) {
  for (int i = length - 1; i >= 0; --i) *out++ = (pattern >> i) & 1;
}

// The modules of every row of the upright symbol, 1 = bar, row by row.
std::vector<unsigned char> ModuleMatrix(const Geometry& g) {
  const Pdf417Symbol& s = g_pdf417Symbol;
  std::vector<unsigned char> m(size_t(g.rows) * g.rowModules);
  for (int r = 0; r < g.rows; ++r) {
    const unsigned short* cluster = kPdf417Patterns[r % 3];
    const int* cells = &s.cells[size_t(r) * (s.columns + 2)];
    unsigned char* out = &m[size_t(r) * g.rowModules];
    AppendBits(kPdf417StartPattern, 17, out);
    const int codewords = s.columns + (s.kind ? 1 : 2);  // a truncated row drops the right one
    for (int c = 0; c < codewords; ++c) AppendBits(0x10000ul | cluster[cells[c]], 17, out);
    if (s.kind)
      *out++ = 1;
    else
      AppendBits(kPdf417StopPattern, 18, out);
  }
  return m;
}

// Packs a line of pixels (1 = bar) into a DIB row: 0 bits for bars, 1 bits for spaces, the
// leftmost pixel in the highest bit, padding bits 0.
void PackLine(const unsigned char* bars, long width, unsigned char* row, long rowBytes) {
  std::memset(row, 0, rowBytes);
  long x = 0;
  for (; x + 8 <= width; x += 8) {
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 1) | (bars[x + k] ^ 1u);
    row[x >> 3] = static_cast<unsigned char>(bits);
  }
  for (; x < width; ++x)
    if (!bars[x]) row[x >> 3] |= 0x80 >> (x & 7);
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

// Writes the rows, top first. Unturned and half-turned images are made of symbol rows, each
// rowHeight image rows; quarter-turned ones of module columns, each moduleWidth image rows.
void WriteRows(const Geometry& g, unsigned char* p) {
  const std::vector<unsigned char> m = ModuleMatrix(g);
  std::vector<unsigned char> line(g.width);
  const bool quarter = g.turns % 2 == 1;
  const int lines = quarter ? g.rowModules : g.rows;
  const int repeat = quarter ? g.moduleWidth : g.rowHeight;
  for (int i = 0; i < lines; ++i) {
    // Counter-clockwise the stop side comes first; a half turn starts with the bottom row.
    const bool reversedOrder = g.turns == 1 || g.turns == 2;
    const int source = reversedOrder ? lines - 1 - i : i;
    const int step = quarter ? g.rowHeight : g.moduleWidth;
    const int cells = quarter ? g.rows : g.rowModules;
    // Clockwise and half turns run each line backwards.
    const bool reversedLine = g.turns == 2 || g.turns == 3;
    long x = 0;
    for (int k = 0; k < cells; ++k) {
      const int cell = reversedLine ? cells - 1 - k : k;
      const unsigned char bar = quarter ? m[size_t(cell) * g.rowModules + source]
                                        : m[size_t(source) * g.rowModules + cell];
      std::memset(&line[x], bar, step);
      x += step;
    }
    PackLine(line.data(), g.width, p, g.rowBytes);
    for (int k = 1; k < repeat; ++k) std::memcpy(p + k * g.rowBytes, p, g.rowBytes);
    p += repeat * g.rowBytes;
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
  WriteRows(g, p);
  p[g.imageBytes] = 0;  // the kit's closing byte after the rows
  const long written = g.headerBytes + g.imageBytes;
  output->position += written + 1;
  if (count) *count = written;
  return 0;
}
