// What the kit's operations accept and refuse, and that a refused value leaves the previous one.
#include <functional>

#include <gtest/gtest.h>

#include "kit_run.h"

namespace {

struct SetterCase {
  const char* call;
  std::function<short()> run;
  short expected;
};

class KitAcceptance : public ::testing::TestWithParam<SetterCase> {};

Pdf417Stream g_stream;
unsigned char g_buffer[4];

const SetterCase kSetterCases[] = {
    {"SetByteMode(0)", [] { return Pdf417SetByteMode(0); }, 1},
    {"SetByteMode(7)", [] { return Pdf417SetByteMode(7); }, 1},
    {"SetSymbolKind(0)", [] { return Pdf417SetSymbolKind(0); }, 1},
    {"SetSymbolKind(1)", [] { return Pdf417SetSymbolKind(1); }, 1},
    {"SetSymbolKind(5)", [] { return Pdf417SetSymbolKind(5); }, 0},
    {"SetSymbolKind(-1)", [] { return Pdf417SetSymbolKind(-1); }, 0},
    {"SetEccLevel(0)", [] { return Pdf417SetEccLevel(0); }, 1},
    {"SetEccLevel(8)", [] { return Pdf417SetEccLevel(8); }, 1},
    {"SetEccLevel(9)", [] { return Pdf417SetEccLevel(9); }, 0},
    {"SetEccLevel(-1)", [] { return Pdf417SetEccLevel(-1); }, 0},
    {"SetAspectRatio(1:2)", [] { return Pdf417SetAspectRatio("1:2"); }, 1},
    {"SetAspectRatio(100:100)", [] { return Pdf417SetAspectRatio("100:100"); }, 1},
    {"SetAspectRatio(0:2)", [] { return Pdf417SetAspectRatio("0:2"); }, 0},
    {"SetAspectRatio(1:101)", [] { return Pdf417SetAspectRatio("1:101"); }, 0},
    {"SetAspectRatio(1:)", [] { return Pdf417SetAspectRatio("1:"); }, 0},
    {"SetAspectRatio(1-2)", [] { return Pdf417SetAspectRatio("1-2"); }, 0},
    {"SetAspectRatio(1:2x)", [] { return Pdf417SetAspectRatio("1:2x"); }, 0},
    {"SetAspectRatio( 1:2)", [] { return Pdf417SetAspectRatio(" 1:2"); }, 0},
    {"SetAspectRatio(null)", [] { return Pdf417SetAspectRatio(nullptr); }, 0},
    {"SetSizeMode(0)", [] { return Pdf417SetSizeMode(0); }, 1},
    {"SetSizeMode(1)", [] { return Pdf417SetSizeMode(1); }, 1},
    {"SetSizeMode(2)", [] { return Pdf417SetSizeMode(2); }, 0},
    {"SetRowsColumns(0,0)", [] { return Pdf417SetRowsColumns(0, 0); }, 1},
    {"SetRowsColumns(3,0)", [] { return Pdf417SetRowsColumns(3, 0); }, 1},
    {"SetRowsColumns(90,0)", [] { return Pdf417SetRowsColumns(90, 0); }, 1},
    {"SetRowsColumns(0,30)", [] { return Pdf417SetRowsColumns(0, 30); }, 1},
    {"SetRowsColumns(58,16)", [] { return Pdf417SetRowsColumns(58, 16); }, 1},
    {"SetRowsColumns(30,30)", [] { return Pdf417SetRowsColumns(30, 30); }, 1},
    {"SetRowsColumns(31,30) product 930", [] { return Pdf417SetRowsColumns(31, 30); }, 0},
    {"SetRowsColumns(1,5)", [] { return Pdf417SetRowsColumns(1, 5); }, 0},
    {"SetRowsColumns(2,5)", [] { return Pdf417SetRowsColumns(2, 5); }, 0},
    {"SetRowsColumns(91,1)", [] { return Pdf417SetRowsColumns(91, 1); }, 0},
    {"SetRowsColumns(10,31)", [] { return Pdf417SetRowsColumns(10, 31); }, 0},
    {"SetRowsColumns(10,-1)", [] { return Pdf417SetRowsColumns(10, -1); }, 0},
    {"SetRowsColumns(-3,5)", [] { return Pdf417SetRowsColumns(-3, 5); }, 0},
    {"SetModuleRatio(9:3)", [] { return Pdf417SetModuleRatio("9:3"); }, 1},
    {"SetModuleRatio(25:25)", [] { return Pdf417SetModuleRatio("25:25"); }, 1},
    {"SetModuleRatio(26:1)", [] { return Pdf417SetModuleRatio("26:1"); }, 0},
    {"SetModuleRatio(1:26)", [] { return Pdf417SetModuleRatio("1:26"); }, 0},
    {"SetModuleRatio(100:3)", [] { return Pdf417SetModuleRatio("100:3"); }, 0},
    {"SetModuleRatio(9:0)", [] { return Pdf417SetModuleRatio("9:0"); }, 0},
    {"SetModuleRatio(3)", [] { return Pdf417SetModuleRatio("3"); }, 0},
    {"SetModuleRatio(null)", [] { return Pdf417SetModuleRatio(nullptr); }, 0},
    {"SelectDibOutput(0,0)", [] { return Pdf417SelectDibOutput(0, 0); }, 1},
    {"SelectDibOutput(20,768)", [] { return Pdf417SelectDibOutput(20, 768); }, 1},
    {"SelectDibOutput(3,1) file header", [] { return Pdf417SelectDibOutput(3, 1); }, 1},
    {"SelectDibOutput(21,0)", [] { return Pdf417SelectDibOutput(21, 0); }, 0},
    {"SelectDibOutput(65535,0)", [] { return Pdf417SelectDibOutput(65535, 0); }, 0},
    {"SelectDibOutput(3,1024)", [] { return Pdf417SelectDibOutput(3, 1024); }, 0},
    {"SelectDibOutput(3,2)", [] { return Pdf417SelectDibOutput(3, 2); }, 0},
    {"OpenMemoryStream(input)", [] { return Pdf417OpenMemoryStream(&g_stream, 1, g_buffer); }, 1},
    {"OpenMemoryStream(output)", [] { return Pdf417OpenMemoryStream(&g_stream, 2, g_buffer); }, 1},
    {"OpenMemoryStream(direction 3)", [] { return Pdf417OpenMemoryStream(&g_stream, 3, g_buffer); }, 0},
    {"OpenMemoryStream(no buffer)", [] { return Pdf417OpenMemoryStream(&g_stream, 1, nullptr); }, 0},
    {"OpenMemoryStream(no record)", [] { return Pdf417OpenMemoryStream(nullptr, 1, g_buffer); }, 0},
};

TEST_P(KitAcceptance, ReturnsOneWhenAcceptedAndZeroWhenRefused) {
  Pdf417ResetParameters();
  EXPECT_EQ(GetParam().expected, GetParam().run()) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(Setters, KitAcceptance, ::testing::ValuesIn(kSetterCases));

// Encodes data with the parameters set so far and returns the size record.
Pdf417SizeInfo EncodeNow(const std::string& data) {
  std::string copy = data + '\0';
  Pdf417Stream in{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, &copy[0]);
  Pdf417Encode(&in, long(data.size()));
  Pdf417SizeInfo info{};
  Pdf417QuerySize(&info);
  return info;
}

TEST(KitRefusals, KeepThePreviousValue) {
  Pdf417ResetParameters();
  Pdf417SelectDibOutput(2, 0);
  ASSERT_EQ(1, Pdf417SetEccLevel(4));
  ASSERT_EQ(0, Pdf417SetEccLevel(9));
  ASSERT_EQ(1, Pdf417SetSymbolKind(1));
  ASSERT_EQ(0, Pdf417SetSymbolKind(2));
  ASSERT_EQ(1, Pdf417SetModuleRatio("5:1"));
  ASSERT_EQ(0, Pdf417SetModuleRatio("100:1"));
  ASSERT_EQ(1, Pdf417SetSizeMode(0));
  ASSERT_EQ(1, Pdf417SetRowsColumns(10, 4));
  ASSERT_EQ(0, Pdf417SetRowsColumns(2, 4));
  ASSERT_EQ(0, Pdf417SelectDibOutput(21, 256));
  Pdf417SizeInfo info = EncodeNow("KEEP");
  EXPECT_EQ(4, info.eccLevel);
  EXPECT_EQ(1, info.kind);
  EXPECT_EQ(10, info.rows);
  EXPECT_EQ(4, info.columns);
  EXPECT_EQ((17 * 4 + 35) * 2, info.width);  // scale 2, no turn
  EXPECT_EQ(10 * 10, info.height);           // rows 5 : 1 of 2 pixels
}

TEST(KitRefusals, ARefusedShapeInSizeMode0LeavesFiftyEightBySixteen) {
  Pdf417ResetParameters();
  Pdf417SelectDibOutput(1, 0);
  Pdf417SetSizeMode(0);
  ASSERT_EQ(0, Pdf417SetRowsColumns(40, 30));
  Pdf417SizeInfo info = EncodeNow("DEFAULT SHAPE");
  EXPECT_EQ(58, info.rows);
  EXPECT_EQ(16, info.columns);
}

TEST(KitReset, RestoresEveryDefault) {
  Pdf417SetEccLevel(7);
  Pdf417SetSymbolKind(1);
  Pdf417SetModuleRatio("1:1");
  Pdf417SetSizeMode(0);
  Pdf417SelectDibOutput(4, 768);
  Pdf417ResetParameters();
  EXPECT_EQ(0, EncodeNow("X").bytes) << "no output after a reset";
  Pdf417SelectDibOutput(1, 0);
  Pdf417SizeInfo info = EncodeNow("RESET");
  EXPECT_EQ(2, info.eccLevel) << "the recommended level for a few codewords";
  EXPECT_EQ(0, info.kind);
  EXPECT_EQ(info.rows * 3, info.height) << "module proportion 3:1";
  EXPECT_EQ(17 * info.columns + 69, info.width);
}

TEST(KitEncode, RefusesAStreamThatIsNoInput) {
  Pdf417ResetParameters();
  Pdf417SelectDibOutput(1, 0);
  unsigned char buffer[8] = "ABC";
  Pdf417Stream out{};
  Pdf417OpenMemoryStream(&out, PDF417_STREAM_OUTPUT, buffer);
  EXPECT_EQ(-1, Pdf417Encode(&out, 3));
  EXPECT_EQ(-1, Pdf417Encode(nullptr, 3));
  Pdf417Stream in{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, buffer);
  EXPECT_EQ(-1, Pdf417Encode(&in, -1));
  Pdf417SizeInfo info{};
  EXPECT_EQ(0, Pdf417QuerySize(&info));
  EXPECT_EQ(0, info.bytes);
}

TEST(KitEncode, ReadsTheInputStreamFromItsPosition) {
  Pdf417ResetParameters();
  Pdf417SelectDibOutput(1, 0);
  unsigned char buffer[] = "AAAAAABBBBBB";
  Pdf417Stream in{};
  Pdf417OpenMemoryStream(&in, PDF417_STREAM_INPUT, buffer);
  ASSERT_EQ(1, Pdf417Encode(&in, 6));
  EXPECT_EQ(6, in.position);
  ASSERT_EQ(1, Pdf417Encode(&in, 6));
  Pdf417SizeInfo info{};
  Pdf417QuerySize(&info);
  std::vector<unsigned char> dib(size_t(info.bytes) + 48);
  Pdf417Stream out{};
  Pdf417OpenMemoryStream(&out, PDF417_STREAM_OUTPUT, dib.data());
  long count = 0;
  ASSERT_EQ(0, Pdf417Render(&out, &count));
  EXPECT_EQ(info.bytes, count);
  EXPECT_EQ("BBBBBB", DecodeKitImage(RasterFromKitDib(dib), "stream_position", 2));
}

}  // namespace
