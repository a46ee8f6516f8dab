// The tool's own words for a first start: where the settings file was looked
// for and why it cannot be read, and what stands in the way of a --fix file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// Root ignores file mode bits, so a file with mode 0 stays readable under root. The
// permission-denied case can only be tested when the effective user id is not 0.
bool PermissionsApply() { return ::geteuid() != 0; }

// TOLVANE_HOME for the tool runs of one test.
class ScopedHome {
 public:
  // Saves any inherited TOLVANE_HOME before replacing it, so the destructor can restore the exact
  // prior state. The third setenv argument 1 makes the test folder override an existing value.
  explicit ScopedHome(const std::string& folder) {
    if (const char* old = std::getenv("TOLVANE_HOME")) {
      old_ = old;
      had_ = true;
    }
    ::setenv("TOLVANE_HOME", folder.c_str(), 1);
  }
  // Puts back the saved value, or removes the variable when none was set, so later tests in the
  // same process see the environment this test found.
  ~ScopedHome() {
    if (had_) {
      ::setenv("TOLVANE_HOME", old_.c_str(), 1);
    } else {
      ::unsetenv("TOLVANE_HOME");
    }
  }

 private:
  std::string old_;
  // Records whether the variable existed at all; old_ alone cannot tell an unset variable from one
  // that was set.
  bool had_ = false;
};

// Every command that needs the settings file says the same.
const std::vector<std::vector<std::string>> kNeedSettings = {
    {"stations", "list"},
    {"validate", "--station", "WTLV", "--date", "2026-03-02", "-o", "OUT"},
    {"reconcile", "--station", "WTLV", "--date", "2026-03-02", "-o", "OUT"},
    {"audit", "report", "--station", "WTLV", "--date", "2026-03-02", "-o", "OUT"},
};

// Each "OUT" placeholder in args becomes the output path, after the global options in front. For
// example, front {"--settings", "x.ini"} with args {"stations", "list"} gives {"--settings",
// "x.ini", "stations", "list"}.
std::vector<std::string> With(const std::vector<std::string>& front, const std::vector<std::string>& args,
                              const std::string& out) {
  std::vector<std::string> all = front;
  for (const std::string& a : args) all.push_back(a == "OUT" ? out : a);
  return all;
}

TEST(SettingsMessages, MissingDefaultSaysWhereItLookedAndHowToNameAnother) {
  TempDir home;
  ScopedHome scoped(home.Path());
  const std::string file = home.File("Tolvane.ini");
  for (const auto& args : kNeedSettings) {
    SCOPED_TRACE(args[0]);
    const CliResult r = RunCli(With({}, args, home.File("out.txt")));
    EXPECT_EQ(r.Status, 3);
    EXPECT_EQ(r.Out, "");
    const std::vector<std::string> lines = Lines(r.Err);
    ASSERT_EQ(lines.size(), 4u) << r.Err;
    EXPECT_EQ(lines[0], "tolvane-cli: " + file + ": settings file not found");
    EXPECT_EQ(lines[1], "Without --settings it is looked for in the folder TOLVANE_HOME names.");
    EXPECT_EQ(lines[2],
              "Name another with --settings FILE, or set TOLVANE_HOME to the folder that holds "
              "Tolvane.ini.");
    // The demo is named by its path once `make run` has written it.
    EXPECT_TRUE(lines[3].rfind("The demo station of `make run` has one: --settings ", 0) == 0 ||
                lines[3] == "`make run` (or `tolvane-cli demo -o DIR`) writes a demo station with one.")
        << lines[3];
    // The settings error has to stop the command before it writes anything, so the -o file must
    // never appear.
    EXPECT_FALSE(FileExists(home.File("out.txt")));
  }
}

TEST(SettingsMessages, GivenFileMissingOrUnreadableIsNamedWithTheReason) {
  TempDir dir;
  // A file that exists but cannot be opened: a symbolic link that loops.
  std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
  std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
  // A folder with a settings-like name exists but is not a file, which selects the "is a folder"
  // message instead of a read error.
  std::filesystem::create_directory(dir.File("folder.ini"));
  // Valid content before chmod 0 makes the permission the only reason the read fails.
  WriteBytes(dir.File("locked.ini"), "[Stations]\r\nCount=0\r\n");
  ::chmod(dir.File("locked.ini").c_str(), 0);
  struct Case {
    std::string settings;
    std::string message;  // after "tolvane-cli: <settings>: "
    // When set, the case is skipped under root, where permission bits do not block reading.
    bool needsPermissions;
  };
  const std::vector<Case> cases = {
      {dir.File("none.ini"), "settings file not found (given with --settings)", false},
      {dir.File("loop-a"), "the settings file cannot be read: Too many levels of symbolic links", false},
      {dir.File("folder.ini"), "is a folder, not a settings file", false},
      {dir.File("locked.ini"), "the settings file cannot be read: Permission denied", true},
  };
  for (const Case& c : cases) {
    if (c.needsPermissions && !PermissionsApply()) continue;
    for (const auto& args : kNeedSettings) {
      SCOPED_TRACE(c.settings + " " + args[0]);
      const CliResult r = RunCli(With({"--settings", c.settings}, args, dir.File("out.txt")));
      EXPECT_EQ(r.Status, 3);
      // Stderr must be exactly this single line, without the hint lines that a missing default
      // file gets.
      EXPECT_EQ(r.Err, "tolvane-cli: " + c.settings + ": " + c.message + "\n");
      EXPECT_FALSE(FileExists(dir.File("out.txt")));
    }
  }
  // A command that only takes defaults from the settings file runs without
  // one, but not with one that cannot be read.
  const std::vector<std::string> reconcile = {
      "reconcile", "--log", DataPath("cli/show.LOG"), "--audit", DataPath("cli/show.ADT"),
      "--date", "2026-03-02", "--zone", "Eastern Standard Time", "-o", dir.File("out.txt")};
  // Only status 3 is ruled out here; whatever else reconcile reports for these inputs is not
  // checked. The args hold no "OUT", so the empty output argument replaces nothing.
  EXPECT_NE(RunCli(With({"--settings", dir.File("none.ini")}, reconcile, "")).Status, 3);
  // A named file that exists but cannot be read still stops reconcile, unlike an absent one.
  const CliResult unreadable = RunCli(With({"--settings", dir.File("loop-a")}, reconcile, ""));
  EXPECT_EQ(unreadable.Status, 3);
  EXPECT_EQ(unreadable.Err, "tolvane-cli: " + dir.File("loop-a") +
                                ": the settings file cannot be read: Too many levels of symbolic "
                                "links\n");
}

// Each bad --fix target must fail with status 3 and empty stdout, and the existing files must keep
// their bytes.
TEST(FixTargetMessages, SayWhatIsWrongBeforeAnythingIsPrinted) {
  TempDir dir;
  const std::string log = dir.File("in.LOG");
  WriteBytes(log, LogHeader() + LogLine('P', "0600", {{1, 31, "SHOW"}}) +
                      LogLine('P', "0600", {{1, 31, "SHOW TWO"}}));  // one repair message
  WriteBytes(dir.File("FIXED.LOG"), "keep me");
  // A regular file used as a parent folder produces the "is not a folder" case.
  WriteBytes(dir.File("plain"), "a file");
  struct Case {
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {dir.File("nodir/FIXED.LOG"),
       "tolvane-cli: " + dir.File("nodir/FIXED.LOG") + ": the folder " + dir.File("nodir") +
           " does not exist\n"},
      {dir.File("FIXED.LOG"), "tolvane-cli: " + dir.File("FIXED.LOG") +
                                  " exists; add --overwrite to replace it\n"},
      {dir.File("plain/FIXED.LOG"),
       "tolvane-cli: " + dir.File("plain/FIXED.LOG") + ": " + dir.File("plain") + " is not a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const CliResult r = RunCli({"log", "check", log, "--fix", c.out});
    EXPECT_EQ(r.Status, 3);
    EXPECT_EQ(r.Err, c.err);
    EXPECT_EQ(r.Out, "");
  }
  // Refused runs must leave existing files byte for byte as they were.
  EXPECT_EQ(ReadBytes(dir.File("FIXED.LOG")), "keep me");
  EXPECT_EQ(ReadBytes(dir.File("plain")), "a file");

  // The same existing target is accepted once --overwrite is given. The run returns 0, prints one
  // stdout line for the single repair, and replaces the file's content.
  const CliResult replaced = RunCli({"log", "check", log, "--fix", dir.File("FIXED.LOG"), "--overwrite"});
  EXPECT_EQ(replaced.Status, 0) << replaced.Err;
  EXPECT_EQ(Lines(replaced.Out).size(), 1u);
  EXPECT_NE(ReadBytes(dir.File("FIXED.LOG")), "keep me");
}

}  // namespace
}  // namespace tolvane::test
