// The undo history of a log editor: every operation that changed the records
// is one command holding the records it replaced and the records it put in
// (the changed stretch only), so that undo restores the records byte for
// byte and redo puts the operation's result back. The history knows which
// position matches the file on disk, so "modified" follows it: undoing back
// to the saved state is unmodified again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/StationLog.h"

namespace tolvane {

class EditHistory {
 public:
  // A history at its clean position with no commands.
  EditHistory() = default;

  // Forgets every command; the records now are the clean state when
  // `clean`, else no position is clean (a log not yet saved anywhere).
  void Clear(bool clean = true);

  // Records the change from `before` to `after` (whole arrays) as one command
  // named `name` ("Insert Spot"). Commands after the current position are
  // dropped. False, and nothing recorded, when the arrays are equal.
  bool Record(const std::string& name, const LogRecords& before, const LogRecords& after);

  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ < commands_.size(); }
  // "Undo Insert Spot" / "Redo Insert Spot"; "Undo" / "Redo" when there is
  // nothing to undo or redo.
  std::string UndoText() const;
  std::string RedoText() const;
  // The name of the command the next undo (redo) would take back (put back).
  std::string UndoName() const;
  std::string RedoName() const;

  // Take back / put back one command on `recs`; false when there is none or
  // `recs` no longer has the shape the command left (then nothing changes).
  bool Undo(LogRecords& recs);
  bool Redo(LogRecords& recs);

  // The records now match the file on disk.
  void SetClean() { clean_ = static_cast<long long>(index_); }
  // No position matches the file any more (it was replaced by another).
  void SetNoClean() { clean_ = -1; }
  bool IsClean() const { return clean_ == static_cast<long long>(index_); }

  std::size_t Count() const { return commands_.size(); }
  std::size_t Index() const { return index_; }
  // Bytes held by the commands' records.
  std::size_t Bytes() const { return bytes_; }
  // Oldest commands are dropped when the commands hold more than this.
  void SetByteLimit(std::size_t limit) { byteLimit_ = limit; }

 private:
  struct Command {
    std::string Name;
    std::size_t At = 0;  // first changed index
    LogRecords Before;   // the records the operation replaced at At
    LogRecords After;    // the records it put there
    std::size_t Bytes() const { return (Before.size() + After.size()) * sizeof(LogRecord); }
  };
  static bool Apply(LogRecords& recs, std::size_t at, const LogRecords& from, const LogRecords& to);
  void TrimToLimit();

  std::vector<Command> commands_;
  std::size_t index_ = 0;  // commands_[0..index_) are applied
  long long clean_ = 0;    // the clean position, -1 when none
  std::size_t bytes_ = 0;
  std::size_t byteLimit_ = 256u * 1024u * 1024u;
};

}  // namespace tolvane
