// CBarcodeSettingsDlg: the modal dialog in which the user edits one barcode: its type, data,
// printer resolution, rotation and the type's own parameters. The caller sets the members,
// runs DoModal and on IDOK reads them all back; the dialog touches nothing else. One template
// serves every type: the per-type layout tables of the settings model show, label, range and
// enable its rows, and the help box at its foot tells what each control sets and, on OK, what
// is wrong with the data.
#pragma once
#include "barcode_settings_model.h"
#include "dialog.h"
#include "settings_dialog_ids.h"

class CBarcodeSettingsDlg : public CDialog {
 public:
  enum { IDD = IDD_BARCODE_SETTINGS };

  explicit CBarcodeSettingsDlg(CWnd* pParent = nullptr);
  ~CBarcodeSettingsDlg() override;

  int m_nCurType = -1;                  // the type the layout, help and checks follow
  const ParamRow* m_pLayout = nullptr;  // the layout table of m_nCurType
  int m_nBarcodeType;                   // BarcodeType, the type list's selection
  CString m_strBarcodeData;
  int m_nRotation;    // RotationCode
  int m_nOption;      // PARAM7
  int m_nInputMode;   // PARAM8
  int m_nParam1;
  int m_nParam2;
  int m_nParam3;
  int m_nParam4;
  int m_nParam6;
  int m_nParam5;
  int m_nResolution;  // ResolutionCode
  int m_nQrLevel;     // QrEcLevel
  CString m_strPostalCode;  // at most 9 characters: it fits POSTID
  COLORREF m_crHelpText;    // black for help, red for an error

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  static const DispatchMap dispatchMap;
  const DispatchMap* GetDispatchMap() const override;
  static const InterfaceMap interfaceMap;
  const InterfaceMap* GetInterfaceMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Ends the dialog through CDialog's OnOK only when ValidateData passes.
  void OnOK() override;

  BOOL IsWindowsNT();
  // Shows, hides, labels, enables and ranges the rows for m_nCurType and fills its lists.
  void RefreshLayout();
  void OnSelchangeBarcodeType();
  void OnSelchangeOption();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  void OnSetfocusBarcodeType();
  void OnSetfocusResolution();
  void OnSetfocusRotation();
  void OnSetfocusData();
  void OnSetfocusParam1();
  void OnSetfocusParam2();
  void OnSetfocusParam3();
  void OnSetfocusParam4();
  void OnSetfocusParam5();
  void OnSetfocusParam6();
  void OnSetfocusOption();
  void OnSetfocusInputMode();
  void OnSetfocusQrLevel();
  void OnSetfocusPostalCode();
  // The help text in black; -1 empties the box.
  void ShowHelp(int nID);
  // The error text in red.
  void ShowError(int nID);
  // The data rules of m_nCurType on the texts and lists as they are now; FALSE after showing
  // the first failure.
  BOOL ValidateData();

  BOOL IsAllDigits(const char* text, int length);
  BOOL IsAllPrintable(const char* text, int length);
  BOOL IsAllAscii(const char* text, int length);

 private:
  void EnableRow(const ParamRow& row, BOOL bEnable);
  void EnableRows(int first, int last, BOOL bEnable);
  void FillList(int nCtrlId, const OptionList& list);
  void EmptyList(int nCtrlId);
  int* ParamMemberOf(int nCtrlId);
  void SetHelpText(const CString& text, COLORREF colour);
  void ShowHelpFor(int nCtrlId);
};
