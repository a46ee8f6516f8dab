// The station list: the station record, the process-wide list of stations
// and the default station, loading and saving the list in any settings-format
// file (the settings file's "Stations" section, or a station exchange file
// ".stns"), and the one-time conversion of the first layout.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/TimeZones.h"

namespace tolvane {

// The fields of a station in the order the settings file keeps them; they
// are also the columns of the station grid and the rows the checks point at.
enum StationColumn : int {
  kStnGUID = 0,
  kStnName = 1,
  kStnCallLetters = 2,
  kStnNumber = 3,
  kStnLogPath = 4,
  kStnUseInv = 5,
  kStnInvFile = 6,
  kStnTimeZoneName = 7,
  kStnTimeZoneText = 8,
  kStnObserveDST = 9,
};
inline constexpr int kStationColumnCount = 10;

// One station as the settings file keeps it (texts in Windows-1252).
struct Station {
  std::string GUID;           // with braces
  std::string Name;           // display name; the list is kept sorted by it
  std::string CallLetters;    // "XXXX-XX"
  std::string Number;         // station number of the file names
  std::string LogPath;        // folder of the logs and audit files, as stored
  bool UseInventory = false;  // validate against an inventory file
  std::string InventoryFile;  // path of the inventory file, as stored
  std::string TimeZoneName;   // Windows key name of the station's zone
  std::string TimeZoneText;   // the zone's display text
  bool ObserveDST = false;    // the station follows daylight-saving time

  bool operator==(const Station&) const = default;
};

// An ordered list of stations.
class StationList {
 public:
  int Count() const { return static_cast<int>(stations_.size()); }
  // The station at `index` (0..Count-1; checked, throws std::out_of_range).
  Station& At(int index);
  const Station& At(int index) const;
  std::vector<Station>::const_iterator begin() const { return stations_.begin(); }
  std::vector<Station>::const_iterator end() const { return stations_.end(); }

  // Appends a station; returns its index.
  int Add(Station station);
  // Inserts a station before `index` (clamped to 0..Count).
  void Insert(int index, Station station);
  // Deletes a station; an index outside the list is ignored.
  void Delete(int index);
  void Clear() { stations_.clear(); }

  // Orders the stations by name in the user's locale, case ignored; equal
  // names keep their order. (A C/POSIX environment locale collates as the
  // root locale.)
  void SortByName();

  // Walks from `start` towards the end (or towards 0 when `backwards`) and
  // returns the first station whose `field` contains `text` (`contains`) or
  // begins with it, case ignored; -1 when none.
  int FindValue(std::string_view text, bool contains, bool backwards, int start,
                std::string Station::*field) const;

 private:
  std::vector<Station> stations_;
};

// Key stems of the numbered station keys, in column order ("StnGUID_00").
extern const char* const kStationKeyStems[kStationColumnCount];
// Captions of the columns: the rows of the station editor, the headers of
// the station model.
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
extern std::unique_ptr<StationList> Stations;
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
bool LoadStationsInfo(StationList* list, const std::string& file, const std::string& section,
                       bool append, std::string& message);
// The same for Stations.
bool LoadStationsInfo(const std::string& file, const std::string& section, bool append,
                       std::string& message);

// Writes `list` to `section` of a settings-format file (the section is
// replaced; an empty list leaves no keys). False with a message when the file
// cannot be written; the file is then unchanged.
bool SaveStationsInfo(const StationList* list, const std::string& file,
                       const std::string& section, std::string& message);
// The same for Stations.
bool SaveStationsInfo(const std::string& file, const std::string& section, std::string& message);

// True when "General" has "StnCount" and a section "1" exists.
bool OldStationInfoExists(const std::string& file);

// Converts the first station layout of the settings file into Stations and
// the "Stations" section (creating Stations when missing). False with
// a message for the user when there was nothing to convert, the default
// station could not be found, or the file could not be written.
bool ConvertStationsInfo01(const std::string& file, std::string& message, bool removeOld);

// A new station: a new GUID, the name "< Enter New Station Name >", and the
// zone preset to the computer's zone when `zones` holds it.
Station NewStation(const TimeZoneList* zones);

}  // namespace tolvane
