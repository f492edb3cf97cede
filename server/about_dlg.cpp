#include "about_dlg.h"

#include <vector>

#include "druv_resource.h"

namespace {
const MessageMapEntry aboutMessages[] = {MessageMapEnd()};
}

const MessageMap CAboutDlg::messageMap = {&CDialog::messageMap, aboutMessages};
const MessageMap* CAboutDlg::GetMessageMap() const { return &messageMap; }

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange*) {}

CString AfxAboutVersionLine(const char* lpszVersion) {
  CString line;
  line.Format("Barcode OLE Server Version %s", lpszVersion);
  if (line.GetLength() <= kVersionLineMax) return line;
  int cut = 0;
  while (cut < line.GetLength()) {
    int step = IsDBCSLeadByte(BYTE(line[cut])) && cut + 1 < line.GetLength() ? 2 : 1;
    if (cut + step > kVersionLineMax) break;
    cut += step;
  }
  return line.Left(cut);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Looked up by the bare name: the program's own folder comes first.
  char file[] = "DRUV.EXE";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (!size) return FALSE;
  std::vector<char> block(size, 0);
  CString text;
  void* value = nullptr;
  UINT length = 0;
  if (GetFileVersionInfoA(file, 0, size, block.data()) &&
      VerQueryValueA(block.data(), "\\StringFileInfo\\041104B0\\ProductVersion", &value, &length) && length)
    text = AfxAboutVersionLine(static_cast<const char*>(value));
  SetDlgItemText(IDC_VERSION, text);
  return TRUE;
}
