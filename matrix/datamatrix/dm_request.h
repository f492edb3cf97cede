// The Data Matrix ECC 200 request record that a caller fills, the work area the encoder attaches
// to it, and the symbol size tables.
#pragma once
#include <cstdint>

// Error numbers left in DmRequest::error.
enum {
  DM_ERR_TOO_LONG = 22101,        // the data needs more codewords than the size holds
  DM_ERR_FINISHED = 22200,        // the request already returned its last symbol
  DM_ERR_TOO_MANY_SYMBOLS = 22250,
  DM_ERR_ENCODE = 25000,          // bad size or shape, or codeword encodation failed
  DM_ERR_NO_MEMORY = 25003,
};

enum { DM_STATE_NEW = 1, DM_STATE_ENCODING = 2, DM_STATE_FINISHED = 3 };

// Encodation modes, numbered as in the plan texts ("ACTXEB").
enum { DM_ASCII = 1, DM_C40 = 2, DM_TEXT = 3, DM_X12 = 4, DM_EDIFACT = 5, DM_BASE256 = 6 };

enum {
  DM_MAX_SYMBOLS = 16,
  DM_CODEWORD_SLOTS = 2560,
  DM_FNC1 = 256,  // DmReadChar's value for the escape sequence ESC "1"
};

struct DmWork {
  int16_t state;  // DM_STATE_*
  int32_t read_pos;
  int16_t data_capacity;
  int16_t ecc_count;
  int16_t map_rows;
  int16_t map_cols;
  int16_t regions;  // per side for squares, side by side for rectangles
  int16_t sym_width;
  int16_t sym_height;
  uint16_t codewords[DM_CODEWORD_SLOTS];  // data codewords, then the interleaved error correction
  // One plan text per symbol, each of plan_chars characters at most, in one block allocated
  // for the capacity that planning works with (plan_text).
  char* plan[DM_MAX_SYMBOLS];
  int32_t plan_chars;
  char* plan_text;
};

struct DmRequest {
  int16_t shape;              // 0 = square, 1 = rectangle
  int16_t width;              // rectangles: module columns
  int16_t height;             // module rows; 0 with shape 0 = automatic square size
  int16_t structured_append;  // 1 = up to 16 symbols with a header each
  uint16_t file_id;           // structured-append file identification
  const unsigned char* data;  // may hold ESC sequences: ESC ESC = ESC, ESC "1" = FNC1
  int32_t length;
  int16_t result_width;   // out
  int16_t result_height;  // out
  int32_t symbol_count;   // out
  int32_t symbol_index;   // out: the next symbol to be returned
  int32_t error;          // out
  DmWork* work;
};

struct DmSquareSize {
  int16_t side, data, ecc, map_rows, map_cols, regions;
};
struct DmRectSize {
  int16_t width, data, ecc, map_rows, map_cols, regions;
};
struct DmRectGroup {
  int16_t height;
  DmRectSize sizes[2];
};
// The size list behind the user interface's size index.
struct DmSizeListTable {
  int16_t square_side[24];
  int16_t rect_width[6];
  int16_t rect_height[6];
};

extern const DmSquareSize DmSquareSizes[24];
extern const DmRectGroup DmRectSizes[3];
extern const DmSizeListTable DmSizeList;
