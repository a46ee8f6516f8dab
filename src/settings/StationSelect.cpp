#include "settings/StationSelect.h"

#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

std::string ListNames(const TGeneralDataSet& list, const std::vector<int>& indexes) {
  std::string text;
  for (int i : indexes) {
    if (!text.empty()) text += ", ";
    text.append(1, '"').append(list.GetRecord(i).Text(kStnName)).append(1, '"');
  }
  return text;
}

}  // namespace

bool fSelectStation(const std::string& settingsFile, const std::string& name, TDateTime date,
                    TStationSelection& station, std::string& message,
                    TStationSelectError& error) {
  station = TStationSelection{};
  message.clear();
  error = TStationSelectError::None;
  if (!FileExists(settingsFile)) {
    error = TStationSelectError::SettingsUnreadable;
    message = "Settings file not found: " + settingsFile;
    return false;
  }
  TGeneralDataSet list;
  std::string loadMessage;
  if (!pLoadStationsInfo(&list, settingsFile, kStationsSection, false, loadMessage)) {
    error = TStationSelectError::SettingsUnreadable;
    message = "Unable to read the settings file " + settingsFile + ": " + loadMessage;
    return false;
  }

  std::vector<int> exact, exactCase, prefix;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string stn = list.GetRecord(i).Text(kStnName);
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
    error = TStationSelectError::AmbiguousStation;
    message = "Station name \"" + name + "\" is ambiguous: " + ListNames(list, exact) + ".";
    return false;
  } else if (prefix.size() == 1 && !name.empty()) {
    found = prefix[0];
  } else if (prefix.size() > 1 && !name.empty()) {
    error = TStationSelectError::AmbiguousStation;
    message = "Station name \"" + name + "\" is ambiguous: " + ListNames(list, prefix) + ".";
    return false;
  }
  if (found < 0) {
    error = TStationSelectError::UnknownStation;
    message = "Unknown station \"" + name + "\".";
    return false;
  }

  const TGeneralDataRecord& rec = list.GetRecord(found);
  station.GUID = rec.Text(kStnGUID);
  station.Name = rec.Text(kStnName);
  station.CallLetters = rec.Text(kStnCallLetters);
  station.StationNumber = rec.Text(kStnNumber);
  station.LogFolder = fStationPath(rec.Text(kStnLogPath), settingsFile);
  station.UseInventory = rec.Bool(kStnUseInv);
  station.InventoryFile = fStationPath(rec.Text(kStnInvFile), settingsFile);
  station.ZoneKey = rec.Text(kStnTimeZoneName);
  station.ZoneText = rec.Text(kStnTimeZoneText);
  station.ObserveDST = rec.Bool(kStnObserveDST);
  station.Date = DateOf(date);
  station.LogPath = LogFileName(station.LogFolder, station.StationNumber, station.Date);
  station.AuditPath = AdtFileName(station.LogFolder, station.StationNumber, station.Date);
  if (!station.InventoryFile.empty()) station.InventoryFile = ResolveFileCase(station.InventoryFile);
  return true;
}

}  // namespace tolvane
