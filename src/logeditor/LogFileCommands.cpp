// Opening, creating and saving logs in the log editor.
#include "logeditor/LogFileCommands.h"

#include <algorithm>
#include <cstring>

#include "diagnostics/DiagnosticLog.h"
#include "files/FileKind.h"
#include "logeditor/LogItemOperations.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {

using namespace logfield;

namespace {

constexpr const char* kLongDate = "dddd MMM dd, yyyy";

// Diagnostic text is appended straight after the window name, so callers begin it with a space.
void Entry(const LogEditor& ed, const char* routine, const std::string& text, int8_t level = 0) {
  WriteLogEntry(routine, ed.WindowName() + text, level);
}

std::string StampText(DateTime stamp) { return FormatDateTime("c", stamp); }

// The voice-track warning when a ".MOD" file lies beside the log.
void CheckModFile(const LogEditor& ed, const std::string& file, OpenOutcome& o) {
  if (!FileExists(ModFileName(file))) return;
  o.Messages.push_back(WarningMessage(
      "There is a Zaduvav voice track modification file for this log.\r\nEditing this log may "
      "invalidate the voice track modifications."));
  Entry(ed, "pChkForModFile", " Zaduvav .MOD file detected for log " + file + ".");
}

// The repair of every open, its entries, and the offer of its report.
void RepairOpened(LogEditor& ed, LogRecords recs, const std::string& file, OpenOutcome& o) {
  // A failed fix-up only adds a warning: the records are still adopted. The fix-up offer appears
  // only when AdoptLoadedLog left problems in ed.Problems.
  bool pinned = false;
  std::string error;
  if (!AdoptLoadedLog(ed, std::move(recs), file, pinned, error))
    o.Messages.push_back(WarningMessage(error));
  if (!ed.Problems.empty()) o.FixUp = MakeFixUpOffer(ed.Problems, file, pinned);
}

void FailedOpen(LogEditor& ed, OpenOutcome& o, std::optional<EditorMessage> msg) {
  // Close empties the records and the history but keeps the session. LogIsValid is cleared
  // explicitly so the menus treat the window as having no log.
  ed.Close();
  ed.Session.LogIsValid = false;
  if (msg) o.Messages.push_back(*msg);
}

void DumpAtDetail(const LogEditor& ed, const char* routine) {
  // The session report is written only at a detail level above 2.
  if (LogDetailLevel.load() > 2)
    DumpEditProps(ed.Session, ed.IsModified(), ed.WindowName(), routine);
}

// The station tag of a header: 7 blanks, the call letters in 28, "tv" and
// the program's version.
std::string HeaderTag(const std::string& calls) {
  return std::string(7, ' ') + FixedWidth(calls, 28) + "tv" + ProgramVersion();
}

// A failed inventory load adds its message, if any, and LoadInventoryFile leaves the session
// without an inventory.
void StationInventory(LogEditor& ed, const PickerStation& station, OpenOutcome& o) {
  if (station.UseInventory) {
    InventoryOutcome inv = LoadInventoryFile(ed, station.InventoryFile);
    if (inv.Message) o.Messages.push_back(*inv.Message);
  } else {
    DropInventory(ed);
  }
}

// Only the station's identity and folder are taken. The log file, date and kind are left to the
// caller.
void TakeStation(LogEditSession& s, const PickerStation& station) {
  s.StnName = station.Name;
  s.StnGUID = station.GUID;
  s.StnNumber = StationSuffix(station.Number);
  s.LogFolder = StationFolder(station.LogFolder);
  s.StnCalls = station.CallLetters;
}

// The session and the header as a save under another name found them: a
// save that does not complete (refused, failed, or waiting for a question)
// puts them back, so the next save goes where the log came from, with its
// own header.
class SessionBeforeSave {
 public:
  // With no records the header copy is an empty LogRecord, and PutBack does not write it.
  explicit SessionBeforeSave(LogEditor& ed)
      : ed_(ed), session_(ed.Session), header_(ed.Count() > 0 ? ed.Records()[0] : LogRecord{}) {}
  void PutBack() {
    // The whole session is restored, including the file, stamps and kind. The header goes back
    // through SetHeader, so the restore leaves no undo command.
    ed_.Session = session_;
    if (ed_.Count() > 0) ed_.SetHeader(header_);
  }

 private:
  LogEditor& ed_;
  LogEditSession session_;
  LogRecord header_;
};

// Templates show the file name without its extension and emergency logs with it. lkLog and
// lkUnknown both use the long date plus the station name.
void LogLabels(const LogEditSession& s, std::string& info, std::string& caption) {
  switch (s.Kind) {
    case lkTemplate:
      info = "Log Template: " + ChangeFileExt(ExtractFileName(s.LogFile), "");
      caption = info;
      break;
    case lkEmergency:
      info = "Emergency Log: " + ExtractFileName(s.LogFile);
      caption = info;
      break;
    default:
      caption = FormatDateTime(kLongDate, s.LogDate) + " for " + s.StnName;
      info = "Current Log: " + caption;
      break;
  }
}

}  // namespace

// --- Questions ----------------------------------------------------------------------------

std::string SaveModifiedQuestion(const LogEditSession& s) {
  switch (s.Kind) {
    case lkLog:
      return "Station: " + s.StnName + " - " + FormatDateTime("mmm-dd-yyyy", s.LogDate) +
             "\r\nCurrent log is modified. [" + s.LogFile + "]\r\nSave it?";
    case lkTemplate:
      return "Log Template " + s.LogFile + "\r\nCurrent log template is modified.\r\nSave it?";
    case lkEmergency:
      return "Emergency Log " + s.LogFile + "\r\nCurrent emergency log is modified.\r\nSave it?";
    default:
      // An unknown kind gets no "Save it?" line.
      return "Unknown Log " + s.LogFile + "\r\nAn unknown log type is modified.";
  }
}

void AbandonSave(const LogEditor& ed, const std::string& routine) {
  WriteLogEntry(
      kProgramRoutine,
      ed.WindowName() + ":" + routine + ". User abandoned save of " + ed.Session.LogFile + ".", 0);
}

std::string MissingLogQuestion(DateTime date) {
  return "Log for " + FormatDateTime("mm/dd/yyyy", date) + " does not exist. Create a new log?";
}

std::string NewLogExistsQuestion(DateTime date) {
  return "A log file already exists for " + FormatDateTime("ddddd", date) + "." + "\r\n" +
         "Are you sure you want to create a new log?";
}

// --- Loading -------------------------------------------------------------------------------

bool LoadLogFile(LogEditor& ed, const std::string& file, LogRecords& recs, bool ownLog,
                 std::optional<EditorMessage>& message) {
  // A file that does not exist returns false with no message. FailedOpen then shows nothing.
  message.reset();
  if (!FileExists(file)) return false;
  const std::string failText =
      (ownLog ? "Unable to load log: \r\n" : "Unable to load file: \r\n") + file;
  bool ok = false;
  std::string reason;
  FileStamp loaded;
  // The file's kind is checked before anything is read. A mismatch becomes a warning that names
  // the file and the reason.
  if (!FileKindFitsFile(file, FileKind::fkLog, reason)) {
    message = WarningMessage(failText + "\r\n" + ExtractFileName(file) + " " + reason);
  } else {
    try {
      // The stamp is the file's as the load read it: a change made while a
      // question of the load is open is a change to it.
      ok = ed.Document().LoadFromFile(file, recs, 100000, &loaded);
      if (!ok) message = WarningMessage(failText);
    } catch (const FileError& e) {
      message = WarningMessage(failText + "\r\n" + e.what());
    }
  }
  if (ok) {
    const DateTime stamp = FileDateStampOf(loaded);
    // Only the editor's own log sets the session stamps. A failed own load sets them to 0 and an
    // empty identity, so no earlier file's identity remains.
    if (ownLog) {
      ed.Session.LogStamp = stamp;
      ed.Session.LogIdentity = loaded;
    }
    Entry(ed, "fLoadLog",
          std::string(ownLog ? " Log opened. [ " : " File opened. [ ") + file +
              " ] Stamp: " + StampText(stamp));
  } else {
    if (ownLog) {
      ed.Session.LogStamp = 0;
      ed.Session.LogIdentity = FileStamp{};
    }
    Entry(
        ed, "fLoadLog",
        std::string(ownLog ? " Unable to open log. [ " : " Unable to open file. [ ") + file + " ]");
  }
  return ok;
}

// The repairs work on a copy, so the original records can become the saved state. A FixLogTimes
// result of false sets `pinned`. A ConvertError stops only the time check; resequencing still
// runs. The result is false only when that error occurred.
bool AdoptLoadedLog(LogEditor& ed, LogRecords recs, const std::string& file, bool& pinned,
                    std::string& error) {
  StationLog& log = ed.Document();
  LogRecords repaired = recs;
  std::vector<std::string> problems;
  pinned = false;
  error.clear();
  try {
    pinned = !log.FixLogTimes(repaired, problems, file);
  } catch (const ConvertError& e) {
    error = "The log time check stopped at a malformed spot length in " + file + ": " + e.what();
  }
  Entry(ed, "fRunLogFixUp",
        " Log fix-up run. [ " + file + " ] Problems: " + std::to_string(problems.size()));
  std::vector<std::string> changes;
  const bool resequenced = log.ResequenceSpots(repaired, changes);
  if (resequenced) {
    problems.push_back("Spot record times were corrected.");
    problems.insert(problems.end(), changes.begin(), changes.end());
  }
  ed.Problems = problems;
  if (!problems.empty()) {
    // The original goes in as the clean state, and the repaired records are then applied as one
    // "Log Time Repair" command. The repair can therefore be undone back to the file's contents,
    // and the log shows as modified.
    ed.Replace(std::move(recs), true);
    ed.Change("Log Time Repair", [&](LogRecords& r) { r = repaired; });
  } else {
    // Lengths padded to five digits alone do not make the log modified.
    ed.Replace(std::move(repaired), true);
  }
  return error.empty();
}

// The inventory is handled even when the log failed to load. It is loaded before RepairOpened so
// that the first totals computed by Replace already use the inventory.
OpenOutcome OpenStationLog(LogEditor& ed, const PickerStation& station, DateTime date) {
  OpenOutcome o;
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  LogRecords recs;
  std::optional<EditorMessage> msg;
  const bool loaded = LoadLogFile(ed, file, recs, true, msg);
  LogEditSession& s = ed.Session;
  if (loaded) {
    CheckModFile(ed, file, o);
    s.LogFile = file;
    TakeStation(s, station);
    // The log date comes from the file name, not from the date passed in.
    s.LogDate = FileNameDate(ExtractFileName(file));
    s.LogIsValid = true;
    s.Kind = lkLog;
    o.CaptionText = s.StnName + " " + FormatDateTime(kLongDate, s.LogDate);
    o.InfoLabel = "Current Log: " + o.CaptionText;
  } else {
    FailedOpen(ed, o, msg);
  }
  // The station's inventory is applied after the session fields are set.
  StationInventory(ed, station, o);
  if (loaded) RepairOpened(ed, std::move(recs), file, o);
  ed.Refresh();
  o.Ok = loaded;
  o.StatusText = TotalsStatusText(ed);
  DumpAtDetail(ed, "pDoOpenLogFile");
  return o;
}

// A manual open leaves the inventory as it is and computes no station from the file.
OpenOutcome OpenLogManually(LogEditor& ed, const std::string& file) {
  OpenOutcome o;
  LogRecords recs;
  std::optional<EditorMessage> msg;
  if (!LoadLogFile(ed, file, recs, true, msg)) {
    FailedOpen(ed, o, msg);
    return o;
  }
  Entry(ed, "ManualLogOpen", " Log opened manually. [ " + file + " ]");
  CheckModFile(ed, file, o);
  LogEditSession& s = ed.Session;
  const std::string name = ExtractFileName(file);
  s.LogFile = file;
  s.LogDate = FileNameDate(name);
  s.StnName = kUnknownStation;
  // The station is unknown: the header keeps its own call letters when the
  // log is saved again.
  s.StnGUID.clear();
  // The call letters are read from the header at position 8 for 28 characters, the place where
  // HeaderTag puts them after its 7 blanks.
  s.StnCalls = Trim(DataField(recs.front(), 8, 28));
  s.LogFolder = StationFolder(ExtractFileDir(file));
  // The station number is the two characters at offsets 6 and 7 of the file name. A name shorter
  // than 8 characters gives an empty number, and FindEmergencyLog then offers nothing.
  s.StnNumber = name.size() >= 8 ? name.substr(6, 2) : std::string();
  s.LogIsValid = true;
  s.Kind = lkLog;
  o.CaptionText = FormatDateTime(kLongDate, s.LogDate) + " for " + s.StnName + " (Manual)";
  o.InfoLabel = "Current Log: " + o.CaptionText;
  RepairOpened(ed, std::move(recs), file, o);
  o.Ok = true;
  o.StatusText = TotalsStatusText(ed);
  DumpAtDetail(ed, "ManualLogOpen");
  return o;
}

// Only the file, date, folder, validity and kind are set. The station name, GUID, calls and number
// stay from the previous session.
OpenOutcome OpenSpecialLog(LogEditor& ed, LogKind kind, const std::string& file) {
  OpenOutcome o;
  LogRecords recs;
  std::optional<EditorMessage> msg;
  if (!LoadLogFile(ed, file, recs, true, msg)) {
    FailedOpen(ed, o, msg);
    return o;
  }
  LogEditSession& s = ed.Session;
  s.LogFile = file;
  s.LogDate = FileNameDate(ExtractFileName(file));
  s.LogFolder = StationFolder(ExtractFileDir(file));
  s.LogIsValid = true;
  s.Kind = kind;
  LogLabels(s, o.InfoLabel, o.CaptionText);
  RepairOpened(ed, std::move(recs), file, o);
  o.Ok = true;
  o.StatusText = TotalsStatusText(ed);
  DumpAtDetail(ed, "pOpenSpecialLog");
  return o;
}

// The offer is made only when the session has a station number and "eml_<number>.log" exists in
// the station folder. ResolveFileCase is applied before that existence check.
std::optional<EmergencyLogOffer> FindEmergencyLog(const LogEditor& ed) {
  const LogEditSession& s = ed.Session;
  if (s.StnNumber.empty()) return std::nullopt;
  const std::string name = "eml_" + s.StnNumber + ".log";
  const std::string path = ResolveFileCase(StationFolder(s.LogFolder) + name);
  if (!FileExists(path)) return std::nullopt;
  EmergencyLogOffer offer;
  offer.Question = "An emergency log for " + s.StnName + " exists.\r\nOpen " + name + "?";
  offer.File = path;
  return offer;
}

// The file stamps are cleared, so the new log has no identity on disk. Replace(…, true) makes the
// new log the clean state, so Save stays disabled until the first edit.
OpenOutcome NewLog(LogEditor& ed, const PickerStation& station, DateTime date) {
  OpenOutcome o;
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  LogRecords recs;
  if (!ed.Document().ClearLog(recs)) {
    o.Messages.push_back(WarningMessage(kNewLogFailed));
    WriteLogEntry("pDoNewLogCreate", ed.WindowName() + " New log creation failed. [ " + file + " ]",
                  0);
    return o;
  }
  LogEditSession& s = ed.Session;
  s.LogFile.clear();
  s.LogDate = 0;
  s.LogStamp = 0;
  s.LogIdentity = FileStamp{};
  s.LogFolder.clear();
  s.StnNumber.clear();
  // This assumes ClearLog produced at least the header record. The header gets record type 'I', a
  // blank time, the station tag and a CR LF line end.
  LogRecord& h = recs[0];
  h.RecType = 'I';
  SetLogRecTime(h, "    ");
  SetDataField(h, kAllData, HeaderTag(station.CallLetters));
  h.LineEnd[0] = '\r';
  h.LineEnd[1] = '\n';
  s.LogIsValid = true;
  s.Kind = lkLog;
  s.LogDate = date;
  s.LogFile = file;
  TakeStation(s, station);
  StationInventory(ed, station, o);
  ed.Problems.clear();
  ed.Replace(std::move(recs), true);
  WriteLogEntry("pDoNewLogCreate", ed.WindowName() + " New log created. [ " + file + " ]", 0);
  o.Ok = true;
  LogLabels(s, o.InfoLabel, o.CaptionText);
  o.StatusText = TotalsStatusText(ed);
  DumpAtDetail(ed, "pDoNewLogCreate");
  return o;
}

// --- Inventory -------------------------------------------------------------------------------

InventoryOutcome LoadInventoryFile(LogEditor& ed, const std::string& file) {
  // Any failure drops the previous inventory too and recomputes the totals, so the log is never
  // left with a stale inventory. A missing file gives an info message and a kind mismatch gives a
  // warning. A failed load of a fitting file gives no message.
  InventoryOutcome o;
  LogEditSession& s = ed.Session;
  auto fail = [&]() {
    ed.ClearInventory();
    s.UseInv = false;
    ed.Refresh();
  };
  if (!FileExists(file)) {
    o.Message = InfoMessage("Inventory file: " + file + " does not exist.");
    Entry(ed, "fLoadInv", " Inventory file does not exist. [ " + file + " ]");
    fail();
    return o;
  }
  std::string reason;
  InventoryRecords recs;
  CartInventory& inv = ed.InventoryDocument();
  if (!FileKindFitsFile(file, FileKind::fkInventory, reason)) {
    o.Message = WarningMessage("Inventory file: " + file + " " + reason);
  } else if (inv.LoadInventory(recs, file)) {
    Entry(ed, "fLoadInv", " Inventory file loaded. [ " + file + " ]");
    // The file as the load read it: a change made meanwhile is seen by the
    // next check.
    s.InvStamp = FileDateStampOf(inv.LoadedStamp());
    s.InvIdentity = inv.LoadedStamp();
    s.InvFile = file;
    s.UseInv = true;
    ed.SetInventory(std::move(recs));
    // Refresh recomputes the block and hour totals against the new inventory.
    ed.Refresh();
    o.Ok = true;
    return o;
  }
  Entry(ed, "fLoadInv", " Unable to load inventory file. [ " + file + " ]");
  fail();
  return o;
}

void DropInventory(LogEditor& ed) {
  ed.ClearInventory();
  ed.Session.InvFile.clear();
  ed.Session.UseInv = false;
  ed.Session.InvStamp = 0;
  ed.Session.InvIdentity = FileStamp{};
  ed.Refresh();
}

InventoryOutcome ChooseManualInventory(LogEditor& ed, const std::string& file) {
  // An empty choice drops the inventory and returns an outcome whose Ok is left at its default.
  if (file.empty()) {
    DropInventory(ed);
    Entry(ed, "ManualLogOpen", " Inventory display cleared.");
    return InventoryOutcome{};
  }
  InventoryOutcome o = LoadInventoryFile(ed, file);
  if (o.Ok) Entry(ed, "ManualLogOpen", " Inventory file opened manually. [ " + file + " ]");
  return o;
}

bool InventoryFileChanged(const LogEditor& ed) {
  const LogEditSession& s = ed.Session;
  // A missing inventory file counts as unchanged, so deleting it never triggers a reload.
  if (!s.UseInv || s.InvFile.empty() || !FileExists(s.InvFile)) return false;
  return !(FileStampOf(s.InvFile) == s.InvIdentity);
}

InventoryOutcome ReloadChangedInventory(LogEditor& ed) {
  const std::string file = ed.Session.InvFile;
  // This entry uses the window name as its routine and shows the old stamp against the file's
  // current one.
  WriteLogEntry(ed.WindowName(),
                "Inventory file date stamp change: Old: " + StampText(ed.Session.InvStamp) +
                    " New: " + StampText(FileDateStamp(file)) + " [FileChkTimer]",
                0);
  InventoryOutcome o = LoadInventoryFile(ed, file);
  if (!o.Ok)
    WriteLogEntry(ed.WindowName(), "Unable to load updated inventory: " + file + " [FileChkTimer]",
                  0);
  return o;
}

std::string TotalsStatusText(const LogEditor& ed) {
  return ed.Session.UseInv ? "Time totals based on inventory."
                           : "Time totals estimated from the log times.";
}

// --- Saving ----------------------------------------------------------------------------------

LogSaveOptions ReadLogSaveOptions(const std::string& settingsFile) {
  // An empty path means the program's default settings file.
  IniFile ini(settingsFile.empty() ? SettingsFileName() : settingsFile);
  LogSaveOptions o;
  o.OldStyleLengths = ReadBool(ini, keys::OldStyleLogLength);
  o.ForceTimeStamp = ReadBool(ini, keys::ForceLogSaveTimeStamp);
  return o;
}

void IRecUpdate(LogEditor& ed, const std::string& callLetters) {
  // With no records this does nothing. The tag overwrites the header from data position 1 for its
  // own length, outside the history.
  if (ed.Count() < 1) return;
  LogRecord h = ed.Records()[0];
  const std::string tag = HeaderTag(callLetters);
  SetDataField(h, 1, static_cast<int>(tag.size()), tag);
  ed.SetHeader(h);
  Entry(ed, "IRecUpdate", " I record updated: [ " + Trim(tag) + " ]");
}

SaveOutcome SaveLogFile(LogEditor& ed, const std::string& file, LogKind kind, ISaveDialogs* dialogs,
                        const LogSaveOptions& options, bool changedConfirmed) {
  SaveOutcome o;
  LogEditSession& s = ed.Session;
  // Unless the caller confirmed, a file that changed on disk returns only a question. Ok stays
  // false and nothing is written; the caller repeats the save with changedConfirmed.
  if (!changedConfirmed && LogChangedOnDisk(file, s.LogFile, s.LogIdentity)) {
    o.Question = LogChangedQuestion(file);
    return o;
  }
  if (options.OldStyleLengths) {
    Entry(ed, "pSaveLogFile", " Log will be saved with old-style 4-character log lengths.");
  }
  if (options.ForceTimeStamp) {
    Entry(ed, "pSaveLogFile", " Log file time stamp will be updated after save.");
  }
  if (!ed.Document().SaveToFile(file, ed.Records(), true, options.OldStyleLengths,
                                options.ForceTimeStamp, o.Message, dialogs)) {
    // The log stays modified whatever undo does: the file is not known to
    // hold any state of the history now.
    ed.MarkSaveFailed();
    return o;
  }
  // The stamps are read back from the written file so the next changed-on-disk check compares
  // against this save.
  s.LogStamp = FileDateStamp(file);
  s.LogIdentity = FileStampOf(file);
  Entry(ed, "pSaveLogFile", " Log saved: [ " + file + " ] Stamp: " + StampText(s.LogStamp));
  s.LogFile = file;
  s.LogDate = FileNameDate(ExtractFileName(file));
  // The labels are built from a copy that carries the target kind. The session's own Kind is left
  // for the caller to set.
  LogEditSession labels = s;
  labels.Kind = kind;
  LogLabels(labels, o.InfoLabel, o.CaptionText);
  ed.MarkSaved();
  o.Ok = true;
  return o;
}

SaveOutcome SaveCurrentLog(LogEditor& ed, ISaveDialogs* dialogs, const LogSaveOptions& options,
                           bool changedConfirmed) {
  // Only this path refreshes the header's call letters before saving. SaveModifiedLog writes the
  // records as they are.
  IRecUpdate(ed, ed.Session.StnCalls);
  return SaveModifiedLog(ed, dialogs, options, changedConfirmed);
}

SaveOutcome SaveModifiedLog(LogEditor& ed, ISaveDialogs* dialogs, const LogSaveOptions& options,
                            bool changedConfirmed) {
  return SaveLogFile(ed, ed.Session.LogFile, ed.Session.Kind, dialogs, options, changedConfirmed);
}

SaveOutcome SaveLogAs(LogEditor& ed, const PickerStation& station, DateTime date,
                      ISaveDialogs* dialogs, const LogSaveOptions& options, bool changedConfirmed) {
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  WriteLogEntry("pDoSaveLogAs", ed.WindowName() + " Log Save As [ " + file + " ]", 0);
  LogEditSession& s = ed.Session;
  // The snapshot is taken before the station and header change. Any result that is not Ok,
  // including a changed-on-disk question, puts them back, so a confirmed retry starts from the
  // original state.
  SessionBeforeSave before(ed);
  TakeStation(s, station);
  IRecUpdate(ed, s.StnCalls);
  SaveOutcome o = SaveLogFile(ed, file, lkLog, dialogs, options, changedConfirmed);
  if (!o.Ok) {
    before.PutBack();
    return o;
  }
  s.Kind = lkLog;
  if (station.UseInventory) {
    // The station's inventory is reloaded when its file differs from the current one or none is
    // loaded. Otherwise the loaded inventory is kept and only marked as used.
    if (!SameText(station.InventoryFile, s.InvFile) || !ed.InventoryLoaded()) {
      LoadInventoryFile(ed, station.InventoryFile);
    } else {
      s.UseInv = true;
    }
  } else {
    DropInventory(ed);
  }
  ed.Refresh();
  DumpAtDetail(ed, "pDoSaveLogAs");
  return o;
}

namespace {

// An emergency log or a template saved as `file`: the diary entry of
// `routine` names it `what`; the session then edits that file of `kind` in
// its folder, for the station `stnNumber`.
SaveOutcome SaveLogAsKind(LogEditor& ed, const std::string& file, LogKind kind,
                          const char* routine, const std::string& what,
                          const std::string& stnNumber, ISaveDialogs* dialogs,
                          const LogSaveOptions& options, bool changedConfirmed) {
  // This follows the same snapshot and put-back pattern as SaveLogAs. On success the session moves
  // to the saved file's kind and folder.
  SessionBeforeSave before(ed);
  IRecUpdate(ed, ed.Session.StnCalls);
  SaveOutcome o = SaveLogFile(ed, file, kind, dialogs, options, changedConfirmed);
  if (!o.Ok) {
    before.PutBack();
    return o;
  }
  WriteLogEntry(routine, ed.WindowName() + ": " + what + " " + file + " saved.", 0);
  LogEditSession& s = ed.Session;
  s.Kind = kind;
  s.LogFolder = StationFolder(ExtractFileDir(file));
  // Emergency logs take their number from the file name. Templates get an empty number, so
  // FindEmergencyLog offers nothing for them.
  s.StnNumber = stnNumber;
  DumpAtDetail(ed, routine);
  return o;
}

}  // namespace

SaveOutcome SaveEmergencyLog(LogEditor& ed, const std::string& file, ISaveDialogs* dialogs,
                             const LogSaveOptions& options, bool changedConfirmed) {
  return SaveLogAsKind(ed, file, lkEmergency, "SaveEmergencyLog", "Emergency log",
                       SuffixOfFileName(file), dialogs, options, changedConfirmed);
}

SaveOutcome SaveLogTemplate(LogEditor& ed, const std::string& file, ISaveDialogs* dialogs,
                            const LogSaveOptions& options, bool changedConfirmed) {
  return SaveLogAsKind(ed, file, lkTemplate, "SaveLogTemplate", "Log Template", "", dialogs,
                       options, changedConfirmed);
}

std::string SaveDialogFolder(const LogEditor& ed) {
  // With no log folder, the program's folder is offered.
  return ed.Session.LogFolder.empty() ? ProgramFolder() : ed.Session.LogFolder;
}

std::string SuggestedEmergencyLogName(const LogEditor& ed) {
  return EmergencyLogName(ed.Session.StnNumber);
}

bool CanSaveCurrentLog(const LogEditor& ed) {
  return ed.HasItems() && !ed.Session.LogFile.empty() && ed.IsModified();
}

// --- Saves that did not finish -------------------------------------------------------------

std::optional<EditorMessage> ResolveInterruptedSave(const LogEditor& ed, const std::string& file,
                                                    bool restore) {
  // On failure the diagnostic entry gets the message on one line, with LF removed and CR turned
  // into a space. The returned error keeps the original text.
  const std::string copy = InterruptedSaveCopyName(file);
  std::string message;
  const bool ok = restore ? RestoreInterruptedSave(file, message)
                          : DiscardInterruptedSave(file, message);
  if (!ok) {
    std::string line = StripChars(message, "\n");
    std::replace(line.begin(), line.end(), '\r', ' ');
    Entry(ed, "pSaveLogFile", " " + line);
    return EditorMessage{MessageKind::Error, message};
  }
  Entry(ed, "pSaveLogFile",
        restore ? " Log put back from the copy of an unfinished save. [ " + file + " ] Copy: " + copy
                : " Copy of an unfinished save deleted; log kept as it is. [ " + file +
                      " ] Copy: " + copy);
  return std::nullopt;
}

}  // namespace tolvane
