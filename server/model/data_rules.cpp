// The rules that barcode data must pass before the settings are accepted.
#include <cstring>

#include "barcode_settings_model.h"

namespace {

// Each class tests the byte as a signed character: from 0x80 up it is negative and fails.
template <class Pred>
bool All(const char* text, int length, Pred pred) {
  for (int i = 0; i < length; ++i)
    if (!pred(static_cast<signed char>(text[i]))) return false;
  return true;
}

bool InSet(signed char c, const char* set) { return c > 0 && strchr(set, c) != nullptr; }

bool IsNw7Char(signed char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'E') || (c >= 'a' && c <= 'e') || InSet(c, "TtNn $*+-./");
}
bool IsCode39Char(signed char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || InSet(c, " $*+-./"); }
bool IsQrAlphanumeric(signed char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || InSet(c, " $%*+-./:");
}

int CheckQr(const DataCheckRequest& r) {
  bool micro = r.option == kQrModelMicro;
  int numeric = micro ? 1 : 2, alphanumeric = micro ? 2 : 3;
  if (r.inputMode == numeric && !IsAllDigits(r.data, r.length)) return IDS_ERR_DIGITS;
  if (r.inputMode == alphanumeric && !All(r.data, r.length, IsQrAlphanumeric)) return IDS_ERR_QR_ALPHANUMERIC;
  return 0;
}

int CheckMaxiCode(const DataCheckRequest& r) {
  const int n = r.length;
  bool digits = IsAllDigits(r.data, n);
  switch (r.option) {
    case 0:  // mode 2: a numeric postal code of up to 9 digits
      if (digits ? n > 123 : IsAllAscii(r.data, n) && n > 84) return digits ? IDS_ERR_MAXI_DIGITS_123 : IDS_ERR_MAXI_TEXT_84;
      if (r.postalLength > 9 || !IsAllDigits(r.postalCode, r.postalLength)) return IDS_ERR_MAXI_POSTAL_MODE2;
      return 0;
    case 1:  // mode 3: an alphanumeric postal code of up to 6 characters
      if (digits ? n > 123 : IsAllPrintable(r.data, n) && n > 84) return digits ? IDS_ERR_MAXI_DIGITS_123 : IDS_ERR_MAXI_TEXT_84;
      if (r.postalLength > 6 || !IsAllPrintable(r.postalCode, r.postalLength)) return IDS_ERR_MAXI_POSTAL_MODE3;
      return 0;
    default:  // modes 4 and 5, or no mode chosen
      if (digits ? n > 138 : IsAllPrintable(r.data, n) && n > 93) return digits ? IDS_ERR_MAXI_DIGITS_138 : IDS_ERR_MAXI_TEXT_93;
      return 0;
  }
}

}  // namespace

bool IsAllDigits(const char* text, int length) {
  return All(text, length, [](signed char c) { return c >= '0' && c <= '9'; });
}
bool IsAllPrintable(const char* text, int length) {
  return All(text, length, [](signed char c) { return c >= 0x20 && c <= 0x7E; });
}
bool IsAllAscii(const char* text, int length) {
  return All(text, length, [](signed char c) { return c >= 0x01; });
}

int CheckBarcodeData(const DataCheckRequest& r) {
  const char* d = r.data;
  const int n = r.length;
  if (n == 0) return IDS_ERR_NO_DATA;
  switch (r.type) {
    case 0: return All(d, n, IsNw7Char) ? 0 : IDS_ERR_NW7;
    case 1: return All(d, n, IsCode39Char) ? 0 : IDS_ERR_CODE39;
    case 2: return IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    case 3: return n > 13 ? IDS_ERR_JAN13_LENGTH : IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    case 4: return n > 8 ? IDS_ERR_JAN8_LENGTH : IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    case 5: return All(d, n, [](signed char c) { return c >= 0x20; }) ? 0 : IDS_ERR_CODE93;
    case 6: return All(d, n, [](signed char c) { return c >= 0; }) ? 0 : IDS_ERR_CODE128;
    case 7: return n > 17 ? IDS_ERR_EAN128_LENGTH : IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    case 9: return CheckQr(r);
    case 10: return CheckMaxiCode(r);
    case 12: return n < 11 || n > 12 ? IDS_ERR_UPCA_LENGTH : IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    case 13: return n < 6 || n > 8 ? IDS_ERR_UPCE_LENGTH : IsAllDigits(d, n) ? 0 : IDS_ERR_DIGITS;
    default: return 0;  // PDF417, Data Matrix and unknown types take any data
  }
}
