// The preferences window's rules: check orders, load/save of its values
// (password kept only as a hash), log colour exchange files, named colours.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/PreferencesPassword.h"
#include "settings/PreferencesRules.h"
#include "settings/Stations.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Builds a Station with a fixed GUID, a fixed time-zone text and ObserveDST on. The arguments
// give, in order, the name, call letters, station number, log path, the use-inventory flag, the
// inventory file and the time-zone name, which are the fields the checks read.
Station MakeStation(const std::string& name, const std::string& calls, const std::string& number,
                    const std::string& path, bool useInv, const std::string& invFile,
                    const std::string& zone) {
  return {"{11111111-1111-1111-1111-111111111111}", name, calls, number, path,
          useInv, invFile, zone, "(UTC-05:00) Eastern", true};
}

// Reduces check steps to their message texts, so one comparison proves both which checks fired and
// the order they fired in.
std::vector<std::string> Messages(const std::vector<CheckStep>& steps) {
  std::vector<std::string> out;
  for (const auto& s : steps) out.push_back(s.Message);
  return out;
}

TEST(PrefsRules, StationChecksInOrder) {
  TempDir dir;
  WriteBytes(dir.File("CMINV01.DAT"), "x");
  const std::string missing = dir.File("nope");
  // Each case pairs a station with the messages StationChecks must return, in order: the missing
  // required fields first (name, call letters, number, log path, zone), then the path
  // confirmations, log path before inventory.
  struct Case {
    const char* What;
    Station Values;
    std::vector<std::string> Expected;
  } cases[] = {
      {"complete",
       MakeStation("WAAA", "WAAA-FM", "1", dir.Path(), true, dir.File("CMINV01.DAT"),
                   "Eastern Standard Time"),
       {}},
      {"all empty", MakeStation("", "", "", "", false, "", ""),
       {"Stations: You must enter a Station Name value.", "Stations: You must enter Call Letters.",
        "Stations: You must enter a Station Number.", "Stations: You must enter a Log Path.",
        "Stations: You must select a Time Zone."}},
      {"bad folder and inventory", MakeStation("W", "W", "1", missing, true, missing, "Z"),
       {"Stations: The Log Path is invalid.\r\nOK to Continue?",
        "Stations: The selected inventory file does not exist.\r\nOK to continue?"}},
      {"inventory ticked without file", MakeStation("W", "W", "1", dir.Path(), true, "", "Z"),
       {"Stations: You must assign an inventory file when the\r\n\"Use Inventory\" item is checked."}},
      {"inventory not ticked: file not checked", MakeStation("W", "W", "1", dir.Path(), false, missing, "Z"), {}},
  };
  // SCOPED_TRACE tags any failure with the case's description, because the cases share one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto steps = StationChecks(c.Values);
    EXPECT_EQ(Messages(steps), c.Expected);
  }
  // A missing folder with inventory off and no zone gives exactly two steps. The log-path question
  // is a confirmation with Yes/No/Cancel tied to the log-path column. The empty zone is a refusal
  // tied to the zone-text column, so the folder check still runs when a required field is empty.
  const auto steps = StationChecks(MakeStation("W", "W", "1", missing, false, "", ""));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Action, CheckAction::csConfirm);
  EXPECT_EQ(steps[0].Buttons, CheckButtons::YesNoCancel);
  EXPECT_EQ(steps[0].Column, kStnLogPath);
  EXPECT_EQ(steps[1].Action, CheckAction::csRefuse);
  EXPECT_EQ(steps[1].Column, kStnTimeZoneText);
  // A default-constructed Station has all five required fields empty, so it gets one step for
  // each.
  EXPECT_TRUE(StationChecks(Station()).size() == 5u);  // a blank station

  // Relative paths are checked from the settings file's folder.
  SetSettingsFileName(dir.File("Tolvane.ini"));
  // With the settings file in dir, "." names dir itself and "CMINV01.DAT" names the file written
  // above, so both relative paths pass. In the next call "nope" and "CMINV02.DAT" do not exist in
  // dir, so both confirmations appear.
  EXPECT_TRUE(StationChecks(MakeStation("W", "W", "1", ".", true, "CMINV01.DAT", "Z")).empty());
  EXPECT_EQ(Messages(StationChecks(MakeStation("W", "W", "1", "nope", true, "CMINV02.DAT", "Z"))),
            (std::vector<std::string>{
                "Stations: The Log Path is invalid.\r\nOK to Continue?",
                "Stations: The selected inventory file does not exist.\r\nOK to continue?"}));
  // Clears the process-wide settings file name so that later tests do not resolve relative paths
  // against this temporary folder.
  SetSettingsFileName("");
}

TEST(PrefsRules, PrefsChecksInOrder) {
  StationList stations;
  stations.Add(MakeStation("WAAA", "", "", "", false, "", ""));
  // Gives the station the GUID the input names as default, instead of MakeStation's fixed one, so
  // the default lookup can find it.
  stations.At(0).GUID = "{AAAAAAAA-0000-0000-0000-000000000001}";
  StationList none;

  PrefsCheckInput in;
  in.Stations = &stations;
  in.DefaultStationName = "WAAA";
  in.DefaultStationGUID = "{AAAAAAAA-0000-0000-0000-000000000001}";
  // Security is off and the default station is found, so nothing is asked.
  EXPECT_TRUE(PrefsChecks(in).empty());

  // The default station's GUID is looked up ignoring case.
  in.DefaultStationGUID = "{aaaaaaaa-0000-0000-0000-000000000001}";
  EXPECT_TRUE(PrefsChecks(in).empty());

  // A deleted default station is refused before anything else is asked.
  in.DefaultStationName = "WGONE";
  in.DefaultStationGUID = "{BBBBBBBB-0000-0000-0000-000000000001}";
  // Security on without PasswordSet is a password problem, yet only the refusal comes back: a
  // missing default station ends the checks.
  in.SecurityOn = true;
  auto steps = PrefsChecks(in);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Action, CheckAction::csRefuse);
  EXPECT_EQ(steps[0].Kind, CheckMsgKind::Warning);
  EXPECT_EQ(steps[0].Message,
            "Stations: The assigned default station does not exist.\r\n[ WGONE ]\r\nSelect a new "
            "Default Station.");

  // No default station: asked to assign one, then the password problem.
  in.DefaultStationGUID = "{00000000-0000-0000-0000-000000000000}";
  steps = PrefsChecks(in);
  ASSERT_EQ(steps.size(), 2u);
  // The assign step asks Yes/No and carries a follow-up instruction. The password step still
  // follows it because SecurityOn is set and PasswordSet is not, and that step sends the user to
  // the Miscellaneous page.
  EXPECT_EQ(steps[0].Action, CheckAction::csAssign);
  EXPECT_EQ(steps[0].Buttons, CheckButtons::YesNo);
  EXPECT_EQ(steps[0].FollowUp, "Select the station, then click [Set Default Station] button.");
  EXPECT_EQ(steps[1].Message,
            "User Interface: There is a problem with your password settings.\r\nRe-do them.");
  EXPECT_EQ(steps[1].Page, ppMiscellaneous);

  // No stations: confirm; a set password passes.
  in.Stations = &none;
  // With an empty station list the default station is not asked about at all, and setting the
  // password removes the password step, leaving only the confirmation.
  in.PasswordSet = true;
  steps = PrefsChecks(in);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Action, CheckAction::csConfirm);
  EXPECT_EQ(steps[0].Message, "Stations: No Stations are defined.\r\nOK to continue?");
}

TEST(PrefsRules, HelpTopics) {
  // Each of the four named pages maps to its own topic. Page 7, which is none of them, gets 21006.
  EXPECT_EQ(PrefsHelpTopic(ppStations), 21007);
  EXPECT_EQ(PrefsHelpTopic(ppCategories), 21009);
  EXPECT_EQ(PrefsHelpTopic(ppUserInterface), 21008);
  EXPECT_EQ(PrefsHelpTopic(ppMiscellaneous), 21016);
  EXPECT_EQ(PrefsHelpTopic(7), 21006);
}

TEST(PrefsRules, LoadSaveKeepsPasswordOnlyAsHash) {
  TempDir dir;
  const std::string ini = dir.File("Tolvane.ini");
  // The unrelated [Other] section shows that saving rewrites only the preferences' own keys and
  // keeps the rest of the file.
  WriteBytes(ini, "[Other]\r\nKeep=1\r\n");
  PrefsValues v;
  std::string msg;
  // Loading a file that lacks every preferences key still succeeds and fills in the defaults
  // checked below.
  ASSERT_TRUE(LoadPrefsValues(ini, v, msg)) << msg;
  EXPECT_EQ(v.DefaultStationName, "NOT ASSIGNED");
  EXPECT_EQ(v.Colors.FontName, "Arial");
  EXPECT_EQ(v.EventLogMaxSize, 1000);

  v.SecEnb = true;
  v.EventLogDetail = 3;
  v.Colors.ProbCartBG = clYellow;
  // The third argument is the new plain password. Only its hash reaches the file: neither the
  // typed spelling nor its lower-case form appears in the text.
  ASSERT_TRUE(SavePrefsValues(ini, v, "SeCrEt", msg)) << msg;
  std::string text = ReadBytes(ini);
  EXPECT_NE(text.find("Keep=1"), std::string::npos);
  EXPECT_EQ(text.find("SeCrEt"), std::string::npos);
  EXPECT_EQ(text.find("secret"), std::string::npos);
  // A colour that has a name is written as that name, not as a number.
  EXPECT_NE(text.find("ProbCartBG=clYellow"), std::string::npos);

  PrefsValues back;
  ASSERT_TRUE(LoadPrefsValues(ini, back, msg));
  EXPECT_TRUE(back.SecEnb);
  EXPECT_EQ(back.EventLogDetail, 3);
  // The hash verifies "secret" but not the typed "SeCrEt", so the password is lower-cased before
  // hashing, while VerifyPassword compares its input exactly as given.
  EXPECT_TRUE(VerifyPassword("secret", back.StoredPasswordHash));
  EXPECT_FALSE(VerifyPassword("SeCrEt", back.StoredPasswordHash));

  // Saving again without a new password keeps the stored hash.
  ASSERT_TRUE(SavePrefsValues(ini, back, "", msg));
  PrefsValues again;
  ASSERT_TRUE(LoadPrefsValues(ini, again, msg));
  // An empty new password leaves the loaded StoredPasswordHash in place, so a save round-trips the
  // same hash.
  EXPECT_EQ(again.StoredPasswordHash, back.StoredPasswordHash);

  // Security off deletes "SecPwd".
  again.SecEnb = false;
  ASSERT_TRUE(SavePrefsValues(ini, again, "", msg));
  // With security disabled, saving removes the password key entirely rather than writing an empty
  // value.
  EXPECT_EQ(ReadBytes(ini).find("SecPwd"), std::string::npos);
}

TEST(PrefsRules, OldCipherTextIsNoPassword) {
  TempDir dir;
  const std::string ini = dir.File("Tolvane.ini");
  // SecPwd holds a value that is not in the stored hash form. Loading still succeeds and keeps
  // SecEnb, but it yields an empty hash instead of accepting that value.
  WriteBytes(ini, "[General]\r\nSecEnb=True\r\nSecPwd=Xq3#\r\n");
  PrefsValues v;
  std::string msg;
  ASSERT_TRUE(LoadPrefsValues(ini, v, msg));
  EXPECT_TRUE(v.SecEnb);
  EXPECT_TRUE(v.StoredPasswordHash.empty());
}

TEST(PrefsRules, LogColorsExchange) {
  TempDir dir;
  const std::string file = dir.File("colors.lcf");
  LogDisplayColors c;
  c.FontName = "Courier New";
  c.FontSize = 14;
  c.DirectiveBG = clRed;
  c.LogNoteFG = RGBToColor(1, 2, 3);
  std::string msg;
  // A false third argument exports the colours without font keys. hasFont is preset to true so
  // that the check below proves LogColorsFileInfo clears it.
  ASSERT_TRUE(ExportLogColors(file, c, false, msg)) << msg;
  bool hasColors = false, hasFont = true;
  ASSERT_TRUE(LogColorsFileInfo(file, hasColors, hasFont, msg));
  EXPECT_TRUE(hasColors);
  EXPECT_FALSE(hasFont);
  // RGBToColor(1, 2, 3) is written as $00030201: hex with a '$' prefix, blue in the highest of the
  // three colour bytes and red in the lowest.
  EXPECT_NE(ReadBytes(file).find("LogNoteFG=$00030201"), std::string::npos);

  LogDisplayColors in;  // defaults
  // A true second argument asks for the font too. This file has no font keys, so the font fields
  // take their defaults while the colours are read.
  ASSERT_TRUE(ImportLogColors(file, true, in, msg));
  EXPECT_EQ(in.DirectiveBG, clRed);
  EXPECT_EQ(in.LogNoteFG, RGBToColor(1, 2, 3));
  EXPECT_EQ(in.FontName, "Arial");  // absent font keys give their defaults

  ASSERT_TRUE(ExportLogColors(file, c, true, msg));
  ASSERT_TRUE(LogColorsFileInfo(file, hasColors, hasFont, msg));
  EXPECT_TRUE(hasFont);
  LogDisplayColors keepFont;
  keepFont.FontName = "Mine";
  // A false second argument leaves the caller's font untouched even when the file has one. The
  // true call after it takes both the font name and the size.
  ASSERT_TRUE(ImportLogColors(file, false, keepFont, msg));
  EXPECT_EQ(keepFont.FontName, "Mine");
  ASSERT_TRUE(ImportLogColors(file, true, keepFont, msg));
  EXPECT_EQ(keepFont.FontName, "Courier New");
  EXPECT_EQ(keepFont.FontSize, 14);

  WriteBytes(dir.File("empty.lcf"), "[Other]\r\nA=1\r\n");
  // A file with no colour keys still reads successfully and simply reports hasColors as false.
  ASSERT_TRUE(LogColorsFileInfo(dir.File("empty.lcf"), hasColors, hasFont, msg));
  EXPECT_FALSE(hasColors);
}

TEST(PrefsRules, X11ColorsInStandardOrder) {
  const auto& list = X11Colors();
  // The table has 140 entries in strictly ascending std::string order, which is byte order, from
  // AliceBlue to YellowGreen.
  ASSERT_EQ(list.size(), 140u);
  EXPECT_STREQ(list.front().Name, "AliceBlue");
  EXPECT_STREQ(list.back().Name, "YellowGreen");
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_LT(std::string(list[i - 1].Name), std::string(list[i].Name));
  // The lookup matches an exact RGB value: FF7F50 gives "Coral", and a value with no X11 entry
  // gives an empty name.
  EXPECT_EQ(X11ColorName(RGBToColor(0xFF, 0x7F, 0x50)), "Coral");
  EXPECT_EQ(X11ColorName(RGBToColor(1, 2, 3)), "");
  // The pickers show the X11 name, else the readable name.
  EXPECT_EQ(ColorPickerName(clNavy), "Navy");
  EXPECT_EQ(ColorPickerName(clAqua), "Aqua");
  EXPECT_EQ(ColorPickerName(clBtnFace), "Button Face");
  EXPECT_EQ(ColorPickerName(clMoneyGreen), "Money Green");
  EXPECT_EQ(ColorPickerName(RGBToColor(1, 2, 3)), "Custom #010203");
}

}  // namespace
}  // namespace tolvane
