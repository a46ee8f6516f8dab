// The session of a log editor window and its property report.
#include "logeditor/LogEditSession.h"

#include "diagnostics/DiagnosticLog.h"

namespace tolvane {

// The default branch covers lkUnknown and any other value cast to LogKind, so every kind yields a
// printable name.
const char* LogKindName(LogKind kind) {
  switch (kind) {
    case lkLog:
      return "Log";
    case lkTemplate:
      return "Log Template";
    case lkEmergency:
      return "Emergency Log";
    default:
      return "Unknown Log Type";
  }
}

// Only the stored values 1 and 2 become modes. Any other value, such as 0, -1 or 7 from an edited
// settings file, falls back to stNone, so the editor never holds an out-of-range mode.
SpotTimeMode SpotTimeModeOf(long long stored) {
  return stored == stLogTimes ? stLogTimes : stored == stEstAirTimes ? stEstAirTimes : stNone;
}

// The report is bracketed by start and end lines that carry the window name and kSessionClassName.
// The inventory file and its stamp appear only when UseInv is set, so the report has 16 lines with
// an inventory and 14 without.
std::vector<std::string> SessionPropertyLines(const LogEditSession& s, bool modified,
                                              const std::string& windowName) {
  std::vector<std::string> l;
  l.push_back(" --- " + windowName + " Property Report Start (" + kSessionClassName + ") ---");
  l.push_back("Current Station Name: " + s.StnName);
  l.push_back("Current Station Calls: " + s.StnCalls);
  l.push_back("Current Station Number: " + s.StnNumber);
  l.push_back("Current Station GUID: " + s.StnGUID);
  l.push_back("Log Date: " + FormatDateTime("mmm-dd-yyyy", s.LogDate));
  l.push_back("Log Path: " + s.LogFolder);
  l.push_back("Log File Name: " + s.LogFile);
  l.push_back("Log File Date Stamp: " + FormatDateTime("c", s.LogStamp));
  l.push_back(std::string("Log Type: ") + LogKindName(s.Kind));
  if (s.UseInv) {
    l.push_back("Use Inventory File: Yes");
    l.push_back("Inventory File: " + s.InvFile);
    l.push_back("Inventory File Date Stamp: " + FormatDateTime("c", s.InvStamp));
  } else {
    l.push_back("Use Inventory File: No");
  }
  l.push_back(s.LogIsValid ? "Log is valid." : "Log is not valid.");
  l.push_back(modified ? "Log has been edited." : "Log has not been edited.");
  l.push_back(" --- " + windowName + " Property Report End (" + kSessionClassName + ") ---");
  return l;
}

// The lines go to the diagnostic log in the same order they are returned, all at level 0, so a
// caller can also show them on screen.
std::vector<std::string> DumpEditProps(const LogEditSession& s, bool modified,
                                       const std::string& windowName, const std::string& routine) {
  std::vector<std::string> lines = SessionPropertyLines(s, modified, windowName);
  for (const std::string& line : lines) WriteLogEntry(routine, line, 0);
  return lines;
}

}  // namespace tolvane
