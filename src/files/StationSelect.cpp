/*
 * Builds a station's selection for one day from the settings file's station list: its folders
 * resolved against the settings file, plus its log and audit file paths for that date.
 * SelectStation picks one station by name and SelectAllStations returns them all in the settings
 * file's order. Both read the list through LoadStationsInfo and build each entry with
 * StationFromRecord, which passes it to StationOnDay for the date-dependent paths. On failure each
 * returns false with a message and cleared outputs.
 */
#include "files/StationSelect.h"

#include <algorithm>
#include <iterator>

#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

// Joins the names as "A", "B" for the ambiguity message; no indexes give an empty text.
std::string ListNames(const StationList& list, const std::vector<int>& indexes) {
  std::string text;
  for (int i : indexes) {
    if (!text.empty()) text += ", ";
    text.append(1, '"').append(list.At(i).Name).append(1, '"');
  }
  return text;
}

}  // namespace

bool SelectStation(const std::string& settingsFile, const std::string& name, DateTime date,
                    StationSelection& station, std::string& message,
                    StationSelectError& error) {
  // Outputs are reset first, so a failure never leaves an earlier selection behind.
  station = StationSelection{};
  message.clear();
  error = StationSelectError::None;
  if (!FileExists(settingsFile)) {
    error = StationSelectError::SettingsUnreadable;
    message = "Settings file not found: " + settingsFile;
    return false;
  }
  StationList list;
  std::string loadMessage;
  if (!LoadStationsInfo(&list, settingsFile, kStationsSection, false, loadMessage)) {
    error = StationSelectError::SettingsUnreadable;
    message = "Unable to read the settings file " + settingsFile + ": " + loadMessage;
    return false;
  }

  // Three match lists: same name ignoring case, same name with case, and names starting with
  // `name` ignoring case.
  std::vector<int> exact, exactCase, prefix;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& stn = list.At(i).Name;
    if (SameText(stn, name)) {
      exact.push_back(i);
      if (stn == name) exactCase.push_back(i);
    }
    if (StartsWithText(stn, name)) prefix.push_back(i);
  }
  // Order of choice: one case-ignoring match wins outright. Several that differ only in case are
  // settled by a single exact-case match; otherwise they are ambiguous. Prefixes are tried only
  // when there is no full-name match. Example: stations "Kaaa" and "KAAA" with name "KAAA" pick
  // "KAAA", while "kaaa" is ambiguous.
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

  station = StationFromRecord(list.At(found), settingsFile, date);
  return true;
}

StationSelection StationFromRecord(const Station& rec, const std::string& settingsFile,
                                   DateTime date) {
  StationSelection station;
  station.GUID = rec.GUID;
  station.Name = rec.Name;
  station.CallLetters = rec.CallLetters;
  station.StationNumber = rec.Number;
  station.LogFolder = StationPath(rec.LogPath, settingsFile);
  station.UseInventory = rec.UseInventory;
  station.InventoryFile = StationPath(rec.InventoryFile, settingsFile);
  station.ZoneKey = rec.TimeZoneName;
  station.ZoneText = rec.TimeZoneText;
  station.ObserveDST = rec.ObserveDST;
  // Case is resolved only for a set inventory path; an empty one stays empty.
  if (!station.InventoryFile.empty()) station.InventoryFile = ResolveFileCase(station.InventoryFile);
  return StationOnDay(station, date);
}

StationSelection StationOnDay(const StationSelection& station, DateTime date) {
  StationSelection day = station;
  // Only the day part of `date` is kept, so both paths depend on the day alone.
  day.Date = static_cast<DateTime>(DateOf(date));
  day.LogPath = LogFileName(day.LogFolder, day.StationNumber, day.Date);
  day.AuditPath = AdtFileName(day.LogFolder, day.StationNumber, day.Date);
  return day;
}

bool SelectAllStations(const std::string& settingsFile, DateTime date,
                       std::vector<StationSelection>& stations, std::string& message) {
  stations.clear();
  message.clear();
  if (!FileExists(settingsFile)) {
    message = "Settings file not found: " + settingsFile;
    return false;
  }
  StationList list;
  std::string loadMessage;
  if (!LoadStationsInfo(&list, settingsFile, kStationsSection, false, loadMessage)) {
    message = "Unable to read the settings file " + settingsFile + ": " + loadMessage;
    return false;
  }
  // The list is kept sorted by name; the stations go in the file's order,
  // the order of their numbers there.
  MemIniFile ini(settingsFile);
  // A negative or missing Count counts as no numbered entries.
  const int count = std::max(ini.ReadInteger(kStationsSection, "Count", 0), 0);
  const std::vector<std::string> stems(std::begin(kStationKeyStems), std::end(kStationKeyStems));
  const std::vector<int> numbers = NumberedKeyIndexes(
      ini, kStationsSection, stems, count,
      [](const std::string& stem, int i) { return StationKey(stem.c_str(), i); });
  // Marks list entries already placed, so two identical file entries take two distinct list
  // entries and none is added twice.
  std::vector<char> taken(static_cast<std::size_t>(list.Count()), 0);
  const auto text = [&ini](int column, int number, const char* def) {
    return ini.ReadString(kStationsSection, StationKey(kStationKeyStems[column], number), def);
  };
  for (int number : numbers) {
    // Missing keys read as the same defaults each time, and the entry must equal a list station in
    // GUID, name, number and log path.
    const std::string guid = text(kStnGUID, number, kNullGuid);
    const std::string name = text(kStnName, number, kUnknownStation);
    const std::string stationNumber = text(kStnNumber, number, "");
    const std::string logPath = text(kStnLogPath, number, "");
    for (int i = 0; i < list.Count(); ++i) {
      const Station& rec = list.At(i);
      if (taken[static_cast<std::size_t>(i)] || rec.GUID != guid || rec.Name != name ||
          rec.Number != stationNumber || rec.LogPath != logPath) {
        continue;
      }
      taken[static_cast<std::size_t>(i)] = 1;
      stations.push_back(StationFromRecord(rec, settingsFile, date));
      break;
    }
  }
  // Whatever could not be placed (not expected) follows in the list's order.
  for (int i = 0; i < list.Count(); ++i) {
    if (!taken[static_cast<std::size_t>(i)]) {
      stations.push_back(StationFromRecord(list.At(i), settingsFile, date));
    }
  }
  return true;
}

}  // namespace tolvane
