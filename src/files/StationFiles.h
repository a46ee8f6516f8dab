// File names of a station and day, the names of emergency logs and log
// templates, the file dialogs' filters, and the core of the station/date picker:
// the scan of a station's folder, the OK checks and the search information.
// The picker window itself only shows what these routines return.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace tolvane {

struct Station;
class StationList;

// ---------------------------------------------------------------------------
// Naming rules

// Two-character station part of every file name, from the station number
// (surrounding blanks removed): empty gives "ZZ", one character c gives "S" + c,
// otherwise the first two characters.
std::string StationSuffix(std::string_view stationNumber);

// "mmddyy" of a date.
std::string DayPart(DateTime date);
// Reads the first six characters of `text` as "mmddyy" (years 00-49 are
// 2000-2049, 50-99 are 1950-1999). False, with `date` = 0, when they are not
// six digits of a valid date.
bool DayPartToDate(std::string_view text, DateTime& date);
// The date of a file name's first six characters; 0 when they are not a valid
// day part (as for "Template.fmt").
DateTime FileNameDate(std::string_view fileName);

// The log folder with a trailing path delimiter (empty stays empty).
std::string StationFolder(const std::string& logFolder);

// folder + "mmddyy" + suffix + ".LOG" / ".ADT". When that exact path does not
// exist but the folder holds a name differing only in letter case, that entry
// is returned (the automation system's names ignore case).
std::string LogFileName(const std::string& logFolder, std::string_view stationNumber,
                        DateTime date);
std::string AdtFileName(const std::string& logFolder, std::string_view stationNumber,
                        DateTime date);
// The voice-track modification file of a log: its extension replaced by
// ".MOD" (resolved for letter case like the names above).
std::string ModFileName(const std::string& logPath);
// True when the file, or a name differing from it only in letter case, exists.
bool FileExistsAnyCase(const std::string& path);

// Emergency log name: "eml_" + station suffix + ".log"; "eml_S1.log" when the
// suffix is empty.
std::string EmergencyLogName(std::string_view stationSuffix);
// The station suffix of an emergency log's name: the last two characters of
// the name without folder and extension.
std::string SuffixOfFileName(const std::string& path);

inline constexpr const char* kTemplateSuggestedName = "Template.fmt";
inline constexpr const char* kTemplateDefaultExt = "fmt";
inline constexpr const char* kEmergencyDefaultExt = "log";

// Wildcards of the open dialogs.
inline constexpr const char* kLogFileMask = "??????S?.LOG";
inline constexpr const char* kInventoryFileMask = "CMINV??.DAT";
inline constexpr const char* kEmergencyLogMask = "EML_??.LOG";
inline constexpr const char* kTemplateFileMask = "*.FMT";

// Filter texts of the file dialogs ("description|mask|description|mask").
inline constexpr const char* kLogFileFilter =
    "ZOviviv/ZOZ/Zaduvav Log (??????S?.LOG)|??????S?.LOG|All Files|*.*";
inline constexpr const char* kInventoryFileFilter =
    "ZOviviv/ZOZ/Zaduvav Inventory (CMINV??.DAT)|CMINV??.DAT|All Files (*.*)|*.*";
inline constexpr const char* kEmergencyLogFilter =
    "ZOviviv Emgergency Log (EML_??.LOG)|EML_??.LOG|All Files|*.*";
inline constexpr const char* kTemplateFileFilter =
    "ZOviviv/ZOZ/Zaduvav Log Template (*.FMT)|*.FMT|All Files|*.*";

// ---------------------------------------------------------------------------
// The station/date picker

enum OpenMode : int { omLog = 0, omAudit = 1, omLogInventory = 2, omLogAudit = 3 };

inline constexpr const char* kPickerDefaultCaption = "Select Station and Log Date";
inline constexpr const char* kPickerBusyTitle = "Scanning Files";
inline constexpr const char* kPickerBusyText = "... Searching for matching documents ...";
inline constexpr const char* kPickerSearchInfoHint = "Double-Click for Log Search Info";

// What each caller sets: caption, mode, require-file flag, help topic (0: none),
// and whether the files of the chosen day are opened (then a file that is
// plainly of another kind is refused before the caller loads it).
struct OpenLogCall {
  const char* Caption;
  OpenMode Mode;
  bool RequireFile;
  int HelpTopic;
  bool OpensFiles = true;
};
inline constexpr OpenLogCall kPickEditLog{"EDIT LOG - Select Station and Log Date", omLog, false,
                                           19000};
inline constexpr OpenLogCall kPickNewLog{"NEW LOG - Select Station and Log Date", omLog, false,
                                          19000, false};
inline constexpr OpenLogCall kPickSaveLogAs{"SAVE LOG AS - Select Station and Log Date", omLog,
                                             false, 19016, false};
inline constexpr OpenLogCall kPickValidateLog{"VALIDATE LOG - Select Station and Log Date",
                                               omLogInventory, true, 0};
inline constexpr OpenLogCall kPickAuditReport{"Audit Report - Select Station and Date", omAudit,
                                               true, 16000};
inline constexpr OpenLogCall kPickReconcile{"Log Reconcile - Select Station and Date",
                                             omLogAudit, true, 21024};

// The station values the picker uses.
struct PickerStation {
  std::string GUID;
  std::string Name;
  std::string CallLetters;
  std::string Number;
  std::string LogFolder;
  bool UseInventory = false;
  std::string InventoryFile;
};

// A station's values, and those of a whole list; relative folders and files
// are read from the settings file's folder (StationPath).
PickerStation PickerStationFromRecord(const Station& station);
std::vector<PickerStation> PickerStations(const StationList* list);
// The day files of a station (its folder resolved likewise).
std::string LogFileName(const Station& station, DateTime date);
std::string AdtFileName(const Station& station, DateTime date);

// The station of a day file given by its path ("030226S1.ADT" in a station's
// log folder): the first record of `list` whose log folder (resolved) is the
// file's folder and whose station suffix is the name's characters 7-8
// (letter case ignored). -1 when none. `date` receives the name's day (0
// when the name has no day part).
int StationIndexOfDayFile(const StationList* list, const std::string& path, DateTime& date);

// The drop-down text of a station: name + " ( " + call letters + " )".
std::string PickerStationEntry(const PickerStation& station);
// Index of the station to select first: the one with `guid`, else 0 when the
// list is not empty, else -1.
int PickerInitialIndex(const std::vector<PickerStation>& stations, std::string_view guid);

// One found day of the scan.
struct ScanItem {
  DateTime Date = 0;      // from the name's first six characters; 0 when not a day
  bool Companion = false;  // the mode's companion file exists beside it
  std::string FileName;    // the name as found in the folder
};
using ScanList = std::vector<ScanItem>;

// "??????" + suffix + ".LOG" (".ADT" in omAudit).
std::string ScanPattern(OpenMode mode, std::string_view stationSuffix);
// Extension of the companion looked up beside each found file: ".ADT" in
// omLogAudit, ".MOD" otherwise.
const char* CompanionExt(OpenMode mode);

// Lists the files of the station's folder matching the mode's pattern (letter
// case ignored), with their dates and companion flags, newest first. A folder
// that does not exist or cannot be listed gives an empty list.
ScanList ScanStationFolder(const std::string& logFolder, std::string_view stationNumber,
                            OpenMode mode);
// The scan entry of a day (whole days compared); nullptr when none.
const ScanItem* FindScanDay(const ScanList& scan, DateTime date);

// The warning after a station change whose scan found nothing.
std::string NoFilesFoundText(OpenMode mode, const std::string& stationEntry);

// Calendar labels of a scanned day of the shown month.
struct DayMarks {
  std::string Label;           // bottom centre, green: "ADT" (omAudit) or "LOG"
  std::string CompanionLabel;  // right, red: "MOD" (omLog) / "ADT" (omLogAudit) when present
  bool Check = false;          // check mark near the top left
};
DayMarks ScanDayMarks(OpenMode mode, const ScanItem& item);

enum class PickerMsgKind { Information, Warning };

// The outcome of pressing OK or asking for the search information.
struct PickerResult {
  bool Ok = true;
  std::string Message;  // shown in a message box when not Ok
  PickerMsgKind Kind = PickerMsgKind::Information;
  bool FocusStation = false;  // the station list gets the focus
};

// The OK tests of the picker. `station` is nullptr when none is selected.
PickerResult PickerOkCheck(const PickerStation* station, OpenMode mode, bool requireFile,
                            DateTime date, const ScanList& scan);

// The kind test of the files the mode opens for the chosen day (the log; the
// audit; the log and the inventory; the log and the audit), those that exist:
// not Ok, with a warning naming the file and saying what it is not, when one
// is plainly another kind of file (FileKind.h). Damaged files of the right
// kind pass: their loaders deal with them.
PickerResult PickerKindCheck(const PickerStation& station, OpenMode mode, DateTime date,
                              const ScanList& scan);

// The lines of the search-information list; without a station, not Ok with
// "You must select a station.".
PickerResult PickerSearchInfo(const PickerStation* station, OpenMode mode,
                               const ScanList& scan, std::vector<std::string>& lines);

}  // namespace tolvane
