// tz list and tz local of the command-line tool.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::RunCli;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Minutes east of UTC from a display name's "(UTC+hh:mm)" or "(UTC)".
int OffsetOf(const std::string& display) {
  if (display.rfind("(UTC)", 0) == 0) return 0;
  const int sign = display[4] == '-' ? -1 : 1;
  return sign * (std::stoi(display.substr(5, 2)) * 60 + std::stoi(display.substr(8, 2)));
}

TEST(TzCli, ListIsSortedAsTheStationEditorSortsIt) {
  const test::CliResult r = RunCli({"tz", "list"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> lines = Lines(r.Out);
  ASSERT_GT(lines.size(), 100u);
  bool eastern = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t tab = lines[i].find('\t');
    ASSERT_NE(tab, std::string::npos) << lines[i];
    if (lines[i] == "Eastern Standard Time\t(UTC-05:00) Eastern Time (US & Canada)") eastern = true;
    if (i == 0) continue;
    const std::string prev = lines[i - 1].substr(lines[i - 1].find('\t') + 1);
    const std::string cur = lines[i].substr(tab + 1);
    // West of Greenwich first, then display names without regard to case.
    ASSERT_LE(OffsetOf(prev), OffsetOf(cur)) << prev << " / " << cur;
    if (OffsetOf(prev) == OffsetOf(cur)) {
      EXPECT_LE(CompareText(prev, cur), 0) << prev << " / " << cur;
    }
  }
  EXPECT_TRUE(eastern);
  EXPECT_EQ(lines.front().substr(0, lines.front().find('\t')), "Dateline Standard Time");
}

TEST(TzCli, LocalTimes) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      // The day daylight time begins: before and from the change; 0 is no time.
      {{"--zone", "Eastern Standard Time", "--date", "2024-03-10", "1710053999", "0", "1710054000"},
       "2024-03-10 01:59:59\n\n2024-03-10 03:00:00\n"},
      // The same stamps for a station that does not observe daylight time.
      {{"--zone", "Eastern Standard Time", "--date", "2024-03-10", "--no-dst", "1710054000"},
       "2024-03-10 02:00:00\n"},
      // Daylight time across the new year in the southern hemisphere.
      {{"--zone", "AUS Eastern Standard Time", "--date", "2024-01-15", "1705320000"},
       "2024-01-15 23:00:00\n"},
      {{"--zone", "US Mountain Standard Time", "--date", "2024-07-04", "1720094400"},
       "2024-07-04 05:00:00\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"tz", "local"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.args[1];
  }
}

TEST(TzCli, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"tz", "local", "--zone", "Atlantis Standard Time", "--date", "2024-03-10", "5"},
      {"tz", "local", "--zone", "Eastern Standard Time", "--date", "2024-02-30", "5"},
      {"tz", "local", "--zone", "Eastern Standard Time", "--date", "03/10/2024", "5"},
      {"tz", "local", "--zone", "Eastern Standard Time", "--date", "2024-03-10", "12x"},
      {"tz", "local", "--zone", "Eastern Standard Time", "--date", "2024-03-10", "99999999999"},
      {"tz", "local", "--zone", "Eastern Standard Time", "--date", "2024-03-10"},
      {"tz", "local", "--date", "2024-03-10", "5"},
  };
  for (const auto& args : cases) {
    const test::CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 2) << args[3] << " " << args.back();
    EXPECT_EQ(r.Out, "") << args.back();
    EXPECT_FALSE(r.Err.empty());
  }
}

}  // namespace
}  // namespace tolvane
