// The codes and the settings block that the symbol object, DRUV and Trellimo share.
#pragma once
#include <cstddef>

// The symbology of a symbol (16-bit signed in every record that holds it).
enum BarcodeType : short {
  BarcodeNw7 = 0,
  BarcodeCode39 = 1,
  BarcodeItf = 2,
  BarcodeJan13 = 3,
  BarcodeJan8 = 4,
  BarcodeCode93 = 5,
  BarcodeCode128 = 6,
  BarcodeEan128 = 7,
  BarcodePdf417 = 8,
  BarcodeQr = 9,
  BarcodeMaxiCode = 10,
  BarcodeDataMatrix = 11,
  BarcodeUpcA = 12,
  BarcodeUpcE = 13,
};
const int BarcodeTypeCount = 14;

// Display names of the types, indexed by BarcodeType ("NW-7" ... "UPC-E").
extern const char* const BarcodeTypeNames[BarcodeTypeCount];

// The label printer's resolution: 8, 12, 16, 24 dots per millimetre.
enum ResolutionCode {
  Resolution8 = 0,
  Resolution12 = 1,
  Resolution16 = 2,
  Resolution24 = 3,
};

// Quarter turns clockwise as seen on the target (PDF417 turns 1 and 3 the other way).
enum RotationCode {
  Rotation0 = 0,
  Rotation90 = 1,
  Rotation180 = 2,
  Rotation270 = 3,
};

// QR error-correction level; the printer command carries its letter from "LMQH".
enum QrEcLevel {
  QrLevelL = 0,
  QrLevelM = 1,
  QrLevelQ = 2,
  QrLevelH = 3,
};

// The settings block: 60 bytes, little-endian, stored byte for byte in DRUV documents.
// PARAM1 to PARAM8 mean something different for each BarcodeType.
struct SymbolSettings {
  int PARAM1;
  int PARAM2;
  int PARAM3;
  int PARAM4;
  int PARAM5;
  int PARAM6;
  int PARAM7;      // the type's option (ratio, text and guard bars, model, mode, size)
  int PARAM8;      // QR input mode
  int RESOLUTION;  // ResolutionCode
  int ROTATION;    // RotationCode
  int QRLEVEL;     // QrEcLevel
  char POSTID[16];  // MaxiCode postal code, NUL-terminated
};

static_assert(sizeof(int) == 4, "int32 fields");
static_assert(sizeof(SymbolSettings) == 60, "SymbolSettings is 60 bytes");
static_assert(offsetof(SymbolSettings, PARAM1) == 0 && offsetof(SymbolSettings, PARAM2) == 4 &&
                  offsetof(SymbolSettings, PARAM3) == 8 && offsetof(SymbolSettings, PARAM4) == 12 &&
                  offsetof(SymbolSettings, PARAM5) == 16 && offsetof(SymbolSettings, PARAM6) == 20 &&
                  offsetof(SymbolSettings, PARAM7) == 24 && offsetof(SymbolSettings, PARAM8) == 28 &&
                  offsetof(SymbolSettings, RESOLUTION) == 32 &&
                  offsetof(SymbolSettings, ROTATION) == 36 && offsetof(SymbolSettings, QRLEVEL) == 40 &&
                  offsetof(SymbolSettings, POSTID) == 44,
              "SymbolSettings field offsets");
