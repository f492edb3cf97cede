// Independent decoders read what BarCode.dll draws.
#include <gtest/gtest.h>

#include "decoder.h"
#include "linear_draw.h"
#include "module_runs.h"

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

// A host that calls the library with the presets' record (a character gap of one narrow unit)
// gets symbols that the strict readers read: ITF pairs stand edge to edge.
TEST(LinearRoundTrip, ItfWithThePresetsGap) {
  struct Preset {
    int narrow, wide, gap;
  } presets[] = {{2, 4, 2}, {2, 6, 2}, {4, 10, 4}};  // 1:2, 1:3, 2:5 at m = 2
  for (const Preset& p : presets) {
    DRAW_BAR r{};
    r.bar_height = 60;
    r.module_width = p.narrow, r.narrow_bar = p.narrow;
    r.wide_space = p.wide, r.wide_bar = p.wide;
    r.char_gap = p.gap;
    const Raster img = RenderBars(draw_itf, "123456", r);
    const std::string path = WriteImage(img, "itf-preset-" + std::to_string(p.wide), 2, 20);
    auto results = ZxingRead(path, "ITF");
    ASSERT_EQ(1u, results.size()) << p.wide;
    EXPECT_EQ("123456", results[0].text) << p.wide;
    EXPECT_EQ("123456", ZbarRead(path)) << p.wide;
  }
}

// EAN/UPC, Code 93, Code 128 and EAN-128 drawn at 2 dots per module, guards extended.
namespace {
struct ModuleCase {
  std::string data;
  std::string expected;  // the decoded content bytes
};

std::string ReadBack(int (*draw)(long, char*), const std::string& data, const std::string& name,
                     const char* format, const std::string& options = "",
                     ZxingResult* result = nullptr, std::string* imagePath = nullptr) {
  DRAW_BAR r{};
  r.bar_height = 60;
  r.module_width = 2;
  r.guard_extend = 1;
  const Raster img = RenderWithGuards(draw, data, r);
  const std::string path =
      WriteImage(img, name + "-" + std::to_string(std::hash<std::string>()(data)), 2, 24);
  if (imagePath) *imagePath = path;
  auto results = ZxingRead(path, format, options);
  if (results.size() != 1) return "<" + std::to_string(results.size()) + " results>";
  if (result) *result = results[0];
  return results[0].bytes;
}

std::string ZbarReadBack(int (*draw)(long, char*), const std::string& data, const std::string& name) {
  std::string path;
  ReadBack(draw, data, name, "", "", nullptr, &path);
  return ZbarRead(path);
}

int DrawC93(long length, char* data) { return draw_c93(check_c93_string(length, data), length, data); }
}  // namespace

TEST(LinearRoundTrip, EanAndUpc) {
  struct Case {
    int (*draw)(long, char*);
    const char* format;
    const char* data;
    const char* expected;
  } cases[] = {
      {draw_jan13, "EAN-13", "490123456789", "4901234567894"},
      {draw_jan13, "EAN-13", "4901234567894", "4901234567894"},
      {draw_jan13, "EAN-13", "90123456789", "0901234567898"},
      {draw_jan13, "EAN-13", "9784101092058", "9784101092058"},
      {draw_jan8, "EAN-8", "4901234", "49012347"},
      {draw_jan8, "EAN-8", "96385074", "96385074"},
      {draw_upca, "UPC-A", "036000291452", "036000291452"},
      // Zero suppression by the last digit (0-2, 3, 4, 5-9), number systems 0 and 1.
      {draw_upce, "UPC-E", "123456", "01234565"},
      {draw_upce, "UPC-E", "0654321", "06543217"},
      {draw_upce, "UPC-E", "0123453", "01234531"},
      {draw_upce, "UPC-E", "0123444", "01234446"},
      {draw_upce, "UPC-E", "01234565", "01234565"},
      {draw_upce, "UPC-E", "1123456", "11234562"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ReadBack(c.draw, c.data, "ean", c.format)) << c.data;
  // zbar reads EAN-13 and EAN-8 as well.
  EXPECT_EQ("4901234567894", ZbarReadBack(draw_jan13, "490123456789", "ean-zbar"));
  EXPECT_EQ("49012347", ZbarReadBack(draw_jan8, "4901234", "ean-zbar"));
}

TEST(LinearRoundTrip, UpcACompletedByItsCheck) {
  for (const ModuleCase& c : {ModuleCase{"03600029145", "036000291452"},
                              ModuleCase{"012345678905", "123456789050"}}) {
    char buf[16] = {};
    c.data.copy(buf, c.data.size());
    ASSERT_EQ(0, check_upca_string(long(c.data.size()), buf));
    EXPECT_EQ(c.expected, ReadBack(draw_upca, buf, "upca", "UPC-A")) << c.data;
  }
}

TEST(LinearRoundTrip, Code93) {
  const ModuleCase cases[] = {
      {"TEST93", "TEST93"},
      {"abc", "abc"},
      {"Code 93: full ASCII!", "Code 93: full ASCII!"},
      {"$%+/-. *", "$%+/-. *"},
      {"A$B%C+D/E", "A$B%C+D/E"},
      {std::string("\x01\x1F\x7F@[`{~", 9), std::string("\x01\x1F\x7F@[`{~", 9)},
  };
  for (const ModuleCase& c : cases) EXPECT_EQ(c.expected, ReadBack(DrawC93, c.data, "c93", "Code93")) << c.data;
  EXPECT_EQ("TEST93", ZbarReadBack(DrawC93, "TEST93", "c93-zbar"));
}

TEST(LinearRoundTrip, Code128EscapesAndCodeSets) {
  const ModuleCase cases[] = {
      {"ABC", "ABC"},
      {"Hello, world~", "Hello, world~"},
      {">I1234", "1234"},                                // Start C
      {">I123", "0123"},                                 // an odd run: its first digit alone
      {">H>Jx", ">x"},                                   // Start B and a literal ">"
      {">GAB>!>\x3F", std::string("AB\x01\x1F", 4)},     // Start A with control characters
      {">GA>Bc>!D", "Ac\x01" "D"},                       // SHIFT to B for one character
      {"a>B>!b", "a\x01" "b"},                           // SHIFT to A for one character
      {"AB>C123456>DCD", "AB123456CD"},                  // CODE C, CODE B
      {"ab>E>!>DCD", "ab\x01" "CD"},                     // CODE A, CODE B
      {">I12D34", "1234"},                               // a plain D in set C is CODE B
      {">I12E>!", "12\x01"},
      {"A>Da", "A\xE1"},                                 // FNC4 in set B
      {">GA>EB", "A\xC2"},                               // FNC4 in set A
      {"A>?", "A\x7F"},                                  // DEL in set B
      {"AB>FCD", "AB\x1D" "CD"},                         // FNC1 inside the data reads as GS
  };
  for (const ModuleCase& c : cases)
    EXPECT_EQ(c.expected, ReadBack(draw_c128, c.data, "c128", "Code128")) << c.data;
  EXPECT_EQ("AB123456CD", ZbarReadBack(draw_c128, "AB>C123456>DCD", "c128-zbar"));
}

TEST(LinearRoundTrip, Gs1ThroughFnc1) {
  ZxingResult r;
  EXPECT_EQ("0112345678901231", ReadBack(draw_c128, ">I>F0112345678901231", "c128-gs1", "Code128", "", &r));
  EXPECT_EQ("]C1", r.fields["Identifier"]) << "FNC1 in first place marks GS1 data";
  EXPECT_EQ("00123456789012345675", ReadBack(draw_u128, "12345678901234567", "u128", "Code128", "", &r));
  EXPECT_EQ("]C1", r.fields["Identifier"]);
  EXPECT_EQ("00049012345678901230",
            ReadBack(draw_u128, "04901234567890123", "u128", "Code128", "", &r));
  EXPECT_EQ("]C1", r.fields["Identifier"]);
}
