/*
 * Sets up a request and its work record by hand, calls MaxiAssembleCodewords and checks the
 * primary and secondary codewords it leaves in the buffer. Bypassing the encoder's own setup lets
 * a test pick mode, capacity, symbol index and carrier fields freely. The Reed-Solomon test needs
 * no expected codewords: it evaluates each finished block as a polynomial at the roots of the
 * code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "maxi_codewords.h"

namespace {

// A request whose work record is set up by hand, as the driver would for one symbol.
struct Fixture {
  MaxiRequest request{};
  MaxiWork work{};
  // request.data points into this string and request.work at the member above, so a copied Fixture
  // would still refer to the original.
  std::string data;

  Fixture(int mode, const std::string& message) : data(message) {
    work.mode = (int16_t)mode;
    // 93 is 9 primary plus 84 secondary codewords, 77 is 9 plus 68; in modes 2 and 3 the carrier
    // fields fill the primary, leaving 84.
    work.capacity = mode == 4 ? 93 : mode == 5 ? 77 : 84;
    work.state = MAXI_STATE_ENCODING;
    work.symbol_chars[0] = (int16_t)data.size();
    request.data = (const unsigned char*)data.data();
    request.length = (int)data.size();
    request.symbol_count = 1;
    request.work = &work;
  }
  void Carrier(const char* postal, int postalLength, int country, int service) {
    strcpy(work.postal_text, postal);
    work.postal_length = (int16_t)postalLength;
    work.country_value = (int16_t)country;
    work.service_value = (int16_t)service;
  }
  MaxiSymbolBuffer Assemble(int expected = 1) {
    // Not initialised: where a failure is expected the returned buffer must not be read.
    MaxiSymbolBuffer b;
    EXPECT_EQ(MaxiAssembleCodewords(&request, &b), expected);
    return b;
  }
};

std::vector<int> Primary(const MaxiSymbolBuffer& b) {
  return std::vector<int>(b.primary, b.primary + 10);
}

TEST(MaxiCarrierMessage, PacksPostalCountryAndService) {
  Fixture mode2(2, "ABC");
  mode2.Carrier("000012345", 5, 840, 1);
  // The fields go in low bits first. 12345 = 1 + 4*14 + 256*48, so P0 = 2 + 16*1 = 18, P1 = 14 and
  // P2 = 48. The length 5 is split into 1 (P5 = 16) and 1 (P6), and 840 ends as 18 in P7 and 3 in
  // P8, where service 1 adds 4.
  EXPECT_EQ(Primary(mode2.Assemble()), (std::vector<int>{18, 14, 48, 0, 0, 16, 1, 18, 7, 0}));

  Fixture mode3(3, "ABC");
  mode3.Carrier("AB1   ", 0, 276, 3);
  // The postal characters are packed last one first, with set A values A = 1, B = 2, 1 = 49 and
  // space = 32: P4 = 16*(2 mod 4) + 49/4 = 32 + 12 = 44.
  EXPECT_EQ(Primary(mode3.Assemble()), (std::vector<int>{3, 8, 8, 24, 44, 16, 0, 5, 13, 0}));
}

// A postal character outside set A enters as its marker; every codeword stays 6-bit.
TEST(MaxiCarrierMessage, KeepsCodewordsSixBitForForeignPostalCharacters) {
  Fixture f(3, "A");
  f.Carrier("abcdef", 0, 999, 999);
  MaxiSymbolBuffer b = f.Assemble();
  for (int i = 0; i < 20; ++i) EXPECT_LT(b.primary[i], 64) << i;
}

TEST(MaxiAssembly, EmptyMode4MessageIsAllPad) {
  Fixture f(4, "");
  MaxiSymbolBuffer b = f.Assemble();
  EXPECT_EQ(b.primary[0], 4);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(b.primary[i], 33) << i;
  for (int j = 0; j < 84; ++j) EXPECT_EQ(b.secondary[j], 33) << j;
}

// A message ending in set C gets a Latch A before its Pad; one ending in set B does not.
TEST(MaxiAssembly, LatchesBackToABeforePadOnlyFromCDE) {
  Fixture c(4, "\xC0\xC1\xC2\xC3");
  MaxiSymbolBuffer bc = c.Assemble();
  EXPECT_EQ(Primary(bc), (std::vector<int>{4, 60, 60, 0, 1, 2, 3, 58, 33, 33}));

  Fixture b(4, "abcd");
  MaxiSymbolBuffer bb = b.Assemble();
  EXPECT_EQ(Primary(bb), (std::vector<int>{4, 63, 1, 2, 3, 4, 33, 33, 33, 33}));
}

// Mode 4 and 5 messages run from P1 into the secondary data from its first position.
TEST(MaxiAssembly, MessageContinuesIntoSecondary) {
  Fixture f(5, "ABCDEFGHIJKL");
  MaxiSymbolBuffer b = f.Assemble();
  EXPECT_EQ(Primary(b), (std::vector<int>{5, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(b.secondary[0], 10);
  EXPECT_EQ(b.secondary[2], 12);
  EXPECT_EQ(b.secondary[3], 33);
  EXPECT_EQ(b.secondary[67], 33);
}

TEST(MaxiAssembly, TooLongFailsByCount) {
  // One more than the mode 4 capacity of 93; symbol_count alone decides which of the two errors
  // comes back.
  std::string many(94, 'A');
  Fixture single(4, many);
  single.Assemble(-MAXI_ERR_TOO_LONG);
  Fixture part(4, many);
  part.request.symbol_count = 2;
  part.Assemble(-MAXI_ERR_PART_TOO_LONG);
}

TEST(MaxiAssembly, StructuredAppendHeader) {
  Fixture m4(4, "AB");
  m4.request.symbol_count = 3;
  m4.request.symbol_index = 1;
  m4.work.capacity = 91;
  m4.work.symbol_start[1] = 0;
  m4.work.symbol_chars[1] = 2;
  // The header is a Pad, 33, and then 8 * index + count - 1: 8*1 + 2 = 10 here, and 8*2 + 2 = 18
  // for the third symbol below. Its two codewords are why capacity is 91 instead of 93.
  EXPECT_EQ(Primary(m4.Assemble()), (std::vector<int>{4, 33, 10, 1, 2, 33, 33, 33, 33, 33}));

  Fixture m2(2, "AB");
  m2.Carrier("000000000", 0, 0, 0);
  m2.request.symbol_count = 3;
  m2.request.symbol_index = 2;
  m2.work.capacity = 82;
  m2.work.symbol_start[2] = 0;
  m2.work.symbol_chars[2] = 2;
  MaxiSymbolBuffer b = m2.Assemble();
  // In mode 2 the primary is taken by the carrier fields, so the header opens the secondary data
  // instead.
  EXPECT_EQ(std::vector<int>(b.secondary, b.secondary + 5), (std::vector<int>{33, 18, 1, 2, 33}));
  EXPECT_EQ(b.secondary[83], 33);
}

// c(x) evaluated at a^i, the first codeword being the highest power.
int Evaluate(const std::vector<int>& c, int i) {
  int antilog[63];
  int v = 1;
  for (int k = 0; k < 63; ++k) {
    antilog[k] = v;
    v <<= 1;
    // Reduces by x^6 + x + 1: 32 doubled is 64, which becomes 64 ^ 0x43 = 3.
    if (v & 64) v ^= 0x43;
  }
  // Multiplies by adding logarithms, found by search. The 63 powers cover each nonzero field
  // element, so the search ends for values 1 to 63; zero has no logarithm and is handled first.
  auto mul = [&](int a, int b) {
    if (!a || !b) return 0;
    int la = 0, lb = 0;
    while (antilog[la] != a) ++la;
    while (antilog[lb] != b) ++lb;
    return antilog[(la + lb) % 63];
  };
  int acc = 0;
  // Horner's rule, where field addition is XOR.
  for (int x : c) acc = mul(acc, antilog[i % 63]) ^ x;
  return acc;
}

std::vector<int> Half(const MaxiSymbolBuffer& b, int parity) {
  std::vector<int> out;
  for (int j = parity; j < 124; j += 2) out.push_back(b.secondary[j]);
  return out;
}

// Each block, data then error correction, is a codeword: zero at a^1..a^n.
TEST(MaxiReedSolomon, EveryBlockVanishesAtItsRoots) {
  for (int mode : {2, 4, 5}) {
    Fixture f(mode, "Reed-Solomon over GF(64) 0123456789 abc \xC0\xE0");
    if (mode == 2) f.Carrier("000012345", 5, 840, 1);
    MaxiSymbolBuffer b = f.Assemble();
    std::vector<int> primary(b.primary, b.primary + 20);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Evaluate(primary, i), 0) << "primary " << i;
    // Per half: 34 + 28 codewords in mode 5, 42 + 20 in the others, 62 either way.
    int ec = mode == 5 ? 28 : 20;
    for (int parity = 0; parity < 2; ++parity) {
      std::vector<int> half = Half(b, parity);
      ASSERT_EQ(half.size(), 62u);
      for (int i = 1; i <= ec; ++i)
        EXPECT_EQ(Evaluate(half, i), 0) << "mode " << mode << " half " << parity << " root " << i;
    }
  }
}

}  // namespace
