/*
 * Tests the diagnostic log in two parts: the pure helpers (line format, which write-failure counts
 * get reported, level names and clamping) and the background writer that runs between
 * StartLogThread and StopLogThread. Each LogThreadTest case points the writer at a temporary
 * folder and stamps lines with a FakeClock that the test moves by hand. Where a case needs it, the
 * file is opened through a SwitchableOpener that can make every open fail. Entries go in through
 * WriteLogEntry from any thread, and the test reads the file back as CR LF lines. Because the
 * writer runs on its own thread, the cases poll the file with WaitUntil or Settle instead of
 * sleeping.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/DiagnosticLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A clock the test moves by hand.
struct FakeClock {
  // Time is held as days in a double, as EncodeDateTime gives them, so a test moves it by adding
  // seconds divided by 86400. It is atomic because the writer thread reads it through Fn while the
  // test thread stores new values. The start value is the stamp 2024-03-09 13:45:07.123 that most
  // cases expect on every line.
  std::atomic<double> now{EncodeDateTime(2024, 3, 9, 13, 45, 7, 123)};
  // The returned clock keeps a pointer to this object. The pointer stays valid because the
  // fixture's TearDown stops the writer before the fixture's members are destroyed.
  LogClock Fn() {
    return [this] { return now.load(); };
  }
};

// Opens the log file as the writer would, or fails (as a file locked by
// another program does) while `locked` is set; counts both outcomes.
struct SwitchableOpener {
  // The flag is set by the test thread and read by the writer thread inside the opener, so it and
  // both counters are atomic.
  std::atomic<bool> locked{false};
  std::atomic<int> failures{0};
  std::atomic<int> opens{0};
  LogFileOpener Fn() {
    // Returns a descriptor, or -1 for a failed open. `create` decides whether a missing file may
    // be made, so while `locked` is set the file is never created.
    return [this](const std::string& path, bool create) {
      if (locked.load()) {
        ++failures;
        return -1;
      }
      ++opens;
      return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    };
  }
};

// Polls `pred` every 5 ms and returns false once `limit` has passed with `pred` still false.
// Callers wrap it in ASSERT_TRUE, so a stuck writer fails the test instead of hanging it.
template <class Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The file's lines; every line must end in CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  // An empty file gives no lines. A final piece without CR LF is reported as a test failure and
  // left out, so "a\r\nb" yields {"a"} and one failure.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF at offset " << pos;
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Returns the first index at or after `from` whose line contains `part`, or -1. Passing the
// previous hit as `from` checks that lines appear in a given order.
int IndexOf(const std::vector<std::string>& lines, const std::string& part, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].find(part) != std::string::npos) return i;
  }
  return -1;
}

bool Contains(const std::string& path, const std::string& part) {
  // Rereads the whole file on every call, so it sees lines the writer appended since the last
  // poll.
  return ReadBytes(path).find(part) != std::string::npos;
}

// The reportable failure counts up to `n`.
std::vector<int> ReportedCounts(int n) {
  // Applies ReportWriteFailure to each count from 1 to n and keeps the ones it reports. Under the
  // rule checked in the LogLine test, n = 25 gives {1, 10, 20}.
  std::vector<int> r;
  for (int k = 1; k <= n; ++k) {
    if (ReportWriteFailure(k)) r.push_back(k);
  }
  return r;
}

bool AllDigits(std::string_view text) {
  // An empty run counts as not digits, so a missing count or id fails the checks that use this.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `line` starts with a time stamp "yyyy-mm-dd hh:nn:ss.zzz ".
bool HasStamp(const std::string& line) {
  // 24 characters means the 23 of the stamp and the blank after it. Digits are checked field by
  // field, so "2024-03-09 13:45:07.123 " passes and a stamp that lost a digit does not.
  if (line.size() < 24) return false;
  const std::string_view s(line.data(), 24);
  return AllDigits(s.substr(0, 4)) && s[4] == '-' && AllDigits(s.substr(5, 2)) && s[7] == '-' &&
         AllDigits(s.substr(8, 2)) && s[10] == ' ' && AllDigits(s.substr(11, 2)) &&
         s[13] == ':' && AllDigits(s.substr(14, 2)) && s[16] == ':' &&
         AllDigits(s.substr(17, 2)) && s[19] == '.' && AllDigits(s.substr(20, 3)) && s[23] == ' ';
}

// The text of one of the writer's own lines stamped `stamp` (after the
// prefix "[DiagnosticLogWriter: <id>] "); "<not own>" for any other line.
std::string OwnText(const std::string& line, const std::string& stamp) {
  // The line must start with the stamp, a blank and "[TqdLogThread: ", then an all-digit id ending
  // at "] ". For "<stamp> [TqdLogThread: 7] Started. Version: 2.6" the result is "Started.
  // Version: 2.6". A caller's tagged entry, or a line with another stamp, gives "<not own>".
  const std::string head = stamp + " [TqdLogThread: ";
  if (line.compare(0, head.size(), head) != 0) return "<not own>";
  const std::size_t close = line.find("] ", head.size());
  if (close == std::string::npos || !AllDigits(line.substr(head.size(), close - head.size()))) {
    return "<not own>";
  }
  return line.substr(close + 2);
}

class LogThreadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Stops the writer even when a case failed halfway. It also resets the process-wide detail
    // level and extended-logging flag that a case may have changed, so the next case starts with
    // no writer and default settings.
    StopLogThread();
    LogDetailLevel = 0;
    ExtendedLogging = false;
  }

  DiagnosticLogOptions Options() {
    // Not verbose, so the writer's own start-up lines stay out of the file. Lines are stamped by
    // the fixture's fake clock.
    DiagnosticLogOptions o;
    o.Folder = dir.Path();
    o.Verbose = false;
    o.Clock = clock.Fn();
    o.MaintPause = 1ms;
    return o;
  }
  // The file the writer uses inside the options' folder. The maintenance cases write their
  // fixtures here before starting the writer.
  std::string LogFile() const { return dir.File("Tolvane_EventLog.txt"); }

  // Waits until the writer has finished the loop pass that wrote everything
  // pushed so far (including the maintenance check that follows it).
  void Settle() {
    // The counter runs across calls and cases, so each probe text is new and Contains can never
    // match a probe from earlier.
    static int n = 0;
    // Two rounds are needed. Seeing the first probe proves that the pass which wrote it ran, but
    // that pass's maintenance check may still be going. The second probe can only be written by a
    // later pass, which begins after that check is done.
    for (int round = 0; round < 2; ++round) {
      const std::string probe = "probe-" + std::to_string(++n);
      WriteLogEntry("Probe", probe);
      ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), probe); }));
    }
  }

  TempDir dir;
  FakeClock clock;
};

TEST(LogLine, FormatAndReportRule) {
  // Milliseconds are padded to three digits (6 gives ".006"), and the text follows the stamp after
  // one blank.
  EXPECT_EQ(FormatLogLine(EncodeDateTime(2024, 1, 2, 3, 4, 5, 6), "[R] m"),
            "2024-01-02 03:04:05.006 [R] m");
  EXPECT_EQ(FormatLogLine(EncodeDateTime(1999, 12, 31, 23, 59, 59, 999), "x"),
            "1999-12-31 23:59:59.999 x");

  // The expected counts are 1, then every ten up to 100, every hundred up to 900 and every
  // thousand up to 5000: 24 counts in all up to 5500.
  std::vector<int> expected = {1};
  for (int k = 10; k <= 100; k += 10) expected.push_back(k);
  for (int k = 200; k <= 900; k += 100) expected.push_back(k);
  for (int k = 1000; k <= 5000; k += 1000) expected.push_back(k);
  EXPECT_EQ(ReportedCounts(5500), expected);
}

TEST(LogLine, LevelNamesAndClamp) {
  EXPECT_STREQ(LogLevelName(0), "Normal");
  EXPECT_STREQ(LogLevelName(4), "Development");
  EXPECT_STREQ(LogLevelName(5), "Unknown");
  // Level names run from 0 Normal to 4 Development, and any other number is Unknown. A stored
  // level is clamped into 0..4, so -7 gives 0 and 1000000 gives 4.
  const struct {
    long long stored;
    int level;
  } cases[] = {{-7, 0}, {0, 0}, {3, 3}, {4, 4}, {5, 4}, {1000000, 4}};
  for (const auto& c : cases) EXPECT_EQ(ClampLogDetailLevel(c.stored), c.level) << c.stored;
}

TEST_F(LogThreadTest, LevelFilteringAndLineFormat) {
  WriteLogEntry("Early", "before-start");  // no writer yet: dropped
  StartLogThread(Options());
  for (int threshold = 0; threshold <= 4; ++threshold) {
    // Each threshold is set before its batch is pushed, while the writer may still be writing
    // older batches. The per-threshold expectations below therefore hold only if an entry's level
    // is judged when it is pushed.
    LogDetailLevel = static_cast<int8_t>(threshold);
    for (int level = 0; level <= 4; ++level) {
      WriteLogEntry("R", StrFormat("t%d-l%d", threshold, level), static_cast<int8_t>(level));
    }
    WriteDebugLogEntry("D", StrFormat("t%d-debug", threshold));
  }
  // Stopping writes everything still queued plus the closing entry, so the file is complete when
  // it is read.
  StopLogThread();
  WriteLogEntry("Late", "after-stop");  // dropped, no crash

  const std::string text = ReadBytes(LogFile());
  const auto lines = Lines(text);
  for (int threshold = 0; threshold <= 4; ++threshold) {
    for (int level = 0; level <= 4; ++level) {
      const std::string line = StrFormat("2024-03-09 13:45:07.123 [R] t%d-l%d", threshold, level);
      // An entry of level L appears only when the threshold is at least L. At threshold 2, for
      // example, levels 0 to 2 are written and 3 and 4 are not.
      EXPECT_EQ(IndexOf(lines, line) >= 0, threshold >= level) << line;
    }
    const std::string debug = StrFormat("2024-03-09 13:45:07.123 [D] t%d-debug", threshold);
    // Debug entries need a threshold above 2, so only thresholds 3 and 4 write them.
    EXPECT_EQ(IndexOf(lines, debug) >= 0, threshold > 2) << debug;
  }
  EXPECT_EQ(text.find("before-start"), std::string::npos);
  EXPECT_EQ(text.find("after-stop"), std::string::npos);
  EXPECT_EQ(text.find("Started. Version"), std::string::npos);  // not verbose
  // The closing entry names the user and machine and carries the fake clock's stamp.
  EXPECT_GE(IndexOf(lines, "2024-03-09 13:45:07.123 [Tolvane] Application closing. User: " +
                               UserName() + " Machine: " + MachineName()),
            0);
}

TEST_F(LogThreadTest, ConcurrentPushesAreNeitherLostNorReordered) {
  DiagnosticLogOptions o = Options();
  // Real stamps are used so the order check below compares different times rather than one fixed
  // stamp.
  o.Clock = nullptr;  // real time stamps
  StartLogThread(o);
  constexpr int kThreads = 4;
  constexpr int kEach = 5000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) WriteLogEntry("Worker", StrFormat("w%d %d", t, i));
    });
  }
  for (auto& w : workers) w.join();
  StopLogThread();

  const auto lines = Lines(ReadBytes(LogFile()));
  const std::string tag = "[Worker] w";
  std::vector<int> next(kThreads, 0);
  int total = 0;
  std::string lastStamp;
  for (const auto& line : lines) {
    // Skips lines that are not worker entries, such as the closing entry. Column 24 is where the
    // text starts, after the stamp and its blank.
    if (line.size() < 24 || line.compare(24, tag.size(), tag) != 0) continue;
    ASSERT_TRUE(HasStamp(line)) << line;
    // One digit is enough because thread ids run from 0 to 3.
    const int t = line[24 + tag.size()] - '0';
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    // Each thread's numbers must come in sequence, so "w2 17" may only follow "w2 16". A lost or
    // swapped entry stops the test at that line.
    ASSERT_EQ(line.substr(24 + tag.size() + 1), " " + std::to_string(next[t])) << line;
    ++next[t];
    ++total;
    // Lines reach the file in push order, so their stamps never go back.
    const std::string stamp = line.substr(0, 23);
    // The stamps are fixed-width, so comparing them as text compares them as times.
    ASSERT_GE(stamp, lastStamp) << line;
    lastStamp = stamp;
  }
  // 4 threads of 5000 entries each: all 20000 must arrive.
  EXPECT_EQ(total, kThreads * kEach);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEach);
}

TEST_F(LogThreadTest, StopWritesEverythingQueuedInBatches) {
  SwitchableOpener opener;
  // Every open fails from the start, so the 25 entries cannot be written and stay queued.
  opener.locked = true;
  DiagnosticLogOptions o = Options();
  o.OpenFile = opener.Fn();
  StartLogThread(o);
  for (int i = 0; i < 25; ++i) WriteLogEntry("Drain", StrFormat("line %02d", i));
  // Once an open has failed, the writer has tried to write and still holds the entries, so the
  // stop below finds all 25 queued.
  ASSERT_TRUE(WaitUntil([&] { return opener.failures > 0; }));
  // Everything is still queued; stop right after the file becomes writable.
  opener.locked = false;
  StopLogThread();

  const auto lines = Lines(ReadBytes(LogFile()));
  int at = 0;
  for (int i = 0; i < 25; ++i) {
    // Searching from the previous hit checks that the 25 lines appear in push order.
    at = IndexOf(lines, StrFormat("[Drain] line %02d", i), at);
    ASSERT_GE(at, 0) << i;
  }
  // The closing entry must come after the last queued line.
  EXPECT_GT(IndexOf(lines, "[Tolvane] Application closing.", at), at);
  // At most 10 lines per open-append-close pass.
  EXPECT_GE(opener.opens.load(), 3);
  // The 25 lines and the closing entry, at most 10 per pass, need at least three opens. The file
  // may hold at most 10 lines per successful open, plus one.
  EXPECT_LE(static_cast<int>(lines.size()), opener.opens.load() * 10 + 1);
}

TEST_F(LogThreadTest, LockedFileIsReportedAndCaughtUpInOrder) {
  SwitchableOpener opener;
  opener.locked = true;
  DiagnosticLogOptions o = Options();
  o.OpenFile = opener.Fn();
  // A 1 ms poll lets failed opens pile up quickly.
  o.PollInterval = 1ms;
  StartLogThread(o);
  for (int i = 1; i <= 5; ++i) WriteLogEntry("Caller", StrFormat("entry %d", i));
  // 25 failed opens pass the reported counts 1, 10 and 20, so several failure reports are due.
  ASSERT_TRUE(WaitUntil([&] { return opener.failures >= 25; }));
  opener.locked = false;
  // The catch-up line can appear only after opening works again.
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "Last write error count: "); }));
  StopLogThread();
  // Read after the stop, when no more opens are tried, so this is the final count.
  const int failed = opener.failures.load();

  const auto lines = Lines(ReadBytes(LogFile()));
  ASSERT_FALSE(lines.empty());
  const std::string stamp = "2024-03-09 13:45:07.123";
  // The count of failed opens is the file's first line, ahead of entries that were queued before
  // it.
  EXPECT_EQ(OwnText(lines[0], stamp), "Last write error count: " + std::to_string(failed));

  // Each reported failure is one writer line of the form "Unable to open log file <path> for
  // write. (<count>)".
  const std::string report = "Unable to open log file " + LogFile() + " for write. (";
  std::vector<int> reported;
  std::vector<std::string> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string own = OwnText(lines[i], stamp);
    if (own.starts_with(report) && own.ends_with(")")) {
      const std::string count = own.substr(report.size(), own.size() - report.size() - 1);
      ASSERT_TRUE(AllDigits(count)) << own;
      reported.push_back(std::stoi(count));
    } else if (lines[i].find("[Caller] ") != std::string::npos) {
      // 9 is the length of "[Caller] ".
      entries.push_back(lines[i].substr(lines[i].find("[Caller] ") + 9));
    }
  }
  // Every count that ReportWriteFailure picks for the final total must be reported exactly once.
  EXPECT_EQ(reported, ReportedCounts(failed));
  // All five entries survive the locked period, in push order.
  EXPECT_EQ(entries,
            (std::vector<std::string>{"entry 1", "entry 2", "entry 3", "entry 4", "entry 5"}));
  EXPECT_EQ(IndexOf(lines, "Last write error count: ", 1), -1);  // reset after the report
}

TEST_F(LogThreadTest, FinalDrainGivesUpWhenTheFileCannotBeOpened) {
  SwitchableOpener opener;
  opener.locked = true;
  DiagnosticLogOptions o = Options();
  o.OpenFile = opener.Fn();
  // The file stays locked for good, so FinalDrainLimit bounds how long the stop keeps trying
  // before it counts the rest as lost.
  o.PollInterval = 20ms;
  o.FinalDrainLimit = 300ms;
  StartLogThread(o);
  for (int i = 0; i < 3; ++i) WriteLogEntry("Caller", "never written");
  // No ReportLost is set in this case, so the loss message goes to standard error.
  testing::internal::CaptureStderr();
  StopLogThread();
  const std::string err = testing::internal::GetCapturedStderr();

  // 3 entries, the closing entry, the up-time entry and the failure reports.
  const int lost = 5 + static_cast<int>(ReportedCounts(opener.failures.load()).size());
  EXPECT_EQ(err, "Diagnostic log " + LogFile() + " could not be written at shutdown; " +
                     std::to_string(lost) + " line(s) lost.\n");
  // No open ever succeeded, so the file was never created.
  EXPECT_FALSE(FileExists(LogFile()));
}

TEST_F(LogThreadTest, FinalDrainEndsWhenNoLineCanBeWritten) {
  // A full disk: the file opens, every write fails.
  DiagnosticLogOptions o = Options();
  // On Linux, /dev/full accepts the open and fails every write for lack of space.
  o.OpenFile = [](const std::string&, bool) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); };
  o.PollInterval = 20ms;
  o.FinalDrainLimit = 300ms;
  std::string report;
  // ReportLost takes the place of the standard-error message, so the text can be checked here.
  o.ReportLost = [&report](const std::string& text) { report = text; };
  StartLogThread(o);
  WriteLogEntry("Caller", "never written");
  StopLogThread();
  const std::string head = "Diagnostic log " + LogFile() + " could not be written at shutdown; ";
  const std::string tail = " line(s) lost.";
  ASSERT_TRUE(report.starts_with(head) && report.ends_with(tail)) << report;
  const std::string count = report.substr(head.size(), report.size() - head.size() - tail.size());
  // Only a nonzero digit count is required, because this case does not track how many failure
  // reports were queued.
  EXPECT_TRUE(AllDigits(count) && count != "0") << report;
}

TEST_F(LogThreadTest, VerboseWriterReportsItsOwnStatus) {
  DiagnosticLogOptions o = Options();
  o.Verbose = true;
  // 90 minutes appears below as 01:30:00.
  o.MaintIntervalMinutes = 90;
  StartLogThread(o);
  StopLogThread();

  const auto lines = Lines(ReadBytes(LogFile()));
  const std::string stamp = "2024-03-09 13:45:07.123";
  // Seven lines: four start-up lines, the closing entry, the up time and the terminating line.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(OwnText(lines[0], stamp), "Started. Version: 2.6");
  EXPECT_EQ(OwnText(lines[1], stamp), "Single log file enabled.");
  EXPECT_EQ(OwnText(lines[2], stamp), "Automatic log maintenance enabled.");
  EXPECT_EQ(OwnText(lines[3], stamp), "Log maintenance interval: 01:30:00");
  EXPECT_EQ(lines[4], stamp + " [Tolvane] Application closing. User: " + UserName() +
                          " Machine: " + MachineName());
  // The clock never moved, so the up time is zero. The start time in brackets is written month
  // first.
  EXPECT_EQ(OwnText(lines[5], stamp), "Up time: 0 day(s), 00:00:00 (03/09/2024 13:45:07).");
  const std::string terminating = OwnText(lines[6], stamp);
  const std::size_t mid = terminating.find(" item(s) in queue, Size: ");
  ASSERT_TRUE(terminating.starts_with("Terminating. ") && mid != std::string::npos) << lines[6];
  // 13 is the length of "Terminating. " and 25 that of " item(s) in queue, Size: ". Both numbers
  // must be all digits.
  EXPECT_TRUE(AllDigits(terminating.substr(13, mid - 13))) << lines[6];
  EXPECT_TRUE(AllDigits(terminating.substr(mid + 25))) << lines[6];
}

TEST_F(LogThreadTest, FirstPassAfterMidnightIsPrecededByUpTime) {
  // The run starts at 23:00 on March 9.
  clock.now = EncodeDateTime(2024, 3, 9, 23, 0, 0);
  StartLogThread(Options());
  WriteLogEntry("Caller", "before midnight");
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "before midnight"); }));
  // The clock jumps two days, half an hour and five seconds ahead, crossing midnight twice.
  clock.now = EncodeDateTime(2024, 3, 11, 23, 30, 5);
  // The up-time line is awaited before the next entry is pushed, so a writer pass must write it
  // with no new entry queued.
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "Up time:"); }));
  WriteLogEntry("Caller", "after midnight");
  StopLogThread();

  const auto lines = Lines(ReadBytes(LogFile()));
  const int before = IndexOf(lines, "before midnight");
  const int upTime = IndexOf(lines, "Up time:");
  const int after = IndexOf(lines, "after midnight");
  ASSERT_GE(before, 0);
  ASSERT_GT(upTime, before);
  ASSERT_GT(after, upTime);
  // 2 days and 00:30:05 since the start at 2024-03-09 23:00:00, stamped with the new clock time.
  EXPECT_EQ(OwnText(lines[upTime], "2024-03-11 23:30:05.000"),
            "Up time: 2 day(s), 00:30:05 (03/09/2024 23:00:00).");
}

// Lines of 100 bytes of text (102 with CR LF), numbered, then one shorter line
// that brings the file to `total` bytes.
std::string MaintFixture(long long total) {
  // For a total of 2000, 19 full lines make 1938 bytes, and the last line is 60 'z' characters and
  // CR LF.
  std::string bytes;
  int n = 0;
  while (static_cast<long long>(bytes.size()) + 102 <= total) {
    bytes += PadRight(StrFormat("line %05d ", n++), 100, 'x') + "\r\n";
  }
  const long long rest = total - static_cast<long long>(bytes.size());
  if (rest > 0) bytes += std::string(static_cast<std::size_t>(rest - 2), 'z') + "\r\n";
  return bytes;
}

TEST_F(LogThreadTest, MaintenanceTrimsTheOldestLinesPastHalfTheLimit) {
  // 9803 lines of 102 bytes and one of 95: 1,000,001 bytes. The target is
  // 1,000,001 - 500,000 = 500,001 bytes of text: 5000 lines make exactly
  // 500,000, so the 5001st line crosses the mark and goes as well.
  const std::string original = MaintFixture(1000001);
  ASSERT_EQ(original.size(), 1000001u);
  WriteBytes(LogFile(), original);
  const std::string backup = dir.File("Tolvane_EventLog.BK1");
  // An old backup is present so the case can check that it is gone afterward, contents included.
  WriteBytes(backup, "old backup line\r\n");
  const double start = clock.now;
  StartLogThread(Options());
  // Ten minutes and one second later, just past one maintenance interval.
  clock.now = start + (10 * 60 + 1) / 86400.0;
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "maintenance complete"); }));
  StopLogThread();

  // The first 5001 lines are gone, and the rest is kept byte for byte at the start of the file.
  const std::string kept = original.substr(5001 * 102);
  const std::string now = ReadBytes(LogFile());
  ASSERT_EQ(now.substr(0, kept.size()), kept);
  const auto added = Lines(now.substr(kept.size()));
  // The start line gives the size before trimming, and the complete line gives the size that was
  // kept.
  const int started = IndexOf(added, "Log file maintenance started. [1000001]");
  ASSERT_GE(started, 0);
  EXPECT_GE(IndexOf(added, "Log file maintenance complete. [" + std::to_string(kept.size()) + "]",
                    started),
            0);
  EXPECT_EQ(now.find("old backup"), std::string::npos);
  // After maintenance no backup file remains, and the backup's line appears nowhere in the log.
  EXPECT_FALSE(FileExists(backup));
}

// 1,000,000 bytes equals the limit without going over it, so maintenance only reports the size.
TEST_F(LogThreadTest, MaintenanceLeavesAFileAtTheLimitAlone) {
  const std::string original = MaintFixture(1000000);
  ASSERT_EQ(original.size(), 1000000u);
  WriteBytes(LogFile(), original);
  const double start = clock.now;
  StartLogThread(Options());
  // 11/1440 of a day is 11 minutes, past one interval.
  clock.now = start + 11 / 1440.0;
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "Current Size"); }));
  StopLogThread();

  const std::string now = ReadBytes(LogFile());
  ASSERT_EQ(now.substr(0, original.size()), original);
  const auto added = Lines(now.substr(original.size()));
  EXPECT_GE(IndexOf(added, "] Log file maximum size: 1000000 Current Size: 1000000"), 0);
  EXPECT_EQ(IndexOf(added, "maintenance started"), -1);
}

TEST_F(LogThreadTest, MaintenanceSkipsSilentlyWhenTheOldBackupCannotBeDeleted) {
  const std::string original = MaintFixture(2000);
  WriteBytes(LogFile(), original);
  // A folder under the backup's name cannot be deleted as a file.
  const std::string backup = dir.File("Tolvane_EventLog.BK1");
  // The folder is made non-empty, so deleting it fails.
  ASSERT_EQ(::mkdir(backup.c_str(), 0755), 0);
  WriteBytes(backup + "/keep", "x");
  DiagnosticLogOptions o = Options();
  // A limit of 1 KB puts the 2000-byte file over the limit.
  o.MaxSizeKB = 1;
  const double start = clock.now;
  StartLogThread(o);

  // Not before one whole interval has passed.
  clock.now = start + (9 * 60 + 59) / 86400.0;
  Settle();
  EXPECT_EQ(ReadBytes(LogFile()).find("maintenance"), std::string::npos);

  clock.now = start + (10 * 60 + 1) / 86400.0;
  // Maintenance starts, but with the backup not deleted it neither completes nor renames anything,
  // and the file's contents stay unchanged.
  ASSERT_TRUE(WaitUntil([&] { return Contains(LogFile(), "maintenance started. ["); }));
  Settle();
  StopLogThread();

  const std::string now = ReadBytes(LogFile());
  ASSERT_EQ(now.substr(0, original.size()), original);
  const auto added = Lines(now.substr(original.size()));
  EXPECT_EQ(IndexOf(added, "complete"), -1);
  EXPECT_EQ(IndexOf(added, "Rename"), -1);
  EXPECT_TRUE(DirectoryExists(backup));
}

// Bytes the program holds on its heap right now (every arena).
std::size_t HeapInUse() { return mallinfo2().uordblks; }

TEST_F(LogThreadTest, BurstFromSeveralThreadsWhileTheFileIsLockedIsWrittenWholeAndFreed) {
  SwitchableOpener opener;
  opener.locked = true;
  DiagnosticLogOptions o = Options();
  o.OpenFile = opener.Fn();  // the program's own 100 ms wake-up
  StartLogThread(o);
  // Measured after the start, so the writer's own setup is not counted.
  const std::size_t before = HeapInUse();

  constexpr int kThreads = 4;
  // 4 × 25000 = 100000 lines queue up while every open fails.
  constexpr int kEach = 25000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) WriteLogEntry("Burst", StrFormat("w%d %05d", t, i));
    });
  }
  for (auto& w : workers) w.join();
  // Three failed opens mean the burst waited through several wake-ups with nothing written.
  ASSERT_TRUE(WaitUntil([&] { return opener.failures >= 3; }));
  const std::size_t peak = HeapInUse();

  // The file comes back: the backlog drains in passes of 10 lines without
  // waiting for the next wake-up between them, and the queue's storage goes.
  opener.locked = false;
  // 42 bytes a line, so 4,200,000 bytes for all 100000 lines.
  const long long lineBytes = 24 + 8 + 8 + 2;  // stamp, "[Burst] ", "wT NNNNN", CR LF
  ASSERT_TRUE(WaitUntil([&] { return FileSizeOf(LogFile()) >= kThreads * kEach * lineBytes; },
                        60s))
      << FileSizeOf(LogFile()) << " bytes written";
  // Taken once all lines are in the file but before the stop, so the queue's storage must already
  // be released.
  const std::size_t after = HeapInUse();
  const int failures = opener.failures.load();
  StopLogThread();

  const auto lines = Lines(ReadBytes(LogFile()));
  const std::string stamp = "2024-03-09 13:45:07.123";
  ASSERT_FALSE(lines.empty());
  // The failure count leads the file, as in the shorter locked-file case.
  EXPECT_EQ(OwnText(lines[0], stamp), "Last write error count: " + std::to_string(failures));
  std::vector<int> next(kThreads, 0);
  const std::string tag = stamp + " [Burst] w";
  for (const std::string& line : lines) {
    if (!line.starts_with(tag)) continue;
    const int t = line[tag.size()] - '0';
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    // The same per-thread sequence check as in the concurrent case, here with five-digit numbers.
    ASSERT_EQ(line.substr(tag.size() + 1), StrFormat(" %05d", next[t])) << line;
    ++next[t];
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEach) << "thread " << t;

  // Under a sanitizer the heap statistics do not see the program's blocks.
  if (peak < before + 4000000) GTEST_SKIP() << "heap statistics not available";
  // Once drained, the heap must be back within 1 MB of its size before the burst.
  EXPECT_LT(after, before + 1000000) << "before " << before << ", peak " << peak;
}

}  // namespace
}  // namespace tolvane
