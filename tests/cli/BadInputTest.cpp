// Bad inputs end with status 3, a message naming the file and no output file;
// usage errors end with status 2 and write nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

enum class Input { Missing, Empty, Folder, Garbage, Truncated };

const char* InputName(Input i) {
  switch (i) {
    case Input::Missing: return "missing";
    case Input::Empty: return "empty";
    case Input::Folder: return "folder";
    case Input::Garbage: return "garbage";
    case Input::Truncated: return "truncated";
  }
  return "?";
}

// Puts the bad input at `path`.
void MakeInput(Input kind, const std::string& path, const std::string& garbage,
               const std::string& truncated) {
  switch (kind) {
    case Input::Missing: break;
    case Input::Empty: WriteBytes(path, ""); break;
    case Input::Folder: std::filesystem::create_directory(path); break;
    case Input::Garbage: WriteBytes(path, garbage); break;
    case Input::Truncated: WriteBytes(path, truncated); break;
  }
}

struct Command {
  const char* name;
  std::vector<std::string> args;  // "IN" and "OUT" are replaced by paths
  std::string garbage;
  std::string truncated;
};

TEST(BadInput, EveryReadingCommandEndsWithStatusThreeAndNoOutput) {
  const std::string textGarbage = "hello world\r\nthis is not a station file\r\n";
  const Command commands[] = {
      {"log check", {"log", "check", "IN", "--fix", "OUT"}, textGarbage, std::string(30, ' ') + "\r\n"},
      {"log show", {"log", "show", "IN"}, textGarbage, "\r\n\r\n"},
      {"inventory show", {"inventory", "show", "IN"}, std::string(54, 'Z'), std::string(54, '\0')},
      {"audit dump", {"audit", "dump", "IN", "-o", "OUT"}, textGarbage, std::string("\x01\x02\x03\x04\x00\x00", 6)},
  };
  for (const Command& c : commands) {
    for (Input kind : {Input::Missing, Input::Empty, Input::Folder, Input::Garbage, Input::Truncated}) {
      SCOPED_TRACE(std::string(c.name) + ", " + InputName(kind));
      TempDir dir;
      const std::string in = dir.File("BADINPUT.X");
      const std::string out = dir.File("out.txt");
      MakeInput(kind, in, c.garbage, c.truncated);
      std::vector<std::string> args;
      for (const std::string& a : c.args) args.push_back(a == "IN" ? in : a == "OUT" ? out : a);
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.Status, 3) << r.Err;
      EXPECT_NE(r.Err.find("BADINPUT.X"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Out, "");
      EXPECT_FALSE(FileExists(out));
    }
  }
}

TEST(BadInput, UnwritableOutputEndsWithStatusThree) {
  TempDir dir;
  const CliResult r = RunCli({"audit", "dump", DataPath("cli/show.ADT"), "-o", dir.File("no/such/folder/out.txt")});
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Err.find("out.txt"), std::string::npos) << r.Err;
}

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
