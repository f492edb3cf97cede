// Dialog data exchange: DoDataExchange calls one DDX_ function per control, which copies a
// member into the control (loading) or the control's content into the member (saving). A
// content that cannot be saved is told to the user in a message box with the framework's
// prompt, the control gets the focus, and the exchange stops (CDataExchange::Fail).
#pragma once
#include "exceptions.h"
#include "wnd.h"

// Thrown by Fail to end an exchange whose failure the user has already been told.
class CUserException : public CException {
 public:
  explicit CUserException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
  ~CUserException() override;
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;

  // The control's handle, remembered as the one to focus when the exchange fails.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focuses the last prepared control (selecting an edit's text) and ends the exchange.
  [[noreturn]] void Fail();
  // Tells the user the prompt in a message box, then fails. The control has the focus before
  // the box opens, so that the dialog gives it back to that control when the box closes.
  [[noreturn]] void FailWithPrompt(const char* lpszPrompt);

  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
};

// The framework's prompts for a failed save.
extern const char* const AfxPromptParseInt;        // "整数を入力してください。"
extern const char* const AfxPromptParseStringSize;  // "%1 文字以内で入力してください。"

// The selection index of a combo box; -1 is saved when it has no selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// An integer as decimal text; a text that is no integer (or out of range) fails.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Follows DDX_Text of a string: loading sets the edit's limit, saving fails a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// rString := lpszFormat with "%1" replaced by lpsz1.
void AfxFormatString1(CString& rString, const char* lpszFormat, const char* lpsz1);
