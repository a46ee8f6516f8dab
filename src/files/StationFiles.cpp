/*
 * Builds the names of a station's day files from a log folder, a day and a two-character station
 * suffix, and reads the day back out of such names. On top of that sit the picker routines.
 * ScanStationFolder lists the folder once into a ScanList. FindScanDay, ScanDayMarks,
 * PickerOkCheck, PickerKindCheck and PickerSearchInfo then read that list, so a scan must be made,
 * for the same station and mode, before any of them is asked. PickerStation values are taken from
 * Station records with their paths resolved by StationPath.
 */
#include "files/StationFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "files/FileKind.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The caller must already have checked that both characters are digits: nothing here checks bounds
// or the characters. For example, "03" at 0 gives 3.
int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// For example, folder "/logs", number "1" and 2 March 2026 give "/logs/030226S1.LOG" (or the entry
// differing only in letter case).
std::string BuildDayFile(const std::string& logFolder, std::string_view stationNumber,
                         DateTime date, const char* ext) {
  return ResolveFileCase(StationFolder(logFolder) + DayPart(date) +
                         StationSuffix(stationNumber) + ext);
}

// "mm/dd/yyyy" or "mm/dd/yy" of a day.
std::string DayText(DateTime date, bool fullYear) {
  return FormatDateTime(fullYear ? "mm/dd/yyyy" : "mm/dd/yy", date);
}

}  // namespace

std::string StationSuffix(std::string_view stationNumber) {
  // For example, " 7 " gives "S7", "123" gives "12" and "   " gives "ZZ".
  const std::string number = Trim(stationNumber);
  if (number.empty()) return "ZZ";
  if (number.size() == 1) return "S" + number;
  return number.substr(0, 2);
}

std::string DayPart(DateTime date) { return FormatDateTime("mmddyy", date); }

bool DayPartToDate(std::string_view text, DateTime& date) {
  // Set first so that every false return leaves `date` at 0, which FileNameDate relies on.
  date = 0;
  if (text.size() < 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  const int month = TwoDigits(text, 0);
  const int day = TwoDigits(text, 2);
  const int yy = TwoDigits(text, 4);
  // Fixed pivot: "49" is 2049, "50" is 1950.
  const int year = yy < 50 ? 2000 + yy : 1900 + yy;
  if (!IsValidDate(year, month, day)) return false;
  date = EncodeDate(year, month, day);
  return true;
}

DateTime FileNameDate(std::string_view fileName) {
  DateTime date = 0;
  // The result is ignored: on failure `date` is already 0.
  DayPartToDate(fileName, date);
  return date;
}

std::string StationFolder(const std::string& logFolder) {
  // An empty folder is kept empty, so BuildDayFile yields a bare name without a delimiter in
  // front.
  if (logFolder.empty()) return logFolder;
  return IncludeTrailingPathDelimiter(logFolder);
}

std::string LogFileName(const std::string& logFolder, std::string_view stationNumber,
                        DateTime date) {
  return BuildDayFile(logFolder, stationNumber, date, ".LOG");
}

std::string AdtFileName(const std::string& logFolder, std::string_view stationNumber,
                        DateTime date) {
  return BuildDayFile(logFolder, stationNumber, date, ".ADT");
}

std::string ModFileName(const std::string& logPath) {
  return ResolveFileCase(ChangeFileExt(logPath, ".MOD"));
}

bool FileExistsAnyCase(const std::string& path) { return FileExists(ResolveFileCase(path)); }

std::string EmergencyLogName(std::string_view stationSuffix) {
  if (stationSuffix.empty()) return "eml_S1.log";
  return "eml_" + std::string(stationSuffix) + ".log";
}

std::string SuffixOfFileName(const std::string& path) {
  const std::string name = ExtractFileName(path);
  const std::string bare = ChangeFileExt(name, "");
  // For example, "/x/eml_S1.log" gives bare "eml_S1" and then "S1". A bare name of two characters
  // or fewer is returned whole.
  return bare.size() <= 2 ? bare : bare.substr(bare.size() - 2);
}

// ---------------------------------------------------------------------------

PickerStation PickerStationFromRecord(const Station& station) {
  PickerStation st;
  st.GUID = station.GUID;
  st.Name = station.Name;
  st.CallLetters = station.CallLetters;
  st.Number = station.Number;
  st.LogFolder = StationPath(station.LogPath);
  st.UseInventory = station.UseInventory;
  st.InventoryFile = StationPath(station.InventoryFile);
  return st;
}

std::vector<PickerStation> PickerStations(const StationList* list) {
  std::vector<PickerStation> out;
  if (list == nullptr) return out;
  for (const Station& station : *list) out.push_back(PickerStationFromRecord(station));
  return out;
}

std::string LogFileName(const Station& station, DateTime date) {
  return LogFileName(StationPath(station.LogPath), station.Number, date);
}

std::string AdtFileName(const Station& station, DateTime date) {
  return AdtFileName(StationPath(station.LogPath), station.Number, date);
}

std::string PickerStationEntry(const PickerStation& station) {
  return station.Name + " ( " + station.CallLetters + " )";
}

int PickerInitialIndex(const std::vector<PickerStation>& stations, std::string_view guid) {
  // An empty guid skips the search. A guid that is not found falls back to the first station.
  if (!guid.empty()) {
    for (std::size_t i = 0; i < stations.size(); ++i) {
      if (stations[i].GUID == guid) return static_cast<int>(i);
    }
  }
  return stations.empty() ? -1 : 0;
}

std::string ScanPattern(OpenMode mode, std::string_view stationSuffix) {
  // The six '?' only match any six characters: a matched name may still get Date 0 in the scan.
  return "??????" + std::string(stationSuffix) + (mode == omAudit ? ".ADT" : ".LOG");
}

// omAudit and omLogInventory also look for ".MOD", but ScanDayMarks labels a companion only in
// omLog and omLogAudit.
const char* CompanionExt(OpenMode mode) { return mode == omLogAudit ? ".ADT" : ".MOD"; }

ScanList ScanStationFolder(const std::string& logFolder, std::string_view stationNumber,
                            OpenMode mode) {
  ScanList scan;
  if (logFolder.empty()) return scan;
  // One listing serves both the pattern and the companion look-ups; names are
  // compared without regard to letter case.
  const std::vector<std::string> all = ListFiles(logFolder, "*");
  std::set<std::string> upperNames;
  // Upper-cased names let the companion test ignore letter case. For example, "030226s1.log" in
  // omLog finds "030226S1.mod".
  for (const std::string& name : all) upperNames.insert(UpperCase(name));
  const std::string pattern = ScanPattern(mode, StationSuffix(stationNumber));
  const char* companionExt = CompanionExt(mode);
  for (const std::string& name : all) {
    if (!MatchesMask(name, pattern)) continue;
    ScanItem item;
    item.FileName = name;
    item.Date = FileNameDate(name);
    item.Companion = upperNames.count(UpperCase(ChangeFileExt(name, companionExt))) > 0;
    scan.push_back(std::move(item));
  }
  // Newest first. Names with date 0 sort last, and the stable sort keeps the listing order among
  // equal dates.
  std::stable_sort(scan.begin(), scan.end(),
                   [](const ScanItem& a, const ScanItem& b) { return a.Date > b.Date; });
  return scan;
}

int StationIndexOfDayFile(const StationList* list, const std::string& path, DateTime& date) {
  const std::string name = ExtractFileName(path);
  date = FileNameDate(name);
  // `date` is set even when -1 is returned. A name shorter than 8 characters has no suffix at
  // characters 7-8.
  if (list == nullptr || name.size() < 8) return -1;
  const std::string dir = ExtractFileDir(path);
  const std::string folder = dir.empty() ? std::string(".") : dir;
  const std::string suffix = name.substr(6, 2);
  for (int i = 0; i < list->Count(); ++i) {
    const PickerStation st = PickerStationFromRecord(list->At(i));
    // Records with an empty log folder are skipped, since they can name no folder.
    if (!SameText(StationSuffix(st.Number), suffix) || st.LogFolder.empty()) continue;
    // The same folder, however it is written (relative, with a trailing
    // delimiter, through a link).
    std::error_code ec;
    // With an error_code, a missing or unreadable folder makes `equivalent` report no match
    // instead of throwing.
    if (std::filesystem::equivalent(st.LogFolder, folder, ec) && !ec) return i;
  }
  return -1;
}

const ScanItem* FindScanDay(const ScanList& scan, DateTime date) {
  // Only whole days are compared: the time of day is dropped on both sides.
  const double day = std::floor(date);
  if (day == 0) return nullptr;  // date 0 stands for names that are no day
  for (const ScanItem& item : scan) {
    if (item.Date != 0 && std::floor(item.Date) == day) return &item;
  }
  return nullptr;
}

std::string NoFilesFoundText(OpenMode mode, const std::string& stationEntry) {
  const char* word = mode == omAudit ? "audit" : "log";
  return std::string("No ") + word + " files were found for " + stationEntry + ".\r\nIf " + word +
         " files are on a network drive, make sure you are logged in.";
}

DayMarks ScanDayMarks(OpenMode mode, const ScanItem& item) {
  DayMarks marks;
  marks.Label = mode == omAudit ? "ADT" : "LOG";
  if (item.Companion) {
    if (mode == omLog) marks.CompanionLabel = "MOD";
    if (mode == omLogAudit) marks.CompanionLabel = "ADT";
  }
  // In omLogAudit the check mark means the audit exists; in other modes every scanned day is
  // checked.
  marks.Check = mode == omLogAudit ? item.Companion : true;
  return marks;
}

namespace {

PickerResult Refuse(std::string text, PickerMsgKind kind = PickerMsgKind::Information) {
  PickerResult r;
  r.Ok = false;
  r.Message = std::move(text);
  r.Kind = kind;
  return r;
}

PickerResult NoStation() {
  PickerResult r = Refuse("You must select a station.");
  r.FocusStation = true;
  return r;
}

}  // namespace

PickerResult PickerOkCheck(const PickerStation* station, OpenMode mode, bool requireFile,
                            DateTime date, const ScanList& scan) {
  // With no station, the result also asks for focus on the station list.
  if (station == nullptr) return NoStation();
  const bool found = FindScanDay(scan, date) != nullptr;
  switch (mode) {
    case omLog:
    case omAudit:
      // `requireFile` matters only here: the two combined modes always need the log in the scan.
      if (requireFile && !found) {
        return Refuse(std::string("There is no ") + (mode == omAudit ? "audit" : "log") +
                      " for " + DayText(date, true) + ".\r\nSelect another date.");
      }
      break;
    case omLogInventory:
      // These two messages give the day with a two-digit year, unlike the require-file message
      // above.
      if (!found) return Refuse("There is no log for " + DayText(date, false));
      if (!station->UseInventory) {
        return Refuse("There is no inventory defined for station " + station->Name);
      }
      // An empty path names no file at all, so it cannot exist.
      if (station->InventoryFile.empty() || !FileExistsAnyCase(station->InventoryFile)) {
        return Refuse("The inventory file " + station->InventoryFile + " does not exist.",
                      PickerMsgKind::Warning);
      }
      break;
    case omLogAudit:
      if (!found) return Refuse("There is no log for " + DayText(date, false));
      // The audit is looked for on disk, not in the scan, which in this mode lists logs.
      if (!FileExists(AdtFileName(station->LogFolder, station->Number, date))) {
        return Refuse("No audit file exists for " + DayText(date, false));
      }
      break;
  }
  // A default PickerResult is Ok with no message.
  return PickerResult{};
}

PickerResult PickerKindCheck(const PickerStation& station, OpenMode mode, DateTime date,
                              const ScanList& scan) {
  std::vector<std::pair<std::string, FileKind>> files;
  const ScanItem* day = FindScanDay(scan, date);
  // The scan has the day's file as it is named in the folder.
  const std::string scanned = day != nullptr ? JoinPath(station.LogFolder, day->FileName) : "";
  switch (mode) {
    case omLog:
      files.emplace_back(scanned, FileKind::fkLog);
      break;
    case omAudit:
      files.emplace_back(scanned, FileKind::fkAudit);
      break;
    case omLogInventory:
      files.emplace_back(scanned, FileKind::fkLog);
      if (station.UseInventory && !station.InventoryFile.empty()) {
        // The inventory is added only when set up and named. Its absence is left to PickerOkCheck.
        files.emplace_back(ResolveFileCase(station.InventoryFile), FileKind::fkInventory);
      }
      break;
    case omLogAudit:
      files.emplace_back(scanned, FileKind::fkLog);
      files.emplace_back(AdtFileName(station.LogFolder, station.Number, date), FileKind::fkAudit);
      break;
  }
  // Files are tested in the order added, log first; the first that does not fit ends the check
  // with its reason.
  for (const auto& [path, kind] : files) {
    // Missing files are not refused here: their loaders report them.
    if (path.empty() || !FileExists(path)) continue;
    std::string reason;
    if (!FileKindFitsFile(path, kind, reason)) {
      return Refuse("The file " + path + " " + reason + ".", PickerMsgKind::Warning);
    }
  }
  return PickerResult{};
}

PickerResult PickerSearchInfo(const PickerStation* station, OpenMode mode,
                               const ScanList& scan, std::vector<std::string>& lines) {
  lines.clear();
  if (station == nullptr) return NoStation();
  const std::string entry = PickerStationEntry(*station);
  // The count covers the whole scan, not only the month shown.
  lines.push_back(std::to_string(scan.size()) +
                  (mode == omAudit ? " audit files for " : " log files for ") + entry);
  lines.push_back("Source Folder: " + station->LogFolder);
  // The column heading follows CompanionExt: "Adt" in omLogAudit, "Mod" in every other mode.
  lines.push_back(mode == omLogAudit ? "Date\tAdt File" : "Date\tMod File");
  lines.push_back("----\t--------");
  for (const ScanItem& item : scan) {
    lines.push_back(DayText(item.Date, true) + "\t" + (item.Companion ? "Yes" : "---"));
  }
  return PickerResult{};
}

}  // namespace tolvane
