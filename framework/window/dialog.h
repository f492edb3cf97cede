// CDialog: a dialog box from a dialog template of the resource module, modal (DoModal) or
// modeless (Create). Its window runs through the class's message map from its first message;
// WM_INITDIALOG calls OnInitDialog, which fills the template's lists (its dialog init data,
// which the system itself leaves alone) and exchanges the members into the controls.
#pragma once
#include "wnd.h"

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;

  // Runs the dialog until EndDialog; its result, or -1 when the dialog could not be made. It
  // belongs to the top-level window of its parent, or with none to the window the user gave the
  // command in (AfxGetModalOwner), which stays disabled while it runs.
  virtual INT_PTR DoModal();
  // Makes the dialog modeless; it shows itself when its template says WS_VISIBLE. FALSE when it
  // could not be made; the object is then as before (CWnd::CreateEx).
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Ends the dialog with nResult: a modal one returns it from DoModal, a modeless one hides.
  void EndDialog(int nResult);

  // The template's lists are filled, then UpdateData(FALSE); TRUE: the system sets the focus.
  virtual BOOL OnInitDialog();
  // UpdateData(TRUE), then EndDialog(IDOK) when the exchange succeeded.
  virtual void OnOK();
  virtual void OnCancel();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Fills the list and combo boxes from the dialog init data (RT_DLGINIT) of the template.
  BOOL ExecuteDlgInit(UINT nIDTemplate);

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  int m_nModalResult = -1;  // the result EndDialog was given; -1 until then
};
