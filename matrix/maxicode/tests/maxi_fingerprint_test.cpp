// Fingerprints of whole encodes: the maps, symbol counts and error numbers of a broad table of
// requests, hashed group by group and compared with the fingerprints that the encoder gave
// before its assembly and module map were made faster. Every mode (2 and 3 by postal code, 4
// and 5), every code set and the numeric shift, messages up to and past the capacity,
// structured append over one to eight symbols and past that, and random mixtures. A changed
// fingerprint means a changed map or return code somewhere in that group.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "maxi_encoder.h"
#include "maxi_modulemap.h"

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
};

struct Request {
  int modeIndex;
  std::string postal, country, service;
  int structuredAppend;
  std::string data;
};

// Takes every symbol the count names, or the first failure.
void Encode(const Request& q, Fingerprint* f) {
  MaxiRequest r{};
  r.mode_index = int16_t(q.modeIndex);
  r.postal_code = q.postal.c_str();
  r.country_code = q.country.c_str();
  r.service_class = q.service.c_str();
  r.structured_append = int16_t(q.structuredAppend);
  r.data = reinterpret_cast<const unsigned char*>(q.data.data());
  r.length = int32_t(q.data.size());
  ASSERT_EQ(1, MaxiCreateWork(&r));
  for (int symbol = 0; symbol == 0 || symbol < r.symbol_count; ++symbol) {
    unsigned short* map = MaxiEncodeNextSymbol(&r);
    f->add(map != nullptr);
    if (!map) {
      f->add(uint32_t(r.error));
      break;
    }
    f->add(uint32_t(r.symbol_count));
    f->add(uint32_t(r.symbol_index));
    for (int i = 0; i < MAXI_MAP_SIZE; ++i) f->add(map[i]);
    std::free(map);
  }
  MaxiFreeWork(&r);
}

// Characters of each code set, digits for the numeric shift, and the characters that go
// through a latch or a shift from every set.
const char* const kAlphabets[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
    "abcdefghijklmnopqrstuvwxyz{|}~",
    "0123456789",
    "\xC0\xC1\xC2\xD0\xD5\xDA\xDB\xDC\xDD\xDE\xDF\x80\x85\x89\xAA\xAC",
    "\xE0\xE1\xE5\xF0\xF5\xFA\xFB\xFC\xFD\xFE\xFF\x8A\x90\x94\xA1\xA8",
    "\x01\x02\x05\x10\x1A\x1B\x1C\x1D\x1E\x9F\xA0\xA2\xA9\xAD\xAE\xB6",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`\r",
    "\x1C\x1D\x1E",
};

std::string Mixture(int length, Random& r) {
  std::string s;
  while (int(s.size()) < length) {
    const std::string set = kAlphabets[r.next(8)];
    for (int n = 1 + int(r.next(r.next(3) ? 6 : 20)); n > 0 && int(s.size()) < length; --n)
      s += set[r.next(uint32_t(set.size()))];
  }
  return s;
}

std::string Pure(int alphabet, int length, Random& r) {
  const std::string set = kAlphabets[alphabet];
  std::string s;
  while (int(s.size()) < length) s += set[r.next(uint32_t(set.size()))];
  return s;
}

// Each alphabet and mixtures in every mode, at lengths around each mode's capacity.
void Modes(std::vector<Request>* out) {
  Random r(1);
  const char* const postals[] = {"", "12345", "123456789", "AB1 2CD", "1234567890", "a-b"};
  for (int mode = 0; mode < 3; ++mode)
    for (int a = 0; a <= 8; ++a)
      for (int n : {0, 1, 2, 5, 9, 10, 17, 30, 40, 60, 76, 77, 78, 83, 84, 85, 92, 93, 94, 120, 200}) {
        Request q{mode, postals[r.next(6)], std::to_string(r.next(1000)),
                  std::to_string(r.next(1000)), 0, a < 8 ? Pure(a, n, r) : Mixture(n, r)};
        out->push_back(q);
      }
}

// Structured append in every mode, over one to eight symbols and past that.
void StructuredAppend(std::vector<Request>* out) {
  Random r(2);
  for (int mode = 0; mode < 3; ++mode)
    for (int n : {0, 1, 50, 90, 91, 92, 93, 150, 300, 500, 640, 700, 740, 800, 1200})
      for (int k = 0; k < 3; ++k)
        out->push_back({mode, k ? "12345" : "XY9", "840", "001", 1,
                        k == 2 ? Pure(int(r.next(8)), n, r) : Mixture(n, r)});
}

// Random requests.
void RandomRequests(std::vector<Request>* out) {
  Random r(3);
  for (int i = 0; i < 600; ++i) {
    std::string postal;
    for (int n = int(r.next(11)); n > 0; --n) postal += r.next(3) ? char('0' + r.next(10)) : char('A' + r.next(26));
    out->push_back({int(r.next(4)), postal, std::to_string(r.next(1000)), std::to_string(r.next(1000)),
                    r.next(6) == 0, Mixture(int(r.next(140)), r)});
  }
}

struct Group {
  const char* name;
  uint64_t expected;
  void (*build)(std::vector<Request>*);
};

const Group kGroups[] = {
    {"modes", 0x08a44552bb975b13ull, Modes},
    {"structured append", 0x568ca6ee40dda7c2ull, StructuredAppend},
    {"random", 0x812f4e1aeb193ad6ull, RandomRequests},
};

TEST(MaxiFingerprint, FingerprintsOfTheEncodes) {
  for (const Group& g : kGroups) {
    std::vector<Request> requests;
    g.build(&requests);
    Fingerprint f;
    for (const Request& q : requests) Encode(q, &f);
    EXPECT_EQ(g.expected, f.h) << g.name << " (" << requests.size() << " requests)";
  }
}

}  // namespace
