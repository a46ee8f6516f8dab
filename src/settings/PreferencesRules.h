// The rules of the preferences window that do not depend on the window
// toolkit: the checks made before a station is posted and before the
// preferences are saved (each in its order), the values of the "User
// Interface" and "Miscellaneous" pages with their load and save, the log
// display colours' exchange files (".lcf"), the help topics of the pages,
// and the named colours the colour pickers offer.
#pragma once

#include <string>
#include <vector>

#include "settings/Colors.h"
#include "settings/LogColors.h"
#include "settings/Stations.h"

namespace tolvane {

// Pages of the preferences window, in order.
enum PrefsPage : int { ppStations = 0, ppCategories = 1, ppUserInterface = 2, ppMiscellaneous = 3 };

// The help topic of a page: 21007, 21009, 21008, 21016; 21006 for any other.
int PrefsHelpTopic(int page);

// ---------------------------------------------------------------------------
// Check sequences. A check that fails gives a step; the window walks the
// steps in order:
//   csRefuse   show Message (Kind, OK), show Page, focus Column; stop.
//   csConfirm  ask Message (Kind with Buttons); go on only on Yes.
//   csAssign   ask Message (warning, Yes/No); on Yes show Page, inform
//              FollowUp and stop; on No go on.

enum class CheckAction { csRefuse, csConfirm, csAssign };
enum class CheckMsgKind { Information, Warning, Confirmation };
enum class CheckButtons { OK, YesNo, YesNoCancel };

struct CheckStep {
  CheckAction Action = CheckAction::csRefuse;
  std::string Message;
  CheckMsgKind Kind = CheckMsgKind::Information;
  CheckButtons Buttons = CheckButtons::OK;
  int Page = ppStations;
  int Column = -1;       // station column to focus; -1 when none
  std::string FollowUp;  // csAssign: the information shown after Yes
};

// The failing checks of a station about to be posted, in order:
// name, call letters, number, log path (empty; not a folder: confirm),
// inventory (when "Use Inventory" is ticked: empty; missing file: confirm),
// time zone.
std::vector<CheckStep> StationChecks(const Station& station);

struct PrefsCheckInput {
  const StationList* Stations = nullptr;  // null counts as no stations
  std::string DefaultStationName;
  std::string DefaultStationGUID;
  bool SecurityOn = false;
  bool PasswordSet = false;  // a password typed in this session or a stored hash
};
// The failing checks before the preferences are saved, in order (the pending
// station edit is checked by the window first).
std::vector<CheckStep> PrefsChecks(const PrefsCheckInput& input);

// True for an empty GUID or the all-zero GUID.
bool NoStationGuid(const std::string& guid);

// ---------------------------------------------------------------------------
// Values of the "User Interface" and "Miscellaneous" pages and the default
// station.

inline constexpr const char* kPrefsNotAssigned = "NOT ASSIGNED";
inline constexpr int kEventLogMinKB = 500;
inline constexpr int kEventLogMaxKB = 5000;
inline constexpr int kEventLogStepKB = 100;
inline constexpr int kEventLogLargeStepKB = 1000;
inline constexpr int kLogFontMinSize = 8;
inline constexpr int kLogFontMaxSize = 20;

struct PrefsValues {
  std::string DefaultStationName = kPrefsNotAssigned;
  std::string DefaultStationGUID = "{00000000-0000-0000-0000-000000000000}";
  bool EnableDoubleClick = false;
  LogDisplayColors Colors;
  bool OldStyleLogLength = false;
  bool ForceLogSaveTimeStamp = false;
  bool SecEnb = false;
  // The stored password hash when "SecPwd" holds one this program writes;
  // empty otherwise (the password itself is never read back).
  std::string StoredPasswordHash;
  int EventLogMaxSize = 1000;
  int EventLogDetail = 0;
};

// Reads the values in one read of the settings file ("DefaultStation" with
// the default "NOT ASSIGNED") and writes the entry "LoadPrefs: DefStn,
// DefGUID loaded. ..." (level 4). False with a message when the file exists
// but cannot be read (the values are then the defaults).
bool LoadPrefsValues(const std::string& file, PrefsValues& values, std::string& msg);

// Writes the values in one update of the settings file. Security off deletes
// "SecPwd"; security on stores the hash of `newPassword` when it is not empty
// and otherwise keeps the stored hash. False with a message when the file
// cannot be written (it is then unchanged).
bool SavePrefsValues(const std::string& file, const PrefsValues& values,
                      const std::string& newPassword, std::string& msg);

// ---------------------------------------------------------------------------
// Log display colours exchange files (section "Colors")

inline constexpr const char* kLogColorsFileFilter =
    "Log Display Properties Files (*.lcf)|*.lcf|Ini Files (*.ini)|*.ini|All Files(*.*)|*.*";
inline constexpr const char* kLogColorsDefaultExt = "lcf";
inline constexpr const char* kLogColorsExportTitle = "LogColors Display File Name";
inline constexpr const char* kLogColorsImportTitle = "Log Colors Info File Name";

// Writes the nine colour keys (and the three font keys when `withFont`) into
// section "Colors" of the file, keeping everything else in it.
bool ExportLogColors(const std::string& file, const LogDisplayColors& colors, bool withFont,
                      std::string& msg);
// What an exchange file holds: the section "Colors", and "LogFontName" in it.
// False with a message when the file cannot be read.
bool LogColorsFileInfo(const std::string& file, bool& hasColors, bool& hasFont,
                        std::string& msg);
// Reads the colours (defaults for absent keys) and, when `withFont`, the font
// name, size and bold into `colors`; the font is kept otherwise.
bool ImportLogColors(const std::string& file, bool withFont, LogDisplayColors& colors,
                      std::string& msg);

// ---------------------------------------------------------------------------
// Named colours of the colour pickers: the X11 colour names in their standard
// (alphabetical) order.

struct NamedColor {
  const char* Name;
  ColorValue Color;  // 0x00BBGGRR
};
const std::vector<NamedColor>& X11Colors();
// The X11 name of a colour value; "" when none has it.
std::string X11ColorName(ColorValue color);
// The text the colour pickers and the category list show for a colour: its
// X11 name when it has one, else its readable name (ColorDisplayName:
// "Button Face" for the stored clBtnFace).
std::string ColorPickerName(ColorValue color);

}  // namespace tolvane
