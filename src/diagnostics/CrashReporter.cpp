#include "diagnostics/CrashReporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "diagnostics/DiagnosticLog.h"

namespace tolvane {

namespace {

constexpr std::size_t kPathSize = 4096;
constexpr int kMaxFrames = 64;
// The routine name of the crash entries in the diagnostic log.
constexpr const char* kRoutine = "[Tolvane] ";

// Everything the handlers use is set up beforehand: no allocation, no locale,
// no time-zone lookup at crash time.
struct ReporterState {
  char Folder[kPathSize] = {};
  char LogFile[kPathSize] = {};
  char Program[128] = {};
  char Version[128] = {};
  long UtcOffset = 0;  // seconds east of UTC, taken when installed
};

ReporterState gState;
std::atomic<bool> gActive{false};
std::atomic<int> gReporting{0};
void* gFrames[kMaxFrames];
// The handler runs on a stack of its own, so a stack overflow is reported too.
alignas(16) char gAltStack[64 * 1024];
char gStackText[32 * 1024];  // the stack lines read back from the crash file

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Text in a fixed buffer, always ended by a zero byte; what does not fit is
// dropped.
class FixedText {
 public:
  FixedText(char* buffer, std::size_t size) : buf_(buffer), size_(size) { buf_[0] = 0; }
  FixedText& Add(const char* text) { return Add(text, std::strlen(text)); }
  FixedText& Add(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n && len_ + 1 < size_; ++i) buf_[len_++] = text[i];
    buf_[len_] = 0;
    return *this;
  }
  FixedText& Dec(long long value, int width = 0) {
    char digits[24];
    int n = 0;
    const bool neg = value < 0;
    unsigned long long v = neg ? 0ULL - static_cast<unsigned long long>(value)
                               : static_cast<unsigned long long>(value);
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < width) digits[n++] = '0';
    if (neg) Add("-");
    while (n > 0) Add(&digits[--n], 1);
    return *this;
  }
  FixedText& Hex(unsigned long long value) {
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value != 0);
    Add("0x");
    while (n > 0) Add(&digits[--n], 1);
    return *this;
  }
  const char* Data() const { return buf_; }
  std::size_t Size() const { return len_; }

 private:
  char* buf_;
  std::size_t size_;
  std::size_t len_ = 0;
};

void WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

void WriteText(int fd, const FixedText& text) { WriteAll(fd, text.Data(), text.Size()); }

void CopyText(char* to, std::size_t size, const std::string& from) {
  const std::size_t n = std::min(from.size(), size - 1);
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}

// Local date and time of `seconds` since 1970 (the offset already added).
struct ClockReading {
  long long Year, Month, Day, Hour, Minute, Second;
};

ClockReading ClockOf(long long seconds) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day, rest / 3600, rest / 60 % 60, rest % 60};
}

// The diagnostic log's line start: "yyyy-mm-dd hh:nn:ss.zzz [Tolvane] ".
void AddStamp(FixedText& text, const ClockReading& c, long long ms) {
  text.Dec(c.Year, 4).Add("-").Dec(c.Month, 2).Add("-").Dec(c.Day, 2).Add(" ");
  text.Dec(c.Hour, 2).Add(":").Dec(c.Minute, 2).Add(":").Dec(c.Second, 2).Add(".").Dec(ms, 3);
  text.Add(" ").Add(kRoutine);
}

void LogLine(int fd, const ClockReading& c, long long ms, const char* text, std::size_t n) {
  char buffer[1024];
  FixedText line(buffer, sizeof buffer);
  AddStamp(line, c, ms);
  line.Add("Crash: ").Add(text, n).Add("\r\n");
  WriteText(fd, line);
}

// Writes the crash file, the diagnostic log entries and the line on standard
// error. Called once, from a signal handler or the terminate handler.
void WriteReport(const char* reason) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const ClockReading c = ClockOf(static_cast<long long>(now.tv_sec) + gState.UtcOffset);
  const long long ms = now.tv_nsec / 1000000;
  const long long pid = ::getpid();
  const int frames = ::backtrace(gFrames, kMaxFrames);

  // The crash file.
  char pathBuffer[kPathSize + 64];
  FixedText path(pathBuffer, sizeof pathBuffer);
  path.Add(gState.Folder);
  if (path.Size() > 0 && pathBuffer[path.Size() - 1] != '/') path.Add("/");
  path.Add(kCrashFilePrefix).Dec(c.Year, 4).Dec(c.Month, 2).Dec(c.Day, 2).Add("_");
  path.Dec(c.Hour, 2).Dec(c.Minute, 2).Dec(c.Second, 2).Add("_").Dec(pid).Add(".txt");
  const int file = ::open(pathBuffer, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  std::size_t stackBytes = 0;
  if (file >= 0) {
    char headBuffer[4096];
    FixedText head(headBuffer, sizeof headBuffer);
    head.Add(kCrashReporterName).Add(" report\n");
    head.Add("Program: ").Add(gState.Program).Add(" ").Add(gState.Version).Add("\n");
    head.Add("Time: ").Dec(c.Year, 4).Add("-").Dec(c.Month, 2).Add("-").Dec(c.Day, 2).Add(" ");
    head.Dec(c.Hour, 2).Add(":").Dec(c.Minute, 2).Add(":").Dec(c.Second, 2).Add("\n");
    head.Add("Process: ").Dec(pid).Add("\n");
    head.Add("Reason: ").Add(reason).Add("\n");
    head.Add("Stack trace:\n");
    WriteText(file, head);
    const off_t stackStart = ::lseek(file, 0, SEEK_CUR);
    ::backtrace_symbols_fd(gFrames, frames, file);
    // The same lines, read back, go into the diagnostic log.
    if (stackStart >= 0 && ::lseek(file, stackStart, SEEK_SET) == stackStart) {
      ssize_t got = 0;
      while (stackBytes < sizeof gStackText &&
             (got = ::read(file, gStackText + stackBytes, sizeof gStackText - stackBytes)) > 0) {
        stackBytes += static_cast<std::size_t>(got);
      }
    }
    ::close(file);
  }

  // The diagnostic log.
  const int log = ::open(gState.LogFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (log >= 0) {
    LogLine(log, c, ms, reason, std::strlen(reason));
    char infoBuffer[512];
    FixedText info(infoBuffer, sizeof infoBuffer);
    info.Add(gState.Program).Add(" version ").Add(gState.Version);
    LogLine(log, c, ms, info.Data(), info.Size());
    char countBuffer[64];
    FixedText count(countBuffer, sizeof countBuffer);
    count.Add("stack trace, ").Dec(frames).Add(" frames:");
    LogLine(log, c, ms, count.Data(), count.Size());
    if (stackBytes > 0) {
      std::size_t start = 0;
      for (std::size_t i = 0; i < stackBytes; ++i) {
        if (gStackText[i] != '\n') continue;
        LogLine(log, c, ms, gStackText + start, i - start);
        start = i + 1;
      }
    } else {
      for (int i = 0; i < frames; ++i) {
        char frameBuffer[64];
        FixedText frame(frameBuffer, sizeof frameBuffer);
        frame.Add("#").Dec(i, 2).Add(" ").Hex(reinterpret_cast<unsigned long long>(gFrames[i]));
        LogLine(log, c, ms, frame.Data(), frame.Size());
      }
    }
    if (file >= 0) {
      char whereBuffer[kPathSize + 64];
      FixedText where(whereBuffer, sizeof whereBuffer);
      where.Add("report written to ").Add(pathBuffer);
      LogLine(log, c, ms, where.Data(), where.Size());
    }
    ::close(log);
  }

  // Standard error.
  char lineBuffer[kPathSize + 1024];
  FixedText line(lineBuffer, sizeof lineBuffer);
  line.Add(gState.Program).Add(": crashed: ").Add(reason);
  if (file >= 0) line.Add("; report written to ").Add(pathBuffer);
  line.Add("\n");
  WriteText(2, line);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV, segmentation fault";
    case SIGBUS: return "SIGBUS, bus error";
    case SIGFPE: return "SIGFPE, floating-point error";
    case SIGILL: return "SIGILL, illegal instruction";
    case SIGABRT: return "SIGABRT, abort";
    default: return "fatal signal";
  }
}

// Ends the process as `sig` would have without this reporter.
[[noreturn]] void EndBySignal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  // A second crash while reporting (or in another thread) ends at once.
  if (gReporting.exchange(1) == 0) {
    char reasonBuffer[256];
    FixedText reason(reasonBuffer, sizeof reasonBuffer);
    reason.Add("signal ").Dec(sig).Add(" (").Add(SignalName(sig)).Add(")");
    // The address only for a fault the system raised (not a signal sent).
    if (info != nullptr && info->si_code > 0 && sig != SIGABRT) {
      reason.Add(" at address ").Hex(reinterpret_cast<unsigned long long>(info->si_addr));
    }
    WriteReport(reasonBuffer);
  }
  EndBySignal(sig);
}

// An exception nobody caught (or std::terminate for another reason): not
// inside a signal handler, so the exception's type and text may be asked for.
void OnTerminate() {
  char reasonBuffer[1024];
  FixedText reason(reasonBuffer, sizeof reasonBuffer);
  if (std::exception_ptr current = std::current_exception()) {
    reason.Add("uncaught exception");
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
      int status = 0;
      char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
      reason.Add(" ").Add(name != nullptr ? name : type->name());
      std::free(name);
    }
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      reason.Add(": ").Add(e.what());
    } catch (...) {
    }
  } else {
    reason.Add("std::terminate called without an exception");
  }
  if (gReporting.exchange(1) == 0) WriteReport(reasonBuffer);
  EndBySignal(SIGABRT);
}

void SetFolder(const std::string& folder) {
  CopyText(gState.Folder, sizeof gState.Folder, folder);
  std::string log = folder;
  if (!log.empty() && log.back() != '/') log += '/';
  CopyText(gState.LogFile, sizeof gState.LogFile, log + kLogFileStem);
}

}  // namespace

bool InstallCrashReporter(const CrashReporterOptions& options) {
  CopyText(gState.Program, sizeof gState.Program, options.ProgramName);
  CopyText(gState.Version, sizeof gState.Version, options.Version);
  SetFolder(options.DataFolder);
  const time_t t = ::time(nullptr);
  struct tm local {};
  if (::localtime_r(&t, &local) != nullptr) gState.UtcOffset = local.tm_gmtoff;
  if (gActive.load()) return true;

  // The first backtrace loads the unwinder; the handler must not.
  ::backtrace(gFrames, 1);
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) {
    if (::sigaction(sig, &action, nullptr) != 0) return false;
  }
  std::set_terminate(OnTerminate);
  gActive = true;
  return true;
}

void SetCrashReportFolder(const std::string& dataFolder) { SetFolder(dataFolder); }

bool CrashReporterActive() { return gActive.load(); }

std::string CrashReporterStatusText() {
  if (!gActive.load()) return std::string(kCrashReporterName) + " is INACTIVE.";
  std::string version = gState.Version;
  const std::size_t blank = version.find(' ');
  if (blank != std::string::npos) version.resize(blank);
  return std::string(kCrashReporterName) + " is ACTIVE. Version " + version;
}

}  // namespace tolvane
