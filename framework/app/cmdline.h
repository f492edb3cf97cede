// CCommandLineInfo: what the program's command line asks for. A parameter that begins with
// "-" or "/" is a switch: "Embedding" and "Automation" (any case) are starts by OLE, which
// hand the program's life to OLE; "Unregister" and "Unregserver" (any case) remove the
// registration; "p" and "pt" print a file, "dde" waits for the shell (exact case). Any other
// switch is ignored. The first other parameter is a file to open (for "pt" the ones after it
// name the printer, its driver and its port).
#pragma once
#include "cstring.h"

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

  CCommandLineInfo();
  virtual ~CCommandLineInfo();

  // One parameter, without its "-" or "/" when bFlag; bLast for the last one.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  ShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

// Parses the parameters of argv (argv[0], the program, skipped) into rCmdInfo.
void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, char** argv);
