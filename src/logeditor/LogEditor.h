// The log editor without its window: the open log's records, the inventory
// that belongs to it, the session, the hour totals, the display choices that
// are not widgets, and the undo history. Every operation that changes the
// records goes through Change(), which makes it one undoable command and
// brings the block totals and the hour totals (with the estimated air
// times) up to date. The editor window is a thin layer over one LogEditor:
// it shows what the editor holds and passes the user's choices in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "files/StationLog.h"
#include "logeditor/EditHistory.h"
#include "logeditor/LogEditSession.h"
#include "logeditor/LogTable.h"
#include "settings/LogColors.h"

namespace tolvane {

class LogEditor {
 public:
  // `windowName` begins every diagnostic entry of the editor.
  explicit LogEditor(std::string windowName = "frmLEMainForm");
  LogEditor(const LogEditor&) = delete;
  LogEditor& operator=(const LogEditor&) = delete;

  const std::string& WindowName() const { return windowName_; }

  // --- State that is not widgets ----------------------------------------------
  LogEditSession Session;
  SpotTimeMode SpotTimes = stNone;
  // Filled by the load-time repair and the spot renumbering.
  std::vector<std::string> Problems;
  // The masks of the cart category chosen in the inventory pane.
  std::vector<std::string> UserMasks;

  // The log document with its notifications (the window connects them to the
  // main window's progress display).
  StationLog& Document() { return log_; }

  // --- Records ------------------------------------------------------------------
  const LogRecords& Records() const { return recs_; }
  int Count() const { return static_cast<int>(recs_.size()); }
  bool HasItems() const { return recs_.size() > 1; }

  // Runs `edit` on the records as one undoable command named `name` ("Insert
  // Spot"), then brings the block and hour totals up to date. True when the
  // records changed (an edit that changes nothing leaves no command). With
  // `keepBlockTotals` the load directives keep the block totals the edit
  // left them (only the hour totals and estimated air times follow).
  bool Change(const std::string& name, const std::function<void(LogRecords&)>& edit,
              bool keepBlockTotals = false);
  // Puts a newly loaded or created log in place: the history starts over,
  // and the records are the saved state when `clean`.
  void Replace(LogRecords recs, bool clean);
  // Empties the editor (no log).
  void Close();
  // Rewrites the header (record 0) in place, outside the history: the save's
  // station tag belongs to the saved file, not to an edit.
  void SetHeader(const LogRecord& header);

  // --- History ---------------------------------------------------------------------
  const EditHistory& History() const { return history_; }
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  std::string UndoText() const { return history_.UndoText(); }
  std::string RedoText() const { return history_.RedoText(); }
  // Undo and redo put the records back byte for byte as the command found or
  // left them; only the hour totals and estimated air times are recomputed.
  bool Undo();
  bool Redo();
  // The records differ from the file on disk (follows the history).
  bool IsModified() const { return !history_.IsClean(); }
  // The records were written to the file: this is the saved state now.
  void MarkSaved() { history_.SetClean(); }
  // A save failed while it wrote: no state of the history is known to match
  // the file any more, so undo cannot make the log look saved.
  void MarkSaveFailed() { history_.SetNoClean(); }
  // Called after every change of the records (operations, undo, redo,
  // loads); the window redraws.
  std::function<void()> OnRecordsChanged;

  // --- Inventory ---------------------------------------------------------------------
  // The inventory document that loads the file (with its notifications).
  CartInventory& InventoryDocument() { return invDoc_; }
  const InventoryRecords& Inventory() const { return inv_; }
  bool InventoryLoaded() const { return invLoaded_; }
  void SetInventory(InventoryRecords inv);
  void ClearInventory();
  const CartLookup& Lookup() const { return lookup_; }
  // The air length of a cart: its rounded "Aux Mark" seconds; 0 when there is
  // no inventory or it lacks the cart.
  int InvAirLength(std::string_view cart) const;

  // --- Table -----------------------------------------------------------------------------
  LogTableContext TableContext() const;
  LogTableRow Row(int row, const LogDisplayColors& colors) const;
  const HourTotals& Hours() const { return hours_; }
  // Recomputes the block totals and hour totals (after the inventory or the
  // session changed); no command is recorded.
  void Refresh();

 private:
  // Brings the totals up to date and tells the window.
  void AfterChange(bool keepBlockTotals);
  // The hour totals and estimated air times, and with `blockTotals` the
  // load directives' block totals.
  void UpdateTotals(bool blockTotals);

  std::string windowName_;
  StationLog log_;
  LogRecords recs_;
  CartInventory invDoc_;
  InventoryRecords inv_;
  bool invLoaded_ = false;
  CartLookup lookup_;
  HourTotals hours_;
  EditHistory history_;
};

}  // namespace tolvane
