// The log editor's core on arbitrary logs: the open (load, repair,
// renumbering), the hour totals and block totals, a template insertion of
// the same bytes at a row the input chooses, a delete and a spot move; every
// change must be taken back byte for byte by undo and put back by redo.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "files/StationLog.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/TemplateInsertion.h"

namespace {

bool Same(const tolvane::LogRecords& a, const tolvane::LogRecords& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(tolvane::LogRecord)) == 0);
}

// Runs `op`; when it changed the records, undo must give `before` back and
// redo the records it left.
template <class Op>
void Checked(tolvane::LogEditor& ed, Op op) {
  const tolvane::LogRecords before = ed.Records();
  if (!op()) return;
  const tolvane::LogRecords after = ed.Records();
  if (!ed.Undo() || !Same(ed.Records(), before)) __builtin_trap();
  if (!ed.Redo() || !Same(ed.Records(), after)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& path = tolvane::fuzz::InputPath("INPUT.LOG", data + 1, size - 1);
  const int choice = data[0];

  tolvane::LogEditor ed("fuzz");
  tolvane::LogRecords recs;
  std::optional<tolvane::EditorMessage> msg;
  if (!tolvane::LoadLogFile(ed, path, recs, true, msg)) return 0;
  const tolvane::LogRecords tmpl = recs;
  bool pinned = false;
  std::string error;
  tolvane::AdoptLoadedLog(ed, std::move(recs), path, pinned, error);
  for (int h = 0; h < 24; ++h) {
    if (ed.Hours().Line(h).size() < 14) __builtin_trap();
  }
  const int count = ed.Count();
  if (count < 2) return 0;
  const int row = 1 + choice % (count - 1);
  const tolvane::EditMode mode =
      (choice & 0x80) && row == count - 1 ? tolvane::emAppend : tolvane::emInsert;
  Checked(ed, [&] {
    return tolvane::InsertLogTemplate(ed, row, mode, tmpl,
                                      [&](const std::string&) { return (choice & 0x40) != 0; })
        .Changed;
  });
  Checked(ed, [&] {
    return tolvane::DeleteItem(ed, 1 + (choice * 7) % (ed.Count() - 1 > 0 ? ed.Count() - 1 : 1))
        .Changed;
  });
  if (ed.Count() > 2) {
    Checked(ed, [&] {
      return tolvane::MoveSpot(ed, 1 + choice % (ed.Count() - 1), 1 + (choice / 3) % ed.Count())
          .Changed;
    });
  }
  for (const tolvane::LogRecord& r : ed.Records()) {
    if (tolvane::LogRecLine(r).size() != tolvane::kLogLineSize) __builtin_trap();
  }
  return 0;
}
