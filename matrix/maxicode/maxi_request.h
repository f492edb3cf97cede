// The MaxiCode request record that a caller fills, and the work record the encoder attaches to it.
#pragma once
#include <cstdint>

// Error numbers the encoder leaves in MaxiRequest::error.
enum {
  MAXI_ERR_EMPTY_APPEND = 0,          // structured append asked for an empty message
  MAXI_ERR_BAD_MODE = 22100,          // mode_index is not 0, 1 or 2
  MAXI_ERR_TOO_LONG = 22101,          // the message does not fit into the single symbol
  MAXI_ERR_FINISHED = 22200,          // the work record is finished
  MAXI_ERR_TOO_MANY_SYMBOLS = 22230,  // structured append would need more than 8 symbols
  MAXI_ERR_PART_TOO_LONG = 25000,     // one symbol of a sequence takes fewer characters than split
  MAXI_ERR_NO_MEMORY = 25003,
};

enum { MAXI_STATE_NEW = 1, MAXI_STATE_ENCODING = 2, MAXI_STATE_FINISHED = 3 };

enum { MAXI_MAX_SYMBOLS = 8, MAXI_MAX_LENGTH = 32767, MAXI_POSTAL_MAX = 9 };

struct MaxiWork {
  int16_t capacity;       // message codewords per symbol
  int16_t mode;           // MaxiCode mode 2 to 5
  int16_t service_value;
  int16_t country_value;
  char postal_text[10];   // mode 2: nine digits; mode 3: the code, space-padded to 6
  int16_t postal_length;  // mode 2: characters of the postal code
  int16_t state;          // MAXI_STATE_*
  int32_t symbol_start[MAXI_MAX_SYMBOLS];
  int16_t symbol_chars[MAXI_MAX_SYMBOLS];
};

struct MaxiRequest {
  int16_t mode_index;         // 0 = mode 4, 1 = mode 5, 2 = mode 2 or 3 (chosen by postal code)
  const char* service_class;  // decimal text, mode_index 2 only
  const char* country_code;   // decimal text, mode_index 2 only
  const char* postal_code;    // at most 9 characters, mode_index 2 only
  int16_t structured_append;  // 1 = split over up to 8 symbols
  const unsigned char* data;
  int32_t length;
  int32_t symbol_count;  // out
  int32_t symbol_index;  // out: the next symbol to produce
  int32_t error;         // out: error number of the last failure
  MaxiWork* work;
};
