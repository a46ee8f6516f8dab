// Colour texts, the table of settings keys, and the preferences password.
#include <gtest/gtest.h>

#include <set>

#include "platform/System.h"
#include "platform/Text.h"
#include "settings/Colors.h"
#include "settings/IniFile.h"
#include "settings/LogColors.h"
#include "settings/PreferencesPassword.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Each toolkit colour name must map to one value and back: the loop checks that the value is not
// shared with an earlier entry, that ColorToString gives the name, that IdentToColor parses it,
// and that StringToColor accepts it in capitals.
TEST(Colors, NamesBothWays) {
  struct Case {
    const char* Name;
    ColorValue Value;
  } cases[] = {
      {"clBlack", 0x000000},       {"clMaroon", 0x000080},      {"clGreen", 0x008000},
      {"clOlive", 0x008080},       {"clNavy", 0x800000},        {"clPurple", 0x800080},
      {"clTeal", 0x808000},        {"clGray", 0x808080},        {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},         {"clLime", 0x00FF00},        {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},     {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},       {"clMoneyGreen", 0xC0DCC0},  {"clSkyBlue", 0xF0CAA6},
      {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},     {"clNone", 0x1FFFFFFF},
      {"clDefault", 0x20000000},   {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001},
      {"clActiveCaption", 0xFF000002}, {"clInactiveCaption", 0xFF000003},
      {"clMenu", 0xFF000004},      {"clWindow", 0xFF000005},    {"clWindowFrame", 0xFF000006},
      {"clMenuText", 0xFF000007},  {"clWindowText", 0xFF000008}, {"clCaptionText", 0xFF000009},
      {"clActiveBorder", 0xFF00000A}, {"clInactiveBorder", 0xFF00000B},
      {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D},
      {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010},
      {"clGrayText", 0xFF000011},  {"clBtnText", 0xFF000012},
      {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
      {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
      {"clInfoBk", 0xFF000018},    {"clHotLight", 0xFF00001A},
      {"clGradientActiveCaption", 0xFF00001B}, {"clGradientInactiveCaption", 0xFF00001C},
      {"clMenuHighlight", 0xFF00001D}, {"clMenuBar", 0xFF00001E}};
  // A repeated value would make ColorToString's choice of name ambiguous, so insert(...).second
  // must be true for every entry.
  std::set<ColorValue> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(seen.insert(c.Value).second);
    EXPECT_EQ(ColorToString(c.Value), c.Name);
    // Seeded with 1, a value no entry has, so a parser that returns true without writing v fails
    // the next check, even for clBlack, whose value is 0.
    ColorValue v = 1;
    ASSERT_TRUE(IdentToColor(c.Name, v));
    EXPECT_EQ(v, c.Value);
    // For example, "CLNAVY" must still give 0x800000.
    ASSERT_TRUE(StringToColor(UpperCase(c.Name), v));  // case ignored
    EXPECT_EQ(v, c.Value);
  }
}

// What the user sees for each stored toolkit name; the stored text is the
// toolkit name (ColorToString) whatever is shown.
TEST(Colors, ReadableNamesOfTheToolkitNames) {
  // Each toolkit name is paired with the text shown to the user, which can differ from the
  // identifier, as with clInfoBk shown as Tooltip Background.
  const std::pair<const char*, const char*> cases[] = {
      {"clBlack", "Black"}, {"clMaroon", "Maroon"}, {"clGreen", "Green"}, {"clOlive", "Olive"},
      {"clNavy", "Navy"}, {"clPurple", "Purple"}, {"clTeal", "Teal"}, {"clGray", "Gray"},
      {"clSilver", "Silver"}, {"clRed", "Red"}, {"clLime", "Lime"}, {"clYellow", "Yellow"},
      {"clBlue", "Blue"}, {"clFuchsia", "Fuchsia"}, {"clAqua", "Aqua"}, {"clWhite", "White"},
      {"clMoneyGreen", "Money Green"}, {"clSkyBlue", "Sky Blue"}, {"clCream", "Cream"},
      {"clMedGray", "Medium Gray"}, {"clNone", "None"}, {"clDefault", "Default"},
      {"clScrollBar", "Scroll Bar"}, {"clBackground", "Desktop Background"},
      {"clActiveCaption", "Active Caption"}, {"clInactiveCaption", "Inactive Caption"},
      {"clMenu", "Menu"}, {"clWindow", "Window"}, {"clWindowFrame", "Window Frame"},
      {"clMenuText", "Menu Text"}, {"clWindowText", "Window Text"},
      {"clCaptionText", "Caption Text"}, {"clActiveBorder", "Active Border"},
      {"clInactiveBorder", "Inactive Border"}, {"clAppWorkSpace", "Application Workspace"},
      {"clHighlight", "Highlight"}, {"clHighlightText", "Highlight Text"},
      {"clBtnFace", "Button Face"}, {"clBtnShadow", "Button Shadow"},
      {"clGrayText", "Gray Text"}, {"clBtnText", "Button Text"},
      {"clInactiveCaptionText", "Inactive Caption Text"},
      {"clBtnHighlight", "Button Highlight"}, {"cl3DDkShadow", "3D Dark Shadow"},
      {"cl3DLight", "3D Light"}, {"clInfoText", "Tooltip Text"},
      {"clInfoBk", "Tooltip Background"}, {"clHotLight", "Hot Light"},
      {"clGradientActiveCaption", "Gradient Active Caption"},
      {"clGradientInactiveCaption", "Gradient Inactive Caption"},
      {"clMenuHighlight", "Menu Highlight"}, {"clMenuBar", "Menu Bar"}};
  // Collects the shown texts so that two names displayed alike are reported.
  std::set<std::string> shown;
  for (const auto& [ident, display] : cases) {
    SCOPED_TRACE(ident);
    ColorValue v = 0;
    // The display text is reached two ways, from the parsed value and from the name itself, and
    // both must agree, while the value still stores as the toolkit name.
    ASSERT_TRUE(IdentToColor(ident, v));
    EXPECT_EQ(ColorDisplayName(v), display);
    EXPECT_EQ(ColorIdentDisplayName(ident), display);
    EXPECT_EQ(ColorIdentDisplayName(UpperCase(ident)), display);  // case ignored
    EXPECT_EQ(ColorToString(v), ident);                           // stored unchanged
    EXPECT_TRUE(shown.insert(display).second) << "shown twice: " << display;
  }
  // An unknown name gives an empty text rather than failing. Among the values without a name
  // below, a plain RGB value shows as Custom with its bytes from low to high, so 0x00563412 reads
  // #123456.
  EXPECT_EQ(ColorIdentDisplayName("clNoSuch"), "");
  // Values without a toolkit name.
  EXPECT_EQ(ColorDisplayName(0x00563412), "Custom #123456");
  // clSystemColor | 25 is index 0x19, which the name table skips between clInfoBk (0x18) and
  // clHotLight (0x1A), so it gets a numbered text. 0x02ABCDEF has a high byte that is neither a
  // system colour nor a listed special value, and it shows in the same $ form that ColorToString
  // stores.
  EXPECT_EQ(ColorDisplayName(clSystemColor | 25), "System Color 25");
  EXPECT_EQ(ColorDisplayName(0x02ABCDEF), "$02ABCDEF");
}

// Colours without a name are stored as $ and eight hex digits. The reader also takes shorter $
// texts, a 0x prefix, plain and negative decimals and a name with surrounding blanks. It refuses a
// bare $, nine digits, non-hex digits, names without the cl prefix and unknown cl names.
TEST(Colors, HexAndNumberTexts) {
  EXPECT_EQ(ColorToString(0x00123456), "$00123456");
  EXPECT_EQ(ColorToString(0x02ABCDEF), "$02ABCDEF");
  struct Case {
    const char* Text;
    bool Ok;
    ColorValue Value;
  } cases[] = {{"$00123456", true, 0x123456}, {"$00abcdef", true, 0xABCDEF},
               {"$FF", true, 0xFF},          {"0x80", true, 0x80},
               {"255", true, 255},           {"-16777201", true, clBtnFace},
               {" clNavy ", true, clNavy},   {"$", false, 0},
               {"$123456789", false, 0},     {"$12G4", false, 0},
               {"navy", false, 0},           {"", false, 0},
               {"clNavyBlue", false, 0}};
  // -16777201 is 0xFF00000F minus 2^32, that is, clBtnFace read as a signed 32-bit number. v is
  // compared only when the text is accepted.
  for (const Case& c : cases) {
    ColorValue v = 7;
    EXPECT_EQ(StringToColor(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
  ColorValue v = 0;
  // IdentToColor takes only names; the hex form is for StringToColor.
  EXPECT_FALSE(IdentToColor("$00000080", v));
}

// ColorToRGB passes ordinary values such as clNavy and clNone through unchanged and turns system
// colours into RGB. It uses built-in values until SetSystemColorResolver installs a callback,
// which receives the index from the low bits.
TEST(Colors, SystemColoursResolveThroughSettableResolver) {
  EXPECT_EQ(ColorToRGB(clNavy), clNavy);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clInfoBk), RGBToColor(0xFF, 0xFF, 0xE1));
  // clBtnFace is 0xFF00000F, so the callback sees index 15, while clWindow (index 5) gets clBlack.
  SetSystemColorResolver([](int index) { return index == 15 ? RGBToColor(1, 2, 3) : clBlack; });
  EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clWindow), clBlack);
  // The resolver is process-wide; passing nullptr restores the built-in values, and without it
  // later tests would see this callback.
  SetSystemColorResolver(nullptr);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
}

// Walks the whole key table. Section/key pairs must be unique when case is ignored, because the
// settings file compares names without case, and every non-empty default must parse with the
// reader for its type.
TEST(SettingsKeys, TableIsCompleteAndDefaultsParse) {
  std::set<std::string> names;
  for (const SettingKey* k : AllSettingKeys()) {
    SCOPED_TRACE(std::string(k->Section) + "/" + k->Key);
    EXPECT_TRUE(names.insert(UpperCase(std::string(k->Section) + "/" + k->Key)).second);
    // An empty default means there is nothing to parse here.
    if (!*k->Default) continue;  // the window supplies the default
    // Output variables whose values are discarded; only the parse result matters.
    ColorValue c;
    int n;
    std::string g;
    WindowState s;
    switch (k->Type) {
      case KeyType::ktBool:
        EXPECT_TRUE(SameText(k->Default, "True") || SameText(k->Default, "False"));
        break;
      case KeyType::ktInt:
      // Child window state is stored as a number, so its default goes through the integer parser.
      case KeyType::ktChildFormState:
        EXPECT_TRUE(IniStrToInt(k->Default, n));
        break;
      case KeyType::ktColor:
        EXPECT_TRUE(StringToColor(k->Default, c));
        break;
      case KeyType::ktGuid:
        EXPECT_TRUE(IniStrToGuid(k->Default, g));
        break;
      case KeyType::ktFormState:
        EXPECT_TRUE(IniStrToWindowState(k->Default, s));
        break;
      // Any text is a valid string default.
      case KeyType::ktString:
        break;
    }
  }
  // The key count has only a lower bound; the family count must match exactly.
  EXPECT_GE(AllSettingKeys().size(), 70u);
  EXPECT_EQ(AllSettingFamilies().size(), 18u);
}

// The typed helpers read through the key table. With nothing stored, each returns the table
// default, and an explicit default argument replaces it (MainLeft gives 123). For a numbered
// family such as CatMasks, the extra argument is the index.
TEST(SettingsKeys, TypedHelpersUseTheTableDefaults) {
  TempDir dir;
  const std::string f = dir.File("Tolvane.ini");
  IniEditor Ini(f);
  // Nothing stored: the documented defaults.
  EXPECT_EQ(ReadInt(Ini, keys::MainSplit), 300);
  EXPECT_EQ(ReadInt(Ini, keys::HoursSplit), 85);
  EXPECT_EQ(ReadInt(Ini, keys::EventLogMaxSize), 1000);
  EXPECT_EQ(ReadInt(Ini, keys::StsMonitorNum), -1);
  EXPECT_EQ(ReadInt(Ini, keys::MainLeft, 123), 123);
  EXPECT_TRUE(ReadBool(Ini, keys::ShowToolBar));
  EXPECT_TRUE(ReadBool(Ini, keys::RptIncHdr));
  EXPECT_FALSE(ReadBool(Ini, keys::TabbedMDI));
  EXPECT_EQ(ReadStr(Ini, keys::DefaultStation), "Unknown Station");
  EXPECT_EQ(ReadStr(Ini, keys::DefaultStation, "NOT ASSIGNED"), "NOT ASSIGNED");
  EXPECT_EQ(ReadStr(Ini, keys::LogFontName), "Arial");
  EXPECT_EQ(ReadColor(Ini, keys::DirectiveBG), clAqua);
  EXPECT_EQ(ReadColor(Ini, keys::ProbCartBG), clBtnFace);
  EXPECT_EQ(ReadGuid(Ini, keys::DefaultStationGUID), kNullGuid);
  EXPECT_EQ(ReadFormState(Ini, keys::MainFormState), WindowState::wsNormal);
  EXPECT_EQ(ReadFormState(Ini, keys::ChildFormState), WindowState::wsMaximized);
  EXPECT_EQ(ReadStr(Ini, keys::CatMasks, 4), "????");
  EXPECT_EQ(ReadColor(Ini, keys::CatBkColor, 0), clBtnFace);

  // Each write creates its section at the end of the file, in first-write order, as the exact
  // bytes below show.
  EXPECT_TRUE(WriteInt(Ini, keys::MainSplit, 410));
  EXPECT_TRUE(WriteColor(Ini, keys::LogNoteBG, clCream));
  EXPECT_TRUE(WriteFormState(Ini, keys::ChildFormState, WindowState::wsNormal));
  EXPECT_TRUE(WriteStr(Ini, keys::StnName, 0, "KAAA"));
  EXPECT_TRUE(WriteStr(Ini, keys::StnName, 100, "K100"));
  EXPECT_TRUE(WriteStr(Ini, keys::CatName, 3, "Spots"));
  EXPECT_TRUE(WriteInt(Ini, keys::ColumnWidth, 12, 80));
  // Family keys take the index. StnName pads to two digits, so 0 gives StnName_00, but 100 stays
  // StnName_100. CatName 3 becomes Name3 in [Cart Masks], ColumnWidth 12 becomes CW12, and
  // ChildFormState wsNormal is stored as 0.
  EXPECT_EQ(ReadBytes(f),
            "[MainUI]\r\nMainSplit=410\r\n"
            "[Colors]\r\nLogNoteBG=clCream\r\n"
            "[MDIChild]\r\nFormState=0\r\n"
            "[Stations]\r\nStnName_00=KAAA\r\nStnName_100=K100\r\n"
            "[Cart Masks]\r\nName3=Spots\r\n"
            "[TableColumnMapping]\r\nCW12=80\r\n");
}

// KeyName pads station families to two digits and appends other indexes bare (CatColor 0 is
// Color0). Column-width sections join the table name and the layout with a dot.
TEST(SettingsKeys, KeyNamesAndSectionNames) {
  struct Case {
    const SettingFamily* Family;
    int Index;
    const char* Expected;
  } cases[] = {{&keys::StnGUID, 0, "StnGUID_00"},       {&keys::ObserveDST, 7, "ObserveDST_07"},
               {&keys::TimeZoneText, 99, "TimeZoneText_99"}, {&keys::LogPath, 100, "LogPath_100"},
               {&keys::CatColor, 0, "Color0"},          {&keys::CatMasks, 12, "Masks12"},
               {&keys::ColumnHidden, 5, "CH5"},         {&keys::ColumnCaption, 10, "CC10"}};
  for (const Case& c : cases) EXPECT_EQ(KeyName(*c.Family, c.Index), c.Expected);
  EXPECT_EQ(ColumnWidthSection(keys::kValidateColumns, "Default"), "ValidateColumns.Default");
  EXPECT_EQ(ColumnWidthKey(3), "3");
  // The list is compared in order.
  EXPECT_EQ(DisplayDefaultSections(),
            (std::vector<std::string>{"MDIMainUI", "MDIChild", "MainUI", "LogEditInv.AllCarts",
                                      "LogEditInv.ExpCarts", "LogEditInv.FutCarts",
                                      "LogEditInv.UserCarts"}));
}

// SetColors fills the global LogColors from [Colors]. Keys that are present override, and missing
// keys keep the table defaults (DirectiveBG clAqua, ProgTitleBG clLime). An unparsable colour
// falls back to its default, and YES reads as true.
TEST(SettingsKeys, SetColorsReadsTheColorsSection) {
  TempDir dir;
  const std::string f = dir.File("Tolvane.ini");
  WriteBytes(f,
             "[Colors]\r\nLogFontName=Courier New\r\nLogFontSize=12\r\nDirectiveFG=clRed\r\n"
             "LogNoteBG=$00C0FFEE\r\nProbCartBG=not a colour\r\nProbCartBold=YES\r\n");
  SetColors(f);
  EXPECT_EQ(LogColors.FontName, "Courier New");
  EXPECT_EQ(LogColors.FontSize, 12);
  EXPECT_FALSE(LogColors.FontBold);
  EXPECT_EQ(LogColors.DirectiveFG, clRed);
  EXPECT_EQ(LogColors.DirectiveBG, clAqua);
  EXPECT_EQ(LogColors.LogNoteBG, 0x00C0FFEEu);
  EXPECT_EQ(LogColors.ProgTitleBG, clLime);
  EXPECT_EQ(LogColors.ProbCartBG, clBtnFace);
  EXPECT_TRUE(LogColors.ProbCartBold);
  // A missing file sets the fields checked here back to their defaults rather than keeping the
  // values of the earlier call.
  SetColors(dir.File("missing.ini"));
  EXPECT_EQ(LogColors.FontName, "Arial");
  EXPECT_EQ(LogColors.DirectiveFG, clNavy);
  EXPECT_FALSE(LogColors.ProbCartBold);
}

// PasswordInit must succeed before any hashing, and the stored form is an argon2id string. The
// cases show that the password is lower-cased before hashing while VerifyPassword uses the typed
// text as given: Secret1, stored as secret1, rejects a later Secret1.
TEST(Password, HashIsOneWayAndLowerCased) {
  ASSERT_TRUE(PasswordInit());
  std::string stored;
  std::string error;
  ASSERT_TRUE(HashPassword("Secret1", stored, error)) << error;
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
  // Searching for "ecret" catches the clear text whatever the case of its first letter.
  EXPECT_EQ(stored.find("ecret"), std::string::npos);
  struct Case {
    const char* Typed;
    bool Accepted;
  } cases[] = {{"secret1", true}, {"Secret1", false}, {"SECRET1", false},
               {"secret", false}, {"", false},        {"secret1 ", false}};
  // A trailing blank is significant.
  for (const Case& c : cases) EXPECT_EQ(VerifyPassword(c.Typed, stored), c.Accepted) << c.Typed;

  // Two hashes of one password differ (salted), both verify.
  std::string again;
  ASSERT_TRUE(HashPassword("secret1", again, error));
  // Each hash carries its own salt, so equal passwords give different strings.
  EXPECT_NE(again, stored);
  EXPECT_TRUE(VerifyPassword("secret1", again));

  // Blank and over-long passwords are refused; 256 characters is beyond the accepted length.
  EXPECT_FALSE(HashPassword("", stored, error));
  EXPECT_EQ(error, "The password cannot be blank.");
  EXPECT_FALSE(HashPassword(std::string(256, 'a'), stored, error));
}

// The state depends on General/SecEnb and SecPwd. Security off gives psOff whatever is stored, and
// security on without a usable hash gives psMustSet. In both states CheckPrefsPassword accepts any
// text.
TEST(Password, StateInTheSettingsFile) {
  TempDir dir;
  const std::string f = dir.File("Tolvane.ini");
  struct Case {
    const char* File;
    PwdState Expected;
  } cases[] = {
      {"", PwdState::psOff},
      {"[General]\r\nSecEnb=False\r\nSecPwd=whatever\r\n", PwdState::psOff},
      // Security on but nothing stored: no built-in default password.
      {"[General]\r\nSecEnb=True\r\n", PwdState::psMustSet},
      // The enciphered form of earlier installations is not deciphered.
      {"[General]\r\nSecEnb=True\r\nSecPwd=\x17\x04\x1Bq~\r\n", PwdState::psMustSet},
  };
  // Each case rewrites the file and opens a fresh IniFile on it.
  for (const Case& c : cases) {
    WriteBytes(f, c.File);
    IniFile ini(f);
    EXPECT_EQ(PasswordState(ini), c.Expected) << c.File;
    EXPECT_EQ(PasswordMustBeSet(ini), c.Expected == PwdState::psMustSet);
    // Not locked: the preferences open whatever is typed.
    EXPECT_TRUE(CheckPrefsPassword(ini, ""));
    EXPECT_TRUE(CheckPrefsPassword(ini, "anything"));
  }

  // Storing a hash through IniEditor locks the preferences: only the lower-cased text opens them,
  // and neither spelling appears in the file.
  WriteBytes(f, "[General]\r\nSecEnb=True\r\n");
  IniEditor Ini(f);
  std::string error;
  ASSERT_TRUE(StorePassword(Ini, "OnAir", error)) << error;
  EXPECT_EQ(PasswordState(Ini), PwdState::psLocked);
  EXPECT_TRUE(CheckPrefsPassword(Ini, "onair"));
  EXPECT_FALSE(CheckPrefsPassword(Ini, "OnAir"));
  EXPECT_FALSE(CheckPrefsPassword(Ini, ""));
  // The clear text is nowhere in the file.
  EXPECT_EQ(ReadBytes(f).find("onair"), std::string::npos);
  EXPECT_EQ(ReadBytes(f).find("OnAir"), std::string::npos);

  // Clearing removes SecPwd but leaves SecEnb True, so the state returns to psMustSet rather than
  // psOff.
  ASSERT_TRUE(ClearPassword(Ini, error)) << error;
  EXPECT_FALSE(Ini.ValueExists("General", "SecPwd"));
  EXPECT_EQ(PasswordState(Ini), PwdState::psMustSet);
}

}  // namespace
}  // namespace tolvane
