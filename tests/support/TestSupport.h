// Helpers shared by the core tests: temporary folders, file bytes, running
// the command-line tool, and golden-file comparison.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvane::test {

// A temporary folder removed with its contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// Path of a checked-in fixture under tests/data.
std::string DataPath(const std::string& relative);

struct CliResult {
  int Status = -1;  // exit status, or 128 + signal
  std::string Out;
  std::string Err;
};
// Runs the command-line tool with the arguments (no shell), capturing
// standard output and standard error. A `memoryLimit` above 0 caps the tool's
// address space (bytes), as a machine short of memory would.
CliResult RunCli(const std::vector<std::string>& args, const std::string& stdinText = "",
                 unsigned long long memoryLimit = 0);

// Runs `action` with a diagnostic writer in a temporary folder at the given
// detail level and returns what reached the log file.
std::string CaptureLog(int8_t level, const std::function<void()>& action);
// The same at the current detail level.
std::string CaptureLog(const std::function<void()>& action);

// Compares `actual` with the checked-in expected file tests/data/<relative>.
// With TOLVANE_REGENERATE=1 in the environment the expected file is rewritten
// instead (for deliberate format changes; CI never sets it).
void ExpectGolden(const std::string& relative, const std::string& actual);

}  // namespace tolvane::test
