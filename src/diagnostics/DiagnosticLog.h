// The diagnostic log: a process-wide queue that stamps each entry with the
// local time, and one background writer thread that appends the entries to
// "Tolvane_EventLog.txt" in the data folder and keeps the file within its
// configured size.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/DateTime.h"

namespace tolvane {

// Entries whose level is above this threshold are not queued. 0..4.
extern std::atomic<int8_t> LogDetailLevel;
// Set by "/DEBUG", by a detail level above 2 or by the "Extended Event
// Logging" menu item; makes the writer report its own status.
extern std::atomic<bool> ExtendedLogging;

inline constexpr const char* kLogFileStem = "Tolvane_EventLog.txt";

// Queues "[routine] message" when LogDetailLevel >= level and the writer runs.
// Never fails towards the caller and never waits for the disk.
void WriteLogEntry(std::string_view routine, std::string_view message, int8_t level = 0);
// Writes a level-0 entry only when LogDetailLevel > 2.
void WriteDebugLogEntry(std::string_view routine, std::string_view message);

// Name of a detail level as written to the log ("Normal", "Medium", "High",
// "Debug", "Development"); "Unknown" outside 0..4.
const char* LogLevelName(int level);

// A stored "EventLogDetail" value as a detail level. The preferences window
// only offers 0..4; a hand-edited value below 0 counts as 0 (it never raises
// the threshold) and one above 4 as 4 (the most detail there is).
int8_t ClampLogDetailLevel(long long stored);

// The source of the current local time (tests put a controllable clock here).
using LogClock = std::function<DateTime()>;

// Opens the log file for writing at its end. `create` is set when the file
// did not exist and must be created. Returns a file descriptor, or -1 (tests
// put an opener here that fails on demand, as a file locked by another
// program would).
using LogFileOpener = std::function<int(const std::string& path, bool create)>;

// One line as it is written to the file: "yyyy-mm-dd hh:nn:ss.zzz " + text.
std::string FormatLogLine(DateTime stamp, std::string_view text);

// True when the n-th failed attempt in a row to open the file is reported:
// the 1st, every 10th up to 100, every 100th up to 999, every 1000th after.
bool ReportWriteFailure(int count);

// The queue between the callers and the writer. Safe for callers on any
// thread; the lock is held only for the time stamp, the formatting and the
// append (or the removal), never across disk work.
class DiagnosticQueue {
 public:
  explicit DiagnosticQueue(LogClock clock = nullptr);
  DiagnosticQueue(const DiagnosticQueue&) = delete;
  DiagnosticQueue& operator=(const DiagnosticQueue&) = delete;

  // Stamps `text` with the current local time, appends the line and (when
  // `signal` is set) sets the data-available event.
  void Push(std::string_view text, bool signal = true);
  // The oldest line, removed from the queue; false with an empty text when
  // the queue is empty.
  bool Pop(std::string& text);
  int Count() const;
  // Waits for the data-available event (auto-reset) at most `timeout`;
  // true when it was set.
  bool WaitForData(std::chrono::milliseconds timeout);
  // Sets the data-available event.
  void Signal();

 private:
  LogClock clock_;
  std::mutex eventLock_;
  std::condition_variable dataAvailable_;
  bool signalled_ = false;
  // Queues that grew past this many lines give their storage back once they
  // are empty again.
  static constexpr std::size_t kShrinkAfter = 1024;
  mutable std::mutex lock_;
  std::deque<std::string> lines_;
  std::size_t peak_ = 0;  // most lines held since the storage was last released
};

// How the writer is started. Everything has the program's value by default;
// the rest is there for tests.
struct DiagnosticLogOptions {
  // Folder of the log file; empty: the program's data folder.
  std::string Folder;
  // Maximum size in kilobytes of 1000 bytes ("EventLogMaxSize").
  int MaxSizeKB = 1000;
  // Minutes between maintenance passes.
  int MaintIntervalMinutes = 10;
  // The writer's own status lines; empty: a copy of ExtendedLogging taken
  // at start.
  std::optional<bool> Verbose;
  LogClock Clock;          // empty: the system's local time
  LogFileOpener OpenFile;  // empty: the file system
  // Longest wait for new entries between write passes.
  std::chrono::milliseconds PollInterval{100};
  // Pause after announcing maintenance, before the file is renamed.
  std::chrono::milliseconds MaintPause{200};
  // At termination: how long write passes are retried while none of them
  // gets a line onto the disk before the remaining lines are given up.
  std::chrono::milliseconds FinalDrainLimit{2000};
  // Where the count of lines given up at termination is reported; empty:
  // standard error.
  std::function<void(const std::string&)> ReportLost;
};

// The background writer. Created by StartLogThread, which waits until it
// runs; ended by StopLogThread after it has written everything queued.
class DiagnosticLogWriter {
 public:
  explicit DiagnosticLogWriter(const DiagnosticLogOptions& options);
  ~DiagnosticLogWriter();
  DiagnosticLogWriter(const DiagnosticLogWriter&) = delete;
  DiagnosticLogWriter& operator=(const DiagnosticLogWriter&) = delete;

  // Starts the thread and returns once it has signalled ready.
  void Start();
  // Asks the thread to end and waits until it has drained its queue.
  void Terminate();

  // The queue; exists from the time the thread signalled ready.
  std::shared_ptr<DiagnosticQueue> Queue() const;
  const std::string& FileName() const { return fileName_; }
  // Size in bytes of the log file; 0 when it does not exist.
  long long LogFileSize() const;

 private:
  void Execute();
  // One write pass; false when the file could not be opened or a line could
  // not be written. `written` receives the number of lines that reached the
  // file.
  bool WriteQueue(int* written = nullptr);
  void LogUpTime();
  void DoLogMaint();
  bool CreateTextFile(const std::string& name);
  void PushOwn(const std::string& text);  // with the message prefix
  void PushPlain(const std::string& text);
  DateTime CurrentTime() const;
  int OpenLogFile(bool create);

  // Fields of the writer.
  bool maintEnabled_ = true;
  int maintInterval_ = 10;
  bool verbose_ = false;
  bool logOwnMessages_ = true;
  bool maintBusy_ = false;
  bool readySignalled_ = false;
  std::string fileName_;
  std::shared_ptr<DiagnosticQueue> queue_;
  int maxSizeKB_ = 100;
  int writeErrorCount_ = 0;
  DateTime lastDayCheck_ = 0;
  std::string prefix_;
  DateTime startTime_ = 0;

  DiagnosticLogOptions options_;
  std::thread thread_;
  std::atomic<bool> terminated_{false};
  // The ready event: manual reset, set once on the first loop pass.
  mutable std::mutex readyLock_;
  std::condition_variable readyEvent_;
  bool ready_ = false;
};

// Starts the writer with its file "Tolvane_EventLog.txt" in the program's
// data folder; returns once the writer runs. Does nothing when one runs.
void StartLogThread(int maxSizeKB);
void StartLogThread(const DiagnosticLogOptions& options);
// Writes the closing entry, stops the writer after it has written everything
// queued, and frees it. Does nothing when no writer runs.
void StopLogThread();
// The running writer's log file; empty when none runs.
std::string LogFileName();

}  // namespace tolvane
