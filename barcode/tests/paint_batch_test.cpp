// The bars of one draw function reach a plain monochrome memory bitmap in a few bands;
// everywhere else one FillRect per bar, as the library defines it. Both give exactly the same
// pixels: compared here over a table of symbologies, records, directions and offsets, onto
// bitmaps that already hold other pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linear_draw.h"

namespace {
int DrawC93(long length, char* data) { return draw_c93(check_c93_string(length, data), length, data); }

struct Symbol {
  const char* name;
  DrawFn draw;
  std::string data;
};

const Symbol kSymbols[] = {
    {"nw7", draw_nw7, "A1234567890-$:/.+B"}, {"code39", draw_c39, "*CODE 39-$/+%.*"},
    {"itf", draw_itf, "12345678901"},        {"jan13", draw_jan13, "4901234567894"},
    {"jan8", draw_jan8, "4901234"},          {"upca", draw_upca, "036000291452"},
    {"upce", draw_upce, "01234565"},         {"code93", DrawC93, "Code 93 $%+/ abc"},
    {"code128", draw_c128, "AB>C123456>Dxyz"}, {"ean128", draw_u128, "12345678901234567"},
    {"code128 broken", draw_c128, "AB>K"},
};

// A monochrome canvas holding a pattern of its own, the bars drawn over it. With clip set, a
// clip region as large as the canvas (it clips nothing) sends the bars one FillRect each.
Raster Draw(const Symbol& s, const DRAW_BAR& record, int direction, int xOffset, int w, int h, bool clip) {
  MonoCanvas canvas(w, h);
  for (int y = 0; y < h; y += 3) PatBlt(canvas.dc(), (y * 7) % 5, y, w, 1, BLACKNESS);
  if (clip) {
    HRGN all = CreateRectRgn(0, 0, w, h);
    SelectClipRgn(canvas.dc(), all);
    DeleteObject(all);
  }
  DRAW_BAR r = record;
  std::string buf = s.data;
  buf.append(4, '\0');
  InitBarcodeInfo(&r, nullptr, 4, direction, xOffset, canvas.dc());
  s.draw(long(s.data.size()), &buf[0]);
  return canvas.read();
}
}  // namespace

TEST(PaintBatch, BandsGiveThePixelsOfOneFillRectPerBar) {
  DRAW_BAR records[4] = {};
  records[0].bar_height = 9, records[0].module_width = 1, records[0].narrow_bar = 1;
  records[0].wide_space = 3, records[0].wide_bar = 3, records[0].char_gap = 1;
  records[1] = records[0];
  records[1].module_width = 3, records[1].narrow_bar = 2, records[1].wide_space = 7, records[1].wide_bar = 5;
  records[1].guard_extend = 1, records[1].resolution = 2;
  records[2] = records[0];
  records[2].bar_height = 40, records[2].module_width = 2, records[2].guard_extend = 1;
  records[3] = records[1];
  records[3].bar_height = -6;  // negative heights paint their absolute value
  for (const Symbol& s : kSymbols)
    for (const DRAW_BAR& rec : records)
      for (int direction = 0; direction < 4; ++direction)
        for (int xOffset : {0, 5, -4}) {
          const int length = MeasureWidth(s.draw, s.data, rec);
          const bool vertical = direction & 1;
          // A canvas that cuts some bars off at its right and bottom edges.
          const int w = (vertical ? 64 : length + 13) - 7, h = (vertical ? length + 9 : 64) - 5;
          const Raster fast = Draw(s, rec, direction, xOffset, w, h, false);
          const Raster each = Draw(s, rec, direction, xOffset, w, h, true);
          std::string where;
          for (size_t i = 0; i < each.dark.size() && where.empty(); ++i)
            if (each.dark[i] != fast.dark[i])
              where = "first difference at (" + std::to_string(i % size_t(w)) + ", " + std::to_string(i / size_t(w)) +
                      ") of " + std::to_string(w) + " x " + std::to_string(h) + ": ";
          if (!where.empty()) where += "\n" + each.row(1).substr(100) + "\n" + fast.row(1).substr(100) + "\n";
          ASSERT_EQ(each.dark, fast.dark) << where << s.name << " height " << rec.bar_height << " module "
                                          << rec.module_width << " direction " << direction << " offset " << xOffset;
        }
}

// Symbols taller than one band (256 KB of rows): bands of one mask reused, bands that hold the
// edge between the bars' rows and the extended guards' rows, and quarter turns of many bands.
TEST(PaintBatch, SymbolsOfManyBandsGiveThePixelsOfOneFillRectPerBar) {
  struct Case {
    Symbol s;
    int barHeight, module, direction;
  } cases[] = {
      {{"jan13", draw_jan13, "4901234567894"}, 9000, 1, 0},  // 7281 rows a band at 36 bytes a row
      {{"code128", draw_c128, "ABCDEF"}, 40000, 1, 2},       // 28 bytes a row: bands of one mask
      {{"code128", draw_c128, "AB>C123456>Dxyz"}, 60, 200, 1},  // 40,000 rows of 8 bytes
      {{"upca", draw_upca, "036000291452"}, 7000, 1, 3},
  };
  for (const Case& c : cases) {
    DRAW_BAR r{};
    r.bar_height = c.barHeight, r.module_width = c.module, r.guard_extend = 1;
    const int length = MeasureWidth(c.s.draw, c.s.data, r);
    const bool vertical = c.direction & 1;
    const int w = vertical ? c.barHeight + 16 : length, h = vertical ? length : c.barHeight + 16;
    const Raster fast = Draw(c.s, r, c.direction, 0, w, h, false);
    const Raster each = Draw(c.s, r, c.direction, 0, w, h, true);
    EXPECT_EQ(each.dark, fast.dark) << c.s.name << " " << c.barHeight;
  }
}

namespace {
int CALLBACK CountBlits(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM p) {
  if (rec->iType == EMR_BITBLT) ++*reinterpret_cast<int*>(p);
  return 1;
}
}  // namespace

// A metafile gets one FillRect per bar.
TEST(PaintBatch, OtherTargetsGetOneFillRectPerBar) {
  DRAW_BAR r = TestRecord(10);
  HDC meta = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  InitBarcodeInfo(&r, nullptr, 4, 0, 0, meta);
  char data[] = "12";
  draw_itf(2, data);  // start 2 bars, the pair "12" 5 bars, stop 2 bars
  HENHMETAFILE emf = CloseEnhMetaFile(meta);
  int fills = 0;
  EnumEnhMetaFile(nullptr, emf, CountBlits, &fills, nullptr);
  DeleteEnhMetaFile(emf);
  EXPECT_EQ(9, fills);
}
