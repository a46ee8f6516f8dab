// Menus, toolbar, status bar and view choices of the log editor.
#include "logeditor/LogEditorMenus.h"

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogTimeRules.h"
#include "logeditor/SpotClipboard.h"
#include "platform/Text.h"

namespace tolvane {

// With no records at all, every item stays disabled. HasItems needs more than the header record,
// so a log holding only its header enables nothing.
FileMenuState FileMenu(const LogEditor& ed) {
  FileMenuState m;
  if (ed.Count() == 0) return m;
  const bool items = ed.HasItems();
  m.SaveAs = m.Print = m.SaveEmergency = m.SaveTemplate = m.InsertTemplate = items;
  // Save needs items, a file name and unsaved changes. It is the same test as CanSaveCurrentLog.
  m.Save = items && !ed.Session.LogFile.empty() && ed.IsModified();
  m.Validate = items && ed.InventoryLoaded();
  return m;
}

// Paste and ClearClipboard follow the clipboard shared by all editors, so they can be enabled
// without items. Copy needs the table focused and a row from 1 to Count-1 that holds a spot,
// because row 0 is the header. With Count 5, row 5 is out of range and Copy stays off.
EditMenuState EditMenu(const LogEditor& ed, int row, bool tableFocused,
                       const std::string& searchText) {
  EditMenuState m;
  const bool valid = ed.Session.LogIsValid;
  const bool items = ed.HasItems();
  m.Add = valid;
  m.Edit = valid && items;
  if (items) {
    m.Delete = m.Find = m.PopupPrint = valid;
    m.FindAgain = valid && !searchText.empty();
    m.PopupValidate = ed.InventoryLoaded();
    m.Copy = tableFocused && row >= 1 && row < ed.Count() &&
             IsSpotRecord(ed.Records()[static_cast<std::size_t>(row)]);
  }
  const bool full = SharedSpotClipboard().Full();
  m.Paste = full && tableFocused;
  m.ClearClipboard = full;
  m.Undo = ed.CanUndo();
  m.Redo = ed.CanRedo();
  m.UndoText = ed.UndoText();
  m.RedoText = ed.RedoText();
  m.ViewLogSource = valid;
  // A loaded but empty inventory disables the spot record updates.
  m.UpdateSpotRecords = items && ed.InventoryLoaded() && !ed.Inventory().empty();
  return m;
}

ToolbarState Toolbar(const LogEditor& ed) {
  ToolbarState t;
  t.SaveLog = ed.IsModified();
  t.PrintLog = ed.HasItems();
  t.ValidateLog = ed.HasItems() && ed.InventoryLoaded();
  // Each call also writes a level-3 diagnostic entry.
  WriteLogEntry("pSetButtons", ed.WindowName() + " Button status updated.", 3);
  return t;
}

StatusBarState StatusBar(const LogEditor& ed) {
  StatusBarState s;
  // An invalid log gives state 0 even when it is modified. A valid log is 2 when modified and 1
  // otherwise.
  s.State = !ed.Session.LogIsValid ? 0 : ed.IsModified() ? 2 : 1;
  // The count includes the header record.
  if (ed.Count() > 0) s.LogCount = "Log: " + FormatFloat("#,###", ed.Count());
  if (ed.InventoryLoaded())
    s.InventoryCount =
        "Inventory: " + FormatFloat("#,###", static_cast<double>(ed.Inventory().size()));
  return s;
}

// This only stores the mode and writes a level-0 entry. No totals are recomputed here.
void SetSpotTimeMode(LogEditor& ed, SpotTimeMode mode) {
  ed.SpotTimes = mode;
  const char* text = mode == stNone       ? " User sets log times to be hidden."
                     : mode == stLogTimes ? " User sets log times to standard time display."
                                          : " User sets log times to estimated air time display.";
  WriteLogEntry("Menu", ed.WindowName() + text, 0);
}

// The cart status entry is written at level 2, unlike the other view choices, which use level 0.
void SetCartStatusShown(LogEditor& ed, bool shown) {
  ed.Session.CartStatusShown = shown;
  WriteLogEntry("Menu",
                ed.WindowName() + (shown ? " User sets problem cart information to be shown."
                                         : " User sets problem cart information to be hidden."),
                2);
}

void SetAmPmTimes(LogEditor& ed, bool amPm) {
  ed.Session.AmPmTimes = amPm;
  WriteLogEntry("Menu",
                ed.WindowName() + (amPm ? " User set log display to AM/PM time."
                                        : " User set log display to military time."),
                0);
}

// The value arrives as long long so that a stored value outside int range clamps without overflow.
// For example, 20 gives 16, 0 gives 8 and 12 stays 12.
int ClampHourFontSize(long long size) {
  return size < kHourFontMin   ? kHourFontMin
         : size > kHourFontMax ? kHourFontMax
                               : static_cast<int>(size);
}
bool CanEnlargeHourFont(int size) { return size < kHourFontMax; }
bool CanShrinkHourFont(int size) { return size > kHourFontMin; }

// The order matters. A missing log, an invalid log or an unloaded inventory gets the first message
// even when the log is empty. The "no elements" message comes only when all three are present and
// the log holds just its header.
std::optional<EditorMessage> ValidateCurrentLogCheck(const LogEditor& ed) {
  if (ed.Count() == 0 || !ed.Session.LogIsValid || !ed.InventoryLoaded()) {
    return InfoMessage("You must have both a valid log and valid inventory to validate.");
  }
  if (!ed.HasItems()) return InfoMessage("There are no elements on the log to validate.");
  return std::nullopt;
}

std::optional<EditorMessage> PrintLogCheck(const LogEditor& ed) {
  if (!ed.HasItems()) return InfoMessage("There is nothing to print.");
  return std::nullopt;
}

std::string LogSourceTitle(const LogEditSession& s) {
  return s.StnName + " " + FormatDateTime("ddddd", s.LogDate) + " log -";
}

// A session with an empty GUID matches no station, so a manually opened log keeps kUnknownStation.
// Only the first GUID match is used, and only its name is taken. Call letters, number and folder
// stay as they were.
bool UpdateConfiguration(LogEditor& ed, const std::vector<PickerStation>& stations) {
  LogEditSession& s = ed.Session;
  WriteLogEntry(kProgramRoutine,
                ed.WindowName() + ":" + "pUpdateConfiguration" + " Original stn: " + s.StnName +
                    " [ " + s.StnGUID + " ]",
                2);
  bool changed = false;
  for (const PickerStation& st : stations) {
    if (s.StnGUID.empty() || st.GUID != s.StnGUID) continue;
    if (st.Name != s.StnName) {
      s.StnName = st.Name;
      changed = true;
      WriteLogEntry("pUpdateConfiguration", ed.WindowName() + " StnName updated to: " + s.StnName,
                    0);
    }
    break;
  }
  WriteLogEntry("pUpdateConfiguration", ed.WindowName() + " preferences updated.", 0);
  return changed;
}

}  // namespace tolvane
