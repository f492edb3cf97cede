// Independent decoders read what BarCode.dll draws.
#include <gtest/gtest.h>

#include "decoder.h"
#include "linear_draw.h"

namespace {
struct Symbology {
  const char* name;
  int (*check)(long, char*);
  int (*draw)(long, char*);
  const char* zxingFormat;
  bool zbarReads;
  int charGap;  // ITF characters stand edge to edge, as strict readers expect
};

// Bars of 2 dots per narrow element at a 1:3 ratio, drawn with the calling protocol and each dot
// scaled to 2 pixels.
void ExpectDecodes(const Symbology& s, const std::string& data, const std::string& expected) {
  std::string buf = data + '\0';
  ASSERT_EQ(0, s.check(long(data.size()), &buf[0])) << data;
  DRAW_BAR r{};
  r.bar_height = 60;
  r.module_width = 2;
  r.narrow_bar = 2;
  r.wide_space = 6;
  r.wide_bar = 6;
  r.char_gap = s.charGap;
  Raster img = RenderBars(s.draw, data, r);
  std::string path = WriteImage(img, std::string(s.name) + "-" + std::to_string(std::hash<std::string>()(data)), 2, 20);
  auto results = ZxingRead(path, s.zxingFormat);
  ASSERT_EQ(1u, results.size()) << s.name << " " << data;
  EXPECT_EQ(expected, results[0].text) << s.name << " " << data;
  if (s.zbarReads) {
    EXPECT_EQ(expected, ZbarRead(path)) << s.name << " " << data;
  }
}
}  // namespace

TEST(LinearRoundTrip, Nw7) {
  const Symbology s{"nw7", check_nw7_string, draw_nw7, "Codabar", false, 2};
  // ZXing drops the start and stop characters.
  ExpectDecodes(s, "A1234B", "1234");
  ExpectDecodes(s, "C-$:/.+0987D", "-$:/.+0987");
  ExpectDecodes(s, "a40156t", "40156");
}

TEST(LinearRoundTrip, Code39) {
  const Symbology s{"code39", check_c39_string, draw_c39, "Code39", true, 2};
  ExpectDecodes(s, "ABC", "ABC");
  ExpectDecodes(s, "*CODE-39 $/+%.*", "CODE-39 $/+%.");
  ExpectDecodes(s, "0123456789", "0123456789");
}

TEST(LinearRoundTrip, Itf) {
  const Symbology s{"itf", check_itf_string, draw_itf, "ITF", true, 0};
  ExpectDecodes(s, "123456", "123456");
  ExpectDecodes(s, "12345", "012345");
  ExpectDecodes(s, "00998877665544", "00998877665544");
}
