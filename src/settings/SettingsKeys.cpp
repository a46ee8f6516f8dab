#include "settings/SettingsKeys.h"

#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

namespace keys {

using K = TKeyType;

// "General"
const TSettingKey DefaultStation{kGeneral, "DefaultStation", K::ktString, "Unknown Station"};
const TSettingKey DefaultStationGUID{kGeneral, "DefaultStationGUID", K::ktGuid, kNullGuid};
const TSettingKey EventLogMaxSize{kGeneral, "EventLogMaxSize", K::ktInt, "1000"};
const TSettingKey EventLogDetail{kGeneral, "EventLogDetail", K::ktInt, "0"};
const TSettingKey SecEnb{kGeneral, "SecEnb", K::ktBool, "False"};
const TSettingKey SecPwd{kGeneral, "SecPwd", K::ktString, ""};
const TSettingKey OldStyleLogLength{kGeneral, "OldStyleLogLength", K::ktBool, "False"};
const TSettingKey ForceLogSaveTimeStamp{kGeneral, "ForceLogSaveTimeStamp", K::ktBool, "False"};
const TSettingKey LengthCheck{kGeneral, "LengthCheck", K::ktInt, "0"};
const TSettingKey StnCount{kGeneral, "StnCount", K::ktInt, ""};

// "Stations"
const TSettingKey StationsCount{kStations, "Count", K::ktInt, "0"};
const TSettingFamily StnGUID{kStations, "StnGUID_", K::ktGuid, kNullGuid, true};
const TSettingFamily StnName{kStations, "StnName_", K::ktString, "", true};
const TSettingFamily StnID{kStations, "StnID_", K::ktString, "", true};
const TSettingFamily StnNo{kStations, "StnNo_", K::ktString, "", true};
const TSettingFamily LogPath{kStations, "LogPath_", K::ktString, "", true};
const TSettingFamily UseInv{kStations, "UseInv_", K::ktBool, "False", true};
const TSettingFamily InvFile{kStations, "InvFile_", K::ktString, "", true};
const TSettingFamily TimeZoneName{kStations, "TimeZoneName_", K::ktString, "", true};
const TSettingFamily TimeZoneText{kStations, "TimeZoneText_", K::ktString, "", true};
const TSettingFamily ObserveDST{kStations, "ObserveDST_", K::ktBool, "False", true};

// "Cart Masks"
const TSettingKey CartMasksCount{kCartMasks, "Count", K::ktInt, "0"};
const TSettingFamily CatName{kCartMasks, "Name", K::ktString, "Unknown", false};
const TSettingFamily CatColor{kCartMasks, "Color", K::ktColor, "clNavy", false};
const TSettingFamily CatBkColor{kCartMasks, "BkColor", K::ktColor, "clBtnFace", false};
const TSettingFamily CatMasks{kCartMasks, "Masks", K::ktString, "????", false};

// "Colors"
const TSettingKey LogFontName{kColors, "LogFontName", K::ktString, "Arial"};
const TSettingKey LogFontSize{kColors, "LogFontSize", K::ktInt, "10"};
const TSettingKey LogFontBold{kColors, "LogFontBold", K::ktBool, "False"};
const TSettingKey DirectiveFG{kColors, "DirectiveFG", K::ktColor, "clNavy"};
const TSettingKey DirectiveBG{kColors, "DirectiveBG", K::ktColor, "clAqua"};
const TSettingKey LogNoteFG{kColors, "LogNoteFG", K::ktColor, "clNavy"};
const TSettingKey LogNoteBG{kColors, "LogNoteBG", K::ktColor, "clYellow"};
const TSettingKey ProgTitleFG{kColors, "ProgTitleFG", K::ktColor, "clNavy"};
const TSettingKey ProgTitleBG{kColors, "ProgTitleBG", K::ktColor, "clLime"};
const TSettingKey ProbCartFG{kColors, "ProbCartFG", K::ktColor, "clRed"};
const TSettingKey ProbCartBG{kColors, "ProbCartBG", K::ktColor, "clBtnFace"};
const TSettingKey ProbCartBold{kColors, "ProbCartBold", K::ktBool, "False"};

// "MDIMainUI" (positions and sizes default to the window's own values)
const TSettingKey MonitorNum{kMDIMainUI, "MonitorNum", K::ktInt, ""};
const TSettingKey MainLeft{kMDIMainUI, "Left", K::ktInt, ""};
const TSettingKey MainTop{kMDIMainUI, "Top", K::ktInt, ""};
const TSettingKey MainWidth{kMDIMainUI, "Width", K::ktInt, ""};
const TSettingKey MainHeight{kMDIMainUI, "Height", K::ktInt, ""};
const TSettingKey MainFormState{kMDIMainUI, "FormState", K::ktFormState, "wsNormal"};
const TSettingKey ShowToolBar{kMDIMainUI, "ShowToolBar", K::ktBool, "True"};
const TSettingKey TabbedMDI{kMDIMainUI, "TabbedMDI", K::ktBool, "False"};
const TSettingKey StsPanel{kMDIMainUI, "StsPanel", K::ktBool, "False"};
const TSettingKey StsMonitorNum{kMDIMainUI, "StsMonitorNum", K::ktInt, "-1"};
const TSettingKey StsLeft{kMDIMainUI, "StsLeft", K::ktInt, ""};
const TSettingKey StsTop{kMDIMainUI, "StsTop", K::ktInt, ""};
const TSettingKey RptType{kMDIMainUI, "RptType", K::ktInt, "0"};
const TSettingKey RptDailyFiles{kMDIMainUI, "RptDailyFiles", K::ktBool, "False"};
const TSettingKey RptSuppressDate{kMDIMainUI, "RptSuppressDate", K::ktBool, "False"};
const TSettingKey RptIncHdr{kMDIMainUI, "RptIncHdr", K::ktBool, "True"};
const TSettingKey OldNormalPos{kMDIMainUI, "NormalPos", K::ktString, ""};
const TSettingKey OldShowCmd{kMDIMainUI, "ShowCmd", K::ktInt, ""};
const TSettingKey OldFlags{kMDIMainUI, "Flags", K::ktInt, ""};
const TSettingKey OldPixelsPerInch{kMDIMainUI, "PixelsPerInch", K::ktInt, ""};
const TSettingKey OldColor{kMDIMainUI, "Color", K::ktString, ""};

// "MDIChild"
const TSettingKey ChildFormState{kMDIChild, "FormState", K::ktChildFormState, "2"};

// "ExportDirs"
const TSettingKey ExportDefault{kExportDirs, "Default", K::ktString, ""};
const TSettingKey ExportCBSIRecon{kExportDirs, "CBSIRecon", K::ktString, ""};
const TSettingKey ExportSelectorRecon{kExportDirs, "SelectorRecon", K::ktString, ""};

// "MainUI"
const TSettingKey ShowSpotTimes{kMainUI, "ShowSpotTimes", K::ktInt, "0"};
const TSettingKey ShowCartStatus{kMainUI, "ShowCartStatus", K::ktBool, "False"};
const TSettingKey ShowAMPMTime{kMainUI, "ShowAMPMTime", K::ktBool, "False"};
const TSettingKey MainSplit{kMainUI, "MainSplit", K::ktInt, "300"};
const TSettingKey InvSortCol{kMainUI, "InvSortCol", K::ktInt, "0"};
const TSettingKey HoursSplit{kMainUI, "HoursSplit", K::ktInt, "85"};
const TSettingKey HoursSplitClosed{kMainUI, "HoursSplitClosed", K::ktBool, "False"};
const TSettingKey HoursFontSize{kMainUI, "HoursFontSize", K::ktInt, "8"};

// "LogSearchDlg"
const TSettingKey SearchType{kLogSearchDlg, "Type", K::ktInt, "0"};
const TSettingKey SearchString{kLogSearchDlg, "SearchString", K::ktString, ""};

// "OpenDlg"
const TSettingKey EnableDoubleClick{kOpenDlg, "EnableDoubleClick", K::ktBool, "False"};

// "FileViewDlg"
const TSettingKey GlobalSearch{kFileViewDlg, "GlobalSearch", K::ktBool, "False"};
const TSettingKey CaseSensitive{kFileViewDlg, "CaseSensitive", K::ktBool, "False"};
const TSettingKey ShowSearch{kFileViewDlg, "ShowSearch", K::ktBool, "False"};
const TSettingKey SearchStr{kFileViewDlg, "SearchStr", K::ktString, ""};
const TSettingKey SearchBackwards{kFileViewDlg, "SearchBackwards", K::ktBool, "False"};

// "LogReconcile"
const TSettingKey ProximityType{kLogReconcile, "ProximityType", K::ktInt, "0"};
const TSettingKey ProximityTimeOffset{kLogReconcile, "ProximityTimeOffset", K::ktInt, "10"};
const TSettingKey ProximityPositionOffset{kLogReconcile, "ProximityPositionOffset", K::ktInt,
                                          "10"};

// "AuditReport"
const TSettingKey HideZOvivivRecID{kAuditReport, "HideZOvivivRecID", K::ktBool, "False"};
const TSettingKey ShowUnknownTxns{kAuditReport, "ShowUnknownTxns", K::ktBool, "False"};

// "MDAudit"
const TSettingKey LastStn{kMDAudit, "LastStn", K::ktString, ""};
const TSettingKey LastStnGUID{kMDAudit, "LastStnGUID", K::ktGuid, kNullGuid};
const TSettingKey LastTemplate{kMDAudit, "LastTemplate", K::ktString, ""};

// "TableColumnMapping"
const TSettingKey ColumnMappingCount{kTableColumnMapping, "Count", K::ktInt, "0"};
const TSettingFamily ColumnNumber{kTableColumnMapping, "CN", K::ktInt, "0", false};
const TSettingFamily ColumnCaption{kTableColumnMapping, "CC", K::ktString, "", false};
const TSettingFamily ColumnWidth{kTableColumnMapping, "CW", K::ktInt, "0", false};
const TSettingFamily ColumnHidden{kTableColumnMapping, "CH", K::ktBool, "False", false};

const char* const kLogEditInvViews[4] = {"AllCarts", "ExpCarts", "FutCarts", "UserCarts"};

}  // namespace keys

std::string NumberedKey(const std::string& stem, int index, bool twoDigits) {
  return twoDigits ? StrFormat("%s%2.2d", stem.c_str(), index) : stem + std::to_string(index);
}

std::string KeyName(const TSettingFamily& family, int index) {
  return NumberedKey(family.Stem, index, family.TwoDigits);
}

const std::vector<const TSettingKey*>& AllSettingKeys() {
  using namespace keys;
  static const std::vector<const TSettingKey*> all = {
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

const std::vector<const TSettingFamily*>& AllSettingFamilies() {
  using namespace keys;
  static const std::vector<const TSettingFamily*> all = {
      &StnGUID, &StnName, &StnID, &StnNo, &LogPath, &UseInv, &InvFile, &TimeZoneName,
      &TimeZoneText, &ObserveDST, &CatName, &CatColor, &CatBkColor, &CatMasks, &ColumnNumber,
      &ColumnCaption, &ColumnWidth, &ColumnHidden};
  return all;
}

std::string ColumnWidthSection(const std::string& prefix, const std::string& viewName) {
  return prefix + "." + viewName;
}

std::string ColumnWidthKey(int column) { return std::to_string(column); }

std::vector<std::string> DisplayDefaultSections() {
  std::vector<std::string> out = {keys::kMDIMainUI, keys::kMDIChild, keys::kMainUI};
  for (const char* view : keys::kLogEditInvViews)
    out.push_back(ColumnWidthSection(keys::kLogEditInv, view));
  return out;
}

namespace {

bool DefaultBool(const char* text) { return IniStrToBool(text ? text : ""); }

int DefaultInt(const char* text) {
  int v = 0;
  return text && IniStrToInt(text, v) ? v : 0;
}

TColor DefaultColor(const char* text) {
  TColor c = clBlack;
  return text && StringToColor(text, c) ? c : clBlack;
}

std::string DefaultGuid(const char* text) {
  std::string g;
  return text && IniStrToGuid(text, g) ? g : std::string(kNullGuid);
}

}  // namespace

bool ReadBool(TCustomIniFile& ini, const TSettingKey& key) {
  return ini.ReadBool(key.Section, key.Key, DefaultBool(key.Default));
}
bool ReadBool(TCustomIniFile& ini, const TSettingKey& key, bool def) {
  return ini.ReadBool(key.Section, key.Key, def);
}
int ReadInt(TCustomIniFile& ini, const TSettingKey& key) {
  return ini.ReadInteger(key.Section, key.Key, DefaultInt(key.Default));
}
int ReadInt(TCustomIniFile& ini, const TSettingKey& key, int def) {
  return ini.ReadInteger(key.Section, key.Key, def);
}
std::string ReadStr(TCustomIniFile& ini, const TSettingKey& key) {
  return ini.ReadString(key.Section, key.Key, key.Default ? key.Default : "");
}
std::string ReadStr(TCustomIniFile& ini, const TSettingKey& key, const std::string& def) {
  return ini.ReadString(key.Section, key.Key, def);
}
TColor ReadColor(TCustomIniFile& ini, const TSettingKey& key) {
  return ini.ReadColor(key.Section, key.Key, DefaultColor(key.Default));
}
std::string ReadGuid(TCustomIniFile& ini, const TSettingKey& key) {
  return ini.ReadGuid(key.Section, key.Key, DefaultGuid(key.Default));
}
TWindowState ReadFormState(TCustomIniFile& ini, const TSettingKey& key) {
  if (key.Type == TKeyType::ktChildFormState)
    return ini.ReadChildFormState(key.Section, key.Key,
                                  static_cast<TWindowState>(DefaultInt(key.Default)));
  TWindowState def = TWindowState::wsNormal;
  if (key.Default) IniStrToWindowState(key.Default, def);
  return ini.ReadFormState(key.Section, key.Key, def);
}

bool WriteBool(TCustomIniFile& ini, const TSettingKey& key, bool value, std::string* error) {
  return ini.WriteBool(key.Section, key.Key, value, error);
}
bool WriteInt(TCustomIniFile& ini, const TSettingKey& key, int value, std::string* error) {
  return ini.WriteInteger(key.Section, key.Key, value, error);
}
bool WriteStr(TCustomIniFile& ini, const TSettingKey& key, const std::string& value,
              std::string* error) {
  return ini.WriteString(key.Section, key.Key, value, error);
}
bool WriteColor(TCustomIniFile& ini, const TSettingKey& key, TColor value, std::string* error) {
  return ini.WriteColor(key.Section, key.Key, value, error);
}
bool WriteGuid(TCustomIniFile& ini, const TSettingKey& key, const std::string& guid,
               std::string* error) {
  return ini.WriteGuid(key.Section, key.Key, guid, error);
}
bool WriteFormState(TCustomIniFile& ini, const TSettingKey& key, TWindowState value,
                    std::string* error) {
  if (key.Type == TKeyType::ktChildFormState)
    return ini.WriteChildFormState(key.Section, key.Key, value, error);
  return ini.WriteFormState(key.Section, key.Key, value, error);
}
bool DeleteKey(TCustomIniFile& ini, const TSettingKey& key, std::string* error) {
  return ini.DeleteKey(key.Section, key.Key, error);
}

bool ReadBool(TCustomIniFile& ini, const TSettingFamily& family, int index) {
  return ini.ReadBool(family.Section, KeyName(family, index), DefaultBool(family.Default));
}
int ReadInt(TCustomIniFile& ini, const TSettingFamily& family, int index) {
  return ini.ReadInteger(family.Section, KeyName(family, index), DefaultInt(family.Default));
}
int ReadInt(TCustomIniFile& ini, const TSettingFamily& family, int index, int def) {
  return ini.ReadInteger(family.Section, KeyName(family, index), def);
}
std::string ReadStr(TCustomIniFile& ini, const TSettingFamily& family, int index) {
  return ini.ReadString(family.Section, KeyName(family, index),
                        family.Default ? family.Default : "");
}
TColor ReadColor(TCustomIniFile& ini, const TSettingFamily& family, int index) {
  return ini.ReadColor(family.Section, KeyName(family, index), DefaultColor(family.Default));
}
std::string ReadGuid(TCustomIniFile& ini, const TSettingFamily& family, int index) {
  return ini.ReadGuid(family.Section, KeyName(family, index), DefaultGuid(family.Default));
}
bool WriteBool(TCustomIniFile& ini, const TSettingFamily& family, int index, bool value,
               std::string* error) {
  return ini.WriteBool(family.Section, KeyName(family, index), value, error);
}
bool WriteInt(TCustomIniFile& ini, const TSettingFamily& family, int index, int value,
              std::string* error) {
  return ini.WriteInteger(family.Section, KeyName(family, index), value, error);
}
bool WriteStr(TCustomIniFile& ini, const TSettingFamily& family, int index,
              const std::string& value, std::string* error) {
  return ini.WriteString(family.Section, KeyName(family, index), value, error);
}
bool WriteColor(TCustomIniFile& ini, const TSettingFamily& family, int index, TColor value,
                std::string* error) {
  return ini.WriteColor(family.Section, KeyName(family, index), value, error);
}
bool WriteGuid(TCustomIniFile& ini, const TSettingFamily& family, int index,
               const std::string& guid, std::string* error) {
  return ini.WriteGuid(family.Section, KeyName(family, index), guid, error);
}

}  // namespace tolvane
