#include "files/StationSelect.h"

#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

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

  std::vector<int> exact, exactCase, prefix;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& stn = list.At(i).Name;
    if (SameText(stn, name)) {
      exact.push_back(i);
      if (stn == name) exactCase.push_back(i);
    }
    if (StartsWithText(stn, name)) prefix.push_back(i);
  }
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

  const Station& rec = list.At(found);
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
  station.Date = DateOf(date);
  station.LogPath = LogFileName(station.LogFolder, station.StationNumber, station.Date);
  station.AuditPath = AdtFileName(station.LogFolder, station.StationNumber, station.Date);
  if (!station.InventoryFile.empty()) station.InventoryFile = ResolveFileCase(station.InventoryFile);
  return true;
}

}  // namespace tolvane
