// Helpers for the Data Matrix tests: requests over std::string data and one-call encoding.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "dm_encoder.h"

struct DmSymbol {
  std::vector<uint16_t> modules;  // empty when the encoder failed
  int width = 0, height = 0, error = 0;
  std::vector<int> codewords;  // data and error correction, as the work area held them
  std::string plan;
};

inline DmRequest DmMakeRequest(const std::string& data, int shape = 0, int width = 0,
                               int height = 0) {
  DmRequest req{};
  req.shape = int16_t(shape);
  req.width = int16_t(width);
  req.height = int16_t(height);
  req.data = reinterpret_cast<const unsigned char*>(data.data());
  req.length = int32_t(data.size());
  return req;
}

// Takes the next symbol of a request whose work area exists.
inline DmSymbol DmTakeSymbol(DmRequest& req) {
  DmSymbol s;
  int index = req.symbol_index;
  uint16_t* m = DmEncodeNextSymbol(&req);
  s.error = req.error;
  if (!m) return s;
  s.width = req.result_width;
  s.height = req.result_height;
  s.modules.assign(m, m + s.width * s.height);
  std::free(m);
  const DmWork* w = req.work;
  s.codewords.assign(w->codewords, w->codewords + w->data_capacity + w->ecc_count);
  s.plan = w->plan[index];
  return s;
}

// One symbol of the data at a fixed size (height 0 with shape 0: automatic square).
inline DmSymbol DmEncodeOne(const std::string& data, int shape = 0, int width = 0, int height = 0) {
  DmRequest req = DmMakeRequest(data, shape, width, height);
  if (!DmCreateWork(&req)) return DmSymbol{};
  DmSymbol s = DmTakeSymbol(req);
  DmFreeWork(&req);
  return s;
}
