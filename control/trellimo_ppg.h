// CTrellimoPropPage: the control's one property page. It edits the type, data, resolution,
// rotation, parameters, QR level and postal code with the layout model of DRUV's settings
// dialog (per-type layout tables, option lists, type defaults, help texts and data checks),
// on its own template and control ids; data errors are told in a message box when the data
// edit loses the focus, and nothing stops Apply.
#pragma once
#include "barcode_settings_model.h"
#include "olepage.h"
#include "olepagefactory.h"

class CTrellimoPropPage : public COlePropertyPage {
 public:
  static const CRuntimeClass classCTrellimoPropPage;
  static CObject* CreateObject();
  const CRuntimeClass* GetRuntimeClass() const override;

  CTrellimoPropPage();
  ~CTrellimoPropPage() override;

  static COlePropertyPageFactory factory;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  HRESULT GetClassID(LPCLSID pClassID) override;

  // Message handlers.
  void OnSelchangeBarcodeType();
  void OnSelchangeOption();
  void OnSetfocusBarcodeType();
  void OnSetfocusResolution();
  void OnSetfocusRotation();
  void OnSetfocusOption();
  void OnSetfocusInputMode();
  void OnSetfocusQrLevel();
  void OnSetfocusData();
  void OnSetfocusParam1();
  void OnSetfocusParam2();
  void OnSetfocusParam3();
  void OnSetfocusParam4();
  void OnSetfocusParam5();
  void OnSetfocusParam6();
  void OnSetfocusPostalCode();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnKillfocusData();

  void RefreshLayout();
  void ShowHelp(int nID);
  void ShowErrorMessage(int nID);
  // 1 when the data now in the edits passes its type's rules, else 0 after telling the first
  // failure.
  int ValidateData();
  static BOOL IsWindowsNT();
  static BOOL IsAllDigits(const char* text, int length);
  static BOOL IsAllPrintable(const char* text, int length);
  static BOOL IsAllAscii(const char* text, int length);

  short m_nCurType = 0;  // the type the layout, help and check follow
  int m_nBarcodeType;
  int m_nRotation;
  int m_nOption;
  int m_nInputMode;
  long m_nParam1, m_nParam2, m_nParam3, m_nParam4, m_nParam5, m_nParam6;
  int m_nResolution;
  CString m_strBarcodeData;
  int m_nQrLevel;
  CString m_strPostalCode;
  COLORREF m_crHelpText = RGB(0, 0, 0);  // always black: errors go to a message box

 private:
  const ParamRow* LayoutOf(int type) const;
  long* ParamMemberOf(int editId);
  void EnableRow(const ParamRow& row, BOOL bEnable);
  void EnableRows(const ParamRow* layout, int first, int last, BOOL bEnable);
  void EnableEditAndSpin(const ParamRow& row, BOOL bEnable);
  void FillList(int listId, const OptionList& list);
  void ShowHelpFor(int pageCtrlId);
};

// The settings dialog's id of a page control: the key of the shared help table.
int PageDialogIdOf(int pageId);
