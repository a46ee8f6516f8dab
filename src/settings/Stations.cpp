/*
 * Keeps the station list in numbered keys of an INI section and converts the older layout, which
 * used one section per station. It also holds the process-wide list and default station. Loading
 * and saving go through an in-memory copy of the file: a load reads only the numbered stations
 * that actually exist and then sorts them with a case-ignoring collator of the user's locale. A
 * save erases the section, rewrites it contiguously and writes the file once.
 * ConvertStationsInfo01 fills the global Stations from sections "1".."StnCount" and stores them as
 * the new section, together with the default station's GUID, in a single UpdateFile.
 */
#include "settings/Stations.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "diagnostics/DiagnosticLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/IniFile.h"

namespace tolvane {

// Indexed by StationColumn; the key of station i is stem plus the index made by StationKey, for
// example "StnName_03". ReadStation and WriteStations both go through this table, so the order of
// its entries fixes which stem each column uses.
const char* const kStationKeyStems[kStationColumnCount] = {
    "StnGUID_", "StnName_", "StnID_",        "StnNo_",        "LogPath_",
    "UseInv_",  "InvFile_", "TimeZoneName_", "TimeZoneText_", "ObserveDST_"};

// One caption per column, in the same StationColumn order as kStationKeyStems.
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

// Used by the overloads that take no list; ConvertStationsInfo01 creates it when it is null. The
// other overloads fail with a message while it is null.
std::unique_ptr<StationList> Stations;
// Hold these defaults until ReadDefaultStation reads the file.
std::string DefaultStationName = kUnknownStation;
std::string DefaultStationGUID = kNullGuid;

namespace {

constexpr const char* kRoutine = "Tolvane";

void Entry(const std::string& text, int8_t level = 0) { WriteLogEntry(kRoutine, text, level); }

// The numbers below `count` of the stations `section` holds keys for.
std::vector<int> StationNumbers(CustomIniFile& ini, const std::string& section, int count,
                                int& numbered) {
  // The lambda names keys the same way StationKey does, so the indexes found match what
  // ReadStation reads. numbered receives the count that the mismatch check compares with "Count".
  const std::vector<std::string> stems(std::begin(kStationKeyStems), std::end(kStationKeyStems));
  return NumberedKeyIndexes(
      ini, section, stems, count,
      [](const std::string& stem, int i) { return StationKey(stem.c_str(), i); }, &numbered);
}

// The text for a count key that does not match the numbered entries.
std::string CountMismatchText(const std::string& routine, const std::string& section,
                              const std::string& key, int count, int numbered, std::size_t loaded,
                              const char* what) {
  // For example, StnCount 5 with three numbered sections gives: pConvertStationsInfo01: "StnCount"
  // of section "General" is 5, but there are 3 numbered station sections; 3 loaded.
  return routine + ": \"" + key + "\" of section \"" + section + "\" is " +
         std::to_string(count) + ", but there are " + std::to_string(numbered) + " numbered " +
         what + "; " + std::to_string(loaded) + " loaded.";
}

// The ten keys of station `index` read from `ini`.
Station ReadStation(CustomIniFile& ini, const std::string& section, int index) {
  // A missing key gives its default: the GUID kNullGuid, the name kUnknownStation, other text
  // empty, and both flags false.
  auto text = [&](StationColumn c, const char* def) {
    return ini.ReadString(section, StationKey(kStationKeyStems[c], index), def);
  };
  auto flag = [&](StationColumn c) {
    return ini.ReadBool(section, StationKey(kStationKeyStems[c], index), false);
  };
  Station st;
  st.GUID = text(kStnGUID, kNullGuid);
  st.Name = text(kStnName, kUnknownStation);
  st.CallLetters = text(kStnCallLetters, "");
  st.Number = text(kStnNumber, "");
  st.LogPath = text(kStnLogPath, "");
  st.UseInventory = flag(kStnUseInv);
  st.InventoryFile = text(kStnInvFile, "");
  st.TimeZoneName = text(kStnTimeZoneName, "");
  st.TimeZoneText = text(kStnTimeZoneText, "");
  st.ObserveDST = flag(kStnObserveDST);
  return st;
}

// Replaces `section` of the copy with the list's keys, each station's in
// column order. False with a message when a value cannot be stored.
bool WriteStations(MemIniFile& ini, const StationList& list, const std::string& section,
                   std::string& message) {
  // The section is erased first, so keys of stations beyond the new count do not survive. An empty
  // list leaves no section at all, which a later load reads as Count 0.
  if (!ini.EraseSection(section, &message)) return false;
  if (list.Count() == 0) return true;
  // Keys are numbered by list position 0..Count-1, whatever numbers the stations were loaded from,
  // so gaps in the file are closed on save.
  if (!ini.WriteInteger(section, "Count", list.Count(), &message)) return false;
  for (int i = 0; i < list.Count(); ++i) {
    const Station& st = list.At(i);
    auto text = [&](StationColumn c, const std::string& value) {
      return ini.WriteString(section, StationKey(kStationKeyStems[c], i), value, &message);
    };
    auto flag = [&](StationColumn c, bool value) {
      return ini.WriteBool(section, StationKey(kStationKeyStems[c], i), value, &message);
    };
    // The || chain stops at the first failing write and leaves that write's message. The caller
    // then does not write the file.
    if (!text(kStnGUID, st.GUID) || !text(kStnName, st.Name) ||
        !text(kStnCallLetters, st.CallLetters) || !text(kStnNumber, st.Number) ||
        !text(kStnLogPath, st.LogPath) || !flag(kStnUseInv, st.UseInventory) ||
        !text(kStnInvFile, st.InventoryFile) || !text(kStnTimeZoneName, st.TimeZoneName) ||
        !text(kStnTimeZoneText, st.TimeZoneText) || !flag(kStnObserveDST, st.ObserveDST)) {
      return false;
    }
  }
  return true;
}

// The user's collation locale. ICU reports a C/POSIX environment as
// en_US_POSIX, whose collation orders all capitals before all small letters;
// that is no user's choice, so it collates as the root locale instead.
icu::Locale CollationLocale() {
  // An empty language also falls back to root, so a locale without a language still gets a usable
  // collation.
  icu::Locale loc = icu::Locale::getDefault();
  if (std::strcmp(loc.getVariant(), "POSIX") == 0 || std::strlen(loc.getLanguage()) == 0) {
    return icu::Locale::getRoot();
  }
  return loc;
}

// A collator of the user's locale that ignores case (the root locale's when
// that one cannot be made); null when none can be made.
std::unique_ptr<icu::Collator> NewCollator() {
  UErrorCode status = U_ZERO_ERROR;
  // The user's locale is tried first, then root; the result is null only when neither can be
  // created.
  std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !coll) {
    status = U_ZERO_ERROR;
    coll.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) coll.reset();
  }
  // SECONDARY strength ignores case but not accents, so "kabc" and "KABC" get equal keys.
  // stable_sort then keeps them in their current order.
  if (coll) coll->setStrength(icu::Collator::SECONDARY);
  return coll;
}

// Station names are held as CP1252 text, so they go through UTF-8 before ICU sees them.
icu::UnicodeString ToUnicode(std::string_view cp1252) {
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

Station& StationList::At(int index) {
  // Out-of-range access throws, whereas Delete ignores a bad index.
  if (index < 0 || index >= Count()) throw std::out_of_range("StationList::At");
  return stations_[static_cast<std::size_t>(index)];
}

const Station& StationList::At(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("StationList::At");
  return stations_[static_cast<std::size_t>(index)];
}

// Returns the new station's index, which stays valid only until the next sort, insert or delete.
int StationList::Add(Station station) {
  stations_.push_back(std::move(station));
  return Count() - 1;
}

void StationList::Insert(int index, Station station) {
  // The index is clamped, so -1 inserts at the front and anything past Count() appends.
  index = std::clamp(index, 0, Count());
  stations_.insert(stations_.begin() + index, std::move(station));
}

void StationList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  stations_.erase(stations_.begin() + index);
}

void StationList::SortByName() {
  // Without a collator the list keeps its current order.
  auto coll = NewCollator();
  if (!coll) return;
  // One sort key per station, then a plain byte comparison of the keys.
  std::vector<std::pair<std::string, Station>> keyed;
  keyed.reserve(stations_.size());
  for (Station& st : stations_) {
    const icu::UnicodeString u = ToUnicode(st.Name);
    // The first call, with no buffer, returns the key's length, and the second fills a buffer of
    // that size.
    std::string key(static_cast<std::size_t>(coll->getSortKey(u, nullptr, 0)), '\0');
    coll->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    keyed.emplace_back(std::move(key), std::move(st));
  }
  // std::string comparison uses char_traits<char>, which orders bytes as unsigned char, matching
  // ICU's byte-wise sort-key order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Writes the stations back in sorted order over the moved-from entries.
  for (std::size_t i = 0; i < keyed.size(); ++i) stations_[i] = std::move(keyed[i].second);
}

int StationList::FindValue(std::string_view text, bool contains, bool backwards, int start,
                           std::string Station::*field) const {
  // Walks from start toward the end, or toward 0 when backwards; a start outside 0..Count()-1
  // finds nothing. field selects the string searched, for example &Station::Name.
  const int step = backwards ? -1 : 1;
  for (int i = start; i >= 0 && i < Count(); i += step) {
    const std::string& value = stations_[static_cast<std::size_t>(i)].*field;
    if (contains ? ContainsText(value, text) : StartsWithText(value, text)) return i;
  }
  return -1;
}

// "%2.2d" pads to at least two digits: 3 gives "03", while 123 stays "123".
std::string StationKey(const char* stem, int index) { return StrFormat("%s%2.2d", stem, index); }

bool IsAbsoluteStationPath(const std::string& path) {
  // An empty path counts as absolute, so StationPath returns it unchanged instead of the settings
  // folder.
  if (path.empty()) return true;
  if (path[0] == '/' || path[0] == '\\') return true;
  const unsigned char drive = static_cast<unsigned char>(path[0]);
  // A letter followed by ':' counts as a drive path, so "C:\logs" and "c:logs" are both left
  // alone.
  return path.size() >= 2 && path[1] == ':' &&
         ((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'));
}

std::string StationPath(const std::string& path, const std::string& settingsFile) {
  if (IsAbsoluteStationPath(path)) return path;
  // An empty settingsFile means SettingsFileName(), and a file with no folder resolves against the
  // current directory. If absolute() fails, the folder is used as given.
  const std::string file = settingsFile.empty() ? SettingsFileName() : settingsFile;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(ExtractFileDir(file).empty()
                                                               ? std::string(".")
                                                               : ExtractFileDir(file),
                                                           ec);
  if (ec) folder = ExtractFileDir(file);
  // For example, settings "/home/u/cfg/Tolvane.ini" and path "logs/../data" give
  // "/home/u/cfg/data". Path "." gives "/home/u/cfg/", and the loop below strips the trailing '/',
  // keeping a lone "/".
  std::string resolved = (folder / path).lexically_normal().string();
  // "folder/." names the folder itself.
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

void ReadDefaultStation(const std::string& file) {
  // Reads the file again on each call; keys that are missing reset the globals to their defaults.
  MemIniFile ini(file);
  DefaultStationName = ini.ReadString("General", "DefaultStation", kUnknownStation);
  DefaultStationGUID = ini.ReadGuid("General", "DefaultStationGUID", kNullGuid);
}

bool LoadStationsInfo(StationList* list, const std::string& file, const std::string& section,
                       bool append, std::string& message) {
  message.clear();
  MemIniFile ini(file);
  // The list and the file are both checked before the list is touched, so a failure leaves it
  // unchanged.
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
  // A negative "Count" is read as 0.
  int n = ini.ReadInteger(section, "Count", 0);
  if (n < 0) n = 0;
  // Only the stations the section holds are read: a "Count" far above them
  // would otherwise make thousands of millions of default stations.
  int numbered = 0;
  const std::vector<int> numbers = StationNumbers(ini, section, n, numbered);
  // With append, the new stations join the existing ones and the whole list is re-sorted.
  // Otherwise the list is cleared, and only now that the file has been read.
  if (list->Count() > 0) {
    if (append) {
      Entry("pLoadStationsInfo: Appending station information from " + file + ".");
    } else {
      list->Clear();
      Entry("pLoadStationsInfo: Replacing station information from " + file + ".");
    }
  }
  for (int i : numbers) list->Add(ReadStation(ini, section, i));
  // The list is sorted only when something was read; with no numbered stations and no append, it
  // ends up empty.
  if (!numbers.empty()) {
    list->SortByName();
    Entry("pLoadStationsInfo: Stations dataset loaded. [" + std::to_string(list->Count()) +
              " records]",
          3);
  }
  // A mismatch still returns true; a non-empty message is then the only sign of it.
  if (numbered != n || static_cast<int>(numbers.size()) != n) {
    message = CountMismatchText("pLoadStationsInfo", section, "Count", n, numbered, numbers.size(),
                                "stations");
    Entry(message);
  }
  return true;
}

bool LoadStationsInfo(const std::string& file, const std::string& section, bool append,
                       std::string& message) {
  return LoadStationsInfo(Stations.get(), file, section, append, message);
}

bool SaveStationsInfo(const StationList* list, const std::string& file,
                       const std::string& section, std::string& message) {
  message.clear();
  if (!list) {
    Entry("pSaveStationsInfo: Unable to save data - storage module doesn't exist.");
    message = "Unable to save data - storage module doesn't exist.";
    return false;
  }
  MemIniFile ini(file);
  // The file must be readable. Only `section` is replaced in the loaded copy, and UpdateFile
  // writes it once.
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
  return SaveStationsInfo(Stations.get(), file, section, message);
}

bool OldStationInfoExists(const std::string& file) {
  IniFile ini(file);
  // The old layout is recognised by "StnCount" in "General" together with a section named "1".
  return ini.ValueExists("General", "StnCount") && ini.SectionExists("1");
}

bool ConvertStationsInfo01(const std::string& file, std::string& message, bool removeOld) {
  message.clear();
  bool result = true;
  if (!Stations) Stations = std::make_unique<StationList>();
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
    // A StnCount of 0 or less takes the "nothing to process" branch.
    int n = ini.ReadInteger("General", "StnCount", 0);
    if (n > 0) {
      // The station sections "1" to StnCount that the file holds; a count
      // that does not match them is reported, not followed.
      std::vector<int> olds;
      int numbered = 0;
      for (const std::string& name : ini.ReadSections()) {
        long long k = 0;
        // Only canonical positive decimal names count: "1" and "42" do, while "0", "01", "-1",
        // "1a" and names of more than nine characters do not. The length limit keeps the value
        // within int.
        if (name.empty() || name.size() > 9 || name[0] == '0' || !TryStrToInt(name, k) ||
            std::to_string(k) != name) {
          continue;
        }
        ++numbered;
        // Sections numbered above StnCount are counted for the warning but not converted.
        if (k >= 1 && k <= n) olds.push_back(static_cast<int>(k));
      }
      std::sort(olds.begin(), olds.end());
      // Removes duplicate numbers so that each station is converted only once.
      olds.erase(std::unique(olds.begin(), olds.end()), olds.end());
      if (numbered != n || static_cast<int>(olds.size()) != n) {
        Entry(CountMismatchText("pConvertStationsInfo01", "General", "StnCount", n, numbered,
                                olds.size(), "station sections"));
      }
      Stations->Clear();
      for (int k : olds) {
        const std::string sec = std::to_string(k);
        Station st;
        // The old layout has no GUIDs, so every conversion generates new ones. Call letters
        // default to "XXXX-XX", unlike ReadStation's empty default.
        st.GUID = NewGuidString();
        st.Name = ini.ReadString(sec, "StnName", kUnknownStation);
        st.CallLetters = ini.ReadString(sec, "StnID", "XXXX-XX");
        st.Number = ini.ReadString(sec, "StnNo", "");
        st.LogPath = ini.ReadString(sec, "LogPath", "");
        st.UseInventory = ini.ReadBool(sec, "UseInv", false);
        st.InventoryFile = ini.ReadString(sec, "InvFile", "");
        st.TimeZoneName = ini.ReadString(sec, "TimeZoneName", "");
        st.TimeZoneText = ini.ReadString(sec, "TimeZoneText", "");
        st.ObserveDST = ini.ReadBool(sec, "ObserveDST", false);
        Stations->Add(std::move(st));
      }
      if (removeOld) {
        Entry("pConvertStationsInfo01: Removing old station info.");
        // Removal only changes the in-memory copy; the file changes only through the single
        // UpdateFile below.
        for (int k : olds) ini.EraseSection(std::to_string(k));
        ini.DeleteKey("General", "StnCount");
      } else {
        Entry("pConvertStationsInfo01: Old station info not removed.");
      }
      changed = true;
    } else {
      // A StnCount of 0 or less is removed, yet the call still returns false with "There's nothing
      // to process."
      if (ini.ValueExists("General", "StnCount")) {
        ini.DeleteKey("General", "StnCount");
        changed = true;
      }
      Entry("pConvertStationsInfo01: There's nothing to process.");
      message = "There's nothing to process.";
      result = false;
    }

    if (Stations->Count() > 0) {
      Stations->SortByName();
      const std::string name = ini.ReadString("General", "DefaultStation", "");
      if (name.empty()) {
        Entry("pConvertStationsInfo01: No Default Station, GUID not updated.");
      } else {
        // A prefix search from the start of the sorted list: the first station whose name starts
        // with the default name supplies the GUID.
        const int found = Stations->FindValue(name, false, false, 0, &Station::Name);
        if (found < 0) {
          Entry("pConvertStationsInfo01: Could not locate GUID for Default Station " + name +
                ". GUID not updated.");
          message = "Could not locate GUID for Default Station " + name +
                    ". GUID not updated, you may need to reset your Default Station.";
          result = false;
        } else {
          const std::string guid = Stations->At(found).GUID;
          ini.WriteString("General", "DefaultStationGUID", guid);
          changed = true;
          Entry("pConvertStationsInfo01: Default Station GUID written. [" + guid + "]");
        }
      }
      std::string error;
      if (WriteStations(ini, *Stations, kStationsSection, error)) {
        writeStations = true;
        changed = true;
      } else {
        message = error;
        result = false;
        // Clearing changed also discards the GUID write and the old-layout removal, since none of
        // them reach the file.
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
                  std::to_string(Stations->Count()) + " records]",
              3);
      }
    }
  }

  // Elapsed milliseconds become a fraction of a day (86,400,000 ms) for FormatDateTime; for
  // example, 1500 ms shows as "00:01.500".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  Entry("pConvertStationsInfo01: Conversion complete. " + std::to_string(Stations->Count()) +
        " records converted in " +
        FormatDateTime("nn:ss.zzz", static_cast<double>(ms) / 86400000.0));
  return result;
}

// The new station gets a fresh GUID and kNewStationName. It takes the local time zone only when a
// list is given and LocalTimeZoneIndex finds it; every other field keeps its default.
Station NewStation(const TimeZoneList* zones) {
  Station st;
  st.GUID = NewGuidString();
  st.Name = kNewStationName;
  if (zones) {
    const int i = LocalTimeZoneIndex(*zones);
    if (i >= 0) {
      st.TimeZoneName = (*zones)[static_cast<std::size_t>(i)].KeyName;
      st.TimeZoneText = (*zones)[static_cast<std::size_t>(i)].DisplayName;
    }
  }
  return st;
}

}  // namespace tolvane
