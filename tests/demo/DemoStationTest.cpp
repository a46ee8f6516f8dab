// The demo station generator below the command line: its clock rules and
// the size of a heavy day.
#include <gtest/gtest.h>

#include "demo/DemoStation.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

long long LocalSecs(int y, int mo, int d, int h, int mi) {
  return (static_cast<long long>(EncodeDate(y, mo, d)) - kUnixDateDelta) * kSecsPerDay + h * 3600 + mi * 60;
}

TEST(DemoLocalToUtc, FollowsUsEasternTimeAcrossBothChanges) {
  struct Case {
    int y, mo, d, h, mi;
    int offsetHours;
  };
  const Case cases[] = {
      {2026, 3, 2, 12, 0, 5},   // winter
      {2026, 3, 8, 1, 59, 5},   // last minute of standard time
      {2026, 3, 8, 3, 0, 4},    // first minute of daylight time
      {2026, 7, 4, 0, 0, 4},    // summer
      {2026, 11, 1, 1, 30, 4},  // the repeated hour is taken as daylight time
      {2026, 11, 1, 2, 0, 5},   // standard time again
      {2027, 3, 14, 3, 0, 4},   // next spring: second Sunday of March 2027
      {2027, 3, 13, 3, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StrFormat("%04d-%02d-%02d %02d:%02d", c.y, c.mo, c.d, c.h, c.mi));
    const long long local = LocalSecs(c.y, c.mo, c.d, c.h, c.mi);
    EXPECT_EQ(DemoLocalToUtc(local) - local, c.offsetHours * 3600LL);
  }
}

TEST(WriteDemoStation, RejectsBadOptionsAndWritesNothing) {
  TempDir dir;
  std::string message;
  DemoOptions o;
  o.Folder = dir.File("x");
  o.Days = 0;
  EXPECT_FALSE(WriteDemoStation(o, message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(DirectoryExists(o.Folder));
  o.Days = 1;
  o.Folder = "";
  EXPECT_FALSE(WriteDemoStation(o, message));
}

TEST(WriteDemoStation, HeavyDayHasTheBenchmarkSize) {
  TempDir dir;
  DemoOptions o;
  o.Folder = dir.File("large");
  o.Days = 1;
  o.Scale = DemoScale::Large;
  std::string message;
  ASSERT_TRUE(WriteDemoStation(o, message)) << message;

  StationLog log;
  LogRecords recs;
  ASSERT_TRUE(log.LoadFromFile(JoinPath(o.Folder, "030226S1.LOG"), recs, 100000));
  EXPECT_EQ(static_cast<long long>(recs.size()) * 69, FileSizeOf(JoinPath(o.Folder, "030226S1.LOG")));
  EXPECT_GE(recs.size(), 1300u);
  EXPECT_LE(recs.size(), 1800u);

  AuditFile audit;
  AuditRecords adt;
  ASSERT_TRUE(audit.LoadAudit(adt, JoinPath(o.Folder, "030226S1.ADT"), message)) << message;
  EXPECT_EQ(message, "Load of " + JoinPath(o.Folder, "030226S1.ADT") + " successful.");
  EXPECT_GE(adt.size(), 18000u);
  EXPECT_LE(adt.size(), 24000u);
  // File order is time order.
  for (std::size_t i = 1; i < adt.size(); ++i) ASSERT_LE(adt[i - 1].RealTime, adt[i].RealTime);
}

}  // namespace
}  // namespace tolvane::test
