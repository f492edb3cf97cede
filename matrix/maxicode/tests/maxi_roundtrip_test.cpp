// The encoder's module maps, pictured by the test renderer, read back by ZXingReader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "decoder.h"
#include "maxi_encoder.h"
#include "maxi_test_render.h"

namespace {

struct Symbols {
  std::vector<ZxingResult> reads;  // one per symbol, empty entries when nothing was read
  int error = -1;
};

Symbols EncodeAndRead(int modeIndex, const std::string& data, const char* postal = "",
                      int structuredAppend = 0, const char* service = "001",
                      const char* country = "840") {
  static int serial = 0;
  Symbols out;
  MaxiRequest r{};
  r.mode_index = (int16_t)modeIndex;
  r.service_class = service;
  r.country_code = country;
  r.postal_code = postal;
  r.structured_append = (int16_t)structuredAppend;
  r.data = (const unsigned char*)data.data();
  r.length = (int)data.size();
  if (!MaxiCreateWork(&r)) return out;
  do {
    unsigned short* map = MaxiEncodeNextSymbol(&r);
    if (!map) {
      out.error = r.error;
      break;
    }
    std::string path =
        WriteImage(MaxiTestRaster(map), "maxi_rt_" + std::to_string(serial++), 2);
    free(map);
    std::vector<ZxingResult> res = ZxingRead(path, "MaxiCode");
    out.reads.push_back(res.size() == 1 ? res[0] : ZxingResult{});
  } while (r.symbol_index < r.symbol_count);
  MaxiFreeWork(&r);
  return out;
}

std::string Range(int from, int to) {
  std::string s;
  for (int c = from; c < to; ++c) s += char(c);
  return s;
}

const char kGS = '\x1D';

TEST(MaxiRoundTrip, Modes4And5) {
  const std::string messages[] = {
      // No empty message: its Pad Pad start reads as a structured-append header to the decoder.
      // No CR after set A either: this decoder reads set A value 0 as LF (zxing issue 1543).
      "Hello MaxiCode 123456789 abc",
      "mixed: a\xC0" "A\xE0\x01" "b!;{}~\x7F\x1C\x1D\x1E 0123456789012345678 end",
      "\xC0\xC1\xC2\xC3\xC4;\xE0\xE1\xE2\xE3!\x01\x02\x03\x04\x05" "abcDEFGHijk",
  };
  for (int modeIndex : {0, 1}) {
    for (const std::string& m : messages) {
      Symbols s = EncodeAndRead(modeIndex, m);
      ASSERT_EQ(s.reads.size(), 1u) << m;
      EXPECT_EQ(s.reads[0].bytes, m) << "mode index " << modeIndex;
      EXPECT_EQ(s.reads[0].fields["EC Level"], modeIndex == 0 ? "4" : "5");
      EXPECT_EQ(s.reads[0].fields.count("Structured Append"), 0u);
    }
  }
}

// The decoder puts postal code, country code and service class in front of the message.
TEST(MaxiRoundTrip, CarrierMessageOfModes2And3) {
  struct {
    const char* postal;
    const char* service;
    const char* country;
    const char* mode;
    std::string prefix;
  } cases[] = {
      {"12345", "001", "840", "2", "12345"},
      {"123456789", "999", "276", "2", "123456789"},
      {"012345", "1", "0", "2", "012345"},
      {"A1B2C", "001", "840", "3", "A1B2C "},
      {"ABCDEF", "123", "999", "3", "ABCDEF"},
  };
  for (auto& c : cases) {
    Symbols s = EncodeAndRead(2, "Message", c.postal, 0, c.service, c.country);
    ASSERT_EQ(s.reads.size(), 1u);
    char tail[16];
    snprintf(tail, sizeof tail, "%c%03d%c%03d%c", kGS, atoi(c.country), kGS, atoi(c.service),
             kGS);
    EXPECT_EQ(s.reads[0].bytes, c.prefix + tail + "Message") << c.postal;
    EXPECT_EQ(s.reads[0].fields["EC Level"], c.mode) << c.postal;
  }
}

// All 256 byte values, 32 consecutive ones per symbol: every code set, its shifts and lock-ins.
TEST(MaxiRoundTrip, EveryByteValue) {
  for (int from = 0; from < 256; from += 32) {
    std::string m = Range(from, from + 32);
    Symbols s = EncodeAndRead(0, m);
    ASSERT_EQ(s.reads.size(), 1u);
    EXPECT_EQ(s.reads[0].bytes, m) << "bytes from " << from;
  }
}

// Messages that fill the symbol's message codewords exactly: no Latch A, no Pad.
TEST(MaxiRoundTrip, MessagesAtCapacity) {
  struct {
    int modeIndex;
    const char* postal;
    std::string message;
  } cases[] = {
      {0, "", std::string(138, '7')},     // 15 numeric shifts and 3 digits: 93 codewords
      {0, "", std::string(91, '\xDA')},   // Lock-in C and 91 values
      {1, "", std::string(77, 'Z')},
      {1, "", "x" + std::string(75, 'y')},  // Latch B and 76 values
      {2, "12345", std::string(83, 'a')},
      {2, "AB12", std::string(84, '.')},
  };
  for (auto& c : cases) {
    Symbols s = EncodeAndRead(c.modeIndex, c.message, c.postal);
    ASSERT_EQ(s.reads.size(), 1u) << c.message;
    const std::string& got = s.reads[0].bytes;
    ASSERT_GE(got.size(), c.message.size());
    EXPECT_EQ(got.substr(got.size() - c.message.size()), c.message);
  }
  EXPECT_EQ(EncodeAndRead(0, std::string(139, '7')).error, MAXI_ERR_TOO_LONG);
}

TEST(MaxiRoundTrip, StructuredAppend) {
  std::string message;
  for (int i = 0; message.size() < 400; ++i)
    message += "Part " + std::to_string(i) + " \xC0\xE1 lower case; ";
  struct {
    int modeIndex;
    const char* postal;
  } cases[] = {{0, ""}, {1, ""}, {2, "12345"}};
  for (auto& c : cases) {
    Symbols s = EncodeAndRead(c.modeIndex, message, c.postal, 1);
    ASSERT_GT(s.reads.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < s.reads.size(); ++i) {
      EXPECT_EQ(s.reads[i].fields["Structured Append"],
                "symbol " + std::to_string(i + 1) + " of " + std::to_string(s.reads.size()) +
                    " (parity/id: '')");
      std::string bytes = s.reads[i].bytes;
      if (c.modeIndex == 2) {
        std::string prefix = std::string("12345") + kGS + "840" + kGS + "001" + kGS;
        ASSERT_EQ(bytes.substr(0, prefix.size()), prefix);
        bytes = bytes.substr(prefix.size());
      }
      joined += bytes;
    }
    EXPECT_EQ(joined, message) << "mode index " << c.modeIndex;
  }
}

}  // namespace
