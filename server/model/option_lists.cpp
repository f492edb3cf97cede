// The option lists, the QR lists, the type names shown and the defaults on a change of type.
#include <cstring>

#include "barcode_settings_model.h"

namespace {

const int kRatios[] = {IDS_RATIO_1_2, IDS_RATIO_1_3, IDS_RATIO_2_5, IDS_RATIO_GIVEN};
const int kTextAndGuard[] = {IDS_TEXT_AND_GUARD, IDS_GUARD_ONLY, IDS_NO_TEXT_NO_GUARD};
const int kTextPosition[] = {IDS_TEXT_POSITION_NONE, IDS_TEXT_POSITION_TOP, IDS_TEXT_POSITION_BOTTOM};
const int kPdfModes[] = {IDS_PDF_STANDARD, IDS_PDF_TRUNCATED};
const int kQrModels[] = {IDS_QR_MODEL1, IDS_QR_MODEL2, IDS_QR_MICRO};
const int kMaxiModes[] = {IDS_MAXI_MODE2, IDS_MAXI_MODE3, IDS_MAXI_MODE4, IDS_MAXI_MODE5};
// The square ECC 200 sizes, in the order of the symbol's size table.
const char* const kDataMatrixSizes[] = {"10", "12", "14", "16", "18", "20", "22", "24",
                                        "26", "32", "36", "40", "44", "48", "52", "64",
                                        "72", "80", "88", "96", "104", "120", "132", "144"};
const int kInputModes[] = {IDS_INPUT_AUTO, IDS_INPUT_BYTE, IDS_INPUT_NUMERIC, IDS_INPUT_ALPHANUMERIC,
                           IDS_INPUT_KANJI};
const int kQrLevels[] = {IDS_QR_LEVEL_L, IDS_QR_LEVEL_M, IDS_QR_LEVEL_Q, IDS_QR_LEVEL_H};

template <int N>
OptionList Ids(const int (&ids)[N]) {
  return {ids, nullptr, N};
}

const int K = kKeepValue;
// PARAM1 .. PARAM6, PARAM7, PARAM8, QRLEVEL.
const TypeDefaults kDialogWideNarrow = {{3, 100, 1, 3, 1, 3}, 0, K, K};
const TypeDefaults kDialogLinear = {{3, 100, 1, 1, 1, 1}, 0, K, K};
const TypeDefaults kPdf417 = {{4, 4, 0, 0, 1, 1}, 0, K, K};
const TypeDefaults kDialogQr = {{4, 0, 1, 1, 1, 1}, 0, 0, 0};
const TypeDefaults kDataMatrix = {{4, K, K, K, K, K}, 0, K, K};
const TypeDefaults kPageLinear = {{3, 100, 1, 1, 1, 1}, 0, K, K};
const TypeDefaults kPageQr = {{4, 4, 1, 1, 1, 1}, 0, 0, 0};

const TypeDefaults* const kDialogDefaults[14] = {
    &kDialogWideNarrow, &kDialogWideNarrow, &kDialogWideNarrow, &kDialogLinear, &kDialogLinear,
    &kDialogLinear,     &kDialogLinear,     &kDialogLinear,     &kPdf417,       &kDialogQr,
    &kDialogLinear,     &kDataMatrix,       &kDialogLinear,     &kDialogLinear};
const TypeDefaults* const kPageDefaults[12] = {&kPageLinear, &kPageLinear, &kPageLinear, &kPageLinear,
                                               &kPageLinear, &kPageLinear, &kPageLinear, &kPageLinear,
                                               &kPdf417,     &kPageQr,     &kPageLinear, &kDataMatrix};

}  // namespace

OptionList SettingsOptionList(int type) {
  switch (type) {
    case 0: case 1: case 2: return Ids(kRatios);
    case 3: case 4: case 12: case 13: return Ids(kTextAndGuard);
    case 7: return Ids(kTextPosition);
    case 8: return Ids(kPdfModes);
    case 9: return Ids(kQrModels);
    case 10: return Ids(kMaxiModes);
    case 11: return {nullptr, kDataMatrixSizes, 24};
    default: return {nullptr, nullptr, 0};
  }
}

OptionList QrInputModeList(int model) {
  // Micro QR has no automatic mode: the same index means one mode later.
  if (model == kQrModelMicro) return {kInputModes + 1, nullptr, 4};
  return Ids(kInputModes);
}

OptionList QrLevelList() { return Ids(kQrLevels); }

int SettingsTypeNameCount(const char* const* names, int count, bool isWindowsNT) {
  if (isWindowsNT) return count;
  for (int i = 0; i < count; ++i)
    if (strcmp(names[i], "MAXI Code") == 0) return i;
  return count;
}

const TypeDefaults* DialogTypeDefaults(int type) {
  return type >= 0 && type < 14 ? kDialogDefaults[type] : nullptr;
}

const TypeDefaults* PageTypeDefaults(int type) {
  return type >= 0 && type < 12 ? kPageDefaults[type] : nullptr;
}
