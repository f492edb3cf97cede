// The PDF417 encoder kit: encodes bytes as an ISO/IEC 15438 symbol and writes it as a one-bit
// device-independent bitmap into a memory stream.
//
// The kit keeps its parameters and its current symbol in module-level state: one symbol at a
// time, not re-entrant. Setters return 1 when they accept a value and 0 when they refuse it; a
// refused value leaves the previous one in force.
//
// Image written by Pdf417Render (offsets from the start of the output):
//   0   BITMAPINFOHEADER (40 bytes): biWidth, biHeight (positive), 1 plane, 1 bit, no compression,
//       biSizeImage = row size x height, biClrImportant 2
//   40  palette: entry 0 black, entry 1 white
//   48  rows, the image's top row first, each padded to a multiple of 4 bytes, leftmost pixel in
//       the highest bit, 0 = bar, 1 = space; no quiet zone
// followed by one 0 byte. With the file-header flag a 14-byte BITMAPFILEHEADER comes first.
#pragma once

enum {
  PDF417_STREAM_INPUT = 1,   // reads the bytes it is opened over
  PDF417_STREAM_OUTPUT = 2,  // writes into the buffer it is opened over
};

// Flags of Pdf417SelectDibOutput.
enum {
  PDF417_DIB_FILE_HEADER = 0x0001,  // write a BITMAPFILEHEADER before the image
  PDF417_DIB_TURN_MASK = 0x0300,    // number of quarter turns: 256 counter-clockwise, 512 half,
                                    // 768 clockwise
};

struct Pdf417Stream {
  short direction;      // PDF417_STREAM_INPUT or PDF417_STREAM_OUTPUT
  unsigned char* data;  // the bytes read or the buffer written
  long position;        // bytes read or written so far
};

struct Pdf417SizeInfo {
  long bytes;      // bytes the next Pdf417Render writes (headers and palette included), 0 = none
  long width;      // image width in pixels
  long height;     // image height in pixels
  short rows;      // rows of the symbol
  short columns;   // data codewords per row
  short eccLevel;  // error-correction level of the symbol
  short kind;      // 0 standard, 1 truncated
};

// Every parameter to its default: size mode 1 with at most 90 rows and 30 columns, aspect ratio
// 1:2, module proportion 3:1, automatic error-correction level, standard symbol, no output.
short Pdf417ResetParameters();
// 0 lets the kit choose text, byte and numeric compaction; any other value forces byte
// compaction.
short Pdf417SetByteMode(short forceBytes);
// 0 standard symbol, 1 truncated symbol.
short Pdf417SetSymbolKind(short kind);
// Error-correction level 0 to 8 (2 to 512 codewords).
short Pdf417SetEccLevel(short level);
// "height:width" of the whole symbol, each 1 to 100, used when the kit chooses the shape.
short Pdf417SetAspectRatio(const char* ratio);
// 0: the rows and columns are the symbol's shape (sets them to 58 and 16); 1: they are maxima
// (sets them to 90 and 30).
short Pdf417SetSizeMode(short mode);
// Rows 0 or 3 to 90, columns 0 to 30, a product of at most 928 when both are given; 0 leaves
// that dimension to the kit.
short Pdf417SetRowsColumns(short rows, short columns);
// "Y:X", row height to module width, each 1 to 25.
short Pdf417SetModuleRatio(const char* ratio);
// Scale = pixels per module, at most 20 (0 draws as 1); flags as above.
short Pdf417SelectDibOutput(unsigned short scale, unsigned short flags);

// Opens stream over buffer for PDF417_STREAM_INPUT or PDF417_STREAM_OUTPUT.
short Pdf417OpenMemoryStream(Pdf417Stream* stream, short direction, void* buffer);
// Encodes count bytes read from input as the current symbol: 1 on success; negative when the
// stream is no input (-1) or the data does not fit the symbol the parameters allow (-2), and
// then there is no current symbol.
short Pdf417Encode(Pdf417Stream* input, long count);
// Fills info for the current symbol and output; returns 1 when there is an image to write, else
// 0 (and info->bytes 0).
short Pdf417QuerySize(Pdf417SizeInfo* info);
// Writes the image (info->bytes bytes) and one 0 byte into output; *count receives the image's
// bytes. 0 on success; -1 when there is no symbol or no output, -2 when the stream is no output.
short Pdf417Render(Pdf417Stream* output, long* count);
