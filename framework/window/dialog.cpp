#include "dialog.h"

#include <commctrl.h>

#include "instance.h"

namespace {

// The template's messages are written with the 16-bit values of LB_ADDSTRING and CB_ADDSTRING.
const WORD kDlgInitListAdd = 0x0401;
const WORD kDlgInitComboAdd = 0x0403;

// Windows in dialogs go through AfxWndProc once they are subclassed; the dialog procedure
// itself leaves every message to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

const DLGTEMPLATE* LoadDialogTemplate(UINT nIDTemplate) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDTemplate), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
  return hData ? static_cast<const DLGTEMPLATE*>(::LockResource(hData)) : nullptr;
}

void InitDialogControls() {
  // The up-down controls of the templates live in the common controls library.
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  done = ::InitCommonControlsEx(&icc) != FALSE;
}

}  // namespace

namespace {
// Pointers to the virtual handlers: a derived dialog's override runs.
const MessageMapEntry dialogMessages[] = {
    OnCommandEntry(IDOK, &CDialog::OnOK),
    OnCommandEntry(IDCANCEL, &CDialog::OnCancel),
    MessageMapEnd(),
};
}  // namespace

const MessageMap CDialog::messageMap = {&CWnd::messageMap, dialogMessages};
const MessageMap* CDialog::GetMessageMap() const { return &messageMap; }

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  const DLGTEMPLATE* tmpl = LoadDialogTemplate(m_nIDTemplate);
  if (!tmpl) return -1;
  InitDialogControls();
  m_nModalResult = -1;
  // The system disables the owner while the dialog runs, and gives it back its input after.
  const HWND owner = AfxGetModalOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
  CModalScope modal(owner);
  AfxHookWindowCreate(this);
  INT_PTR result = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), tmpl, owner, &AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  // The window is gone; make sure no handle of it is left behind.
  if (m_hWnd) UnsubclassWindow();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  const DLGTEMPLATE* tmpl = LoadDialogTemplate(nIDTemplate);
  if (!tmpl) return FALSE;
  InitDialogControls();
  m_nModalResult = -1;
  BeginCreate();
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), tmpl, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                           &AfxDlgProc, 0);
  return EndCreate(hWnd);
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
  ExecuteDlgInit(m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::ExecuteDlgInit(UINT nIDTemplate) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDTemplate), MAKEINTRESOURCEA(240) /* RT_DLGINIT */);
  if (!hRes) return TRUE;  // a template without lists
  HGLOBAL hData = ::LoadResource(hInst, hRes);
  const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
  if (!p) return FALSE;
  const BYTE* end = p + ::SizeofResource(hInst, hRes);
  // Records of: control id (WORD), message (WORD), data length (DWORD), data; id 0 ends.
  while (end - p >= 2) {
    WORD id, msg;
    DWORD length;
    memcpy(&id, p, 2);
    if (id == 0) break;
    if (end - p < 8) return FALSE;
    memcpy(&msg, p + 2, 2);
    memcpy(&length, p + 4, 4);
    p += 8;
    if (static_cast<DWORD>(end - p) < length) return FALSE;
    CString text(reinterpret_cast<const char*>(p), static_cast<int>(length));
    text.ReleaseBuffer();  // the stored text carries its terminator
    UINT add = msg == kDlgInitComboAdd || msg == CB_ADDSTRING ? CB_ADDSTRING
               : msg == kDlgInitListAdd || msg == LB_ADDSTRING ? LB_ADDSTRING : 0;
    if (add) SendDlgItemMessage(id, add, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
    p += length;
  }
  return TRUE;
}
