// Fixed identifiers of the system's COM classes, interfaces and type library.
// One definition for C++, the IDL (widl defines __WIDL__) and the registration code: each
// identifier is written once, as the bare text that IDL's uuid() takes; C++ turns it into a GUID.
#pragma once

#define QUOVET_LIBID_TRELLIMO        8CFC9B22-B780-41DC-96BB-AB0E96688F01
#define QUOVET_DIID_DTRELLIMO        574CE021-F4E8-4736-8D2F-B3E8FB65CFA8
#define QUOVET_DIID_DTRELLIMOEVENTS  7E022FB8-8159-4517-9E6A-C9BC36F69221
#define QUOVET_CLSID_TRELLIMO        EC2105D5-C72F-4046-A169-D37E555A581E
#define QUOVET_CLSID_TRELLIMOPROPPAGE 2D274F28-E5B7-4910-829E-C8A03EED370E
// The DRUV server: its document class, its AppID, the document's dispatch interface and the
// settings dialog's dispatch interface (which no client uses).
#define QUOVET_CLSID_DRUVDOCUMENT    E7ECFFAC-B0EF-4B87-A4EA-142044434F32
#define QUOVET_APPID_DRUV            91A839A0-DB50-4E4A-AEBD-17CD89030A8A
#define QUOVET_DIID_DRUVDOCUMENT     1E0B33D2-DD6E-445B-8FFF-61D2BB17A750
#define QUOVET_DIID_SETTINGSDIALOG   345A2047-FB24-4F39-AA90-641E80CD258D

#ifndef __WIDL__
#include <windows.h>

#define QUOVET_ID_TEXT2(id) #id
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" of one of the identifiers above.
#define QUOVET_ID_TEXT(id) QUOVET_ID_TEXT2(id)

namespace quovet_ids_detail {
constexpr unsigned HexDigit(char c) {
  return c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                                         : unsigned(c - 'a' + 10);
}
constexpr unsigned long Hex(const char* s, int digits) {
  unsigned long v = 0;
  for (int i = 0; i < digits; ++i) v = v * 16 + HexDigit(s[i]);
  return v;
}
constexpr GUID Parse(const char* s) {
  return GUID{Hex(s, 8), static_cast<unsigned short>(Hex(s + 9, 4)),
              static_cast<unsigned short>(Hex(s + 14, 4)),
              {static_cast<unsigned char>(Hex(s + 19, 2)), static_cast<unsigned char>(Hex(s + 21, 2)),
               static_cast<unsigned char>(Hex(s + 24, 2)), static_cast<unsigned char>(Hex(s + 26, 2)),
               static_cast<unsigned char>(Hex(s + 28, 2)), static_cast<unsigned char>(Hex(s + 30, 2)),
               static_cast<unsigned char>(Hex(s + 32, 2)), static_cast<unsigned char>(Hex(s + 34, 2))}};
}
}  // namespace quovet_ids_detail

#define QUOVET_GUID(id) (quovet_ids_detail::Parse(QUOVET_ID_TEXT(id)))

constexpr GUID LIBID_TRELLIMOLib = QUOVET_GUID(QUOVET_LIBID_TRELLIMO);
constexpr GUID DIID__DTrellimo = QUOVET_GUID(QUOVET_DIID_DTRELLIMO);
constexpr GUID DIID__DTrellimoEvents = QUOVET_GUID(QUOVET_DIID_DTRELLIMOEVENTS);
constexpr GUID CLSID_Trellimo = QUOVET_GUID(QUOVET_CLSID_TRELLIMO);
constexpr GUID CLSID_TrellimoPropPage = QUOVET_GUID(QUOVET_CLSID_TRELLIMOPROPPAGE);
constexpr GUID CLSID_DRUVDocument = QUOVET_GUID(QUOVET_CLSID_DRUVDOCUMENT);
constexpr GUID APPID_DRUV = QUOVET_GUID(QUOVET_APPID_DRUV);
constexpr GUID DIID_IDRUVDocument = QUOVET_GUID(QUOVET_DIID_DRUVDOCUMENT);
constexpr GUID DIID_IBarcodeSettingsDlg = QUOVET_GUID(QUOVET_DIID_SETTINGSDIALOG);
#endif
