// The operations of the log editor that change the records: adding an item
// before the current row or after the last one, editing and deleting the
// current item, moving a spot, inserting a cart dropped from the inventory,
// copying and pasting spots through the process-wide spot clipboard, and
// refreshing spot lengths and descriptions from the inventory. Each keeps the
// log's time rules or says why it cannot; each change is one undoable
// command. The window asks the questions these functions name, shows their
// dialogs with the values they give, and shows the messages they return.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logeditor/EditorMessage.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogItems.h"
#include "logeditor/LogTimeRules.h"

namespace tolvane {

// What an operation did.
struct EditOutcome {
  bool Changed = false;                 // the records changed (one command)
  std::vector<EditorMessage> Messages;  // shown in order
  std::optional<FixUpOffer> FixUp;      // the repair's changes, offered after the messages
  int CurrentRow = -1;                  // the row to make current; -1: unchanged
};

// --- Adding an item ------------------------------------------------------------------

// At the last record the user chooses between inserting before it and
// appending after it (the insert-or-append dialog); with a last item at
// 23:59 the dialog shows its note and only carts and open avails can be
// appended. A log without items takes its first item by appending it after
// the header (there is no row to insert before).
struct AddItemPlan {
  bool AskInsertOrAppend = false;
  bool AppendNote = false;
  EditMode Mode = emInsert;  // without the question (the question's answer replaces it)
  int Row = -1;              // the row of the operation: the current row, or the header
};
AddItemPlan PlanAddItem(const LogEditor& ed, int row);
// The text of the insert-or-append dialog (with or without its note).
std::string InsertOrAppendText(bool note);
inline constexpr const char* kInsertOrAppendCaption = "Insert or Append Item?";
inline constexpr const char* kInsertOrAppendHeading = "You are at the end of the log.";
// The item types the type dialog lists, in type order.
std::vector<int> AllowedItemTypes(const LogEditor& ed, EditMode mode);
// "Insert Log Item"/"&Insert" or "Append Log Item"/"&Append".
std::string ItemTypeDialogCaption(EditMode mode);
std::string ItemTypeDialogButton(EditMode mode);
// Refuses an insert before a non-audio item at 00:00 (before the type dialog).
std::optional<EditorMessage> CheckInsertRow(const LogEditor& ed, int row, EditMode mode);
// Refuses a chosen type: a number above 8; a cart or open avail inserted
// before a first item at 00:00.
std::optional<EditorMessage> CheckAddType(const LogEditor& ed, int type, EditMode mode, int row);

// --- One item through its dialog -------------------------------------------------------

// Everything an item's dialog and the storing of its values need.
struct ItemDraft {
  LogItemType Type = itBlankLine;
  EditMode Mode = emInsert;
  int Row = 0;
  int Lo = kNoEarlierItem;  // non-audio items: the previous non-audio minute
  int Hi = kNoLaterItem;    // ... and the next one
  int InitialTime = 0;      // the time the dialog was given (t0)
  int SpotSecs = 0;         // new spots and open avails: their time
  bool NeedsDialog = true;  // false for an open avail (stored at once)
  std::string Caption;      // "Insert Program Title", "Edit Spot Record", ...
  LogItemValues Initial;    // the dialog's initial values
};

struct ItemStart {
  bool Ok = false;
  EditorMessage Refusal;  // when not Ok (nothing is shown when empty)
  ItemDraft Draft;
};

// Starts inserting (row r) or appending (after the last record) an item:
// the time bounds are checked before any dialog opens.
ItemStart BeginItem(const LogEditor& ed, LogItemType type, EditMode mode, int row);
// Starts editing the item at `row` with the dialog of its kind.
ItemStart BeginEditItem(const LogEditor& ed, int row);
// The checks when the dialog's "&OK" is pressed: the dialog's own checks,
// then the time range and the length limit. Not Ok: show the message and
// keep the dialog open with the focus on the field.
ItemCheck CheckItem(const ItemDraft& draft, const LogItemValues& v);
// Stores the item (one command) and renumbers the spots after it.
EditOutcome ApplyItem(LogEditor& ed, const ItemDraft& draft, const LogItemValues& v);
// The dialog was cancelled: writes the cancel entry.
void CancelItem(const LogEditor& ed, const ItemDraft& draft);

// --- Delete, move, drop ------------------------------------------------------------------

inline constexpr const char* kDeleteQuestion = "Are you sure?\r\nDeletion is permanent.";
// Deletes the item at `row` (after the user said Yes to kDeleteQuestion) and
// closes the gap in the spot times after it.
EditOutcome DeleteItem(LogEditor& ed, int row);

// True when the row holds a spot or open avail (only those are dragged).
bool CanDragRow(const LogEditor& ed, int row);
// Moves the spot at `source` to `target` (0 or less: the headings; Count or
// more: below the last row) and renumbers every spot.
EditOutcome MoveSpot(LogEditor& ed, int source, int target);

// Before a cart from the inventory is dropped on `target` (Count or more:
// below the last row): a refusal, or the question whether to drop a cart not
// valid on the log date (warning, Yes/No), or nothing.
struct DropCheck {
  std::optional<EditorMessage> Refusal;
  std::optional<EditorMessage> Question;
};
DropCheck CheckDropCart(const LogEditor& ed, const InventoryRecord& cart, int target);
// Inserts the dropped cart as a spot (after the question was answered Yes).
EditOutcome DropCart(LogEditor& ed, const InventoryRecord& cart, int target);

// --- Spot clipboard --------------------------------------------------------------------------

// Copies the spot or open avail at `row` into the process-wide clipboard;
// false when the row holds no spot.
bool CopySpot(const LogEditor& ed, int row);
// Inserts the clipboard's spot before `row` at the time after the item
// before it.
EditOutcome PasteSpot(LogEditor& ed, int row);

// --- Update from the inventory -----------------------------------------------------------------

// Takes the length ("Aux Mark") and/or description of every spot's cart
// from the inventory; `progress` (optional) gets whole percents.
EditOutcome UpdateSpotRecords(LogEditor& ed, bool lengths, bool descriptions,
                              const std::function<void(int)>& progress = nullptr);

// --- Spot renumbering inside an operation -------------------------------------------------------

// Renumbers the spots after index `a` from `v` + 1 on the records being
// changed. When they reach the next non-audio item, that item moves to the
// minute after them and the log time repair puts the items after it in
// order (its lines go to ed.Problems); `out` gets the warning and the offer
// of the report.
void UpdateCRecTimes(LogEditor& ed, LogRecords& recs, int a, int v, EditOutcome& out);
// The fix-up report offer for `count` problem lines of a repair of `file`
// (`pinned`: some item had to stay at 23:59).
FixUpOffer MakeFixUpOffer(const std::vector<std::string>& problems, const std::string& file,
                          bool pinned);

}  // namespace tolvane
