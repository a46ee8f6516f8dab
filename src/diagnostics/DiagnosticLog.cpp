#include "diagnostics/DiagnosticLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

std::atomic<int8_t> LogDetailLevel{0};
std::atomic<bool> ExtendedLogging{false};

namespace {

// The writer's own version, reported in its "Started." line.
constexpr const char* kWriterVersion = "2.6";
// Lines written per open-append-close pass.
constexpr int kPassLines = 10;

// The process-wide writer and its queue. The queue reference is published
// once the writer signalled ready and withdrawn after it ended; callers copy
// it under the lock and push outside it.
std::mutex gStartStopLock;  // serialises StartLogThread / StopLogThread
std::mutex gWriterLock;
std::unique_ptr<DiagnosticLogWriter> gWriter;
std::shared_ptr<DiagnosticQueue> gQueue;

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int DefaultOpenLogFile(const std::string& path, bool create) {
  const int flags = O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// One line of a text file without its line end (LF, or CR LF). False at the
// end of the file or on a read failure (told apart by ferror).
bool ReadTextLine(std::FILE* f, char*& buf, std::size_t& cap, std::string_view& line) {
  const ssize_t n = ::getline(&buf, &cap, f);
  if (n < 0) return false;
  std::size_t len = static_cast<std::size_t>(n);
  if (len > 0 && buf[len - 1] == '\n') {
    --len;
    if (len > 0 && buf[len - 1] == '\r') --len;
  }
  line = std::string_view(buf, len);
  return true;
}

long CurrentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

}  // namespace

// ---------------------------------------------------------------------------
// Levels and the logging call

const char* LogLevelName(int level) {
  switch (level) {
    case 0: return "Normal";
    case 1: return "Medium";
    case 2: return "High";
    case 3: return "Debug";
    case 4: return "Development";
    default: return "Unknown";
  }
}

int8_t ClampLogDetailLevel(long long stored) {
  if (stored < 0) return 0;
  if (stored > 4) return 4;
  return static_cast<int8_t>(stored);
}

void WriteLogEntry(std::string_view routine, std::string_view message, int8_t level) {
  if (LogDetailLevel.load(std::memory_order_relaxed) < level) return;
  std::shared_ptr<DiagnosticQueue> queue;
  {
    std::lock_guard<std::mutex> g(gWriterLock);
    queue = gQueue;
  }
  if (!queue) return;  // no writer: the entry is dropped
  std::string text;
  text.reserve(routine.size() + message.size() + 3);
  text += '[';
  text += routine;
  text += "] ";
  text += message;
  queue->Push(text);
}

void WriteDebugLogEntry(std::string_view routine, std::string_view message) {
  if (LogDetailLevel.load(std::memory_order_relaxed) > 2) WriteLogEntry(routine, message, 0);
}

std::string FormatLogLine(DateTime stamp, std::string_view text) {
  const DateParts p = DecodeDateTime(stamp);
  std::string line = StrFormat("%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d.%3.3d ", p.Year, p.Month, p.Day,
                               p.Hour, p.Minute, p.Second, p.MSec);
  line += text;
  return line;
}

bool ReportWriteFailure(int count) {
  if (count <= 0) return false;
  if (count == 1) return true;
  if (count <= 100) return count % 10 == 0;
  if (count <= 999) return count % 100 == 0;
  return count % 1000 == 0;
}

// ---------------------------------------------------------------------------
// DiagnosticQueue

DiagnosticQueue::DiagnosticQueue(LogClock clock) : clock_(std::move(clock)) {}

void DiagnosticQueue::Push(std::string_view text, bool signal) {
  {
    std::lock_guard<std::mutex> g(lock_);
    const DateTime stamp = clock_ ? clock_() : Now();
    lines_.push_back(FormatLogLine(stamp, text));
    peak_ = std::max(peak_, lines_.size());
  }
  if (signal) Signal();
}

bool DiagnosticQueue::Pop(std::string& text) {
  text.clear();
  std::lock_guard<std::mutex> g(lock_);
  if (lines_.empty()) return false;
  text = std::move(lines_.front());
  lines_.pop_front();
  // A burst leaves the deque's block map at its largest size; once the
  // backlog is gone, the memory goes back.
  if (lines_.empty() && peak_ > kShrinkAfter) {
    std::deque<std::string>().swap(lines_);
    peak_ = 0;
  }
  return true;
}

int DiagnosticQueue::Count() const {
  std::lock_guard<std::mutex> g(lock_);
  return static_cast<int>(lines_.size());
}

void DiagnosticQueue::Signal() {
  {
    std::lock_guard<std::mutex> g(eventLock_);
    signalled_ = true;
  }
  dataAvailable_.notify_one();
}

bool DiagnosticQueue::WaitForData(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> g(eventLock_);
  const bool set = dataAvailable_.wait_for(g, timeout, [this] { return signalled_; });
  signalled_ = false;  // auto-reset
  return set;
}

// ---------------------------------------------------------------------------
// DiagnosticLogWriter

DiagnosticLogWriter::DiagnosticLogWriter(const DiagnosticLogOptions& options) : options_(options) {
  maintEnabled_ = true;
  maintInterval_ = options_.MaintIntervalMinutes;
  verbose_ = options_.Verbose.value_or(ExtendedLogging.load());
  maxSizeKB_ = options_.MaxSizeKB;
  const std::string folder = options_.Folder.empty() ? DataFolder() : options_.Folder;
  fileName_ = IncludeTrailingPathDelimiter(folder) + kLogFileStem;
  startTime_ = CurrentTime();
  lastDayCheck_ = startTime_;
}

DiagnosticLogWriter::~DiagnosticLogWriter() { Terminate(); }

DateTime DiagnosticLogWriter::CurrentTime() const {
  return options_.Clock ? options_.Clock() : Now();
}

void DiagnosticLogWriter::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> g(readyLock_);
    ready_ = false;
  }
  terminated_ = false;
  thread_ = std::thread([this] { Execute(); });
  // Wait for the ready event, testing it every 100 ms.
  std::unique_lock<std::mutex> g(readyLock_);
  while (!readyEvent_.wait_for(g, std::chrono::milliseconds(100), [this] { return ready_; })) {
  }
}

void DiagnosticLogWriter::Terminate() {
  if (!thread_.joinable()) return;
  terminated_ = true;
  if (auto q = Queue()) q->Signal();  // end the current wait early
  thread_.join();
}

std::shared_ptr<DiagnosticQueue> DiagnosticLogWriter::Queue() const {
  std::lock_guard<std::mutex> g(readyLock_);
  return queue_;
}

long long DiagnosticLogWriter::LogFileSize() const {
  const long long size = FileSizeOf(fileName_);
  return size < 0 ? 0 : size;
}

void DiagnosticLogWriter::PushOwn(const std::string& text) {
  // The writer is awake already: its own lines do not set the event, so a
  // failing disk cannot make it wake itself in a tight loop.
  if (queue_) queue_->Push(prefix_ + text, false);
}

void DiagnosticLogWriter::PushPlain(const std::string& text) {
  if (queue_) queue_->Push(text, false);
}

int DiagnosticLogWriter::OpenLogFile(bool create) {
  return options_.OpenFile ? options_.OpenFile(fileName_, create)
                           : DefaultOpenLogFile(fileName_, create);
}

void DiagnosticLogWriter::Execute() {
  DateTime lastMaint = CurrentTime();
  {
    auto queue = std::make_shared<DiagnosticQueue>(options_.Clock);
    std::lock_guard<std::mutex> g(readyLock_);
    queue_ = std::move(queue);
  }
  prefix_ = "[TqdLogThread: " + std::to_string(CurrentThreadId()) + "] ";

  if (verbose_ && logOwnMessages_) {
    PushOwn(std::string("Started. Version: ") + kWriterVersion);
    PushOwn("Single log file enabled.");
    if (maintEnabled_) {
      PushOwn("Automatic log maintenance enabled.");
      PushOwn("Log maintenance interval: " +
              StrFormat("%2.2d", maintInterval_ / 60) + ":" +
              StrFormat("%2.2d", maintInterval_ % 60) + ":00");
    }
  }

  const double interval = static_cast<double>(maintInterval_) / (24.0 * 60.0);
  bool backlog = false;
  while (!terminated_) {
    if (!readySignalled_) {
      readySignalled_ = true;
      {
        std::lock_guard<std::mutex> g(readyLock_);
        ready_ = true;
      }
      readyEvent_.notify_all();
    }
    if (DateOf(lastDayCheck_) != DateOf(CurrentTime())) LogUpTime();
    // A backlog (a burst, or lines held back while the file was locked) is
    // written in back-to-back passes of at most 10 lines each, each with its
    // own open and close; waiting between them would let a sustained rate
    // above 10 lines per wake-up grow the queue without end.
    if (!backlog) queue_->WaitForData(options_.PollInterval);
    int written = 0;
    const bool passOk = WriteQueue(&written);
    backlog = passOk && written >= kPassLines && queue_->Count() > 0;
    if (maintEnabled_ && CurrentTime() > lastMaint + interval) {
      if (verbose_ && logOwnMessages_) PushOwn("Automatic maintenance signaled.");
      const DateTime noted = CurrentTime();
      DoLogMaint();
      lastMaint = noted;
    }
  }

  LogUpTime();
  if (verbose_ && logOwnMessages_) {
    PushOwn("Terminating. " + std::to_string(queue_->Count()) +
            " item(s) in queue, Size: " + std::to_string(LogFileSize()));
  }

  // The final drain. Every queued line is written; but when the file cannot
  // be opened at all (or no line can be written) the drain must still end,
  // or the program would never close: after 2 seconds in which no pass got a
  // line onto the disk, the rest is given up and the loss reported on
  // standard error, since the log itself cannot carry the report.
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastProgress = Clock::now();
  while (queue_->Count() > 0) {
    int written = 0;
    const bool ok = WriteQueue(&written);
    if (written > 0) lastProgress = Clock::now();
    if (ok) continue;
    if (Clock::now() - lastProgress >= options_.FinalDrainLimit) {
      const std::string report = "Diagnostic log " + fileName_ +
                                 " could not be written at shutdown; " +
                                 std::to_string(queue_->Count()) + " line(s) lost.";
      if (options_.ReportLost) {
        options_.ReportLost(report);
      } else {
        std::fprintf(stderr, "%s\n", report.c_str());
        std::fflush(stderr);
      }
      break;
    }
    std::this_thread::sleep_for(
        std::min(options_.PollInterval, std::chrono::milliseconds(options_.FinalDrainLimit)));
  }

  {
    std::lock_guard<std::mutex> g(readyLock_);
    queue_.reset();
  }
  readySignalled_ = false;
}

bool DiagnosticLogWriter::WriteQueue(int* written) {
  if (written) *written = 0;
  if (maintBusy_) return true;
  const int available = queue_->Count();
  if (available == 0) return true;

  bool create = false;
  if (!FileExists(fileName_)) {
    if (DateOf(lastDayCheck_) != DateOf(CurrentTime())) LogUpTime();
    create = true;
  }
  const int fd = OpenLogFile(create);
  if (fd < 0) {
    ++writeErrorCount_;
    if (logOwnMessages_ && ReportWriteFailure(writeErrorCount_)) {
      PushOwn("Unable to open log file " + fileName_ + " for write. (" +
              std::to_string(writeErrorCount_) + ")");
    }
    return false;
  }

  bool ok = ::lseek(fd, 0, SEEK_END) >= 0;
  if (ok && writeErrorCount_ > 0 && logOwnMessages_) {
    // Written ahead of the lines that waited, so the reader sees first why
    // the lines below came late.
    const std::string line = FormatLogLine(
        CurrentTime(), prefix_ + "Last write error count: " + std::to_string(writeErrorCount_));
    ok = WriteAll(fd, line + "\r\n");
    if (ok) writeErrorCount_ = 0;
  }
  if (ok) {
    const int take = std::min(available, kPassLines);
    std::string line;
    for (int i = 0; i < take && queue_->Pop(line); ++i) {
      line += "\r\n";
      if (!WriteAll(fd, line)) {
        ok = false;
        break;
      }
      if (written) ++*written;
    }
  }
  if (::close(fd) != 0) ok = false;
  if (!ok && logOwnMessages_) PushOwn("Unable to write queue item to disk.");
  return ok;
}

void DiagnosticLogWriter::LogUpTime() {
  const DateTime now = CurrentTime();
  if (logOwnMessages_) {
    long long ms = std::llround((now - startTime_) * 86400000.0);
    if (ms < 0) ms = 0;
    const long long days = ms / 86400000;
    const long long rest = ms % 86400000 / 1000;
    const std::string elapsed = StrFormat("%2.2lld:%2.2lld:%2.2lld", rest / 3600, rest / 60 % 60,
                                          rest % 60);
    queue_->Push(StrFormat("%sUp time: %d day(s), %s (%s).", prefix_.c_str(),
                           static_cast<int>(days), elapsed.c_str(),
                           FormatDateTime("ddddd tt", startTime_).c_str()),
                 false);
  }
  lastDayCheck_ = now;
}

bool DiagnosticLogWriter::CreateTextFile(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) {
    PushPlain("Unable to initialize file " + name + " [qdCreateTFile]");
    return false;
  }
  if (std::fclose(f) != 0) {
    PushPlain("Unable to close file " + name + " [qdCreateTFile]");
    return false;
  }
  return true;
}

void DiagnosticLogWriter::DoLogMaint() {
  const long long size = LogFileSize();
  const long long limit = static_cast<long long>(maxSizeKB_) * 1000;
  if (size <= limit) {
    PushOwn("Log file maximum size: " + std::to_string(limit) +
            " Current Size: " + std::to_string(size));
    return;
  }

  maintBusy_ = true;
  PushOwn("Log file maintenance started. [" + std::to_string(size) + "]");
  std::this_thread::sleep_for(options_.MaintPause);

  const std::string backup = ChangeFileExt(fileName_, ".BK1");
  [&] {
    // An old backup that cannot be removed skips this pass silently; the
    // next interval tries again.
    if (PathExists(backup) && ::unlink(backup.c_str()) != 0) return;

    if (::rename(fileName_.c_str(), backup.c_str()) != 0) {
      PushOwn("Rename of original file to backup file failed.");
      return;
    }
    auto restoreBackup = [&] {
      if (::rename(backup.c_str(), fileName_.c_str()) == 0) {
        PushOwn("Rename of backup file to original name.");
      } else {
        PushOwn("Rename of backup file to original file failed.");
      }
    };
    if (!CreateTextFile(fileName_)) {
      restoreBackup();
      return;
    }

    std::FILE* out = std::fopen(fileName_.c_str(), "ab");
    std::FILE* in = std::fopen(backup.c_str(), "rb");
    if (!out || !in) {
      if (!out) PushPlain("Unable to open " + fileName_ + " for write. [pDoLogMaint]");
      if (!in) PushPlain("Unable to open " + backup + " for read. [pDoLogMaint]");
      if (out) std::fclose(out);
      if (in) std::fclose(in);
      // The new file is still empty: put the old lines back under the log
      // file's name rather than leave them in a backup that the next
      // maintenance deletes.
      restoreBackup();
      return;
    }

    char* buf = nullptr;
    std::size_t cap = 0;
    std::string_view line;
    bool failed = false;

    // Skip phase: drop the oldest lines until their text (line ends not
    // counted) reaches size - limit/2; the line that reaches it goes too.
    const long long target = size - limit / 2;
    long long skipped = 0;
    while (skipped < target && ReadTextLine(in, buf, cap, line)) {
      skipped += static_cast<long long>(line.size());
    }
    if (std::ferror(in)) {
      PushPlain("Unable to read data from " + backup + " [pDoLogMaint]");
      failed = true;
    }

    // Copy phase: the rest goes to the new file.
    while (!failed && ReadTextLine(in, buf, cap, line)) {
      if (std::fwrite(line.data(), 1, line.size(), out) != line.size() ||
          std::fwrite("\r\n", 1, 2, out) != 2) {
        PushPlain("Unable to read write data to " + fileName_ + " [pDoLogMaint]");
        failed = true;
      }
    }
    if (!failed && std::ferror(in)) {
      PushPlain("Unable to read data from " + backup + " [pDoLogMaint]");
      failed = true;
    }
    std::free(buf);

    if (std::fclose(out) != 0) {
      PushPlain("Unable to close file " + fileName_ + " [pDoLogMaint]");
      failed = true;
    }
    if (std::fclose(in) != 0) {
      PushPlain("Unable to close file " + backup + " [pDoLogMaint]");
    }
    // After a failed copy the backup is the only full copy of the kept
    // lines: it stays until the next maintenance.
    if (failed) return;

    if (::unlink(backup.c_str()) == 0) {
      PushOwn("Log file maintenance complete. [" + std::to_string(LogFileSize()) + "]");
    } else {
      PushOwn("Unable to delete backup log file " + backup);
    }
  }();
  maintBusy_ = false;
}

// ---------------------------------------------------------------------------
// Start and stop

void StartLogThread(int maxSizeKB) {
  DiagnosticLogOptions options;
  options.MaxSizeKB = maxSizeKB;
  StartLogThread(options);
}

void StartLogThread(const DiagnosticLogOptions& options) {
  std::lock_guard<std::mutex> ss(gStartStopLock);
  if (gWriter) return;
  auto writer = std::make_unique<DiagnosticLogWriter>(options);
  writer->Start();
  std::lock_guard<std::mutex> g(gWriterLock);
  gQueue = writer->Queue();
  gWriter = std::move(writer);
}

void StopLogThread() {
  std::lock_guard<std::mutex> ss(gStartStopLock);
  if (!gWriter) return;
  WriteLogEntry("Tolvane", "Application closing. User: " + UserName() +
                               " Machine: " + MachineName(), 0);
  gWriter->Terminate();
  std::unique_ptr<DiagnosticLogWriter> writer;
  {
    std::lock_guard<std::mutex> g(gWriterLock);
    gQueue.reset();
    writer = std::move(gWriter);
  }
}

std::string LogFileName() {
  std::lock_guard<std::mutex> g(gWriterLock);
  return gWriter ? gWriter->FileName() : std::string();
}

}  // namespace tolvane
