// Adding, editing, deleting, moving, dropping, pasting and updating items.
#include "logeditor/LogItemOperations.h"

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/SpotClipboard.h"
#include "platform/Text.h"

namespace tolvane {

using namespace logfield;

namespace {

// How each item of the add list is told to the user and the diagnostic log.
struct Member {
  // Used only in BeginItem's no-room refusal, so several directive types share the word
  // "Directive" there.
  const char* ItemName;  // in the no-room message
  const char* Caption;   // the dialog's own caption
  const char* Word;      // entry word ("Blank line inserted. ...")
  // Used only by CancelItem; the add entries use Word instead, so a canceled blank line reads
  // "Blank Line" while an inserted one reads "Blank line".
  const char* CancelWord;
  // Routine name under which every diagnostic entry for this item type is written.
  const char* Routine;
  const char* Noun;  // in the undo command's name
  // Starting length of a new non-spot item in BeginItem; a new spot gets 60 there whatever this
  // holds.
  int DefaultLength;
};

// The table is indexed directly by LogItemType, so its rows must stay in the enum's order.
const Member& MemberOf(LogItemType type) {
  static const Member members[kItemTypeCount] = {
      {"Blank Row", "Blank Record", "Blank line", "Blank Line", "fDoBlankLine", "Blank Line", 0},
      {"Spot", "Spot Record", "Spot record", "Spot", "fDoSpotRecord", "Spot", 60},
      {"Directive", "Execute Function Directive", "XF/LW", "XF/LW", "fDoXFLWDirective",
       "Execute Function", 0},
      {"Directive", "Log Directive", "Directive", "Directive", "fDoDirective", "Load Directive", 0},
      {"Directive", "Load Window Directive", "XF/LW", "XF/LW", "fDoXFLWDirective", "Load Window",
       0},
      {"Log Note", "Log Note", "Log Note", "Log Note", "fDoLogNote", "Log Note", 0},
      {"Open Avail", "", "Open Avail record", "Open Avail", "fDoOpenAvailRecord", "Open Avail", 0},
      {"Play Cart Directive", "Play Cart Directive", "Play Cart Directive", "Play Cart Directive",
       "fDoPlayCartRecord", "Play Cart Directive", 60},
      {"Program Title", "Program Title", "Program Title", "Program Title", "fDoProgTitle",
       "Program Title", 300},
  };
  // An out-of-range type falls back to row 0 (Blank Row) instead of reading past the array.
  return members[type >= 0 && type < kItemTypeCount ? type : 0];
}

// Any mode other than emEdit or emAppend reads "Insert"; the word starts both dialog captions and
// undo command names.
const char* ModeWord(EditMode mode) {
  return mode == emEdit ? "Edit" : mode == emAppend ? "Append" : "Insert";
}

// Carts and open avails take the spot path: times in seconds after the previous item, no rounding
// to the minute, and no neighbour range check in CheckItem.
bool IsSpotType(LogItemType t) { return t == itCart || t == itOpenAvail; }

// `text` is appended directly to the window name, so callers start it with a space.
void Entry(const LogEditor& ed, const char* routine, const std::string& text, int8_t level = 0) {
  WriteLogEntry(routine, ed.WindowName() + text, level);
}

// Returns null for any row outside the array; row 0 is the header, and callers reject row < 1
// separately where an item is required.
const LogRecord* RecordAt(const LogEditor& ed, int row) {
  if (row < 0 || row >= ed.Count()) return nullptr;
  return &ed.Records()[static_cast<std::size_t>(row)];
}

// Empty for a header-only log, so the "2359" checks in PlanAddItem and AllowedItemTypes are false
// there.
std::string LastTime(const LogEditor& ed) {
  return ed.HasItems() ? LogRecTime(ed.Records().back()) : std::string();
}

// "hhmm cart - description" of a spot, as the move and drop entries name it.
std::string SpotText(const LogRecord& r) {
  return LogRecTime(r) + " " + DataField(r, kSpotCartNo) + " - " +
         Trim(DataField(r, kSpotDescription));
}

}  // namespace

// --- Adding --------------------------------------------------------------------------

AddItemPlan PlanAddItem(const LogEditor& ed, int row) {
  AddItemPlan p;
  p.Row = row;
  // Only the header exists, so the first item is always appended after row 0 and nothing needs
  // asking.
  if (ed.Count() == 1) {
    p.Mode = emAppend;
    p.Row = 0;
    return p;
  }
  // Only a click on the last item raises the insert-or-append question; AppendNote warns when that
  // item sits at 23:59.
  if (ed.HasItems() && row == ed.Count() - 1) {
    p.AskInsertOrAppend = true;
    p.AppendNote = LastTime(ed) == "2359";
  }
  return p;
}

std::string InsertOrAppendText(bool note) {
  std::string text =
      "Choose whether to INSERT an item BEFORE the last item or APPEND a new item AFTER the last "
      "item on the log.";
  if (note)
    text +=
        "\r\n\r\nNOTE: If you choose APPEND, you will be limited to adding carts or open avails.";
  return text;
}

std::vector<int> AllowedItemTypes(const LogEditor& ed, EditMode mode) {
  // After a 23:59 item no later minute is left for a non-spot item, so appending there offers only
  // the two spot types; otherwise every type number from 0 to kItemTypeCount - 1 is offered.
  if (mode == emAppend && LastTime(ed) == "2359") return {itCart, itOpenAvail};
  std::vector<int> all;
  for (int t = 0; t < kItemTypeCount; ++t) all.push_back(t);
  return all;
}

std::string ItemTypeDialogCaption(EditMode mode) {
  return mode == emAppend ? "Append Log Item" : "Insert Log Item";
}

std::string ItemTypeDialogButton(EditMode mode) { return mode == emAppend ? "&Append" : "&Insert"; }

std::optional<EditorMessage> CheckInsertRow(const LogEditor& ed, int row, EditMode mode) {
  // Only inserting is checked here; CanInsertAt decides whether the row can take a new item.
  if (mode == emInsert && !CanInsertAt(ed.Records(), row)) return WarningMessage(kMidnightMessage);
  return std::nullopt;
}

std::optional<EditorMessage> CheckAddType(const LogEditor& ed, int type, EditMode mode, int row) {
  if (type < 0 || type >= kItemTypeCount) return WarningMessage(kInvalidItemType);
  // A cart or open avail inserted at row 1, ahead of a non-spot first item timed 0000, is answered
  // with kMidnightMessage as information rather than as a warning.
  if ((type == itCart || type == itOpenAvail) && mode == emInsert && row == 1 && ed.HasItems()) {
    const LogRecord& first = ed.Records()[1];
    if (!IsSpotRecord(first) && LogRecTime(first) == "0000") return InfoMessage(kMidnightMessage);
  }
  return std::nullopt;
}

// --- Items through their dialogs ----------------------------------------------------------

ItemStart BeginItem(const LogEditor& ed, LogItemType type, EditMode mode, int row) {
  ItemStart s;
  ItemDraft& d = s.Draft;
  d.Type = type;
  d.Mode = mode;
  d.Row = row;
  const LogRecords& recs = ed.Records();
  const Member& m = MemberOf(type);
  const LogRecord* rec = RecordAt(ed, row);
  // A row that does not fit the mode returns the start with neither Ok nor Refusal set; edit needs
  // an existing item at row 1 or later.
  if (mode == emEdit && (!rec || row < 1)) return s;
  // Appending goes after the last record: the header itself in a log
  // without items.
  if (mode == emAppend && (row != ed.Count() - 1 || row < 0)) return s;
  // Insert accepts row Count() as well, meaning after the last record.
  if (mode == emInsert && (row < 1 || row > ed.Count())) return s;
  d.Caption = std::string(ModeWord(mode)) + " " + m.Caption;

  if (IsSpotType(type)) {
    // New spots take the time right after the previous item, so an insert position CanInsertAt
    // rejects is refused before any dialog opens.
    if (mode == emInsert && !CanInsertAt(recs, row)) {
      s.Refusal = WarningMessage(kMidnightMessage);
      return s;
    }
    if (mode == emEdit) {
      // Both spot types are read through itCart's field layout.
      d.Initial = ValuesOfRecord(itCart, *rec);
      d.InitialTime = d.Initial.Time;
    } else {
      // The previous item is looked up before the new position: at `row` for insert, at `row + 1`
      // for append, which places the new spot after `row`.
      const int p = PrevItemTime(recs, mode == emInsert ? row : row + 1);
      // One second after the previous item: after 10:00:00 (36000 s) a new spot starts at 36001
      // with length 60. Only carts need the dialog (NeedsDialog); open avails are applied without
      // one.
      d.SpotSecs = p + 1;
      d.Initial.Time = d.SpotSecs;
      d.Initial.Length = 60;
      d.InitialTime = d.SpotSecs;
      d.NeedsDialog = type == itCart;
    }
    s.Ok = true;
    return s;
  }

  // Lo and Hi are the times of the neighbouring non-audio items; a non-spot item must take a whole
  // minute strictly between them.
  d.Lo = PrevNonAudioTime(recs, row, mode);
  d.Hi = NextNonAudioTime(recs, row, mode);
  // Example: Lo 600 (00:10) and Hi 660 (00:11) leave no minute free. Edits skip this test but are
  // caught below.
  if (mode != emEdit && d.Lo + 60 == d.Hi) {
    s.Refusal = WarningMessage(StrFormat(
        "There is no no room to insert a %s between the previous non-audio log time and the next "
        "non-audio log time.",
        m.ItemName));
    return s;
  }
  const int first = d.Lo + 60;
  // The first free minute would fall after the last allowed item time.
  if (first > kNoLaterItem) {
    s.Refusal = WarningMessage(
        "A previous non-audio log item is placed at 23:59 - you cannot place an item beyond that "
        "time.");
    return s;
  }
  // Neighbours closer than a minute, e.g. Lo 600 and Hi 630 give first 660 ≥ 630, so nothing fits
  // even when editing.
  if (first >= d.Hi) {
    s.Refusal = WarningMessage(
        "Item cannot be edited because of overlapping times.  Change either the previous or next "
        "non-audio log item time to correct this problem.");
    return s;
  }
  if (mode == emEdit) {
    d.Initial = ValuesOfRecord(type, *rec);
  } else {
    // A new item takes the first free minute, the type's default length and relay 1.
    d.Initial.Time = first;
    d.Initial.Length = m.DefaultLength;
    d.Initial.RelayNo = 1;
  }
  // CheckItem lets this time through unchanged even when the neighbours no longer bracket it.
  d.InitialTime = d.Initial.Time;
  s.Ok = true;
  return s;
}

ItemStart BeginEditItem(const LogEditor& ed, int row) {
  ItemStart s;
  const LogRecord* rec = RecordAt(ed, row);
  if (!rec || row < 1) return s;
  // EditTypeOf picks the dialog type from the record and may set Refusal; a negative type stops
  // here.
  const int type = EditTypeOf(*rec, s.Refusal);
  if (type < 0) return s;
  return BeginItem(ed, static_cast<LogItemType>(type), emEdit, row);
}

ItemCheck CheckItem(const ItemDraft& draft, const LogItemValues& v) {
  ItemCheck c = CheckItemDialog(draft.Type, v);
  // Spot types need only the dialog's own checks.
  if (!c.Ok || IsSpotType(draft.Type)) return c;
  // Seconds are dropped before comparing: 37259 becomes 37200 (10:20), matching the rounding
  // ApplyItem does.
  const int t = v.Time - v.Time % 60;
  // The bounds are exclusive, so the message shows the minute after Lo through the minute before
  // Hi.
  if (t != draft.InitialTime && !(draft.Lo < t && t < draft.Hi)) {
    c.Ok = false;
    c.Message = InfoMessage("Log Time must be in the range " + MinuteText(NextMinute(draft.Lo)) +
                            " to " + MinuteText(PrevMinute(draft.Hi)));
    c.Focus = ItemField::Time;
    return c;
  }
  // Only program titles, load directives and play carts carry a length checked against
  // kMaxLengthSecs.
  const bool hasLength =
      draft.Type == itProgramTitle || draft.Type == itLoadDirective || draft.Type == itPlayCart;
  if (hasLength && v.Length > kMaxLengthSecs) {
    c.Ok = false;
    c.Message = InfoMessage(kLengthTooLong);
    c.Focus = ItemField::Length;
  }
  return c;
}

void CancelItem(const LogEditor& ed, const ItemDraft& d) {
  const Member& m = MemberOf(d.Type);
  const std::string what = d.Mode == emEdit     ? " edit canceled. Index: "
                           : d.Mode == emAppend ? " append canceled. Index: "
                                                : " insert canceled. Index: ";
  // An append reports Row + 1, the index the item would have taken.
  const int index = d.Mode == emAppend ? d.Row + 1 : d.Row;
  Entry(ed, m.Routine, " " + std::string(m.CancelWord) + what + std::to_string(index));
}

EditOutcome ApplyItem(LogEditor& ed, const ItemDraft& d, const LogItemValues& values) {
  EditOutcome out;
  const Member& m = MemberOf(d.Type);
  const int r = d.Row;
  const bool spot = IsSpotType(d.Type);
  LogItemValues v = values;
  // Non-spot times are stored as whole minutes.
  if (!spot) v.Time -= v.Time % 60;
  std::string noun = m.Noun;
  // An edited spot whose record is an open avail is named "Open Avail" in the undo command,
  // whatever the draft type says.
  if (d.Mode == emEdit && spot &&
      StationLog::GetRecKind(ed.Records()[static_cast<std::size_t>(r)]) == rkOpenAvail) {
    noun = "Open Avail";
  }
  const std::string name = std::string(ModeWord(d.Mode)) + " " + noun;
  out.Changed = ed.Change(name, [&](LogRecords& recs) {
    StationLog& log = ed.Document();
    std::string msg;
    const LogRecord rec = BuildItemRecord(
        d.Type, d.Mode == emEdit ? &recs[static_cast<std::size_t>(r)] : nullptr, v, d.SpotSecs);
    // Append places the record after Row; insert puts it at Row and pushes Row down.
    const int at = d.Mode == emAppend ? r + 1 : r;
    if (d.Mode == emEdit) {
      recs[static_cast<std::size_t>(r)] = rec;
    } else if (!log.InsertAt(recs, rec, msg, at)) {
      out.Messages.push_back(WarningMessage(msg));
      const std::string fail = d.Mode == emAppend
                                   ? (spot ? " append failed: " : " append failed: ")
                                   : (spot ? " insertion failed: " : " insert failed: ");
      const std::string word = d.Type == itCart        ? "Spot"
                               : d.Type == itOpenAvail ? "Open Avail"
                                                       : m.Word;
      Entry(ed, m.Routine, " " + word + fail + msg);
      return;
    }
    const std::string did = d.Mode == emEdit     ? " edited. Index: "
                            : d.Mode == emAppend ? " appended. Index: "
                                                 : " inserted. Index: ";
    Entry(ed, m.Routine,
          " " + std::string(m.Word) + did + std::to_string(at) + ". [" + DescribeItem(rec) + "]");
    // An appended item is the one to go on from (the first of a new log).
    if (d.Mode == emAppend) out.CurrentRow = at;
    // Spots after an inserted spot are renumbered from its seconds, and spots after an inserted or
    // edited non-spot from its minute; appends and spot edits renumber nothing.
    if (d.Mode == emInsert && spot) UpdateCRecTimes(ed, recs, r, d.SpotSecs, out);
    if (d.Mode != emAppend && !spot) UpdateCRecTimes(ed, recs, r, v.Time, out);
  });
  return out;
}

// --- Renumbering ----------------------------------------------------------------------------

FixUpOffer MakeFixUpOffer(const std::vector<std::string>& problems, const std::string& file,
                          bool pinned) {
  FixUpOffer o;
  const std::string n = std::to_string(problems.size());
  // `pinned` picks the question about items left at 23:59; either way the report holds a title
  // line with the file and count, a blank line, then one line per problem.
  o.Question = pinned ? "Some log times could not be adjusted!\r\nThese items are a 23:59 on the "
                        "log.\r\nReview the problems?"
                      : "Some log times were adjusted.  Do you want to see the changes?\r\n[ " + n +
                            " Items ]";
  o.ReportLines.push_back("Log Time Fixup Report: " + file + " [ " + n + " items ]");
  o.ReportLines.emplace_back();
  o.ReportLines.insert(o.ReportLines.end(), problems.begin(), problems.end());
  return o;
}

namespace {

// The item at `k` is not later than the spots renumbered before it: it moves
// to the minute after the last of them (it stays at 23:59 when that would
// pass the day) and its own spots follow it; the load-time repair then puts
// the items after it back in order. The messages read as the repair's own.
void RepairOverrun(LogEditor& ed, LogRecords& recs, int k, EditOutcome& out) {
  StationLog& log = ed.Document();
  LogRecord& r = recs[static_cast<std::size_t>(k)];
  // A negative result means the stored time did not parse; the entry then shows its raw four
  // characters as hh:mm.
  const int old = StationLog::LogTimeToSecs(std::string_view(r.LogTime, 4), "hhmm");
  const int last = PrevItemTime(recs, k);
  // The next whole minute after the last renumbered spot: 37245 (10:20:45) gives 37200 + 60 =
  // 37260 (10:21).
  const int wanted = last - last % 60 + 60;
  std::vector<std::string> problems;
  const std::string oldText =
      old >= 0 ? MinuteText(old) : std::string(r.LogTime, 2) + ":" + std::string(r.LogTime + 2, 2);
  // Past the last allowed time the item is pinned at 2359 and the problem line says so.
  if (wanted > kNoLaterItem) {
    problems.push_back("Old time: " + oldText + " New time would be invalid! Set to 23:59 Type: " +
                       std::string(1, r.RecType) + " Info: " + LogRecDataText(r));
    SetLogRecTime(r, "2359");
  } else {
    problems.push_back("Old time: " + oldText + " New time: " + MinuteText(wanted) +
                       " Type: " + std::string(1, r.RecType) + " Info: " + LogRecDataText(r));
    SetLogRecTime(r, StationLog::SecsToLogTime(wanted, "hhmm"));
  }
  // The item's own spots are retimed after its new time before the wider repair runs.
  log.RetimeSpotBlock(recs, k);
  std::vector<std::string> more;
  try {
    log.FixLogTimes(recs, more, ed.Session.LogFile);
  } catch (const ConvertError& e) {
    out.Messages.push_back(WarningMessage(
        std::string("The log time repair stopped at a malformed spot length: ") + e.what()));
  }
  problems.insert(problems.end(), more.begin(), more.end());
  // Replaces, not extends, the editor's problem list, so a fix-up offer covers this run only.
  ed.Problems = problems;
}

}  // namespace

void UpdateCRecTimes(LogEditor& ed, LogRecords& recs, int a, int v, EditOutcome& out) {
  // `k` is the index of the item the renumbered spots ran past, or negative when they all fitted.
  const int k = RenumberSpotsAfter(recs, a, v);
  if (k >= 0) {
    const std::string text =
        "Error: Spot time update - last updated time exceeds scheduled time of next scheduled log "
        "item";
    out.Messages.push_back(WarningMessage(text));
    Entry(ed, "pUpdateCRecTimes", " " + text);
    RepairOverrun(ed, recs, k, out);
    Entry(ed, "pUpdateCRecTimes",
          " Log times fix-up run. [ " + ed.Session.LogFile +
              " ] Problems: " + std::to_string(ed.Problems.size()));
    // An offer is made only when problems were recorded, and never as pinned.
    if (!ed.Problems.empty()) out.FixUp = MakeFixUpOffer(ed.Problems, ed.Session.LogFile, false);
  }
  // Written whether or not an overrun happened.
  Entry(ed, "pUpdateCRecTimes", " Spot times updated.");
}

// --- Delete -------------------------------------------------------------------------------------

EditOutcome DeleteItem(LogEditor& ed, int row) {
  EditOutcome out;
  // Row 0 (the header) and rows beyond the end are ignored without a message.
  if (!ed.HasItems() || row < 1 || row >= ed.Count()) return out;
  out.Changed = ed.Change("Delete Item", [&](LogRecords& recs) {
    // Described before deletion, while the record is still at `row`.
    const std::string what = DescribeItem(recs[static_cast<std::size_t>(row)]);
    std::string msg;
    if (!ed.Document().DeleteAt(recs, row, msg)) {
      out.Messages.push_back(WarningMessage(msg));
      return;
    }
    Entry(ed, "pItemDelete",
          " Log item deleted. Index: " + std::to_string(row) + " [" + what + "]");
    // Spots now at `row` are renumbered from the time of the item before the gap.
    UpdateCRecTimes(ed, recs, row - 1, PrevItemTime(recs, row), out);
  });
  return out;
}

// --- Move ---------------------------------------------------------------------------------------

bool CanDragRow(const LogEditor& ed, int row) {
  const LogRecord* rec = RecordAt(ed, row);
  // Only spot records below the header can be dragged, copied or moved.
  return rec && row >= 1 && IsSpotRecord(*rec);
}

EditOutcome MoveSpot(LogEditor& ed, int source, int target) {
  EditOutcome out;
  if (!CanDragRow(ed, source)) return out;
  if (target <= 0) {
    out.Messages.push_back(InfoMessage("You cannot drop the item on the headings."));
    return out;
  }
  const int count = ed.Count();
  // A target at or past Count() means after the last record, which needs no insert check.
  if (target < count && !CanInsertAt(ed.Records(), target)) {
    out.Messages.push_back(WarningMessage(kMidnightMessage));
    return out;
  }
  out.Changed = ed.Change("Move Spot", [&](LogRecords& recs) {
    StationLog& log = ed.Document();
    const LogRecord rec = recs[static_cast<std::size_t>(source)];
    std::string msg;
    bool moved = false;
    int current = source;
    if (target >= count) {
      // Dropping the last record at the end moves nothing and leaves msg empty, so no message
      // appears.
      if (source != count - 1) {
        moved = log.MoveItem(recs, rec, msg, count, source);
        current = static_cast<int>(recs.size()) - 1;
      }
    } else {
      moved = log.MoveItem(recs, rec, msg, target, source);
      // A downward move to a row further than the next one is reported one row above the target:
      // source 3 to target 5 is reported at 4.
      current = target < source || target - source == 1 ? target : target - 1;
    }
    if (moved) {
      out.CurrentRow = current;
      Entry(ed, "LogTblDrop",
            " Spot moved. From Index: " + std::to_string(source) +
                " To Index: " + std::to_string(current) + ". [" + SpotText(rec) + "]");
    } else if (!msg.empty()) {
      out.Messages.push_back(WarningMessage(msg));
      Entry(ed, "LogTblDrop", " Spot move failed: " + msg);
    }
    // Spot times are resequenced even when nothing moved; its problems replace ed.Problems.
    log.ResequenceSpots(recs, ed.Problems);
  });
  return out;
}

// --- Drop ----------------------------------------------------------------------------------------

DropCheck CheckDropCart(const LogEditor& ed, const InventoryRecord& cart, int target) {
  DropCheck c;
  // The target is clamped to 1..Count(): a drop on the headings goes to row 1, one past the end
  // appends.
  const int t = std::min(std::max(target, 1), ed.Count());
  if (!CanInsertAt(ed.Records(), t)) {
    c.Refusal = WarningMessage(kMidnightMessage);
    return c;
  }
  // Validity is checked only when the session has a log date; an invalid cart is a question, not a
  // refusal. DropCart does not ask it again.
  if (ed.Session.LogDate > 0 && !CartValidOnLogDate(cart, ed.Session.LogDate)) {
    c.Question = EditorMessage{MessageKind::Warning,
                               CartNotValidText(cart, ed.Session.LogDate, "Drop it anyway?")};
  }
  return c;
}

EditOutcome DropCart(LogEditor& ed, const InventoryRecord& cart, int target) {
  EditOutcome out;
  const int t = std::min(std::max(target, 1), ed.Count());
  // Repeated from CheckDropCart so DropCart refuses the row on its own.
  if (!CanInsertAt(ed.Records(), t)) {
    out.Messages.push_back(WarningMessage(kMidnightMessage));
    return out;
  }
  out.Changed = ed.Change("Insert Inventory Cart", [&](LogRecords& recs) {
    const int v = PrevItemTime(recs, t);
    // The dropped spot starts one second after the previous item, and the renumbering continues
    // from there.
    const LogRecord rec = BuildDroppedSpot(cart, v + 1);
    std::string msg;
    if (!ed.Document().InsertAt(recs, rec, msg, t)) {
      out.Messages.push_back(WarningMessage(msg));
      return;
    }
    Entry(ed, "fDoDroppedSpotInsert",
          " Inventory item inserted at Index: " + std::to_string(t) + ". [" + SpotText(rec) + "]");
    out.CurrentRow = t;
    UpdateCRecTimes(ed, recs, t, v + 1, out);
  });
  return out;
}

// --- Clipboard
// ------------------------------------------------------------------------------------

bool CopySpot(const LogEditor& ed, int row) {
  if (!CanDragRow(ed, row)) return false;
  const LogRecord& rec = ed.Records()[static_cast<std::size_t>(row)];
  // PasteSpot reads the record back from this same clipboard.
  SharedSpotClipboard().Put(rec);
  Entry(ed, "pCopySpotRecord",
        " Spot copied to spot clipboard. [ Idx: " + std::to_string(row) +
            " Cart: " + DataField(rec, kSpotCartNo) + " ]");
  return true;
}

EditOutcome PasteSpot(LogEditor& ed, int row) {
  EditOutcome out;
  const SpotClipboard& clip = SharedSpotClipboard();
  // Nothing happens without a stored spot or with a row at the header.
  if (!clip.Full() || row < 1) return out;
  const int r = std::min(row, ed.Count());
  if (!CanInsertAt(ed.Records(), r)) {
    out.Messages.push_back(WarningMessage(kMidnightMessage));
    return out;
  }
  const std::string cart = DataField(clip.Record(), 4, 4);
  out.Changed = ed.Change("Paste Spot", [&](LogRecords& recs) {
    const int v = PrevItemTime(recs, r);
    LogRecord rec = clip.Record();
    // The pasted record is given a CR LF line end whatever the stored one held.
    rec.LineEnd[0] = '\r';
    rec.LineEnd[1] = '\n';
    // One second after the previous item, as a dropped spot is timed.
    SetSpotTime(rec, v + 1);
    std::string msg;
    if (!ed.Document().InsertAt(recs, rec, msg, r)) {
      out.Messages.push_back(WarningMessage(msg));
      Entry(ed, "fPasteSpotRecord",
            " Paste of spot failed. [ Idx: " + std::to_string(r) + " Cart: " + cart + " ]");
      return;
    }
    Entry(ed, "fPasteSpotRecord",
          " Spot pasted into log. [ Idx: " + std::to_string(r) + " Cart: " + cart + " ]");
    UpdateCRecTimes(ed, recs, r, v + 1, out);
  });
  return out;
}

// --- Update from the inventory ------------------------------------------------------------------

EditOutcome UpdateSpotRecords(LogEditor& ed, bool lengths, bool descriptions,
                              const std::function<void(int)>& progress) {
  EditOutcome out;
  if (!ed.InventoryLoaded() || (!lengths && !descriptions)) return out;
  // Progress runs 0, then every 25th row as a percent (row 50 of 200 reports 25), then 100.
  if (progress) progress(0);
  const InventoryRecords& inv = ed.Inventory();
  out.Changed = ed.Change("Update Spot Records", [&](LogRecords& recs) {
    const int count = static_cast<int>(recs.size());
    // Row 0 is the header and is skipped; only spot records are touched.
    for (int i = 1; i < count; ++i) {
      if (progress && i % 25 == 0) progress(i * 100 / count);
      LogRecord& r = recs[static_cast<std::size_t>(i)];
      if (!IsSpotRecord(r)) continue;
      // Find returns an index into Inventory(), or a negative value when the cart is not listed.
      const int k = ed.Lookup().Find(DataField(r, kSpotCartNo));
      if (k < 0) continue;
      const InventoryRecord& item = inv[static_cast<std::size_t>(k)];
      if (lengths) {
        // A cart too long for the five digits keeps the log's length.
        const std::string len =
            PadLeftTo(CartInventory::InvLengthMMSS(item.AuxMark, false), 5, false, '0');
        // A length that pads past five characters, or a negative AuxMark, keeps the log's value.
        if (len.size() == 5 && item.AuxMark >= 0) SetDataField(r, kSpotLength, len);
      }
      // Descriptions are cut to their first 24 characters.
      if (descriptions) SetDataField(r, kSpotDescription, InvDescription(item).substr(0, 24));
    }
  });
  const char* what = lengths && descriptions
                         ? "Spot records Description and Length updated from inventory. ["
                     : lengths ? "Spot records Length updated from inventory. ["
                               : "Spot records Description updated from inventory. [";
  // The entry is written even when nothing changed.
  WriteLogEntry("pUpdateSpotRecords", ed.WindowName() + " " + what + ed.Session.LogFile + "]", 0);
  if (progress) progress(100);
  return out;
}

}  // namespace tolvane
