/*
 * Converts between ANSI and UTF-16 by asking the system for the needed size first and then filling
 * a buffer of exactly that size.
 */
#include "olestring.h"

#include <objbase.h>

std::wstring AfxWideFromAnsi(const char* text, int length) {
  if (!text) return std::wstring();
  if (length < 0) length = lstrlenA(text);
  // The conversion call treats a zero length as an error, so empty text returns early.
  if (length == 0) return std::wstring();
  int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], n);
  return wide;
}

BSTR AfxBstrFromAnsi(const char* text, int length) {
  // NULL text becomes an empty wide string and so a zero-length BSTR, not NULL.
  std::wstring wide = AfxWideFromAnsi(text, length);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

CString AfxAnsiFromWide(const wchar_t* text, int length) {
  if (!text) return CString();
  if (length < 0) length = lstrlenW(text);
  if (length == 0) return CString();
  int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  CString ansi;
  WideCharToMultiByte(CP_ACP, 0, text, length, ansi.GetBuffer(n), n, nullptr, nullptr);
  ansi.ReleaseBuffer(n);
  return ansi;
}

CString AfxLoadAnsiString(HINSTANCE module, UINT id) {
  char buffer[1024];
  int n = LoadStringA(module, id, buffer, sizeof buffer);
  return CString(buffer, n > 0 ? n : 0);
}

std::wstring AfxGuidText(REFGUID guid) {
  wchar_t text[40];
  // The count includes the terminator: 39 for a GUID, of which 38 characters are kept.
  int n = StringFromGUID2(guid, text, 40);
  return std::wstring(text, n > 0 ? static_cast<size_t>(n - 1) : 0);
}
