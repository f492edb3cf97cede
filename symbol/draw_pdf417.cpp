// PDF417: the kit encodes the data and writes the symbol, already turned, as a one-bit DIB
// into m_pDib; Measure takes its size, Render writes the printer command and stretches it.
#include <cstdio>
#include <cstring>

#include "barcode_symbol.h"
#include "pdf417.h"

namespace {

// The kit turns its own image: ROTATION 1 a quarter turn counter-clockwise, 3 clockwise.
// Other values draw it unturned, as the printer command then goes unwrapped.
unsigned short TurnFlags(int rotation) {
  return rotation >= Rotation0 && rotation <= Rotation270 ? (unsigned short)(rotation << 8) : 0;
}

}  // namespace

int CBarcodeSymbol::DrawPdf417(BOOL bMeasure) {
  const SymbolSettings& s = m_settings;
  // The kit keeps its parameters between calls: every drawing starts from its defaults.
  Pdf417ResetParameters();
  Pdf417SetByteMode(0);
  Pdf417SetSymbolKind(s.PARAM7 != 0 ? 1 : 0);
  Pdf417SetEccLevel(short(s.PARAM5));
  if (s.PARAM3 == 0 && s.PARAM4 == 0) {
    Pdf417SetAspectRatio("1:2");
  } else {
    Pdf417SetSizeMode(0);
    Pdf417SetRowsColumns(short(s.PARAM3), short(s.PARAM4));
  }
  // Rows PARAM2 dots high over modules PARAM1 dots wide.
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%d:%d", s.PARAM2, s.PARAM1);
  Pdf417SetModuleRatio(ratio);
  // One pixel per printer dot at every resolution: a module is PARAM1 pixels wide.
  Pdf417SelectDibOutput((unsigned short)s.PARAM1, TurnFlags(s.ROTATION));

  Pdf417Stream input, output;
  Pdf417OpenMemoryStream(&input, PDF417_STREAM_INPUT,
                         const_cast<char*>(static_cast<const char*>(m_strData)));
  Pdf417Encode(&input, m_strData.GetLength());
  Pdf417SizeInfo size;
  Pdf417QuerySize(&size);
  // 48 bytes beyond the image leave room for the byte the kit writes after the rows.
  AllocDib(int(size.bytes) + 48);
  Pdf417OpenMemoryStream(&output, PDF417_STREAM_OUTPUT, m_pDib);
  long written = 0;
  Pdf417Render(&output, &written);

  if (bMeasure) {
    // With no image the header is all zero: a size of 0 x 0.
    BITMAPINFOHEADER header{};
    if (m_pDib) std::memcpy(&header, m_pDib, sizeof header);
    SetSizeFromDots(header.biWidth, header.biHeight);
    return 1;
  }
  m_strCommand.Empty();
  FormatPrinterCommand();
  EmitPrinterCommandText();
  BlitDib(SRCCOPY, 48);
  return 1;
}
