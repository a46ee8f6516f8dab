// The undo history of the log editor.
#include "logeditor/EditHistory.h"

#include <algorithm>
#include <cstring>

namespace tolvane {
namespace {

// Compares the whole object byte for byte, padding included, so equal means identical bytes.
bool SameRecord(const LogRecord& a, const LogRecord& b) {
  return std::memcmp(&a, &b, sizeof(LogRecord)) == 0;
}

}  // namespace

void EditHistory::Clear(bool clean) {
  commands_.clear();
  commands_.shrink_to_fit();
  index_ = 0;
  bytes_ = 0;
  // With -1, IsClean stays false until SetClean is called.
  clean_ = clean ? 0 : -1;
}

bool EditHistory::Record(const std::string& name, const LogRecords& before,
                         const LogRecords& after) {
  // The changed stretch: everything between the common start and the common end.
  const std::size_t nb = before.size();
  const std::size_t na = after.size();
  std::size_t head = 0;
  while (head < nb && head < na && SameRecord(before[head], after[head])) ++head;
  // Identical arrays record nothing and leave the redo branch intact.
  if (head == nb && head == na) return false;
  std::size_t tail = 0;
  // tail is bounded by what remains after head in both arrays, so the two ends never overlap. For
  // example, before ABCD and after ABXD give head 2 and tail 1, so the command holds Before {C}
  // and After {X} at 2.
  while (tail < nb - head && tail < na - head &&
         SameRecord(before[nb - 1 - tail], after[na - 1 - tail])) {
    ++tail;
  }
  Command c;
  c.Name = name;
  c.At = head;
  c.Before.assign(before.begin() + static_cast<std::ptrdiff_t>(head),
                  before.end() - static_cast<std::ptrdiff_t>(tail));
  c.After.assign(after.begin() + static_cast<std::ptrdiff_t>(head),
                 after.end() - static_cast<std::ptrdiff_t>(tail));

  // A new command ends the redo branch; a clean position inside it is gone.
  for (std::size_t i = index_; i < commands_.size(); ++i) bytes_ -= commands_[i].Bytes();
  commands_.resize(index_);
  if (clean_ > static_cast<long long>(index_)) clean_ = -1;
  bytes_ += c.Bytes();
  commands_.push_back(std::move(c));
  ++index_;
  TrimToLimit();
  return true;
}

void EditHistory::TrimToLimit() {
  // Keep the newest command whatever its size.
  std::size_t drop = 0;
  std::size_t bytes = bytes_;
  // Drops only applied commands, oldest first, and always keeps the last command. For example,
  // with a limit of 100 and three applied commands of 60 bytes each, two are dropped, leaving 60
  // bytes.
  while (bytes > byteLimit_ && drop + 1 < commands_.size() && drop < index_) {
    bytes -= commands_[drop].Bytes();
    ++drop;
  }
  if (drop == 0) return;
  commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(drop));
  bytes_ = bytes;
  index_ -= drop;
  if (clean_ >= 0) {
    // A clean position among the dropped commands can no longer be reached, so it becomes -1.
    clean_ -= static_cast<long long>(drop);
    if (clean_ < 0) clean_ = -1;
  }
}

std::string EditHistory::UndoName() const { return CanUndo() ? commands_[index_ - 1].Name : ""; }
std::string EditHistory::RedoName() const { return CanRedo() ? commands_[index_].Name : ""; }

std::string EditHistory::UndoText() const {
  return CanUndo() ? "Undo " + UndoName() : std::string("Undo");
}

std::string EditHistory::RedoText() const {
  return CanRedo() ? "Redo " + RedoName() : std::string("Redo");
}

bool EditHistory::Apply(LogRecords& recs, std::size_t at, const LogRecords& from,
                        const LogRecords& to) {
  // Refuses, leaving recs untouched, only when recs is too short to hold `from` at `at`; it does
  // not compare the records found there with `from`.
  if (at > recs.size() || recs.size() - at < from.size()) return false;
  const auto first = recs.begin() + static_cast<std::ptrdiff_t>(at);
  const std::size_t common = std::min(from.size(), to.size());
  // Overwrites the shared prefix in place, then inserts the extra records or erases the surplus;
  // for example, going from 3 records to 1 copies 1 and erases 2.
  std::copy(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(common), first);
  if (to.size() > from.size()) {
    recs.insert(first + static_cast<std::ptrdiff_t>(common),
                to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
  } else if (from.size() > to.size()) {
    recs.erase(first + static_cast<std::ptrdiff_t>(common),
               first + static_cast<std::ptrdiff_t>(from.size()));
  }
  return true;
}

bool EditHistory::Undo(LogRecords& recs) {
  if (!CanUndo()) return false;
  const Command& c = commands_[index_ - 1];
  // Undo swaps After back to Before; index_ moves only when Apply succeeded.
  if (!Apply(recs, c.At, c.After, c.Before)) return false;
  --index_;
  return true;
}

bool EditHistory::Redo(LogRecords& recs) {
  if (!CanRedo()) return false;
  const Command& c = commands_[index_];
  if (!Apply(recs, c.At, c.Before, c.After)) return false;
  ++index_;
  return true;
}

}  // namespace tolvane
