/*
 * Tests for CartInventory that build 55-byte file records by hand, write them to temporary files
 * and check what comes back: whole-record loading, field decoding and the round trip to bytes,
 * progress callbacks, cart searches, sorting with a tracked record, day conversion, validity
 * windows and length texts. InvBytes lays out the raw bytes, and Rec passes them through
 * InvRecFromBytes, so in-memory records come from the same decoding path a file load uses. Events
 * turns each callback into a text line, so a test can compare the whole sequence at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

// Writes v least significant byte first; the cast to uint32_t keeps negatives as their
// two's-complement bytes, so -1 becomes four 0xFF bytes.
void PutLE32(std::string& s, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// A fixed-width text field: the text, zero-filled (no zero when it fills the field).
std::string Field(const std::string& text, std::size_t width) {
  // substr cuts longer text down to the field width, and resize pads shorter text with zeros;
  // "1001" in a width of 9 gives 4 characters and 5 zero bytes.
  std::string s = text.substr(0, width);
  s.resize(width, '\0');
  return s;
}

// One 55-byte file record built from its fields.
std::string InvBytes(const std::string& cart, const std::string& desc = "",
                     const std::string& logLen = "", int32_t length = 0, int32_t aux = 0,
                     int32_t beg = 0, int32_t end = 0) {
  // Text fields of 9 + 25 + 5 = 39 bytes, then four 4-byte integers (16 bytes), make the 55 bytes
  // that the first test checks against sizeof(InventoryRecord).
  std::string s = Field(cart, 9) + Field(desc, 25) + Field(logLen, 5);
  PutLE32(s, length);
  PutLE32(s, aux);
  PutLE32(s, beg);
  PutLE32(s, end);
  return s;
}

// The stored date field of a day: 08:00 UTC of that day, as the system writes it.
int32_t DayField(int year, int month, int day) {
  // Subtracting kUnixDateDelta counts days from the day whose field is 0, multiplying by 86400
  // turns days into seconds, and adding 28800 moves to 08:00.
  return static_cast<int32_t>((DayNumber(year, month, day) - kUnixDateDelta) * 86400 + 28800);
}

// Only the cart, description and dates are set; the log length is empty and Length and AuxMark are
// 0.
InventoryRecord Rec(const std::string& cart, const std::string& desc = "", int32_t beg = 0,
            int32_t end = 0) {
  std::string b = InvBytes(cart, desc, "", 0, 0, beg, end);
  return InvRecFromBytes(reinterpret_cast<const unsigned char*>(b.data()));
}

// Keeps the given order without sorting, so the search tests must list carts already in sorted
// order.
InventoryRecords Recs(const std::vector<std::string>& carts) {
  InventoryRecords recs;
  for (const std::string& c : carts) recs.push_back(Rec(c));
  return recs;
}

std::vector<std::string> Carts(const InventoryRecords& recs) {
  std::vector<std::string> out;
  for (const InventoryRecord& r : recs) out.push_back(InvCart(r));
  return out;
}

// The lambdas capture this, so an Events object must outlive every inventory call made after
// Attach; the first callback argument is ignored.
struct Events {
  std::vector<std::string> log;
  void Attach(CartInventory& inv) {
    inv.OnLoadBegin = [this](const void*, int pct, bool saving, const std::string& name) {
      log.push_back("begin " + std::to_string(pct) + (saving ? " save " : " load ") + name);
    };
    inv.OnLoadProgress = [this](const void*, int pct) {
      log.push_back("progress " + std::to_string(pct));
    };
    inv.OnLoadEnd = [this](const void*, int pct, bool ok) {
      log.push_back("end " + std::to_string(pct) + (ok ? " ok" : " failed"));
    };
  }
};

TEST(Inventory, RecordLayoutAndVersion) {
  EXPECT_EQ(sizeof(InventoryRecord), 55u);
  CartInventory inv;
  EXPECT_EQ(inv.Version(), "2.03 12/08/2012");
  // SetVersion leaves the text reported by Version unchanged.
  inv.SetVersion("9.99");
  EXPECT_EQ(inv.Version(), "2.03 12/08/2012");
}

TEST(Inventory, LoadTakesWholeRecordsOnly) {
  struct Case {
    std::size_t size;
    bool ok;
    std::size_t count;
  };
  // Sizes 0 and 54 hold no whole record and fail; 60 is one record plus 5 stray bytes, which are
  // dropped; 110 is exactly two records.
  const Case cases[] = {{0, false, 0}, {54, false, 0}, {55, true, 1}, {60, true, 1}, {110, true, 2}};
  test::TempDir dir;
  const std::string two = InvBytes("1001", "FIRST") + InvBytes("1002", "SECOND") + "xxxxx";
  for (const Case& c : cases) {
    const std::string path = dir.File("CMINV01.DAT");
    test::WriteBytes(path, two.substr(0, c.size));
    CartInventory inv;
    Events ev;
    ev.Attach(inv);
    // The array starts with three records so a failure can show it untouched, and a success shows
    // it replaced rather than appended to, since its size equals the count.
    InventoryRecords recs = Recs({"KEEP1", "KEEP2", "KEEP3"});
    EXPECT_EQ(inv.LoadInventory(recs, path, false), c.ok) << c.size;
    if (!c.ok) {
      // A short file leaves the caller's array as it was and calls nothing.
      EXPECT_EQ(Carts(recs), (std::vector<std::string>{"KEEP1", "KEEP2", "KEEP3"}));
      EXPECT_TRUE(ev.log.empty());
      continue;
    }
    ASSERT_EQ(recs.size(), c.count) << c.size;
    EXPECT_EQ(InvCart(recs[0]), "1001");
    if (c.count == 2) {
      EXPECT_EQ(InvDescription(recs[1]), "SECOND");
    }
    // Only the first and last events are checked here; the progress lines in between depend on the
    // record count.
    EXPECT_EQ(ev.log.front(), "begin 0 load " + path);
    EXPECT_EQ(ev.log.back(), "end 100 ok");
  }
}

TEST(Inventory, LoadDecodesEveryField) {
  test::TempDir dir;
  const std::string path = dir.File("CMINV02.DAT");
  // Texts that fill their fields carry no terminating zero.
  test::WriteBytes(path, InvBytes("123456789", "ABCDEFGHIJKLMNOPQRSTUVWXY", "00130", 13050, -1,
                                  DayField(2024, 3, 15), 0x7FFFFFFF));
  CartInventory inv;
  InventoryRecords recs;
  ASSERT_TRUE(inv.LoadInventory(recs, path));
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(InvCart(recs[0]), "123456789");
  EXPECT_EQ(InvDescription(recs[0]), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(InvLogLength(recs[0]), "00130");
  // AuxMark of -1 checks that signed values survive decoding, and EndDate tests the largest int32.
  EXPECT_EQ(recs[0].Length, 13050);
  EXPECT_EQ(recs[0].AuxMark, -1);
  EXPECT_EQ(CartInventory::InvDayText(recs[0].BegDate), "03/15/2024");
  EXPECT_EQ(recs[0].EndDate, 0x7FFFFFFF);

  // The record converts back to the same file bytes.
  unsigned char back[55];
  // Converting back must give the file bytes exactly: full text fields gain no terminator and the
  // integers keep their byte order.
  InvRecToBytes(recs[0], back);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 55), test::ReadBytes(path));
}

TEST(Inventory, LoadReportsProgressPerBlockOfFifty) {
  test::TempDir dir;
  const std::string path = dir.File("CMINV03.DAT");
  std::string bytes;
  // 120 records with carts "5000" to "5119".
  for (int i = 0; i < 120; ++i) bytes += InvBytes(std::to_string(5000 + i));
  test::WriteBytes(path, bytes);
  CartInventory inv;
  Events ev;
  ev.Attach(inv);
  InventoryRecords recs;
  // Sorting another array sets the sort order kept by the inventory object, and loading then
  // resets it to isCart.
  InventoryRecords unsorted = Recs({"B", "A"});
  inv.SortInventory(unsorted, InventorySort::isDesc, 0, false);
  ASSERT_EQ(inv.CurrentSortOrder(), InventorySort::isDesc);
  ASSERT_TRUE(inv.LoadInventory(recs, path));
  EXPECT_EQ(inv.CurrentSortOrder(), InventorySort::isCart);
  ASSERT_EQ(recs.size(), 120u);
  EXPECT_EQ(InvCart(recs[119]), "5119");
  // Progress comes after each block of 50 records and at the end, truncated to whole percent:
  // 50/120 is 41.67 and gives 41, 100/120 gives 83, and 120/120 gives 100.
  EXPECT_EQ(ev.log, (std::vector<std::string>{"begin 0 load " + path, "progress 41", "progress 83",
                                              "progress 100", "end 100 ok"}));
}

TEST(Inventory, MissingFileFailsWithoutCallbacks) {
  test::TempDir dir;
  CartInventory inv;
  Events ev;
  ev.Attach(inv);
  InventoryRecords recs = Recs({"KEEP"});
  // A missing file returns false before any callback is made and leaves the array as it was.
  EXPECT_FALSE(inv.LoadInventory(recs, dir.File("CMINV99.DAT")));
  EXPECT_EQ(Carts(recs), std::vector<std::string>{"KEEP"});
  EXPECT_TRUE(ev.log.empty());
}

TEST(Inventory, ClearLeavesOneEmptyRecord) {
  CartInventory inv;
  InventoryRecords recs = Recs({"A", "B"});
  EXPECT_TRUE(inv.ClearInventory(recs));
  ASSERT_EQ(recs.size(), 1u);
  // Clearing leaves exactly one record, byte for byte equal to EmptyInvRec.
  const InventoryRecord zero = EmptyInvRec();
  EXPECT_EQ(0, std::memcmp(&recs[0], &zero, sizeof zero));
}

TEST(Inventory, FindCartBinarySearch) {
  CartInventory inv;
  // "****" sorts first here and is still never found.
  const InventoryRecords recs = Recs({"****", "1000", "1500", "2000", "2500", "3000", "ABC"});
  struct Case {
    std::string cart;
    int expected;
  };
  const Case cases[] = {
      {"****", -1},  // an open avail
      {"ABC", 6},    // last record, by the shortcut
      {"abc", 6},    // compared in upper case
      {"1000", 1},  {"1500", 2}, {"2000", 3}, {"2500", 4}, {"3000", 5},
      {"0999", -1},  // between "****" and the second record
      {"1750", -1}, {"3001", -1}, {"ZZZ", -1},  // above the last
      {"!", -1},                                 // below the first
      {"", -1},
  };
  // Each case is a lookup in the same sorted array; the last and first records are matched
  // directly before the binary search runs.
  for (const Case& c : cases) EXPECT_EQ(inv.FindCart(recs, c.cart), c.expected) << c.cart;

  const InventoryRecords first = Recs({"0001", "0002"});
  EXPECT_EQ(inv.FindCart(first, "0001"), 0);  // first record, by the shortcut
  // An empty array finds nothing, and a one-record array finds its only record at 0.
  EXPECT_EQ(inv.FindCart(InventoryRecords{}, "0001"), -1);
  EXPECT_EQ(inv.FindCart(Recs({"5"}), "5"), 0);
}

TEST(Inventory, FindCartFindsEveryRecordOfALargeSortedArray) {
  CartInventory inv;
  std::vector<std::string> carts;
  // Even numbers from 10000 to 11998 all have five digits, so their text order matches numeric
  // order; each odd neighbour is absent and must give -1.
  for (int i = 0; i < 1000; ++i) carts.push_back(std::to_string(10000 + i * 2));
  const InventoryRecords recs = Recs(carts);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(inv.FindCart(recs, carts[i]), i) << carts[i];
    ASSERT_EQ(inv.FindCart(recs, std::to_string(10000 + i * 2 + 1)), -1);
  }
}

TEST(Inventory, FindCartWithDuplicatesReturnsAMatchingRecord) {
  CartInventory inv;
  const std::vector<std::vector<std::string>> arrays = {
      {"1000", "2000", "2000", "2000", "3000"},
      {"1000", "1000", "2000"},
      {"1000", "2000", "2000"},
      {"1000", "1500", "2000", "2000", "2000", "2000", "2500", "3000"},
  };
  for (const auto& carts : arrays) {
    const InventoryRecords recs = Recs(carts);
    for (const std::string& c : {std::string("1000"), std::string("2000")}) {
      // With duplicates, any matching index passes, not only the first one.
      int i = inv.FindCart(recs, c);
      ASSERT_GE(i, 0) << c;
      EXPECT_EQ(InvCart(recs[static_cast<std::size_t>(i)]), c);
    }
  }
}

TEST(Inventory, FindCartContainingIsCaseInsensitiveInArrayOrder) {
  CartInventory inv;
  const InventoryRecords recs = Recs({"X9Z", "ab12", "AB123", "12"});
  // "B12" matches both "ab12" and "AB123"; the earlier index, 1, wins.
  EXPECT_EQ(inv.FindCartContaining(recs, "B12"), 1);
  EXPECT_EQ(inv.FindCartContaining(recs, "123"), 2);
  EXPECT_EQ(inv.FindCartContaining(recs, "x9"), 0);
  EXPECT_EQ(inv.FindCartContaining(recs, "Q"), -1);
}

TEST(Inventory, SortOrdersAndKeepTrack) {
  CartInventory inv;
  const int32_t d10 = DayField(2024, 1, 10), d20 = DayField(2024, 1, 20),
                d30 = DayField(2024, 1, 30);
  // Two carts share their first four characters: the tracked record itself is followed.
  const InventoryRecords base = {Rec("1234B", "zebra", d20, d30), Rec("1234A", "apple", d10, d30),
                         Rec("0999", "Mango", d10, d20), Rec("abc", "mango", d20, d20),
                         Rec("ABD", "apple", d10, d30)};
  struct Case {
    InventorySort order;
    std::vector<std::string> carts;
  };
  // Carts compare without regard to case ("abc" before "ABD"); equal dates also fall back to the
  // cart, e.g. the 10th-day records 0999, 1234A and ABD.
  const Case cases[] = {
      {InventorySort::isCart, {"0999", "1234A", "1234B", "abc", "ABD"}},
      // equal descriptions ("apple", "Mango"/"mango") fall back to the cart
      {InventorySort::isDesc, {"1234A", "ABD", "0999", "abc", "1234B"}},
      {InventorySort::isBegDate, {"0999", "1234A", "ABD", "abc", "1234B"}},
      {InventorySort::isEndDate, {"0999", "abc", "1234A", "ABD", "1234B"}},
  };
  for (const Case& c : cases) {
    // Every start index is tracked; base carts are all distinct, so comparing carts identifies the
    // tracked record after the sort.
    for (int track = 0; track < static_cast<int>(base.size()); ++track) {
      InventoryRecords recs = base;
      int idx = inv.SortInventory(recs, c.order, track, true);
      EXPECT_EQ(Carts(recs), c.carts) << static_cast<int>(c.order);
      EXPECT_EQ(inv.CurrentSortOrder(), c.order);
      ASSERT_GE(idx, 0);
      EXPECT_EQ(InvCart(recs[static_cast<std::size_t>(idx)]), InvCart(base[static_cast<std::size_t>(track)]));
    }
  }
  InventoryRecords recs = base;
  // With tracking off the result is -1 whatever index is given, and an index past the end gives -1
  // as well.
  EXPECT_EQ(inv.SortInventory(recs, InventorySort::isCart, 1, false), -1);
  EXPECT_EQ(inv.SortInventory(recs, InventorySort::isCart, 99, true), -1);  // nothing to track
}

TEST(Inventory, SortIsStableForEqualKeys) {
  CartInventory inv;
  // Same cart and description: the records keep their order (told apart by dates).
  InventoryRecords recs = {Rec("X", "same", 3), Rec("A", "a"), Rec("x", "SAME", 1), Rec("X", "same", 2)};
  // "X", "x" and "X" with "same"/"SAME" compare equal, so after "A" they keep their input order,
  // seen as BegDate 3, 1, 2.
  inv.SortInventory(recs, InventorySort::isCart, 0, false);
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[1].BegDate, 3);
  EXPECT_EQ(recs[2].BegDate, 1);
  EXPECT_EQ(recs[3].BegDate, 2);
}

TEST(Inventory, DayNumbersTruncateTowardZero) {
  struct Case {
    int32_t field;
    int day;
  };
  // InvDay computes (field - 28800) / 86400 with C++ truncation and adds 25569; for field 0 that
  // is -28800 / 86400 = 0, giving 25569.
  const Case cases[] = {
      {0, 25569},           // 1970-01-01: -28800 div 86400 is 0, not -1
      {28799, 25569},       {28800, 25569},   {28800 + 86399, 25569},
      {28800 + 86400, 25570},
      {-57601, 25568},      // (-86401) div 86400 = -1
      {-57600, 25568},
      {DayField(2024, 2, 29), static_cast<int>(DayNumber(2024, 2, 29))},
      {DayField(2024, 2, 29) - 1, static_cast<int>(DayNumber(2024, 2, 28))},
  };
  for (const Case& c : cases) EXPECT_EQ(CartInventory::InvDay(c.field), c.day) << c.field;
  EXPECT_EQ(CartInventory::InvDayText(0), "01/01/1970");
  // INT32_MIN - 28800LL is computed in 64 bits so the expected value does not overflow.
  EXPECT_EQ(CartInventory::InvDay(INT32_MIN), static_cast<int>((INT32_MIN - 28800LL) / 86400 + 25569));
}

TEST(Inventory, ValidityByWholeDaysAtBothEnds) {
  CartInventory inv;
  const int32_t beg = DayField(2024, 3, 10), end = DayField(2024, 3, 12);
  struct Case {
    DateTime date;
    bool valid;
  };
  // Only the day counts: 23:59 on the end day is valid, while 23:59:59 on the day before the start
  // is not.
  const Case cases[] = {
      {EncodeDate(2024, 3, 9), false},
      {EncodeDateTime(2024, 3, 9, 23, 59, 59), false},
      {EncodeDate(2024, 3, 10), true},
      {EncodeDateTime(2024, 3, 12, 23, 59, 0), true},
      {EncodeDate(2024, 3, 13), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inv.IsValidOnDate(beg, end, c.date), c.valid) << c.date;
    // With DateTime arguments the date being checked comes first, followed by the 12th and then
    // the 10th, and the results match the field form.
    EXPECT_EQ(inv.IsValidOnDate(c.date, EncodeDate(2024, 3, 12), EncodeDate(2024, 3, 10)), c.valid)
        << c.date;
  }
  // A cart valid on one day only.
  const int32_t day = DayField(2024, 7, 4);
  // When start and end are the same day, only that day is valid.
  EXPECT_TRUE(inv.IsValidOnDate(day, day, EncodeDate(2024, 7, 4)));
  EXPECT_FALSE(inv.IsValidOnDate(day, day, EncodeDate(2024, 7, 3)));
  EXPECT_FALSE(inv.IsValidOnDate(day, day, EncodeDate(2024, 7, 5)));
}

TEST(Inventory, LengthTexts) {
  struct Case {
    int32_t h;
    std::string text, textRounded, mmss, mmssRounded;
    int secs, secsRounded;
  };
  // h is in hundredths of a second (3060 is 30.60 s); unrounded seconds truncate, unrounded MMSS
  // rounds, and minutes go past 99 (7200 s gives 120 minutes).
  const Case cases[] = {
      {0, "00:00.00", "00:00.00", "0000", "0000", 0, 0},
      {3060, "00:30.60", "00:31.00", "0031", "0031", 30, 31},
      {3050, "00:30.50", "00:30.00", "0031", "0030", 30, 30},  // half: away / to even
      {3150, "00:31.50", "00:32.00", "0032", "0032", 31, 32},
      {3049, "00:30.49", "00:30.00", "0030", "0030", 30, 30},
      {6000, "01:00.00", "01:00.00", "0100", "0100", 60, 60},
      {5960, "00:59.60", "01:00.00", "0100", "0100", 59, 60},  // rounding carries a minute
      {123456, "20:34.56", "20:35.00", "2035", "2035", 1234, 1235},
      {720000, "120:00.00", "120:00.00", "12000", "12000", 7200, 7200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CartInventory::InvLengthText(c.h, false), c.text) << c.h;
    EXPECT_EQ(CartInventory::InvLengthText(c.h, true), c.textRounded) << c.h;
    EXPECT_EQ(CartInventory::InvLengthMMSS(c.h, false), c.mmss) << c.h;
    EXPECT_EQ(CartInventory::InvLengthMMSS(c.h, true), c.mmssRounded) << c.h;
    EXPECT_EQ(CartInventory::InvLengthSecs(c.h, false), c.secs) << c.h;
    EXPECT_EQ(CartInventory::InvLengthSecs(c.h, true), c.secsRounded) << c.h;
  }
}

}  // namespace
}  // namespace tolvane
