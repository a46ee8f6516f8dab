// The crash reporter: a child process installs it and crashes; the parent
// reads the crash file and the diagnostic log it left in its data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/CrashReporter.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {

// Outside the anonymous namespace and never inlined, so that the stack trace
// can name them (the test program exports its symbols).
__attribute__((noinline)) void CrashTestWriteReadOnlyPage() {
  void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile char*>(page) = 1;
}
__attribute__((noinline)) void CrashTestThrow() { throw std::runtime_error("the day file is gone"); }

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using test::ReadBytes;
using test::TempDir;

// Runs `crash` in a child process with the reporter installed for `folder`;
// returns the signal that ended the child (0 when it was not a signal).
int CrashChild(const std::string& folder, const std::function<void()>& crash) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstallCrashReporter({"crashtest", "9.8.7 (test build)", folder});
    // Standard error is not the test's business.
    ::close(2);
    // Nothing of the test framework may catch what the crash throws.
    [&crash]() noexcept { crash(); }();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::vector<std::string> CrashFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (name.rfind(kCrashFilePrefix, 0) == 0) files.push_back(e.path());
  }
  return files;
}

TEST(CrashReporter, WritesTheCrashFileAndTheLogEntriesThenEndsAsTheCrashWould) {
  struct Case {
    const char* what;
    std::function<void()> crash;
    int signal;
    std::string reason;  // the start of the reason
    const char* frame;   // a function the stack trace names
  };
  const std::vector<Case> cases = {
      {"a fault", CrashTestWriteReadOnlyPage, SIGSEGV,
       "signal 11 (SIGSEGV, segmentation fault) at address 0x", "CrashTestWriteReadOnlyPage"},
      {"an abort", [] { std::abort(); }, SIGABRT, "signal 6 (SIGABRT, abort)", "(abort+"},
      {"an uncaught exception", CrashTestThrow, SIGABRT,
       "uncaught exception std::runtime_error: the day file is gone", "CrashTestThrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    EXPECT_EQ(CrashChild(dir.Path(), c.crash), c.signal);

    const std::vector<std::string> files = CrashFiles(dir.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(ExtractFileName(files[0]),
                MatchesRegex("Tolvane_Crash_[0-9]{8}_[0-9]{6}_[0-9]+\\.txt"));
    const std::string report = ReadBytes(files[0]);
    EXPECT_THAT(report, HasSubstr("Tolvane crash reporter report\n"));
    EXPECT_THAT(report, HasSubstr("Program: crashtest 9.8.7 (test build)\n"));
    EXPECT_THAT(report, HasSubstr("\nReason: " + c.reason));
    const std::size_t stack = report.find("\nStack trace:\n");
    ASSERT_NE(stack, std::string::npos);
    const std::string trace = report.substr(stack);
    EXPECT_THAT(trace, HasSubstr(c.frame));
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 4);

    const std::string log = ReadBytes(JoinPath(dir.Path(), kLogFileStem));
    EXPECT_THAT(log, HasSubstr("[Tolvane] Crash: " + c.reason));
    EXPECT_THAT(log, HasSubstr("[Tolvane] Crash: crashtest version 9.8.7 (test build)\r\n"));
    EXPECT_THAT(log, HasSubstr(c.frame));
    EXPECT_THAT(log, HasSubstr("[Tolvane] Crash: report written to " + files[0] + "\r\n"));
  }
}

TEST(CrashReporter, StartEntryNamesTheReporter) {
  // This process has none; a child that installs one reports it active with
  // its version up to the first blank.
  EXPECT_EQ(CrashReporterStatusText(), "Tolvane crash reporter is INACTIVE.");
  TempDir dir;
  const std::string out = dir.File("status.txt");
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstallCrashReporter({"crashtest", "9.8.7 (test build)", dir.Path()});
    test::WriteBytes(out, CrashReporterStatusText());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(ReadBytes(out), "Tolvane crash reporter is ACTIVE. Version 9.8.7");
}

}  // namespace
}  // namespace tolvane
