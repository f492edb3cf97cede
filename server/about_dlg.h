// CAboutDlg: the about box (template 100), whose first line shows the product version of the
// program file's version resource.
#pragma once
#include "dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// "Barcode OLE Server Version " and the version, at most kVersionLineMax bytes: a longer
// version is cut at a whole character.
CString AfxAboutVersionLine(const char* lpszVersion);
const int kVersionLineMax = 123;
