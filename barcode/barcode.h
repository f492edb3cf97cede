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
  int char_gap;        // space after each NW-7/Code 39 character and each ITF digit pair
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

// Exported for binary compatibility; it has no data and nothing uses it.
class BARCODE_API CBarCode {
 public:
  CBarCode();
  CBarCode& operator=(const CBarCode&);
};
