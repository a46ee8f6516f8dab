// What a log editor window has open: the station, the day, the file and its
// kind, the inventory that belongs to it, and the display choices that are
// not widgets. One session per editor window, created with it.
#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "settings/Stations.h"  // kUnknownStation

namespace tolvane {

enum LogKind : int { lkLog = 0, lkTemplate = 1, lkEmergency = 2, lkUnknown = 3 };
// "Log", "Log Template", "Emergency Log", "Unknown Log Type".
const char* LogKindName(LogKind kind);

// How spot rows show their time: nothing, the log time with its sequence
// seconds, or the estimated air time.
enum SpotTimeMode : int { stNone = 0, stLogTimes = 1, stEstAirTimes = 2 };
// A stored "ShowSpotTimes" value as a mode (anything else: stNone).
SpotTimeMode SpotTimeModeOf(long long stored);

// The routine name of the editor's general diagnostic entries: the
// program's name, as the shell's entries use it.
inline constexpr const char* kProgramRoutine = "Tolvane";
inline constexpr const char* kSessionClassName = "TLogEditSessionObject";

struct LogEditSession {
  std::string StnGUID;
  std::string StnCalls;
  std::string StnName = kUnknownStation;
  std::string StnNumber;
  DateTime InvStamp = 0;
  FileStamp InvIdentity;  // what the inventory file looked like when loaded
  std::string InvFile;
  DateTime LogDate = 0;
  DateTime LogStamp = 0;  // date stamp of the log file when loaded or saved; 0 when none
  FileStamp LogIdentity;  // what the file looked like then (the changed-on-disk check)
  std::string LogFile;
  std::string LogFolder;
  bool AmPmTimes = false;
  LogKind Kind = lkLog;
  bool CartStatusShown = false;
  bool UseInv = false;
  bool LogIsValid = false;
};

// The session property report: its lines, in order ("View Edit Session
// Properties"). `modified` is the editor's modified state.
std::vector<std::string> SessionPropertyLines(const LogEditSession& s, bool modified,
                                              const std::string& windowName);
// Writes the lines to the diagnostic log under `routine` (level 0) and
// returns them.
std::vector<std::string> DumpEditProps(const LogEditSession& s, bool modified,
                                       const std::string& windowName, const std::string& routine);

}  // namespace tolvane
