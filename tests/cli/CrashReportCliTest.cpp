// The command-line tool has its crash reporter from the start: a run killed
// by a fatal signal leaves a crash file and log entries in its data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;

// True once process `pid` catches `sig` (its handlers are installed).
bool Catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return ((mask >> (sig - 1)) & 1ULL) != 0;
  }
  return false;
}

TEST(CrashReportCli, AFatalSignalLeavesACrashFileInTheDataFolder) {
  TempDir home;
  // A log with a huge hole after its header keeps the tool reading for long
  // enough to be killed.
  const std::string log = home.File("030226S1.LOG");
  WriteBytes(log, "I    \r\n");
  std::filesystem::resize_file(log, 64LL << 30);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TOLVANE_HOME", home.Path().c_str(), 1);
    ::close(2);
    ::execl(TOLVANE_CLI, TOLVANE_CLI, "log", "check", log.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The reporter catches SIGABRT last of its signals (and a sanitizer
  // runtime, which may catch SIGSEGV before, leaves it alone).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Catches(pid, SIGABRT) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(pid, SIGSEGV);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  std::string crashFile;
  for (const auto& e : std::filesystem::directory_iterator(home.Path())) {
    if (e.path().filename().string().rfind("Tolvane_Crash_", 0) == 0) crashFile = e.path();
  }
  ASSERT_FALSE(crashFile.empty());
  const std::string report = ReadBytes(crashFile);
  EXPECT_THAT(report, HasSubstr("Program: tolvane-cli "));
  EXPECT_THAT(report, HasSubstr("Reason: signal 11 (SIGSEGV, segmentation fault)\n"));
  EXPECT_THAT(report, HasSubstr("Stack trace:\n"));
  EXPECT_THAT(report, HasSubstr("(main+"));
  const std::string entries = ReadBytes(home.File("Tolvane_EventLog.txt"));
  EXPECT_THAT(entries, HasSubstr("[Tolvane] Crash: signal 11 (SIGSEGV, segmentation fault)\r\n"));
  EXPECT_THAT(entries, HasSubstr("[Tolvane] Crash: tolvane-cli version "));
}

}  // namespace
}  // namespace tolvane::test
