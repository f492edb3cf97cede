// QR (Model 1, Model 2, Micro QR): Measure hands the settings and the data to the QR encoder,
// learns the side in modules and creates a work bitmap of one pixel per module; Render lets the
// encoder draw into it, writes the printer command and stretches the bitmap, turned, over m_rect.
#include "barcode_symbol.h"
#include "qr_encoder.h"

namespace {

// The encoder's segment mode for PARAM8 of an explicit input mode, -1 where the list has none.
int ExplicitMode(int model, int inputMode) {
  static const int kModel12[5] = {-1, 2, 0, 1, 3};  // automatic, byte, numeric, alphanumeric, kanji
  static const int kMicro[4] = {2, 0, 1, 3};        // byte, numeric, alphanumeric, kanji
  if (model == 2) return inputMode >= 0 && inputMode < 4 ? kMicro[inputMode] : -1;
  return inputMode >= 1 && inputMode < 5 ? kModel12[inputMode] : -1;
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

int CBarcodeSymbol::DrawQr(BOOL bMeasure) {
  SymbolSettings& s = m_settings;
  if (bMeasure) {
    s.QRLEVEL = Clamp(s.QRLEVEL, QrLevelL, QrLevelH);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(static_cast<const char*>(m_strData));
    const int length = m_strData.GetLength();
    int side = 0;
    bool added = true;
    if (s.PARAM8 == 0 && s.PARAM7 != 2) {
      QrSetParameters(s.PARAM7, s.QRLEVEL, 1, 1, 0, 0);
      QrAddData(0, data, length);
    } else {
      s.QRLEVEL = Clamp(s.QRLEVEL, QrLevelL, QrLevelQ);
      QrSetParameters(s.PARAM7, s.QRLEVEL, 0, 1, 0, 0);
      const int mode = ExplicitMode(s.PARAM7, s.PARAM8);
      // An input mode outside the list encodes nothing: no symbol rather than a guessed mode.
      added = mode >= 0 && QrAddData(mode, data, length) == 0;
    }
    int width = 0, height = 0;
    if (added && QrMakeSymbol(nullptr, &width, &height) != 1) side = width;
    if (!side) {
      // No symbol: a blank area as large as the smallest symbol of the model, so that Render
      // still has a place for the printer command and shows white there.
      side = s.PARAM7 == 2 ? 11 : 21;
    }
    CreateWorkBitmap(side, side);
    SetSizeFromDots(s.PARAM1 * side, s.PARAM1 * side);
    return 1;
  }
  int side = 0;
  BITMAP bm;
  if (m_workDC.m_hDC && m_workBitmap.GetBitmap(&bm)) {
    side = bm.bmWidth;
    // The encoder draws the matrix that the measure left with the kept input (encoding that
    // input again would give the same matrix). After a failed measure the encoder holds no
    // input and draws nothing: the area stays white.
    int width = 0, height = 0;
    QrMakeSymbol(m_workDC.m_hDC, &width, &height);
  }
  m_strCommand.Empty();
  FormatPrinterCommand();
  EmitPrinterCommandText();
  // A ROTATION outside 0 to 3 has no turn (BlitRotated then draws unturned).
  const int angle = s.ROTATION >= Rotation0 && s.ROTATION <= Rotation270 ? s.ROTATION * 90 : -1;
  BlitRotated(0, 0, side, side, angle, SRCCOPY);
  return 1;
}
