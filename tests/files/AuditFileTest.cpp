/*
 * Tests AuditFile, which reads .ADT audit files into arrays of 116-byte AuditRecord, along with
 * its static helpers for names, sets, switcher messages, lengths and the text export. AdtBytes
 * builds one file record: a 17-byte little-endian fixed part, then six texts each ended by byte
 * 255. LoadBytes writes those bytes to a temporary file and loads them with callbacks that log
 * begin, progress and end events. It also swaps the path in the message for the bare file name, so
 * cases compare messages as constants. Load cases cover field limits and cleaning, the PlayCart
 * channel byte, damaged or cut files, files that change during a load, and loading in windows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/AuditFile.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

void PutLE(std::string& s, uint32_t v, int bytes) {
  // Low byte first: v = 0x0102 with bytes = 2 appends 0x02, then 0x01.
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One file record: the 17-byte fixed part, then six texts each ended by 255.
std::string AdtBytes(int32_t realTime, uint16_t type, const std::array<std::string, 6>& texts,
                     int32_t logTime = 0, int32_t length = 0, uint16_t status = 1,
                     uint8_t seq = 0) {
  // The fixed part in file order is RealTime 4, type 2, LogTime 4, Length 4, Status 2 and Seq 1:
  // 17 bytes in all. Signed values go in as their two's-complement bits, so a Length of -5 reads
  // back as -5.
  std::string s;
  PutLE(s, static_cast<uint32_t>(realTime), 4);
  PutLE(s, type, 2);
  PutLE(s, static_cast<uint32_t>(logTime), 4);
  PutLE(s, static_cast<uint32_t>(length), 4);
  PutLE(s, status, 2);
  s.push_back(static_cast<char>(seq));
  // A text holding byte 255 would end at that byte, so the cases use only other bytes.
  for (const std::string& t : texts) s += t + '\xFF';
  return s;
}

// What one load produced: its result, the records, the message, the damaged record number and the
// callback events in order.
struct Loaded {
  bool ok = false;
  AuditRecords recs;
  std::string message;
  int damaged = 0;
  std::vector<std::string> events;
};

Loaded LoadBytes(const std::string& bytes, const std::string& name = "031524K1.ADT") {
  // The folder and file are removed when this function returns, after the load has finished.
  test::TempDir dir;
  const std::string path = dir.File(name);
  test::WriteBytes(path, bytes);
  AuditFile adt;
  Loaded out;
  // Each callback appends one text, so a case can check the order and percentages of begin,
  // progress and end.
  adt.OnLoadBegin = [&](const void*, int pct, bool, const std::string& n) {
    out.events.push_back("begin " + std::to_string(pct) + " " + ExtractFileName(n));
  };
  adt.OnLoadProgress = [&](const void*, int pct) {
    out.events.push_back("progress " + std::to_string(pct));
  };
  adt.OnLoadEnd = [&](const void*, int pct, bool ok) {
    out.events.push_back("end " + std::to_string(pct) + (ok ? " ok" : " failed"));
  };
  out.ok = adt.LoadAudit(out.recs, path, out.message);
  // Read after the load. It is 0 when no record was damaged, and otherwise the 1-based number of
  // the record the load failed on.
  out.damaged = adt.LastDamagedRecord();
  // The message names the file by its path; tests compare it by its name.
  const std::string::size_type at = out.message.find(path);
  if (at != std::string::npos) out.message.replace(at, path.size(), name);
  return out;
}

TEST(Audit, RecordLayoutAndVersion) {
  // The in-memory record is a fixed 116 bytes, whatever its size in the file. SetVersion leaves
  // the reported version unchanged.
  EXPECT_EQ(sizeof(AuditRecord), 116u);
  AuditFile adt;
  EXPECT_EQ(adt.Version(), "6.00 (04/09/2019)");
  adt.SetVersion("1.0");
  EXPECT_EQ(adt.Version(), "6.00 (04/09/2019)");
}

TEST(AuditLoad, OneRecordWithEmptyTexts) {
  // A Length of -5 and a Seq of 7 check that the sign and the single byte survive the load.
  Loaded r = LoadBytes(AdtBytes(1710500000, 3, {}, 1710499990, -5, 2, 7));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message, "Load of 031524K1.ADT successful.");
  ASSERT_EQ(r.recs.size(), 1u);
  const AuditRecord& a = r.recs[0];
  EXPECT_EQ(a.RealTime, 1710500000);
  EXPECT_EQ(a.TxnType, 3);
  EXPECT_EQ(a.LogTime, 1710499990);
  EXPECT_EQ(a.Length, -5);
  EXPECT_EQ(a.Status, 2);
  EXPECT_EQ(a.Seq, 7);
  EXPECT_EQ(a.Ch, 0);
  EXPECT_EQ(a.Matched, 0);
  // Every byte from the channel on is zero.
  const auto* raw = reinterpret_cast<const unsigned char*>(&a);
  // Bytes 17 to 115 hold the channel, the six text fields and Matched, and empty texts leave them
  // all zero.
  for (std::size_t i = 17; i < 116; ++i) ASSERT_EQ(raw[i], 0) << i;
  // A single small record gives one progress report, already at 100.
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin 0 031524K1.ADT", "progress 100", "end 100 ok"}));
}

TEST(AuditLoad, TextsAreStoredInTheirFields) {
  // The six texts fill CartNo, CustNo, Description, AgencyTape, SwMsg and WindowName, in that
  // order.
  const std::string bytes =
      AdtBytes(1, 16, {"CART1", "CUST", "Morning spot", "AG-TAPE", "S40581", "Window One"}) +
      // Only bytes 32..126 are kept.
      AdtBytes(2, 1, {"A\x01" "B\x80" "C\x7F", "", "", "", "", "\x1F~ "});
  // Control bytes and bytes of 127 or above are dropped, so "A\x01B\x80C\x7F" becomes "ABC", and
  // "\x1F~ " becomes "~ " with its trailing blank kept.
  Loaded r = LoadBytes(bytes);
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.recs.size(), 2u);
  EXPECT_EQ(AdtCartNo(r.recs[0]), "CART1");
  EXPECT_EQ(AdtCustNo(r.recs[0]), "CUST");
  EXPECT_EQ(AdtDescription(r.recs[0]), "Morning spot");
  EXPECT_EQ(AdtAgencyTape(r.recs[0]), "AG-TAPE");
  EXPECT_EQ(AdtSwMsg(r.recs[0]), "S40581");
  EXPECT_EQ(AdtWindowName(r.recs[0]), "Window One");
  EXPECT_EQ(r.recs[0].Ch, 0);
  EXPECT_EQ(AdtCartNo(r.recs[1]), "ABC");
  EXPECT_EQ(AdtWindowName(r.recs[1]), "~ ");
}

TEST(AuditLoad, PlayCartChannelByte) {
  struct Case {
    uint16_t type;
    std::string text5;
    int ch;
    std::string swMsg;
  };
  // For type 0, the first byte of text 5 is the channel and the rest is SwMsg: "\x08AB" gives
  // channel 8 and "AB". For type 5 the same byte is only a dropped control character, so the
  // channel stays 0.
  const Case cases[] = {
      {0, "\x03", 3, ""},        // PlayCart: binary channel, skipped as text
      {0, "\x08" "AB", 8, "AB"},
      {5, "\x03" "AB", 0, "AB"},  // other types have no channel
  };
  for (const Case& c : cases) {
    Loaded r = LoadBytes(AdtBytes(1, c.type, {"1234", "", "", "", c.text5, "W"}));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 1u);
    EXPECT_EQ(r.recs[0].Ch, c.ch) << c.type;
    EXPECT_EQ(AdtSwMsg(r.recs[0]), c.swMsg);
    EXPECT_EQ(AdtWindowName(r.recs[0]), "W");
  }
}

TEST(AuditLoad, OverLongTextsAreCutWithABadRecordMessage) {
  // CartNo holds 8 characters. "123456789" is cut to "12345678" and reported as record 1, field 1,
  // yet the load still succeeds.
  Loaded r = LoadBytes(AdtBytes(1, 0, {"123456789", "", "", "", "\x01", ""}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message, "Bad record 1 at field 1");
  ASSERT_EQ(r.recs.size(), 1u);
  EXPECT_EQ(AdtCartNo(r.recs[0]), "12345678");
  EXPECT_EQ(AdtCustNo(r.recs[0]), "");  // nothing ran on

  // Only the last message is kept; fields that exactly fit are no fault.
  const std::string w30(30, 'w');
  // Record 1's 7-character CustNo and record 3's 30-character WindowName fit. Record 2's
  // 31-character WindowName is cut to 30, and record 3's 12-character SwMsg is cut to 11. Record 3
  // is read last, so its field 5 is the message.
  Loaded r2 = LoadBytes(AdtBytes(1, 3, {"", "1234567", "", "", "", ""}) +
                        AdtBytes(2, 3, {"", "", "", "", "", w30 + "X"}) +
                        AdtBytes(3, 3, {"", "", "", "", "ABCDEFGHIJKL", w30}));
  ASSERT_TRUE(r2.ok);
  EXPECT_EQ(r2.message, "Bad record 3 at field 5");
  ASSERT_EQ(r2.recs.size(), 3u);
  EXPECT_EQ(AdtCustNo(r2.recs[0]), "1234567");
  EXPECT_EQ(AdtWindowName(r2.recs[1]), w30);
  EXPECT_EQ(AdtSwMsg(r2.recs[2]), "ABCDEFGHIJK");
  EXPECT_EQ(AdtWindowName(r2.recs[2]), w30);
  EXPECT_EQ(r2.recs[2].Matched, 0);  // a full WindowName does not touch Matched
}

TEST(AuditLoad, ZOZBeginFirstTextRunsOnIntoTheFollowingFields) {
  // Type 18 copies its first text past the end of CartNo. "ABCDEFGHIJK" fills the 8 bytes of
  // CartNo and puts "IJK" at the start of CustNo, with no Bad record message.
  Loaded r = LoadBytes(AdtBytes(1, 18, {"ABCDEFGHIJK", "1", "", "", "", ""}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message, "Load of 031524K1.ADT successful.");
  ASSERT_EQ(r.recs.size(), 1u);
  // "IJK" ran on into CustNo; text 2 then overwrote its first character only.
  EXPECT_EQ(std::string(r.recs[0].CartNo, 8), "ABCDEFGH");
  EXPECT_EQ(std::string(r.recs[0].CustNo, 4), std::string("1JK\0", 4));

  // The longest possible first text stays inside the record and off Matched.
  const std::string longText(92, 'Z');
  Loaded r2 = LoadBytes(AdtBytes(1, 18, {longText, "", "", "", "", ""}));
  ASSERT_TRUE(r2.ok);
  ASSERT_EQ(r2.recs.size(), 1u);
  const auto* raw = reinterpret_cast<const unsigned char*>(&r2.recs[0]);
  for (std::size_t i = 18; i < 18 + 92; ++i) ASSERT_EQ(raw[i], 'Z') << i;
  for (std::size_t i = 18 + 92; i < 116; ++i) ASSERT_EQ(raw[i], 0) << i;
}

TEST(AuditLoad, TrailingBytesAndDamagedRecords) {
  const std::string one = AdtBytes(100, 0, {"A", "", "", "", "\x02", ""});
  const std::string two = AdtBytes(200, 3, {"B", "CUST", "Desc", "", "", "Win"});
  struct Case {
    std::string name;
    std::string bytes;
    bool ok;
    std::size_t kept;
    int damaged;
    std::string message;
  };
  // A lone trailing byte is ignored, but two trailing bytes are read as a record cut short at 2 of
  // its 17 fixed bytes. Records before a damaged one are kept, and "Failure on record" gives how
  // many were kept. The damaged number is one more: 1 kept means record 2 is damaged.
  const Case cases[] = {
      {"empty file", "", true, 0, 0, "Load of 031524K1.ADT successful."},
      {"single trailing byte", one + "x", true, 1, 0, "Load of 031524K1.ADT successful."},
      {"two trailing bytes", one + "xy", false, 1, 2,
       "Audit File Load Error: \"Record 2 is cut short: 2 of 17 bytes\" Failure on record: 1"},
      {"fixed part only", one + two.substr(0, 17), false, 1, 2,
       "Audit File Load Error: \"Record 2 is damaged or cut short: text 1 has no terminator\" "
       "Failure on record: 1"},
      {"cut after text 3", one + two.substr(0, 17 + 12), false, 1, 2,
       "Audit File Load Error: \"Record 2 is damaged or cut short: text 4 has no terminator\" "
       "Failure on record: 1"},
      {"first record cut", one.substr(0, one.size() - 1), false, 0, 1,
       "Audit File Load Error: \"Record 1 is damaged or cut short: text 6 has no terminator\" "
       "Failure on record: 0"},
  };
  // Keeping 12 bytes after the fixed part leaves "B", "CUST" and "Desc" with their terminators, so
  // text 4 is the first without one. Dropping a record's last byte removes the terminator of its
  // text 6.
  for (const Case& c : cases) {
    Loaded r = LoadBytes(c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.name;
    EXPECT_EQ(r.recs.size(), c.kept) << c.name;
    EXPECT_EQ(r.damaged, c.damaged) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    if (!r.recs.empty()) {
      EXPECT_EQ(AdtCartNo(r.recs[0]), "A") << c.name;
    }
    // The end event fires on failure too, still at 100 percent.
    EXPECT_EQ(r.events.back(), c.ok ? "end 100 ok" : "end 100 failed") << c.name;
  }
}

TEST(AuditLoad, TextsMustEndWithinNinetyEightBytes) {
  // A first text of 100 characters: its terminator lies beyond the bytes read
  // after the fixed part, though the file goes on.
  const std::string bad = AdtBytes(2, 3, {std::string(100, 'Q'), "", "", "", "", ""});
  const std::string good = AdtBytes(1, 3, {"OK", "", "", "", "", ""});
  Loaded r = LoadBytes(good + bad + good);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.damaged, 2);
  ASSERT_EQ(r.recs.size(), 1u);
  EXPECT_EQ(r.message,
            "Audit File Load Error: \"Record 2 is damaged or cut short: text 1 has no terminator\" "
            "Failure on record: 1");

  // Six texts using exactly the 98 bytes load.
  const std::string fits = AdtBytes(3, 18, {std::string(92, 'R'), "", "", "", "", ""});
  // 92 characters plus 6 terminators make exactly 98 bytes after the fixed part.
  ASSERT_EQ(fits.size(), 17u + 98u);
  Loaded r2 = LoadBytes(fits + good);
  EXPECT_TRUE(r2.ok);
  EXPECT_EQ(r2.recs.size(), 2u);
}

TEST(AuditLoad, UnopenableFileLeavesTheArrayAlone) {
  test::TempDir dir;
  AuditFile adt;
  int calls = 0;
  adt.OnLoadBegin = [&](const void*, int, bool, const std::string&) { ++calls; };
  adt.OnLoadEnd = [&](const void*, int, bool) { ++calls; };
  // Three records are already present. A failed open must leave them as they are and fire no
  // callbacks.
  AuditRecords recs(3, EmptyAdtRec());
  std::string message;
  const std::string path = dir.File("none.ADT");
  EXPECT_FALSE(adt.LoadAudit(recs, path, message));
  EXPECT_EQ(message, "Unable to open the file: " + path);
  EXPECT_EQ(recs.size(), 3u);
  EXPECT_EQ(calls, 0);
}

TEST(AuditLoad, LargeFileAcrossReadBuffersWithProgressEveryTwentyRecords) {
  std::string bytes;
  const int count = 3001;
  for (int i = 0; i < count; ++i) {
    // The type cycles through 0..23 and Description lengths through 0..25. Every 24th record is a
    // PlayCart with channel 5 in text 5.
    bytes += AdtBytes(i, static_cast<uint16_t>(i % 24), {std::to_string(i), "C", std::string(i % 26, 'd'),
                                  "", i % 24 == 0 ? std::string("\x05") : "", "W" + std::to_string(i)},
                      0, i * 10, static_cast<uint16_t>(i % 35), static_cast<uint8_t>(i));
  }
  // Over 128 KiB, so the records cross read-buffer boundaries.
  ASSERT_GT(bytes.size(), 2u * 64 * 1024);
  Loaded r = LoadBytes(bytes);
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.recs.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const AuditRecord& a = r.recs[static_cast<std::size_t>(i)];
    ASSERT_EQ(a.RealTime, i);
    ASSERT_EQ(AdtCartNo(a), std::to_string(i));
    ASSERT_EQ(AdtDescription(a), std::string(i % 26, 'd'));
    ASSERT_EQ(AdtWindowName(a), "W" + std::to_string(i));
    ASSERT_EQ(a.Length, i * 10);
    ASSERT_EQ(a.Ch, i % 24 == 0 ? 5 : 0);
  }
  // begin, progress at records 0, 20, ..., 3000 (151), end
  ASSERT_EQ(r.events.size(), 1u + 151u + 1u);
  EXPECT_EQ(r.events[r.events.size() - 2], "progress 100");
}

// The automation system appends to (or rewrites) the day's audit while it is
// read: the load works on the size it saw when it opened the file, keeps
// every whole record, and never reads past what the file holds.
TEST(AuditLoad, FileChangingWhileItIsReadKeepsWholeRecords) {
  // Record i has CartNo "C<i>" and a Description of (i mod 25) 'd' characters, so a kept record
  // shows which record it is.
  auto record = [](int i) {
    return AdtBytes(i, 0, {"C" + std::to_string(i), "CUST", std::string(i % 25, 'd'), "", "\x01", "W"});
  };
  std::string day;
  const int count = 3001;
  for (int i = 0; i < count; ++i) day += record(i);
  ASSERT_GT(day.size(), 2u * 64 * 1024);  // more than the first read
  std::string more;
  for (int i = count; i < count + 50; ++i) more += record(i);
  // The first 20 bytes of a record, which never make a whole record.
  const std::string half = record(count + 50).substr(0, 20);
  const std::string lastWhole = record(count - 1);
  // The last record without its final 9 bytes, as if it were still being written when the load
  // opens the file.
  const std::string lastCut = lastWhole.substr(0, lastWhole.size() - 9);

  enum Change { kAppend, kCompleteAndAppend, kShrink };
  struct Case {
    const char* name;
    std::string before;  // the file when the load opens it
    Change change;       // done at the first progress report
    bool ok;
    std::size_t kept;  // 0: fewer than `count`, at least 1
  };
  const Case cases[] = {
      {"records appended", day, kAppend, true, count},
      {"a record being written is completed", day.substr(0, day.size() - 9), kCompleteAndAppend,
       true, count},
      {"file cut back", day, kShrink, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File("031524K1.ADT");
    test::WriteBytes(path, c.before);
    AuditFile adt;
    bool changed = false;
    // The first progress report comes after the file is open and reading has begun. The change is
    // made then, and only once.
    adt.OnLoadProgress = [&](const void*, int) {
      if (changed) return;
      changed = true;
      switch (c.change) {
        // Whole records and a partial one are added, and the load still keeps exactly `count`
        // records.
        case kAppend: test::WriteBytes(path, c.before + more + half); break;
        case kCompleteAndAppend:
          // Finishes the record that was cut at open time, then appends more. All `count` records
          // are kept, the finished one included.
          test::WriteBytes(path, c.before + lastWhole.substr(lastCut.size()) + more + half);
          break;
        // 100000 bytes lies inside the day, so records the load has not yet read vanish and the
        // load stops at a cut or damaged record.
        case kShrink: ASSERT_EQ(::truncate(path.c_str(), 100000), 0); break;
      }
    };
    AuditRecords recs;
    std::string message;
    const bool ok = adt.LoadAudit(recs, path, message);
    ASSERT_TRUE(changed);
    EXPECT_EQ(ok, c.ok) << message;
    if (c.kept > 0) {
      EXPECT_EQ(recs.size(), c.kept);
      EXPECT_EQ(message, "Load of " + path + " successful.");
    } else {
      // Some records but not all are kept, and the damaged number is one past the last kept
      // record.
      EXPECT_GT(recs.size(), 0u);
      EXPECT_LT(recs.size(), static_cast<std::size_t>(count));
      EXPECT_EQ(adt.LastDamagedRecord(), static_cast<int>(recs.size()) + 1);
      EXPECT_TRUE(message.starts_with("Audit File Load Error: \"Record ")) << message;
    }
    // Whatever is kept is records 0, 1, 2 and so on, in order, each with its own fields.
    for (std::size_t i = 0; i < recs.size(); ++i) {
      ASSERT_EQ(recs[i].RealTime, static_cast<int32_t>(i));
      ASSERT_EQ(AdtCartNo(recs[i]), "C" + std::to_string(i));
      ASSERT_EQ(AdtDescription(recs[i]), std::string(i % 25, 'd'));
    }
  }
}

// Loaded a window at a time, an audit gives the records, message and damage
// LoadAudit gives, and the export in parts is the export whole.
TEST(AuditLoad, WindowsGiveWhatTheWholeLoadGives) {
  std::string many;
  for (int i = 0; i < 50; ++i) {
    many += AdtBytes(1000 + i, static_cast<uint16_t>(i % 5),
                     {std::to_string(i), "C", "Desc " + std::to_string(i), "", "", "W"});
  }
  // One case for each outcome of a whole load: an empty file, success, the ignored trailing byte,
  // a cut fixed part, a damaged last record, a cut first record and a cut field.
  const std::string cases[] = {
      "",
      many,
      many + "x",
      many + "xy",                                        // cut short after 50 records
      many.substr(0, many.size() - 3),                    // the last record damaged
      many.substr(0, 10),                                 // the first record cut
      AdtBytes(1, 0, {std::string(40, 'L'), "", "", "", "", ""}),  // a field cut: "Bad record"
  };
  test::TempDir dir;
  const std::string path = dir.File("W.ADT");
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    test::WriteBytes(path, cases[c]);
    AuditFile whole;
    AuditRecords want;
    std::string wantMessage;
    const bool wantOk = whole.LoadAudit(want, path, wantMessage);
    std::string wantText;
    AuditFile::StreamAuditText(want, [&](std::string_view t) { wantText += t; });
    // Windows of 1, 7, 50 and 1000 records: smaller than, equal to and larger than the 50-record
    // file.
    for (std::size_t window : {1u, 7u, 50u, 1000u}) {
      SCOPED_TRACE("case " + std::to_string(c) + ", window " + std::to_string(window));
      AuditFile parts;
      AuditRecords got;
      std::string text;
      AuditFile::AppendAuditTextHeading(text);
      std::string message;
      // Preset to 99 to show that the load overwrites it, even for an empty file.
      std::size_t count = 99;
      int calls = 0;
      const bool ok = parts.LoadAuditWindows(
          path, window,
          [&](const AuditRecords& recs) {
            // A window is never empty and never larger than asked for.
            EXPECT_LE(recs.size(), window);
            EXPECT_FALSE(recs.empty());
            ++calls;
            got.insert(got.end(), recs.begin(), recs.end());
            AuditFile::AppendAuditTextLines(recs, text);
          },
          message, count);
      EXPECT_EQ(ok, wantOk);
      EXPECT_EQ(message, wantMessage);
      EXPECT_EQ(parts.LastDamagedRecord(), whole.LastDamagedRecord());
      EXPECT_EQ(count, want.size());
      // One call per window, rounded up: 50 records in windows of 7 make 8 calls, and an empty
      // load makes none.
      EXPECT_EQ(calls, static_cast<int>((want.size() + window - 1) / window));
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].RealTime, want[i].RealTime);
        EXPECT_EQ(AdtCartNo(got[i]), AdtCartNo(want[i]));
      }
      // The heading once plus the lines of each window gives the same text as streaming the whole
      // array.
      EXPECT_EQ(text, wantText);
    }
  }
  std::string message;
  std::size_t count = 5;
  AuditFile adt;
  // A missing file fails with the open message and a count of 0.
  EXPECT_FALSE(adt.LoadAuditWindows(dir.File("missing.ADT"), 10, [](const AuditRecords&) {},
                                    message, count));
  EXPECT_EQ(message, "Unable to open the file: " + dir.File("missing.ADT"));
  EXPECT_EQ(count, 0u);
}

TEST(AuditExport, TextIsByteExact) {
  // EmptyAdtRec is the base, so unset text fields are empty and only the copied bytes differ.
  AuditRecord a = EmptyAdtRec();
  a.RealTime = 1710500000;
  a.LogTime = 1710499990;
  a.TxnType = 0;
  a.Length = 3050;
  a.Status = 1;
  a.Seq = 2;
  a.Ch = 3;
  std::memcpy(a.CartNo, "1234", 4);
  std::memcpy(a.CustNo, "5678901", 7);
  std::memcpy(a.Description, "Spring sale", 11);
  std::memcpy(a.AgencyTape, "TAPE", 4);
  std::memcpy(a.WindowName, "A window name of thirty chars!", 30);
  AuditRecord b = EmptyAdtRec();
  b.TxnType = 99;
  b.Status = 200;
  std::memcpy(b.CartNo, "ABCDEFGH", 8);  // fills its field: no zero
  std::memcpy(b.SwMsg, "S40581", 6);

  const std::string heading =
      "RealTime       Log Time       Txn Type Length         Status         Seq Ch CartNo   "
      "CustNo  Description              AgencyTape       SwMsg       WindowName     ";
  // 162 columns wide, and the separator line has as many dashes.
  ASSERT_EQ(heading.size(), 162u);
  // Over-long values are written whole and push the later columns right:
  // the 30-character WindowName, and "Unknown:Failed" in the 9-wide type column.
  const std::string expected =
      heading + "\r\n" + std::string(162, '-') + "\r\n" +
      "1710500000     1710499990     PlayCart 3050           ok             2   3  1234     "
      "5678901 Spring sale              TAPE                         A window name of thirty "
      "chars!\r\n" +
      "0              0              Unknown:Failed0              Unknown:Failed 0   0  "
      "ABCDEFGH                                                   S40581                     \r\n";

  test::TempDir dir;
  AuditFile adt;
  // Length is written as the stored number 3050, not as minutes and seconds. Status 1 shows as
  // "ok" and type 0 as "PlayCart".
  ASSERT_TRUE(adt.ExportAuditText({a, b}, dir.File("out.txt")));
  EXPECT_EQ(test::ReadBytes(dir.File("out.txt")), expected);

  // An empty array still gets the heading and the dashes.
  ASSERT_TRUE(adt.ExportAuditText({}, dir.File("empty.txt")));
  EXPECT_EQ(test::ReadBytes(dir.File("empty.txt")), heading + "\r\n" + std::string(162, '-') + "\r\n");

  // A path inside a folder that does not exist makes the export return false.
  EXPECT_FALSE(adt.ExportAuditText({a}, dir.File("no/such/folder/out.txt")));
}

TEST(AuditNames, TypesAndStatuses) {
  struct Case {
    int value;
    std::string txn, status;
  };
  // Types 0 to 22 have names, 23 is "Unknown", and anything else, negatives included, is
  // "Unknown:Failed". Statuses 0 to 33 have names, 34 is "Unknown", and the rest are
  // "Unknown:Failed".
  const Case cases[] = {
      {0, "PlayCart", "TXN_STARTED"},       {1, "LdRelayQ", "ok"},
      {9, "Auto Off", "FailRecChInUse"},    {18, "ZOZBegin", "RecManualStop"},
      {22, "LogChngd*", "Play Paused"},     {23, "Unknown", "RecPaused"},
      {24, "Unknown:Failed", "RecResumed"}, {33, "Unknown:Failed", "LogSplice*"},
      {34, "Unknown:Failed", "Unknown"},    {35, "Unknown:Failed", "Unknown:Failed"},
      {200, "Unknown:Failed", "Unknown:Failed"}, {-1, "Unknown:Failed", "Unknown:Failed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AuditFile::TxnTypeName(c.value), c.txn) << c.value;
    EXPECT_EQ(AuditFile::StatusName(c.value), c.status) << c.value;
  }
  // StatusCode undoes StatusName for 0 to 33, and any other text, including a wrong-case name,
  // maps to 34.
  for (int s = 0; s <= 33; ++s) EXPECT_EQ(AuditFile::StatusCode(AuditFile::StatusName(s)), s);
  EXPECT_EQ(AuditFile::StatusCode("OK"), 34);  // case-sensitive
  EXPECT_EQ(AuditFile::StatusCode("Unknown"), 34);
  EXPECT_EQ(AuditFile::StatusCode(""), 34);
}

TEST(AuditNames, SetsAndTheirTexts) {
  std::string text;
  // Bit n stands for type n. Names are joined with ", " in bit order, and the count is returned.
  EXPECT_EQ(AuditFile::TxnSetNames((1u << 0) | (1u << 9) | (1u << 22), text), 3);
  EXPECT_EQ(text, "PlayCart, Auto Off, LogChngd*");
  EXPECT_EQ(AuditFile::TxnSetNames(0, text), 0);
  EXPECT_EQ(text, "");
  // AllTxnTypes has the 23 bits for types 0 to 22.
  EXPECT_EQ(AuditFile::TxnSetNames(AuditFile::AllTxnTypes(), text), 23);

  StatusSet st;
  st.Include(1);
  st.Include(33);
  st.Include(34);
  EXPECT_EQ(AuditFile::StatusSetNames(st, text), 3);
  EXPECT_EQ(text, "ok, LogSplice*, Unknown");
  // AllStatuses holds the 34 named statuses 0 to 33, but not 34.
  EXPECT_EQ(AuditFile::StatusSetNames(AuditFile::AllStatuses(), text), 34);
  EXPECT_FALSE(AuditFile::AllStatuses().Contains(34));

  std::vector<std::string> list = {"stale"};
  // TxnSetToList replaces the list's contents, so "stale" is gone.
  AuditFile::TxnSetToList((1u << 16) | (1u << 17), list);
  EXPECT_EQ(list, (std::vector<std::string>{"PcToSw", "SwToPc"}));
  AuditFile::StatusSetToList(StatusSet{}, list);
  EXPECT_TRUE(list.empty());

  // Channels use bits 1 to 8, and AllChannels is 0x01FE with bit 0 unused.
  EXPECT_EQ(AuditFile::ChannelSetText((1 << 1) | (1 << 3) | (1 << 8)), "1,3,8");
  EXPECT_EQ(AuditFile::ChannelSetText(0), "");
  EXPECT_EQ(AuditFile::ChannelSetText(AuditFile::AllChannels()), "1,2,3,4,5,6,7,8");
  EXPECT_EQ(AuditFile::AllChannels(), 0x01FE);
  EXPECT_EQ(AuditFile::AllTxnTypes(), 0x007FFFFFu);

  // Five stored bytes: bit n in byte n div 8.
  unsigned char bytes[5] = {};
  st.ToBytes(bytes);
  // Status 1 sets bit 1 of byte 0 (0x02), and statuses 33 and 34 set bits 1 and 2 of byte 4
  // (0x06).
  const unsigned char expected[5] = {0x02, 0x00, 0x00, 0x00, 0x06};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 5));
  EXPECT_TRUE(StatusSet::FromBytes(bytes) == st);
}

TEST(AuditSwitcher, DecodeEveryMessageType) {
  const std::string b14(14, ' '), b15(15, ' '), b16(16, ' ');
  struct Case {
    std::string msg, text;
  };
  // The first character is S in either case, the second is the message type, and the third is the
  // bus. Bus digits 0 to 3 are A to D, and other uppercase hexadecimal digits go on from E (4 is
  // E, A is K, F is P). Any other byte, lowercase letters included, gives Z. An empty message, or
  // one too short or not hexadecimal where numbers are expected, gives a "Decode Fail" text.
  const Case cases[] = {
      {"", "Decode Fail: No Data"},
      {"S", "Decode Fail: S"},
      {"S0", "Switcher ID"},
      {"S0Q", "Switcher ID"},
      {"SX0", "Unknown switcher message type"},
      {"Sx", "Unknown switcher message type"},
      {"S5", "Decode Fail: S5"},
      // buses: known A-D, unknown letters
      {"S51", "Query Bus B Status"},
      {"S55", "Unknown Bus F Query Bus Status"},
      {"S54", "Unknown Bus E Query Bus Status"},
      {"S59", "Unknown Bus J Query Bus Status"},
      {"S5A", "Unknown Bus K Query Bus Status"},
      {"S5F", "Unknown Bus P Query Bus Status"},
      {"S5G", "Unknown Bus Z Query Bus Status"},
      {"S5a", "Unknown Bus Z Query Bus Status"},
      {"S83", "Query Bus D Input Status"},
      {"S87", "Unknown Bus H Query Input"},
      // '1' / '2': row text
      {"S100FFFF", "SetRowA DoutHL9876543210"},
      {"S1000C00", "SetRowA DoutHL          "},
      {"S1000801", "SetRowA Dout           0"},  // one of the first two bits: no HL
      {"S2200200", "PulseRowC Dout  9         "},
      {"S1A0FFFF", "Unknown Bus K HL9876543210"},
      {"S100ZZ00", "Decode Fail: S100ZZ00"},
      {"S100FF", "Decode Fail: S100FF"},
      // '3': pulse timing
      {"S3000A", "Set Bus A Pulse Timing 10 ms"},
      {"S31 FF", "Set Bus B Pulse Timing 255 ms"},
      {"S34 0A", "Unknown Bus E Set Pulse Timing 10"},
      {"S30 0G", "Decode Fail: S30 0G"},
      // '4' / '9': channel digits and XY text
      {"S40581", "SetBusA Ch 1      8  x y"},
      {"S44F01", "Unknown Bus E        8XxYy"},
      {"S4G581", "Decode Fail: S4G581"},  // the XY byte is not hexadecimal
      {"S9108001", "SetBusB Ch 1" + b14 + "16     "},
      {"S99AFFFF", "Unknown Bus J 12345678910111213141516X Y "},
      // '6' / '7': input letters
      {"S6010001", "SetAinHi    G" + b15 + "0"},
      {"S73F0000", "SetDinLo JIHG" + b16},
      {"S7600000", "Unknown Bus G " + std::string(20, ' ')},
      // 'C': input list and number
      {"SC180000", "BusB Din 19  [ 39 ]"},
      {"SC000100", "Internal 8 [ BusA Din 08 ]"},
      {"Sc300080", "Internal 67 [ BusD Din 07 ]"},
      {"SC000000", "BusA Din  [ -1 ]"},
      {"Sc500003", "Unknown Bus F Din 01 00 "},
      {"SC0001", "Decode Fail: SC0001"},
      // 'D', 'E'
      {"SD200003", "BusC Din Hi 01 00 "},
      {"Sd2F0000", "BusC Din Hi 19 18 17 16 "},
      {"SE3F0000", "Input State BusD HHHHLLLLLLLLLLLLLLLL"},
      {"se980001", "Unknown Bus J HLLLLLLLLLLLLLLLLLLH"},
      // 'F': one or two channel bytes
      {"SF00FF00", "StsBusA Ch 12345678     "},
      {"SF01FF01", "StsBusA Ch 12345678       16    y"},
      {"Sf00FF", "Decode Fail: Sf00FF"},
      {"SF40FF01", "Unknown Bus E 12345678    "},
  };
  for (const Case& c : cases) EXPECT_EQ(AuditFile::DecodeSwMsg(c.msg), c.text) << c.msg;
}

TEST(AuditSwitcher, PulseTimingUsesThousandsSeparatorsAndNeverFails) {
  // A byte never reaches a thousand; the decoder must still survive any text.
  std::string all;
  // Every suffix of the bytes 1 to 255 is decoded, only to show that no input breaks the decoder.
  for (int i = 1; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (std::size_t n = 0; n <= all.size(); ++n) (void)AuditFile::DecodeSwMsg(all.substr(n));
  // 0x80 gives 128 ms.
  EXPECT_EQ(AuditFile::DecodeSwMsg("S32 80"), "Set Bus C Pulse Timing 128 ms");
}

TEST(AuditLength, MinutesSecondsHundredths) {
  struct Case {
    int32_t h;
    std::string text;
  };
  // Hundredths of a second become minutes, seconds and hundredths: 123456 is 1234.56 s, shown as
  // 20:34.56. Minutes are not capped (720000 gives 120:00.00), and 0 gives an empty text.
  const Case cases[] = {{0, ""},           {5, "00:00.05"},        {3050, "00:30.50"},
                        {6000, "01:00.00"}, {123456, "20:34.56"},   {720000, "120:00.00"}};
  for (const Case& c : cases) EXPECT_EQ(AuditFile::FmtAdtLength(c.h), c.text) << c.h;
}

TEST(AuditRecords, ClearMatched) {
  AuditRecords recs(3, EmptyAdtRec());
  recs[0].Matched = 1;
  recs[2].Matched = 2;
  // Sets Matched to 0 on every record, whatever it held before.
  AuditFile::ClearMatched(recs);
  for (const AuditRecord& r : recs) EXPECT_EQ(r.Matched, 0);
}

}  // namespace
}  // namespace tolvane
