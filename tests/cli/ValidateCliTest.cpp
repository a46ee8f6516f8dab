// tolvane-cli validate: the saved validation report of a hand-built station
// day, exit statuses and the refusal of bad inputs.
//
// Fixture tests/data/validate/ (log date 2026-03-02, station "WXYZ-FM"):
//   030226S1.LOG  header, program title, spots K100 (valid), K200 (ended
//                 02/28/2026: "Date"), an open avail, a play-cart directive for
//                 the unknown cart P555 (never checked), M999 (not in the
//                 inventory: "Missing"), a lower-case 'c' spot k300 of 00030
//                 whose cart has an "Aux Mark" of 41.00 s ("Length" at 10 s),
//                 a log note, K400 (Aux Mark 40.00 s, valid on the log date
//                 only), K500 (Windows-1252 description "Café Olé"), A500
//                 (not in the inventory: "Missing").
//   030226S1_OK.LOG  header, K100 and K400 only: no problems.
//   CMINV01.DAT   seven 55-byte records, not in cart order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

class ValidateCli : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[PATH_MAX];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    oldCwd_ = buf;
    // Relative input paths keep the report's "Log: " line the same on every machine.
    ASSERT_EQ(chdir(FixtureDir().c_str()), 0) << FixtureDir();
    setenv("TOLVANE_FIXED_NOW", "2026-03-02 10:00:00", 1);
    settings_ = dir_.File("Tolvane.ini");
  }
  void TearDown() override {
    unsetenv("TOLVANE_FIXED_NOW");
    RestoreCwd();
  }
  void RestoreCwd() {
    if (!oldCwd_.empty()) {
      EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    }
  }
  static std::string FixtureDir() { return std::string(TOLVANE_TEST_DATA) + "/validate"; }

  CliResult Validate(const std::vector<std::string>& extra, const std::string& log = "030226S1.LOG",
                     const std::string& inv = "CMINV01.DAT") {
    std::vector<std::string> args = {"--settings", settings_, "validate", "--log", log,
                                     "--inventory", inv, "--date", "2026-03-02",
                                     "--station-name", "WXYZ-FM", "-o", Out()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }
  std::string Out() const { return dir_.File("report.txt"); }

  TempDir dir_;
  std::string settings_;
  std::string oldCwd_;
};

TEST_F(ValidateCli, GoldenReportOfTheDefaultView) {
  const CliResult r = Validate({"--tolerance", "10"});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out, "Errors: 4\nDisplayed: 4\n");
  RestoreCwd();  // the expected file's path may be relative to the starting folder
  ExpectGolden("validate/expected_default.txt", ReadBytes(Out()));
}

TEST_F(ValidateCli, ToleranceComesFromTheSettingsUnlessGiven) {
  // No settings file: no length check.
  CliResult r = Validate({});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out, "Errors: 3\nDisplayed: 3\n");

  WriteBytes(settings_, "[General]\r\nLengthCheck=10\r\n");
  r = Validate({});
  EXPECT_EQ(r.Out, "Errors: 4\nDisplayed: 4\n");
  r = Validate({"--tolerance", "0"});
  EXPECT_EQ(r.Out, "Errors: 3\nDisplayed: 3\n");
}

TEST_F(ValidateCli, ViewsAndCartFilterChooseTheReportedRows) {
  WriteBytes(settings_,
             "[Cart Masks]\r\nCount=2\r\nName0=K Carts\r\nColor0=clNavy\r\nBkColor0=clBtnFace\r\n"
             "Masks0=K###\r\nName1=Nothing\r\nColor1=clNavy\r\nBkColor1=clBtnFace\r\n"
             "Masks1=Q###\r\n");
  struct Case {
    std::vector<std::string> Args;
    const char* Out;
    std::vector<std::string> Carts;  // report rows, in file order
  };
  const std::vector<Case> cases = {
      {{"--view", "rvMissingOnly"}, "Errors: 4\nDisplayed: 2\n", {"A500", "M999"}},
      {{"--view", "rvGroupByCart"}, "Errors: 4\nDisplayed: 4\n", {"M999", "K300", "K200", "A500"}},
      {{"--cart-filter", "K Carts"}, "Errors: 4\nDisplayed: 2\n", {"K300", "K200"}},
      {{"--cart-filter", "Nothing"}, "Errors: 4\nDisplayed: 0\n", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--tolerance", "10"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    SCOPED_TRACE(args.back());
    const CliResult r = Validate(args);
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
    // Rows follow the second "-----" line after the heading.
    const std::string text = ReadBytes(Out());
    const std::string heading = "Problem  Time  Cart ";
    std::size_t pos = text.find(heading);
    ASSERT_NE(pos, std::string::npos);
    pos = text.find("\r\n", text.find("\r\n", pos) + 2) + 2;
    std::vector<std::string> carts;
    while (pos < text.size()) {
      carts.push_back(text.substr(pos + 15, 4));
      pos = text.find("\r\n", pos) + 2;
    }
    EXPECT_EQ(carts, c.Carts);
  }
}

TEST_F(ValidateCli, StationFormFindsTheDayFromTheSettings) {
  const std::string dir = FixtureDir();
  auto station = [&](int i, const std::string& name, const std::string& number, bool useInv,
                     const std::string& inv) {
    const std::string n = StrFormat("%02d", i);
    return "StnGUID_" + n + "={0000000" + std::to_string(i) +
           "-0000-0000-0000-000000000000}\r\nStnName_" + n + "=" + name + "\r\nStnID_" + n +
           "=" + name + "\r\nStnNo_" + n + "=" + number + "\r\nLogPath_" + n + "=" + dir +
           "\r\nUseInv_" + n + "=" + (useInv ? "True" : "False") + "\r\nInvFile_" + n + "=" + inv +
           "\r\nTimeZoneName_" + n + "=Eastern Standard Time\r\nObserveDST_" + n + "=True\r\n";
  };
  WriteBytes(settings_, "[General]\r\nLengthCheck=10\r\n[Stations]\r\nCount=3\r\n" +
                            station(0, "KABC", "1", true, dir + "/CMINV77.DAT") +
                            station(1, "WXYZ-AM", "1", false, dir + "/CMINV01.DAT") +
                            station(2, "WXYZ-FM", "1", true, dir + "/CMINV01.DAT"));
  auto run = [&](const std::string& name) {
    return RunCli({"--settings", settings_, "validate", "--station", name, "--date", "2026-03-02",
                   "-o", Out()});
  };
  CliResult r = run("wxyz-f");
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out, "Errors: 4\nDisplayed: 4\n");
  // The report of the file form, but for the log path the station's folder gives.
  std::string expected = ReadBytes(dir + "/expected_default.txt");
  const std::string relative = "  Log: 030226S1.LOG\r\n";
  ASSERT_NE(expected.find(relative), std::string::npos);
  expected.replace(expected.find(relative), relative.size(),
                   "  Log: " + dir + "/030226S1.LOG\r\n");
  EXPECT_EQ(ReadBytes(Out()), expected);

  struct Case {
    const char* Name;
    int Status;
  };
  const std::vector<Case> refused = {
      {"WXYZ", 2}, {"QQQ", 2}, {"WXYZ-AM", 3}, {"KABC", 3}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Name);
    std::remove(Out().c_str());
    r = run(c.Name);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_FALSE(r.Err.empty());
    EXPECT_FALSE(FileExists(Out()));
  }
  // A settings file that does not exist cannot name a station.
  settings_ = dir_.File("missing.ini");
  r = run("WXYZ-FM");
  EXPECT_EQ(r.Status, 3) << r.Err;
}

TEST_F(ValidateCli, LogWithoutProblemsStillWritesItsReport) {
  const CliResult r = Validate({"--tolerance", "10"}, "030226S1_OK.LOG");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Errors: 0\nDisplayed: 0\n");
  const std::string text = ReadBytes(Out());
  EXPECT_NE(text.find("  Validation Errors: 0\r\n"), std::string::npos);
  const std::string end = std::string(85, '-') + "\r\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);  // no row lines
}

TEST_F(ValidateCli, RefusedInputsLeaveNoReport) {
  WriteBytes(dir_.File("empty.LOG"), "");
  WriteBytes(dir_.File("garbage.LOG"), "\x01\x02 binary\r\nxyz\r\n");
  WriteBytes(dir_.File("short.DAT"), std::string(54, 'A'));
  struct Case {
    const char* Name;
    std::vector<std::string> Extra;
    std::string Log;
    std::string Inv;
    int Status;
  };
  const std::vector<Case> cases = {
      {"missing log", {}, "nosuch.LOG", "CMINV01.DAT", 3},
      {"empty log", {}, dir_.File("empty.LOG"), "CMINV01.DAT", 3},
      {"garbage log", {}, dir_.File("garbage.LOG"), "CMINV01.DAT", 3},
      {"log is a folder", {}, dir_.Path(), "CMINV01.DAT", 3},
      {"missing inventory", {}, "030226S1.LOG", "CMINV99.DAT", 3},
      {"54-byte inventory", {}, "030226S1.LOG", dir_.File("short.DAT"), 3},
      {"bad date", {"--date", "2026-02-30"}, "030226S1.LOG", "CMINV01.DAT", 2},
      {"unknown view", {"--view", "rvEverything"}, "030226S1.LOG", "CMINV01.DAT", 2},
      {"negative tolerance", {"--tolerance", "-5"}, "030226S1.LOG", "CMINV01.DAT", 2},
      {"both forms", {"--station", "WXYZ"}, "030226S1.LOG", "CMINV01.DAT", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CliResult r = Validate(c.Extra, c.Log, c.Inv);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_FALSE(r.Err.empty());
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(FileExists(Out()));
  }
  // Without --station-name the file form is incomplete.
  const CliResult r = RunCli({"--settings", settings_, "validate", "--log", "030226S1.LOG",
                              "--inventory", "CMINV01.DAT", "--date", "2026-03-02", "-o", Out()});
  EXPECT_EQ(r.Status, 2);
  EXPECT_FALSE(FileExists(Out()));
}

}  // namespace
}  // namespace tolvane::test
