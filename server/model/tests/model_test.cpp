// The shared settings model as another interface takes it over: tables under its own control
// ids, the lists, the two sets of defaults, and the character classes at their edges.
#include <gtest/gtest.h>

#include "barcode_settings_model.h"

TEST(SettingsModel, MappedTablesCarryTheOtherIdsAndKeepEverythingElse) {
  const CtrlIdMapping page[] = {{IDC_LABEL2, 1021}, {IDC_UNIT2, 1029}, {IDC_QR_LEVEL, 1019}};
  SettingsLayouts layouts(page, 3);
  for (int type = 0; type < kLayoutTypeCount; ++type) {
    const ParamRow* mine = SettingsLayoutOf(type);
    const ParamRow* theirs = layouts.Of(type);
    for (int row = 0; row <= kLayoutRows; ++row) {
      EXPECT_EQ(mine[row].nShow, theirs[row].nShow);
      EXPECT_EQ(mine[row].nLabelTextId, theirs[row].nLabelTextId);
      EXPECT_EQ(mine[row].nMin, theirs[row].nMin);
      EXPECT_EQ(mine[row].nMax, theirs[row].nMax);
      EXPECT_EQ(mine[row].nCtrlId == IDC_QR_LEVEL ? 1019 : mine[row].nCtrlId, theirs[row].nCtrlId);
    }
    EXPECT_EQ(0, theirs[kLayoutRows].nCtrlId) << "every table ends with a row of zeros";
  }
  // MaxiCode's postal-code row labels the statics of row 1.
  EXPECT_EQ(IDC_POSTAL_CODE, layouts.Of(10)[2].nCtrlId);
  EXPECT_EQ(1021, layouts.Of(10)[2].nLabelCtrlId);
  EXPECT_EQ(1029, layouts.Of(10)[2].nUnitCtrlId);
  EXPECT_EQ(nullptr, layouts.Of(12)) << "the page offers no UPC";
  EXPECT_EQ(SettingsLayoutOf(3), SettingsLayoutOf(12));
  EXPECT_EQ(SettingsLayoutOf(3), SettingsLayoutOf(13));
  EXPECT_EQ(nullptr, SettingsLayoutOf(14));
  EXPECT_EQ(nullptr, SettingsLayoutOf(-1));
}

TEST(SettingsModel, Pdf417RowsAndColumnsPairRangeAndHelpWithWhatTheValueIs) {
  const ParamRow* pdf = SettingsLayoutOf(8);
  EXPECT_EQ(IDS_LABEL_PDF_ROWS, pdf[2].nLabelTextId);
  EXPECT_EQ(IDC_PARAM3, pdf[2].nCtrlId);
  EXPECT_EQ(90, pdf[2].nMax);
  EXPECT_EQ(IDS_HELP_PDF_ROWS, SettingsHelpTextId(IDC_PARAM3, 8));
  EXPECT_EQ(IDS_LABEL_PDF_WORDS, pdf[3].nLabelTextId);
  EXPECT_EQ(IDC_PARAM4, pdf[3].nCtrlId);
  EXPECT_EQ(30, pdf[3].nMax);
  EXPECT_EQ(IDS_HELP_PDF_COLUMNS, SettingsHelpTextId(IDC_PARAM4, 8));
}

TEST(SettingsModel, ListsAndTypeNames) {
  OptionList dm = SettingsOptionList(11);
  ASSERT_EQ(24, dm.count);
  EXPECT_STREQ("10", dm.fixedTexts[0]);
  EXPECT_STREQ("144", dm.fixedTexts[23]);
  EXPECT_EQ(0, SettingsOptionList(5).count);
  EXPECT_EQ(0, SettingsOptionList(6).count);
  EXPECT_EQ(3, SettingsOptionList(7).count);
  EXPECT_EQ(IDS_INPUT_BYTE, QrInputModeList(kQrModelMicro).stringIds[0]);
  EXPECT_EQ(4, QrInputModeList(kQrModelMicro).count);
  EXPECT_EQ(5, QrInputModeList(1).count);

  const char* const twelve[] = {"NW-7", "Code39", "ITF", "JAN-13", "JAN-8", "Code93",
                                "Code128", "EAN-128", "PDF417", "QR", "MAXI Code", "Data Matrix"};
  EXPECT_EQ(12, SettingsTypeNameCount(twelve, 12, true));
  EXPECT_EQ(10, SettingsTypeNameCount(twelve, 12, false));
}

TEST(SettingsModel, DefaultsOfDialogAndPageDifferWhereTheyShould) {
  EXPECT_EQ(3, DialogTypeDefaults(0)->param[3]);
  EXPECT_EQ(1, PageTypeDefaults(0)->param[3]);
  EXPECT_EQ(0, DialogTypeDefaults(9)->param[1]);
  EXPECT_EQ(4, PageTypeDefaults(9)->param[1]);
  int kept = 77;
  ApplyTypeDefault(DialogTypeDefaults(11)->param[1], kept);
  EXPECT_EQ(77, kept);
  ApplyTypeDefault(DialogTypeDefaults(11)->param[0], kept);
  EXPECT_EQ(4, kept);
  EXPECT_EQ(nullptr, DialogTypeDefaults(14));
  EXPECT_EQ(nullptr, PageTypeDefaults(12));
}

TEST(SettingsModel, CharacterClassesAtTheirEdges) {
  EXPECT_TRUE(IsAllDigits("", 0));
  EXPECT_TRUE(IsAllPrintable(" ~", 2));
  EXPECT_FALSE(IsAllPrintable("\x7f", 1));
  EXPECT_TRUE(IsAllAscii("\x01\x7f", 2));
  EXPECT_FALSE(IsAllAscii("\x80", 1)) << "bytes from 0x80 up fail every class";
  EXPECT_FALSE(IsAllDigits("1\xb1", 2));
}
