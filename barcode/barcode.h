// BarCode.dll: validates and draws the one-dimensional symbologies in whole printer dots.
// The functions are exported under their C++ (type-decorated) names.
#pragma once
#include <windows.h>

#include <cstddef>

#ifdef BARCODE_BUILDING_DLL
#define BARCODE_API __declspec(dllexport)
#else
#define BARCODE_API __declspec(dllimport)
#endif

// The parameter record, passed by pointer across the DLL boundary: 13 little-endian int32, 52 bytes.
struct DRAW_BAR {
  int bar_height;      // height of every ordinary bar
  int module_width;    // one module; the narrow space of NW-7, Code 39 and ITF
  int wide_space;      // wide space (NW-7, Code 39, ITF)
  int narrow_bar;      // narrow bar (NW-7, Code 39, ITF)
  int wide_bar;        // wide bar (NW-7, Code 39, ITF)
  int char_gap;        // space after each NW-7 and Code 39 character (ITF pairs have none)
  int add_check;       // non-zero: NW-7 and Code 39 add their check character
  int guard_extend;    // non-zero: EAN/UPC guard bars reach extra_rows below the others
  int text_hook;       // reserved
  int extra_rows;      // dots the guard bars reach below; set by the library
  int resolution;      // input: code 0..4; working copy: dots per millimetre
  int upc_check_mode;  // mode of check_upca_string
  int reserved;
};

static_assert(sizeof(DRAW_BAR) == 52, "DRAW_BAR is 52 bytes");
static_assert(offsetof(DRAW_BAR, bar_height) == 0 && offsetof(DRAW_BAR, module_width) == 4 &&
                  offsetof(DRAW_BAR, wide_space) == 8 && offsetof(DRAW_BAR, narrow_bar) == 12 &&
                  offsetof(DRAW_BAR, wide_bar) == 16 && offsetof(DRAW_BAR, char_gap) == 20 &&
                  offsetof(DRAW_BAR, add_check) == 24 && offsetof(DRAW_BAR, guard_extend) == 28 &&
                  offsetof(DRAW_BAR, text_hook) == 32 && offsetof(DRAW_BAR, extra_rows) == 36 &&
                  offsetof(DRAW_BAR, resolution) == 40 && offsetof(DRAW_BAR, upc_check_mode) == 44 &&
                  offsetof(DRAW_BAR, reserved) == 48,
              "DRAW_BAR field offsets");

// Module-level state, one set per process.
BARCODE_API extern DRAW_BAR draw_bar;
BARCODE_API extern unsigned char* draw_buf_ptr;
BARCODE_API extern int print_buffer_x8;
BARCODE_API extern int print_buffer_x32;

BARCODE_API int InitBarcodeInfo(DRAW_BAR* bar, unsigned char* buffer, int rowBytes, int direction,
                                long xOffset, HDC hdc);
BARCODE_API void GetBarcodeImageSize(int* width, int* height, int* bytes);

// Check functions: 0 valid, 1 invalid (the UPC checks -1; check_c93_string the symbol count).
BARCODE_API int check_nw7_string(long length, char* data);
BARCODE_API int check_c39_string(long length, char* data);
BARCODE_API int check_itf_string(long length, char* data);
BARCODE_API int check_jan_string(long length, char* data);  // the same function as check_itf_string

BARCODE_API int draw_nw7(long length, char* data);
BARCODE_API int draw_c39(long length, char* data);
BARCODE_API int draw_itf(long length, char* data);

// JAN/EAN-13 (11 to 13 digits) and JAN/EAN-8 (7 or 8): 1, nothing drawn, for fewer digits.
BARCODE_API int draw_jan13(long length, char* data);
BARCODE_API int draw_jan8(long length, char* data);
// UPC-A: completes 11 digits with their check digit in place (the buffer needs 13 bytes).
BARCODE_API int check_upca_string(long length, char* data);
BARCODE_API int draw_upca(long length, char* data);
// UPC-E: 6 digits (number system 0), 7 (number system first) or 8 (with the check digit);
// draw_upce computes a missing check digit and refuses (1) fewer than 6 digits.
BARCODE_API int check_upce_string(long length, char* data);
BARCODE_API int draw_upce(long length, char* data);
// Code 93: the check returns the number of symbol characters (0: invalid), which the draw
// function needs as symbolCount; it refuses (1) any other count.
BARCODE_API int check_c93_string(long length, char* data);
BARCODE_API int draw_c93(int symbolCount, long length, char* data);
// Code 128 with the ">" escapes; draw_c128 returns 1 on broken escape syntax.
BARCODE_API int check_c128_string(long length, char* data);
BARCODE_API int draw_c128(long length, char* data);
// EAN-128 serial shipping container code of 17 digits.
BARCODE_API int check_u128_string(long length, char* data);
BARCODE_API int draw_u128(long length, char* data);

// Exported for binary compatibility; it has no data and nothing uses it.
class BARCODE_API CBarCode {
 public:
  CBarCode();
  CBarCode& operator=(const CBarCode&);
};
