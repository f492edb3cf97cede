// The command line: which parameters are switches, which switches count in any case, what each
// start asks for, and that OLE starts hand the program's life to OLE.
#include <gtest/gtest.h>

#include <vector>

#include "cmdline.h"
#include "mainwnd.h"

namespace {

CCommandLineInfo Parse(std::vector<const char*> params) {
  params.insert(params.begin(), "DRUV.exe");
  CCommandLineInfo info;
  AfxParseCommandLine(info, int(params.size()), const_cast<char**>(params.data()));
  return info;
}

TEST(CommandLine, SwitchesAndFiles) {
  using C = CCommandLineInfo;
  struct Case {
    std::vector<const char*> params;
    C::ShellCommand command;
    BOOL embedded, automated;
    const char* file;
  } const cases[] = {
      {{}, C::FileNew, FALSE, FALSE, ""},
      {{"label.druv"}, C::FileOpen, FALSE, FALSE, "label.druv"},
      {{"/Embedding"}, C::FileNew, TRUE, FALSE, ""},
      {{"-EMBEDDING"}, C::FileNew, TRUE, FALSE, ""},
      {{"/automation"}, C::FileNew, FALSE, TRUE, ""},
      {{"/Unregserver"}, C::AppUnregister, FALSE, FALSE, ""},
      {{"-unregister"}, C::AppUnregister, FALSE, FALSE, ""},
      {{"/Unregister", "/Embedding"}, C::AppUnregister, TRUE, FALSE, ""},
      {{"/p", "label.druv"}, C::FilePrint, FALSE, FALSE, "label.druv"},
      {{"/P", "label.druv"}, C::FileOpen, FALSE, FALSE, "label.druv"},  // print switches are exact
      {{"/dde"}, C::FileDDE, FALSE, FALSE, ""},
      {{"/DDE"}, C::FileNew, FALSE, FALSE, ""},
      {{"/RegServer"}, C::FileNew, FALSE, FALSE, ""},  // unknown: ignored
      {{"-x", "a.druv", "b.druv"}, C::FileOpen, FALSE, FALSE, "a.druv"},
  };
  for (const Case& c : cases) {
    AfxOleSetUserCtrl(TRUE);
    const CCommandLineInfo info = Parse(c.params);
    const std::string line = c.params.empty() ? "(none)" : c.params[0];
    EXPECT_EQ(c.command, info.m_nShellCommand) << line;
    EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << line;
    EXPECT_EQ(c.automated, info.m_bRunAutomated) << line;
    EXPECT_EQ(CString(c.file), info.m_strFileName) << line;
    // A start by OLE (and the shell's DDE start) leaves the program's life to them.
    EXPECT_EQ(!(c.embedded || c.automated || c.command == C::FileDDE), AfxOleGetUserCtrl()) << line;
  }
  AfxOleSetUserCtrl(TRUE);
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort) {
  const CCommandLineInfo info = Parse({"/pt", "label.druv", "Label Printer", "winspool", "LPT1:"});
  EXPECT_EQ(CCommandLineInfo::FilePrintTo, info.m_nShellCommand);
  EXPECT_EQ(CString("label.druv"), info.m_strFileName);
  EXPECT_EQ(CString("Label Printer"), info.m_strPrinterName);
  EXPECT_EQ(CString("winspool"), info.m_strDriverName);
  EXPECT_EQ(CString("LPT1:"), info.m_strPortName);
}

}  // namespace
