#include "symbol_types.h"

const char* const BarcodeTypeNames[BarcodeTypeCount] = {
    "NW-7",   "Code39", "ITF", "JAN/EAN-13", "JAN/EAN-8", "Code93",      "Code128",
    "EAN-128", "PDF417", "QR",  "MAXI Code",  "Data Matrix", "UPC-A", "UPC-E",
};
