/*
 * Helpers for tests: temporary folders removed with their contents, whole-file byte reads and
 * writes, running the command-line tool in a child process with piped standard streams, capturing
 * the diagnostic log of an action, and golden-file comparison. RunCli forks, execs TOLVANE_CLI,
 * reads both output pipes until both end, then reaps the child. CaptureLog sets the global detail
 * level and starts and stops the log thread around the action.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"

#ifndef TOLVANE_TEST_DATA
// When the build gives no path, this one is relative to the working directory.
#define TOLVANE_TEST_DATA "tests/data"
#endif
#ifndef TOLVANE_CLI
#define TOLVANE_CLI "tolvane-cli"
#endif

namespace tolvane::test {

TempDir::TempDir() : path_(MakeTempFolder("tolvane-test-")) {}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked after the write, so a failure to open or write becomes a non-fatal
  // test failure.
  if (!f) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string DataPath(const std::string& relative) {
  return std::string(TOLVANE_TEST_DATA) + "/" + relative;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& stdinText,
                 unsigned long long memoryLimit) {
  CliResult r;
  int outPipe[2];
  int errPipe[2];
  int inPipe[2];
  // If a pipe cannot be made, the result keeps Status -1 and empty outputs.
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The child closes the parent's ends; its standard input then ends when the parent closes
    // inPipe[1].
    close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    if (memoryLimit > 0) {
      const rlimit limit{memoryLimit, memoryLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> argv;
    std::string exe = TOLVANE_CLI;
    argv.push_back(exe.data());
    // execv needs non-const char pointers, so they point into this copy, which lives until the
    // exec.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only if execv returns, giving the shell's "cannot run" status.
    _exit(127);
  }
  // Without closing the child's ends here, reading out and err would never see end of file.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (!stdinText.empty()) {
    ssize_t ignored = write(inPipe[1], stdinText.data(), stdinText.size());
    (void)ignored;
  }
  close(inPipe[1]);
  // Both pipes are polled together, so a child filling one pipe does not stall while the other is
  // read.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      // End of file or an error retires that pipe; fd -1 is skipped here and ignored by poll.
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.Out : r.Err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    r.Status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A signal death is reported as a shell would, e.g. SIGKILL (9) gives 137.
    r.Status = 128 + WTERMSIG(status);
  }
  return r;
}

std::string CaptureLog(int8_t level, const std::function<void()>& action) {
  TempDir logDir;
  DiagnosticLogOptions options;
  options.Folder = logDir.Path();
  options.Verbose = false;
  const int8_t saved = LogDetailLevel.load();
  LogDetailLevel = level;
  StartLogThread(options);
  action();
  StopLogThread();
  LogDetailLevel = saved;
  // The file is read only after StopLogThread, so everything logged has reached it.
  return ReadBytes(logDir.File(kLogFileStem));
}

std::string CaptureLog(const std::function<void()>& action) {
  return CaptureLog(LogDetailLevel.load(), action);
}

void ExpectGolden(const std::string& relative, const std::string& actual) {
  const std::string path = DataPath(relative);
  const char* regen = std::getenv("TOLVANE_REGENERATE");
  // Only the exact value "1" regenerates.
  if (regen && std::string(regen) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, actual);
    return;
  }
  ASSERT_TRUE(FileExists(path)) << "missing expected file " << path
                                << " (run once with TOLVANE_REGENERATE=1 and check it by hand)";
  const std::string expected = ReadBytes(path);
  if (expected == actual) return;
  // Point at the first differing line to make a failure readable.
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  std::size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::size_t line = static_cast<std::size_t>(
      std::count(expected.begin(), expected.begin() + static_cast<long>(lineStart), '\n') + 1);
  auto lineAt = [&](const std::string& s) {
    const std::size_t e = s.find('\n', lineStart);
    // A string that ends before lineStart is shown as "<end of file>".
    return lineStart < s.size() ? s.substr(lineStart, e == std::string::npos ? std::string::npos
                                                                            : e - lineStart)
                                : std::string("<end of file>");
  };
  ADD_FAILURE() << "output differs from " << path << " at byte " << i << ", line " << line
                << "\n  expected: " << lineAt(expected) << "\n  actual:   " << lineAt(actual);
}

}  // namespace tolvane::test
