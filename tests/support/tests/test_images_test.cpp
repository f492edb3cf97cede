// Images of a passing test are removed when it ends; those of a failing test stay, and the
// failure names the image last decoded.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "decoder.h"

namespace {

// Expects the probe in the same directory as this program. The + 1 keeps the backslash, and if
// there is none, npos + 1 wraps to 0 and leaves the bare file name.
std::string ProbePath() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path = self;
  return path.substr(0, path.find_last_of('\\') + 1) + "test_images_probe.exe";
}

// Runs the probe with its output in a file; returns the output and the probe's process id.
std::string RunProbe(DWORD* pid) {
  // The process id keeps test programs running at the same time from sharing an output file.
  const std::string outPath = TestOutputDir() + "/probe-out-" + std::to_string(GetCurrentProcessId()) + ".txt";
  // TRUE makes the handle inheritable; together with the inherit flag passed to CreateProcessA,
  // this lets the probe write to it.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(WindowsPathOf(outPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, out);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = out;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  // The quotes keep a path containing spaces together as one program name.
  std::string cmd = "\"" + ProbePath() + "\"";
  EXPECT_TRUE(CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, 60000);
  *pid = pi.dwProcessId;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // The file was opened without delete sharing, so this handle has to be closed before DeleteFileA
  // can remove it.
  CloseHandle(out);
  std::ifstream in(WindowsPathOf(outPath));
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  DeleteFileA(WindowsPathOf(outPath).c_str());
  return text.str();
}

bool Exists(const std::string& unixPath) {
  return GetFileAttributesA(WindowsPathOf(unixPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(TestImages, PassingTestsLeaveNoImageAndFailingTestsKeepTheirsNamed) {
  DWORD pid = 0;
  // The image names carry the id of the process that wrote them, so the paths below need the
  // probe's id, not this program's.
  const std::string output = RunProbe(&pid);
  const std::string passed = TestOutputDir() + "/probe-pass-" + std::to_string(pid) + ".bmp";
  const std::string failed = TestOutputDir() + "/probe-fail-" + std::to_string(pid) + ".bmp";
  // Shows that the probe really ran; otherwise the missing image of the passing test would prove
  // nothing.
  EXPECT_NE(std::string::npos, output.find("probe failure")) << output;
  EXPECT_FALSE(Exists(passed));
  EXPECT_TRUE(Exists(failed));
  EXPECT_NE(std::string::npos, output.find("decoded image (kept): " + failed)) << output;
  EXPECT_NE(std::string::npos, output.find("1 image(s) of this test kept in " + TestOutputDir())) << output;
  // The probe keeps this image by design, so it is deleted here once the checks are done.
  DeleteFileA(WindowsPathOf(failed).c_str());
}

}  // namespace
