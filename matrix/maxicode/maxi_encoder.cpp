#include "maxi_encoder.h"

#include <cstdlib>
#include <cstring>

#include "maxi_codeset.h"
#include "maxi_codewords.h"
#include "maxi_modulemap.h"

int MaxiCreateWork(MaxiRequest* request) {
  MaxiWork* w = (MaxiWork*)calloc(1, sizeof(MaxiWork));
  if (!w) return 0;
  w->state = MAXI_STATE_NEW;
  w->symbol_start[0] = 0;
  w->symbol_chars[0] = (int16_t)request->length;
  request->work = w;
  return 1;
}

void MaxiFreeWork(MaxiRequest* request) {
  free(request->work);
  request->work = nullptr;
}

static const char* TextOrEmpty(const char* s) { return s ? s : ""; }

// Mode 2 for an all-digit postal code (nine digits, zero-filled on the left), otherwise mode 3
// (the code as it stands, space-padded to six). Only the first nine characters are kept.
static void MaxiSetUpCarrier(const MaxiRequest* request, MaxiWork* w) {
  w->service_value = (int16_t)atol(TextOrEmpty(request->service_class));
  w->country_value = (int16_t)atol(TextOrEmpty(request->country_code));
  const char* postal = TextOrEmpty(request->postal_code);
  int len = (int)strnlen(postal, MAXI_POSTAL_MAX);
  bool digits = true;
  for (int i = 0; i < len; ++i)
    if (postal[i] < '0' || postal[i] > '9') digits = false;
  memset(w->postal_text, 0, sizeof w->postal_text);
  if (digits) {
    w->mode = 2;
    memset(w->postal_text, '0', MAXI_POSTAL_MAX - len);
    memcpy(w->postal_text + MAXI_POSTAL_MAX - len, postal, len);
    w->postal_length = (int16_t)len;
  } else {
    w->mode = 3;
    memcpy(w->postal_text, postal, len);
    for (int i = len; i < 6; ++i) w->postal_text[i] = ' ';
  }
}

// Splits the message over symbols of capacity - 2 codewords each. The number of symbols, or the
// negated error number.
static int MaxiSplitStructuredAppend(const MaxiRequest* request, MaxiWork* w) {
  if (request->length <= 0) return -MAXI_ERR_EMPTY_APPEND;
  unsigned char scratch[MAXI_MAX_CAPACITY];
  int symbols = 0;
  int pos = 0;
  while (pos < request->length) {
    if (symbols == MAXI_MAX_SYMBOLS) return -MAXI_ERR_TOO_MANY_SYMBOLS;
    MaxiEncodeResult r =
        MaxiEncodeMessage(request->data + pos, request->length - pos, w->capacity - 2, scratch);
    w->symbol_start[symbols] = pos;
    w->symbol_chars[symbols] = (int16_t)r.consumed;
    pos += r.consumed;
    ++symbols;
  }
  if (symbols >= 2) w->capacity -= 2;
  return symbols;
}

// First call: mode, carrier fields and the symbol count. false with *error set on failure.
static bool MaxiSetUp(MaxiRequest* request, MaxiWork* w, int* error) {
  switch (request->mode_index) {
    case 0:
      w->capacity = 93;
      w->mode = 4;
      break;
    case 1:
      w->capacity = 77;
      w->mode = 5;
      break;
    case 2:
      w->capacity = 84;
      MaxiSetUpCarrier(request, w);
      break;
    default:
      *error = MAXI_ERR_BAD_MODE;
      return false;
  }
  if (request->structured_append == 1) {
    int count = MaxiSplitStructuredAppend(request, w);
    if (count <= 0) {
      *error = -count;
      return false;
    }
    request->symbol_count = count;
  } else {
    // symbol_chars holds 16 bits; a length beyond that could never fit one symbol anyway.
    if (request->length < 0 || request->length > MAXI_MAX_LENGTH) {
      *error = MAXI_ERR_TOO_LONG;
      return false;
    }
    request->symbol_count = 1;
  }
  w->state = MAXI_STATE_ENCODING;
  request->symbol_index = 0;
  return true;
}

static unsigned short* MaxiFail(MaxiRequest* request, int error) {
  request->error = error;
  MaxiFreeWork(request);
  return nullptr;
}

unsigned short* MaxiEncodeNextSymbol(MaxiRequest* request) {
  MaxiWork* w = request->work;
  if (!w) return nullptr;
  if (w->state == MAXI_STATE_FINISHED) return MaxiFail(request, MAXI_ERR_FINISHED);
  int error = 0;
  if (w->state == MAXI_STATE_NEW && !MaxiSetUp(request, w, &error))
    return MaxiFail(request, error);
  // Past the last symbol the sequence is over; asking again must not read beyond the split.
  if (request->symbol_index < 0 || request->symbol_index >= request->symbol_count)
    return MaxiFail(request, MAXI_ERR_FINISHED);
  MaxiSymbolBuffer buffer;
  int result = MaxiAssembleCodewords(request, &buffer);
  if (result < 0) return MaxiFail(request, -result);
  unsigned short* map = MaxiBuildModuleMap(buffer.primary, buffer.secondary);
  if (!map) return MaxiFail(request, MAXI_ERR_NO_MEMORY);
  ++request->symbol_index;
  return map;
}
