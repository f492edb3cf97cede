/*
 * Ties image files to the test that wrote them and decides their fate when it ends. TieImageToTest
 * files each path under the running test or the whole program, and NoteDecodedImages remembers the
 * latest decode. A GoogleTest listener, registered during static initialisation, then names, keeps
 * or removes these files as results arrive. Everything shares one State() object guarded by its
 * mutex.
 */
#include "test_images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <set>

#include "decoder.h"

namespace {

struct Images {
  std::mutex lock;
  std::vector<std::string> ofTest;     // written by the running test
  std::vector<std::string> outside;    // written outside any test
  std::vector<std::string> lastRead;   // the last decode's images
  // Guards against reused names: if a passing test writes a path that an earlier failed test kept,
  // Remove leaves the file alone.
  std::set<std::string> kept;          // of failed tests: never removed by a later one
};

Images& State() {
  // Built on the first call, so it is ready even for callers that run during static
  // initialisation.
  static Images images;
  return images;
}

void Remove(std::vector<std::string>& paths, const std::set<std::string>& kept) {
  for (const std::string& p : paths)
    if (!kept.count(p)) DeleteFileA(WindowsPathOf(p).c_str());
  paths.clear();
}

void Keep(std::vector<std::string>& paths, std::set<std::string>& kept, const char* whose) {
  if (paths.empty()) return;
  kept.insert(paths.begin(), paths.end());
  std::printf("%u image(s) %s kept in %s\n", unsigned(paths.size()), whose, TestOutputDir().c_str());
  std::fflush(stdout);
  paths.clear();
}

class ImageListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    Images& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.lastRead.clear();
  }

  // Runs inside the failing assertion itself, so the images are named beside the failure. It takes
  // the non-recursive lock, so code holding that lock must not make an assertion that can fail.
  // With five images it prints three paths and "2 more".
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    Images& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const size_t shown = 3;
    for (size_t i = 0; i < s.lastRead.size() && i < shown; ++i)
      std::printf("  decoded image (kept): %s\n", s.lastRead[i].c_str());
    if (s.lastRead.size() > shown)
      std::printf("  ... and %u more of the same decode\n", unsigned(s.lastRead.size() - shown));
    std::fflush(stdout);
  }

  void OnTestEnd(const testing::TestInfo& info) override {
    Images& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.lastRead.clear();
    // The result is final only here, so files wait in ofTest until now; both branches empty the
    // list for the next test.
    if (info.result()->Failed())
      Keep(s.ofTest, s.kept, "of this test");
    else
      Remove(s.ofTest, s.kept);
  }

  void OnTestProgramEnd(const testing::UnitTest& unit) override {
    Images& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // These images belong to no single test, so a failure anywhere in the program keeps them.
    if (unit.Passed())
      Remove(s.outside, s.kept);
    else
      Keep(s.outside, s.kept, "written outside the tests");
  }
};

// Every test program that writes images gets the listener before its tests run.
[[maybe_unused]] const bool listening = (testing::UnitTest::GetInstance()->listeners().Append(new ImageListener), true);

}  // namespace

void TieImageToTest(const std::string& unixPath) {
  Images& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // GoogleTest returns null here when no test is running, for example in a suite's set-up.
  if (testing::UnitTest::GetInstance()->current_test_info())
    s.ofTest.push_back(unixPath);
  else
    s.outside.push_back(unixPath);
}

void NoteDecodedImages(const std::vector<std::string>& unixPaths) {
  Images& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lastRead = unixPaths;
}
