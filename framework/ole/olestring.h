// Text at the OLE boundary: BSTRs and other UTF-16 strings carry the system's ANSI text
// (code page CP_ACP), converted here in both directions.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "cstring.h"

// A new BSTR holding the ANSI text; NULL only when out of memory.
BSTR AfxBstrFromAnsi(const char* text, int length = -1);
inline BSTR AfxBstrFromAnsi(const CString& text) { return AfxBstrFromAnsi(text, text.GetLength()); }
std::wstring AfxWideFromAnsi(const char* text, int length = -1);
CString AfxAnsiFromWide(const wchar_t* text, int length = -1);
inline CString AfxAnsiFromBstr(BSTR text) {
  return text ? AfxAnsiFromWide(text, static_cast<int>(SysStringLen(text))) : CString();
}
// A string resource of the module as ANSI text; empty when it does not exist.
CString AfxLoadAnsiString(HINSTANCE module, UINT id);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" of a GUID.
std::wstring AfxGuidText(REFGUID guid);
