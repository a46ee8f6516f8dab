// Choosing a station's day without the picker: a station of the settings
// file named by its name (exact, else a unique prefix; case ignored) and a
// date give the day's file paths and the station's zone and inventory.
#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace tolvane {

struct Station;

enum class StationSelectError {
  None,
  SettingsUnreadable,  // the settings file is missing or cannot be read
  UnknownStation,      // no station has that name or begins with it
  AmbiguousStation,    // several stations begin with it
};

struct StationSelection {
  // The station record.
  std::string GUID;
  std::string Name;
  std::string CallLetters;
  std::string StationNumber;
  std::string LogFolder;       // relative paths read from the settings file's folder
  bool UseInventory = false;
  std::string InventoryFile;   // likewise
  std::string ZoneKey;
  std::string ZoneText;
  bool ObserveDST = false;
  // The day.
  DateTime Date = 0;
  std::string LogPath;    // folder + "mmddyy" + suffix + ".LOG" (letter case resolved)
  std::string AuditPath;  // folder + "mmddyy" + suffix + ".ADT" (letter case resolved)
};

// Finds station `name` in the "Stations" section of `settingsFile`: the
// station whose name equals it (case ignored; among several such, the one
// equal in case too), else the only station whose name begins with it. False
// with a message naming the station (and, when ambiguous, the candidates) and
// the kind of failure in `error`.
bool SelectStation(const std::string& settingsFile, const std::string& name, DateTime date,
                    StationSelection& station, std::string& message,
                    StationSelectError& error);

// Every station of the "Stations" section of `settingsFile`, in the file's
// order, with its files for `date`. False with a message when the settings
// file is missing or cannot be read.
bool SelectAllStations(const std::string& settingsFile, DateTime date,
                       std::vector<StationSelection>& stations, std::string& message);

// The same station with the files of another day.
StationSelection StationOnDay(const StationSelection& station, DateTime date);

// A station record of the settings file `settingsFile` (relative paths are
// read from its folder) with its files for `date`.
StationSelection StationFromRecord(const Station& record, const std::string& settingsFile,
                                   DateTime date);

}  // namespace tolvane
