// Fingerprints of whole encodes: the symbols (sizes and modules), the symbol counts and the
// error numbers of a broad table of requests, hashed group by group and compared with the
// fingerprints that the encoder gave before its stages were made faster. Every encodation mode
// and the switches between them, every size filled up to and past its capacity, the automatic
// size, structured append with its headers and limits, ESC sequences and FNC1, failing requests
// and random mixtures. A changed fingerprint means a changed symbol or return code somewhere in
// that group.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dm_encoder.h"

namespace {

struct Random {
  uint32_t x;
  explicit Random(uint32_t seed) : x(seed * 2654435761u + 1u) {}
  uint32_t next(uint32_t n) { return x = x * 1103515245u + 12345u, (x >> 8) % n; }
};

// FNV-1a over everything a caller sees.
struct Fingerprint {
  uint64_t h = 1469598103934665603ull;
  void add(uint32_t v) {
    for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  }
  void add(const uint16_t* m, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ m[i]) * 1099511628211ull;
  }
};

struct Request {
  std::string data;
  int shape = 0, width = 0, height = 0;
  int structuredAppend = 0;
  uint16_t fileId = 0;
  int length = -2;  // -2: the data's own length
  bool nullData = false;
};

// Takes every symbol, and one more call past the last, as a caller that ignores symbol_count.
void Encode(const Request& r, Fingerprint* f) {
  DmRequest req{};
  req.shape = int16_t(r.shape);
  req.width = int16_t(r.width);
  req.height = int16_t(r.height);
  req.structured_append = int16_t(r.structuredAppend);
  req.file_id = r.fileId;
  req.data = r.nullData ? nullptr : reinterpret_cast<const unsigned char*>(r.data.data());
  req.length = r.length == -2 ? int32_t(r.data.size()) : r.length;
  ASSERT_EQ(1, DmCreateWork(&req));
  for (int call = 0; call <= DM_MAX_SYMBOLS; ++call) {
    uint16_t* m = DmEncodeNextSymbol(&req);
    f->add(m != nullptr);
    f->add(uint32_t(req.error));
    if (!m) break;
    f->add(uint32_t(req.result_width) << 16 | uint16_t(req.result_height));
    f->add(uint32_t(req.symbol_count));
    f->add(uint32_t(req.symbol_index));
    f->add(m, size_t(req.result_width) * req.result_height);
    std::free(m);
  }
  DmFreeWork(&req);
}

struct Alphabet {
  const char* name;
  std::string chars;
};

std::vector<Alphabet> Alphabets() {
  std::string edifact, binary, controls;
  for (int c = 32; c <= 94; ++c) edifact += char(c);
  for (int c = 128; c < 256; c += 3) binary += char(c);
  for (int c = 0; c < 32; ++c)
    if (c != 27) controls += char(c);
  return {
      {"digits", "0123456789"},
      {"c40", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "},
      {"text", "abcdefghijklmnopqrstuvwxyz0123456789 "},
      {"x12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r"},
      {"edifact", edifact},
      {"base256", binary},
      {"shift sets", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~" + controls},
      {"extended text", "ABCDEFGHIJ\xC0\xC1\xC2\xC3\xC4\xE0\xE1 0123"},
      {"escapes", std::string("\x1b" "1") + "\x1b\x1b" "\x1b" "AB12ab"},
  };
}

// Runs of characters from random alphabets: the mode switches and the look-ahead's choices.
std::string Mixture(const std::vector<Alphabet>& alphabets, int length, Random& r) {
  std::string s;
  while (int(s.size()) < length) {
    const std::string& set = alphabets[r.next(uint32_t(alphabets.size()))].chars;
    for (int n = 1 + int(r.next(r.next(3) ? 8 : 30)); n > 0 && int(s.size()) < length; --n)
      s += set[r.next(uint32_t(set.size()))];
  }
  return s;
}

std::string Pure(const Alphabet& a, int length, Random& r) {
  std::string s;
  while (int(s.size()) < length) s += a.chars[r.next(uint32_t(a.chars.size()))];
  return s;
}

struct SizeRow {
  int shape, width, height, data;
};

std::vector<SizeRow> AllSizes() {
  std::vector<SizeRow> sizes;
  for (const DmSquareSize& s : DmSquareSizes) sizes.push_back({0, s.side, s.side, s.data});
  for (const DmRectGroup& g : DmRectSizes)
    for (const DmRectSize& s : g.sizes) sizes.push_back({1, s.width, g.height, s.data});
  return sizes;
}

struct Group {
  const char* name;
  uint64_t expected;
  void (*build)(std::vector<Request>*);
};

// Each alphabet alone at lengths from empty to well past the small sizes, automatic size.
void ModesAlone(std::vector<Request>* out) {
  Random r(1);
  for (const Alphabet& a : Alphabets())
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 20, 25, 31, 40, 64, 100, 250,
                  251, 300, 555, 1600})
      out->push_back({Pure(a, n, r)});
}

bool Fits(const std::string& data, const SizeRow& z) {
  DmRequest req{};
  req.shape = int16_t(z.shape);
  req.width = int16_t(z.width);
  req.height = int16_t(z.height);
  req.data = reinterpret_cast<const unsigned char*>(data.data());
  req.length = int32_t(data.size());
  if (!DmCreateWork(&req)) return false;
  uint16_t* m = DmEncodeNextSymbol(&req);
  DmFreeWork(&req);
  std::free(m);
  return m != nullptr;
}

// Every size with each alphabet and with mixtures at the lengths around the longest that fits: the ends of
// segments at the end of the symbol, and the first lengths that no longer fit. The longest
// is searched with the encoder itself, so a changed encoder changes the lengths too.
void SizesFilled(std::vector<Request>* out, int shape) {
  Random r(2 + shape);
  for (const SizeRow& z : AllSizes()) {
    if (z.shape != shape) continue;
    const std::vector<Alphabet> alphabets = Alphabets();
    std::vector<std::string> texts;
    for (const Alphabet& a : alphabets) texts.push_back(Pure(a, 2 * z.data + 20, r));
    for (int k = 0; k < 3; ++k) texts.push_back(Mixture(alphabets, 2 * z.data + 20, r));
    for (const std::string& text : texts) {
      int lo = 0, hi = int(text.size());
      while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (Fits(text.substr(0, size_t(mid)), z))
          lo = mid;
        else
          hi = mid - 1;
      }
      for (int n = lo > 8 ? lo - 8 : 0; n <= lo + 3; ++n)
        out->push_back({text.substr(0, size_t(n)), z.shape, z.width, z.height});
    }
  }
}
void SquaresFilled(std::vector<Request>* out) { SizesFilled(out, 0); }
void RectanglesFilled(std::vector<Request>* out) { SizesFilled(out, 1); }

// Mixtures at every size, at a third, two thirds and all of the capacity and just past it.
void SizesMixed(std::vector<Request>* out) {
  Random r(4);
  const std::vector<Alphabet> alphabets = Alphabets();
  for (const SizeRow& z : AllSizes())
    for (int k = 0; k < 8; ++k) {
      const int n = z.data * (k % 4 + 1) / 3 + int(r.next(5));
      out->push_back({Mixture(alphabets, n, r), z.shape, z.width, z.height});
    }
}

// Structured append over one to sixteen symbols and past that, at fixed and automatic sizes.
void StructuredAppend(std::vector<Request>* out) {
  Random r(5);
  const std::vector<Alphabet> alphabets = Alphabets();
  for (int side : {0, 10, 12, 14, 18, 24, 32, 44})
    for (const Alphabet& a : alphabets)
      for (int k = 0; k < 4; ++k) {
        const int cap = side == 0 ? 200 : side * side / 10;
        Request q{Pure(a, 1 + int(r.next(uint32_t(cap * (k + 1) * 4))), r), 0, 0, side, 1,
                  uint16_t(r.next(65536))};
        out->push_back(q);
        q.data = Mixture(alphabets, int(q.data.size()), r);
        out->push_back(q);
      }
  for (int n : {1, 2, 33, 34, 35, 36, 100})
    out->push_back({std::string(size_t(n), '5'), 0, 0, 12, 1, 0x1234});
  out->push_back({Mixture(alphabets, 20000, r), 0, 0, 144, 1, 0xBEEF});
  out->push_back({std::string(24000, 'z'), 0, 0, 0, 1, 7});
  out->push_back({Mixture(alphabets, 300, r), 1, 48, 16, 1, 0xABCD});
  out->push_back({Mixture(alphabets, 120, r), 1, 18, 8, 1, 1});
}

// Requests that fail before or during their first symbol.
void Failures(std::vector<Request>* out) {
  const int bad[][3] = {{0, 0, 11}, {0, 0, 28}, {0, 0, 150}, {0, 0, -10}, {1, 26, 8},
                        {1, 0, 8},  {1, 18, 0}, {2, 0, 10},  {1, 36, 8},  {1, 48, 12}};
  for (const auto& b : bad) out->push_back({"ABC", b[0], b[1], b[2]});
  Request q{"ABC"};
  q.length = -1;
  out->push_back(q);
  q.nullData = true;
  q.length = 3;
  out->push_back(q);
  q.length = 0;
  out->push_back(q);
  out->push_back({std::string(3118, '1')});
  out->push_back({std::string(1600, '\xF0')});
  out->push_back({"A", 0, 0, 10, 1});
}

// Random requests: mixtures of random length at random sizes, now and then structured append.
void RandomRequests(std::vector<Request>* out) {
  Random r(6);
  const std::vector<Alphabet> alphabets = Alphabets();
  const std::vector<SizeRow> sizes = AllSizes();
  for (int i = 0; i < 700; ++i) {
    Request q;
    const int which = int(r.next(uint32_t(sizes.size()) + 4));
    int cap = 300;
    if (which < int(sizes.size())) {
      const SizeRow& z = sizes[size_t(which)];
      q.shape = z.shape, q.width = z.width, q.height = z.height, cap = z.data;
    }
    q.structuredAppend = r.next(8) == 0;
    q.fileId = uint16_t(r.next(65536));
    q.data = Mixture(alphabets, int(r.next(uint32_t(cap * (q.structuredAppend ? 5 : 2) + 2))), r);
    out->push_back(q);
  }
}

const Group kGroups[] = {
    {"modes alone", 0x90e5ef56fe9413ccull, ModesAlone},
    {"squares filled", 0xa5fc9e521bc9e4c5ull, SquaresFilled},
    {"rectangles filled", 0x449698a8d50e2a0full, RectanglesFilled},
    {"sizes mixed", 0x64e42b148ad9e9e0ull, SizesMixed},
    {"structured append", 0x059d8910bafaf3b1ull, StructuredAppend},
    {"failures", 0x3e77432f46a94fc3ull, Failures},
    {"random", 0xa6cec9b26507c264ull, RandomRequests},
};

TEST(DmEquivalence, FingerprintsOfTheEncodes) {
  for (const Group& g : kGroups) {
    std::vector<Request> requests;
    g.build(&requests);
    Fingerprint f;
    for (const Request& q : requests) Encode(q, &f);
    EXPECT_EQ(g.expected, f.h) << g.name << " (" << requests.size() << " requests)";
  }
}

}  // namespace
