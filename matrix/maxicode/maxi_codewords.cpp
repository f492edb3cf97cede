#include "maxi_codewords.h"

#include <cstdlib>
#include <cstring>

#include "galois.h"
#include "maxi_codeset.h"

int MaxiRsEncode(unsigned short* cw, int dataCount, int ecCount, int fieldSize, int polynomial) {
  unsigned short* logs = (unsigned short*)malloc(sizeof(unsigned short) * fieldSize);
  unsigned short* antilogs = (unsigned short*)malloc(sizeof(unsigned short) * fieldSize);
  unsigned short* gen = (unsigned short*)malloc(sizeof(unsigned short) * (ecCount + 1));
  if (!logs || !antilogs || !gen) {
    free(logs);
    free(antilogs);
    free(gen);
    return 0;
  }
  int value = 1;
  for (int k = 0; k < fieldSize - 1; ++k) {
    antilogs[k] = (unsigned short)value;
    logs[value] = (unsigned short)k;
    value <<= 1;
    if (value >= fieldSize) value ^= polynomial;
  }
  antilogs[fieldSize - 1] = 1;
  logs[0] = 0;

  // gen[j] is the coefficient of x^j of (x + a^1)(x + a^2)...(x + a^n).
  gen[0] = 1;
  for (int i = 1; i <= ecCount; ++i) {
    unsigned short root = antilogs[i % (fieldSize - 1)];
    gen[i] = gen[i - 1];
    for (int j = i - 1; j > 0; --j)
      gen[j] = gen[j - 1] ^ GfMultiply(gen[j], root, logs, antilogs, fieldSize);
    gen[0] = GfMultiply(gen[0], root, logs, antilogs, fieldSize);
  }

  // Shift-register division; ec[0] is the highest power of the remainder.
  unsigned short* ec = cw + dataCount;
  for (int j = 0; j < ecCount; ++j) ec[j] = 0;
  for (int i = 0; i < dataCount; ++i) {
    unsigned short feedback = cw[i] ^ ec[0];
    for (int j = 0; j < ecCount - 1; ++j)
      ec[j] = ec[j + 1] ^ GfMultiply(feedback, gen[ecCount - 1 - j], logs, antilogs, fieldSize);
    ec[ecCount - 1] = GfMultiply(feedback, gen[0], logs, antilogs, fieldSize);
  }
  free(logs);
  free(antilogs);
  free(gen);
  return 1;
}

// The structured carrier message: mode, postal code, country code and service class.
static void MaxiCarrierMessage(const MaxiWork* w, unsigned short* p) {
  int z[6];
  if (w->mode == 2) {
    long v = atol(w->postal_text);
    z[0] = w->postal_length;
    for (int i = 1; i <= 5; ++i) z[i] = (v >> (6 * (5 - i))) & 63;
  } else {
    for (int i = 0; i < 6; ++i)
      z[i] = MaxiCodeSetTable[MAXI_SET_A][(unsigned char)w->postal_text[i]];
  }
  int c = (unsigned short)w->country_value;
  int k = (unsigned short)w->service_value;
  p[0] = (unsigned short)(((z[5] & 3) << 4) | w->mode);
  for (int i = 1; i <= 5; ++i) p[i] = (unsigned short)(((z[5 - i] & 3) << 4) | (z[6 - i] >> 2));
  p[6] = (unsigned short)(((c & 3) << 4) | (z[0] >> 2));
  p[7] = (unsigned short)((c >> 2) & 63);
  p[8] = (unsigned short)(((k & 15) << 2) | ((c >> 8) & 3));
  p[9] = (unsigned short)((k >> 4) & 63);
}

int MaxiAssembleCodewords(const MaxiRequest* request, MaxiSymbolBuffer* b) {
  const MaxiWork* w = request->work;
  const int symbols = request->symbol_count;
  const int index = request->symbol_index;
  const int capacity = w->capacity;

  MaxiEncodeResult r = MaxiEncodeMessage(request->data + w->symbol_start[index],
                                         w->symbol_chars[index], capacity, b->message);
  if (r.consumed < w->symbol_chars[index])
    return symbols == 1 ? -MAXI_ERR_TOO_LONG : -MAXI_ERR_PART_TOO_LONG;
  b->message_count = r.codewords;
  if (b->message_count < capacity && r.final_set >= 'C')
    b->message[b->message_count++] = MAXI_CW_LATCH_A;
  while (b->message_count < capacity) b->message[b->message_count++] = MAXI_CW_PAD;

  memset(b->primary, 0, sizeof b->primary);
  memset(b->even, 0, sizeof b->even);
  memset(b->odd, 0, sizeof b->odd);
  memset(b->secondary, 0, sizeof b->secondary);

  unsigned short header[2] = {MAXI_CW_PAD, (unsigned short)(index * 8 + (symbols - 1))};
  unsigned short sec[84];
  int secCount = 0;
  int next = 0;  // next message codeword
  if (w->mode >= 4) {
    int p = 0;
    b->primary[p++] = (unsigned short)w->mode;
    if (symbols > 1) {
      b->primary[p++] = header[0];
      b->primary[p++] = header[1];
    }
    while (p < 10) b->primary[p++] = b->message[next++];
  } else {
    MaxiCarrierMessage(w, b->primary);
    if (symbols > 1) {
      sec[secCount++] = header[0];
      sec[secCount++] = header[1];
    }
  }
  while (next < b->message_count) sec[secCount++] = b->message[next++];

  const int dataHalf = w->mode == 5 ? 34 : 42;
  const int ecHalf = 62 - dataHalf;
  for (int p = 0; p < secCount; ++p) (p % 2 ? b->odd : b->even)[p / 2] = sec[p];

  if (!MaxiRsEncode(b->primary, 10, 10, 64, 0x43) ||
      !MaxiRsEncode(b->even, dataHalf, ecHalf, 64, 0x43) ||
      !MaxiRsEncode(b->odd, dataHalf, ecHalf, 64, 0x43))
    return -MAXI_ERR_NO_MEMORY;
  for (int j = 0; j < MAXI_SECONDARY_COUNT; ++j)
    b->secondary[j] = (j % 2 ? b->odd : b->even)[j / 2];
  return 1;
}
