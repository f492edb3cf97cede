#include "qr_tables.h"

#include "qr_state.h"

namespace {
// Model 2 versions 1 to 40: T, data codewords at L M Q H, blocks at L M Q H.
static const short kModel2Capacity[40][9] = {
    {26, 19, 16, 13, 9, 1, 1, 1, 1},
    {44, 34, 28, 22, 16, 1, 1, 1, 1},
    {70, 55, 44, 34, 26, 1, 1, 2, 2},
    {100, 80, 64, 48, 36, 1, 2, 2, 4},
    {134, 108, 86, 62, 46, 1, 2, 4, 4},
    {172, 136, 108, 76, 60, 2, 4, 4, 4},
    {196, 156, 124, 88, 66, 2, 4, 6, 5},
    {242, 194, 154, 110, 86, 2, 4, 6, 6},
    {292, 232, 182, 132, 100, 2, 5, 8, 8},
    {346, 274, 216, 154, 122, 4, 5, 8, 8},
    {404, 324, 254, 180, 140, 4, 5, 8, 11},
    {466, 370, 290, 206, 158, 4, 8, 10, 11},
    {532, 428, 334, 244, 180, 4, 9, 12, 16},
    {581, 461, 365, 261, 197, 4, 9, 16, 16},
    {655, 523, 415, 295, 223, 6, 10, 12, 18},
    {733, 589, 453, 325, 253, 6, 10, 17, 16},
    {815, 647, 507, 367, 283, 6, 11, 16, 19},
    {901, 721, 563, 397, 313, 6, 13, 18, 21},
    {991, 795, 627, 445, 341, 7, 14, 21, 25},
    {1085, 861, 669, 485, 385, 8, 16, 20, 25},
    {1156, 932, 714, 512, 406, 8, 17, 23, 25},
    {1258, 1006, 782, 568, 442, 9, 17, 23, 34},
    {1364, 1094, 860, 614, 464, 9, 18, 25, 30},
    {1474, 1174, 914, 664, 514, 10, 20, 27, 32},
    {1588, 1276, 1000, 718, 538, 12, 21, 29, 35},
    {1706, 1370, 1062, 754, 596, 12, 23, 34, 37},
    {1828, 1468, 1128, 808, 628, 12, 25, 34, 40},
    {1921, 1531, 1193, 871, 661, 13, 26, 35, 42},
    {2051, 1631, 1267, 911, 701, 14, 28, 38, 45},
    {2185, 1735, 1373, 985, 745, 15, 29, 40, 48},
    {2323, 1843, 1455, 1033, 793, 16, 31, 43, 51},
    {2465, 1955, 1541, 1115, 845, 17, 33, 45, 54},
    {2611, 2071, 1631, 1171, 901, 18, 35, 48, 57},
    {2761, 2191, 1725, 1231, 961, 19, 37, 51, 60},
    {2876, 2306, 1812, 1286, 986, 19, 38, 53, 63},
    {3034, 2434, 1914, 1354, 1054, 20, 40, 56, 66},
    {3196, 2566, 1992, 1426, 1096, 21, 43, 59, 70},
    {3362, 2702, 2102, 1502, 1142, 22, 45, 62, 74},
    {3532, 2812, 2216, 1582, 1222, 24, 47, 65, 77},
    {3706, 2956, 2334, 1666, 1276, 25, 49, 68, 81},
};

// Model 1 versions 1 to 14: T, D at L M Q H (one less than the data codewords), blocks at L M Q H.
static const short kModel1Capacity[14][9] = {
    {26, 18, 15, 12, 8, 1, 1, 1, 1},        {46, 35, 29, 23, 15, 1, 1, 1, 1},
    {72, 56, 43, 35, 23, 1, 1, 1, 1},       {100, 79, 59, 49, 33, 1, 1, 1, 1},
    {134, 107, 81, 67, 45, 1, 1, 1, 2},     {170, 135, 105, 85, 57, 1, 2, 2, 2},
    {212, 169, 131, 107, 71, 1, 2, 2, 3},   {256, 207, 159, 127, 86, 2, 2, 2, 3},
    {306, 245, 185, 155, 101, 2, 2, 3, 3},  {358, 289, 221, 182, 123, 2, 2, 3, 4},
    {416, 335, 255, 207, 144, 2, 4, 4, 5},  {476, 383, 291, 243, 164, 2, 4, 4, 5},
    {542, 431, 331, 275, 191, 3, 4, 4, 6},  {610, 488, 367, 309, 209, 3, 4, 5, 6},
};

// Micro QR M1 to M4: T, D at L M Q H (0 = level absent; the half codeword of M1, M3 counts whole).
static const short kMicroCapacity[4][5] = {
    {5, 3, 0, 0, 0}, {10, 5, 4, 0, 0}, {17, 11, 9, 0, 0}, {24, 16, 14, 10, 0}};

// Micro QR data capacity in bits by version and level L M Q H.
static const short kMicroDataBits[4][4] = {
    {20, 0, 0, 0}, {40, 32, 0, 0}, {84, 68, 0, 0}, {128, 112, 80, 0}};

// Count-indicator bits of numeric, alphanumeric, byte, kanji in the three Model 1/2 groups.
static const unsigned char kGroupCountBits[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};

// Count-indicator bits of numeric, alphanumeric, byte, kanji at M1 to M4.
static const unsigned char kMicroCountBits[4][4] = {{3, 2, 2, 1}, {4, 3, 3, 2}, {5, 4, 4, 3}, {6, 5, 5, 4}};

// Alphanumeric values of the bytes 0x20 to 0x5A, -1 outside the 45-character set.
static const signed char kAlphanumeric[59] = {
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  // space to /
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  // 0 to ?
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // @ to O
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};                     // P to Z

}  // namespace

QrCapacity QrCapacityOf(int model, int version, int level) {
  QrCapacity c{0, 0, 0};
  if (level < 0 || level > 3 || version < 0 || version >= QrVersionCount(model)) return c;
  if (model == QR_MICRO) {
    c.total = kMicroCapacity[version][0];
    c.data = kMicroCapacity[version][1 + level];
    c.blocks = c.data ? 1 : 0;
    return c;
  }
  const short* row = model == QR_MODEL1 ? kModel1Capacity[version] : kModel2Capacity[version];
  c.total = row[0];
  c.data = row[1 + level];
  c.blocks = row[5 + level];
  return c;
}

int QrMicroDataBits(int version, int level) {
  if (version < 0 || version > 3 || level < 0 || level > 3) return 0;
  return kMicroDataBits[version][level];
}

int QrDataCapacity(int model, int version, int level) {
  const int d = QrCapacityOf(model, version, level).data;
  return model == QR_MODEL1 && d ? d + 1 : d;
}

int QrMicroCountBits(int version, int mode) { return kMicroCountBits[version][mode]; }

int QrGroupCountBits(int group, int mode) { return kGroupCountBits[group][mode]; }

int QrCountGroup(int version) { return version < 9 ? 0 : version < 26 ? 1 : 2; }

int QrAlphanumericValue(unsigned char c) {
  return c >= 0x20 && c <= 0x5A ? kAlphanumeric[c - 0x20] : -1;
}
