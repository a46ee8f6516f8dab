/*
 * Checks the station file-name helpers against fixed inputs: the two-character station suffix, the
 * six-digit day part read and written, day-file paths found whatever their letter case, emergency
 * and template names and the file masks. The PickerScan fixture fills a temporary folder with
 * one-byte day files of mixed case and with names that hold no day. Its tests scan that folder
 * once per open mode and feed the same scan to the calendar marks, the OK checks and the
 * search-information lines. The last tests turn StationList entries into picker stations and find
 * which station a day-file path belongs to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "settings/Stations.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::TempDir;
using test::WriteBytes;

TEST(FileNames, StationSuffix) {
  // The cases show the rule: blanks are trimmed, one character gets an S in front, two are kept,
  // more are cut to the first two, and an empty or blank number gives ZZ. For example, " 7 " trims
  // to "7" and gives S7, and "123" gives 12.
  struct Case {
    const char* number;
    const char* suffix;
  } cases[] = {
      {"1", "S1"}, {"12", "12"}, {"", "ZZ"}, {" 7 ", "S7"}, {"   ", "ZZ"}, {"123", "12"}, {"A", "SA"},
  };
  for (const Case& c : cases) EXPECT_EQ(StationSuffix(c.number), c.suffix) << c.number;
}

TEST(FileNames, DayPartBothWays) {
  // The day part is month, day and two-digit year, each in two digits, so 2 January 2024 is 01,
  // 02, 24.
  EXPECT_EQ(DayPart(EncodeDate(2024, 1, 2)), "010224");
  EXPECT_EQ(DayPart(EncodeDate(1999, 12, 31)), "123199");

  // Two-digit years 00 to 49 read as 20xx and 50 to 99 as 19xx, so 49 gives 2049 and 50 gives
  // 1950. Only the first six characters count, so a whole file name parses. 29 February passes
  // only in a leap year, and month 13, month 00, five digits, a letter or a leading blank all
  // fail.
  struct Case {
    const char* text;
    bool ok;
    int y, m, d;
  } cases[] = {
      {"123199", true, 1999, 12, 31},  {"010149", true, 2049, 1, 1},
      {"010150", true, 1950, 1, 1},    {"010200S1.LOG", true, 2000, 1, 2},
      {"022924", true, 2024, 2, 29},   {"022923", false, 0, 0, 0},
      {"133199", false, 0, 0, 0},      {"000199", false, 0, 0, 0},
      {"12319", false, 0, 0, 0},       {"1231x9", false, 0, 0, 0},
      {"Template.fmt", false, 0, 0, 0}, {" 12319", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The date starts at -1, so the check below shows that a failed parse writes 0 and does not
    // leave the variable as it was.
    DateTime date = -1;
    EXPECT_EQ(DayPartToDate(c.text, date), c.ok) << c.text;
    EXPECT_EQ(date, c.ok ? EncodeDate(c.y, c.m, c.d) : 0.0) << c.text;
    // FileNameDate must give the same date as the out-parameter, which is 0 for a name that holds
    // no day.
    EXPECT_EQ(FileNameDate(c.text), date) << c.text;
  }
}

TEST(FileNames, DayFilesOfAStation) {
  const DateTime jan2 = EncodeDate(2024, 1, 2);
  EXPECT_EQ(LogFileName("/no/such/dir", "1", jan2), "/no/such/dir/010224S1.LOG");
  // A trailing slash on the folder is not doubled in the built path.
  EXPECT_EQ(LogFileName("/no/such/dir/", "1", jan2), "/no/such/dir/010224S1.LOG");
  // An empty station number gives the ZZ suffix here, as StationSuffix does.
  EXPECT_EQ(AdtFileName("/no/such/dir", "", jan2), "/no/such/dir/010224ZZ.ADT");
  // Only the extension of the log path changes; the folder and the day-and-suffix part are kept.
  EXPECT_EQ(ModFileName("/no/such/dir/010224S1.LOG"), "/no/such/dir/010224S1.MOD");

  // Names on disk that differ only in letter case are found.
  TempDir dir;
  WriteBytes(dir.File("010224s1.log"), "x");
  WriteBytes(dir.File("010224S1.Mod"), "x");
  const std::string log = LogFileName(dir.Path(), "1", jan2);
  // The lookup returns the name as it is spelled on disk, in lower case here, not the upper-case
  // name it built.
  EXPECT_EQ(log, dir.File("010224s1.log"));
  EXPECT_EQ(ModFileName(log), dir.File("010224S1.Mod"));
  EXPECT_EQ(AdtFileName(dir.Path(), "1", jan2), dir.File("010224S1.ADT"));  // none: as built
  // An upper-case path finds the lower-case file on disk; the ADT check below fails because no
  // file of any case exists.
  EXPECT_TRUE(FileExistsAnyCase(dir.File("010224S1.LOG")));
  EXPECT_FALSE(FileExistsAnyCase(dir.File("010224S1.ADT")));
}

TEST(FileNames, EmergencyAndTemplateNames) {
  EXPECT_EQ(EmergencyLogName("S2"), "eml_S2.log");
  // With an empty suffix the emergency name falls back to S1, unlike StationSuffix, which gives
  // ZZ.
  EXPECT_EQ(EmergencyLogName(""), "eml_S1.log");
  EXPECT_EQ(SuffixOfFileName("/logs/eml_S2.log"), "S2");
  // The suffix is taken from the name after the prefix, whatever its letter case and folder.
  EXPECT_EQ(SuffixOfFileName("/logs/EML_12.LOG"), "12");
  EXPECT_TRUE(MatchesMask("eml_S2.log", kEmergencyLogMask));
  EXPECT_TRUE(MatchesMask("010224s1.log", kLogFileMask));
  // The log mask matches whatever the letter case (the line above) but refuses a name whose suffix
  // is two digits rather than S and a character.
  EXPECT_FALSE(MatchesMask("01022412.LOG", kLogFileMask));
  EXPECT_TRUE(MatchesMask("cminv01.dat", kInventoryFileMask));
  EXPECT_TRUE(MatchesMask(kTemplateSuggestedName, kTemplateFileMask));
  // The suggested template name holds no day, so its date is 0.
  EXPECT_EQ(FileNameDate(kTemplateSuggestedName), 0.0);
}

// A station folder of mixed letter case with logs, audits, modification files
// and names that are no day.
class PickerScan : public ::testing::Test {
 protected:
  // There are ten names: four S1 logs (three dated, one undated), three S1 audits, a MOD beside
  // the first log, an S2 log and a template. Each file holds one byte, so only the names matter.
  void SetUp() override {
    for (const char* name : {"010224S1.LOG", "010224S1.MOD", "010324s1.log", "010324S1.adt",
                             "123199S1.LOG", "123199S1.ADT", "xxxxxxS1.LOG", "010224S2.LOG",
                             "010424S1.ADT", "Template.fmt"}) {
      WriteBytes(dir.File(name), "x");
    }
    station.GUID = "{11111111-2222-3333-4444-555555555555}";
    station.Name = "WAAA";
    station.CallLetters = "WAAA-FM";
    station.Number = "1";
    // The station's log folder is the temporary folder, so scans and OK checks for this station
    // look only at the files written above.
    station.LogFolder = dir.Path();
  }
  TempDir dir;
  PickerStation station;
};

TEST_F(PickerScan, ListsTheModesFilesNewestFirstWithCompanions) {
  struct Expect {
    const char* name;
    DateTime date;
    bool companion;
  };
  const DateTime jan2 = EncodeDate(2024, 1, 2), jan3 = EncodeDate(2024, 1, 3),
                  jan4 = EncodeDate(2024, 1, 4), dec31 = EncodeDate(1999, 12, 31);
  struct ModeCase {
    OpenMode mode;
    std::vector<Expect> items;
  } cases[] = {
      {omLog,
       {{"010324s1.log", jan3, false},
        {"010224S1.LOG", jan2, true},
        {"123199S1.LOG", dec31, false},
        {"xxxxxxS1.LOG", 0, false}}},
      {omLogInventory,
       {{"010324s1.log", jan3, false},
        {"010224S1.LOG", jan2, true},
        {"123199S1.LOG", dec31, false},
        {"xxxxxxS1.LOG", 0, false}}},
      {omLogAudit,
       {{"010324s1.log", jan3, true},
        {"010224S1.LOG", jan2, false},
        {"123199S1.LOG", dec31, true},
        {"xxxxxxS1.LOG", 0, false}}},
      {omAudit,
       {{"010424S1.ADT", jan4, false}, {"010324S1.adt", jan3, false}, {"123199S1.ADT", dec31, false}}},
  };
  // Items come newest first, with the undated log last at date 0. In both log modes the companion
  // is the day's MOD file, in log-with-audit mode it is the day's ADT file, and audit mode lists
  // ADT files with no companion. The S2 log, the MOD, the template and the audit with no log never
  // show as log items.
  for (const ModeCase& c : cases) {
    // The number is passed with blanks around it, so the scan must trim it to reach the S1 suffix.
    const ScanList scan = ScanStationFolder(dir.Path(), " 1 ", c.mode);
    ASSERT_EQ(scan.size(), c.items.size()) << "mode " << c.mode;
    for (std::size_t i = 0; i < scan.size(); ++i) {
      EXPECT_EQ(scan[i].FileName, c.items[i].name) << "mode " << c.mode << " #" << i;
      EXPECT_EQ(scan[i].Date, c.items[i].date) << scan[i].FileName;
      EXPECT_EQ(scan[i].Companion, c.items[i].companion) << "mode " << c.mode << " " << scan[i].FileName;
    }
  }
  // A folder that does not exist and an empty folder name both give an empty list and no throw.
  EXPECT_TRUE(ScanStationFolder(dir.File("missing"), "1", omLog).empty());
  EXPECT_TRUE(ScanStationFolder("", "1", omLog).empty());
  // The pattern is six ? for the day part, then the suffix, then the mode's extension.
  // Log-with-audit mode scans logs.
  EXPECT_EQ(ScanPattern(omAudit, "S1"), "??????S1.ADT");
  EXPECT_EQ(ScanPattern(omLogAudit, "12"), "??????12.LOG");
}

TEST_F(PickerScan, CalendarMarks) {
  const ScanList logScan = ScanStationFolder(dir.Path(), "1", omLog);
  // Noon of that day finds the item, so the day is matched whatever the time of day.
  const ScanItem* jan2 = FindScanDay(logScan, EncodeDate(2024, 1, 2) + 0.5);
  ASSERT_NE(jan2, nullptr);
  // In log mode the day is labelled LOG with MOD as its companion, and the check mark follows the
  // companion that the scan found.
  DayMarks m = ScanDayMarks(omLog, *jan2);
  EXPECT_EQ(m.Label, "LOG");
  EXPECT_EQ(m.CompanionLabel, "MOD");
  EXPECT_TRUE(m.Check);
  EXPECT_EQ(FindScanDay(logScan, 0), nullptr);  // the undated name marks no day

  // A log without its audit: "LOG" without the check mark.
  const ScanList recScan = ScanStationFolder(dir.Path(), "1", omLogAudit);
  // In log-with-audit mode the companion is the ADT file; with none on that day the companion
  // label is empty and there is no check mark.
  m = ScanDayMarks(omLogAudit, *FindScanDay(recScan, EncodeDate(2024, 1, 2)));
  EXPECT_EQ(m.Label, "LOG");
  EXPECT_EQ(m.CompanionLabel, "");
  EXPECT_FALSE(m.Check);
  m = ScanDayMarks(omLogAudit, *FindScanDay(recScan, EncodeDate(2024, 1, 3)));
  EXPECT_EQ(m.CompanionLabel, "ADT");
  EXPECT_TRUE(m.Check);

  const ScanList adtScan = ScanStationFolder(dir.Path(), "1", omAudit);
  // In audit mode the check mark is set even though an audit has no companion label.
  m = ScanDayMarks(omAudit, adtScan.front());
  EXPECT_EQ(m.Label, "ADT");
  EXPECT_EQ(m.CompanionLabel, "");
  EXPECT_TRUE(m.Check);
}

TEST_F(PickerScan, OkChecks) {
  const DateTime jan2 = EncodeDate(2024, 1, 2), jan3 = EncodeDate(2024, 1, 3),
                  jan9 = EncodeDate(2024, 1, 9);
  WriteBytes(dir.File("cminv01.dat"), "x");
  PickerStation withInv = station;
  withInv.UseInventory = true;
  withInv.InventoryFile = dir.File("CMINV01.DAT");  // found whatever its letter case
  PickerStation noInv = station;
  // missingInv names an inventory file that is not in the folder, and emptyInv names none.
  PickerStation missingInv = withInv;
  missingInv.InventoryFile = dir.File("CMINV02.DAT");
  PickerStation emptyInv = withInv;
  emptyInv.InventoryFile = "";

  using K = PickerMsgKind;
  struct Case {
    const PickerStation* st;
    OpenMode mode;
    bool require;
    DateTime date;
    bool ok;
    std::string msg;
    K kind;
  } cases[] = {
      {nullptr, omLog, false, jan2, false, "You must select a station.", K::Information},
      {&station, omLog, false, jan9, true, "", K::Information},
      {&station, omLog, true, jan9, false, "There is no log for 01/09/2024.\r\nSelect another date.",
       K::Information},
      {&station, omLog, true, jan2, true, "", K::Information},
      {&station, omAudit, true, jan2, false,
       "There is no audit for 01/02/2024.\r\nSelect another date.", K::Information},
      {&station, omAudit, true, jan3, true, "", K::Information},
      {&withInv, omLogInventory, true, jan9, false, "There is no log for 01/09/24", K::Information},
      {&noInv, omLogInventory, true, jan2, false, "There is no inventory defined for station WAAA",
       K::Information},
      {&missingInv, omLogInventory, true, jan2, false,
       "The inventory file " + dir.File("CMINV02.DAT") + " does not exist.", K::Warning},
      {&emptyInv, omLogInventory, true, jan2, false, "The inventory file  does not exist.",
       K::Warning},
      {&withInv, omLogInventory, true, jan2, true, "", K::Information},
      {&station, omLogAudit, true, jan9, false, "There is no log for 01/09/24", K::Information},
      {&station, omLogAudit, true, jan2, false, "No audit file exists for 01/02/24", K::Information},
      {&station, omLogAudit, true, jan3, true, "", K::Information},
  };
  // Plain log and audit modes write four-digit years and add a line asking for another date. The
  // inventory and log-with-audit modes write two-digit years and add no such line. When require is
  // false, a date with no file passes. Only an inventory file that cannot be found is a Warning. A
  // log that cannot be found is reported before the inventory, and the audit is checked after the
  // log.
  for (const Case& c : cases) {
    // The scan always uses the fixture station's folder and number, even when the case's station
    // is null or another copy. Every copy shares them.
    const ScanList scan = ScanStationFolder(dir.Path(), station.Number, c.mode);
    const PickerResult r = PickerOkCheck(c.st, c.mode, c.require, c.date, scan);
    EXPECT_EQ(r.Ok, c.ok) << c.msg;
    EXPECT_EQ(r.Message, c.msg);
    // The kind is compared only for refusals; a passing result's kind is not checked.
    if (!c.ok) {
      EXPECT_EQ(r.Kind, c.kind) << c.msg;
    }
    // FocusStation is set only when no station was given, which happens only in the first case.
    EXPECT_EQ(r.FocusStation, c.st == nullptr);
  }
}

TEST_F(PickerScan, SearchInformationAndNotFoundTexts) {
  std::vector<std::string> lines;
  // Without a station the result carries the select-a-station text and leaves lines empty.
  EXPECT_EQ(PickerSearchInfo(nullptr, omLog, {}, lines).Message, "You must select a station.");
  EXPECT_TRUE(lines.empty());

  PickerResult r =
      PickerSearchInfo(&station, omLogAudit, ScanStationFolder(dir.Path(), "1", omLogAudit), lines);
  EXPECT_TRUE(r.Ok);
  // The lines are a count heading with name and call letters, the source folder and a two-line
  // table head. Then comes one row per scanned item in scan order, where Yes marks a companion and
  // --- its absence. The undated item, whose date is 0, shows as 12/30/1899.
  const std::vector<std::string> expected = {
      "4 log files for WAAA ( WAAA-FM )",
      "Source Folder: " + dir.Path(),
      "Date\tAdt File",
      "----\t--------",
      "01/03/2024\tYes",
      "01/02/2024\t---",
      "12/31/1999\tYes",
      "12/30/1899\t---",
  };
  EXPECT_EQ(lines, expected);

  // lines is refilled, not appended to: seven lines are four heading lines plus three audits, and
  // the table head names a Mod file in audit mode.
  PickerSearchInfo(&station, omAudit, ScanStationFolder(dir.Path(), "1", omAudit), lines);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "3 audit files for WAAA ( WAAA-FM )");
  EXPECT_EQ(lines[2], "Date\tMod File");

  // The kind word in the text follows the mode: audit files for audit mode and log files for
  // log-with-audit mode.
  EXPECT_EQ(NoFilesFoundText(omAudit, "WAAA ( WAAA-FM )"),
            "No audit files were found for WAAA ( WAAA-FM ).\r\n"
            "If audit files are on a network drive, make sure you are logged in.");
  EXPECT_EQ(NoFilesFoundText(omLogAudit, "X ( Y )"),
            "No log files were found for X ( Y ).\r\n"
            "If log files are on a network drive, make sure you are logged in.");
}

TEST(FileNames, PickerInitialStation) {
  std::vector<PickerStation> stations(2);
  stations[0].GUID = "{A}";
  stations[1].GUID = "{B}";
  // The index is that of the station with the given GUID. An unknown GUID falls back to the first
  // station, and an empty list gives -1.
  EXPECT_EQ(PickerInitialIndex(stations, "{B}"), 1);
  EXPECT_EQ(PickerInitialIndex(stations, "{C}"), 0);
  EXPECT_EQ(PickerInitialIndex({}, "{B}"), -1);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(FileNames, StationRecordOverloads) {
  StationList list;
  list.Add({"{G}", "WAAA", "WAAA-FM", "1", "/no/such/dir", true, "/inv/CMINV01.DAT", "", "",
            false});
  // The StationList entry becomes a PickerStation that keeps its GUID, inventory flag and
  // inventory file. The entry text is the name followed by the call letters in parentheses.
  const PickerStation st = PickerStations(&list).at(0);
  EXPECT_EQ(st.GUID, "{G}");
  EXPECT_EQ(PickerStationEntry(st), "WAAA ( WAAA-FM )");
  EXPECT_TRUE(st.UseInventory);
  EXPECT_EQ(st.InventoryFile, "/inv/CMINV01.DAT");
  // The station-record overloads build the same paths as the folder-and-number forms, from the
  // record's folder and number.
  EXPECT_EQ(LogFileName(list.At(0), EncodeDate(2024, 1, 2)), "/no/such/dir/010224S1.LOG");
  EXPECT_EQ(AdtFileName(list.At(0), EncodeDate(2024, 1, 2)), "/no/such/dir/010224S1.ADT");
  // A null list gives no stations, not a throw.
  EXPECT_TRUE(PickerStations(nullptr).empty());
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The station of a day file given by path: the folder (however it is
// written) and the station suffix of the name both match.
TEST(FileNames, StationOfADayFile) {
  TempDir dir;
  const std::string a = dir.File("a");
  const std::string b = dir.File("b");
  // Both folders exist, so the b/../b spelling in the cases names a real folder.
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  StationList list;
  // Only GUID, name, number and log path are set; all other Station fields keep their defaults.
  const auto station = [](const char* guid, const char* name, const char* number,
                           const std::string& folder) {
    Station s;
    s.GUID = guid;
    s.Name = name;
    s.Number = number;
    s.LogPath = folder;
    return s;
  };
  list.Add(station("{A}", "WAAA", "1", a));
  // WBBB's folder is written with a trailing slash, and stations 1 and 2 share folder a, so the
  // number in the file name must pick between them.
  list.Add(station("{B}", "WBBB", "7", b + "/"));
  list.Add(station("{C}", "WCCC", "2", a));
  struct Case {
    std::string path;
    int station;
    DateTime date;
  };
  // Each case gives the expected station index (-1 for none) and date. The date is read from the
  // name even when no station matches, and stays 0 when the name holds no six-digit day.
  const Case cases[] = {
      {a + "/030226S1.ADT", 0, EncodeDate(2026, 3, 2)},
      {a + "/030226s2.adt", 2, EncodeDate(2026, 3, 2)},   // letter case ignored
      {b + "/../b/123125S7.ADT", 1, EncodeDate(2025, 12, 31)},
      {b + "/030226S1.ADT", -1, EncodeDate(2026, 3, 2)},  // another station's number
      {dir.File("030226S1.ADT"), -1, EncodeDate(2026, 3, 2)},  // no station's folder
      {a + "/notes.ADT", -1, 0},
      {a + "/S1.ADT", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The date starts at -1, so every case shows it is written, including the 0 of an undated
    // name.
    DateTime date = -1;
    EXPECT_EQ(StationIndexOfDayFile(&list, c.path, date), c.station);
    EXPECT_EQ(date, c.date);
  }
  DateTime date = 0;
  // A null list gives -1 whatever the path.
  EXPECT_EQ(StationIndexOfDayFile(nullptr, a + "/030226S1.ADT", date), -1);
}

}  // namespace
}  // namespace tolvane
