// The Code 128 symbol characters, start and stop characters and the check sum.
#include "barcode.h"
#include "code128.h"
#include "module_pattern.h"
#include "painter.h"

namespace {
// Bar/space widths of the values 0..102, then Start A, Start B and Start C.
constexpr const char* kWidths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr const char* kStop = "2331112";

constexpr auto kPatterns = MakePatternTable(kWidths);
static_assert(ModuleCount(kStop) == 13, "the Stop has 13 modules");

// Lays a width string element by element, bar first.
void paint_widths(const char* widths) {
  bool bar = true;
  for (const char* w = widths; *w; ++w, bar = !bar)
    paint_element((*w - '0') * draw_bar.module_width, draw_bar.bar_height, bar);
}
}  // namespace

void paint_c128_start_stop(int value) {
  paint_widths(value >= kC128StartA && value <= kC128StartC ? kWidths[value] : kStop);
}

Code128Writer::Code128Writer(int start) : sum_(start % 103) { paint_c128_start_stop(start); }

void Code128Writer::put(int value) {
  paint_modules(kPatterns.value[value], 11, 0);
  sum_ = (sum_ + value * weight_) % 103;
  ++weight_;
}

void Code128Writer::finish() {
  paint_modules(kPatterns.value[sum_], 11, 0);
  paint_c128_start_stop(0);
}
