// The audit lookup index against the plain scans in file order, on seeded
// random days: the comparison must give exactly the rows, marks and lookup
// counts of the scans.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reconcile/ReconcileFixtures.h"
#include "reconcile/Reconcile.h"

namespace tolvane {
namespace {

using namespace tolvane::test;

struct RandomDay {
  DateTime date = 0;
  DayZoneRule rule;
  std::vector<std::string> lines;
  AuditRecords audit;
  std::vector<DateTime> itemTimes;  // matching times of the log's items
};

// Log carts and audit carts; several audit carts collide in their first four
// characters, some differ only in letter case or are shorter than four.
const std::vector<std::string> kLogCarts = {"1000", "1001", "1234", "ABCD", "****"};
const std::vector<std::string> kAdtCarts = {"1000",   "1000X", "1001", "1234", "1234AB",
                                            "123",    "ABCD",  "abcd", "9999", "****",
                                            "ABCDEFGH"};

// UTC seconds whose local time under `rule` is `local` (seconds since 1970,
// local); a local time that does not exist falls back to the standard bias.
int32_t ToUtc(long long local, const DayZoneRule& rule) {
  for (int32_t bias : {rule.Bias, rule.Bias + rule.DaylightBias}) {
    const long long u = local + bias * 60LL;
    if (u - ZoneBias(u, rule) * 60LL == local) return static_cast<int32_t>(u);
  }
  return static_cast<int32_t>(local + rule.Bias * 60LL);
}

RandomDay MakeDay(unsigned seed, bool allowBadTimes) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  RandomDay d;
  switch (pick(0, 3)) {
    case 0:
      d.date = kDay;
      d.rule = StandardRule();
      break;
    case 1:
      d.date = EncodeDate(2024, 3, 10);  // daylight time begins
      d.rule = EasternRule(d.date, pick(0, 1) == 1);
      break;
    case 2:
      d.date = EncodeDate(2024, 11, 3);  // standard time resumes
      d.rule = EasternRule(d.date, pick(0, 1) == 1);
      break;
    default:
      d.date = EncodeDate(2024, 7, 4);
      d.rule = EasternRule(d.date, true);
      break;
  }
  const long long dayLocal = DateTimeToUnix(d.date);

  // The log: items crowded into a few hours so times and windows overlap.
  d.lines.push_back(Header());
  const int items = pick(10, 250);
  int minute = pick(0, 120);
  for (int i = 0; i < items; ++i) {
    if (pick(0, 3) == 0) minute = std::min(minute + pick(0, 3), 23 * 60 + 59);
    const std::string hhmm = StrFormat("%02d%02d", minute / 60, minute % 60);
    const int kind = pick(0, 99);
    std::string line;
    if (allowBadTimes && kind == 0) {
      line = pick(0, 1) ? Spot(StrFormat("%02d75", minute / 60), "01", "1000") : Note("2500");
    } else if (kind < 55) {
      const std::string seq = StrFormat("%02d", pick(0, 59));
      line = Spot(hhmm, seq, kLogCarts[static_cast<std::size_t>(pick(0, 4))]);
      if (kind < 3) line[0] = 'c';
    } else if (kind < 67) {
      line = PlayCart(hhmm, kLogCarts[static_cast<std::size_t>(pick(0, 3))]);
    } else if (kind < 75) {
      line = Note(hhmm);
    } else if (kind < 82) {
      line = Title(hhmm);
    } else if (kind < 88) {
      line = Line('D', hhmm, "LR00130");
    } else {
      line = Blank();
    }
    d.lines.push_back(line);
    const LogRecord rec = MakeLogRec(line);
    try {
      if (UpperChar(rec.RecType) == 'C' || IsPlayCartItem(rec)) {
        d.itemTimes.push_back(LogMatchTime(rec, d.date));
      }
    } catch (const ConvertError&) {
    }
  }
  if (d.itemTimes.empty()) d.itemTimes.push_back(d.date + EncodeTime(1, 0, 0));

  // The audit: exact hits (often repeated), near misses, other days, plays
  // from no log.
  const int records = pick(1, 2 * items + 5);
  const std::vector<int> txns = {0, 0, 0, 0, 4, 20, 11, 1, 3};
  for (int i = 0; i < records; ++i) {
    const DateTime t = d.itemTimes[static_cast<std::size_t>(pick(0, static_cast<int>(d.itemTimes.size()) - 1))];
    const long long tLocal = dayLocal + (UnixSeconds(t) - UnixSeconds(d.date));
    long long local = tLocal;
    int32_t logTime = 0;
    const int how = pick(0, 99);
    if (how < 40) {
      logTime = ToUtc(local, d.rule);
    } else if (how < 75) {
      local += pick(-40 * 60, 40 * 60);
      logTime = ToUtc(local, d.rule);
    } else if (how < 85) {
      local += (pick(0, 1) ? 1 : -1) * 86400LL + pick(-3600, 3600);
      logTime = ToUtc(local, d.rule);
    }  // else 0: from no log
    AuditRecord a = Adt(txns[static_cast<std::size_t>(pick(0, static_cast<int>(txns.size()) - 1))],
                    logTime, ToUtc(local + pick(-30, 90), d.rule),
                    kAdtCarts[static_cast<std::size_t>(pick(0, static_cast<int>(kAdtCarts.size()) - 1))],
                    pick(0, 36), pick(0, 9000), pick(0, 3), pick(0, 4) ? "C1" : "0", "Desc", "AG");
    a.Matched = static_cast<uint8_t>(pick(0, 1));  // the comparison clears stale marks
    d.audit.push_back(a);
  }
  return d;
}

struct Result {
  bool ok = false;
  std::string message;
  ReconcileRows rows;
  int lookups = 0;
  std::vector<int> marks;
};

Result RunCompare(const RandomDay& d, ProximityKind mode, int offset, bool useIndex) {
  Reconciler r;
  r.Name = "Reconcile:";
  r.LogDate = d.date;
  r.ZoneRule = d.rule;
  r.ProximityMode = mode;
  r.ProximityOffset = offset;
  r.UseLookupIndex = useIndex;
  r.LogRecs = Log(d.lines);
  r.AdtRecords = d.audit;
  Result res;
  res.ok = r.DoReconcileCompare(res.message);
  res.rows = r.Rows;
  res.lookups = r.ProximityLookupCount;
  for (const AuditRecord& a : *r.AdtRecords) res.marks.push_back(a.Matched);
  return res;
}

TEST(ReconcileIndex, CompareMatchesTheScansOnRandomDays) {
  int errors = 0;
  int matchedByProximity = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const RandomDay d = MakeDay(seed, seed % 5 == 0);
    for (ProximityKind mode : {pmNone, pmTime, pmPosition}) {
      const int offset = 1 + static_cast<int>(seed * 7 % (mode == pmTime ? 30 : 20));
      const Result fast = RunCompare(d, mode, offset, true);
      const Result ref = RunCompare(d, mode, offset, false);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " mode " << mode << " offset " << offset);
      ASSERT_EQ(fast.ok, ref.ok);
      EXPECT_EQ(fast.message, ref.message);
      ASSERT_EQ(fast.rows.size(), ref.rows.size());
      for (std::size_t i = 0; i < ref.rows.size(); ++i) ASSERT_EQ(fast.rows[i], ref.rows[i]) << i;
      EXPECT_EQ(fast.lookups, ref.lookups);
      EXPECT_EQ(fast.marks, ref.marks);
      if (!ref.ok) ++errors;
      if (mode != pmNone && ref.ok) {
        // Days on which proximity matching found more than the exact lookup.
        auto hits = [](const Result& r) {
          int n = 0;
          for (const ReconcileRow& row : r.rows) n += row.RType == "Logged" && row.RStatus != "Missed";
          return n;
        };
        if (hits(ref) > hits(RunCompare(d, pmNone, offset, true))) ++matchedByProximity;
      }
    }
  }
  // The generator reaches the paths that matter.
  EXPECT_GT(errors, 0);
  EXPECT_GT(matchedByProximity, 100);
}

TEST(ReconcileIndex, LookupsMatchTheScansWithMarks) {
  int hits = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    RandomDay d = MakeDay(seed, false);
    std::mt19937 rng(seed * 31u);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    AdtLookupIndex index(d.audit, d.rule);
    for (int q = 0; q < 300; ++q) {
      // Now and then a record is marked matched through the index.
      if (pick(0, 3) == 0) index.Mark(d.audit, pick(0, static_cast<int>(d.audit.size()) - 1));
      const DateTime t =
          d.itemTimes[static_cast<std::size_t>(pick(0, static_cast<int>(d.itemTimes.size()) - 1))];
      const int exact = FindAdtByLogTime(d.audit, d.rule, t);
      ASSERT_EQ(index.FindByLogTime(t), exact) << "seed " << seed;
      const DateTime lower = pick(0, 9) == 0 ? 0 : t - pick(-5, 40) * 60.0 / 86400;
      const DateTime upper = pick(0, 9) == 0 ? 0 : t + pick(-5, 40) * 60.0 / 86400;
      const std::string cart = kAdtCarts[static_cast<std::size_t>(pick(0, 10))].substr(0, 4);
      const int ranged = FindAdtInRange(d.audit, cart, true, d.rule, lower, upper);
      ASSERT_EQ(index.FindUnmatchedInRange(cart, lower, upper), ranged)
          << "seed " << seed << " cart " << cart;
      if (ranged >= 0) ++hits;
    }
  }
  EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace tolvane
