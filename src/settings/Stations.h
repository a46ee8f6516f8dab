// The station list: the station record's columns, the process-wide
// `StationList` and default station, loading and saving the list in any
// settings-format file (the settings file's "Stations" section, or a station
// exchange file ".stns"), and the one-time conversion of the first layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/DataTable.h"
#include "settings/TimeZones.h"

namespace tolvane {

// Columns of a station record.
enum StationColumn : int {
  kStnGUID = 0,          // text, GUID with braces
  kStnName = 1,          // display name; the list is kept sorted by it
  kStnCallLetters = 2,   // call letters
  kStnNumber = 3,        // station number of the file names
  kStnLogPath = 4,       // folder of the logs and audit files
  kStnUseInv = 5,        // Boolean: validate against an inventory file
  kStnInvFile = 6,       // path of the inventory file
  kStnTimeZoneName = 7,  // Windows key name of the station's zone
  kStnTimeZoneText = 8,  // the zone's display text
  kStnObserveDST = 9,    // Boolean: the station follows daylight-saving time
};
inline constexpr int kStationColumnCount = 10;

// Key stems of the numbered station keys, in column order ("StnGUID_00").
extern const char* const kStationKeyStems[kStationColumnCount];
// Captions of the columns in the station editor.
extern const char* const kStationCaptions[kStationColumnCount];

inline constexpr const char* kUnknownStation = "Unknown Station";
inline constexpr const char* kNewStationName = "< Enter New Station Name >";
inline constexpr const char* kStationsSection = "Stations";

// The numbered key of a station: stem + index in at least two digits.
std::string StationKey(const char* stem, int index);

// A station's log folder or inventory file as the file system takes it. A
// relative path is read relative to the folder of the settings file that
// holds the station (`settingsFile`; SettingsFileName() when empty), so a
// copied station folder with its settings file reads its own files. Absolute
// paths, including Windows forms ("C:\...", "\\server\..."), and empty
// texts stay as they are. The stored text itself is never changed.
std::string StationPath(const std::string& path, const std::string& settingsFile = "");
// True for the paths StationPath leaves as they are.
bool IsAbsoluteStationPath(const std::string& path);

// Process-wide state, created and freed by the main window.
extern std::unique_ptr<DataTable> StationList;
extern std::string DefaultStationName;  // "General"/"DefaultStation"
extern std::string DefaultStationGUID;  // "General"/"DefaultStationGUID"

// Reads DefaultStationName and DefaultStationGUID from the settings file.
void ReadDefaultStation(const std::string& file);

// Loads the stations of `section` of a settings-format file into `list`
// (replacing its records, or appending when `append`), then sorts by name.
// Only the numbered stations the section holds below its "Count" are read;
// when "Count" does not match them, the result is still true and `message`
// (also written to the diagnostic log) says so. False with a message, and the
// list unchanged, when the file exists but cannot be read or `list` is null.
bool LoadStationsInfo(DataTable* list, const std::string& file, const std::string& section,
                       bool append, std::string& message);
// The same for StationList.
bool LoadStationsInfo(const std::string& file, const std::string& section, bool append,
                       std::string& message);

// Writes `list` to `section` of a settings-format file (the section is
// replaced; an empty list leaves no keys). False with a message when the file
// cannot be written; the file is then unchanged.
bool SaveStationsInfo(const DataTable* list, const std::string& file,
                       const std::string& section, std::string& message);
// The same for StationList.
bool SaveStationsInfo(const std::string& file, const std::string& section, std::string& message);

// True when "General" has "StnCount" and a section "1" exists.
bool OldStationInfoExists(const std::string& file);

// Converts the first station layout of the settings file into StationList
// and the "Stations" section (creating StationList when missing). False with
// a message for the user when there was nothing to convert, the default
// station could not be found, or the file could not be written.
bool ConvertStationsInfo01(const std::string& file, std::string& message, bool removeOld);

// The values of a new station: a new GUID, the name "< Enter New Station
// Name >", and the zone columns preset to the computer's zone when `zones`
// holds it.
std::vector<DataValue> NewStationValues(const TimeZoneList* zones);

}  // namespace tolvane
