// Bad inputs end with status 3, a message naming the file and no output file;
// usage errors end with status 2 and write nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// The kinds of bad input placed at the input path before each run.
enum class Input { Missing, Empty, Folder, Garbage, Truncated, Loop, NoPermission };

const char* InputName(Input i) {
  switch (i) {
    case Input::Missing: return "missing";
    case Input::Empty: return "empty";
    case Input::Folder: return "folder";
    case Input::Garbage: return "garbage";
    case Input::Truncated: return "truncated";
    case Input::Loop: return "link loop";
    case Input::NoPermission: return "no read permission";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// Permission bits do not stop the superuser, so that case runs only for
// other users.
bool PermissionsApply() { return ::geteuid() != 0; }

// Puts the bad input at `path`.
void MakeInput(Input kind, const std::string& path, const std::string& garbage,
               const std::string& truncated) {
  // For Missing nothing is created, so the path stays absent.
  switch (kind) {
    case Input::Missing: break;
    case Input::Empty: WriteBytes(path, ""); break;
    case Input::Folder: std::filesystem::create_directory(path); break;
    case Input::Garbage: WriteBytes(path, garbage); break;
    case Input::Truncated: WriteBytes(path, truncated); break;
    // The link's target is ExtractFileName(path). A relative target resolves inside the link's own
    // folder, so when that name is the link's own, the link points at itself.
    case Input::Loop: std::filesystem::create_symlink(ExtractFileName(path), path); break;
    case Input::NoPermission:
      // The file is given content first, then mode 0, so opening it fails for any user except the
      // superuser.
      WriteBytes(path, garbage);
      ::chmod(path.c_str(), 0);
      break;
  }
}

// The names in `folder`, sorted.
std::vector<std::string> Entries(const std::string& folder) {
  // Used to compare a folder's listing before and after a run, so any stray file, even a partial
  // one, shows up.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One command to run. "garbage" and "truncated" are the file contents used for those two kinds.
struct Command {
  const char* name;
  std::vector<std::string> args;  // "IN" and "OUT" are replaced by paths
  std::string garbage;
  std::string truncated;
  // The kinds of bad input it is run with; empty: all of them.
  std::vector<Input> kinds = {};
};

TEST(BadInput, EveryReadingCommandEndsWithStatusThreeAndNoOutput) {
  // The text garbage is readable text that is not valid input.
  const std::string textGarbage = "hello world\r\nthis is not a station file\r\n";
  const std::string adtGarbage = textGarbage;
  // The explicit length keeps the two NUL bytes. Built from the literal alone, the string would
  // stop at the first NUL and hold only 4 bytes.
  const std::string adtCut("\x01\x02\x03\x04\x00\x00", 6);
  const std::string log = DataPath("cli/show.LOG");
  const std::string adt = DataPath("cli/show.ADT");
  const std::string inv = DataPath("cli/show.DAT");
  const std::vector<std::string> day = {"--date", "2026-03-02", "--zone", "Eastern Standard Time"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A settings file is only unreadable when it cannot be opened: an empty or
  // damaged one loads what it has.
  const std::vector<Input> unopenable = {Input::Missing, Input::Folder, Input::Loop,
                                         Input::NoPermission};
  // An empty audit is a day with no plays yet, not a bad input.
  const std::vector<Input> notEmpty = {Input::Missing, Input::Folder, Input::Garbage,
                                       Input::Truncated, Input::Loop, Input::NoPermission};
  // The settings commands pass "" for both contents, since their kind lists never include Garbage
  // or Truncated.
  const Command commands[] = {
      {"log check", {"log", "check", "IN", "--fix", "OUT"}, textGarbage, std::string(30, ' ') + "\r\n"},
      {"log show", {"log", "show", "IN"}, textGarbage, "\r\n\r\n"},
      {"inventory show", {"inventory", "show", "IN"}, std::string(54, 'Z'), std::string(54, '\0')},
      {"audit dump", {"audit", "dump", "IN", "-o", "OUT"}, adtGarbage, adtCut, notEmpty},
      {"validate, log",
       {"validate", "--log", "IN", "--inventory", inv, "--date", "2026-03-02", "--station-name", "X", "-o", "OUT"},
       textGarbage, "\r\n\r\n"},
      {"validate, inventory",
       {"validate", "--log", log, "--inventory", "IN", "--date", "2026-03-02", "--station-name", "X", "-o", "OUT"},
       std::string(54, 'Z'), std::string(54, '\0')},
      {"reconcile, log", with({"reconcile", "--log", "IN", "--audit", adt, "-o", "OUT"}, day), textGarbage,
       "\r\n\r\n"},
      {"reconcile, audit", with({"reconcile", "--log", log, "--audit", "IN", "-o", "OUT"}, day), adtGarbage,
       adtCut, notEmpty},
      {"audit report", with({"audit", "report", "--audit", "IN", "-o", "OUT"}, day), adtGarbage, adtCut,
       notEmpty},
      {"stations list", {"--settings", "IN", "stations", "list"}, "", "", unopenable},
      {"validate, settings",
       {"--settings", "IN", "validate", "--station", "WTLV", "--date", "2026-03-02", "-o", "OUT"}, "", "", unopenable},
      {"audit report, settings",
       {"--settings", "IN", "audit", "report", "--station", "WTLV", "--date", "2026-03-02", "-o", "OUT"}, "", "",
       unopenable},
  };
  const std::vector<Input> every = {Input::Missing, Input::Empty, Input::Folder, Input::Garbage,
                                    Input::Truncated, Input::Loop, Input::NoPermission};
  for (const Command& c : commands) {
    // An empty kind list means every kind.
    for (Input kind : c.kinds.empty() ? every : c.kinds) {
      // The NoPermission case is skipped when running as the superuser.
      if (kind == Input::NoPermission && !PermissionsApply()) continue;
      SCOPED_TRACE(std::string(c.name) + ", " + InputName(kind));
      TempDir dir;
      // The input is always named BADINPUT.X, so the error message can be checked for that name.
      const std::string in = dir.File("BADINPUT.X");
      const std::string out = dir.File("out.txt");
      MakeInput(kind, in, c.garbage, c.truncated);
      // The listing is taken after the bad input is made, so comparing it afterwards shows only
      // what the run itself added.
      const std::vector<std::string> before = Entries(dir.Path());
      std::vector<std::string> args;
      // Replaces the "IN" and "OUT" placeholders with this run's paths; every other argument
      // passes through unchanged.
      for (const std::string& a : c.args) args.push_back(a == "IN" ? in : a == "OUT" ? out : a);
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.Status, 3) << r.Err;
      // The message must name the bad file, and stdout must stay empty.
      EXPECT_NE(r.Err.find("BADINPUT.X"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Out, "");
      EXPECT_FALSE(FileExists(out));
      EXPECT_EQ(Entries(dir.Path()), before);
    }
  }
}

// The ways the output path can be unwritable.
enum class Output { NoFolder, IsFolder, BeneathAFile, ReadOnlyFolder };

const char* OutputName(Output o) {
  switch (o) {
    case Output::NoFolder: return "folder missing";
    case Output::IsFolder: return "a folder";
    case Output::BeneathAFile: return "beneath a file";
    case Output::ReadOnlyFolder: return "read-only folder";
  }
  return "?";
}

TEST(BadInput, UnwritableOutputEndsWithStatusThreeAndLeavesNothing) {
  const std::string log = DataPath("cli/show.LOG");
  const std::string adt = DataPath("cli/show.ADT");
  const std::string inv = DataPath("cli/show.DAT");
  const std::vector<std::string> day = {"--date", "2026-03-02", "--zone", "Eastern Standard Time"};
  struct Writer {
    const char* name;
    std::vector<std::string> args;  // "OUT" is replaced by the output path
    std::vector<Output> kinds;
  };
  const std::vector<Output> all = {Output::NoFolder, Output::IsFolder, Output::BeneathAFile,
                                   Output::ReadOnlyFolder};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Every writer except the demo is tried with all four output kinds.
  const Writer writers[] = {
      {"log check --fix", {"log", "check", log, "--fix", "OUT"}, all},
      {"audit dump", {"audit", "dump", adt, "-o", "OUT"}, all},
      {"validate", {"validate", "--log", log, "--inventory", inv, "--date", "2026-03-02", "--station-name", "X",
                    "-o", "OUT"}, all},
      {"reconcile", with({"reconcile", "--log", log, "--audit", adt, "-o", "OUT"}, day), all},
      {"audit report", with({"audit", "report", "--audit", adt, "--header", "-o", "OUT"}, day), all},
      // The demo makes its folder (and the folders above it) itself; an empty
      // existing folder is welcome.
      {"demo", {"demo", "-o", "OUT", "--days", "1"}, {Output::BeneathAFile, Output::ReadOnlyFolder}},
  };
  for (const Writer& w : writers) {
    for (Output kind : w.kinds) {
      if (kind == Output::ReadOnlyFolder && !PermissionsApply()) continue;
      SCOPED_TRACE(std::string(w.name) + ", " + OutputName(kind));
      TempDir dir;
      std::string out;
      // NoFolder puts the output three missing folders deep. IsFolder makes the output path an
      // existing folder. BeneathAFile uses a plain file as a parent folder.
      switch (kind) {
        case Output::NoFolder: out = dir.File("no/such/folder/OUTPUT.X"); break;
        case Output::IsFolder:
          out = dir.File("OUTPUT.X");
          std::filesystem::create_directory(out);
          break;
        case Output::BeneathAFile:
          WriteBytes(dir.File("plain"), "a file");
          out = dir.File("plain/OUTPUT.X");
          break;
        case Output::ReadOnlyFolder:
          std::filesystem::create_directory(dir.File("ro"));
          ::chmod(dir.File("ro").c_str(), 0555);
          out = dir.File("ro/OUTPUT.X");
          break;
      }
      // The listing is taken after setup, so an unchanged top level shows the run created nothing
      // there, such as the "no" folder.
      const std::vector<std::string> before = Entries(dir.Path());
      std::vector<std::string> args;
      for (const std::string& a : w.args) args.push_back(a == "OUT" ? out : a);
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.Status, 3) << r.Err;
      EXPECT_NE(r.Err.find("OUTPUT.X"), std::string::npos) << r.Err;
      EXPECT_EQ(Entries(dir.Path()), before);
      // Also checks inside the affected places: the folder at the output path and the read-only
      // folder must stay empty, and the plain file must keep its content.
      if (kind == Output::IsFolder) {
        EXPECT_TRUE(Entries(out).empty());
      } else if (kind == Output::ReadOnlyFolder) {
        EXPECT_TRUE(Entries(dir.File("ro")).empty());
      } else if (kind == Output::BeneathAFile) {
        EXPECT_EQ(ReadBytes(dir.File("plain")), "a file");
      }
    }
  }
}

// Each call must exit with status 2 and a non-empty stderr, and none may create the demo folder.
// The cases include a missing -o for "audit dump" and for "demo", and --days 0.
TEST(UsageErrors, EndWithStatusTwoAndWriteNothing) {
  TempDir dir;
  const std::string demo = dir.File("demo");
  const std::string log = DataPath("cli/show.LOG");
  const std::vector<std::vector<std::string>> cases = {
      {"log", "frobnicate"},
      {"log", "check"},
      {"log", "check", log, "--overwrite"},
      {"log", "check", log, "--old-style-lengths"},
      {"log", "show", log, "--bogus"},
      {"inventory", "show", DataPath("cli/show.DAT"), "--sort", "size"},
      {"audit", "dump", DataPath("cli/show.ADT")},
      {"audit", "decode"},
      {"demo"},
      {"demo", "-o", demo, "--scale", "huge"},
      {"demo", "-o", demo, "--days", "0"},
      {"demo", "-o", demo, "--days", "seven"},
      {"demo", "-o", demo, "--seed", "-5x"},
  };
  for (const auto& args : cases) {
    std::string joined;
    // Joins the arguments with a trailing blank, so the trace shows which call failed.
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 2) << r.Err;
    EXPECT_FALSE(r.Err.empty());
    EXPECT_FALSE(DirectoryExists(demo));
  }
}

}  // namespace
}  // namespace tolvane::test
