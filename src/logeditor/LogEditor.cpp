// The log editor's records, inventory, totals and history.
#include "logeditor/LogEditor.h"

#include "logeditor/LogItems.h"

namespace tolvane {

LogEditor::LogEditor(std::string windowName) : windowName_(std::move(windowName)) {}

// The before-copy lets history_.Record compare the two states. UpdateTotals runs before recording
// because StoreBlockTotals writes into recs_. The recorded after-state therefore already holds the
// new block totals, which lets undo and redo put them back unchanged.
bool LogEditor::Change(const std::string& name, const std::function<void(LogRecords&)>& edit,
                       bool keepBlockTotals) {
  const LogRecords before = recs_;
  edit(recs_);
  UpdateTotals(!keepBlockTotals);
  const bool changed = history_.Record(name, before, recs_);
  // The window is notified only when the history kept a command. An edit that leaves the records
  // equal causes no redraw.
  if (changed && OnRecordsChanged) OnRecordsChanged();
  return changed;
}

// AfterChange(false) recomputes the block totals as well, so a freshly loaded log gets its load
// directives' totals before the first redraw.
void LogEditor::Replace(LogRecords recs, bool clean) {
  recs_ = std::move(recs);
  history_.Clear(clean);
  AfterChange(false);
}

void LogEditor::Close() {
  recs_.clear();
  history_.Clear(true);
  AfterChange(false);
}

// With no records this does nothing. It never touches the history, the totals or OnRecordsChanged.
void LogEditor::SetHeader(const LogRecord& header) {
  if (recs_.empty()) return;
  recs_[0] = header;
}

bool LogEditor::Undo() {
  if (!history_.Undo(recs_)) return false;
  // The block totals are kept as the history restored them. Only the hour totals follow.
  AfterChange(true);
  return true;
}

bool LogEditor::Redo() {
  if (!history_.Redo(recs_)) return false;
  AfterChange(true);
  return true;
}

void LogEditor::AfterChange(bool keepBlockTotals) {
  UpdateTotals(!keepBlockTotals);
  if (OnRecordsChanged) OnRecordsChanged();
}

// The inventory counts as loaded even when it is empty. Totals are not recomputed here, so callers
// follow with Refresh.
void LogEditor::SetInventory(InventoryRecords inv) {
  inv_ = std::move(inv);
  invLoaded_ = true;
  lookup_.Rebuild(inv_);
}

void LogEditor::ClearInventory() {
  inv_.clear();
  invLoaded_ = false;
  lookup_.Clear();
}

int LogEditor::InvAirLength(std::string_view cart) const {
  return tolvane::InvAirLength(TableContext(), cart);
}

// The inventory and lookup pointers are set only while an inventory is loaded. They point into
// this editor, so a context must not outlive it or a later SetInventory or ClearInventory.
LogTableContext LogEditor::TableContext() const {
  LogTableContext c;
  c.SpotTimes = SpotTimes;
  c.AmPmTimes = Session.AmPmTimes;
  c.CartStatusShown = Session.CartStatusShown;
  c.UseInv = Session.UseInv;
  c.Kind = Session.Kind;
  c.LogDate = Session.LogDate;
  if (invLoaded_) {
    c.Inventory = &inv_;
    c.Lookup = &lookup_;
  }
  return c;
}

LogTableRow LogEditor::Row(int row, const LogDisplayColors& colors) const {
  return BuildLogTableRow(recs_, row, TableContext(), colors);
}

void LogEditor::Refresh() { UpdateTotals(true); }

// With no records the hour totals reset to their defaults, and the block totals are skipped
// entirely.
void LogEditor::UpdateTotals(bool blockTotals) {
  const LogTableContext ctx = TableContext();
  if (recs_.empty()) {
    hours_ = HourTotals{};
    return;
  }
  if (blockTotals) StoreBlockTotals(recs_, ctx);
  hours_ = GetHourTotals(recs_, ctx);
}

}  // namespace tolvane
