// QR through the symbol object: the level clamps, the measured size, the printer command, the
// blank area of a failed encode, the turn of ROTATION, and ZXingReader reading what Render drew
// at every Model 2 and Micro QR version and level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder.h"
#include "qr_encoder.h"
#include "qr_tables.h"
#include "symbol_fixture.h"

namespace {

struct Qr {
  SymbolUnderTest t;
  Qr(const std::string& data, int model, int inputMode, int level, int cell = 1, int rotation = 0)
      : t(BarcodeQr, data) {
    SymbolSettings& s = t.sym.m_settings;
    s.PARAM1 = cell;
    s.PARAM7 = model;
    s.PARAM8 = inputMode;
    s.QRLEVEL = level;
    s.ROTATION = rotation;
  }
  // Modules a side of the work bitmap that Measure created (0 when there is none).
  int Side() {
    BITMAP bm;
    return t.sym.m_workDC.m_hDC && t.sym.m_workBitmap.GetBitmap(&bm) ? bm.bmWidth : 0;
  }
  // Measure, then Render scale pixels a module.
  Raster Draw(int scale, int* side = nullptr) {
    t.sym.Measure();
    const int n = Side();
    if (side) *side = n;
    return RenderToRaster(t.sym, n * scale, n * scale);
  }
};

std::string Digits(int n, int seed) {
  std::string s;
  unsigned x = unsigned(seed) * 7919u + 17u;
  for (int i = 0; i < n; ++i) s += char('0' + (x = x * 1103515245u + 12345u, (x >> 16) % 10));
  return s;
}

// Largest digit count of Model 2 version index v at a level (one numeric segment).
int Model2Digits(int v, int level) {
  const int group = v < 9 ? 0 : v < 26 ? 1 : 2;
  const int bits = 8 * QrCapacityOf(1, v, level).data - 4 - QrGroupCountBits(group, 0);
  return 3 * (bits / 10) + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
}

struct Drawn {
  std::string name, data, path;
};

void ExpectDecoded(const std::vector<Drawn>& drawn, const std::string& format) {
  std::vector<std::string> paths;
  for (const Drawn& d : drawn) paths.push_back(d.path);
  auto results = ZxingReadMany(paths, format);
  for (const Drawn& d : drawn) {
    const auto& r = results[d.path];
    ASSERT_EQ(1u, r.size()) << d.name;
    EXPECT_EQ(d.data, r[0].bytes) << d.name;
  }
}

const char kLevels[] = "LMQH";

TEST(QrSymbol, EveryModel2VersionAndLevelDecodes) {
  std::vector<Drawn> drawn;
  for (int v = 0; v < 40; ++v)
    for (int level = 0; level < 4; ++level) {
      Drawn d{"sym_qr2_v" + std::to_string(v + 1) + kLevels[level], Digits(Model2Digits(v, level), v * 4 + level), ""};
      Qr q(d.data, 1, 0, level);
      int side = 0;
      const int scale = v >= 25 ? 4 : 2;
      Raster r = q.Draw(scale, &side);
      ASSERT_EQ(4 * v + 21, side) << d.name;
      d.path = WriteImage(r, d.name, 1, 4 * scale);
      drawn.push_back(d);
    }
  ExpectDecoded(drawn, "QRCode");
}

TEST(QrSymbol, EveryMicroQrVersionAndLevelDecodes) {
  // Largest digit counts of M1-L, M2-L, M2-M, M3-L, M3-M, M4-L, M4-M, M4-Q (numeric input).
  const struct {
    int version, level, digits;
  } numeric[] = {{1, 0, 5}, {2, 0, 10}, {2, 1, 8}, {3, 0, 23}, {3, 1, 18}, {4, 0, 35}, {4, 1, 30}, {4, 2, 21}};
  std::vector<Drawn> drawn;
  for (const auto& c : numeric) {
    Drawn d{"sym_micro_M" + std::to_string(c.version) + kLevels[c.level], Digits(c.digits, c.version), ""};
    Qr q(d.data, 2, 1, c.level);
    int side = 0;
    Raster r = q.Draw(3, &side);
    ASSERT_EQ(2 * c.version + 9, side) << d.name;
    d.path = WriteImage(r, d.name, 1, 12);
    drawn.push_back(d);
  }
  // The other input modes of the Micro QR list: 0 bytes, 2 alphanumeric, 3 kanji.
  const struct {
    int inputMode;
    std::string data, decoded;
  } modes[] = {{0, "micro bytes", "micro bytes"}, {2, "AB-12 cd", "AB-12 CD"}, {3, "\x93\x5F\xE4\xAA", "\x93\x5F\xE4\xAA"}};
  for (const auto& m : modes) {
    Drawn d{"sym_micro_mode" + std::to_string(m.inputMode), m.decoded, ""};
    Qr q(m.data, 2, m.inputMode, 0);
    d.path = WriteImage(q.Draw(3), d.name, 1, 12);
    drawn.push_back(d);
  }
  ExpectDecoded(drawn, "MicroQRCode");
}

TEST(QrSymbol, EveryRotationTurnsClockwise) {
  const std::string data = "ROTATION 0123";
  int side = 0;
  const Raster upright = Qr(data, 1, 0, 1).Draw(1, &side);
  std::vector<Drawn> drawn;
  for (int rotation = 0; rotation < 4; ++rotation) {
    Qr q(data, 1, 0, 1, 1, rotation);
    const Raster r = q.Draw(1);
    ASSERT_EQ(side, r.width);
    int wrong = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Module (x, y) of the upright symbol after `rotation` clockwise quarter turns.
        int tx = x, ty = y;
        for (int k = 0; k < rotation; ++k) {
          const int nx = side - 1 - ty;
          ty = tx;
          tx = nx;
        }
        wrong += upright.at(x, y) != r.at(tx, ty);
      }
    EXPECT_EQ(0, wrong) << "rotation " << rotation;
    Drawn d{"sym_qr_rotation" + std::to_string(rotation), data, ""};
    d.path = WriteImage(Qr(data, 1, 0, 1, 1, rotation).Draw(3), d.name, 1, 12);
    drawn.push_back(d);
  }
  // At 90 degrees the symbol's left end is at the top: the finder-free corner moves from the
  // bottom right to the bottom left.
  const Raster turned = Qr(data, 1, 0, 1, 1, 1).Draw(1);
  EXPECT_TRUE(turned.at(side - 1, 0) && turned.at(0, 0) && turned.at(side - 1, side - 1));
  ExpectDecoded(drawn, "QRCode");
}

TEST(QrSymbol, LevelIsClampedAndWrittenBack) {
  const struct {
    int model, inputMode, level, clamped;
  } cases[] = {
      {1, 0, 5, 3}, {1, 0, -2, 0}, {0, 0, 3, 3},  // automatic Model 1 and 2 keep H
      {2, 0, 5, 2}, {2, 1, 3, 2},                 // Micro QR: at most Q
      {1, 2, 5, 2}, {1, 4, 3, 2}, {0, 1, 3, 2},   // explicit Model 1 and 2: at most Q too
      {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    Qr q("12345", c.model, c.inputMode, c.level);
    q.t.sym.Measure();
    EXPECT_EQ(c.clamped, q.t.sym.m_settings.QRLEVEL) << c.model << " " << c.inputMode << " " << c.level;
  }
}

TEST(QrSymbol, MeasuredSizeIsModulesTimesCellAtThePrinterResolution) {
  Qr q("ABC123", 1, 0, 1, 4);
  q.t.sym.Measure();
  EXPECT_EQ(21, q.Side());
  const int lpx = q.t.screenDC.GetDeviceCaps(LOGPIXELSX);
  EXPECT_EQ(84 * lpx / 203, q.t.sym.m_cxDisplay);
  EXPECT_EQ(84 * q.t.screenDC.GetDeviceCaps(LOGPIXELSY) / 203, q.t.sym.m_cyDisplay);
  Qr micro("12345", 2, 1, 0);
  micro.t.sym.Measure();
  EXPECT_EQ(11, micro.Side());
  Qr bytes("12345", 2, 0, 0);
  bytes.t.sym.Measure();
  EXPECT_EQ(15, bytes.Side());  // 8-bit bytes need at least M3
}

TEST(QrSymbol, RenderWritesThePrinterCommandUnderTheSymbol) {
  const std::string esc = "\x1b";
  const struct {
    int model, inputMode, rotation;
    std::string command;
  } cases[] = {
      {1, 0, 0, esc + "2D30,M,4,1,0" + esc + "DN3,ABC"},
      {1, 3, 0, esc + "2D30,M,4,0,0" + esc + "DS2,ABC"},
      {0, 1, 0, esc + "2D31,M,4,1,0" + esc + "DN3,ABC"},
      {2, 2, 0, esc + "2D32,M,4" + esc + "DS2,ABC"},
      {1, 0, 1, esc + "%7" + esc + "2D30,M,4,1,0" + esc + "DN3,ABC" + esc + "%0"},
  };
  for (const auto& c : cases) {
    Qr q("ABC", c.model, c.inputMode, 1, 4, c.rotation);
    q.t.sym.Measure();
    const auto ops = RenderToEnhMetafile(q.t.sym, RECT{0, 0, 84, 84});
    EXPECT_EQ((std::vector<std::string>{"\x02", c.command, "\x03"}), TextsOf(ops)) << c.command;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(MetaOp::Stretch, ops.back().kind) << "the symbol covers the text";
  }
}

TEST(QrSymbol, FailedEncodeGivesABlankAreaAndStillTheCommand) {
  const struct {
    const char* why;
    std::string data;
    int model, inputMode, side;
    std::string commandHead;
  } cases[] = {
      {"too long for Micro QR", std::string(40, '1'), 2, 1, 11, "2D32,L,2"},
      {"letter in numeric input", "12A", 1, 2, 21, "2D30,L,2,0,0"},
      {"input mode outside the list", "12", 1, 7, 21, "2D30,L,2,0,0"},
      {"unknown model", "12", 5, 0, 21, ""},
      {"no data", "", 1, 0, 21, "2D30,L,2,1,0"},
  };
  for (const auto& c : cases) {
    Qr q(c.data, c.model, c.inputMode, 0, 2);
    int side = 0;
    const Raster r = q.Draw(2, &side);
    EXPECT_EQ(c.side, side) << c.why;
    EXPECT_EQ(std::vector<unsigned char>(r.dark.size(), 0), r.dark) << c.why;
    q.t.sym.Measure();
    const auto texts = TextsOf(RenderToEnhMetafile(q.t.sym, RECT{0, 0, 40, 40}));
    ASSERT_EQ(3u, texts.size()) << c.why;
    EXPECT_NE(std::string::npos, texts[1].find(c.commandHead)) << c.why;
    EXPECT_NE(std::string::npos, texts[1].find(c.data)) << c.why;
  }
}

TEST(QrSymbol, EachMeasureStartsANewSymbol) {
  Qr first(std::string(300, '9'), 1, 0, 0);
  first.t.sym.Measure();  // no Render follows
  Qr second("SECOND", 1, 0, 0);
  Drawn d{"sym_qr_second", "SECOND", ""};
  int side = 0;
  d.path = WriteImage(second.Draw(3, &side), d.name, 1, 12);
  EXPECT_EQ(21, side);
  ExpectDecoded({d}, "QRCode");
  // Lower case in the alphanumeric input mode is upper-cased by the encoder.
  Qr lower("hello 42", 1, 3, 0);
  Drawn l{"sym_qr_lower", "HELLO 42", ""};
  l.path = WriteImage(lower.Draw(3), l.name, 1, 12);
  ExpectDecoded({l}, "QRCode");
}

// Everything a drawing leaves: target pixels, metafile records of both kinds and the command.
struct Drawing {
  std::vector<unsigned char> pixels;
  std::vector<std::string> records;
  std::string command;
  int cx = 0, cy = 0;
  bool operator==(const Drawing& o) const {
    return pixels == o.pixels && records == o.records && command == o.command && cx == o.cx && cy == o.cy;
  }
};

std::string Describe(const MetaOp& op) {
  if (op.kind == MetaOp::Text)
    return "text " + op.text + " @" + std::to_string(op.x) + "," + std::to_string(op.y) + " " + op.fontFace + " " +
           std::to_string(op.fontHeight) + " " + std::to_string(op.textColour) + " " + std::to_string(op.bkColour);
  return "stretch " + std::to_string(op.dest.left) + "," + std::to_string(op.dest.top) + "," +
         std::to_string(op.dest.right) + "," + std::to_string(op.dest.bottom) + " from " + std::to_string(op.srcX) +
         "," + std::to_string(op.srcY) + "," + std::to_string(op.srcWidth) + "," + std::to_string(op.srcHeight) +
         " rop " + std::to_string(op.rop);
}

Drawing DrawAll(const std::string& data, int model, int inputMode, int level, int cell, int rotation) {
  Drawing d;
  Qr q(data, model, inputMode, level, cell, rotation);
  q.t.sym.Measure();
  d.cx = q.t.sym.m_cxDisplay;
  d.cy = q.t.sym.m_cyDisplay;
  const int n = q.Side();
  d.pixels = RenderToRaster(q.t.sym, 3 * n, 3 * n).dark;
  d.command = static_cast<const char*>(q.t.sym.m_strCommand);
  q.t.sym.Measure();
  for (const MetaOp& op : RenderToEnhMetafile(q.t.sym, RECT{0, 0, 2 * n, 2 * n})) d.records.push_back(Describe(op));
  q.t.sym.Measure();
  for (const MetaOp& op : RenderToWinMetafile(q.t.sym, RECT{0, 0, 2 * n, 2 * n})) d.records.push_back(Describe(op));
  return d;
}

// Render draws the matrix that its Measure left in the encoder instead of encoding the input
// again: the same pixels, records and command as when the encoder encodes again.
TEST(QrSymbol, RenderDrawsTheMatrixOfItsMeasureAsEncodingAgainWould) {
  const struct {
    std::string data;
    int model, inputMode, level, cell, rotation;
  } cases[] = {
      {"ABC123", 1, 0, 1, 1, 0},
      {Digits(7089, 1), 1, 0, 0, 1, 0},
      {Digits(300, 2) + "mixed Text \x93\x5F\xE4\xAA", 1, 0, 3, 2, 1},
      {"MODEL ONE 42", 0, 0, 2, 3, 2},
      {"12345", 0, 2, 1, 1, 3},
      {"hello 42", 1, 3, 0, 2, 0},
      {"\x93\x5F\xE4\xAA", 1, 4, 1, 1, 1},
      {"12345", 2, 1, 0, 2, 0},
      {"micro bytes", 2, 0, 1, 1, 2},
      {"AB-12 cd", 2, 2, 0, 3, 3},
      {"\x93\x5F\xE4\xAA", 2, 3, 0, 1, 0},
      {std::string(40, '1'), 2, 1, 0, 2, 0},  // too long for Micro QR
      {"12A", 1, 2, 0, 1, 0},                  // letter in numeric input
      {"", 1, 0, 0, 1, 0},                     // no data
      {"", 2, 1, 0, 1, 0},                     // no data, explicit
      {"12", 5, 0, 0, 1, 0},                   // unknown model
  };
  for (const auto& c : cases) {
    qrReuseMeasuredMatrix = false;
    const Drawing again = DrawAll(c.data, c.model, c.inputMode, c.level, c.cell, c.rotation);
    qrReuseMeasuredMatrix = true;
    const Drawing reused = DrawAll(c.data, c.model, c.inputMode, c.level, c.cell, c.rotation);
    EXPECT_TRUE(again == reused) << c.data.substr(0, 20) << " model " << c.model << " mode " << c.inputMode;
    EXPECT_FALSE(again.records.empty());
  }
}

}  // namespace
