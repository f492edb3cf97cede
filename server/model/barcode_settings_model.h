// The per-type model of the barcode settings user interfaces: DRUV's settings dialog and the
// Trellimo property page. Plain data tables and functions, no window code; each interface
// applies them to its own controls.
//
// Layout tables. One table of ParamRow per BarcodeType 0..11 (UPC-A and UPC-E share JAN/EAN-13's),
// each kLayoutRows rows and an ending row of zeros, in the dialog's control ids (settings_ids.h):
//   const ParamRow* SettingsLayoutOf(int type)       the dialog's table; NULL outside 0..13
//   SettingsLayouts(mapping, count).Of(type)         the same tables with other control ids
//                                                    (the property page's CtrlIdMapping)
// A row names its label static, unit static, input control and up-down, what ShowWindow command
// the row gets, its label and unit string ids (0 = empty text) and the up-down's range.
// PDF417's rows follow what the symbol does with the values: PARAM3 (rows, "行数") takes 0..90,
// PARAM4 (codewords per row, "ﾜｰﾄﾞ数") 0..30; 0 leaves that dimension to the encoder.
//
// Lists. SettingsOptionList(type): the option list of combo IDC_OPTION (index = PARAM7), as
// string ids, or for Data Matrix as fixed texts; empty for Code93, Code128 and unknown types.
// QrInputModeList(model): the input modes (index = PARAM8); Micro QR (model 2) has no "自動".
// QrLevelList(): "7%" .. "30%" (index = QRLEVEL). SettingsTypeNameCount: how many type names a
// type list shows (all on the Windows NT family, elsewhere those before "MAXI Code").
//
// Defaults on a change of type: DialogTypeDefaults(type) and PageTypeDefaults(type) give the
// values to store, kKeepValue where the member keeps its value (ApplyTypeDefault).
//
// Help: SettingsHelpTextId(control, type) is the help string id for a control of the dialog
// (IDC_*) under the current type, -1 when the help box is emptied. UPC-A and UPC-E get the
// JAN/EAN-13 texts of the rows they share with it.
//
// Data rules: CheckBarcodeData(request) is 0 when the data passes the rules of its type, else the
// string id of the first error (the dialog checks every type; the property page, which offers
// no UPC, checks types 0..10 only). The character classes IsAllDigits, IsAllPrintable, IsAllAscii
// compare bytes as signed characters (any byte from 0x80 up fails) and pass an empty text.
#pragma once
#include <climits>

#include "settings_ids.h"

// One row of a layout table; every field is a 32-bit signed value, in this order.
struct ParamRow {
  int nShow;         // ShowWindow command: 5 show, 0 hide
  int nLabelTextId;  // string id of the label text; 0 = empty text
  int nUnitTextId;   // string id of the unit text; 0 = empty text
  int nLabelCtrlId;  // label static
  int nUnitCtrlId;   // unit static; 0 = none
  int nCtrlId;       // the row's input control (edit or combo box); 0 ends the table
  int nSpinId;       // the row's up-down; 0 = none
  int nMin, nMax;    // the up-down's range
};

const int kLayoutRows = 10;       // rows of every table, before the ending row
const int kLayoutTypeCount = 12;  // types with a table of their own (0..11)
const int kParamEditRows = 6;     // the first rows: the six parameter edits and their up-downs

const ParamRow* SettingsLayoutOf(int type);

// A control id of the dialog and the id that another interface gives the same control.
struct CtrlIdMapping {
  int dialogId;
  int ownId;
};

// The dialog's tables with the control ids mapped (ids not listed stay as they are).
class SettingsLayouts {
 public:
  SettingsLayouts(const CtrlIdMapping* mapping, int count);
  const ParamRow* Of(int type) const;

 private:
  ParamRow m_tables[kLayoutTypeCount][kLayoutRows + 1];
};

// The entries of a list: string ids, or fixed texts where fixedTexts is not NULL.
struct OptionList {
  const int* stringIds;
  const char* const* fixedTexts;
  int count;
};

OptionList SettingsOptionList(int type);
OptionList QrInputModeList(int model);
OptionList QrLevelList();
const int kQrModelMicro = 2;

// The number of names of a type-name table to show: every one on the NT family, else those
// before the first "MAXI Code" (and the type then shows as QR when it is that one or later).
int SettingsTypeNameCount(const char* const* names, int count, bool isWindowsNT);

const int kKeepValue = INT_MIN;

struct TypeDefaults {
  int param[6];  // PARAM1 .. PARAM6
  int option;    // PARAM7
  int inputMode; // PARAM8
  int qrLevel;   // QRLEVEL
};

const TypeDefaults* DialogTypeDefaults(int type);  // NULL outside 0..13
const TypeDefaults* PageTypeDefaults(int type);    // NULL outside 0..11
inline void ApplyTypeDefault(int value, int& member) {
  if (value != kKeepValue) member = value;
}

int SettingsHelpTextId(int ctrlId, int type);

struct DataCheckRequest {
  int type;                  // the current type
  const char* data;          // the data as typed, bytes
  int length;
  int option;                // the selection of the option list now (-1: none)
  int inputMode;             // the selection of the input-mode list now (-1: none)
  const char* postalCode;    // the postal code as typed
  int postalLength;
};

int CheckBarcodeData(const DataCheckRequest& request);

bool IsAllDigits(const char* text, int length);
bool IsAllPrintable(const char* text, int length);
bool IsAllAscii(const char* text, int length);
