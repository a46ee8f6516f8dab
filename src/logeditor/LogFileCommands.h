// Opening, creating and saving logs, emergency logs and log templates in the
// log editor, and the inventory that belongs to a log. Each command fills the
// editor's session so the window knows what it shows, where it goes back to
// disk and which inventory belongs to it. The functions return what to ask
// or show; the window asks (picker, file dialogs, Yes/No) and passes the
// answers in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "files/StationLog.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogEditor.h"

namespace tolvane {

inline constexpr const char* kNoStationsMessage =
    "No stations are configured.  Select Edit | Preferences to configure stations.";
inline constexpr const char* kLoadInventoryQuestion = "Do you want to load an inventory file?";
inline constexpr const char* kNewLogFailed = "Unable to create a new log.";

// --- Questions -------------------------------------------------------------------------

// The unsaved-changes question (confirmation, Yes/No/Cancel) for the kind
// of the open file.
std::string SaveModifiedQuestion(const LogEditSession& s);
// The answer No: writes that the user abandoned the save; `routine` names
// the command that asked ("pDoOpenLogFile", "CreateNewLog", "FormCloseQuery").
void AbandonSave(const LogEditor& ed, const std::string& routine);
// "Log for mm/dd/yyyy does not exist. Create a new log?"
std::string MissingLogQuestion(DateTime date);
// "A log file already exists for <date>.\r\nAre you sure you want to create a new log?"
std::string NewLogExistsQuestion(DateTime date);

// --- Loading -------------------------------------------------------------------------------

// What an open command did and what the window shows next.
struct OpenOutcome {
  bool Ok = false;
  std::vector<EditorMessage> Messages;  // in order: load failure, voice-track warning, inventory
  std::optional<FixUpOffer> FixUp;      // offered once the window is up to date
  std::string InfoLabel;                // "Current Log: Station Monday Mar 02, 2026"
  std::string CaptionText;              // the caption after the window's prefix
  std::string StatusText;               // "Time totals based on inventory." ...
};

// The day's log of a station (the file, LogFileName of the station and the
// date, must exist: ask MissingLogQuestion first), with the station's
// inventory.
OpenOutcome OpenStationLog(LogEditor& ed, const PickerStation& station, DateTime date);
// A log file chosen by hand: "Unknown Station", the date and station number
// from the file name; the inventory is then asked for (kLoadInventoryQuestion).
OpenOutcome OpenLogManually(LogEditor& ed, const std::string& file);
// An emergency log or a log template; station and inventory stay.
OpenOutcome OpenSpecialLog(LogEditor& ed, LogKind kind, const std::string& file);
// The emergency log of the open station in its log folder, when one exists:
// the question to open it without a file dialog, and the file.
struct EmergencyLogOffer {
  std::string Question;
  std::string File;
};
std::optional<EmergencyLogOffer> FindEmergencyLog(const LogEditor& ed);
// A new empty log for a station and day: only its header (nothing is written
// to disk until it is saved), with the station's inventory.
OpenOutcome NewLog(LogEditor& ed, const PickerStation& station, DateTime date);

// Puts records loaded from `file` in place and runs the repair every open
// runs (item times, execute-function codes, malformed lengths, then the spot
// renumbering). The repair is one undoable command when it changed a time or
// reported a problem; padding of blank spot lengths alone is not a change.
// False with `error` when the repair stopped at a malformed spot length (the
// records repaired so far stay). `pinned` is set when an item had to stay at
// 23:59.
bool AdoptLoadedLog(LogEditor& ed, LogRecords recs, const std::string& file, bool& pinned,
                    std::string& error);

// Loads a file into `recs` as the editor loads: true when at least one line
// was accepted. `message` is the warning to show on failure (nothing for a
// file that does not exist). `ownLog` chooses the texts for the editor's own
// log or another array (a template being inserted).
bool LoadLogFile(LogEditor& ed, const std::string& file, LogRecords& recs, bool ownLog,
                 std::optional<EditorMessage>& message);

// --- Inventory -----------------------------------------------------------------------------

struct InventoryOutcome {
  bool Ok = false;
  std::optional<EditorMessage> Message;  // shown (missing file)
};
// Loads the inventory file for the log: success sets UseInv and InvFile;
// failure clears UseInv and the inventory.
InventoryOutcome LoadInventoryFile(LogEditor& ed, const std::string& file);
// No inventory belongs to the log any more.
void DropInventory(LogEditor& ed);
// The answer to kLoadInventoryQuestion after a manual open: the inventory
// file chosen, or "" for No (the inventory display is cleared).
InventoryOutcome ChooseManualInventory(LogEditor& ed, const std::string& file);
// The periodic check: the inventory in use was written since it was loaded.
bool InventoryFileChanged(const LogEditor& ed);
// Reloads it after such a change (writes the change entries).
InventoryOutcome ReloadChangedInventory(LogEditor& ed);
// "Time totals based on inventory." or "Time totals estimated from the log times."
std::string TotalsStatusText(const LogEditor& ed);

// --- Saving -------------------------------------------------------------------------------------

struct LogSaveOptions {
  bool OldStyleLengths = false;  // "General"/"OldStyleLogLength"
  bool ForceTimeStamp = false;   // "General"/"ForceLogSaveTimeStamp"
};
// The options from the settings file (default: the program's).
LogSaveOptions ReadLogSaveOptions(const std::string& settingsFile = std::string());

// Rewrites the header's station tag ("tv" and the program's version follow).
void IRecUpdate(LogEditor& ed, const std::string& callLetters);

struct SaveOutcome {
  bool Ok = false;
  // When set, nothing was saved: ask it (confirmation, Yes/No) and save again
  // with `changedConfirmed` on Yes (the file was changed by another program).
  std::optional<std::string> Question;
  std::string Message;  // why the save failed (already shown through the dialogs)
  std::string InfoLabel;
  std::string CaptionText;
};

// Writes the records to `file` (the log save rules; an existing file is
// overwritten only when `dialogs` agrees) and makes it the editor's file.
SaveOutcome SaveLogFile(LogEditor& ed, const std::string& file, LogKind kind, ISaveDialogs* dialogs,
                        const LogSaveOptions& options, bool changedConfirmed = false);
// "&Save Log": the header update, then the save to the open file.
SaveOutcome SaveCurrentLog(LogEditor& ed, ISaveDialogs* dialogs, const LogSaveOptions& options,
                           bool changedConfirmed = false);
// Yes to the unsaved-changes question: the save to the open file alone,
// without the header update of "&Save Log". (A log without a file goes
// through "Save Log &As..." instead.)
SaveOutcome SaveModifiedLog(LogEditor& ed, ISaveDialogs* dialogs, const LogSaveOptions& options,
                            bool changedConfirmed = false);
// "Save Log &As...": the day's log of another station or day; the station's
// inventory is loaded when it differs.
SaveOutcome SaveLogAs(LogEditor& ed, const PickerStation& station, DateTime date,
                      ISaveDialogs* dialogs, const LogSaveOptions& options,
                      bool changedConfirmed = false);
// The emergency log and log template saves (file chosen in a save dialog).
SaveOutcome SaveEmergencyLog(LogEditor& ed, const std::string& file, ISaveDialogs* dialogs,
                             const LogSaveOptions& options, bool changedConfirmed = false);
SaveOutcome SaveLogTemplate(LogEditor& ed, const std::string& file, ISaveDialogs* dialogs,
                            const LogSaveOptions& options, bool changedConfirmed = false);
// The save dialogs' suggestions: folder (the log folder, else the program's
// folder) and name ("eml_" + station number + ".log"; "Template.fmt").
std::string SaveDialogFolder(const LogEditor& ed);
std::string SuggestedEmergencyLogName(const LogEditor& ed);

// Can the open log be saved with "&Save Log" (items, a file, modified)?
bool CanSaveCurrentLog(const LogEditor& ed);

// --- Saves that did not finish ---------------------------------------------------------------

// A save of `file` that was cut short (the program stopped while it wrote)
// left the copy of the log as it was before (see FindInterruptedSave): it
// is offered back with InterruptedSaveQuestion before the file is opened or
// saved again. The answer Yes (`restore`) puts the copy back in place of the
// log, No keeps the log as it is and deletes the copy; either is written to
// the diagnostic log. A failure is returned to show (the copy then stays).
std::optional<EditorMessage> ResolveInterruptedSave(const LogEditor& ed, const std::string& file,
                                                    bool restore);

}  // namespace tolvane
