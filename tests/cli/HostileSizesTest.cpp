// Hostile sizes: files whose size or contents would take more memory than
// the machine has end with the usual message naming the file (status 3), and
// a file's size alone reserves no memory; settings counts bound nothing by
// themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The tool runs with this much address space.
constexpr unsigned long long kLimit = 256ULL << 20;

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "the sanitizer's shadow memory needs more address space"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(HostileSizes, AHugeSparseLogLoadsWhatItHolds) {
  SKIP_UNDER_SANITIZER();
  TempDir dir;
  // A header line, then a hole of half a gigabyte: one more line, of zero
  // bytes. Its size alone once asked for more memory than the tool has.
  const std::string log = dir.File("030226S1.LOG");
  WriteBytes(log, "I    \r\n");
  std::filesystem::resize_file(log, 512LL << 20);
  const CliResult r = RunCli({"log", "check", log}, "", kLimit);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_THAT(r.Err, Not(HasSubstr("bad_alloc")));
  EXPECT_THAT(r.Out, HasSubstr("Line 2: \""));
}

TEST(HostileSizes, FilesTooBigForTheMemoryFailNamingTheFile) {
  SKIP_UNDER_SANITIZER();
  TempDir dir;
  // Millions of blank-line records: more records than the memory holds.
  const std::string log = dir.File("BIGLOG.LOG");
  {
    std::string lines;
    for (int i = 0; i < 3000000; ++i) lines += "B\n";
    WriteBytes(log, lines);
  }
  // A sparse inventory of half a gigabyte: zero records all through.
  const std::string inventory = dir.File("BIGINV.DAT");
  WriteBytes(inventory, "");
  std::filesystem::resize_file(inventory, 512LL << 20);

  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  for (const Case& c : {Case{{"log", "check", log}, log}, Case{{"inventory", "show", inventory}, inventory}}) {
    SCOPED_TRACE(c.args[0]);
    const CliResult r = RunCli(c.args, "", kLimit);
    EXPECT_EQ(r.Status, 3);
    EXPECT_THAT(r.Err, HasSubstr(c.file + ": "));
    EXPECT_THAT(r.Err, Not(HasSubstr("bad_alloc")));
    EXPECT_EQ(r.Out, "");
  }
}

TEST(HostileSizes, AHugeStationCountListsTheStationsThere) {
  TempDir dir;
  const std::string ini = dir.File("Tolvane.ini");
  WriteBytes(ini, "[Stations]\r\nCount=2000000000\r\nStnName_00=WXYZ FM\r\nStnName_01=KABC\r\n");
  const CliResult r = RunCli({"--settings", ini, "stations", "list"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "KABC\t\t\t\t\tFalse\nWXYZ FM\t\t\t\t\tFalse\n");
  EXPECT_THAT(r.Err, HasSubstr("\"Count\" of section \"Stations\" is 2000000000, but there are 2 "
                               "numbered stations; 2 loaded."));
}

}  // namespace
}  // namespace tolvane::test
