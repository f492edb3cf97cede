// Runs the settings dialog once for the non-NT test: argv[1] = the type, argv[2] = the result
// file. The dialog is read and closed with OK from a timer; the file gets one line per fact.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "barcode_settings_dlg.h"
#include "dialog_driver.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  CBarcodeSettingsDlg dlg;
  dlg.m_nBarcodeType = atoi(argv[1]);
  dlg.m_nOption = 1;
  dlg.m_nParam1 = 5;
  dlg.m_nParam2 = 7;
  dlg.m_nParam3 = 9;
  dlg.m_strBarcodeData = "123";
  std::string seen;
  RunSoon([&] {
    HWND h = dlg.m_hWnd;
    std::vector<std::string> types = ComboEntries(h, IDC_BARCODE_TYPE);
    seen += "nt " + std::to_string(dlg.IsWindowsNT()) + "\n";
    seen += "types " + std::to_string(types.size()) + " last " + (types.empty() ? "" : types.back()) + "\n";
    seen += "selected " + std::to_string(SendDlgItemMessageA(h, IDC_BARCODE_TYPE, CB_GETCURSEL, 0, 0)) + "\n";
    seen += "current " + std::to_string(dlg.m_nCurType) + "\n";
    seen += "label1 " + ControlText(h, IDC_LABEL1) + "\n";
    seen += "option " + ControlText(h, IDC_OPTION_LABEL) + "\n";
    ClickButton(h, IDOK);
  });
  INT_PTR result = dlg.DoModal();
  seen += "result " + std::to_string(result) + "\n";
  seen += "type " + std::to_string(dlg.m_nBarcodeType) + "\n";
  seen += "params " + std::to_string(dlg.m_nParam1) + " " + std::to_string(dlg.m_nParam2) + " " +
          std::to_string(dlg.m_nParam3) + "\n";
  FILE* f = fopen(argv[2], "wb");
  if (!f) return 3;
  fputs(seen.c_str(), f);
  fclose(f);
  return 0;
}
