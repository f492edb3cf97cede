// The layout tables of the settings interfaces, one per type, in the dialog's control ids.
#include "barcode_settings_model.h"

namespace {

// Fields: show, label text, unit text, label static, unit static, control, up-down, min, max.
#define END_ROW {0, 0, 0, 0, 0, 0, 0, 0, 0}

// NW-7, Code39, ITF: width, height, the four element widths, the ratio.
const ParamRow kWideNarrow[kLayoutRows + 1] = {
    {5, IDS_LABEL_WIDTH, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 12},
    {5, IDS_LABEL_HEIGHT, IDS_UNIT_DOTS, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 400},
    {5, IDS_LABEL_NARROW_SPACE, IDS_UNIT_DOTS, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 1, 99},
    {5, IDS_LABEL_WIDE_SPACE, IDS_UNIT_DOTS, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {5, IDS_LABEL_NARROW_BAR, IDS_UNIT_DOTS, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {5, IDS_LABEL_WIDE_BAR, IDS_UNIT_DOTS, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_RATIO, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, 0, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

// JAN/EAN-13, JAN/EAN-8, UPC-A, UPC-E: width, height and the text and guard bars.
const ParamRow kEanUpc[kLayoutRows + 1] = {
    {5, IDS_LABEL_WIDTH, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 12},
    {5, IDS_LABEL_HEIGHT, IDS_UNIT_DOTS, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 400},
    {0, IDS_LABEL_NARROW_SPACE, IDS_UNIT_DOTS, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 1, 99},
    {0, IDS_LABEL_WIDE_SPACE, IDS_UNIT_DOTS, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {0, IDS_LABEL_NARROW_BAR, IDS_UNIT_DOTS, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {0, IDS_LABEL_WIDE_BAR, IDS_UNIT_DOTS, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_HUMAN_READABLE, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, 0, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

// Code93, Code128, EAN-128: width and height only (EAN-128's option list stays hidden).
const ParamRow kCode93To128[kLayoutRows + 1] = {
    {5, IDS_LABEL_WIDTH, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 12},
    {5, IDS_LABEL_HEIGHT, IDS_UNIT_DOTS, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 400},
    {0, IDS_LABEL_NARROW_SPACE, IDS_UNIT_DOTS, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 1, 99},
    {0, IDS_LABEL_WIDE_SPACE, IDS_UNIT_DOTS, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {0, IDS_LABEL_NARROW_BAR, IDS_UNIT_DOTS, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {0, IDS_LABEL_WIDE_BAR, IDS_UNIT_DOTS, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {0, IDS_LABEL_HUMAN_READABLE, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, 0, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

// PDF417: module width, row height, rows (PARAM3), codewords per row (PARAM4), security level,
// the mode. The ranges are those of the encoder for what each value is: 3..90 rows and up to
// 30 codewords per row, 0 leaving the dimension to the encoder.
const ParamRow kPdf417[kLayoutRows + 1] = {
    {5, IDS_LABEL_PDF_MODULE_WIDTH, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 9},
    {5, IDS_LABEL_PDF_ROW_HEIGHT, IDS_UNIT_DOTS, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 24},
    {5, IDS_LABEL_PDF_ROWS, IDS_UNIT_ROWS, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 0, 90},
    {5, IDS_LABEL_PDF_WORDS, IDS_UNIT_CHARACTERS, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 0, 30},
    {5, IDS_LABEL_PDF_SECURITY, 0, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 0, 8},
    {0, 0, IDS_UNIT_DOTS, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_MODE, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, 0, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

// QR: cell size, the model, the input mode and the error-correction level.
const ParamRow kQr[kLayoutRows + 1] = {
    {5, IDS_LABEL_CELL_SIZE, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 32},
    {0, IDS_LABEL_ERROR_CORRECTION, 0, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 0, 3},
    {0, 0, 0, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 1, 99},
    {0, 0, 0, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {0, 0, 0, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {0, 0, 0, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_QR_MODEL, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {5, IDS_LABEL_INPUT_MODE, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {5, IDS_LABEL_ERROR_CORRECTION, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

// MaxiCode: country code, then the postal code in row 1's place (row 1 hides its statics
// first, the postal row then labels them), service class in row 2's place, the mode. Country
// code and service class are three-digit numbers of the symbol's header.
const ParamRow kMaxiCode[kLayoutRows + 1] = {
    {5, IDS_LABEL_COUNTRY_CODE, 0, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 0, 999},
    {0, 0, 0, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 99},
    {5, IDS_LABEL_POSTAL_CODE, 0, IDC_LABEL2, IDC_UNIT2, IDC_POSTAL_CODE, 0, 1, 99},
    {5, IDS_LABEL_SERVICE_CLASS, 0, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 0, 999},
    {0, 0, 0, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {0, 0, 0, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {0, 0, 0, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_MODE, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, IDS_LABEL_INPUT_MODE, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    END_ROW};

// Data Matrix: cell size and the symbol size.
const ParamRow kDataMatrix[kLayoutRows + 1] = {
    {5, IDS_LABEL_CELL_SIZE, IDS_UNIT_DOTS, IDC_LABEL1, IDC_UNIT1, IDC_PARAM1, IDC_SPIN1, 1, 99},
    {0, IDS_LABEL_ROW_CELLS, 0, IDC_LABEL2, IDC_UNIT2, IDC_PARAM2, IDC_SPIN2, 1, 99},
    {0, IDS_LABEL_CELL_SIZE, 0, IDC_LABEL3, IDC_UNIT3, IDC_PARAM3, IDC_SPIN3, 1, 99},
    {0, 0, 0, IDC_LABEL4, IDC_UNIT4, IDC_PARAM4, IDC_SPIN4, 1, 99},
    {0, 0, 0, IDC_LABEL5, IDC_UNIT5, IDC_PARAM5, IDC_SPIN5, 1, 99},
    {0, 0, 0, IDC_LABEL6, IDC_UNIT6, IDC_PARAM6, IDC_SPIN6, 1, 99},
    {5, IDS_LABEL_CELL_COUNT, 0, IDC_OPTION_LABEL, IDC_OPTION_UNIT, IDC_OPTION, 0, 0, 0},
    {0, 0, 0, IDC_INPUT_MODE_LABEL, IDC_INPUT_MODE_UNIT, IDC_INPUT_MODE, 0, 0, 0},
    {0, 0, 0, IDC_QR_LEVEL_LABEL, IDC_QR_LEVEL_UNIT, IDC_QR_LEVEL, 0, 0, 0},
    {0, 0, 0, 0, 0, IDC_POSTAL_CODE, 0, 1, 99},
    END_ROW};

const ParamRow* const kTables[kLayoutTypeCount + 2] = {
    kWideNarrow, kWideNarrow, kWideNarrow, kEanUpc, kEanUpc, kCode93To128, kCode93To128,
    kCode93To128, kPdf417, kQr, kMaxiCode, kDataMatrix, kEanUpc, kEanUpc};

int MapId(int id, const CtrlIdMapping* mapping, int count) {
  for (int i = 0; i < count; ++i)
    if (id != 0 && mapping[i].dialogId == id) return mapping[i].ownId;
  return id;
}

}  // namespace

const ParamRow* SettingsLayoutOf(int type) {
  return type >= 0 && type < kLayoutTypeCount + 2 ? kTables[type] : nullptr;
}

SettingsLayouts::SettingsLayouts(const CtrlIdMapping* mapping, int count) {
  for (int type = 0; type < kLayoutTypeCount; ++type) {
    for (int row = 0; row <= kLayoutRows; ++row) {
      ParamRow r = kTables[type][row];
      r.nLabelCtrlId = MapId(r.nLabelCtrlId, mapping, count);
      r.nUnitCtrlId = MapId(r.nUnitCtrlId, mapping, count);
      r.nCtrlId = MapId(r.nCtrlId, mapping, count);
      r.nSpinId = MapId(r.nSpinId, mapping, count);
      m_tables[type][row] = r;
    }
  }
}

const ParamRow* SettingsLayouts::Of(int type) const {
  return type >= 0 && type < kLayoutTypeCount ? m_tables[type] : nullptr;
}
