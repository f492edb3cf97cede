/*
 * Drives the MaxiCode encoder through its request interface and checks the chosen mode, the
 * carrier fields, the split into symbols and the error numbers, leaving the contents of the maps
 * alone. A Request creates its work record when built and frees it when destroyed; in between,
 * Next encodes one symbol per call. The tests then read the work record after a success, or the
 * error number after a refusal.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "maxi_encoder.h"

namespace {

// r.data points into the data member, so the object must stay where it was built and data must not
// change while symbols are still to come.
struct Request {
  MaxiRequest r{};
  std::string data;
  Request(int modeIndex, const std::string& message, const char* postal = "",
          int structuredAppend = 0)
      : data(message) {
    r.mode_index = (int16_t)modeIndex;
    r.service_class = "001";
    r.country_code = "840";
    r.postal_code = postal;
    r.structured_append = (int16_t)structuredAppend;
    r.data = (const unsigned char*)data.data();
    r.length = (int)data.size();
    r.error = -1;
    EXPECT_EQ(MaxiCreateWork(&r), 1);
  }
  ~Request() { MaxiFreeWork(&r); }
  // One symbol; true when a map came back.
  bool Next() {
    unsigned short* map = MaxiEncodeNextSymbol(&r);
    free(map);
    return map != nullptr;
  }
};

struct PostalCase {
  const char* postal;
  int mode;
  std::string text;
  int length;
};

TEST(MaxiSetUp, PostalCodeChoosesModeAndText) {
  const PostalCase cases[] = {
      {"", 2, "000000000", 0},
      {"12345", 2, "000012345", 5},
      {"012345", 2, "000012345", 6},
      {"123456789", 2, "123456789", 9},
      {"AB1", 3, "AB1   ", 0},
      {"ABCDEFGH", 3, "ABCDEFGH", 0},
      // Only nine characters fit the field; the rest is ignored.
      {"1234567890", 2, "123456789", 9},
      {"ABCDEFGHIJK", 3, "ABCDEFGHI", 0},
  };
  for (const PostalCase& c : cases) {
    // Mode index 2 goes in for every row; the postal code alone settles the mode. Empty or all
    // digits gives 2, a letter gives 3.
    Request q(2, "ABC", c.postal);
    ASSERT_TRUE(q.Next()) << c.postal;
    EXPECT_EQ(q.r.work->mode, c.mode) << c.postal;
    EXPECT_EQ(std::string(q.r.work->postal_text), c.text) << c.postal;
    // The zero lengths in the mode 3 rows are fillers and are not compared.
    if (c.mode == 2) {
      EXPECT_EQ(q.r.work->postal_length, c.length) << c.postal;
    }
    EXPECT_EQ(q.r.work->service_value, 1);
    EXPECT_EQ(q.r.work->country_value, 840);
  }
}

TEST(MaxiSetUp, CapacityDecidesFit) {
  // Each A costs one codeword, so the length of the message is its codeword count: 93 fit mode
  // index 0 and 94 do not.
  std::string fills93(93, 'A');
  struct {
    int modeIndex;
    std::string data;
    bool fits;
  } cases[] = {
      {0, fills93, true}, {1, fills93, false}, {0, fills93 + "A", false},
      {2, std::string(84, 'A'), true}, {2, std::string(85, 'A'), false},
      {1, std::string(77, 'A'), true},
  };
  for (auto& c : cases) {
    Request q(c.modeIndex, c.data);
    EXPECT_EQ(q.Next(), c.fits) << c.modeIndex << " " << c.data.size();
    if (!c.fits) {
      EXPECT_EQ(q.r.error, MAXI_ERR_TOO_LONG);
      EXPECT_EQ(q.r.work, nullptr);
    }
  }
}

TEST(MaxiSetUp, RejectsBadModeAndLength) {
  Request mode(3, "ABC");
  EXPECT_FALSE(mode.Next());
  EXPECT_EQ(mode.r.error, MAXI_ERR_BAD_MODE);

  Request negative(0, "ABC");
  // Set after the work record exists, so the refusal has to come from the encode call.
  negative.r.length = -1;
  EXPECT_FALSE(negative.Next());
  EXPECT_EQ(negative.r.error, MAXI_ERR_TOO_LONG);

  // 65536 would wrap to 0 in 16 bits and pass as an empty message.
  std::string huge(65536, 'A');
  Request wrap(0, huge);
  EXPECT_FALSE(wrap.Next());
  EXPECT_EQ(wrap.r.error, MAXI_ERR_TOO_LONG);
}

TEST(MaxiStructuredAppend, SplitsAndCounts) {
  Request one(0, "FITS IN ONE", "", 1);
  ASSERT_TRUE(one.Next());
  EXPECT_EQ(one.r.symbol_count, 1);
  // A message that fits one symbol keeps all 93 codewords although structured append was asked
  // for.
  EXPECT_EQ(one.r.work->capacity, 93);

  Request eight(0, std::string(8 * 91, 'A'), "", 1);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(eight.Next()) << i;
  EXPECT_EQ(eight.r.symbol_count, 8);
  EXPECT_EQ(eight.r.symbol_index, 8);
  // Once split, two codewords of each symbol go to the append header: 93 - 2 = 91.
  EXPECT_EQ(eight.r.work->capacity, 91);
  EXPECT_EQ(eight.r.work->symbol_start[7], 7 * 91);
  // Asking past the last symbol must not read beyond the split.
  EXPECT_FALSE(eight.Next());
  EXPECT_EQ(eight.r.error, MAXI_ERR_FINISHED);
  EXPECT_EQ(eight.r.work, nullptr);

  // 729 characters are one more than eight symbols of 91 hold.
  Request nine(0, std::string(8 * 91 + 1, 'A'), "", 1);
  EXPECT_FALSE(nine.Next());
  EXPECT_EQ(nine.r.error, MAXI_ERR_TOO_MANY_SYMBOLS);

  Request empty(0, "", "", 1);
  EXPECT_FALSE(empty.Next());
  EXPECT_EQ(empty.r.error, MAXI_ERR_EMPTY_APPEND);
  EXPECT_EQ(empty.r.work, nullptr);
  MaxiFreeWork(&empty.r);  // harmless with no work record
}

TEST(MaxiStructuredAppend, FinishedWorkRecordRefuses) {
  Request q(0, "ABC");
  // Set by hand before any symbol is made, so the state alone must cause the refusal.
  q.r.work->state = MAXI_STATE_FINISHED;
  EXPECT_FALSE(q.Next());
  EXPECT_EQ(q.r.error, MAXI_ERR_FINISHED);
}

}  // namespace
