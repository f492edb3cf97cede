#include "olestring.h"

#include <objbase.h>

std::wstring AfxWideFromAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return wide;
}

BSTR AfxBstrFromAnsi(const std::string& text) {
  std::wstring wide = AfxWideFromAnsi(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string AfxAnsiFromWide(const wchar_t* text, int length) {
  if (!text) return std::string();
  if (length < 0) length = lstrlenW(text);
  if (length == 0) return std::string();
  int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, &ansi[0], n, nullptr, nullptr);
  return ansi;
}

std::string AfxLoadAnsiString(HINSTANCE module, UINT id) {
  char buffer[1024];
  int n = LoadStringA(module, id, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

std::wstring AfxGuidText(REFGUID guid) {
  wchar_t text[40];
  int n = StringFromGUID2(guid, text, 40);
  return std::wstring(text, n > 0 ? static_cast<size_t>(n - 1) : 0);
}
