/*
 * Resolves a station name typed by the user against the station list of a settings file and fills
 * a StationSelection for one day. SelectStation and SelectAllStations both load the list with
 * LoadStationsInfo and turn records into selections through StationFromRecord. StationFromRecord
 * resolves the record's paths against the settings file's folder. StationOnDay then adds the day's
 * log and audit file paths, and can be called again to move an existing selection to another date.
 */
#include "settings/StationSelect.h"

#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

// Builds the station list for the ambiguity messages, each name quoted and comma-separated, for
// example "KABC", "KABX".
std::string ListNames(const DataTable& list, const std::vector<int>& indexes) {
  std::string text;
  for (int i : indexes) {
    if (!text.empty()) text += ", ";
    text.append(1, '"').append(list.GetRecord(i).Text(kStnName)).append(1, '"');
  }
  return text;
}

}  // namespace

bool SelectStation(const std::string& settingsFile, const std::string& name, DateTime date,
                    StationSelection& station, std::string& message,
                    StationSelectError& error) {
  // All outputs are reset first, so every failing return leaves an empty selection.
  station = StationSelection{};
  message.clear();
  error = StationSelectError::None;
  // A missing file gets its own message, but both it and an unreadable file report
  // SettingsUnreadable.
  if (!FileExists(settingsFile)) {
    error = StationSelectError::SettingsUnreadable;
    message = "Settings file not found: " + settingsFile;
    return false;
  }
  DataTable list;
  std::string loadMessage;
  if (!LoadStationsInfo(&list, settingsFile, kStationsSection, false, loadMessage)) {
    error = StationSelectError::SettingsUnreadable;
    message = "Unable to read the settings file " + settingsFile + ": " + loadMessage;
    return false;
  }

  // exact collects names that SameText matches, exactCase the byte-identical ones among them, and
  // prefix those StartsWithText matches.
  std::vector<int> exact, exactCase, prefix;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string stn = list.GetRecord(i).Text(kStnName);
    if (SameText(stn, name)) {
      exact.push_back(i);
      if (stn == name) exactCase.push_back(i);
    }
    if (StartsWithText(stn, name)) prefix.push_back(i);
  }
  // Precedence: one exact match, then one byte-identical match, then ambiguity among exact
  // matches, then a unique prefix. Prefix matches are never tried while any exact match exists.
  int found = -1;
  if (exact.size() == 1) {
    found = exact[0];
  } else if (exactCase.size() == 1) {
    found = exactCase[0];
  } else if (exact.size() > 1) {
    error = StationSelectError::AmbiguousStation;
    message = "Station name \"" + name + "\" is ambiguous: " + ListNames(list, exact) + ".";
    return false;
  } else if (prefix.size() == 1 && !name.empty()) {
    found = prefix[0];
  } else if (prefix.size() > 1 && !name.empty()) {
    error = StationSelectError::AmbiguousStation;
    message = "Station name \"" + name + "\" is ambiguous: " + ListNames(list, prefix) + ".";
    return false;
  }
  if (found < 0) {
    error = StationSelectError::UnknownStation;
    message = "Unknown station \"" + name + "\".";
    return false;
  }

  station = StationFromRecord(list.GetRecord(found), settingsFile, date);
  return true;
}

StationSelection StationFromRecord(const DataRecord& rec, const std::string& settingsFile,
                                   DateTime date) {
  StationSelection station;
  station.GUID = rec.Text(kStnGUID);
  station.Name = rec.Text(kStnName);
  station.CallLetters = rec.Text(kStnCallLetters);
  station.StationNumber = rec.Text(kStnNumber);
  station.LogFolder = StationPath(rec.Text(kStnLogPath), settingsFile);
  station.UseInventory = rec.Bool(kStnUseInv);
  station.InventoryFile = StationPath(rec.Text(kStnInvFile), settingsFile);
  station.ZoneKey = rec.Text(kStnTimeZoneName);
  station.ZoneText = rec.Text(kStnTimeZoneText);
  station.ObserveDST = rec.Bool(kStnObserveDST);
  if (!station.InventoryFile.empty()) station.InventoryFile = ResolveFileCase(station.InventoryFile);
  return StationOnDay(station, date);
}

StationSelection StationOnDay(const StationSelection& station, DateTime date) {
  StationSelection day = station;
  day.Date = static_cast<DateTime>(DateOf(date));
  // Both paths come from the station's folder, its station number and the day, so a selection
  // reused for another date must go through StationOnDay again.
  day.LogPath = LogFileName(day.LogFolder, day.StationNumber, day.Date);
  day.AuditPath = AdtFileName(day.LogFolder, day.StationNumber, day.Date);
  return day;
}

bool SelectAllStations(const std::string& settingsFile, DateTime date,
                       std::vector<StationSelection>& stations, std::string& message) {
  stations.clear();
  message.clear();
  // Fails on the same two conditions as SelectStation, but only a message is given, with no error
  // code.
  if (!FileExists(settingsFile)) {
    message = "Settings file not found: " + settingsFile;
    return false;
  }
  DataTable list;
  std::string loadMessage;
  if (!LoadStationsInfo(&list, settingsFile, kStationsSection, false, loadMessage)) {
    message = "Unable to read the settings file " + settingsFile + ": " + loadMessage;
    return false;
  }
  // Every record is converted in list order, with no filtering or matching.
  for (int i = 0; i < list.Count(); ++i) {
    stations.push_back(StationFromRecord(list.GetRecord(i), settingsFile, date));
  }
  return true;
}

}  // namespace tolvane
