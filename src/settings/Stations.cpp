#include "settings/Stations.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>

#include "diagnostics/DiagnosticLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/IniFile.h"

namespace tolvane {

const char* const kStationKeyStems[kStationColumnCount] = {
    "StnGUID_", "StnName_", "StnID_",        "StnNo_",        "LogPath_",
    "UseInv_",  "InvFile_", "TimeZoneName_", "TimeZoneText_", "ObserveDST_"};

const char* const kStationCaptions[kStationColumnCount] = {"Station GUID",
                                                           "Station Name",
                                                           "Call Letters (XXXX-XX)",
                                                           "Station Number",
                                                           "Log Path",
                                                           "Use Inventory",
                                                           "Inventory File Name",
                                                           "Time Zone Name",
                                                           "Select Time Zone for this Station",
                                                           "Station Observes DST"};

std::unique_ptr<DataTable> StationList;
std::string DefaultStationName = kUnknownStation;
std::string DefaultStationGUID = kNullGuid;

namespace {

constexpr const char* kRoutine = "Tolvane";

void Entry(const std::string& text, int8_t level = 0) { WriteLogEntry(kRoutine, text, level); }

bool IsBoolColumn(int column) { return column == kStnUseInv || column == kStnObserveDST; }

// The numbers below `count` of the stations `section` holds keys for.
std::vector<int> StationNumbers(CustomIniFile& ini, const std::string& section, int count,
                                int& numbered) {
  const std::vector<std::string> stems(std::begin(kStationKeyStems), std::end(kStationKeyStems));
  return NumberedKeyIndexes(
      ini, section, stems, count,
      [](const std::string& stem, int i) { return StationKey(stem.c_str(), i); }, &numbered);
}

// The text for a count key that does not match the numbered entries.
std::string CountMismatchText(const std::string& routine, const std::string& section,
                              const std::string& key, int count, int numbered, std::size_t loaded,
                              const char* what) {
  return routine + ": \"" + key + "\" of section \"" + section + "\" is " +
         std::to_string(count) + ", but there are " + std::to_string(numbered) + " numbered " +
         what + "; " + std::to_string(loaded) + " loaded.";
}

// The ten keys of station `index` read from `ini`.
std::vector<DataValue> ReadStation(CustomIniFile& ini, const std::string& section, int index) {
  std::vector<DataValue> values(kStationColumnCount);
  for (int c = 0; c < kStationColumnCount; ++c) {
    const std::string key = StationKey(kStationKeyStems[c], index);
    if (IsBoolColumn(c)) {
      values[static_cast<std::size_t>(c)] = ini.ReadBool(section, key, false);
    } else {
      const char* def = c == kStnGUID ? kNullGuid : (c == kStnName ? kUnknownStation : "");
      values[static_cast<std::size_t>(c)] = ini.ReadString(section, key, def);
    }
  }
  return values;
}

// Replaces `section` of the copy with the list's keys. False with a message
// when a value cannot be stored.
bool WriteStations(MemIniFile& ini, const DataTable& list, const std::string& section,
                   std::string& message) {
  if (!ini.EraseSection(section, &message)) return false;
  if (list.Count() == 0) return true;
  if (!ini.WriteInteger(section, "Count", list.Count(), &message)) return false;
  for (int i = 0; i < list.Count(); ++i) {
    const DataRecord& rec = list.GetRecord(i);
    for (int c = 0; c < kStationColumnCount; ++c) {
      const std::string key = StationKey(kStationKeyStems[c], i);
      const bool ok = IsBoolColumn(c) ? ini.WriteBool(section, key, rec.Bool(c), &message)
                                      : ini.WriteString(section, key, rec.Text(c), &message);
      if (!ok) return false;
    }
  }
  return true;
}

}  // namespace

std::string StationKey(const char* stem, int index) { return StrFormat("%s%2.2d", stem, index); }

bool IsAbsoluteStationPath(const std::string& path) {
  if (path.empty()) return true;
  if (path[0] == '/' || path[0] == '\\') return true;
  const unsigned char drive = static_cast<unsigned char>(path[0]);
  return path.size() >= 2 && path[1] == ':' &&
         ((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'));
}

std::string StationPath(const std::string& path, const std::string& settingsFile) {
  if (IsAbsoluteStationPath(path)) return path;
  const std::string file = settingsFile.empty() ? SettingsFileName() : settingsFile;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(ExtractFileDir(file).empty()
                                                               ? std::string(".")
                                                               : ExtractFileDir(file),
                                                           ec);
  if (ec) folder = ExtractFileDir(file);
  std::string resolved = (folder / path).lexically_normal().string();
  // "folder/." names the folder itself.
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

void ReadDefaultStation(const std::string& file) {
  MemIniFile ini(file);
  DefaultStationName = ini.ReadString("General", "DefaultStation", kUnknownStation);
  DefaultStationGUID = ini.ReadGuid("General", "DefaultStationGUID", kNullGuid);
}

bool LoadStationsInfo(DataTable* list, const std::string& file, const std::string& section,
                       bool append, std::string& message) {
  message.clear();
  MemIniFile ini(file);
  if (!list) {
    Entry("pLoadStationsInfo: Stations info not loaded. Stations dataset not assigned.");
    message = "Stations dataset not assigned.";
    return false;
  }
  if (!ini.Loaded()) {
    // An unreadable file must not empty the list.
    message = ini.LoadError();
    Entry("pLoadStationsInfo: Stations info not loaded from " + file + ". " + message);
    return false;
  }
  int n = ini.ReadInteger(section, "Count", 0);
  if (n < 0) n = 0;
  // Only the stations the section holds are read: a "Count" far above them
  // would otherwise make thousands of millions of default stations.
  int numbered = 0;
  const std::vector<int> numbers = StationNumbers(ini, section, n, numbered);
  if (list->Count() > 0) {
    if (append) {
      Entry("pLoadStationsInfo: Appending station information from " + file + ".");
    } else {
      list->Clear();
      Entry("pLoadStationsInfo: Replacing station information from " + file + ".");
    }
  }
  for (int i : numbers) list->AddRecord(ReadStation(ini, section, i));
  if (!numbers.empty()) {
    list->SortBy(kStnName, 1);
    Entry("pLoadStationsInfo: Stations dataset loaded. [" + std::to_string(list->Count()) +
              " records]",
          3);
  }
  if (numbered != n || static_cast<int>(numbers.size()) != n) {
    message = CountMismatchText("pLoadStationsInfo", section, "Count", n, numbered, numbers.size(),
                                "stations");
    Entry(message);
  }
  return true;
}

bool LoadStationsInfo(const std::string& file, const std::string& section, bool append,
                       std::string& message) {
  return LoadStationsInfo(StationList.get(), file, section, append, message);
}

bool SaveStationsInfo(const DataTable* list, const std::string& file,
                       const std::string& section, std::string& message) {
  message.clear();
  if (!list) {
    Entry("pSaveStationsInfo: Unable to save data - storage module doesn't exist.");
    message = "Unable to save data - storage module doesn't exist.";
    return false;
  }
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    message = ini.LoadError();
    Entry("pSaveStationsInfo: Stations dataset not saved to " + file + ". " + message);
    return false;
  }
  if (!WriteStations(ini, *list, section, message) || !ini.UpdateFile(message)) {
    Entry("pSaveStationsInfo: Stations dataset not saved to " + file + ". " + message);
    return false;
  }
  if (list->Count() > 0) {
    Entry("pSaveStationsInfo: Stations dataset saved. [" + std::to_string(list->Count()) +
              " records]",
          3);
  }
  return true;
}

bool SaveStationsInfo(const std::string& file, const std::string& section, std::string& message) {
  return SaveStationsInfo(StationList.get(), file, section, message);
}

bool OldStationInfoExists(const std::string& file) {
  IniFile ini(file);
  return ini.ValueExists("General", "StnCount") && ini.SectionExists("1");
}

bool ConvertStationsInfo01(const std::string& file, std::string& message, bool removeOld) {
  message.clear();
  bool result = true;
  if (!StationList) StationList = std::make_unique<DataTable>();
  const auto started = std::chrono::steady_clock::now();
  MemIniFile ini(file);
  Entry("pConvertStationsInfo01: Converting V1 station info.");

  // Every change goes into the one copy and is written by one UpdateFile, so
  // the old layout is never removed without the new "Stations" section.
  bool changed = false;
  bool writeStations = false;
  if (!ini.Loaded()) {
    message = ini.LoadError();
    result = false;
  } else {
    int n = ini.ReadInteger("General", "StnCount", 0);
    if (n > 0) {
      // The station sections "1" to StnCount that the file holds; a count
      // that does not match them is reported, not followed.
      std::vector<int> olds;
      int numbered = 0;
      for (const std::string& name : ini.ReadSections()) {
        long long k = 0;
        if (name.empty() || name.size() > 9 || name[0] == '0' || !TryStrToInt(name, k) ||
            std::to_string(k) != name) {
          continue;
        }
        ++numbered;
        if (k >= 1 && k <= n) olds.push_back(static_cast<int>(k));
      }
      std::sort(olds.begin(), olds.end());
      olds.erase(std::unique(olds.begin(), olds.end()), olds.end());
      if (numbered != n || static_cast<int>(olds.size()) != n) {
        Entry(CountMismatchText("pConvertStationsInfo01", "General", "StnCount", n, numbered,
                                olds.size(), "station sections"));
      }
      StationList->Clear();
      for (int k : olds) {
        const std::string sec = std::to_string(k);
        StationList->AddRecord({NewGuidString(), ini.ReadString(sec, "StnName", kUnknownStation),
                                ini.ReadString(sec, "StnID", "XXXX-XX"),
                                ini.ReadString(sec, "StnNo", ""), ini.ReadString(sec, "LogPath", ""),
                                ini.ReadBool(sec, "UseInv", false), ini.ReadString(sec, "InvFile", ""),
                                ini.ReadString(sec, "TimeZoneName", ""),
                                ini.ReadString(sec, "TimeZoneText", ""),
                                ini.ReadBool(sec, "ObserveDST", false)});
      }
      if (removeOld) {
        Entry("pConvertStationsInfo01: Removing old station info.");
        for (int k : olds) ini.EraseSection(std::to_string(k));
        ini.DeleteKey("General", "StnCount");
      } else {
        Entry("pConvertStationsInfo01: Old station info not removed.");
      }
      changed = true;
    } else {
      if (ini.ValueExists("General", "StnCount")) {
        ini.DeleteKey("General", "StnCount");
        changed = true;
      }
      Entry("pConvertStationsInfo01: There's nothing to process.");
      message = "There's nothing to process.";
      result = false;
    }

    if (StationList->Count() > 0) {
      StationList->SortBy(kStnName, 1);
      const std::string name = ini.ReadString("General", "DefaultStation", "");
      if (name.empty()) {
        Entry("pConvertStationsInfo01: No Default Station, GUID not updated.");
      } else {
        const int found = StationList->FindValue(name, false, false, 0, kStnName);
        if (found < 0) {
          Entry("pConvertStationsInfo01: Could not locate GUID for Default Station " + name +
                ". GUID not updated.");
          message = "Could not locate GUID for Default Station " + name +
                    ". GUID not updated, you may need to reset your Default Station.";
          result = false;
        } else {
          const std::string guid = StationList->GetRecord(found).Text(kStnGUID);
          ini.WriteString("General", "DefaultStationGUID", guid);
          changed = true;
          Entry("pConvertStationsInfo01: Default Station GUID written. [" + guid + "]");
        }
      }
      std::string error;
      if (WriteStations(ini, *StationList, kStationsSection, error)) {
        writeStations = true;
        changed = true;
      } else {
        message = error;
        result = false;
        changed = false;  // nothing is removed when the stations cannot be stored
      }
    }
    if (changed) {
      std::string error;
      if (!ini.UpdateFile(error)) {
        Entry("pConvertStationsInfo01: Settings not written. " + error);
        message = error;
        result = false;
      } else if (writeStations) {
        Entry("pSaveStationsInfo: Stations dataset saved. [" +
                  std::to_string(StationList->Count()) + " records]",
              3);
      }
    }
  }

  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  Entry("pConvertStationsInfo01: Conversion complete. " + std::to_string(StationList->Count()) +
        " records converted in " +
        FormatDateTime("nn:ss.zzz", static_cast<double>(ms) / 86400000.0));
  return result;
}

std::vector<DataValue> NewStationValues(const TimeZoneList* zones) {
  std::vector<DataValue> values(kStationColumnCount);
  values[kStnGUID] = NewGuidString();
  values[kStnName] = std::string(kNewStationName);
  values[kStnUseInv] = false;
  values[kStnObserveDST] = false;
  if (zones) {
    const int i = LocalTimeZoneIndex(*zones);
    if (i >= 0) {
      values[kStnTimeZoneName] = (*zones)[static_cast<std::size_t>(i)].KeyName;
      values[kStnTimeZoneText] = (*zones)[static_cast<std::size_t>(i)].DisplayName;
    }
  }
  return values;
}

}  // namespace tolvane
