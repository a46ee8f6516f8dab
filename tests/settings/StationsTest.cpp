// The station records and their list (order by name, search), the list in
// the settings file (load, save, the first-layout conversion) and the
// selection of a station's day by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "platform/DateTime.h"
#include "platform/System.h"
#include "settings/IniFile.h"
#include "files/StationSelect.h"
#include "settings/Stations.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Builds a Station from every stored field in storage order: GUID, name, call letters, number, log
// folder, inventory flag, inventory file, zone name, then the fixed zone text and the DST flag.
Station MakeStation(const std::string& guid, const std::string& name, const std::string& calls,
                    const std::string& number, const std::string& folder, bool useInv,
                    const std::string& inv, const std::string& zone, bool dst) {
  return {guid, name, calls, number, folder, useInv, inv, zone, "(UTC) text", dst};
}

// Writes a [Stations] section whose Count equals the number of pairs. Each station gets a GUID, a
// name and a number under the index suffix StationKey gives, and the other fields are left for the
// loader's defaults. The GUID's digit comes from the index, so stations 0 to 9 get distinct GUIDs.
std::string StationsSection(const std::vector<std::pair<std::string, std::string>>& names,
                            const std::string& extra = "") {
  std::string s = "[Stations]\r\nCount=" + std::to_string(names.size()) + "\r\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string n = StationKey("", static_cast<int>(i));
    s += "StnGUID_" + n + "={0000000" + std::to_string(i) + "-0000-0000-0000-000000000000}\r\n";
    s += "StnName_" + n + "=" + names[i].first + "\r\n";
    s += "StnNo_" + n + "=" + names[i].second + "\r\n";
  }
  return s + extra;
}

// Collects names in list order so that order and contents are compared together.
std::vector<std::string> Names(const StationList& list) {
  std::vector<std::string> out;
  for (const Station& st : list) out.push_back(st.Name);
  return out;
}

// Builds a station with only a name and, optionally, a GUID. The GUID lets equal names be told
// apart after sorting.
Station WithName(const std::string& name, const std::string& guid = "") {
  Station st;
  st.Name = name;
  st.GUID = guid;
  return st;
}

// Builds a list of name-only stations in the given order, with Add appending each one.
StationList Named(const std::vector<std::string>& names) {
  StationList list;
  for (const std::string& name : names) list.Add(WithName(name));
  return list;
}

TEST(StationRecords, AddInsertDeleteAndCheckedAccess) {
  StationList list = Named({"A", "C"});
  // Add returns the new station's index, 2 here after "A" and "C".
  EXPECT_EQ(list.Add(WithName("D")), 2);
  list.Insert(1, WithName("B"));
  list.Insert(-5, WithName("first"));  // clamped to the ends
  list.Insert(99, WithName("last"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"first", "A", "B", "C", "D", "last"}));
  list.Delete(0);
  // Deleting at index 6 of a six-station list, or at -1, changes nothing. The only guarded access
  // that throws is At, which raises std::out_of_range for the same kinds of index.
  list.Delete(6);  // outside the list: ignored
  list.Delete(-1);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C", "D", "last"}));
  list.At(4).UseInventory = true;
  EXPECT_TRUE(list.At(4).UseInventory);
  EXPECT_THROW(list.At(5), std::out_of_range);
  EXPECT_THROW(list.At(-1), std::out_of_range);
  list.Clear();
  // Clear leaves a list with a count of 0.
  EXPECT_EQ(list.Count(), 0);
}

// The list is ordered by name in the user's collation with case ignored:
// punctuation first, accents a secondary difference, equal names in their order.
TEST(StationRecords, SortByNameInTheUsersCollation) {
  struct Case {
    std::vector<std::string> input;
    std::vector<std::string> expected;
  };
  // "_x" sorts before letters, "A" before "b" because case is ignored, and "abc FM" before "ABD
  // AM" because c comes before d whatever the case. The empty list sorts to empty.
  const Case cases[] = {
      {{"b", "_x", "A", "\xC9" "a", "B2", "Eb"}, {"_x", "A", "b", "B2", "\xC9" "a", "Eb"}},
      {{"ABD AM", "abc FM"}, {"abc FM", "ABD AM"}},
      {{"wxyz", "WXAA"}, {"WXAA", "wxyz"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    StationList list = Named(c.input);
    list.SortByName();
    EXPECT_EQ(Names(list), c.expected);
  }
  // Equal names keep their order.
  StationList same;
  same.Add(WithName("kabc", "1"));
  same.Add(WithName("KABC", "2"));
  same.Add(WithName("Kabc", "3"));
  same.SortByName();
  // The three names differ only in case, so a stable sort keeps GUIDs 1, 2 and 3 in the order they
  // were added.
  EXPECT_EQ(same.At(0).GUID + same.At(1).GUID + same.At(2).GUID, "123");
}

TEST(StationRecords, FindValue) {
  const StationList list = Named({"WXAA AM", "WXYZ FM", "KABC", "wxyz-2"});
  struct Case {
    const char* text;
    bool contains;
    bool backwards;
    int start;
    int expected;
  };
  // A match is a prefix match ignoring case unless contains is true. The start index is included
  // in the search: "wx" from 1 finds 1, and "wxyz" from 2 skips KABC and finds "wxyz-2" at 3.
  // Backwards, "wx" from 2 finds 1. "FM" fails as a prefix but "fm" as a contained text finds 1.
  // Contained "abc" searched backwards from 1 never reaches KABC, and starts of 9 or -1 give -1.
  const Case cases[] = {
      {"wx", false, false, 0, 0},  {"wx", false, false, 1, 1}, {"wxyz", false, false, 2, 3},
      {"wx", false, true, 3, 3},   {"wx", false, true, 2, 1},  {"FM", false, false, 0, -1},
      {"fm", true, false, 0, 1},   {"abc", true, true, 3, 2},  {"abc", true, true, 1, -1},
      {"wx", false, false, 9, -1}, {"wx", false, true, -1, -1},
  };
  for (const Case& c : cases) {
    // The last argument is a pointer to the Station member that is searched, so the same search
    // can run over names, GUIDs or any other text field.
    EXPECT_EQ(list.FindValue(c.text, c.contains, c.backwards, c.start, &Station::Name), c.expected)
        << c.text << " contains=" << c.contains << " back=" << c.backwards << " from " << c.start;
  }
  // Any text field: the default station is looked up by its GUID, case ignored.
  StationList guids;
  guids.Add(WithName("", "{AAAAAAAA-0000-0000-0000-000000000001}"));
  // The GUID is matched as a prefix with case ignored, and the same text searched in the empty
  // Name field finds nothing.
  EXPECT_EQ(guids.FindValue("{aaaaaaaa-0000", false, false, 0, &Station::GUID), 0);
  EXPECT_EQ(guids.FindValue("{aaaaaaaa-0000", false, false, 0, &Station::Name), -1);
}

class StationListTest : public ::testing::Test {
 protected:
  // Each test starts with a fresh, empty process-wide Stations list. The overloads of
  // LoadStationsInfo and SaveStationsInfo that take no list pointer work on that list.
  void SetUp() override { Stations = std::make_unique<StationList>(); }
  // Destroying the list in TearDown keeps one test's stations out of the next test.
  void TearDown() override { Stations.reset(); }
  TempDir dir_;
  std::string msg_;
};

TEST_F(StationListTest, SaveAndLoadRoundTrip) {
  const std::string file = dir_.File("Tolvane.ini");
  // The [General] section written first must survive the save, since saving rewrites only the
  // named section.
  WriteBytes(file, "[General]\r\nDefaultStation=KABC\r\n");
  Stations->Add(MakeStation("{11111111-2222-3333-4444-555555555555}", "ABD AM", "WABD-AM", "1",
                             "/data/abd", true, "/data/abd/CMINV01.DAT", "Eastern Standard Time",
                             true));
  Stations->Add(MakeStation("{AAAAAAAA-2222-3333-4444-555555555555}", "abc FM", "WABC-FM", "12",
                             "/data/abc", false, "", "AUS Eastern Standard Time", false));
  ASSERT_TRUE(SaveStationsInfo(file, "Stations", msg_)) << msg_;

  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("[General]\r\nDefaultStation=KABC\r\n"), std::string::npos);
  // Indices are two-digit suffixes in the order the stations were added, and booleans are written
  // as True or False.
  for (const char* line : {"Count=2\r\n", "StnGUID_00={11111111-2222-3333-4444-555555555555}\r\n",
                           "StnName_00=ABD AM\r\n", "UseInv_00=True\r\n", "ObserveDST_01=False\r\n",
                           "TimeZoneName_01=AUS Eastern Standard Time\r\n", "StnNo_01=12\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }

  StationList loaded;
  // Loading sorts by name ignoring case, so "abc FM", added second, comes back first. That is why
  // the expected order is the reverse of the order added.
  ASSERT_TRUE(LoadStationsInfo(&loaded, file, "Stations", false, msg_)) << msg_;
  ASSERT_EQ(loaded.Count(), 2);
  // Ordered by name in the user's collation, case ignored.
  EXPECT_EQ(loaded.At(0), Stations->At(1));
  EXPECT_EQ(loaded.At(1), Stations->At(0));
  EXPECT_TRUE(loaded.At(1).UseInventory);
  EXPECT_FALSE(loaded.At(0).ObserveDST);
}

TEST_F(StationListTest, LoadDefaultsReplaceAndAppend) {
  const std::string file = dir_.File("a.stns");
  // The file gives only call letters and the inventory flag. Every other field takes its default,
  // and "yes" is read as true.
  WriteBytes(file, "[Stations]\r\nCount=1\r\nStnID_00=WXYZ\r\nUseInv_00=yes\r\n");
  ASSERT_TRUE(LoadStationsInfo(file, "Stations", false, msg_));
  ASSERT_EQ(Stations->Count(), 1);
  const Station& r = Stations->At(0);
  EXPECT_EQ(r.GUID, kNullGuid);
  EXPECT_EQ(r.Name, "Unknown Station");
  EXPECT_EQ(r.CallLetters, "WXYZ");
  EXPECT_EQ(r.LogPath, "");
  EXPECT_TRUE(r.UseInventory);
  EXPECT_FALSE(r.ObserveDST);

  // Appending the same file twice gives its stations twice; nothing is checked.
  ASSERT_TRUE(LoadStationsInfo(file, "Stations", true, msg_));
  EXPECT_EQ(Stations->Count(), 2);

  // Count 0 without append empties a non-empty list; with append keeps it.
  const std::string empty = dir_.File("empty.ini");
  WriteBytes(empty, "[Stations]\r\nCount=0\r\n");
  // Count=0 with append leaves the two stations in place. Without append, the list is first
  // emptied and nothing is added.
  ASSERT_TRUE(LoadStationsInfo(empty, "Stations", true, msg_));
  EXPECT_EQ(Stations->Count(), 2);
  ASSERT_TRUE(LoadStationsInfo(empty, "Stations", false, msg_));
  EXPECT_EQ(Stations->Count(), 0);

  // Without a list nothing is loaded.
  Stations.reset();
  // With the process-wide list gone, both loading and saving fail rather than creating a list.
  EXPECT_FALSE(LoadStationsInfo(file, "Stations", false, msg_));
  EXPECT_FALSE(SaveStationsInfo(file, "Stations", msg_));
}

// "Count" bounds nothing by itself: only the numbered stations the section
// holds below it are read, and a count that does not match them is reported.
TEST_F(StationListTest, CountThatDoesNotMatchReadsTheStationsThatExist) {
  struct Case {
    const char* what;
    std::string count;
    std::string keys;
    std::vector<std::string> names;
    std::string message;  // after "LoadStationsInfo: "Count" of section "Stations" is "
  };
  // Station 1 also has call letters, which shows that a station counts as present when any of its
  // numbered keys exists.
  const std::string abc = "StnName_00=A\r\nStnID_01=WB\r\nStnName_01=B\r\nStnName_02=C\r\n";
  const std::vector<Case> cases = {
      {"matching", "3", abc, {"A", "B", "C"}, ""},
      {"too high", "5", abc, {"A", "B", "C"}, "5, but there are 3 numbered stations; 3 loaded."},
      {"far too high", "2000000000", abc, {"A", "B", "C"},
       "2000000000, but there are 3 numbered stations; 3 loaded."},
      {"too low", "2", abc, {"A", "B"}, "2, but there are 3 numbered stations; 2 loaded."},
      // "StnName_007" is not a key of station 7: no station.
      {"a gap", "3", "StnName_00=A\r\nStnName_02=C\r\nStnName_007=X\r\n", {"A", "C"},
       "3, but there are 2 numbered stations; 2 loaded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir_.File("Tolvane.ini");
    WriteBytes(file, "[Stations]\r\nCount=" + c.count + "\r\n" + c.keys);
    StationList list;
    // The load succeeds whenever the section is read. A Count mismatch only fills msg_ and does
    // not fail the call. With "too low", only indices below the count are read, so station C is
    // left out.
    ASSERT_TRUE(LoadStationsInfo(&list, file, "Stations", false, msg_));
    std::vector<std::string> names;
    for (const Station& st : list) names.push_back(st.Name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(msg_, c.message.empty() ? ""
                                      : "pLoadStationsInfo: \"Count\" of section \"Stations\" is " +
                                            c.message);
  }

  // The first layout's station sections the same way.
  const std::string file = dir_.File("Tolvane.ini");
  // StnCount is huge, but only the numbered sections that actually exist, 1 and 3, are converted.
  // Afterwards the new Count is 2 and both old sections are gone.
  WriteBytes(file, "[General]\r\nStnCount=2000000000\r\n[1]\r\nStnName=WXYZ\r\n[3]\r\nStnName=WXAA\r\n");
  ASSERT_TRUE(ConvertStationsInfo01(file, msg_, true)) << msg_;
  ASSERT_EQ(Stations->Count(), 2);
  MemIniFile ini(file);
  EXPECT_FALSE(ini.SectionExists("1"));
  EXPECT_FALSE(ini.SectionExists("3"));
  EXPECT_EQ(ini.ReadString("Stations", "Count", ""), "2");
}

TEST_F(StationListTest, DefaultStationAndNewStation) {
  const std::string file = dir_.File("Tolvane.ini");
  WriteBytes(file, "[General]\r\nDefaultStation=KABC\r\n"
                   "DefaultStationGUID={abcdef01-2222-3333-4444-555555555555}\r\n");
  ReadDefaultStation(file);
  EXPECT_EQ(DefaultStationName, "KABC");
  // The default's GUID is stored in upper case whatever case the file uses.
  EXPECT_EQ(DefaultStationGUID, "{ABCDEF01-2222-3333-4444-555555555555}");
  ReadDefaultStation(dir_.File("none.ini"));
  EXPECT_EQ(DefaultStationName, "Unknown Station");
  // A settings file that cannot be found resets both default values instead of keeping the ones
  // from the previous read.
  EXPECT_EQ(DefaultStationGUID, kNullGuid);

  TimeZoneList zones;
  ASSERT_TRUE(LoadTimeZoneList(zones));
  // A new station gets a placeholder name and a fresh 38-character braced GUID on every call. Its
  // zone comes from the supplied zone list, which is why the zone is checked only when TZ names
  // New York; without a list the zone is empty.
  const Station v = NewStation(&zones);
  EXPECT_EQ(v.Name, "< Enter New Station Name >");
  EXPECT_EQ(v.GUID.size(), 38u);
  EXPECT_NE(v.GUID, NewStation(nullptr).GUID);
  EXPECT_EQ(v.CallLetters, "");
  EXPECT_FALSE(v.UseInventory);
  EXPECT_FALSE(v.ObserveDST);
  const char* tz = std::getenv("TZ");
  if (tz && std::string(tz) == "America/New_York") {
    EXPECT_EQ(v.TimeZoneName, "Eastern Standard Time");
    EXPECT_EQ(v.TimeZoneText, "(UTC-05:00) Eastern Time (US & Canada)");
  }
  EXPECT_EQ(NewStation(nullptr).TimeZoneName, "");
}

TEST_F(StationListTest, ShrinkingListLeavesNoStaleKeys) {
  const std::string file = dir_.File("Tolvane.ini");
  for (int i = 0; i < 5; ++i) {
    Stations->Add(MakeStation(NewGuidString(), "S" + std::to_string(i), "", "", "", false, "", "",
                              false));
  }
  // Saves five stations first, so that the second save must remove the keys of indices 3 and 4.
  ASSERT_TRUE(SaveStationsInfo(file, "Stations", msg_));
  Stations->Delete(4);
  Stations->Delete(3);
  ASSERT_TRUE(SaveStationsInfo(file, "Stations", msg_));
  {
    MemIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Stations", "Count", ""), "3");
    EXPECT_TRUE(ini.ValueExists("Stations", "StnName_02"));
    EXPECT_FALSE(ini.ValueExists("Stations", "StnName_03"));
    // After shrinking, the section holds only Count plus kStationColumnCount keys for each of the
    // three stations. The keys of stations 3 and 4 are gone.
    EXPECT_EQ(ini.ReadSection("Stations").size(), 1u + 3u * kStationColumnCount);
  }
  Stations->Clear();
  ASSERT_TRUE(SaveStationsInfo(file, "Stations", msg_));
  MemIniFile ini(file);
  // Saving an empty list removes every key of the section, Count included.
  EXPECT_TRUE(ini.ReadSection("Stations").empty());
}

TEST_F(StationListTest, OldLayoutConversion) {
  const std::string file = dir_.File("Tolvane.ini");
  const std::string old =
      "[General]\r\nStnCount=2\r\nDefaultStation=WX\r\n"
      "[1]\r\nStnName=WXYZ\r\nStnID=WXYZ-FM\r\nStnNo=1\r\nLogPath=/logs/wxyz\r\nUseInv=True\r\n"
      "InvFile=/logs/CMINV01.DAT\r\nTimeZoneName=Eastern Standard Time\r\nTimeZoneText=(UTC-05:00) "
      "Eastern Time (US & Canada)\r\nObserveDST=True\r\n"
      "[2]\r\nStnName=WXAA\r\nStnNo=2\r\n"
      "[Colors]\r\nLogFontName=Arial\r\n";
  WriteBytes(file, old);
  // The old layout is recognised by its StnCount key and numbered sections.
  EXPECT_TRUE(OldStationInfoExists(file));

  // Kept old layout.
  ASSERT_TRUE(ConvertStationsInfo01(file, msg_, false)) << msg_;
  EXPECT_TRUE(OldStationInfoExists(file));

  WriteBytes(file, old);
  // Drops the process-wide list to show that the conversion creates it when it is missing.
  Stations.reset();  // the conversion creates the list when missing
  ASSERT_TRUE(ConvertStationsInfo01(file, msg_, true)) << msg_;
  ASSERT_NE(Stations, nullptr);
  ASSERT_EQ(Stations->Count(), 2);
  EXPECT_FALSE(OldStationInfoExists(file));

  MemIniFile ini(file);
  // StnCount and the numbered sections are removed, while unrelated sections such as [Colors] are
  // kept unchanged.
  EXPECT_FALSE(ini.ValueExists("General", "StnCount"));
  EXPECT_FALSE(ini.SectionExists("1"));
  EXPECT_FALSE(ini.SectionExists("2"));
  EXPECT_EQ(ini.ReadString("Colors", "LogFontName", ""), "Arial");
  EXPECT_EQ(ini.ReadString("Stations", "Count", ""), "2");
  // Sorted by name: WXAA first; the default "WX" picks the first name that begins with it.
  EXPECT_EQ(ini.ReadString("Stations", "StnName_00", ""), "WXAA");
  EXPECT_EQ(ini.ReadString("Stations", "StnID_00", ""), "XXXX-XX");
  EXPECT_EQ(ini.ReadString("Stations", "StnName_01", ""), "WXYZ");
  EXPECT_EQ(ini.ReadString("Stations", "ObserveDST_01", ""), "True");
  EXPECT_EQ(ini.ReadString("Stations", "TimeZoneName_01", ""), "Eastern Standard Time");
  const std::string guid = ini.ReadString("Stations", "StnGUID_00", "");
  EXPECT_EQ(guid.size(), 38u);
  EXPECT_NE(guid, kNullGuid);
  EXPECT_EQ(ini.ReadString("General", "DefaultStationGUID", ""), guid);
}

TEST_F(StationListTest, ConversionMessages) {
  const std::string file = dir_.File("Tolvane.ini");
  // Nothing to process: the count key goes, the result is a message.
  WriteBytes(file, "[General]\r\nStnCount=0\r\n");
  // With StnCount=0 there are no stations to convert. The call returns false with a message, yet
  // it still removes StnCount.
  EXPECT_FALSE(ConvertStationsInfo01(file, msg_, true));
  EXPECT_EQ(msg_, "There's nothing to process.");
  EXPECT_FALSE(MemIniFile(file).ValueExists("General", "StnCount"));

  // A default station that no station name begins with.
  WriteBytes(file, "[General]\r\nStnCount=1\r\nDefaultStation=KZZZ\r\n[1]\r\nStnName=WXYZ\r\n");
  // A false result here does not mean the conversion failed. Only the default-GUID step failed:
  // the stations are still converted and the old layout removed, but no DefaultStationGUID is
  // written.
  EXPECT_FALSE(ConvertStationsInfo01(file, msg_, true));
  EXPECT_EQ(msg_,
            "Could not locate GUID for Default Station KZZZ. GUID not updated, you may need to "
            "reset your Default Station.");
  MemIniFile ini(file);
  EXPECT_EQ(ini.ReadString("Stations", "StnName_00", ""), "WXYZ");  // still converted
  EXPECT_FALSE(ini.ValueExists("General", "DefaultStationGUID"));
  EXPECT_FALSE(OldStationInfoExists(file));
}

class StationSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = dir_.File("Tolvane.ini");
    // Four stations are written, and only station 0 gets a folder, a zone, DST, call letters and
    // an inventory file. The others keep their defaults, so they have no folder.
    WriteBytes(settings_,
               StationsSection({{"WXYZ FM", "1"}, {"WXAA AM", "22"}, {"KABC", ""}, {"WX", "7"}}) +
                   "LogPath_00=" + dir_.Path() + "\r\nTimeZoneName_00=Eastern Standard Time\r\n"
                   "ObserveDST_00=True\r\nStnID_00=WXYZ-FM\r\nUseInv_00=True\r\n"
                   "InvFile_00=" + dir_.File("CMINV01.DAT") + "\r\n");
  }
  bool Select(const std::string& name) {
    // Every selection is made for 10 March 2024, which names the day's files.
    return SelectStation(settings_, name, EncodeDate(2024, 3, 10), station_, msg_, error_);
  }
  TempDir dir_;
  std::string settings_;
  StationSelection station_;
  std::string msg_;
  StationSelectError error_ = StationSelectError::None;
};

TEST_F(StationSelectTest, ExactNameThenUniquePrefix) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // An exact name, with case ignored, wins first, so "WX" picks "WX" even though it also begins
  // "WXAA AM" and "WXYZ FM". Failing that, a unique prefix is accepted, so "wxy" and "k" each
  // match one station.
  const Case cases[] = {
      {"WXYZ FM", "WXYZ FM"}, {"wxyz fm", "WXYZ FM"}, {"wxy", "WXYZ FM"},
      {"WX", "WX"},           {"wx", "WX"},           {"k", "KABC"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Select(c.name)) << c.name << ": " << msg_;
    EXPECT_EQ(station_.Name, c.expected) << c.name;
    EXPECT_EQ(error_, StationSelectError::None);
  }
}

TEST_F(StationSelectTest, StationValuesAndDayPaths) {
  // The folder holds the day's log in lower case; the audit does not exist.
  WriteBytes(dir_.File("031024s1.log"), "x");
  WriteBytes(dir_.File("cminv01.dat"), "x");
  ASSERT_TRUE(Select("WXYZ")) << msg_;
  EXPECT_EQ(station_.CallLetters, "WXYZ-FM");
  EXPECT_EQ(station_.StationNumber, "1");
  EXPECT_EQ(station_.ZoneKey, "Eastern Standard Time");
  EXPECT_TRUE(station_.ObserveDST);
  EXPECT_TRUE(station_.UseInventory);
  EXPECT_EQ(station_.GUID, "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(station_.Date, EncodeDate(2024, 3, 10));
  EXPECT_EQ(station_.LogPath, dir_.File("031024s1.log"));
  // No audit file exists, so its path keeps the upper-case name.
  EXPECT_EQ(station_.AuditPath, dir_.File("031024S1.ADT"));
  // The inventory file is also matched to the lower-case file on disk.
  EXPECT_EQ(station_.InventoryFile, dir_.File("cminv01.dat"));
}

TEST_F(StationSelectTest, Errors) {
  struct Case {
    const char* name;
    StationSelectError error;
    const char* text;
  };
  // "W" begins three names, and they are listed sorted in the error. "WXA AM" begins no name, and
  // an empty name is reported as unknown rather than matching every station.
  const Case cases[] = {
      {"W", StationSelectError::AmbiguousStation,
       "Station name \"W\" is ambiguous: \"WX\", \"WXAA AM\", \"WXYZ FM\"."},
      {"WXA AM", StationSelectError::UnknownStation, "Unknown station \"WXA AM\"."},
      {"", StationSelectError::UnknownStation, "Unknown station \"\"."},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Select(c.name)) << c.name;
    EXPECT_EQ(error_, c.error) << c.name;
    EXPECT_EQ(msg_, c.text);
  }
  // Two stations of the same name (imported twice) cannot be told apart.
  WriteBytes(settings_, StationsSection({{"KABC", "1"}, {"KABC", "2"}}));
  // The exact-name step finds two stations named KABC, and that is reported as ambiguous instead
  // of picking one.
  EXPECT_FALSE(Select("kabc"));
  EXPECT_EQ(error_, StationSelectError::AmbiguousStation);

  settings_ = dir_.File("missing.ini");
  // A settings file that cannot be read gets its own error kind, distinct from an unknown station.
  EXPECT_FALSE(Select("KABC"));
  EXPECT_EQ(error_, StationSelectError::SettingsUnreadable);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Relative station paths are read from the settings file's folder, the same
// for the command-line tool (station selection), the picker and the
// preferences' checks; absolute ones stay as stations store them.
TEST(StationPaths, RelativeFromTheSettingsFolderAbsoluteAsStored) {
  struct Case {
    const char* path;
    const char* settings;
    const char* expected;
  };
  // A relative path is joined to the settings file's folder, a trailing slash is dropped and ".."
  // is collapsed. Absolute Unix, drive-letter and UNC paths are returned unchanged, and an empty
  // path stays empty.
  const Case cases[] = {
      {".", "/data/demo/Tolvane.ini", "/data/demo"},
      {"CMINV01.DAT", "/data/demo/Tolvane.ini", "/data/demo/CMINV01.DAT"},
      {"logs/wtlv/", "/data/demo/Tolvane.ini", "/data/demo/logs/wtlv"},
      {"../shared/CMINV02.DAT", "/data/demo/Tolvane.ini", "/data/shared/CMINV02.DAT"},
      {"/srv/logs", "/data/demo/Tolvane.ini", "/srv/logs"},
      {"C:\\ZO\\LOGS", "/data/demo/Tolvane.ini", "C:\\ZO\\LOGS"},
      {"\\\\server\\logs", "/data/demo/Tolvane.ini", "\\\\server\\logs"},
      {"", "/data/demo/Tolvane.ini", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StationPath(c.path, c.settings), c.expected) << c.path;
  }
  // A settings file named relative to the working folder gives absolute paths.
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The relative settings file name is first resolved against the working folder, so the result is
  // absolute.
  EXPECT_EQ(StationPath("logs", "demo/Tolvane.ini"), std::string(cwd) + "/demo/logs");
  // Without a file: the process's settings file.
  SetSettingsFileName("/data/other/Tolvane.ini");
  // With no settings file argument, the name set by SetSettingsFileName is used, and it is cleared
  // again afterwards.
  EXPECT_EQ(StationPath("logs"), "/data/other/logs");
  SetSettingsFileName("");
}

TEST(StationPaths, SelectionAndPickerReadACopiedFolderItsOwnFiles) {
  TempDir dir;
  const std::string settings =
      "[Stations]\r\nCount=1\r\nStnName_00=WTLV\r\nStnNo_00=1\r\nLogPath_00=.\r\n"
      "UseInv_00=True\r\nInvFile_00=CMINV01.DAT\r\nTimeZoneName_00=Eastern Standard Time\r\n";
  // The same settings text in two folders must resolve to each folder's own files. A result that
  // stayed the same across both folders would show that a path had been fixed to one folder.
  for (const char* folder : {"first", "copy"}) {
    SCOPED_TRACE(folder);
    const std::string home = dir.File(folder);
    ::mkdir(home.c_str(), 0755);
    const std::string ini = home + "/Tolvane.ini";
    WriteBytes(ini, settings);
    StationSelection st;
    std::string msg;
    StationSelectError error;
    ASSERT_TRUE(SelectStation(ini, "WTLV", EncodeDate(2026, 3, 2), st, msg, error)) << msg;
    EXPECT_EQ(st.LogFolder, home);
    // The log file does not exist, so the upper-case name 030226S1 for 2 March 2026, station 1, is
    // used.
    EXPECT_EQ(st.LogPath, home + "/030226S1.LOG");
    EXPECT_EQ(st.AuditPath, home + "/030226S1.ADT");
    EXPECT_EQ(st.InventoryFile, home + "/CMINV01.DAT");

    // The desktop program's station list, through the picker's values.
    SetSettingsFileName(ini);
    StationList list;
    ASSERT_TRUE(LoadStationsInfo(&list, ini, kStationsSection, false, msg)) << msg;
    const PickerStation picked = PickerStationFromRecord(list.At(0));
    EXPECT_EQ(picked.LogFolder, home);
    EXPECT_EQ(picked.InventoryFile, home + "/CMINV01.DAT");
    // The picker and LogFileName resolve "." the same way selection does, because
    // SetSettingsFileName points at this folder's settings file.
    EXPECT_EQ(LogFileName(list.At(0), EncodeDate(2026, 3, 2)), home + "/030226S1.LOG");
    // Stored as it was: nothing rewrites the relative texts.
    EXPECT_EQ(list.At(0).LogPath, ".");
    SetSettingsFileName("");
  }
}

TEST_F(StationSelectTest, AllStationsInTheFilesOrderAndOtherDays) {
  std::vector<StationSelection> all;
  std::string msg;
  // The list is sorted by name; the run goes in the file's order.
  ASSERT_TRUE(SelectAllStations(settings_, EncodeDate(2024, 3, 10), all, msg)) << msg;
  std::vector<std::string> names;
  for (const StationSelection& st : all) names.push_back(st.Name);
  // SelectAllStations returns stations in the order the file numbers them, not the name order the
  // loaded list uses.
  EXPECT_EQ(names, (std::vector<std::string>{"WXYZ FM", "WXAA AM", "KABC", "WX"}));
  EXPECT_EQ(all[0].LogPath, dir_.File("031024S1.LOG"));
  // Station 1 has no folder, so its audit path is the bare file name built from station number 22.
  EXPECT_EQ(all[1].AuditPath, "03102422.ADT");  // no folder

  // The same station on another day.
  const StationSelection next = StationOnDay(all[0], EncodeDate(2024, 3, 11) + 0.5);
  EXPECT_EQ(next.Date, EncodeDate(2024, 3, 11));
  EXPECT_EQ(next.LogPath, dir_.File("031124S1.LOG"));
  EXPECT_EQ(next.AuditPath, dir_.File("031124S1.ADT"));
  EXPECT_EQ(next.Name, "WXYZ FM");

  // Stations of the same name (imported twice), numbered out of order: each once.
  WriteBytes(settings_, "[Stations]\r\nCount=3\r\nStnName_02=KABC\r\nStnNo_02=3\r\n"
                        "StnName_00=KABC\r\nStnNo_00=1\r\nStnName_01=AAAA\r\nStnNo_01=2\r\n");
  ASSERT_TRUE(SelectAllStations(settings_, EncodeDate(2024, 3, 10), all, msg)) << msg;
  std::vector<std::string> numbers;
  for (const StationSelection& st : all) numbers.push_back(st.StationNumber);
  // Keys written out of order are read by index 00, 01, 02. Both stations named KABC are kept, and
  // each station appears once.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));

  EXPECT_FALSE(SelectAllStations(dir_.File("none.ini"), EncodeDate(2024, 3, 10), all, msg));
  // On an unreadable settings file, the call fails and its message names the file.
  EXPECT_THAT(msg, ::testing::HasSubstr("none.ini"));
}

}  // namespace
}  // namespace tolvane
