/*
 * Declares the settings-file entries as constants giving section, key name, value type and default
 * text, plus numbered families whose key names are built from a stem and an index. The Read
 * helpers turn a key's default text into the typed default the CustomIniFile read takes; overloads
 * with an explicit default let the caller's value replace it. The Write and DeleteKey helpers
 * forward section, key name and the caller's error pointer. AllSettingKeys and AllSettingFamilies
 * return fixed static lists of these constants. DisplayDefaultSections names the MDIMainUI,
 * MDIChild and MainUI sections and one column width section per kLogEditInvViews entry.
 */
#include "settings/SettingsKeys.h"

#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

namespace keys {

using K = KeyType;

// "General"
const SettingKey DefaultStation{kGeneral, "DefaultStation", K::ktString, "Unknown Station"};
// A GUID default is parsed by DefaultGuid at each read; if the text does not parse, kNullGuid is
// still the result.
const SettingKey DefaultStationGUID{kGeneral, "DefaultStationGUID", K::ktGuid, kNullGuid};
// Integer defaults are text and pass through DefaultInt, so "1000" becomes 1000 at read time.
const SettingKey EventLogMaxSize{kGeneral, "EventLogMaxSize", K::ktInt, "1000"};
const SettingKey EventLogDetail{kGeneral, "EventLogDetail", K::ktInt, "0"};
const SettingKey SecEnb{kGeneral, "SecEnb", K::ktBool, "False"};
// With an empty default, ReadStr(ini, SecPwd) returns "" for a missing entry.
const SettingKey SecPwd{kGeneral, "SecPwd", K::ktString, ""};
const SettingKey OldStyleLogLength{kGeneral, "OldStyleLogLength", K::ktBool, "False"};
const SettingKey ForceLogSaveTimeStamp{kGeneral, "ForceLogSaveTimeStamp", K::ktBool, "False"};
const SettingKey LengthCheck{kGeneral, "LengthCheck", K::ktInt, "0"};
// An empty integer default makes DefaultInt give 0 for a missing StnCount.
const SettingKey StnCount{kGeneral, "StnCount", K::ktInt, ""};

// "Stations"
const SettingKey StationsCount{kStations, "Count", K::ktInt, "0"};
// The final true makes KeyName pad the index to two digits: StnGUID with index 7 is "StnGUID_07".
const SettingFamily StnGUID{kStations, "StnGUID_", K::ktGuid, kNullGuid, true};
const SettingFamily StnName{kStations, "StnName_", K::ktString, "", true};
const SettingFamily StnID{kStations, "StnID_", K::ktString, "", true};
const SettingFamily StnNo{kStations, "StnNo_", K::ktString, "", true};
const SettingFamily LogPath{kStations, "LogPath_", K::ktString, "", true};
const SettingFamily UseInv{kStations, "UseInv_", K::ktBool, "False", true};
const SettingFamily InvFile{kStations, "InvFile_", K::ktString, "", true};
const SettingFamily TimeZoneName{kStations, "TimeZoneName_", K::ktString, "", true};
const SettingFamily TimeZoneText{kStations, "TimeZoneText_", K::ktString, "", true};
const SettingFamily ObserveDST{kStations, "ObserveDST_", K::ktBool, "False", true};

// "Cart Masks"
const SettingKey CartMasksCount{kCartMasks, "Count", K::ktInt, "0"};
// False keeps the index as plain digits: CatName with index 7 is "Name7" in the Cart Masks
// section.
const SettingFamily CatName{kCartMasks, "Name", K::ktString, "Unknown", false};
// Colour defaults are colour names that DefaultColor converts with StringToColor; text it rejects
// reads as clBlack.
const SettingFamily CatColor{kCartMasks, "Color", K::ktColor, "clNavy", false};
const SettingFamily CatBkColor{kCartMasks, "BkColor", K::ktColor, "clBtnFace", false};
const SettingFamily CatMasks{kCartMasks, "Masks", K::ktString, "????", false};

// "Colors"
const SettingKey LogFontName{kColors, "LogFontName", K::ktString, "Arial"};
const SettingKey LogFontSize{kColors, "LogFontSize", K::ktInt, "10"};
const SettingKey LogFontBold{kColors, "LogFontBold", K::ktBool, "False"};
const SettingKey DirectiveFG{kColors, "DirectiveFG", K::ktColor, "clNavy"};
const SettingKey DirectiveBG{kColors, "DirectiveBG", K::ktColor, "clAqua"};
const SettingKey LogNoteFG{kColors, "LogNoteFG", K::ktColor, "clNavy"};
const SettingKey LogNoteBG{kColors, "LogNoteBG", K::ktColor, "clYellow"};
const SettingKey ProgTitleFG{kColors, "ProgTitleFG", K::ktColor, "clNavy"};
const SettingKey ProgTitleBG{kColors, "ProgTitleBG", K::ktColor, "clLime"};
const SettingKey ProbCartFG{kColors, "ProbCartFG", K::ktColor, "clRed"};
const SettingKey ProbCartBG{kColors, "ProbCartBG", K::ktColor, "clBtnFace"};
const SettingKey ProbCartBold{kColors, "ProbCartBold", K::ktBool, "False"};

// "MDIMainUI" (positions and sizes default to the window's own values)
const SettingKey MonitorNum{kMDIMainUI, "MonitorNum", K::ktInt, ""};
// Empty defaults give 0 through the one-argument ReadInt; a caller that needs another value must
// use the overload with a default.
const SettingKey MainLeft{kMDIMainUI, "Left", K::ktInt, ""};
const SettingKey MainTop{kMDIMainUI, "Top", K::ktInt, ""};
const SettingKey MainWidth{kMDIMainUI, "Width", K::ktInt, ""};
const SettingKey MainHeight{kMDIMainUI, "Height", K::ktInt, ""};
// This text default goes through IniStrToWindowState in ReadFormState.
const SettingKey MainFormState{kMDIMainUI, "FormState", K::ktFormState, "wsNormal"};
const SettingKey ShowToolBar{kMDIMainUI, "ShowToolBar", K::ktBool, "True"};
const SettingKey TabbedMDI{kMDIMainUI, "TabbedMDI", K::ktBool, "False"};
const SettingKey StsPanel{kMDIMainUI, "StsPanel", K::ktBool, "False"};
// "-1" parses to -1 through DefaultInt, unlike the empty defaults around it, which give 0.
const SettingKey StsMonitorNum{kMDIMainUI, "StsMonitorNum", K::ktInt, "-1"};
const SettingKey StsLeft{kMDIMainUI, "StsLeft", K::ktInt, ""};
const SettingKey StsTop{kMDIMainUI, "StsTop", K::ktInt, ""};
const SettingKey RptType{kMDIMainUI, "RptType", K::ktInt, "0"};
const SettingKey RptDailyFiles{kMDIMainUI, "RptDailyFiles", K::ktBool, "False"};
const SettingKey RptSuppressDate{kMDIMainUI, "RptSuppressDate", K::ktBool, "False"};
const SettingKey RptIncHdr{kMDIMainUI, "RptIncHdr", K::ktBool, "True"};
const SettingKey OldNormalPos{kMDIMainUI, "NormalPos", K::ktString, ""};
const SettingKey OldShowCmd{kMDIMainUI, "ShowCmd", K::ktInt, ""};
const SettingKey OldFlags{kMDIMainUI, "Flags", K::ktInt, ""};
const SettingKey OldPixelsPerInch{kMDIMainUI, "PixelsPerInch", K::ktInt, ""};
const SettingKey OldColor{kMDIMainUI, "Color", K::ktString, ""};

// "MDIChild"
const SettingKey ChildFormState{kMDIChild, "FormState", K::ktChildFormState, "2"};

// "ExportDirs"
const SettingKey ExportDefault{kExportDirs, "Default", K::ktString, ""};
const SettingKey ExportCBSIRecon{kExportDirs, "CBSIRecon", K::ktString, ""};
const SettingKey ExportSelectorRecon{kExportDirs, "SelectorRecon", K::ktString, ""};

// "MainUI"
const SettingKey ShowSpotTimes{kMainUI, "ShowSpotTimes", K::ktInt, "0"};
const SettingKey ShowCartStatus{kMainUI, "ShowCartStatus", K::ktBool, "False"};
const SettingKey ShowAMPMTime{kMainUI, "ShowAMPMTime", K::ktBool, "False"};
const SettingKey MainSplit{kMainUI, "MainSplit", K::ktInt, "300"};
const SettingKey InvSortCol{kMainUI, "InvSortCol", K::ktInt, "0"};
const SettingKey HoursSplit{kMainUI, "HoursSplit", K::ktInt, "85"};
const SettingKey HoursSplitClosed{kMainUI, "HoursSplitClosed", K::ktBool, "False"};
const SettingKey HoursFontSize{kMainUI, "HoursFontSize", K::ktInt, "8"};

// "LogSearchDlg"
const SettingKey SearchType{kLogSearchDlg, "Type", K::ktInt, "0"};
const SettingKey SearchString{kLogSearchDlg, "SearchString", K::ktString, ""};

// "OpenDlg"
const SettingKey EnableDoubleClick{kOpenDlg, "EnableDoubleClick", K::ktBool, "False"};

// "FileViewDlg"
const SettingKey GlobalSearch{kFileViewDlg, "GlobalSearch", K::ktBool, "False"};
const SettingKey CaseSensitive{kFileViewDlg, "CaseSensitive", K::ktBool, "False"};
const SettingKey ShowSearch{kFileViewDlg, "ShowSearch", K::ktBool, "False"};
const SettingKey SearchStr{kFileViewDlg, "SearchStr", K::ktString, ""};
const SettingKey SearchBackwards{kFileViewDlg, "SearchBackwards", K::ktBool, "False"};

// "LogReconcile"
const SettingKey ProximityType{kLogReconcile, "ProximityType", K::ktInt, "0"};
const SettingKey ProximityTimeOffset{kLogReconcile, "ProximityTimeOffset", K::ktInt, "10"};
const SettingKey ProximityPositionOffset{kLogReconcile, "ProximityPositionOffset", K::ktInt,
                                          "10"};

// "AuditReport"
const SettingKey HideZOvivivRecID{kAuditReport, "HideZOvivivRecID", K::ktBool, "False"};
const SettingKey ShowUnknownTxns{kAuditReport, "ShowUnknownTxns", K::ktBool, "False"};

// "MDAudit"
const SettingKey LastStn{kMDAudit, "LastStn", K::ktString, ""};
const SettingKey LastStnGUID{kMDAudit, "LastStnGUID", K::ktGuid, kNullGuid};
const SettingKey LastTemplate{kMDAudit, "LastTemplate", K::ktString, ""};

// "TableColumnMapping"
const SettingKey ColumnMappingCount{kTableColumnMapping, "Count", K::ktInt, "0"};
// Column families use unpadded indexes: ColumnNumber with index 3 is "CN3".
const SettingFamily ColumnNumber{kTableColumnMapping, "CN", K::ktInt, "0", false};
const SettingFamily ColumnCaption{kTableColumnMapping, "CC", K::ktString, "", false};
const SettingFamily ColumnWidth{kTableColumnMapping, "CW", K::ktInt, "0", false};
const SettingFamily ColumnHidden{kTableColumnMapping, "CH", K::ktBool, "False", false};

// Four view names, each joined to kLogEditInv by DisplayDefaultSections.
const char* const kLogEditInvViews[4] = {"AllCarts", "ExpCarts", "FutCarts", "UserCarts"};

}  // namespace keys

// "%2.2d" sets a minimum of two digits, so index 3 gives stem + "03" while 123 gives stem + "123";
// without twoDigits std::to_string gives "3".
std::string NumberedKey(const std::string& stem, int index, bool twoDigits) {
  return twoDigits ? StrFormat("%s%2.2d", stem.c_str(), index) : stem + std::to_string(index);
}

// The only place a family key name is formed, so every family read and write goes through it and
// shares the padding rule.
std::string KeyName(const SettingFamily& family, int index) {
  return NumberedKey(family.Stem, index, family.TwoDigits);
}

const std::vector<const SettingKey*>& AllSettingKeys() {
  using namespace keys;
  // Built once on the first call; a key constant left out of this list is invisible to anything
  // that walks it.
  static const std::vector<const SettingKey*> all = {
      &DefaultStation, &DefaultStationGUID, &EventLogMaxSize, &EventLogDetail, &SecEnb, &SecPwd,
      &OldStyleLogLength, &ForceLogSaveTimeStamp, &LengthCheck, &StnCount, &StationsCount,
      &CartMasksCount, &LogFontName, &LogFontSize, &LogFontBold, &DirectiveFG, &DirectiveBG,
      &LogNoteFG, &LogNoteBG, &ProgTitleFG, &ProgTitleBG, &ProbCartFG, &ProbCartBG, &ProbCartBold,
      &MonitorNum, &MainLeft, &MainTop, &MainWidth, &MainHeight, &MainFormState, &ShowToolBar,
      &TabbedMDI, &StsPanel, &StsMonitorNum, &StsLeft, &StsTop, &RptType, &RptDailyFiles,
      &RptSuppressDate, &RptIncHdr, &OldNormalPos, &OldShowCmd, &OldFlags, &OldPixelsPerInch,
      &OldColor, &ChildFormState, &ExportDefault, &ExportCBSIRecon, &ExportSelectorRecon,
      &ShowSpotTimes, &ShowCartStatus, &ShowAMPMTime, &MainSplit, &InvSortCol, &HoursSplit,
      &HoursSplitClosed, &HoursFontSize, &SearchType, &SearchString, &EnableDoubleClick,
      &GlobalSearch, &CaseSensitive, &ShowSearch, &SearchStr, &SearchBackwards, &ProximityType,
      &ProximityTimeOffset, &ProximityPositionOffset, &HideZOvivivRecID, &ShowUnknownTxns,
      &LastStn, &LastStnGUID, &LastTemplate, &ColumnMappingCount};
  return all;
}

const std::vector<const SettingFamily*>& AllSettingFamilies() {
  using namespace keys;
  // Families appear by stem only; no numbered key name is listed.
  static const std::vector<const SettingFamily*> all = {
      &StnGUID, &StnName, &StnID, &StnNo, &LogPath, &UseInv, &InvFile, &TimeZoneName,
      &TimeZoneText, &ObserveDST, &CatName, &CatColor, &CatBkColor, &CatMasks, &ColumnNumber,
      &ColumnCaption, &ColumnWidth, &ColumnHidden};
  return all;
}

std::string ColumnWidthSection(const std::string& prefix, const std::string& viewName) {
  // For a prefix P and the view "AllCarts" this gives "P.AllCarts".
  return prefix + "." + viewName;
}

// The column number as plain decimal text: column 0 is key "0", column 12 is key "12".
std::string ColumnWidthKey(int column) { return std::to_string(column); }

// Seven names in all: the three fixed sections first, then one per kLogEditInvViews entry in array
// order.
std::vector<std::string> DisplayDefaultSections() {
  std::vector<std::string> out = {keys::kMDIMainUI, keys::kMDIChild, keys::kMainUI};
  for (const char* view : keys::kLogEditInvViews)
    out.push_back(ColumnWidthSection(keys::kLogEditInv, view));
  return out;
}

namespace {

// A null default text is passed as an empty string.
bool DefaultBool(const char* text) { return IniStrToBool(text ? text : ""); }

int DefaultInt(const char* text) {
  // v starts at 0, so a null default or text IniStrToInt rejects gives 0; MainLeft, whose default
  // is "", therefore reads 0 when missing.
  int v = 0;
  return text && IniStrToInt(text, v) ? v : 0;
}

ColorValue DefaultColor(const char* text) {
  // clBlack when the text is null or StringToColor rejects it.
  ColorValue c = clBlack;
  return text && StringToColor(text, c) ? c : clBlack;
}

std::string DefaultGuid(const char* text) {
  // kNullGuid when the text is null or IniStrToGuid rejects it.
  std::string g;
  return text && IniStrToGuid(text, g) ? g : std::string(kNullGuid);
}

}  // namespace

bool ReadBool(CustomIniFile& ini, const SettingKey& key) {
  return ini.ReadBool(key.Section, key.Key, DefaultBool(key.Default));
}
bool ReadBool(CustomIniFile& ini, const SettingKey& key, bool def) {
  return ini.ReadBool(key.Section, key.Key, def);
}
int ReadInt(CustomIniFile& ini, const SettingKey& key) {
  return ini.ReadInteger(key.Section, key.Key, DefaultInt(key.Default));
}
int ReadInt(CustomIniFile& ini, const SettingKey& key, int def) {
  return ini.ReadInteger(key.Section, key.Key, def);
}
std::string ReadStr(CustomIniFile& ini, const SettingKey& key) {
  // A null Default becomes an empty string.
  return ini.ReadString(key.Section, key.Key, key.Default ? key.Default : "");
}
// The caller's default replaces key.Default: LoadPrefsValues passes kPrefsNotAssigned for
// DefaultStation, so a missing entry reads "NOT ASSIGNED" instead of "Unknown Station".
std::string ReadStr(CustomIniFile& ini, const SettingKey& key, const std::string& def) {
  return ini.ReadString(key.Section, key.Key, def);
}
ColorValue ReadColor(CustomIniFile& ini, const SettingKey& key) {
  return ini.ReadColor(key.Section, key.Key, DefaultColor(key.Default));
}
std::string ReadGuid(CustomIniFile& ini, const SettingKey& key) {
  return ini.ReadGuid(key.Section, key.Key, DefaultGuid(key.Default));
}
WindowState ReadFormState(CustomIniFile& ini, const SettingKey& key) {
  // Child form state keys keep their default as an integer: ChildFormState's "2" is cast to the
  // WindowState with underlying value 2.
  if (key.Type == KeyType::ktChildFormState)
    return ini.ReadChildFormState(key.Section, key.Key,
                                  static_cast<WindowState>(DefaultInt(key.Default)));
  // Other keys start from wsNormal, which is the default used when the key has no default text.
  WindowState def = WindowState::wsNormal;
  if (key.Default) IniStrToWindowState(key.Default, def);
  return ini.ReadFormState(key.Section, key.Key, def);
}

bool WriteBool(CustomIniFile& ini, const SettingKey& key, bool value, std::string* error) {
  return ini.WriteBool(key.Section, key.Key, value, error);
}
bool WriteInt(CustomIniFile& ini, const SettingKey& key, int value, std::string* error) {
  return ini.WriteInteger(key.Section, key.Key, value, error);
}
bool WriteStr(CustomIniFile& ini, const SettingKey& key, const std::string& value,
              std::string* error) {
  return ini.WriteString(key.Section, key.Key, value, error);
}
bool WriteColor(CustomIniFile& ini, const SettingKey& key, ColorValue value, std::string* error) {
  return ini.WriteColor(key.Section, key.Key, value, error);
}
bool WriteGuid(CustomIniFile& ini, const SettingKey& key, const std::string& guid,
               std::string* error) {
  return ini.WriteGuid(key.Section, key.Key, guid, error);
}
bool WriteFormState(CustomIniFile& ini, const SettingKey& key, WindowState value,
                    std::string* error) {
  // The key's type picks the child or main form state writer, the same choice ReadFormState makes
  // when reading.
  if (key.Type == KeyType::ktChildFormState)
    return ini.WriteChildFormState(key.Section, key.Key, value, error);
  return ini.WriteFormState(key.Section, key.Key, value, error);
}
bool DeleteKey(CustomIniFile& ini, const SettingKey& key, std::string* error) {
  // Removes the entry itself; SavePrefsValues calls this for SecPwd when security is off.
  return ini.DeleteKey(key.Section, key.Key, error);
}

bool ReadBool(CustomIniFile& ini, const SettingFamily& family, int index) {
  // Family reads form the key name from the index, then derive the default from the family text
  // just as single-key reads do.
  return ini.ReadBool(family.Section, KeyName(family, index), DefaultBool(family.Default));
}
int ReadInt(CustomIniFile& ini, const SettingFamily& family, int index) {
  return ini.ReadInteger(family.Section, KeyName(family, index), DefaultInt(family.Default));
}
int ReadInt(CustomIniFile& ini, const SettingFamily& family, int index, int def) {
  // The explicit default replaces family.Default for this read.
  return ini.ReadInteger(family.Section, KeyName(family, index), def);
}
std::string ReadStr(CustomIniFile& ini, const SettingFamily& family, int index) {
  return ini.ReadString(family.Section, KeyName(family, index),
                        family.Default ? family.Default : "");
}
ColorValue ReadColor(CustomIniFile& ini, const SettingFamily& family, int index) {
  return ini.ReadColor(family.Section, KeyName(family, index), DefaultColor(family.Default));
}
std::string ReadGuid(CustomIniFile& ini, const SettingFamily& family, int index) {
  return ini.ReadGuid(family.Section, KeyName(family, index), DefaultGuid(family.Default));
}
bool WriteBool(CustomIniFile& ini, const SettingFamily& family, int index, bool value,
               std::string* error) {
  // Writes name the key through KeyName, so the index must be the one later used to read it back.
  return ini.WriteBool(family.Section, KeyName(family, index), value, error);
}
bool WriteInt(CustomIniFile& ini, const SettingFamily& family, int index, int value,
              std::string* error) {
  return ini.WriteInteger(family.Section, KeyName(family, index), value, error);
}
bool WriteStr(CustomIniFile& ini, const SettingFamily& family, int index,
              const std::string& value, std::string* error) {
  return ini.WriteString(family.Section, KeyName(family, index), value, error);
}
bool WriteColor(CustomIniFile& ini, const SettingFamily& family, int index, ColorValue value,
                std::string* error) {
  return ini.WriteColor(family.Section, KeyName(family, index), value, error);
}
bool WriteGuid(CustomIniFile& ini, const SettingFamily& family, int index,
               const std::string& guid, std::string* error) {
  return ini.WriteGuid(family.Section, KeyName(family, index), guid, error);
}

}  // namespace tolvane
