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

enum class TKeyType {
  ktBool,             // "True"/"False"
  ktInt,              // decimal
  ktString,           // text
  ktColor,            // colour name or "$" + 8 hex digits
  ktGuid,             // "{...}" 38 characters
  ktFormState,        // "wsNormal"/"wsMaximized" (main window)
  ktChildFormState    // 0 normal, 1 minimized, 2 maximized
};

struct TSettingKey {
  const char* Section;
  const char* Key;
  TKeyType Type;
  const char* Default;  // the default as stored text; "" when none
};

// A numbered key family: key i is Stem + i, with at least two digits when
// TwoDigits ("StnName_00"), without padding otherwise ("Name0").
struct TSettingFamily {
  const char* Section;
  const char* Stem;
  TKeyType Type;
  const char* Default;
  bool TwoDigits;
};

// The name of item i of a family.
std::string KeyName(const TSettingFamily& family, int index);
// The stem + index rule on its own.
std::string NumberedKey(const std::string& stem, int index, bool twoDigits);

// Every key of the file (families excluded), for the preferences window and tests.
const std::vector<const TSettingKey*>& AllSettingKeys();
const std::vector<const TSettingFamily*>& AllSettingFamilies();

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
extern const TSettingKey DefaultStation;
extern const TSettingKey DefaultStationGUID;
extern const TSettingKey EventLogMaxSize;
extern const TSettingKey EventLogDetail;
extern const TSettingKey SecEnb;
extern const TSettingKey SecPwd;
extern const TSettingKey OldStyleLogLength;
extern const TSettingKey ForceLogSaveTimeStamp;
extern const TSettingKey LengthCheck;
extern const TSettingKey StnCount;  // first-layout station count (legacy)

// "Stations"
extern const TSettingKey StationsCount;
extern const TSettingFamily StnGUID;
extern const TSettingFamily StnName;
extern const TSettingFamily StnID;
extern const TSettingFamily StnNo;
extern const TSettingFamily LogPath;
extern const TSettingFamily UseInv;
extern const TSettingFamily InvFile;
extern const TSettingFamily TimeZoneName;
extern const TSettingFamily TimeZoneText;
extern const TSettingFamily ObserveDST;

// "Cart Masks"
extern const TSettingKey CartMasksCount;
extern const TSettingFamily CatName;
extern const TSettingFamily CatColor;
extern const TSettingFamily CatBkColor;
extern const TSettingFamily CatMasks;

// "Colors"
extern const TSettingKey LogFontName;
extern const TSettingKey LogFontSize;
extern const TSettingKey LogFontBold;
extern const TSettingKey DirectiveFG;
extern const TSettingKey DirectiveBG;
extern const TSettingKey LogNoteFG;
extern const TSettingKey LogNoteBG;
extern const TSettingKey ProgTitleFG;
extern const TSettingKey ProgTitleBG;
extern const TSettingKey ProbCartFG;
extern const TSettingKey ProbCartBG;
extern const TSettingKey ProbCartBold;

// "MDIMainUI"
extern const TSettingKey MonitorNum;
extern const TSettingKey MainLeft;
extern const TSettingKey MainTop;
extern const TSettingKey MainWidth;
extern const TSettingKey MainHeight;
extern const TSettingKey MainFormState;
extern const TSettingKey ShowToolBar;
extern const TSettingKey TabbedMDI;
extern const TSettingKey StsPanel;
extern const TSettingKey StsMonitorNum;
extern const TSettingKey StsLeft;
extern const TSettingKey StsTop;
extern const TSettingKey RptType;
extern const TSettingKey RptDailyFiles;
extern const TSettingKey RptSuppressDate;
extern const TSettingKey RptIncHdr;
// Older placement keys of "MDIMainUI", converted when found.
extern const TSettingKey OldNormalPos;
extern const TSettingKey OldShowCmd;
extern const TSettingKey OldFlags;
extern const TSettingKey OldPixelsPerInch;
extern const TSettingKey OldColor;

// "MDIChild"
extern const TSettingKey ChildFormState;

// "ExportDirs"
extern const TSettingKey ExportDefault;
extern const TSettingKey ExportCBSIRecon;
extern const TSettingKey ExportSelectorRecon;

// "MainUI" (log editor)
extern const TSettingKey ShowSpotTimes;
extern const TSettingKey ShowCartStatus;
extern const TSettingKey ShowAMPMTime;
extern const TSettingKey MainSplit;
extern const TSettingKey InvSortCol;
extern const TSettingKey HoursSplit;
extern const TSettingKey HoursSplitClosed;
extern const TSettingKey HoursFontSize;

// "LogSearchDlg"
extern const TSettingKey SearchType;
extern const TSettingKey SearchString;

// "OpenDlg"
extern const TSettingKey EnableDoubleClick;

// "FileViewDlg"
extern const TSettingKey GlobalSearch;
extern const TSettingKey CaseSensitive;
extern const TSettingKey ShowSearch;
extern const TSettingKey SearchStr;
extern const TSettingKey SearchBackwards;

// "LogReconcile"
extern const TSettingKey ProximityType;
extern const TSettingKey ProximityTimeOffset;
extern const TSettingKey ProximityPositionOffset;

// "AuditReport"
extern const TSettingKey HideZOvivivRecID;
extern const TSettingKey ShowUnknownTxns;

// "MDAudit"
extern const TSettingKey LastStn;
extern const TSettingKey LastStnGUID;
extern const TSettingKey LastTemplate;

// "TableColumnMapping"
extern const TSettingKey ColumnMappingCount;
extern const TSettingFamily ColumnNumber;   // "CN" + i
extern const TSettingFamily ColumnCaption;  // "CC" + i
extern const TSettingFamily ColumnWidth;    // "CW" + i
extern const TSettingFamily ColumnHidden;   // "CH" + i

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
bool ReadBool(TCustomIniFile& ini, const TSettingKey& key);
bool ReadBool(TCustomIniFile& ini, const TSettingKey& key, bool def);
int ReadInt(TCustomIniFile& ini, const TSettingKey& key);
int ReadInt(TCustomIniFile& ini, const TSettingKey& key, int def);
std::string ReadStr(TCustomIniFile& ini, const TSettingKey& key);
std::string ReadStr(TCustomIniFile& ini, const TSettingKey& key, const std::string& def);
TColor ReadColor(TCustomIniFile& ini, const TSettingKey& key);
std::string ReadGuid(TCustomIniFile& ini, const TSettingKey& key);
TWindowState ReadFormState(TCustomIniFile& ini, const TSettingKey& key);

bool WriteBool(TCustomIniFile& ini, const TSettingKey& key, bool value, std::string* error = nullptr);
bool WriteInt(TCustomIniFile& ini, const TSettingKey& key, int value, std::string* error = nullptr);
bool WriteStr(TCustomIniFile& ini, const TSettingKey& key, const std::string& value,
              std::string* error = nullptr);
bool WriteColor(TCustomIniFile& ini, const TSettingKey& key, TColor value,
                std::string* error = nullptr);
bool WriteGuid(TCustomIniFile& ini, const TSettingKey& key, const std::string& guid,
               std::string* error = nullptr);
bool WriteFormState(TCustomIniFile& ini, const TSettingKey& key, TWindowState value,
                    std::string* error = nullptr);
bool DeleteKey(TCustomIniFile& ini, const TSettingKey& key, std::string* error = nullptr);

// Family items.
bool ReadBool(TCustomIniFile& ini, const TSettingFamily& family, int index);
int ReadInt(TCustomIniFile& ini, const TSettingFamily& family, int index);
int ReadInt(TCustomIniFile& ini, const TSettingFamily& family, int index, int def);
std::string ReadStr(TCustomIniFile& ini, const TSettingFamily& family, int index);
TColor ReadColor(TCustomIniFile& ini, const TSettingFamily& family, int index);
std::string ReadGuid(TCustomIniFile& ini, const TSettingFamily& family, int index);
bool WriteBool(TCustomIniFile& ini, const TSettingFamily& family, int index, bool value,
               std::string* error = nullptr);
bool WriteInt(TCustomIniFile& ini, const TSettingFamily& family, int index, int value,
              std::string* error = nullptr);
bool WriteStr(TCustomIniFile& ini, const TSettingFamily& family, int index,
              const std::string& value, std::string* error = nullptr);
bool WriteColor(TCustomIniFile& ini, const TSettingFamily& family, int index, TColor value,
                std::string* error = nullptr);
bool WriteGuid(TCustomIniFile& ini, const TSettingFamily& family, int index,
               const std::string& guid, std::string* error = nullptr);

}  // namespace tolvane
