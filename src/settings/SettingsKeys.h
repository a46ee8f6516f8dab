// Every section and key of "Tolvane.ini" with its type and default, defined
// once. Windows read and write through these definitions:
//   int split = ReadInt(Ini, keys::MainSplit);
//   WriteInt(Ini, keys::MainSplit, split);
// Keys whose default depends on the window (positions, design widths) have an
// empty default; pass the window's own default to the overloads that take one.
// Numbered key families build their key names with KeyName().
#pragma once

#include <string>
#include <vector>

#include "settings/Colors.h"
#include "settings/IniFile.h"

namespace tolvane {

enum class KeyType {
  ktBool,             // "True"/"False"
  ktInt,              // decimal
  ktString,           // text
  ktColor,            // colour name or "$" + 8 hex digits
  ktGuid,             // "{...}" 38 characters
  ktFormState,        // "wsNormal"/"wsMaximized" (main window)
  ktChildFormState    // 0 normal, 1 minimized, 2 maximized
};

struct SettingKey {
  const char* Section;
  const char* Key;
  KeyType Type;
  const char* Default;  // the default as stored text; "" when none
};

// A numbered key family: key i is Stem + i, with at least two digits when
// TwoDigits ("StnName_00"), without padding otherwise ("Name0").
struct SettingFamily {
  const char* Section;
  const char* Stem;
  KeyType Type;
  const char* Default;
  bool TwoDigits;
};

// The name of item i of a family.
std::string KeyName(const SettingFamily& family, int index);
// The stem + index rule on its own.
std::string NumberedKey(const std::string& stem, int index, bool twoDigits);

// Every key of the file (families excluded), for the preferences window and tests.
const std::vector<const SettingKey*>& AllSettingKeys();
const std::vector<const SettingFamily*>& AllSettingFamilies();

namespace keys {

// Section names.
inline constexpr const char* kGeneral = "General";
inline constexpr const char* kStations = "Stations";
inline constexpr const char* kCartMasks = "Cart Masks";
inline constexpr const char* kColors = "Colors";
inline constexpr const char* kMDIMainUI = "MDIMainUI";
inline constexpr const char* kMDIChild = "MDIChild";
inline constexpr const char* kExportDirs = "ExportDirs";
inline constexpr const char* kMainUI = "MainUI";
inline constexpr const char* kLogSearchDlg = "LogSearchDlg";
inline constexpr const char* kOpenDlg = "OpenDlg";
inline constexpr const char* kFileViewDlg = "FileViewDlg";
inline constexpr const char* kLogReconcile = "LogReconcile";
inline constexpr const char* kAuditReport = "AuditReport";
inline constexpr const char* kMDAudit = "MDAudit";
inline constexpr const char* kTableColumnMapping = "TableColumnMapping";

// "General"
extern const SettingKey DefaultStation;
extern const SettingKey DefaultStationGUID;
extern const SettingKey EventLogMaxSize;
extern const SettingKey EventLogDetail;
extern const SettingKey SecEnb;
extern const SettingKey SecPwd;
extern const SettingKey OldStyleLogLength;
extern const SettingKey ForceLogSaveTimeStamp;
extern const SettingKey LengthCheck;
extern const SettingKey StnCount;  // first-layout station count (legacy)

// "Stations"
extern const SettingKey StationsCount;
extern const SettingFamily StnGUID;
extern const SettingFamily StnName;
extern const SettingFamily StnID;
extern const SettingFamily StnNo;
extern const SettingFamily LogPath;
extern const SettingFamily UseInv;
extern const SettingFamily InvFile;
extern const SettingFamily TimeZoneName;
extern const SettingFamily TimeZoneText;
extern const SettingFamily ObserveDST;

// "Cart Masks"
extern const SettingKey CartMasksCount;
extern const SettingFamily CatName;
extern const SettingFamily CatColor;
extern const SettingFamily CatBkColor;
extern const SettingFamily CatMasks;

// "Colors"
extern const SettingKey LogFontName;
extern const SettingKey LogFontSize;
extern const SettingKey LogFontBold;
extern const SettingKey DirectiveFG;
extern const SettingKey DirectiveBG;
extern const SettingKey LogNoteFG;
extern const SettingKey LogNoteBG;
extern const SettingKey ProgTitleFG;
extern const SettingKey ProgTitleBG;
extern const SettingKey ProbCartFG;
extern const SettingKey ProbCartBG;
extern const SettingKey ProbCartBold;

// "MDIMainUI"
extern const SettingKey MonitorNum;
extern const SettingKey MainLeft;
extern const SettingKey MainTop;
extern const SettingKey MainWidth;
extern const SettingKey MainHeight;
extern const SettingKey MainFormState;
extern const SettingKey ShowToolBar;
extern const SettingKey TabbedMDI;
extern const SettingKey StsPanel;
extern const SettingKey StsMonitorNum;
extern const SettingKey StsLeft;
extern const SettingKey StsTop;
extern const SettingKey RptType;
extern const SettingKey RptDailyFiles;
extern const SettingKey RptSuppressDate;
extern const SettingKey RptIncHdr;
// Older placement keys of "MDIMainUI", converted when found.
extern const SettingKey OldNormalPos;
extern const SettingKey OldShowCmd;
extern const SettingKey OldFlags;
extern const SettingKey OldPixelsPerInch;
extern const SettingKey OldColor;

// "MDIChild"
extern const SettingKey ChildFormState;

// "ExportDirs"
extern const SettingKey ExportDefault;
extern const SettingKey ExportCBSIRecon;
extern const SettingKey ExportSelectorRecon;

// "MainUI" (log editor)
extern const SettingKey ShowSpotTimes;
extern const SettingKey ShowCartStatus;
extern const SettingKey ShowAMPMTime;
extern const SettingKey MainSplit;
extern const SettingKey InvSortCol;
extern const SettingKey HoursSplit;
extern const SettingKey HoursSplitClosed;
extern const SettingKey HoursFontSize;

// "LogSearchDlg"
extern const SettingKey SearchType;
extern const SettingKey SearchString;

// "OpenDlg"
extern const SettingKey EnableDoubleClick;

// "FileViewDlg"
extern const SettingKey GlobalSearch;
extern const SettingKey CaseSensitive;
extern const SettingKey ShowSearch;
extern const SettingKey SearchStr;
extern const SettingKey SearchBackwards;

// "LogReconcile"
extern const SettingKey ProximityType;
extern const SettingKey ProximityTimeOffset;
extern const SettingKey ProximityPositionOffset;

// "AuditReport"
extern const SettingKey HideZOvivivRecID;
extern const SettingKey ShowUnknownTxns;

// "MDAudit"
extern const SettingKey LastStn;
extern const SettingKey LastStnGUID;
extern const SettingKey LastTemplate;

// "TableColumnMapping"
extern const SettingKey ColumnMappingCount;
extern const SettingFamily ColumnNumber;   // "CN" + i
extern const SettingFamily ColumnCaption;  // "CC" + i
extern const SettingFamily ColumnWidth;    // "CW" + i
extern const SettingFamily ColumnHidden;   // "CH" + i

// Column widths of report views: section prefix + "." + view name, keys "0", "1", ...
inline constexpr const char* kLogEditInv = "LogEditInv";
inline constexpr const char* kValidateColumns = "ValidateColumns";
inline constexpr const char* kReconcileColumns = "ReconcileColumns";
inline constexpr const char* kAuditColumns = "AuditColumns";
inline constexpr const char* kAuditColumnsMD = "AuditColumnsMD";
// The four sections of the log editor's inventory views.
extern const char* const kLogEditInvViews[4];  // "AllCarts", "ExpCarts", "FutCarts", "UserCarts"

}  // namespace keys

// Section of a report view's column widths ("LogEditInv.AllCarts").
std::string ColumnWidthSection(const std::string& prefix, const std::string& viewName);
// Key of column index i in such a section ("0", "1", ...).
std::string ColumnWidthKey(int column);

// The sections "Reset Display Defaults" erases.
std::vector<std::string> DisplayDefaultSections();

// Typed reads with the table's default (or the one given), and writes.
// Reading a key with the wrong type helper is a programming error and gives
// the default.
bool ReadBool(CustomIniFile& ini, const SettingKey& key);
bool ReadBool(CustomIniFile& ini, const SettingKey& key, bool def);
int ReadInt(CustomIniFile& ini, const SettingKey& key);
int ReadInt(CustomIniFile& ini, const SettingKey& key, int def);
std::string ReadStr(CustomIniFile& ini, const SettingKey& key);
std::string ReadStr(CustomIniFile& ini, const SettingKey& key, const std::string& def);
ColorValue ReadColor(CustomIniFile& ini, const SettingKey& key);
std::string ReadGuid(CustomIniFile& ini, const SettingKey& key);
WindowState ReadFormState(CustomIniFile& ini, const SettingKey& key);

bool WriteBool(CustomIniFile& ini, const SettingKey& key, bool value, std::string* error = nullptr);
bool WriteInt(CustomIniFile& ini, const SettingKey& key, int value, std::string* error = nullptr);
bool WriteStr(CustomIniFile& ini, const SettingKey& key, const std::string& value,
              std::string* error = nullptr);
bool WriteColor(CustomIniFile& ini, const SettingKey& key, ColorValue value,
                std::string* error = nullptr);
bool WriteGuid(CustomIniFile& ini, const SettingKey& key, const std::string& guid,
               std::string* error = nullptr);
bool WriteFormState(CustomIniFile& ini, const SettingKey& key, WindowState value,
                    std::string* error = nullptr);
bool DeleteKey(CustomIniFile& ini, const SettingKey& key, std::string* error = nullptr);

// Family items.
bool ReadBool(CustomIniFile& ini, const SettingFamily& family, int index);
int ReadInt(CustomIniFile& ini, const SettingFamily& family, int index);
int ReadInt(CustomIniFile& ini, const SettingFamily& family, int index, int def);
std::string ReadStr(CustomIniFile& ini, const SettingFamily& family, int index);
ColorValue ReadColor(CustomIniFile& ini, const SettingFamily& family, int index);
std::string ReadGuid(CustomIniFile& ini, const SettingFamily& family, int index);
bool WriteBool(CustomIniFile& ini, const SettingFamily& family, int index, bool value,
               std::string* error = nullptr);
bool WriteInt(CustomIniFile& ini, const SettingFamily& family, int index, int value,
              std::string* error = nullptr);
bool WriteStr(CustomIniFile& ini, const SettingFamily& family, int index,
              const std::string& value, std::string* error = nullptr);
bool WriteColor(CustomIniFile& ini, const SettingFamily& family, int index, ColorValue value,
                std::string* error = nullptr);
bool WriteGuid(CustomIniFile& ini, const SettingFamily& family, int index,
               const std::string& guid, std::string* error = nullptr);

}  // namespace tolvane
