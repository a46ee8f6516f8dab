// The tool killed half-way through writing a log it makes (`log check --fix`,
// `log insert-template -o`): the output is the whole new log or what was
// there before, never the first part of a log that reads as a shorter one.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// Runs the tool with the kill library preloaded: it dies once it has written
// `bytes` bytes to files.
CliResult RunKilledAfter(long long bytes, const std::vector<std::string>& args) {
  // A tool built with AddressSanitizer accepts a library loaded before its
  // runtime only when told so.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan ? asan : "";
  ::setenv("ASAN_OPTIONS",
           ((asanBefore.empty() ? "" : asanBefore + ":") + "verify_asan_link_order=0").c_str(), 1);
  ::setenv("LD_PRELOAD", TOLVANE_KILL_AFTER_BYTES_LIB, 1);
  ::setenv("TOLVANE_KILL_AFTER_BYTES", std::to_string(bytes).c_str(), 1);
  const CliResult r = RunCli(args);
  ::unsetenv("LD_PRELOAD");
  ::unsetenv("TOLVANE_KILL_AFTER_BYTES");
  if (asan) {
    ::setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  } else {
    ::unsetenv("ASAN_OPTIONS");
  }
  return r;
}

TEST(InterruptedWrite, AKilledRunLeavesNoPartOfALog) {
  const std::string log = DataPath("cli/insert.LOG");
  const std::string tmpl = DataPath("cli/template.FMT");
  const struct {
    const char* name;
    std::vector<std::string> args;  // the output follows
  } commands[] = {
      {"log check --fix", {"log", "check", log, "--fix"}},
      {"log insert-template", {"log", "insert-template", log, tmpl, "--row", "5", "-o"}},
  };
  for (const auto& c : commands) {
    for (const bool existing : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", replacing a file" : ", a new file"));
      TempDir dir;
      const std::string out = dir.File("030826S1.LOG");
      if (existing) WriteBytes(out, "the log that was there");
      std::vector<std::string> args = c.args;
      args.push_back(out);
      if (existing) args.push_back("--overwrite");

      // Unkilled, the run writes the whole log.
      const CliResult whole = RunKilledAfter(1LL << 40, args);
      ASSERT_EQ(whole.Status, 0) << whole.Err;
      const std::string full = ReadBytes(out);
      ASSERT_GT(full.size(), 300u);
      if (existing) WriteBytes(out, "the log that was there");
      else ASSERT_EQ(::unlink(out.c_str()), 0);

      const CliResult killed = RunKilledAfter(200, args);
      EXPECT_EQ(killed.Status, 128 + SIGKILL) << killed.Err;
      if (existing) {
        EXPECT_EQ(ReadBytes(out), "the log that was there");
      } else {
        EXPECT_FALSE(FileExists(out));
      }
      // Nothing named like a log was left beside it.
      EXPECT_EQ(ListFiles(dir.Path(), "*.LOG").size(), existing ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace tolvane::test
