/*
 * Builds the ordered check steps the preferences window walks before posting a station or saving,
 * and loads and saves the preferences values, the log colour exchange files and the X11 colour
 * names the pickers offer. Every file routine opens its file into a MemIniFile and returns the
 * load error as msg when that fails. It then reads or writes the in-memory copy; writers call
 * UpdateFile once at the end, and only when every write succeeded. WriteColors is shared by saving
 * and exporting, so both write the same colour keys. X11Colors builds its list once, and
 * X11ColorName and ColorPickerName search it.
 */
#include "settings/PreferencesRules.h"

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/PreferencesPassword.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"

namespace tolvane {

namespace {

// Written for DefaultStationGUID when the values hold an empty GUID; NoStationGuid treats it the
// same as an empty string.
constexpr const char* kZeroGuid = "{00000000-0000-0000-0000-000000000000}";

// A blocking step with an OK button; the window shows Page and focuses Column, then walks no
// further.
CheckStep Refuse(std::string msg, CheckMsgKind kind, int page, int column) {
  CheckStep s;
  s.Action = CheckAction::csRefuse;
  s.Message = std::move(msg);
  s.Kind = kind;
  s.Buttons = CheckButtons::OK;
  s.Page = page;
  s.Column = column;
  return s;
}
// A step that lets the user go on: Confirmation kind with Yes/No/Cancel, so the window proceeds
// only on Yes.
CheckStep Confirm(std::string msg, int page, int column) {
  CheckStep s;
  s.Action = CheckAction::csConfirm;
  s.Message = std::move(msg);
  s.Kind = CheckMsgKind::Confirmation;
  s.Buttons = CheckButtons::YesNoCancel;
  s.Page = page;
  s.Column = column;
  return s;
}

}  // namespace

// Pages outside the four named ones, including negative numbers, fall to the default topic.
int PrefsHelpTopic(int page) {
  switch (page) {
    case ppStations: return 21007;
    case ppCategories: return 21009;
    case ppUserInterface: return 21008;
    case ppMiscellaneous: return 21016;
    default: return 21006;
  }
}

// Both forms count as no default station, so PrefsChecks offers to assign one instead of looking
// either up in the list.
bool NoStationGuid(const std::string& guid) { return guid.empty() || guid == kZeroGuid; }

// Collects every failing check instead of stopping at the first, in the order the window must show
// them. The window stops at the first refusal, so a station missing both its name and its time
// zone shows only the name message.
std::vector<CheckStep> StationChecks(const Station& station) {
  std::vector<CheckStep> steps;
  const auto info = CheckMsgKind::Information;
  if (station.Name.empty())
    steps.push_back(Refuse("Stations: You must enter a Station Name value.", info, ppStations,
                           kStnName));
  if (station.CallLetters.empty())
    steps.push_back(Refuse("Stations: You must enter Call Letters.", info, ppStations,
                           kStnCallLetters));
  if (station.Number.empty())
    steps.push_back(Refuse("Stations: You must enter a Station Number.", info, ppStations,
                           kStnNumber));
  // An empty path refuses, while a non-empty one that StationPath does not resolve to an existing
  // folder only asks for confirmation, so the station can still be posted on Yes.
  const std::string& logPath = station.LogPath;
  if (logPath.empty())
    steps.push_back(Refuse("Stations: You must enter a Log Path.", info, ppStations, kStnLogPath));
  else if (!DirectoryExists(StationPath(logPath)))
    steps.push_back(
        Confirm("Stations: The Log Path is invalid.\r\nOK to Continue?", ppStations, kStnLogPath));
  // The inventory file is checked only when UseInventory is set; otherwise InventoryFile may be
  // empty or name a missing file without any step.
  if (station.UseInventory) {
    const std::string& invFile = station.InventoryFile;
    if (invFile.empty())
      steps.push_back(Refuse(
          "Stations: You must assign an inventory file when the\r\n\"Use Inventory\" item is "
          "checked.",
          info, ppStations, kStnInvFile));
    else if (!FileExists(StationPath(invFile)))
      steps.push_back(Confirm(
          "Stations: The selected inventory file does not exist.\r\nOK to continue?", ppStations,
          kStnInvFile));
  }
  if (station.TimeZoneName.empty())
    steps.push_back(Refuse("Stations: You must select a Time Zone.", info, ppStations,
                           kStnTimeZoneText));
  return steps;
}

// A default GUID that is not found in the list gives a single refusal and nothing more. The other
// station cases still go on to the password check.
std::vector<CheckStep> PrefsChecks(const PrefsCheckInput& input) {
  std::vector<CheckStep> steps;
  // A null list and an empty list are both treated as no stations, giving the confirm step.
  const bool haveStations = input.Stations != nullptr && input.Stations->Count() > 0;
  if (haveStations) {
    if (!NoStationGuid(input.DefaultStationGUID)) {
      const int found =
          input.Stations->FindValue(input.DefaultStationGUID, false, false, 0, &Station::GUID);
      // A negative index means no station's GUID matched the stored default.
      if (found < 0) {
        steps.push_back(Refuse("Stations: The assigned default station does not exist.\r\n[ " +
                                   input.DefaultStationName + " ]" + "\r\n" +
                                   "Select a new Default Station.",
                               CheckMsgKind::Warning, ppStations, -1));
        return steps;  // nothing after a refusal is asked
      }
    } else {
      // Example: three stations and an empty DefaultStationGUID give this csAssign step; with
      // SecurityOn true and PasswordSet false, a refusal for the Miscellaneous page follows it,
      // two steps in all.
      CheckStep s;
      s.Action = CheckAction::csAssign;
      s.Message = "Stations: No default station is assigned.\r\nDo you want to assign one?";
      s.Kind = CheckMsgKind::Warning;
      s.Buttons = CheckButtons::YesNo;
      s.Page = ppStations;
      s.FollowUp = "Select the station, then click [Set Default Station] button.";
      steps.push_back(s);
    }
  } else {
    steps.push_back(Confirm("Stations: No Stations are defined.\r\nOK to continue?", ppStations, -1));
  }
  // Checked after the station steps, so this refusal is reached only when the earlier steps let
  // the walk continue.
  if (input.SecurityOn && !input.PasswordSet)
    steps.push_back(Refuse(
        "User Interface: There is a problem with your password settings.\r\nRe-do them.",
        CheckMsgKind::Warning, ppMiscellaneous, -1));
  return steps;
}

// ---------------------------------------------------------------------------

namespace {

// Writes the three font keys first when withFont, then the colour keys; the result is false if any
// write failed.
bool WriteColors(CustomIniFile& ini, const LogDisplayColors& c, bool withFont, std::string& msg) {
  bool ok = true;
  // Each write runs as the argument before the lambda does, so later keys are still written after
  // an earlier failure. ok only records that one failed, and msg holds whatever the writes left in
  // it.
  auto w = [&](bool r) { ok = ok && r; };
  if (withFont) {
    w(WriteStr(ini, keys::LogFontName, c.FontName, &msg));
    w(WriteInt(ini, keys::LogFontSize, c.FontSize, &msg));
    w(WriteBool(ini, keys::LogFontBold, c.FontBold, &msg));
  }
  w(WriteColor(ini, keys::DirectiveFG, c.DirectiveFG, &msg));
  w(WriteColor(ini, keys::DirectiveBG, c.DirectiveBG, &msg));
  w(WriteColor(ini, keys::LogNoteFG, c.LogNoteFG, &msg));
  w(WriteColor(ini, keys::LogNoteBG, c.LogNoteBG, &msg));
  w(WriteColor(ini, keys::ProgTitleFG, c.ProgTitleFG, &msg));
  w(WriteColor(ini, keys::ProgTitleBG, c.ProgTitleBG, &msg));
  w(WriteColor(ini, keys::ProbCartFG, c.ProbCartFG, &msg));
  w(WriteColor(ini, keys::ProbCartBG, c.ProbCartBG, &msg));
  w(WriteBool(ini, keys::ProbCartBold, c.ProbCartBold, &msg));
  return ok;
}

}  // namespace

bool LoadPrefsValues(const std::string& file, PrefsValues& v, std::string& msg) {
  msg.clear();
  // Resetting first means a load failure hands the caller the PrefsValues defaults along with the
  // load error.
  v = PrefsValues();
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  // The explicit kPrefsNotAssigned replaces the key's own default text for a missing entry.
  v.DefaultStationName = ReadStr(ini, keys::DefaultStation, kPrefsNotAssigned);
  v.DefaultStationGUID = ReadGuid(ini, keys::DefaultStationGUID);
  // The log line carries only the default station name and GUID; nothing about the password is
  // logged here.
  WriteLogEntry("Tolvane", "pLoadPrefs: DefStn, DefGUID loaded. Stn: " + v.DefaultStationName +
                               " GUID: " + v.DefaultStationGUID,
                4);
  v.EnableDoubleClick = ReadBool(ini, keys::EnableDoubleClick);
  ReadLogColors(ini, true, v.Colors);
  v.OldStyleLogLength = ReadBool(ini, keys::OldStyleLogLength);
  v.ForceLogSaveTimeStamp = ReadBool(ini, keys::ForceLogSaveTimeStamp);
  v.SecEnb = ReadBool(ini, keys::SecEnb);
  // SecPwd is read only when security is on, and only a string IsPasswordHash accepts is kept. Any
  // other form leaves StoredPasswordHash empty, so callers see no stored password.
  if (v.SecEnb) {
    const std::string stored = ReadStr(ini, keys::SecPwd, "");
    if (IsPasswordHash(stored)) v.StoredPasswordHash = stored;
  }
  v.EventLogMaxSize = ReadInt(ini, keys::EventLogMaxSize);
  v.EventLogDetail = ReadInt(ini, keys::EventLogDetail);
  return true;
}

bool SavePrefsValues(const std::string& file, const PrefsValues& v,
                      const std::string& newPassword, std::string& msg) {
  msg.clear();
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  bool ok = true;
  auto w = [&](bool r) { ok = ok && r; };
  w(WriteStr(ini, keys::DefaultStation, v.DefaultStationName, &msg));
  // An empty GUID is saved as kZeroGuid so the key is always written.
  w(WriteGuid(ini, keys::DefaultStationGUID,
              v.DefaultStationGUID.empty() ? std::string(kZeroGuid) : v.DefaultStationGUID, &msg));
  w(WriteBool(ini, keys::EnableDoubleClick, v.EnableDoubleClick, &msg));
  w(WriteColors(ini, v.Colors, true, msg));
  w(WriteBool(ini, keys::OldStyleLogLength, v.OldStyleLogLength, &msg));
  w(WriteBool(ini, keys::ForceLogSaveTimeStamp, v.ForceLogSaveTimeStamp, &msg));
  w(WriteBool(ini, keys::SecEnb, v.SecEnb, &msg));
  // Security off removes SecPwd when present. Security on with an empty newPassword leaves the
  // stored SecPwd untouched; values.StoredPasswordHash itself is never written back.
  if (!v.SecEnb) {
    if (ini.ValueExists(keys::SecPwd.Section, keys::SecPwd.Key))
      w(DeleteKey(ini, keys::SecPwd, &msg));
  } else if (!newPassword.empty()) {
    std::string err;
    // A store failure returns at once with its message, before the remaining keys and before
    // UpdateFile.
    if (!StorePassword(ini, newPassword, err)) {
      msg = err;
      return false;
    }
  }
  w(WriteInt(ini, keys::EventLogMaxSize, v.EventLogMaxSize, &msg));
  w(WriteInt(ini, keys::EventLogDetail, v.EventLogDetail, &msg));
  // Any failed write skips UpdateFile, so none of the in-memory changes are written out.
  if (!ok) return false;
  return ini.UpdateFile(msg);
}

// Only the colour keys, and the font keys when withFont, are written; other sections and keys
// loaded from the file stay as they were.
bool ExportLogColors(const std::string& file, const LogDisplayColors& colors, bool withFont,
                      std::string& msg) {
  msg.clear();
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  if (!WriteColors(ini, colors, withFont, msg)) return false;
  return ini.UpdateFile(msg);
}

bool LogColorsFileInfo(const std::string& file, bool& hasColors, bool& hasFont,
                        std::string& msg) {
  msg.clear();
  // Both outputs are reset first, so a load failure reports neither colours nor font.
  hasColors = hasFont = false;
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  hasColors = ini.SectionExists(keys::kColors);
  // hasFont needs the Colors section and checks only LogFontName, not the size or bold keys.
  hasFont = hasColors && ini.ValueExists(keys::kColors, keys::LogFontName.Key);
  return true;
}

// colors comes in as the caller's current set; on a load failure it is returned untouched.
bool ImportLogColors(const std::string& file, bool withFont, LogDisplayColors& colors,
                      std::string& msg) {
  msg.clear();
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  ReadLogColors(ini, withFont, colors);
  return true;
}

// ---------------------------------------------------------------------------

namespace {

// A table entry keeps the colour packed as 0xRRGGBB, unlike NamedColor.
struct X11Rgb {
  const char* Name;
  unsigned Rgb;  // 0xRRGGBB
};

constexpr X11Rgb kX11[] = {
    {"AliceBlue", 0xF0F8FF}, {"AntiqueWhite", 0xFAEBD7}, {"Aqua", 0x00FFFF},
    {"Aquamarine", 0x7FFFD4}, {"Azure", 0xF0FFFF}, {"Beige", 0xF5F5DC},
    {"Bisque", 0xFFE4C4}, {"Black", 0x000000}, {"BlanchedAlmond", 0xFFEBCD},
    {"Blue", 0x0000FF}, {"BlueViolet", 0x8A2BE2}, {"Brown", 0xA52A2A},
    {"BurlyWood", 0xDEB887}, {"CadetBlue", 0x5F9EA0}, {"Chartreuse", 0x7FFF00},
    {"Chocolate", 0xD2691E}, {"Coral", 0xFF7F50}, {"CornflowerBlue", 0x6495ED},
    {"Cornsilk", 0xFFF8DC}, {"Crimson", 0xDC143C}, {"Cyan", 0x00FFFF},
    {"DarkBlue", 0x00008B}, {"DarkCyan", 0x008B8B}, {"DarkGoldenrod", 0xB8860B},
    {"DarkGray", 0xA9A9A9}, {"DarkGreen", 0x006400}, {"DarkKhaki", 0xBDB76B},
    {"DarkMagenta", 0x8B008B}, {"DarkOliveGreen", 0x556B2F}, {"DarkOrange", 0xFF8C00},
    {"DarkOrchid", 0x9932CC}, {"DarkRed", 0x8B0000}, {"DarkSalmon", 0xE9967A},
    {"DarkSeaGreen", 0x8FBC8F}, {"DarkSlateBlue", 0x483D8B}, {"DarkSlateGray", 0x2F4F4F},
    {"DarkTurquoise", 0x00CED1}, {"DarkViolet", 0x9400D3}, {"DeepPink", 0xFF1493},
    {"DeepSkyBlue", 0x00BFFF}, {"DimGray", 0x696969}, {"DodgerBlue", 0x1E90FF},
    {"FireBrick", 0xB22222}, {"FloralWhite", 0xFFFAF0}, {"ForestGreen", 0x228B22},
    {"Fuchsia", 0xFF00FF}, {"Gainsboro", 0xDCDCDC}, {"GhostWhite", 0xF8F8FF},
    {"Gold", 0xFFD700}, {"Goldenrod", 0xDAA520}, {"Gray", 0x808080},
    {"Green", 0x008000}, {"GreenYellow", 0xADFF2F}, {"Honeydew", 0xF0FFF0},
    {"HotPink", 0xFF69B4}, {"IndianRed", 0xCD5C5C}, {"Indigo", 0x4B0082},
    {"Ivory", 0xFFFFF0}, {"Khaki", 0xF0E68C}, {"Lavender", 0xE6E6FA},
    {"LavenderBlush", 0xFFF0F5}, {"LawnGreen", 0x7CFC00}, {"LemonChiffon", 0xFFFACD},
    {"LightBlue", 0xADD8E6}, {"LightCoral", 0xF08080}, {"LightCyan", 0xE0FFFF},
    {"LightGoldenrodYellow", 0xFAFAD2}, {"LightGreen", 0x90EE90}, {"LightGrey", 0xD3D3D3},
    {"LightPink", 0xFFB6C1}, {"LightSalmon", 0xFFA07A}, {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA}, {"LightSlateGray", 0x778899}, {"LightSteelBlue", 0xB0C4DE},
    {"LightYellow", 0xFFFFE0}, {"Lime", 0x00FF00}, {"LimeGreen", 0x32CD32},
    {"Linen", 0xFAF0E6}, {"Magenta", 0xFF00FF}, {"Maroon", 0x800000},
    {"MediumAquamarine", 0x66CDAA}, {"MediumBlue", 0x0000CD}, {"MediumOrchid", 0xBA55D3},
    {"MediumPurple", 0x9370DB}, {"MediumSeaGreen", 0x3CB371}, {"MediumSlateBlue", 0x7B68EE},
    {"MediumSpringGreen", 0x00FA9A}, {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585}, {"MidnightBlue", 0x191970}, {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1}, {"Moccasin", 0xFFE4B5}, {"NavajoWhite", 0xFFDEAD},
    {"Navy", 0x000080}, {"OldLace", 0xFDF5E6}, {"Olive", 0x808000},
    {"OliveDrab", 0x6B8E23}, {"Orange", 0xFFA500}, {"OrangeRed", 0xFF4500},
    {"Orchid", 0xDA70D6}, {"PaleGoldenrod", 0xEEE8AA}, {"PaleGreen", 0x98FB98},
    {"PaleTurquoise", 0xAFEEEE}, {"PaleVioletRed", 0xDB7093}, {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9}, {"Peru", 0xCD853F}, {"Pink", 0xFFC0CB},
    {"Plum", 0xDDA0DD}, {"PowderBlue", 0xB0E0E6}, {"Purple", 0x800080},
    {"Red", 0xFF0000}, {"RosyBrown", 0xBC8F8F}, {"RoyalBlue", 0x4169E1},
    {"SaddleBrown", 0x8B4513}, {"Salmon", 0xFA8072}, {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57}, {"Seashell", 0xFFF5EE}, {"Sienna", 0xA0522D},
    {"Silver", 0xC0C0C0}, {"SkyBlue", 0x87CEEB}, {"SlateBlue", 0x6A5ACD},
    {"SlateGray", 0x708090}, {"Snow", 0xFFFAFA}, {"SpringGreen", 0x00FF7F},
    {"SteelBlue", 0x4682B4}, {"Tan", 0xD2B48C}, {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8}, {"Tomato", 0xFF6347}, {"Turquoise", 0x40E0D0},
    {"Violet", 0xEE82EE}, {"Wheat", 0xF5DEB3}, {"White", 0xFFFFFF},
    {"WhiteSmoke", 0xF5F5F5}, {"Yellow", 0xFFFF00}, {"YellowGreen", 0x9ACD32},
};

}  // namespace

// Built once on the first call as a function-local static; every later call returns the same
// vector, in table order.
const std::vector<NamedColor>& X11Colors() {
  static const std::vector<NamedColor> list = [] {
    std::vector<NamedColor> v;
    for (const X11Rgb& c : kX11)
      v.push_back({c.Name, RGBToColor((c.Rgb >> 16) & 0xFF, (c.Rgb >> 8) & 0xFF, c.Rgb & 0xFF)});
    return v;
  }();
  return list;
}

// A linear search in table order that returns the first match, so where two names share a value,
// such as Aqua and Cyan, the earlier name wins. No match gives an empty string.
std::string X11ColorName(ColorValue color) {
  for (const NamedColor& c : X11Colors())
    if (c.Color == color) return c.Name;
  return std::string();
}

// Falls back to ColorDisplayName only when no X11 entry has exactly this value.
std::string ColorPickerName(ColorValue color) {
  const std::string x11 = X11ColorName(color);
  return x11.empty() ? ColorDisplayName(color) : x11;
}

}  // namespace tolvane
