#include "dataexchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

const char* const AfxPromptParseInt = "整数を入力してください。";
const char* const AfxPromptParseStringSize = "%1 文字以内で入力してください。";

CUserException::~CUserException() = default;

void AfxThrowUserException() {
  static CUserException handled(FALSE);
  throw static_cast<CException*>(&handled);
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWnd;
}

namespace {
void FocusControl(HWND hWnd, BOOL bEdit) {
  ::SetFocus(hWnd);
  if (bEdit) ::SendMessageA(hWnd, EM_SETSEL, 0, -1);
}
}  // namespace

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) FocusControl(m_hWndLastControl, m_bEditLastControl);
  AfxThrowUserException();
}

void CDataExchange::FailWithPrompt(const char* lpszPrompt) {
  if (m_hWndLastControl) FocusControl(m_hWndLastControl, m_bEditLastControl);
  AfxModalMessageBox(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, lpszPrompt, nullptr, MB_ICONEXCLAMATION);
  Fail();
}

namespace {

CString ControlText(HWND hWnd) {
  CString text;
  if (hWnd) CWnd::FromHandle(hWnd)->GetWindowText(text);
  return text;
}

// A decimal integer with optional sign and surrounding blanks, inside [lo, hi].
bool ParseInteger(const char* text, long lo, long hi, long* value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!*text) return false;
  char* end = nullptr;
  errno = 0;
  long long v = strtoll(text, &end, 10);
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  if (v < lo || v > hi) return false;
  *value = static_cast<long>(v);
  return true;
}

void ExchangeInteger(CDataExchange* pDX, int nIDC, long& value, long lo, long hi) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    char text[16];
    wsprintfA(text, "%ld", value);
    ::SetWindowTextA(hWnd, text);
    return;
  }
  long parsed;
  if (!ParseInteger(ControlText(hWnd), lo, hi, &parsed)) {
    pDX->FailWithPrompt(AfxPromptParseInt);
  }
  value = parsed;
}

}  // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX); }

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  long v = value;
  ExchangeInteger(pDX, nIDC, v, INT_MIN, INT_MAX);
  value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = ControlText(hWnd);
  else
    ::SetWindowTextA(hWnd, value);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
      ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  if (value.GetLength() > nChars) {
    char count[16];
    wsprintfA(count, "%d", nChars);
    CString prompt;
    AfxFormatString1(prompt, AfxPromptParseStringSize, count);
    pDX->FailWithPrompt(prompt);
  }
}

void AfxFormatString1(CString& rString, const char* lpszFormat, const char* lpsz1) {
  CString format(lpszFormat);
  int at = format.Find("%1");
  rString = at < 0 ? format : format.Left(at) + lpsz1 + format.Mid(at + 2);
}
