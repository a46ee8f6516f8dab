// What the log editor window enables, checks and shows around its table:
// the File and Edit menus and the table's pop-up menu, the main toolbar's
// buttons, the status bar texts, the view choices with their diagnostic
// entries, the hour totals' font sizes, and the messages of "Validate Log"
// and "View Log Source File". The window reads these instead of deciding.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogEditor.h"

namespace tolvane {

// The File menu when it is opened.
struct FileMenuState {
  bool SaveAs = false;
  bool Save = false;
  bool Validate = false;
  bool Print = false;
  bool SaveEmergency = false;
  bool SaveTemplate = false;
  bool InsertTemplate = false;
};
FileMenuState FileMenu(const LogEditor& ed);

// The Edit menu and the table's pop-up menu when they are opened. `row` is
// the table's current row; `tableFocused` whether the table has the focus;
// `searchText` the search's remembered (confirmed) text.
struct EditMenuState {
  bool Add = false;
  bool Edit = false;
  bool Delete = false;
  bool Find = false;
  bool FindAgain = false;
  bool PopupPrint = false;
  bool PopupValidate = false;
  bool Copy = false;
  bool Paste = false;
  bool ClearClipboard = false;
  bool Undo = false;
  bool Redo = false;
  std::string UndoText;  // "Undo Insert Spot"
  std::string RedoText;
  bool ViewLogSource = false;      // TroubleShooting ▸ "View Log Source File"
  bool UpdateSpotRecords = false;  // Utilities ▸ "Update Spot Records" ▸ its three items
};
EditMenuState EditMenu(const LogEditor& ed, int row, bool tableFocused,
                       const std::string& searchText);

// The main toolbar's buttons for this editor.
struct ToolbarState {
  bool SaveLog = false;
  bool PrintLog = false;
  bool ValidateLog = false;
};
ToolbarState Toolbar(const LogEditor& ed);

// The main status bar for this editor: state 0 no valid log, 1 valid and
// unchanged, 2 modified; "Log: " + record count and "Inventory: " + count
// ("#,###"; empty without records).
struct StatusBarState {
  int State = 0;
  std::string LogCount;
  std::string InventoryCount;
};
StatusBarState StatusBar(const LogEditor& ed);

// The view choices: each redraws the table (the editor's totals are brought
// up to date) and writes its diagnostic entry.
void SetSpotTimeMode(LogEditor& ed, SpotTimeMode mode);
void SetCartStatusShown(LogEditor& ed, bool shown);
void SetAmPmTimes(LogEditor& ed, bool amPm);

// The hour totals' font: 8 to 16 points, 8 by default.
inline constexpr int kHourFontDefault = 8;
inline constexpr int kHourFontMin = 8;
inline constexpr int kHourFontMax = 16;
int ClampHourFontSize(long long size);
bool CanEnlargeHourFont(int size);  // "Make Hour Totals Text Larger"
bool CanShrinkHourFont(int size);   // "Make Hour Totals Text Smaller"

// "Validate Log": the message when it cannot run (no log or inventory; no
// items), else nothing and the validation window opens.
std::optional<EditorMessage> ValidateCurrentLogCheck(const LogEditor& ed);
// "Print Log" without items.
std::optional<EditorMessage> PrintLogCheck(const LogEditor& ed);
// The file viewer's title of "View Log Source File".
std::string LogSourceTitle(const LogEditSession& s);

// After the preferences were saved: the open log's station takes its new
// name from the station list (found by its GUID). True when it changed. The
// window then reloads its cart filter, colours and font and redraws.
bool UpdateConfiguration(LogEditor& ed, const std::vector<PickerStation>& stations);

}  // namespace tolvane
