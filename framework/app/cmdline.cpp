#include "cmdline.h"

#include "mainwnd.h"

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

namespace {
struct Switch {
  const char* name;
  BOOL bAnyCase;
  void (*apply)(CCommandLineInfo&);
};

const Switch kSwitches[] = {
    {"pt", FALSE, [](CCommandLineInfo& i) { i.m_nShellCommand = CCommandLineInfo::FilePrintTo; }},
    {"p", FALSE, [](CCommandLineInfo& i) { i.m_nShellCommand = CCommandLineInfo::FilePrint; }},
    {"Unregister", TRUE, [](CCommandLineInfo& i) { i.m_nShellCommand = CCommandLineInfo::AppUnregister; }},
    {"Unregserver", TRUE, [](CCommandLineInfo& i) { i.m_nShellCommand = CCommandLineInfo::AppUnregister; }},
    {"dde", FALSE,
     [](CCommandLineInfo& i) {
       AfxOleSetUserCtrl(FALSE);
       i.m_nShellCommand = CCommandLineInfo::FileDDE;
     }},
    {"Embedding", TRUE,
     [](CCommandLineInfo& i) {
       AfxOleSetUserCtrl(FALSE);
       i.m_bRunEmbedded = TRUE;
       i.m_bShowSplash = FALSE;
     }},
    {"Automation", TRUE,
     [](CCommandLineInfo& i) {
       AfxOleSetUserCtrl(FALSE);
       i.m_bRunAutomated = TRUE;
       i.m_bShowSplash = FALSE;
     }},
};

// Case-blind for ASCII letters only: the switches are ASCII, file names are not compared.
bool SameSwitch(const char* a, const char* b, BOOL bAnyCase) {
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (bAnyCase) {
      if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    }
    if (x != y) return false;
    if (!x) return true;
  }
}
}  // namespace

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  for (const Switch& s : kSwitches) {
    if (SameSwitch(pszParam, s.name, s.bAnyCase)) {
      s.apply(*this);
      return;
    }
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    BOOL flag = param[0] == '-' || param[0] == '/';
    rCmdInfo.ParseParam(flag ? param + 1 : param, flag, i == argc - 1);
  }
}
