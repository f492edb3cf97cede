// The encoder's Reed-Solomon and module map against plain references: tables built and freed
// for every block, and a map set bit by bit from the placement tables. The codewords and the
// maps must be the same for every block shape, every mode and structured append.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "galois.h"
#include "maxi_codewords.h"
#include "maxi_encoder.h"
#include "maxi_modulemap.h"

namespace {

// The error correction with its field tables and generator made for the call.
std::vector<unsigned short> ReferenceRs(const std::vector<unsigned short>& data, int ecCount) {
  const int fieldSize = 64, polynomial = 0x43;
  std::vector<unsigned short> logs(fieldSize), antilogs(fieldSize), gen(ecCount + 1);
  int value = 1;
  for (int k = 0; k < fieldSize - 1; ++k) {
    antilogs[k] = (unsigned short)value;
    logs[value] = (unsigned short)k;
    value <<= 1;
    if (value >= fieldSize) value ^= polynomial;
  }
  // a^63 is 1 again, so the last entry repeats the first.
  antilogs[fieldSize - 1] = 1;
  gen[0] = 1;
  // Multiplies the generator by (x + a^i) in each round, gen[j] being the coefficient of x^j. For
  // two codewords (x + 2)(x + 4) gives gen = {8, 6, 1}.
  for (int i = 1; i <= ecCount; ++i) {
    unsigned short root = antilogs[i % (fieldSize - 1)];
    gen[i] = gen[i - 1];
    // Runs downwards because gen[j - 1] must still hold its value from the previous round.
    for (int j = i - 1; j > 0; --j)
      gen[j] = gen[j - 1] ^ GfMultiply(gen[j], root, logs.data(), antilogs.data(), fieldSize);
    gen[0] = GfMultiply(gen[0], root, logs.data(), antilogs.data(), fieldSize);
  }
  // Remainder of the polynomial division, highest power first, kept as a shift register. With data
  // {1} and one error-correction codeword the feedback is 1 and ec becomes {2}; the block x + 2 is
  // zero at a = 2.
  std::vector<unsigned short> ec(ecCount, 0);
  for (unsigned short d : data) {
    unsigned short feedback = d ^ ec[0];
    for (int j = 0; j < ecCount - 1; ++j)
      ec[j] = ec[j + 1] ^ GfMultiply(feedback, gen[ecCount - 1 - j], logs.data(), antilogs.data(), fieldSize);
    ec[ecCount - 1] = GfMultiply(feedback, gen[0], logs.data(), antilogs.data(), fieldSize);
  }
  return ec;
}

std::vector<unsigned short> ReferenceMap(const unsigned short* primary, const unsigned short* secondary) {
  std::vector<unsigned short> map(MAXI_MAP_SIZE, 0);
  // Only sets modules, relying on the map starting at zero. Bit 0 stands for value 32, so the Pad
  // 33 darkens the first and last of its six positions.
  auto place = [&](const unsigned short* cw, int count, const unsigned char (*positions)[6][2]) {
    for (int i = 0; i < count; ++i)
      for (int bit = 0; bit < 6; ++bit)
        if (cw[i] & (32 >> bit)) map[MaxiRowStart(positions[i][bit][0]) + positions[i][bit][1]] = 1;
  };
  place(primary, 20, MaxiPrimaryPositions);
  place(secondary, 124, MaxiSecondaryPositions);
  for (const auto& m : MaxiOrientationModules) map[MaxiRowStart(m[0]) + m[1]] = 1;
  return map;
}

// Every block shape of the symbol (primary 10 + 10, secondary halves 42 + 20 and 34 + 28),
// and a few others, over pseudo-random data and the all-zero and all-63 blocks.
TEST(MaxiEncoderCompare, ReedSolomonAsTheReference) {
  const int shapes[][2] = {{10, 10}, {42, 20}, {34, 28}, {1, 1}, {5, 3}, {60, 2}};
  // A fixed seed makes each run use the same data, so a failing trial can be repeated.
  unsigned seed = 7;
  for (const auto& shape : shapes)
    for (int trial = 0; trial < 50; ++trial) {
      std::vector<unsigned short> data(shape[0]);
      for (unsigned short& d : data) {
        seed = seed * 1103515245 + 12345;
        // Takes bits 16 to 21 of the seed, since the low bits of such a generator repeat after
        // short periods.
        d = trial == 0 ? 0 : trial == 1 ? 63 : (seed >> 16) & 63;
      }
      std::vector<unsigned short> block(data);
      // 0xFFFF is no codeword, so an error-correction entry left unwritten, or read before it is
      // written, makes the comparison fail.
      block.resize(shape[0] + shape[1], 0xFFFF);
      ASSERT_EQ(MaxiRsEncode(block.data(), shape[0], shape[1], 64, 0x43), 1);
      // The data codewords must come through unchanged, as the encoder works in place.
      EXPECT_EQ(std::vector<unsigned short>(block.begin(), block.begin() + shape[0]), data);
      const std::vector<unsigned short> ec(block.begin() + shape[0], block.end());
      EXPECT_EQ(ec, ReferenceRs(data, shape[1]))
          << shape[0] << " + " << shape[1] << " trial " << trial;
    }
}

// One encoder run; postal matters for modeIndex 2 only, where its characters choose between mode 2
// and mode 3.
struct Symbols {
  int modeIndex;
  const char* postal;
  int structuredAppend;
  std::string message;
};

// Each symbol's map against the reference placement of its codewords, whose error correction
// is the reference's.
TEST(MaxiEncoderCompare, ModuleMapsAsTheReference) {
  // Digits, capitals, lower case, a semicolon and bytes of sets C and D alternate, which makes the
  // encoder change sets again and again. Runs of at least 400 characters also force several
  // symbols under structured append.
  std::string mixed;
  for (int i = 0; mixed.size() < 400; ++i)
    mixed += "Ref " + std::to_string(i * 7919) + " ab;\xC1\xE2 " + char('A' + i % 26);
  const Symbols cases[] = {
      {0, "", 0, ""},           {0, "", 0, mixed.substr(0, 60)}, {1, "", 0, mixed.substr(0, 50)},
      {2, "12345", 0, "ABC"},   {2, "AB1", 0, mixed.substr(0, 40)}, {0, "", 1, mixed},
      {1, "", 1, mixed.substr(0, 200)}, {2, "998877", 1, mixed.substr(0, 150)},
  };
  for (const Symbols& c : cases) {
    MaxiRequest request{};
    request.mode_index = (int16_t)c.modeIndex;
    request.service_class = "003";
    request.country_code = "276";
    request.postal_code = c.postal;
    request.structured_append = (int16_t)c.structuredAppend;
    request.data = reinterpret_cast<const unsigned char*>(c.message.data());
    request.length = int(c.message.size());
    ASSERT_EQ(MaxiCreateWork(&request), 1);
    // symbol_count is still 0 before the first call, which sets it, so the first pass has to be
    // let through on symbol == 0.
    for (int symbol = 0; symbol == 0 || symbol < request.symbol_count; ++symbol) {
      unsigned short* map = MaxiEncodeNextSymbol(&request);
      ASSERT_NE(map, nullptr) << c.message.size() << " symbol " << symbol;
      // The codewords of the symbol just made, assembled once more.
      MaxiSymbolBuffer buffer;
      // The encoder has already moved symbol_index on to the next symbol. It is put back to
      // assemble the same codewords again, then advanced so that the next call continues the
      // sequence.
      request.symbol_index = symbol;
      ASSERT_EQ(MaxiAssembleCodewords(&request, &buffer), 1);
      request.symbol_index = symbol + 1;
      // Data codewords per half; the 28 or 20 left of its 62 are error correction. The mode can be
      // read here because the first encoder call has set it.
      const int dataHalf = request.work->mode == 5 ? 34 : 42;
      // Only the data codewords come from the buffer. Error correction is recomputed by the
      // reference, so a wrong codeword from the encoder shows up as a differing map.
      std::vector<unsigned short> primary(buffer.primary, buffer.primary + 10);
      std::vector<unsigned short> ec = ReferenceRs(primary, 10);
      primary.insert(primary.end(), ec.begin(), ec.end());
      std::vector<unsigned short> halves[2];
      for (int parity = 0; parity < 2; ++parity) {
        for (int j = 0; j < dataHalf; ++j) halves[parity].push_back(buffer.secondary[2 * j + parity]);
        std::vector<unsigned short> hec = ReferenceRs(halves[parity], 62 - dataHalf);
        halves[parity].insert(halves[parity].end(), hec.begin(), hec.end());
      }
      std::vector<unsigned short> secondary(124);
      // Undoes the split: halves[0] goes to the even positions and halves[1] to the odd ones.
      for (int j = 0; j < 124; ++j) secondary[j] = halves[j % 2][j / 2];
      const std::vector<unsigned short> got(map, map + MAXI_MAP_SIZE);
      EXPECT_EQ(got, ReferenceMap(primary.data(), secondary.data()))
          << "mode index " << c.modeIndex << " length " << c.message.size() << " symbol " << symbol;
      // Each map is a separate malloc block owned by the caller, while the work record serves all
      // symbols and is freed after the loop.
      free(map);
    }
    MaxiFreeWork(&request);
  }
}

}  // namespace
