// Memory streams and the encoding entry point of the kit.
#include <vector>

#include "pdf417.h"
#include "pdf417_compact.h"
#include "pdf417_ecc.h"
#include "pdf417_shape.h"
#include "pdf417_state.h"
#include "pdf417_symbol.h"

Pdf417Symbol g_pdf417Symbol = {false, 0, 0, 0, 0, {}};

short Pdf417OpenMemoryStream(Pdf417Stream* stream, short direction, void* buffer) {
  if (!stream || !buffer) return 0;
  if (direction != PDF417_STREAM_INPUT && direction != PDF417_STREAM_OUTPUT) return 0;
  stream->direction = direction;
  stream->data = static_cast<unsigned char*>(buffer);
  stream->position = 0;
  return 1;
}

short Pdf417Encode(Pdf417Stream* input, long count) {
  g_pdf417Symbol.valid = false;
  if (!input || input->direction != PDF417_STREAM_INPUT || !input->data || count < 0) return -1;
  const unsigned char* data = input->data + input->position;
  input->position += count;

  // Even the smallest level leaves no room for more data codewords than this.
  const int limit = kPdf417MaxCodewords - Pdf417EccCount(0);
  std::vector<int> codewords(1, 0);  // the length descriptor, filled in by Pdf417BuildSymbol
  codewords.reserve(kPdf417MaxCodewords + 64);  // room for the last group past the limit
  if (!Pdf417Compact(data, count, g_pdf417Params.forceBytes, limit, codewords)) return -2;
  Pdf417Shape shape;
  if (!Pdf417ChooseShape(int(codewords.size()), g_pdf417Params, &shape)) return -2;
  Pdf417BuildSymbol(codewords, shape, g_pdf417Params.kind, &g_pdf417Symbol);
  return 1;
}
