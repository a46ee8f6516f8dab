/*
 * Tests StationLog, which loads, repairs, searches, edits and saves a station's daily log. Each
 * line of the log is a kind letter, a four-character time, 61 data characters and a blank, ending
 * in CR LF, so a line is 69 bytes. The builders at the top write such lines field by field, and
 * LoadText and SaveText pass text through a temporary file and the loader or saver. Later groups
 * inject LogFileIO calls and fake dialogs to make disk space, write, truncate and sync failures
 * happen on demand. The last groups check that another program's change is noticed before a save,
 * and that a failed or killed save leaves the old log or a copy that can be restored.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/StationLog.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// --- Line builders: 67 characters + CR LF, D62 blank -----------------------------

std::string Line(char type, const std::string& time, const std::string& data) {
  // Kind 1 + time 4 + data 61 + one blank + CR LF gives 69 bytes. FixedWidth gives each field its
  // set width.
  return std::string(1, type) + FixedWidth(time, 4) + FixedWidth(data, 61) + " \r\n";
}
std::string Header() { return Line('I', "    ", "       " + FixedWidth("WXYZ", 28) + "tv1.0.0"); }
std::string SpotData(const std::string& seq, const std::string& cart, const std::string& desc,
                     const std::string& len) {
  // The data columns are a 3-character sequence (1-3), a 4-character cart (4-7), a 24-character
  // description (8-31), two blanks, and the 5-character length at columns 34-38. Fixed texts
  // follow to make 61 characters. Data column 34 is byte 5 + 33 = 38 of the line.
  return seq + FixedWidth(cart, 4) + FixedWidth(desc, 24) + "  " + FixedWidth(len, 5) + "COMM" +
         "CUST01" + "L " + "PROD" + "MOD0001";
}
std::string Spot(const std::string& time, const std::string& seq, const std::string& cart,
                 const std::string& desc, const std::string& len = "00030", char type = 'C') {
  return Line(type, time, SpotData(seq, cart, desc, len));
}
std::string Avail(const std::string& time, const std::string& seq) {
  // An open avail is a C line whose cart field is ****, with the rest of the data blank, including
  // the length.
  return Line('C', time, seq + "****");
}
std::string Dir(const std::string& time, const std::string& code, const std::string& param,
                const std::string& desc, const std::string& tail = "") {
  // A directive is a two-letter code, a 24-character parameter, a 29-character description and an
  // optional tail. Together these are 55 characters plus up to 6 of tail.
  return Line('D', time, code + FixedWidth(param, 24) + FixedWidth(desc, 29) + tail);
}
std::string Note(const std::string& time, const std::string& text) {
  return Line('L', time, text);
}
std::string Title(const std::string& time, const std::string& text) {
  return Line('P', time, FixedWidth(text, 31) + "01000  MUSC");
}

// Only the first 67 characters go in, without the CR LF.
LogRecord Rec(const std::string& line) { return MakeLogRec(line.substr(0, 67)); }
// This is the four-character time plus data columns 1-3, so a spot at 0600 with sequence :01 gives
// 0600:01.
std::string Time(const LogRecord& r) { return LogRecTime(r) + DataField(r, 1, 3); }

// The text is loaded through a temporary T.LOG with load-sequence base 100000. Rejected lines are
// copied out only when a vector is given.
LogRecords LoadText(const std::string& text, std::vector<std::string>* rejected = nullptr) {
  TempDir dir;
  const std::string path = dir.File("T.LOG");
  WriteBytes(path, text);
  StationLog log;
  if (rejected) log.OnLogLoadError = [&](const void*, const std::vector<std::string>& l) { *rejected = l; };
  LogRecords recs;
  log.LoadFromFile(path, recs, 100000);
  return recs;
}

// The target file is new, so no overwrite question arises and a null dialog pointer is enough.
std::string SaveText(const LogRecords& recs, bool oldStyle = false) {
  TempDir dir;
  const std::string path = dir.File("OUT.LOG");
  StationLog log;
  std::string msg;
  EXPECT_TRUE(log.SaveToFile(path, recs, false, oldStyle, false, msg)) << msg;
  return ReadBytes(path);
}

// A realistic day: every kind of line, a lower-case kind letter, a mod id.
std::string SampleLog() {
  // There are twelve lines, 12 * 69 = 828 bytes. The open avail is the fourth line, starting at
  // byte 3 * 69 = 207, which the save tests use.
  return Header() + Title("0600", "MORNING SHOW") + Spot("0600", ":01", "1234", "Coca Cola") +
         Avail("0600", ":02") + Dir("0601", "CR", "0012", "Relay news") +
         Dir("0602", "PC", "001301234COMM", "PLAYCART TEXT", "CUST01") +
         Dir("0603", "LR", "00200", "Load required", "00100") + Spot("0603", ":01", "5678", "Pepsi") +
         Spot("0603", ":02", "9abc", "Lower case kind", "00130", 'c') + Note("0604", "note here") +
         Line('B', "0605", "") + Dir("0606", "LW", "0001", "window");
}

// --- Load ------------------------------------------------------------------------------

TEST(GenLogLoad, BuildsRecordsAndListsRejectedLinesWithPhysicalNumbers) {
  const std::string longLine = "C0600:01ABCD" + std::string(54, 'x') + "YZ" + "TAILTAIL";  // 76 chars
  const std::string text = Header() +                      // line 1
                           "x0600 garbage\r\n" +           // line 2: unknown letter
                           longLine + "\r\n" +             // line 3: cut at 68
                           "L0601short\n" +                // line 4: short, LF only
                           std::string("L0602a\0b", 8) + "\r" +  // line 5: zero byte, CR only
                           "\r\n" +                        // line 6: empty
                           "    \r\n" +                    // line 7: blanks
                           "L0603\x1a" "after ctrl-z";     // line 8: no line end
  std::vector<std::string> rejected;
  const LogRecords recs = LoadText(text, &rejected);
  ASSERT_EQ(recs.size(), 5u);

  // long line: D1..D61 are columns 6..66; D62 is a zero byte after loading
  EXPECT_EQ(recs[1].RecType, 'C');
  EXPECT_EQ(LogRecTime(recs[1]), "0600");
  EXPECT_EQ(std::string(recs[1].Data, 61), longLine.substr(5, 61));
  EXPECT_EQ(recs[1].Data[61], '\0');
  EXPECT_EQ(std::string(recs[1].LineEnd, 2), "\r\n");
  // short line padded with blanks
  EXPECT_EQ(std::string(recs[2].Data, 61), FixedWidth("short", 61));
  // zero byte becomes a blank
  EXPECT_EQ(DataField(recs[3], 1, 4), "a b ");
  // Ctrl-Z is an ordinary character; the last line needs no line end
  EXPECT_EQ(DataField(recs[4], 1, 13), "\x1a" "after ctrl-z");

  // load sequence: base + accepted index; working fields zero
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].LoadSeq, 100000 + static_cast<int>(i));
    EXPECT_EQ(recs[i].ResFlag, 0);
    EXPECT_EQ(recs[i].ResText1.Len, 0);
    EXPECT_EQ(recs[i].EstAirTime, 0.0);
  }

  // Each rejected line is quoted, padded to 69 characters, with its physical number. Accepted and
  // rejected lines are counted alike, so the empty sixth line shows as 69 blanks.
  const std::vector<std::string> expected = {
      "Line 2: \"" + FixedWidth("x0600 garbage", 69) + "\"",
      "Line 6: \"" + std::string(69, ' ') + "\"",
      "Line 7: \"" + std::string(69, ' ') + "\"",
  };
  EXPECT_EQ(rejected, expected);
}

TEST(GenLogLoad, LineEndsCrLfCrAndLfAreAllLineBreaks) {
  const struct {
    const char* name;
    std::string sep;
    std::size_t count;
    std::size_t rejected;
  } cases[] = {
      {"CR LF", "\r\n", 3, 0},
      {"LF", "\n", 3, 0},
      {"CR", "\r", 3, 0},
      {"LF CR gives an empty line after each", "\n\r", 3, 3},
      {"CR CR LF gives an empty line after each", "\r\r\n", 3, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rejected;
    const LogRecords recs = LoadText("I    head" + c.sep + "L0600one" + c.sep + "L0601two" + c.sep, &rejected);
    EXPECT_EQ(recs.size(), c.count) << c.name;
    EXPECT_EQ(rejected.size(), c.rejected) << c.name;
    // The last record is read only when exactly three were accepted, so a wrong count never leads
    // to an index past the end.
    if (recs.size() == 3) {
      EXPECT_EQ(DataField(recs[2], 1, 3), "two") << c.name;
    }
  }
}

TEST(GenLogLoad, NoAcceptableLineFailsAndReportsTheList) {
  TempDir dir;
  const std::string path = dir.File("BAD.LOG");
  // The 207 blanks hold no line break, so they form one line, and hello is a second. Both are
  // rejected: two lines with no record.
  WriteBytes(path, std::string(69 * 3, ' ') + "\r\nhello\r\n");
  StationLog log;
  std::vector<std::string> calls;
  // The sender passed to each callback is the StationLog itself.
  log.OnLoadBegin = [&](const void* s, int p, bool saving, const std::string& name) {
    EXPECT_EQ(s, &log);
    calls.push_back("begin " + std::to_string(p) + (saving ? " saving " : " ") + name);
  };
  log.OnLoadEnd = [&](const void*, int p, bool ok) {
    calls.push_back("end " + std::to_string(p) + (ok ? " ok" : " failed"));
  };
  log.OnLogLoadError = [&](const void*, const std::vector<std::string>& l) {
    calls.push_back("rejected " + std::to_string(l.size()));
  };
  // The array starts with five records to show that a failed load leaves it empty.
  LogRecords recs(5);
  EXPECT_FALSE(log.LoadFromFile(path, recs, 0));
  EXPECT_TRUE(recs.empty());
  // Begin reports 0 and end reports 100 and failure, and the rejected list comes after the end
  // event.
  EXPECT_EQ(calls, (std::vector<std::string>{"begin 0 " + path, "end 100 failed", "rejected 2"}));
}

TEST(GenLogLoad, MissingFileRaisesTheFileError) {
  TempDir dir;
  StationLog log;
  LogRecords recs;
  // A file that does not exist and a folder path both throw FileError rather than returning false.
  EXPECT_THROW(log.LoadFromFile(dir.File("NONE.LOG"), recs, 0), FileError);
  EXPECT_THROW(log.LoadFromFile(dir.Path(), recs, 0), FileError);
}

TEST(GenLogLoad, ReportsProgressEveryThirtyAcceptedLines) {
  std::string text = Header();
  for (int i = 0; i < 60; ++i) text += Note("0600", "n");
  TempDir dir;
  WriteBytes(dir.File("P.LOG"), text);
  StationLog log;
  std::vector<int> progress;
  log.OnLoadProgress = [&](const void*, int p) { progress.push_back(p); };
  LogRecords recs;
  ASSERT_TRUE(log.LoadFromFile(dir.File("P.LOG"), recs, 0));
  // Progress is accepted * 100 / 61 rounded down: 30 gives 49 and 60 gives 98. No 100 is reported
  // through this callback.
  EXPECT_EQ(recs.size(), 61u);
  EXPECT_EQ(progress, (std::vector<int>{0, 49, 98}));  // accepted 0, 30, 60 of 61
}

TEST(GenLogLoad, HeaderOnlyLogHasOneRecordAndNothingToRepairOrFind) {
  LogRecords recs = LoadText(Header());
  ASSERT_EQ(recs.size(), 1u);
  StationLog log;
  // The stale entry shows that the repair clears the message list it is given.
  std::vector<std::string> msgs{"stale"};
  EXPECT_TRUE(log.FixLogTimes(recs, msgs, "X"));
  EXPECT_TRUE(msgs.empty());
  // found starts at 5, so the check below shows that a failed search writes -1.
  int found = 5;
  EXPECT_FALSE(log.FindTime(recs, 0, found));
  EXPECT_EQ(found, -1);
}

// --- Round trip -----------------------------------------------------------------------------

TEST(GenLogSave, LoadedLogSavesByteIdentical) {
  const std::string text = SampleLog();
  LogRecords recs = LoadText(text);
  // The loaded records must save back to the same bytes before any repair or renumbering touches
  // them.
  ASSERT_EQ(recs.size(), 12u);
  EXPECT_EQ(SaveText(recs), text);

  // the repair and resequencing find nothing to change in a sound log
  StationLog log;
  std::vector<std::string> msgs;
  EXPECT_TRUE(log.FixLogTimes(recs, msgs, "X"));
  EXPECT_TRUE(msgs.empty());
  EXPECT_EQ(SaveText(recs), text);

  // renumbering changes no time; it pads the open avail's blank length to
  // "00000" and changes nothing else
  EXPECT_FALSE(log.ResequenceSpots(recs, msgs));
  EXPECT_TRUE(msgs.empty());
  std::string padded = text;
  const std::size_t avail = 3 * 69;  // the open avail's line
  ASSERT_EQ(padded.substr(avail, 10), Avail("0600", ":02").substr(0, 10));
  // Data column 34 of the avail is byte 38 of its line, and its five blanks become 00000.
  padded.replace(avail + 38, 5, "00000");
  EXPECT_EQ(SaveText(recs), padded);
  // the old-style save writes it in four characters and a blank
  EXPECT_EQ(SaveText(recs, true).substr(avail + 38, 5), "0000 ");
}

// --- Repair ----------------------------------------------------------------------------

TEST(GenLogRepair, ItemNotLaterThanItsPredecessorMovesOnAndItsSpotsFollow) {
  LogRecords recs = LoadText(Header() + Note("0600", "FIRST") + Spot("0600", ":01", "1111", "a") +
                           Note("0600", "SECOND") + Spot("0600", ":01", "2222", "b") +
                           Spot("0600", ":02", "3333", "c", "   30") + Note("0601", "THIRD"));
  StationLog log;
  std::vector<std::string> msgs;
  std::vector<std::string> events;
  log.OnLogTimeFixBegin = [&](const void*, int p, bool s, const std::string& n) {
    events.push_back("begin " + std::to_string(p) + (s ? " saving " : " ") + n);
  };
  log.OnLogTimeFixEnd = [&](const void*, int p, bool ok) {
    events.push_back("end " + std::to_string(p) + (ok ? " ok" : " failed"));
  };
  // The name passed is only echoed in the begin event.
  EXPECT_TRUE(log.FixLogTimes(recs, msgs, "0101WXYZ.LOG"));
  EXPECT_EQ(msgs, (std::vector<std::string>{
                      "Old time: 06:00 New time: 06:01 Type: L Info: " + FixedWidth("SECOND", 61),
                      // the spots of the moved item end at 06:01:02, so THIRD moves too
                      "Old time: 06:01 New time: 06:02 Type: L Info: " + FixedWidth("THIRD", 61),
                  }));
  EXPECT_EQ(events, (std::vector<std::string>{"begin 0 0101WXYZ.LOG", "end 100 ok"}));
  // FIRST and its spot keep their times. SECOND moves to 06:01, and its spots are renumbered in
  // that minute, which pushes THIRD to 06:02.
  EXPECT_EQ(Time(recs[2]), "0600:01");
  EXPECT_EQ(LogRecTime(recs[3]), "0601");
  EXPECT_EQ(Time(recs[4]), "0601:01");
  EXPECT_EQ(Time(recs[5]), "0601:02");
  EXPECT_EQ(DataField(recs[5], 34, 5), "00030");  // length normalised by the retime
  EXPECT_EQ(LogRecTime(recs[6]), "0602");
}

TEST(GenLogRepair, PinsAtLastMinuteAndReportsInvalidTimes) {
  LogRecords recs = LoadText(Header() + Note("2359", "LAST") + Note("2359", "PINNED") +
                           Note("    ", "BLANKTIME"));
  StationLog log;
  std::vector<std::string> msgs;
  bool ended = false;
  // ended records a failed end, so the check below shows that the end event reports failure.
  log.OnLogTimeFixEnd = [&](const void*, int, bool ok) { ended = !ok; };
  // Any item pinned at 23:59, or set there from an invalid time, makes the result false.
  EXPECT_FALSE(log.FixLogTimes(recs, msgs, "X"));
  EXPECT_TRUE(ended);
  EXPECT_EQ(msgs, (std::vector<std::string>{
                      "Old time: 23:59 New time would be invalid! Set to 23:59 Type: L Info: " +
                          FixedWidth("PINNED", 61),
                      "Old time:   :   New time would be invalid! Set to 23:59 Type: L Info: " +
                          FixedWidth("BLANKTIME", 61),
                  }));
  EXPECT_EQ(LogRecTime(recs[2]), "2359");
  EXPECT_EQ(LogRecTime(recs[3]), "2359");

  // an invalid time after an ordinary item is moved a minute on
  recs = LoadText(Header() + Note("1000", "A") + Note("    ", "B"));
  EXPECT_TRUE(log.FixLogTimes(recs, msgs, "X"));
  // The earlier messages are gone, so each call starts the list afresh.
  EXPECT_EQ(msgs, (std::vector<std::string>{"Old time:   :   New time: 10:01 Type: L Info: " +
                                            FixedWidth("B", 61)}));
}

TEST(GenLogRepair, RewritesXfAndMalformedLengths) {
  LogRecords recs = LoadText(Header() + Note("0600", "A") + Spot("0600", ":01", "1111", "a", "1:30") +
                           Dir("0700", "xf", "0012", "Relay") + Spot("0700", ":01", "2222", "b", "1:75") +
                           Spot("0700", ":02", "2222", "b", "00:5"));
  StationLog log;
  std::vector<std::string> msgs;
  EXPECT_TRUE(log.FixLogTimes(recs, msgs, "X"));
  // Records are named by array index in a five-wide field with their time and sequence. The
  // messages follow record order, so the directive's line falls between the spots' lines.
  EXPECT_EQ(msgs, (std::vector<std::string>{
                      "Record     2 06:00:01 had malformed cart length field. Corrected.",
                      "Fixed malformed Execute Function at 07:00 Index: 3",
                      "Record     4 07:00:01 had malformed cart length field. Corrected.",
                      "Record     5 07:00:02 had malformed cart length field. Corrected.",
                  }));
  // Lengths are rewritten as mmmss, three digits of minutes and two of seconds: 1:30 becomes
  // 00130.
  EXPECT_EQ(DataField(recs[2], 34, 5), "00130");
  // The lower-case xf code is rewritten as CR, which GetDirKind reads as an execute-function
  // directive.
  EXPECT_EQ(DataField(recs[3], 1, 2), "CR");
  EXPECT_EQ(StationLog::GetDirKind(recs[3]), dkExecFunction);
  EXPECT_EQ(DataField(recs[4], 34, 5), "00215");  // 75 seconds add a minute
  EXPECT_EQ(DataField(recs[5], 34, 5), "00005");
}

TEST(GenLogRepair, NonNumericSecondsRaiseTheConversionErrorAfterEarlierRepairs) {
  LogRecords recs = LoadText(Header() + Note("0600", "A") + Spot("0600", ":01", "1111", "a", "1:30") +
                           Spot("0600", ":02", "2222", "b", "1:3x") + Note("0600", "LATER"));
  StationLog log;
  bool ended = false;
  // ended is set by any end event, so the check below shows that the thrown error skips the end
  // event.
  log.OnLogTimeFixEnd = [&](const void*, int, bool) { ended = true; };
  std::vector<std::string> msgs;
  EXPECT_THROW(log.FixLogTimes(recs, msgs, "X"), ConvertError);
  EXPECT_FALSE(ended);
  // Only the first length's message was added before the throw.
  EXPECT_EQ(msgs.size(), 1u);
  EXPECT_EQ(DataField(recs[2], 34, 5), "00130");  // repaired before the error
  EXPECT_EQ(DataField(recs[3], 34, 5), "1:3x ");  // left as it was
  EXPECT_EQ(LogRecTime(recs[4]), "0600");         // never reached
}

// --- One-pass check --------------------------------------------------------------------------

// The one-pass check gives what the load and the repair of the whole array
// give: the same rejected lines, messages, result and stop, for line ends of
// every kind, rejected lines among the items, spot blocks renumbered past
// 23:59 and a repair stopped by a malformed length.
TEST(GenLogCheck, OnePassMatchesLoadAndRepair) {
  // There are 63 spots after two 23:58 items, enough to run past the 23:59 minute. Every other
  // length is the malformed 1:30, and an XF directive follows at 23:59.
  std::string manySpots = Header() + Note("2358", "A") + Note("2358", "B");
  for (int i = 0; i < 63; ++i) manySpots += Spot("2358", ":01", "1111", "x", i % 2 ? "1:30" : " 30");
  manySpots += Note("2359", "C") + Dir("2359", "XF", "0001", "late");
  std::string lfOnly = SampleLog();
  // Erasing the CR of each CR LF leaves LF-only line ends.
  for (std::size_t at; (at = lfOnly.find("\r\n")) != std::string::npos;) lfOnly.erase(at, 1);
  std::string crOnly = SampleLog();
  for (char& c : crOnly) {
    if (c == '\n') c = '\r';
  }
  // crOnly ends with no line ends at all and is the one-long-line case. The CR-ended text is
  // crEnds.
  crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\r'), crOnly.end());  // no ends at all
  std::string crEnds = SampleLog();
  // Erasing the character after each CR removes the LF, leaving CR-only line ends.
  for (std::size_t at; (at = crEnds.find("\r\n")) != std::string::npos;) crEnds.erase(at + 1, 1);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"sample", SampleLog()},
      {"lf only", lfOnly},
      {"cr only", crEnds},
      {"one long line", crOnly},
      {"header only", Header()},
      {"two records", Header() + Note("0600", "A")},
      {"nothing accepted", "xyz\r\n\r\n"},
      {"moved items and their spots",
       Header() + Note("0600", "FIRST") + Spot("0600", ":01", "1111", "a") + Note("0600", "SECOND") +
           Spot("0600", ":01", "2222", "b") + Spot("0600", ":02", "3333", "c", "   30") +
           Note("0601", "THIRD")},
      {"pinned and invalid times",
       Header() + Note("2359", "LAST") + Note("2359", "PINNED") + Note("    ", "BLANKTIME") +
           Note("0000", "AFTER")},
      {"first item without a time", Header() + Note("    ", "A") + Note("0000", "B")},
      {"xf and lengths",
       Header() + Note("0600", "A") + Spot("0600", ":01", "1111", "a", "1:30") +
           Dir("0700", "xf", "0012", "Relay") + Spot("0700", ":01", "2222", "b", "1:75") +
           Spot("0700", ":02", "2222", "b", "00:5")},
      {"spots past midnight", manySpots},
      {"rejected lines between items",
       "junk\r\n" + Header() + "\r\n" + Note("0600", "A") + "Zbad line\r\n" + Note("0600", "B") +
           std::string("C0600:01\0\0") + "\n" + Note("0500", "C") + std::string(100, 'L')},
      {"stopped repair",
       Header() + Note("0600", "A") + Spot("0600", ":01", "1111", "a", "1:30") + "?\r\n" +
           Spot("0600", ":02", "2222", "b", "1:3x") + Note("0600", "LATER") + "rejected after\r\n"},
  };
  // For each case the expected answers come from the loader followed by FixLogTimes on the loaded
  // array. CheckFile must agree on the accepted count, the rejected lines, the messages and
  // whether a ConvertError stopped the repair, with the stop text equal to the error's what().
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("T.LOG");
    WriteBytes(path, text);

    StationLog loader;
    std::vector<std::string> wantRejected;
    loader.OnLogLoadError = [&](const void*, const std::vector<std::string>& l) { wantRejected = l; };
    LogRecords recs;
    // The load result is not checked, because the nothing-accepted case returns false with an
    // empty array.
    loader.LoadFromFile(path, recs, 0);
    std::vector<std::string> wantMessages;
    bool wantFixed = true;
    std::string wantStop;
    try {
      wantFixed = loader.FixLogTimes(recs, wantMessages, path);
    } catch (const ConvertError& e) {
      wantStop = e.what();
    }

    StationLog checker;
    // The stale entries show that CheckFile replaces both vectors rather than appending to them.
    std::vector<std::string> rejected{"stale"};
    std::vector<std::string> messages{"stale"};
    const LogCheckResult got = checker.CheckFile(path, rejected, messages);
    EXPECT_EQ(got.Accepted, recs.size());
    EXPECT_EQ(rejected, wantRejected);
    EXPECT_EQ(messages, wantMessages);
    EXPECT_EQ(got.Stopped, !wantStop.empty());
    EXPECT_EQ(got.StopText, wantStop);
    // Fixed is compared only when nothing stopped, because a thrown repair returned no result.
    if (wantStop.empty()) {
      EXPECT_EQ(got.Fixed, wantFixed);
    }
  }
  // The known answers of the cases above hold in the check too.
  TempDir dir;
  WriteBytes(dir.File("P.LOG"), Header() + Note("2359", "LAST") + Note("2359", "PINNED"));
  StationLog log;
  std::vector<std::string> rejected, messages;
  const LogCheckResult got = log.CheckFile(dir.File("P.LOG"), rejected, messages);
  // As in the repair test, an item pinned at 23:59 makes Fixed false, with one message.
  EXPECT_FALSE(got.Fixed);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Old time: 23:59 New time would be invalid! Set to 23:59 Type: L Info: " +
                          FixedWidth("PINNED", 61)}));
  // A file that does not exist throws FileError, as in the loader.
  EXPECT_THROW(log.CheckFile(dir.File("MISSING.LOG"), rejected, messages), FileError);
}

// --- Times and lengths -----------------------------------------------------------------

TEST(GenLogTimes, LengthTexts) {
  const struct {
    std::string text;
    int secs;
  } cases[] = {
      {"00130", 90}, {"0130", 90},   {"130", 90},     {"1:30 ", 90},   {"01.30", 90},
      {" 1:30", 90}, {"2:05", 125},  {"1:75", 135},   {"99959", 59999}, {"00000", 0},
      {"05960", -1},                                   // 59 minutes + 60 seconds: minute 60
      {"2:5", 0},    {"", 0},        {"123456", 0},   {"ab30", 0},     {"     ", 0},
  };
  // Digits alone are read from the right as seconds, then minutes, so 130, 0130 and 00130 all give
  // 90 seconds. After a colon or dot the seconds may pass 59 and carry: 1:75 is 60 + 75 = 135.
  // Some malformed texts give 0, while those below throw ConvertError.
  for (const auto& c : cases) EXPECT_EQ(StationLog::LengthToSecs(c.text), c.secs) << c.text;
  EXPECT_THROW(StationLog::LengthToSecs("12x"), ConvertError);
  EXPECT_THROW(StationLog::LengthToSecs("01 3"), ConvertError);

  const struct {
    int secs;
    std::string text;
  } back[] = {{90, "00130"}, {0, "00000"},     {5, "00005"},    {600, "01000"},
              {59999, "99959"}, {60000, "00000"}, {-1, "00000"}};
  // The result is written as mmmss, so 600 seconds is 10 minutes, written 01000. Negative values
  // and values past 59999 (999 minutes 59 seconds) give 00000.
  for (const auto& c : back) EXPECT_EQ(StationLog::SecsToLength(c.secs), c.text) << c.secs;
}

TEST(GenLogTimes, TimePictures) {
  const struct {
    std::string text, picture;
    int secs;
  } reads[] = {
      {"0605", "hhmm", 21900},       {"06 5", "hhmm", 21900},     {"2359", "hhmm", 86340},
      {"2400", "hhmm", -1},          {"0660", "hhmm", -1},        {"    ", "hhmm", -1},
      {"0a05", "hhmm", -1},          {"060530", "hhmmss", 21930}, {"0605", "hhmmss", -1},
      {"06:05", "hh:mm", 21900},     {"1000:01", "hhmm:ss", 36001}, {"12", "hh", 43200},
  };
  // hh, mm and ss in the picture mark the digit positions, and other characters are skipped. Hour
  // 24, minute 60, all blanks, letters, or text shorter than the picture give -1. A blank inside a
  // field reads as zero, so 06 5 is 6 h 5 min = 21900 seconds.
  for (const auto& c : reads)
    EXPECT_EQ(StationLog::LogTimeToSecs(c.text, c.picture), c.secs) << c.text << " " << c.picture;

  const struct {
    int secs;
    std::string picture, text;
  } writes[] = {
      {21900, "hhmm", "0605"}, {21900, "hh:mm", "06:05"},     {-1, "hh:mm", "  :  "},
      {-1, "hhmm", "    "},    {36001, "hhmm:ss", "1000:01"}, {86399, "hhmmss", "235959"},
  };
  // -1 gives blanks in the digit places while keeping the picture's separators.
  for (const auto& c : writes)
    EXPECT_EQ(StationLog::SecsToLogTime(c.secs, c.picture), c.text) << c.secs << " " << c.picture;
}

// --- Spot numbering --------------------------------------------------------------------------

TEST(GenLogSpots, SixtySpotsRollToTheNextMinute) {
  std::string text = Header() + Note("1000", "TOP");
  // All 60 spots start with sequence :00 and length 130, so every one of them is renumbered and
  // its length rewritten.
  for (int i = 0; i < 60; ++i) text += Spot("1000", ":00", "1234", "x", "130");
  LogRecords recs = LoadText(text);
  StationLog log;
  EXPECT_EQ(log.RetimeSpotBlock(recs, 1), 36060);  // 10:01:00, the last spot
  EXPECT_EQ(Time(recs[2]), "1000:01");
  // Spot n gets second n of the item's minute, so the sixtieth rolls over to 10:01:00.
  EXPECT_EQ(Time(recs[60]), "1000:59");
  EXPECT_EQ(Time(recs[61]), "1001:00");
  EXPECT_EQ(DataField(recs[61], 34, 5), "00130");

  // spots never pass 23:59: the sequence starts over within that minute
  std::string late = Header() + Note("2359", "LAST");
  for (int i = 0; i < 61; ++i) late += Spot("2359", ":00", "1234", "x");
  LogRecords lateRecs = LoadText(late);
  // Spots 1 to 59 take seconds 1 to 59. The sixtieth starts over at 23:59:00 and the sixty-first,
  // the last, is 23:59:01 = 86341 seconds.
  EXPECT_EQ(log.RetimeSpotBlock(lateRecs, 1), 86341);
  EXPECT_EQ(Time(lateRecs[61]), "2359:00");
  EXPECT_EQ(Time(lateRecs[62]), "2359:01");

  // without spots the item's own time comes back
  LogRecords lone = LoadText(Header() + Note("1000", "A") + Note("1005", "B"));
  // Item A at 10:00 has no spots, so its own 36000 seconds come back.
  EXPECT_EQ(log.RetimeSpotBlock(lone, 1), 36000);

  // an open avail of the block gets "00000" for its blank length
  LogRecords withAvail = LoadText(Header() + Note("1100", "B") + Avail("1100", ":07"));
  // The avail is the block's only spot, so it becomes 11:00:01 = 39601 seconds, whatever its old
  // :07.
  EXPECT_EQ(log.RetimeSpotBlock(withAvail, 1), 39601);
  EXPECT_EQ(Time(withAvail[2]), "1100:01");
  EXPECT_EQ(DataField(withAvail[2], 34, 5), "00000");
}

TEST(GenLogSpots, ResequenceListsEveryChangedSpot) {
  LogRecords recs = LoadText(Header() + Spot("0500", ":07", "0001", "before any item") +
                           Note("0600", "A") + Spot("0600", ":01", "1111", "ok") +
                           Spot("0600", ":05", "2222", "wrong seq") + Avail("0559", ":03") +
                           Note("0700", "B") + Spot("0700", ":01", "3333", "short len", " 45"));
  StationLog log;
  std::vector<std::string> changes{"stale"};
  EXPECT_TRUE(log.ResequenceSpots(recs, changes));
  // Only spots whose time or sequence changed are listed. A spot before any item is numbered from
  // 00:00, and the avail dated 05:59 becomes the third spot of the 06:00 item.
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "Old time: 0500:07 New time: 0000:01 Info: " + LogRecDataText(recs[1]),
                         "Old time: 0600:05 New time: 0600:02 Info: " + LogRecDataText(recs[4]),
                         "Old time: 0559:03 New time: 0600:03 Info: " + LogRecDataText(recs[5]),
                     }));
  EXPECT_EQ(DataField(recs[4], 1, 12), ":022222wrong");
  EXPECT_EQ(DataField(recs[5], 34, 5), "00000");  // an open avail's blank length is padded too
  EXPECT_EQ(DataField(recs[7], 34, 5), "00045");  // trimmed and zero-padded, no time change
  // A second pass finds nothing, returns false and clears the list. The earlier sound-log run
  // shows that padding a length alone also returns false.
  EXPECT_FALSE(log.ResequenceSpots(recs, changes));
  EXPECT_TRUE(changes.empty());
}

// --- Kinds -----------------------------------------------------------------------------------

TEST(GenLogKinds, RecordAndDirectiveKinds) {
  const struct {
    char type;
    std::string data;
    LogRecordKind kind;
    DirKind dir;
  } cases[] = {
      {'I', "", rkInfo, dkUnknown},          {'i', "", rkInfo, dkUnknown},
      {'B', "", rkBlank, dkUnknown},         {'C', ":011234", rkAudio, dkUnknown},
      {'c', ":01****", rkOpenAvail, dkUnknown}, {'C', "PC", rkAudio, dkUnknown},
      {'D', "PC", rkDirective, dkPlayCart},  {'d', "lw", rkDirective, dkLoadWindow},
      {'D', "LR", rkDirective, dkLoadRequired}, {'D', "LS", rkDirective, dkLoadOptional},
      {'D', "LP", rkDirective, dkLoadPlay},  {'D', "CR", rkDirective, dkExecFunction},
      {'D', "xf", rkDirective, dkExecFunction}, {'D', "ZZ", rkDirective, dkUnknown},
      {'L', "", rkLogNote, dkUnknown},       {'P', "", rkProgTitle, dkUnknown},
      {'x', "", rkUnknown, dkUnknown},       {' ', "", rkUnknown, dkUnknown},
      {'\0', "", rkUnknown, dkUnknown},
  };
  // The kind letter's case is ignored. The directive code is read from data columns 1-2 in either
  // case, but only D lines get a directive kind, so a C line with PC is audio. A C line with ****
  // as its cart is an open avail.
  for (const auto& c : cases) {
    LogRecord r{};
    r.RecType = c.type;
    SetDataField(r, 1, 61, c.data);
    EXPECT_EQ(StationLog::GetRecKind(r), c.kind) << c.type << c.data;
    EXPECT_EQ(StationLog::GetDirKind(r), c.dir) << c.type << c.data;
  }
  EXPECT_STREQ(LogRecKindName(rkOpenAvail), "Open Avail");
  EXPECT_STREQ(LogRecKindName(rkInfo), "Info Record");
  EXPECT_STREQ(DirKindName(dkLoadOptional), "Load Optional");
  // A DirKind value outside the named ones gives Unknown.
  EXPECT_STREQ(DirKindName(static_cast<DirKind>(40)), "Unknown");
  StationLog log;
  log.SetVersion("9.99");
  // Version() does not echo the value given to SetVersion.
  EXPECT_EQ(log.Version(), "3.12 (02/24/2016)");
}

// --- Finds -----------------------------------------------------------------------------------

TEST(GenLogFind, KindsTimesAndTexts) {
  const LogRecords recs = LoadText(SampleLog());
  // 1 P 0600, 2 C 1234, 3 avail, 4 D CR, 5 D PC 1234, 6 D LR, 7 C 5678, 8 c 9abc,
  // 9 L, 10 B, 11 D LW
  StationLog log;
  const struct {
    const char* name;
    LogRecordKinds kinds;
    int start, dir, found;
  } kindCases[] = {
      {"audio forward", {rkAudio}, 0, 0, 2},
      {"start excluded", {rkAudio}, 2, 0, 7},
      {"none after", {rkProgTitle}, 1, 0, -1},
      {"backward", {rkProgTitle}, 11, 1, 1},
      {"header never found", {rkInfo}, 5, 1, -1},
      {"start beyond count", {rkBlank}, 12, 1, -1},
      {"set", {rkLogNote, rkBlank}, 3, 0, 9},
      {"empty set", {}, 0, 0, -1},
  };
  // The search starts after start, which is excluded, and runs forward for dir 0 and backward for
  // dir 1. The header at index 0 is never found. A start past the end or an empty kind set returns
  // false with found set to -1.
  for (const auto& c : kindCases) {
    int found = 99;
    EXPECT_EQ(log.FindRecKindIn(recs, c.kinds, found, c.start, c.dir), c.found >= 0) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  int found = 0;
  // The single-kind form gives the same answer as a one-member set: the open avail at index 3.
  EXPECT_TRUE(log.FindRecKind(recs, rkOpenAvail, found, 0, 0));
  EXPECT_EQ(found, 3);

  const struct {
    int secs, found;
  } timeCases[] = {{0, 1}, {21660, 4}, {21661, 5}, {21900, 10}, {86000, -1}};
  for (const auto& c : timeCases) {
    EXPECT_EQ(log.FindTime(recs, c.secs, found), c.found >= 0) << c.secs;
    EXPECT_EQ(found, c.found) << c.secs;
  }

  const struct {
    int mode, start;
    std::string text;
    int found;
  } textCases[] = {
      {0, 0, "234", 2},        {0, 3, "1234", 5},        // play-cart cart number
      {0, 0, "****", 3},       {0, 0, "9ABC", 8},
      {1, 0, "coca", 2},       {1, 0, "relay NEWS", 4},  {1, 0, "load req", 6},
      {1, 0, "PLAYCART", -1},  // play-cart text is never searched
      {1, 0, "NOTE", 9},       {1, 0, "window", 11},     {1, 1, "morning", 1},  // start included
      {1, 2, "morning", -1},   {1, 0, "", -1},           {2, 0, "coca", -1},
  };
  // Mode 0 matches cart numbers by substring and ignores letter case, so 234 finds cart 1234 and
  // 9ABC finds 9abc. Mode 1 matches descriptions and titles, ignoring case, and includes start.
  // Empty text and mode 2 find nothing.
  for (const auto& c : textCases) {
    EXPECT_EQ(log.FindText(recs, c.mode, found, c.start, c.text), c.found >= 0) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
}

// --- Insert, delete, move -------------------------------------------------------------------

LogRecords Notes(const std::string& names) {
  LogRecords recs;
  // Each note is named by the single letter in its first data column.
  for (char c : names) recs.push_back(Rec(Note("0600", std::string(1, c))));
  return recs;
}
std::string Names(const LogRecords& recs) {
  std::string s;
  for (const LogRecord& r : recs) s += r.Data[0];
  return s;
}

TEST(GenLogEdit, InsertAndDelete) {
  StationLog log;
  LogRecords recs = Notes("ABCD");
  std::string msg;
  EXPECT_TRUE(log.InsertAt(recs, Rec(Note("0600", "X")), msg, 1));
  EXPECT_EQ(msg, "Insertion at index 1 successful.");
  // An index past the end appends and reports the index as asked. A negative index fails with a
  // message starting with Error:.
  EXPECT_TRUE(log.InsertAt(recs, Rec(Note("0600", "Y")), msg, 99));
  EXPECT_EQ(msg, "Insertion at index 99 successful.");
  EXPECT_EQ(Names(recs), "AXBCDY");
  EXPECT_FALSE(log.InsertAt(recs, Rec(Note("0600", "Z")), msg, -1));
  EXPECT_EQ(msg.rfind("Error: ", 0), 0u) << msg;

  EXPECT_TRUE(log.DeleteAt(recs, 0, msg));
  EXPECT_EQ(msg, "Deletion at index 0 successful.");
  // After the first deletion the list is XBCDY, so index 4 removes Y. The same index then fails
  // because it equals the size.
  EXPECT_TRUE(log.DeleteAt(recs, 4, msg));
  EXPECT_EQ(Names(recs), "XBCD");
  EXPECT_FALSE(log.DeleteAt(recs, 4, msg));
  EXPECT_EQ(msg.rfind("Error: ", 0), 0u) << msg;
  EXPECT_EQ(Names(recs), "XBCD");

  recs = Notes("A");
  // Clearing leaves one all-zero record, not an empty array.
  EXPECT_TRUE(log.ClearLog(recs));
  ASSERT_EQ(recs.size(), 1u);
  const LogRecord zero{};
  EXPECT_EQ(std::memcmp(&recs[0], &zero, sizeof zero), 0);
}

TEST(GenLogEdit, MoveItem) {
  const struct {
    const char* name;
    int target, source;
    char given;
    bool ok;
    std::string after, message;
  } cases[] = {
      {"neighbours exchange, record ignored", 2, 1, 'Z', true, "ACBDE", ""},
      {"neighbours upward", 2, 3, 'Z', true, "ABDCE", ""},
      {"down", 4, 1, 'B', true, "ACDBE", "Deletion at index 1 successful."},
      {"up", 1, 3, 'D', true, "ADBCE", "Deletion at index 4 successful."},
      {"to the end", 5, 0, 'A', true, "BCDEA", "Deletion at index 0 successful."},
      {"source missing", 1, 7, 'Z', false, "ABCDE", "Error: List index out of bounds (7)"},
      {"neighbour beyond end", 5, 4, 'Z', false, "ABCDE", "Error: List index out of bounds (5)"},
  };
  StationLog log;
  // Neighbours swap places and the given record is ignored. Otherwise the given record is inserted
  // at target, and the source is deleted, one place later when the insert went before it. For
  // example, target 1 and source 3 give ADBCDE, then deleting index 4 leaves ADBCE. A failure
  // leaves the list unchanged.
  for (const auto& c : cases) {
    LogRecords recs = Notes("ABCDE");
    std::string msg = "stale";
    EXPECT_EQ(log.MoveItem(recs, Rec(Note("0600", std::string(1, c.given))), msg, c.target, c.source),
              c.ok)
        << c.name;
    EXPECT_EQ(Names(recs), c.after) << c.name;
    EXPECT_EQ(msg, c.message) << c.name;
  }
}

// --- Save ------------------------------------------------------------------------------------

struct FakeDialogs : ISaveDialogs {
  bool answer = true;
  std::vector<std::string> calls;
  // The beep flag shows in the recorded call, so tests can tell whether the question was asked
  // with a beep.
  bool AskOverwrite(const std::string& text, bool beep) override {
    calls.push_back(std::string("ask") + (beep ? "+beep: " : ": ") + text);
    return answer;
  }
  void ShowError(const std::string& text) override { calls.push_back("error: " + text); }
  void ShowWarning(const std::string& text) override { calls.push_back("warning: " + text); }
};

struct SaveRun {
  bool ok = false;
  std::string message;
  std::vector<std::string> events;  // begin/end callbacks
};

// SaveToFile gets the given beep flag and dialogs, with the fifth argument true, unlike SaveText.
// The events record only the begin and end callbacks.
SaveRun RunSave(StationLog& log, const std::string& path, const LogRecords& recs,
                ISaveDialogs* dialogs, bool beep = false) {
  SaveRun run;
  log.OnSaveBegin = [&](const void*, int p, bool saving, const std::string&) {
    run.events.push_back("begin " + std::to_string(p) + (saving ? " saving" : ""));
  };
  log.OnSaveEnd = [&](const void*, int p, bool ok) {
    run.events.push_back("end " + std::to_string(p) + (ok ? " ok" : " failed"));
  };
  run.ok = log.SaveToFile(path, recs, beep, false, true, run.message, dialogs);
  return run;
}

TEST(GenLogSave, OldStyleLengths) {
  const LogRecords recs = LoadText(Header() + Spot("0600", ":01", "1111", "a", "00130") +
                                 Avail("0600", ":02") + Spot("0600", ":03", "2222", "b", "00130", 'c') +
                                 Spot("0600", ":04", "3333", "c", "  130") +
                                 Line('P', "0601", FixedWidth("TITLE", 33) + "00130"));
  const std::string out = SaveText(recs, true);
  ASSERT_EQ(out.size(), 6 * 69u);
  auto len = [&](int line) { return out.substr(static_cast<std::size_t>(line) * 69 + 38, 5); };
  // An upper-case C spot's five-digit length loses its leading digit and gains a trailing blank:
  // 00130 becomes 0130 followed by a blank.
  EXPECT_EQ(len(1), "0130 ");
  EXPECT_EQ(len(2), "     ");  // open avail left alone
  EXPECT_EQ(len(3), "00130");  // lower-case 'c' keeps its length
  EXPECT_EQ(len(4), "  130");  // not five characters
  EXPECT_EQ(len(5), "00130");  // not a spot
  // nothing else of the line changes
  EXPECT_EQ(out.substr(69, 38), Spot("0600", ":01", "1111", "a", "00130").substr(0, 38));
  EXPECT_EQ(out.substr(69 + 43, 26), Spot("0600", ":01", "1111", "a", "00130").substr(43));
}

TEST(GenLogSave, OverwritesALongerFileInPlaceOnlyWhenTheUserAgrees) {
  TempDir dir;
  const std::string path = dir.File("0101wxyz.log");
  const std::string old = SampleLog();
  WriteBytes(path, old);
  const LogRecords recs = LoadText(Header() + Note("0600", "NEW"));
  StationLog log;
  // The question and the message name the file as it is called: on a file
  // system that tells case apart the upper-case name would be another file.
  const std::string question = "The log " + path + " already exists.\r\nOverwrite it?";

  // no dialogs: refused, no box
  SaveRun run = RunSave(log, path, recs, nullptr);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.message, "User canceled overwrite of log " + path + ".");
  EXPECT_TRUE(run.events.empty());

  FakeDialogs no;
  no.answer = false;
  run = RunSave(log, path, recs, &no, true);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.message, "User canceled overwrite of log " + path + ".");
  EXPECT_EQ(no.calls, (std::vector<std::string>{"ask+beep: " + question}));
  // Declining leaves the old bytes in place.
  EXPECT_EQ(ReadBytes(path), old);

  FakeDialogs yes;
  // The same StationLog serves all three runs, and RunSave sets its callbacks again each time.
  run = RunSave(log, path, recs, &yes);
  EXPECT_TRUE(run.ok) << run.message;
  EXPECT_EQ(run.message, "");
  EXPECT_EQ(yes.calls, (std::vector<std::string>{"ask: " + question}));
  EXPECT_EQ(run.events, (std::vector<std::string>{"begin 0 saving", "end 100 ok"}));
  EXPECT_EQ(ReadBytes(path), Header() + Note("0600", "NEW"));  // no trailing bytes of the old file
}

// The save writes in place: a link the station set up keeps pointing at the
// log, a second name of the file sees the new log, and the file keeps its
// permissions.
TEST(GenLogSave, WritesInPlaceKeepingLinksAndPermissions) {
  TempDir dir;
  const std::string target = dir.File("real.log");
  const std::string second = dir.File("second.log");
  const std::string link = dir.File("0101wxyz.log");
  WriteBytes(target, SampleLog());
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(::link(target.c_str(), second.c_str()), 0);
  // The symlink's target is relative, so it resolves to real.log in the same folder.
  ASSERT_EQ(::symlink("real.log", link.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);

  const std::string text = Header() + Note("0600", "NEW");
  FakeDialogs yes;
  StationLog log;
  const SaveRun run = RunSave(log, link, LoadText(text), &yes);
  ASSERT_TRUE(run.ok) << run.message;

  struct stat after {};
  struct stat linkStat {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  ASSERT_EQ(::lstat(link.c_str(), &linkStat), 0);
  EXPECT_TRUE(S_ISLNK(linkStat.st_mode));
  // The same inode shows that the file was rewritten, not replaced. The link count of 2 shows that
  // the hard link still names it.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(ReadBytes(target), text);
  EXPECT_EQ(ReadBytes(second), text);
}

TEST(GenLogSave, FailuresBeforeWritingLeaveTheFileAlone) {
  TempDir dir;
  const std::string path = dir.File("OLD.LOG");
  const std::string old = SampleLog();
  const LogRecords recs = LoadText(old);
  ASSERT_EQ(recs.size(), 12u);
  const unsigned long long oldSize = old.size();
  // The new log needs its 12 lines of 69 bytes, 828 in all.
  const unsigned long long needed = 12 * 69;

  const struct {
    const char* name;
    unsigned long long freeBytes;
    bool ok;
  } cases[] = {
      {"free space minus the old file one byte short", oldSize + needed - 1, false},
      {"free space exactly enough", oldSize + needed, true},
      {"free space unknown", 0, false},
  };
  for (const auto& c : cases) {
    WriteBytes(path, old + "tail");
    StationLog log;
    LogFileIO io;
    // The file on disk carries a 4-byte tail, and DiskFree adds those 4 back. The save passes only
    // when the reported free space is at least the current file size plus the new log's 828 bytes.
    // The third case reports 4 bytes.
    io.DiskFree = [&](const std::string&) { return c.freeBytes + 4; };
    log.SetFileIO(io);
    FakeDialogs dialogs;
    const SaveRun run = RunSave(log, path, recs, &dialogs);
    EXPECT_EQ(run.ok, c.ok) << c.name;
    if (c.ok) {
      // The file now holds exactly the saved log, and the 4-byte tail is gone.
      EXPECT_EQ(ReadBytes(path), old) << c.name;
    } else {
      const std::string text =
          "There's not enough disk space on the target drive to save the finished log.";
      EXPECT_EQ(run.message, text) << c.name;
      EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"error: " + text})) << c.name;
      // The space check runs before the begin event, so neither begin nor end fires.
      EXPECT_TRUE(run.events.empty()) << c.name;
      EXPECT_EQ(ReadBytes(path), old + "tail") << c.name;
    }
  }
}

TEST(GenLogSave, LockedFileAndUncreatableFileAreRefused) {
  TempDir dir;
  const std::string path = dir.File("LOCKED.LOG");
  WriteBytes(path, "old");
  const LogRecords recs = LoadText(SampleLog());
  const int other = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  // Another descriptor holds an exclusive flock for the whole save and is closed only afterwards.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  StationLog log;
  FakeDialogs dialogs;
  SaveRun run = RunSave(log, path, recs, &dialogs);
  ::close(other);
  const std::string denied = "Unable to open " + path + ".\r\nAccess to the file was denied.";
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.message, denied);
  // The first call is the overwrite question for the existing file, and the second is the denial.
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[1], "error: " + denied);
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(ReadBytes(path), "old");

  // a folder of that name, and a folder that does not exist
  LogFileIO io;
  // Ample free space makes creating the file the step that fails.
  io.DiskFree = [](const std::string&) { return 1ull << 40; };
  log.SetFileIO(io);
  for (const std::string& target : {dir.Path(), dir.File("NOFOLDER/NEW.LOG")}) {
    FakeDialogs d2;
    run = RunSave(log, target, recs, &d2);
    const std::string create = "Unable to create the file: \r\n" + target + ".";
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, create);
    EXPECT_EQ(d2.calls, (std::vector<std::string>{"error: " + create}));
    EXPECT_TRUE(run.events.empty());
  }
}

TEST(GenLogSave, WriteTruncateAndSyncFailuresAreReported) {
  const LogRecords recs = LoadText(SampleLog());
  const std::string full = SampleLog();
  const std::string enospc = SystemErrorText(ENOSPC);
  const std::string eio = SystemErrorText(EIO);
  enum Fault { kDiskFullAfter100Bytes, kShortWritesOnly, kTruncate, kSync };
  const struct {
    const char* name;
    Fault fault;
    bool ok;
    std::string message, box;
  } cases[] = {
      {"disk fills up mid-write", kDiskFullAfter100Bytes, false,
       "Unable to write output log record: " + enospc, enospc},
      {"short writes are completed", kShortWritesOnly, true, "", ""},
      {"truncation fails", kTruncate, false,
       "Unable to write output log end-of-file marker: " + eio, eio},
      {"sync fails", kSync, false, "Unable to write output log record: " + eio, eio},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("NEW.LOG");
    StationLog log;
    LogFileIO io;
    long long written = 0;
    if (c.fault == kDiskFullAfter100Bytes || c.fault == kShortWritesOnly) {
      // kDiskFullAfter100Bytes lets exactly 100 bytes through in total, cutting the write that
      // crosses 100 and failing with ENOSPC after that. kShortWritesOnly caps each call at 7
      // bytes, which the save must repeat until the whole log is written.
      io.PWrite = [&, fault = c.fault](int fd, const void* buf, size_t n, off_t off) -> ssize_t {
        if (fault == kDiskFullAfter100Bytes && written + static_cast<long long>(n) > 100) {
          // For example, with 96 bytes written, a 69-byte write is cut to 4.
          const size_t part = static_cast<size_t>(100 - written);
          if (part == 0) {
            errno = ENOSPC;
            return -1;
          }
          n = part;
        }
        if (fault == kShortWritesOnly && n > 7) n = 7;
        const ssize_t r = ::pwrite(fd, buf, n, off);
        if (r > 0) written += r;
        return r;
      };
    }
    if (c.fault == kTruncate) io.FTruncate = [](int, off_t) { errno = EIO; return -1; };
    if (c.fault == kSync) io.FSync = [](int) { errno = EIO; return -1; };
    log.SetFileIO(io);
    FakeDialogs dialogs;
    const SaveRun run = RunSave(log, path, recs, &dialogs);
    EXPECT_EQ(run.ok, c.ok) << c.name;
    EXPECT_EQ(run.message, c.message) << c.name;
    // End comes after begin in every case here, so these failures happen after the save has begun,
    // unlike the space and lock refusals.
    EXPECT_EQ(run.events.back(), c.ok ? "end 100 ok" : "end 100 failed") << c.name;
    if (c.ok) {
      EXPECT_TRUE(dialogs.calls.empty()) << c.name;
      EXPECT_EQ(ReadBytes(path), full) << c.name;
    } else {
      // The box shows the system text alone, while the message also says which step failed.
      EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"error: " + c.box})) << c.name;
      // The file did not exist before the save: no part of a log is left.
      EXPECT_FALSE(FileExists(path)) << c.name;
    }
    // The .* listing must be empty, so no hidden copy is left in the folder.
    EXPECT_EQ(ListFiles(dir.Path(), ".*").size(), 0u) << c.name;
  }
}

// --- Changes by another program ----------------------------------------------------------

// Sets the file's last-write time to a fixed second, as a program restoring
// the old time stamp (or a coarse clock) would leave it.
void SetWriteTime(const std::string& path, long long sec, long nsec = 0) {
  // Access and modification times both get the same second and nanoseconds.
  struct timespec times[2] = {{sec, nsec}, {sec, nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(GenLogChanged, AnotherProgramsChangeIsSeenBeforeTheSave) {
  const std::string text = SampleLog();
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& dir)> change;
    bool changed;
  };
  const Case cases[] = {
      {"untouched", [](const std::string&, const std::string&) {}, false},
      {"rewritten later",
       [&](const std::string& p, const std::string&) {
         WriteBytes(p, text);
         SetWriteTime(p, 1700000100);
       },
       true},
      {"appended, old time stamp put back",
       [&](const std::string& p, const std::string&) {
         WriteBytes(p, text + Note("2300", "added"));
         // The same second and nanoseconds are put back, so only the size shows the change.
         SetWriteTime(p, 1700000000, 5);
       },
       true},
      {"replaced by a rename, same bytes and time",
       [&](const std::string& p, const std::string& dir) {
         const std::string other = dir + "/OTHER.TMP";
         WriteBytes(other, text);
         SetWriteTime(other, 1700000000, 5);
         // Bytes, size and times match, and the new inode is what shows the change.
         ASSERT_EQ(::rename(other.c_str(), p.c_str()), 0);
       },
       true},
      {"deleted", [](const std::string& p, const std::string&) { ::unlink(p.c_str()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("030226S1.LOG");
    WriteBytes(path, text);
    SetWriteTime(path, 1700000000, 5);
    LogRecords recs;
    StationLog log;
    ASSERT_TRUE(log.LoadFromFile(path, recs, 0));
    const FileStamp loaded = FileStampOf(path);
    ASSERT_TRUE(loaded.Exists());
    EXPECT_EQ(loaded.WriteNs, 1700000000LL * 1000000000LL + 5);
    EXPECT_EQ(loaded.Size, static_cast<long long>(text.size()));

    c.change(path, dir.Path());
    // A deleted file does not count as changed.
    EXPECT_EQ(LogChangedOnDisk(path, path, loaded), c.changed);
    // Named in another letter case it is the same log file, unless that name
    // is a file of its own.
    EXPECT_EQ(LogChangedOnDisk(dir.File("030226s1.log"), path, loaded), c.changed);
    if (FileExists(path)) {
      WriteBytes(dir.File("030226s1.log"), "another file");
      // When the lower-case name is a file of its own, it is not the loaded log, and nothing is
      // asked.
      EXPECT_FALSE(LogChangedOnDisk(dir.File("030226s1.log"), path, loaded));
      ::unlink(dir.File("030226s1.log").c_str());
    }
    // Saving under another name, or a log that came from no file, asks nothing.
    EXPECT_FALSE(LogChangedOnDisk(dir.File("030326S1.LOG"), path, loaded));
    // An empty stamp means the log came from no file.
    EXPECT_FALSE(LogChangedOnDisk(path, path, FileStamp{}));

    // After the user's own save the stamp taken then is the new reference.
    FakeDialogs dialogs;
    ASSERT_TRUE(RunSave(log, path, recs, &dialogs).ok);
    // In the deleted case this save creates the file again.
    EXPECT_FALSE(LogChangedOnDisk(path, path, FileStampOf(path)));
  }
  EXPECT_FALSE(FileStampOf("/no/such/file.LOG").Exists());
  EXPECT_EQ(LogChangedQuestion("/logs/030226S1.LOG"),
            "The log file has been changed by someone else.\r\n[ File: /logs/030226S1.LOG ]\r\n"
            "Saving will overwrite changes made by that person.\r\nContinue with Save?");
}

// --- Saves that never leave a mix of two logs -----------------------------------------

// What the save does to the log and its copy when an I/O call fails: the
// log's own writes fail from byte `failAt` on (ENOSPC), or its truncation or
// flush fails (EIO); `putBackFails` makes every write of the log after that
// fail too, so the old bytes cannot go back either. The copy's writes pass.
struct LogFault {
  const char* name;
  // -1 means no write of the log fails.
  long long failAt = -1;  // first byte of the log that cannot be written
  bool truncate = false;
  bool sync = false;
  bool putBackFails = false;
};

// Faults apply only to descriptors whose inode, read by fstat, is the log's, so writes to the copy
// pass. failed is shared by reference across the three calls. Once a fault fires, later calls on
// the log succeed unless putBackFails is set, and that success is what lets the old bytes go back.
LogFileIO FaultyIO(const LogFault& f, unsigned long long logInode, bool& failed) {
  auto isLog = [logInode](int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_ino == logInode;
  };
  LogFileIO io;
  io.PWrite = [=, &failed](int fd, const void* buf, size_t n, off_t off) -> ssize_t {
    // With failed and putBackFails both set, every write of the log fails.
    if (isLog(fd) && f.failAt >= 0 && (!failed || f.putBackFails)) {
      if (off >= f.failAt || failed) {
        failed = true;
        errno = ENOSPC;
        return -1;
      }
      // A write that crosses failAt is cut to end just before it, so the bytes before failAt land
      // and the next write, at failAt, fails.
      n = std::min<size_t>(n, static_cast<size_t>(f.failAt - off));
    }
    return ::pwrite(fd, buf, n, off);
  };
  io.FTruncate = [=, &failed](int fd, off_t len) {
    // The truncate fault and the sync fault each fire at most once.
    if (isLog(fd) && f.truncate && !failed) {
      failed = true;
      errno = EIO;
      return -1;
    }
    return ::ftruncate(fd, len);
  };
  io.FSync = [=, &failed](int fd) {
    if (isLog(fd) && f.sync && !failed) {
      failed = true;
      errno = EIO;
      return -1;
    }
    return ::fsync(fd);
  };
  return io;
}

TEST(GenLogSafeSave, AFailedSaveLeavesTheLogByteForByteAsItWas) {
  const std::string old = SampleLog();
  // Row 3 deleted (a shorter log), and one line added (a longer one).
  LogRecords shorter = LoadText(old);
  // The shorter log loses one line, 759 bytes in all. The longer one gains one, 897 bytes against
  // the old 828.
  shorter.erase(shorter.begin() + 3);
  LogRecords longer = LoadText(old + Note("0700", "added"));
  const std::string enospc = SystemErrorText(ENOSPC);
  const std::string eio = SystemErrorText(EIO);
  // 850 lies past the old log's end at 828 but inside the longer log, so the write fails where
  // there were no old bytes. Failing at byte 0 fails on the very first write.
  const struct {
    LogFault fault;
    const LogRecords* recs;
    std::string message;
  } cases[] = {
      {{"disk full at byte 500 of a shorter log", 500}, &shorter,
       "Unable to write output log record: " + enospc},
      {{"disk full past the old end of a longer log", 850}, &longer,
       "Unable to write output log record: " + enospc},
      {{"disk full at the first byte", 0}, &shorter, "Unable to write output log record: " + enospc},
      {{"truncation fails", -1, true}, &shorter,
       "Unable to write output log end-of-file marker: " + eio},
      {{"flush fails", -1, false, true}, &longer, "Unable to write output log record: " + eio},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.name);
    TempDir dir;
    const std::string path = dir.File("030826S1.LOG");
    WriteBytes(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // A second hard link shows that the old bytes reach every name of the file.
    ASSERT_EQ(::link(path.c_str(), dir.File("second.log").c_str()), 0);
    const FileStamp before = FileStampOf(path);
    StationLog log;
    bool failed = false;
    log.SetFileIO(FaultyIO(c.fault, before.Inode, failed));
    FakeDialogs dialogs;
    const SaveRun run = RunSave(log, path, *c.recs, &dialogs);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, c.message);
    // The box shows the part of the message after the first colon and blank.
    EXPECT_EQ(dialogs.calls.back(), "error: " + c.message.substr(c.message.find(": ") + 2));
    EXPECT_EQ(dialogs.calls.size(), 2u);  // the overwrite question, the failure
    EXPECT_EQ(run.events.back(), "end 100 failed");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(ReadBytes(dir.File("second.log")), old);
    // The same file, with its old bytes and times: to the automation system
    // nothing happened.
    EXPECT_EQ(FileStampOf(path), before);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The copy went with the failure put right.
    EXPECT_EQ(FindInterruptedSave(path), "");
    // Only the log and its hard link remain.
    EXPECT_EQ(ListFiles(dir.Path()).size(), 2u);
    EXPECT_EQ(ListFiles(dir.Path(), ".*").size(), 0u);
  }
}

TEST(GenLogSafeSave, WhenTheOldBytesCannotGoBackTheCopyKeepsThem) {
  TempDir dir;
  const std::string path = dir.File("030826S1.LOG");
  const std::string old = SampleLog();
  WriteBytes(path, old);
  const std::string copy = InterruptedSaveCopyName(path);
  StationLog log;
  bool failed = false;
  // Writes fail from byte 250 on, and the put-back after the failure fails too.
  LogFault fault{"disk full for good", 250};
  fault.putBackFails = true;
  log.SetFileIO(FaultyIO(fault, FileStampOf(path).Inode, failed));
  FakeDialogs dialogs;
  LogRecords recs = LoadText(old);
  recs.erase(recs.begin() + 3);
  const SaveRun run = RunSave(log, path, recs, &dialogs);
  EXPECT_FALSE(run.ok);
  const std::string enospc = SystemErrorText(ENOSPC);
  const std::string kept = "The log " + path + " could not be put back as it was before the save: " +
                           enospc + "\r\nIts earlier contents are kept in " + copy + ".";
  EXPECT_EQ(run.message, "Unable to write output log record: " + enospc + "\r\n" + kept);
  // The calls are the overwrite question, the write failure and the notice that the copy keeps the
  // earlier contents.
  ASSERT_EQ(dialogs.calls.size(), 3u);
  EXPECT_EQ(dialogs.calls[1], "error: " + enospc);
  EXPECT_EQ(dialogs.calls[2], "error: " + kept);
  EXPECT_NE(ReadBytes(path), old);
  EXPECT_EQ(ReadBytes(copy), old);
  EXPECT_EQ(FindInterruptedSave(path), copy);

  // The next save of that log is refused until the copy is settled, and
  // touches nothing.
  const std::string mixed = ReadBytes(path);
  StationLog plain;
  FakeDialogs again;
  // A fresh StationLog is refused too, so the refusal comes from the copy on disk, not from the
  // first object's state.
  const SaveRun refused = RunSave(plain, path, recs, &again);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message.rfind("An earlier save of " + path + " did not finish", 0), 0u)
      << refused.message;
  EXPECT_TRUE(refused.events.empty());
  EXPECT_EQ(ReadBytes(path), mixed);
  EXPECT_EQ(ReadBytes(copy), old);

  std::string message;
  // Restoring brings the old bytes back and removes the copy, after which a save goes through.
  ASSERT_TRUE(RestoreInterruptedSave(path, message)) << message;
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FindInterruptedSave(path), "");
  ASSERT_TRUE(RunSave(plain, path, recs, &again).ok);
  // The saved file equals LogFileBytes of the same records with the same old-style flag.
  EXPECT_EQ(ReadBytes(path), LogFileBytes(recs, false));
}

// The process is killed while it writes the log: the log holds the new
// head and the old tail, and the copy of the old log stays for the next
// open, which offers it back.
TEST(GenLogSafeSave, AKillWhileWritingLeavesTheCopyForTheNextOpen) {
  const std::string old = SampleLog();
  LogRecords recs = LoadText(old);
  recs.erase(recs.begin() + 3);
  for (const bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restore" : "keep");
    TempDir dir;
    const std::string path = dir.File("030826S1.LOG");
    WriteBytes(path, old);
    const FileStamp before = FileStampOf(path);
    const unsigned long long inode = before.Inode;
    int ready[2];
    // The child writes one byte to the pipe once it has written and synced the first 300 bytes.
    // The parent kills it only after that byte arrives.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Writes the first 300 bytes of the new log, says so and waits to be
      // killed.
      StationLog log;
      LogFileIO io;
      // For the log's inode, the write that crosses byte 300 is cut to end there. The next write,
      // at 300 or beyond, syncs, signals the parent and waits forever.
      io.PWrite = [&](int fd, const void* buf, size_t n, off_t off) -> ssize_t {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_ino == inode && off + static_cast<off_t>(n) > 300) {
          if (off < 300) n = static_cast<size_t>(300 - off);
          else {
            ::fsync(fd);
            if (::write(ready[1], "k", 1) != 1) ::_exit(2);
            for (;;) ::pause();
          }
        }
        return ::pwrite(fd, buf, n, off);
      };
      log.SetFileIO(io);
      FakeDialogs yes;
      std::string message;
      // SaveToFile is not expected to return, because the child is killed while it waits. _exit(3)
      // is reached only if the save returns.
      log.SaveToFile(path, recs, false, false, false, message, &yes);
      ::_exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // SIGKILL gives the save no chance to run any cleanup.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string copy = InterruptedSaveCopyName(path);
    const std::string mixed = ReadBytes(path);
    const std::string fresh = LogFileBytes(recs, false);
    EXPECT_EQ(mixed.substr(0, 300), fresh.substr(0, 300));
    // The kill came before any truncation, so the bytes after 300 are the old log's, at its old
    // length.
    EXPECT_EQ(mixed.substr(300), old.substr(300));
    ASSERT_EQ(FindInterruptedSave(path), copy);
    EXPECT_EQ(ReadBytes(copy), old);
    const std::string question = InterruptedSaveQuestion(path);
    EXPECT_NE(question.find(path), std::string::npos);
    EXPECT_NE(question.find(copy), std::string::npos);

    std::string message;
    if (restore) {
      // Restoring brings back the old bytes and the same stamp, as though no save had been tried.
      ASSERT_TRUE(RestoreInterruptedSave(path, message)) << message;
      EXPECT_EQ(ReadBytes(path), old);
      EXPECT_EQ(FileStampOf(path), before);
    } else {
      // Discarding keeps the mixed bytes and removes only the copy.
      ASSERT_TRUE(DiscardInterruptedSave(path, message)) << message;
      EXPECT_EQ(ReadBytes(path), mixed);
    }
    EXPECT_EQ(FindInterruptedSave(path), "");
    EXPECT_EQ(ListFiles(dir.Path(), ".*").size(), 0u);
  }
}

TEST(GenLogSafeSave, TheCopyIsHiddenBesideTheLogUnderNoAutomationFilePattern) {
  const char* const masks[] = {"*.LOG", "*.ADT",        "*.DAT",      "*.FMT",      "*.MOD",
                               "??????S?.LOG", "??????ZZ.LOG", "CMINV??.DAT", "EML_??.LOG"};
  for (const std::string& log : std::vector<std::string>{"/st/030826S1.LOG", "/st/eml_S1.log",
                                                        "/st/Template.fmt", "030826S1.LOG"}) {
    const std::string copy = InterruptedSaveCopyName(log);
    EXPECT_EQ(ExtractFileDir(copy), ExtractFileDir(log)) << log;
    // The copy sits in the log's folder, named with a leading dot and a .tolvane-save ending, so
    // it matches none of the masks above. A bare name with no folder gets a bare copy name.
    EXPECT_EQ(ExtractFileName(copy), "." + ExtractFileName(log) + ".tolvane-save");
    for (const char* mask : masks) EXPECT_FALSE(MatchesMask(ExtractFileName(copy), mask)) << mask;
  }
}

// The stamp a load gives is the file's as it was read: a change made while
// the load's own question is open is a change to it.
TEST(GenLogSafeSave, TheLoadStampIsTheFileAsItWasRead) {
  TempDir dir;
  const std::string path = dir.File("030826S1.LOG");
  // The final x line is rejected, so the load calls OnLogLoadError.
  WriteBytes(path, SampleLog() + "xrejected line\r\n");
  struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const FileStamp before = FileStampOf(path);
  StationLog log;
  // The callback rewrites the file in the middle of the load, standing in for a change made while
  // the rejected-lines question is open.
  log.OnLogLoadError = [&](const void*, const std::vector<std::string>&) {
    WriteBytes(path, SampleLog() + Note("2300", "theirs"));
  };
  LogRecords recs;
  FileStamp stamp;
  ASSERT_TRUE(log.LoadFromFile(path, recs, 100000, &stamp));
  // The stamp is that of the file before the rewrite, so the change is seen afterwards.
  EXPECT_EQ(stamp, before);
  EXPECT_TRUE(LogChangedOnDisk(path, path, stamp));
}

}  // namespace
}  // namespace tolvane
