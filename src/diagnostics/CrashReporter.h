// The program's crash reporter. Installed at start-up of the desktop program
// and of the command-line tool: on a fatal signal (segmentation fault, bus
// error, floating-point error, illegal instruction, abort) or an uncaught
// exception it writes the reason, a stack trace and the program's version
// into the diagnostic log and into a crash file in the data folder
// ("Tolvane_Crash_yyyymmdd_hhnnss_<process>.txt"), says where on standard
// error, and ends the process as the signal would have ended it.
//
// The signal handler does only what may be done in one: it writes with
// preformatted paths and its own number formatting, the stack trace comes
// from glibc's backtrace (loaded at installation, so the handler does not
// load it), and nothing is allocated.
#pragma once

#include <string>

namespace tolvane {

// The reporter's name in the start-up entry and in its reports.
inline constexpr const char* kCrashReporterName = "Tolvane crash reporter";
// The start of every crash file's name.
inline constexpr const char* kCrashFilePrefix = "Tolvane_Crash_";

struct CrashReporterOptions {
  std::string ProgramName;  // "tolvane", "tolvane-cli"
  std::string Version;      // the program's version
  std::string DataFolder;   // where the crash file goes and the diagnostic log is
};

// Installs the handlers; a second call only takes the new options. True when
// the reporter is active.
bool InstallCrashReporter(const CrashReporterOptions& options);
// Points an installed reporter at another data folder (the command-line
// tool's --settings names the data folder of its run).
void SetCrashReportFolder(const std::string& dataFolder);
bool CrashReporterActive();
// The start-up entry: kCrashReporterName + " is ACTIVE. Version " + the
// version up to its first blank, or kCrashReporterName + " is INACTIVE.".
std::string CrashReporterStatusText();

}  // namespace tolvane
