// Adding, editing, deleting, moving, dropping, pasting and updating items,
// with their time rules, messages and renumbering.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/SpotClipboard.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// The values a dialog returns unchanged after `BeginItem`, with `edit` applied.
template <class F>
EditOutcome Through(LogEditor& ed, const ItemStart& s, F edit) {
  // The helper mirrors what a dialog does with untouched values: begin, let the test change
  // fields, check, then apply. A refused start or a failed check is reported as a test failure,
  // but the values are still passed to ApplyItem.
  EXPECT_TRUE(s.Ok) << s.Refusal.Text;
  // A copy of the draft's starting values, so s.Draft.Initial stays as the baseline that CheckItem
  // and ApplyItem are given with the draft.
  LogItemValues v = s.Draft.Initial;
  edit(v);
  const ItemCheck c = CheckItem(s.Draft, v);
  EXPECT_TRUE(c.Ok) << c.Message.Text;
  return ApplyItem(ed, s.Draft, v);
}

TEST(AddItem, RefusalsBeforeAnyDialog) {
  LogEditor ed;
  // Row 0 is the header, so row 2 is the directive at 10:20, right after the note at 10:19. No
  // whole minute lies between them, so an insert there is refused before any dialog opens.
  Load(ed, {Hdr(), Note("1019"), Dir("LR", "1020"), Blank("1030"), Blank("1030"), Note("1031")});
  const ItemStart noRoom = BeginItem(ed, itLogNote, emInsert, 2);
  EXPECT_FALSE(noRoom.Ok);
  EXPECT_EQ(
      noRoom.Refusal,
      WarningMessage("There is no no room to insert a Log Note between the previous non-audio "
                     "log time and the next non-audio log time."));
  // Row 4 is the second blank line at 10:30, which shares its time with the blank line before it.
  // Editing it is refused until one of the neighbouring times changes.
  const ItemStart overlap = BeginEditItem(ed, 4);
  EXPECT_FALSE(overlap.Ok);
  EXPECT_EQ(
      overlap.Refusal.Text,
      "Item cannot be edited because of overlapping times.  Change either the previous or next "
      "non-audio log item time to correct this problem.");

  LogEditor late;
  Load(late, {Hdr(), Note("2359")});
  // Nothing may follow an item at 23:59, so appending a blank line after the note is refused with
  // the 23:59 message.
  const ItemStart beyond = BeginItem(late, itBlankLine, emAppend, 1);
  EXPECT_EQ(beyond.Refusal.Text,
            "A previous non-audio log item is placed at 23:59 - you cannot place an item beyond "
            "that time.");

  LogEditor midnight;
  // The directive sits at 00:00, so inserting before it (row 1) leaves no earlier time to take.
  Load(midnight, {Hdr(), Dir("LR", "0000"), Spot("0000", ":01", "C1")});
  // The same midnight text comes back at different severities. The row check and BeginItem give a
  // warning, while the type check gives an info message.
  EXPECT_EQ(CheckInsertRow(midnight, 1, emInsert), WarningMessage(kMidnightMessage));
  EXPECT_EQ(CheckAddType(midnight, itCart, emInsert, 1), InfoMessage(kMidnightMessage));
  EXPECT_EQ(BeginItem(midnight, itCart, emInsert, 1).Refusal, WarningMessage(kMidnightMessage));
  // Item type 9 is refused as an invalid type, even though row 2 would otherwise be checked
  // normally.
  EXPECT_EQ(CheckAddType(midnight, 9, emInsert, 2), WarningMessage(kInvalidItemType));
}

TEST(AddItem, AppendingAfterAnItemAt2359OffersOnlyCartsAndOpenAvails) {
  LogEditor ed;
  Load(ed, {Hdr(), Note("2300"), Dir("LR", "2359")});
  // Row 2 is the last item, the directive at 23:59. Selecting it makes the editor ask whether to
  // insert before it or append after it, and attaches the append note.
  const AddItemPlan atLast = PlanAddItem(ed, 2);
  EXPECT_TRUE(atLast.AskInsertOrAppend);
  EXPECT_TRUE(atLast.AppendNote);
  EXPECT_EQ(
      InsertOrAppendText(true),
      "Choose whether to INSERT an item BEFORE the last item or APPEND a new item AFTER the last "
      "item on the log.\r\n\r\nNOTE: If you choose APPEND, you will be limited to adding carts or "
      "open avails.");
  // After 23:59 only spots fit, so append mode narrows the choice to carts and open avails. Insert
  // mode still offers nine types.
  EXPECT_EQ(AllowedItemTypes(ed, emAppend), (std::vector<int>{itCart, itOpenAvail}));
  EXPECT_EQ(AllowedItemTypes(ed, emInsert).size(), 9u);
  // Row 1 is not the last item, so no insert-or-append question is asked.
  EXPECT_FALSE(PlanAddItem(ed, 1).AskInsertOrAppend);
  EXPECT_EQ(ItemTypeDialogCaption(emAppend), "Append Log Item");
}

// A log without items takes its first item of any kind: appended after the
// header, with no insert-or-append question and every type offered; spots
// take 00:00:01, the other items 00:00.
TEST(AddItem, TheFirstItemOfAnEmptyLogIsAppended) {
  // Each type is tried on a fresh editor holding only the header, so one item's result cannot
  // affect the next.
  for (int type = 0; type < kItemTypeCount; ++type) {
    SCOPED_TRACE(ItemTypeName(type));
    LogEditor ed;
    Load(ed, {Hdr()});
    // Passing -1 gives a plan with no selected row. For an empty log the plan is append mode at
    // row 0.
    const AddItemPlan plan = PlanAddItem(ed, -1);
    EXPECT_FALSE(plan.AskInsertOrAppend);
    EXPECT_EQ(plan.Mode, emAppend);
    EXPECT_EQ(plan.Row, 0);
    EXPECT_EQ(AllowedItemTypes(ed, plan.Mode).size(), 9u);
    EXPECT_FALSE(CheckInsertRow(ed, plan.Row, plan.Mode));
    EXPECT_FALSE(CheckAddType(ed, type, plan.Mode, plan.Row));
    const ItemStart s = BeginItem(ed, static_cast<LogItemType>(type), plan.Mode, plan.Row);
    const bool spot = type == itCart || type == itOpenAvail;
    const EditOutcome out = Through(ed, s, [type](LogItemValues& v) {
      v.Description = "FIRST";
      // The play-cart directive is given an N cart, and every other type a C cart. Types that take
      // no cart are expected to ignore the field.
      v.Cart = type == itPlayCart ? "N100" : "C100";
      v.DirType = 0;
    });
    EXPECT_TRUE(out.Changed);
    EXPECT_TRUE(out.Messages.empty());
    EXPECT_EQ(out.CurrentRow, 1);  // the next Insert goes before it
    ASSERT_EQ(ed.Count(), 2);
    EXPECT_EQ(Times(ed.Records()), std::vector<std::string>{spot ? "0000:01" : "0000"});
    // rfind with position 0 only matches at the start, so this checks that the caption begins with
    // "Append".
    EXPECT_EQ(s.Draft.Caption.rfind("Append", 0), 0u);
  }
  // Without a log there is nothing to append to.
  LogEditor none;
  // With nothing loaded, even the planned first item is refused.
  EXPECT_FALSE(BeginItem(none, itLogNote, PlanAddItem(none, -1).Mode, -1).Ok);
}

TEST(AddItem, ProgramTitleTimeMustLieBetweenItsNeighbours) {
  LogEditor ed;
  Load(ed, {Hdr(), Note("1000"), Note("1030")});
  // Row 2 is the note at 10:30, so the title goes between 10:00 and 10:30.
  const ItemStart s = BeginItem(ed, itProgramTitle, emInsert, 2);
  ASSERT_TRUE(s.Ok);
  EXPECT_EQ(s.Draft.Caption, "Insert Program Title");
  // The starting time is one minute after the previous item: 10:00 + 60 s = 10:01. The starting
  // length is 300 s.
  EXPECT_EQ(s.Draft.Initial.Time, 10 * 3600 + 60);
  EXPECT_EQ(s.Draft.Initial.Length, 300);
  LogItemValues v = s.Draft.Initial;
  v.Description = "SHOW";
  // 10:30 equals the next item's time. The range is exclusive at both ends, 10:01 to 10:29, so the
  // check fails and puts focus on the Time field.
  v.Time = 10 * 3600 + 30 * 60;
  const ItemCheck late = CheckItem(s.Draft, v);
  EXPECT_FALSE(late.Ok);
  EXPECT_EQ(late.Message, InfoMessage("Log Time must be in the range 10:01 to 10:29"));
  EXPECT_EQ(late.Focus, ItemField::Time);
  v.Time = 10 * 3600 + 29 * 60;
  EXPECT_TRUE(CheckItem(s.Draft, v).Ok);
  // A length of 60000 s is refused with the shared too-long message; resetting it to 300 lets the
  // apply go through.
  v.Length = 60000;
  EXPECT_EQ(CheckItem(s.Draft, v).Message.Text, kLengthTooLong);
  v.Length = 300;
  const EditOutcome out = ApplyItem(ed, s.Draft, v);
  EXPECT_TRUE(out.Changed);
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1000", "1029", "1030"}));
  EXPECT_EQ(ed.UndoText(), "Undo Insert Program Title");
}

TEST(AddItem, SpotTakesTheSecondAfterTheItemBeforeIt) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Spot("1015", ":02", "B"),
            Note("1020")});
  // Row 2 is spot A. The new spot takes its place at :01, one second after the directive at 10:15,
  // and the spots below it move down by one second each.
  const ItemStart s = BeginItem(ed, itCart, emInsert, 2);
  EXPECT_EQ(s.Draft.Caption, "Insert Spot Record");
  Through(ed, s, [](LogItemValues& v) {
    v.Cart = "NEW1";
    v.Description = "NEW";
  });
  EXPECT_EQ(Times(ed.Records()),
            (std::vector<std::string>{"1015", "1015:01", "1015:02", "1015:03", "1020"}));
  // The record's data field at offset 4 is checked for length 4 and holds the new cart, confirming
  // the new spot sits in row 2.
  EXPECT_EQ(DataField(ed.Records()[2], 4, 4), "NEW1");
  EXPECT_EQ(ed.UndoText(), "Undo Insert Spot");
}

TEST(AddItem, OpenAvailAfterASpotAtSecond59RollsToTheNextMinute) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":59", "A")});
  // An open avail takes no input. NeedsDialog is false, and the initial values are applied as they
  // are.
  const ItemStart s = BeginItem(ed, itOpenAvail, emAppend, 2);
  ASSERT_TRUE(s.Ok);
  EXPECT_FALSE(s.Draft.NeedsDialog);
  ApplyItem(ed, s.Draft, s.Draft.Initial);
  // The avail follows the spot at 10:15:59, so its time becomes 10:16:00.
  EXPECT_EQ(Times(ed.Records()).back(), "1016:00");
  EXPECT_EQ(StationLog::GetRecKind(ed.Records().back()), rkOpenAvail);
}

TEST(AddItem, RenumberingThatReachesTheNextItemRunsTheRepair) {
  LogEditor ed;
  // The log file name is set because it appears in the first line of the fixup report.
  ed.Session.LogFile = "/logs/030226S1.LOG";
  std::vector<std::string> lines = {Hdr(), Dir("LR", "1015")};
  // Spots fill seconds :01 to :59 of 10:15, so one more spot has nowhere to go within that minute.
  for (int i = 1; i <= 59; ++i)
    lines.push_back(Spot("1015", StrFormat(":%02d", i), "S" + std::to_string(i)));
  lines.push_back(Note("1016"));
  lines.push_back(Spot("1016", ":01", "LAST"));
  Load(ed, lines);
  // After the insert, the old 59th spot is pushed to 10:16:00, which reaches the note scheduled at
  // 10:16. That triggers the warning and the time repair.
  const ItemStart s = BeginItem(ed, itCart, emInsert, 2);
  const EditOutcome out = Through(ed, s, [](LogItemValues& v) {
    v.Cart = "NEW1";
    v.Description = "X";
  });
  ASSERT_EQ(out.Messages.size(), 1u);
  EXPECT_EQ(out.Messages[0], WarningMessage("Error: Spot time update - last updated time exceeds "
                                            "scheduled time of next scheduled log item"));
  ASSERT_TRUE(out.FixUp.has_value());
  EXPECT_EQ(out.FixUp->Question,
            "Some log times were adjusted.  Do you want to see the changes?\r\n[ 1 Items ]");
  EXPECT_EQ(out.FixUp->ReportLines[0], "Log Time Fixup Report: /logs/030226S1.LOG [ 1 items ]");
  EXPECT_EQ(out.FixUp->ReportLines[1], "");
  // Times leaves out the header, so t[0] is the directive and t[1] to t[60] are the 60 spots.
  const std::vector<std::string> t = Times(ed.Records());
  EXPECT_EQ(t[60], "1016:00");  // the 60th spot
  EXPECT_EQ(t[61], "1017");     // the note moved a minute later
  EXPECT_EQ(t[62], "1017:01");  // and its spot with it
  // One command: undo takes back the insert and the repair together.
  EXPECT_TRUE(ed.Undo());
  // After undo only 59 spots remain, so t[60] is the note again, back at 10:16.
  EXPECT_EQ(Times(ed.Records())[60], "1016");
}

TEST(EditItem, KeepsTheTimeWhenNotChangedAndRenumbersAfterANewTime) {
  LogEditor ed;
  // The directive's length field "00100" reads as 60 s, as Initial.Length shows below.
  Load(ed, {Hdr(), Dir("LR", "1000", "BREAK", "00100"), Spot("1000", ":01", "A"), Note("1030")});
  const ItemStart s = BeginEditItem(ed, 1);
  ASSERT_TRUE(s.Ok);
  EXPECT_EQ(s.Draft.Caption, "Edit Log Directive");
  EXPECT_EQ(s.Draft.Initial.DirType, 1);  // "LR - Load Required Stopset"
  EXPECT_EQ(s.Draft.Initial.Length, 60);
  // Moving the directive to 10:10 carries its spot along to 10:10:01. The note at 10:30 keeps its
  // time.
  Through(ed, s, [](LogItemValues& v) { v.Time = 10 * 3600 + 10 * 60; });
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1010", "1010:01", "1030"}));
  EXPECT_EQ(ed.UndoText(), "Undo Edit Load Directive");
}

TEST(DeleteItem, TheSpotsAfterItCloseTheGap) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Spot("1015", ":02", "B"),
            Spot("1015", ":03", "C")});
  // Deleting spot A at :01 moves B and C up to :01 and :02.
  const EditOutcome out = DeleteItem(ed, 2);
  EXPECT_TRUE(out.Changed);
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1015", "1015:01", "1015:02"}));
  EXPECT_EQ(DataField(ed.Records()[2], 4, 1), "B");
  // Row 0 is the header and row 9 is past the end; both deletes change nothing.
  EXPECT_FALSE(DeleteItem(ed, 0).Changed);
  EXPECT_FALSE(DeleteItem(ed, 9).Changed);
}

TEST(MoveSpot, OntoTheRowBelowExchangesThemAndRenumbersAllSpots) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Spot("1015", ":02", "B"),
            Note("1020"), Spot("1020", ":01", "C")});
  // Dropping A onto B's row swaps them, giving the order B, A. Both spot blocks are then
  // renumbered from :01.
  EditOutcome out = MoveSpot(ed, 2, 3);
  EXPECT_TRUE(out.Changed);
  EXPECT_EQ(out.CurrentRow, 3);
  EXPECT_EQ(DataField(ed.Records()[2], 4, 1) + DataField(ed.Records()[3], 4, 1), "BA");
  EXPECT_EQ(Times(ed.Records()),
            (std::vector<std::string>{"1015", "1015:01", "1015:02", "1020", "1020:01"}));

  // The records are header, directive, B, A, note, C. Row 99 is below the end, so B goes after C
  // in the 10:20 block, at 10:20:02 in row 5.
  out = MoveSpot(ed, 2, 99);  // below the last row
  EXPECT_EQ(out.CurrentRow, 5);
  EXPECT_EQ(DataField(ed.Records()[5], 4, 1), "B");
  EXPECT_EQ(Times(ed.Records()),
            (std::vector<std::string>{"1015", "1015:01", "1020", "1020:01", "1020:02"}));

  // Above the directive there is no earlier item, so B takes 00:00:01 in row 1.
  out = MoveSpot(ed, 5, 1);  // above the directive
  EXPECT_EQ(out.CurrentRow, 1);
  EXPECT_EQ(Times(ed.Records()),
            (std::vector<std::string>{"0000:01", "1015", "1015:01", "1020", "1020:01"}));

  EXPECT_EQ(MoveSpot(ed, 3, 0).Messages[0],
            InfoMessage("You cannot drop the item on the headings."));
  // After the last move, row 2 holds the directive, and a directive cannot be moved this way.
  EXPECT_FALSE(MoveSpot(ed, 2, 4).Changed);  // a directive is not dragged
}

TEST(DropCart, ExpiredCartAsksOnlyOnADatedLog) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A")});
  // The cart's end date falls before this log date, so it is not valid for the log.
  ed.Session.LogDate = EncodeDate(2026, 3, 2);
  const InventoryRecord expired =
      InvRec("C100", "ACME AUTO", 2999, InvDate(2026, 1, 1), InvDate(2026, 2, 28));
  DropCheck c = CheckDropCart(ed, expired, 2);
  ASSERT_TRUE(c.Question.has_value());
  EXPECT_EQ(c.Question->Text,
            "Cart \"C100 ACME AUTO\" is not valid for this log date. [03/02/2026] Drop it anyway?");
  ed.Session.LogDate = 0;  // a template
  EXPECT_FALSE(CheckDropCart(ed, expired, 2).Question.has_value());

  // The drop goes ahead without the question. It lands in row 2 at :01, and spot A moves to :02.
  const EditOutcome out = DropCart(ed, expired, 2);
  EXPECT_EQ(out.CurrentRow, 2);
  // The full record text is compared, including the trailing CR LF, which pins the layout of a
  // dropped inventory cart.
  EXPECT_EQ(LogRecLine(ed.Records()[2]),
            Line('C', "1015", ":01C100ACME AUTO" + std::string(17, ' ') + "00029CM") + "\r\n");
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1015", "1015:01", "1015:02"}));
  EXPECT_EQ(ed.UndoText(), "Undo Insert Inventory Cart");
}

TEST(SpotClipboard, CopiedInOneEditorPastedInAnother) {
  // The clipboard is shared by every editor and outlives them, so it is cleared first to keep
  // earlier tests from leaking into this one.
  SharedSpotClipboard().Clear();
  LogEditor first;
  LogEditor second;
  Load(first, {Hdr(), Dir("LR", "0900"), Spot("0900", ":01", "C100", "ACME")});
  Load(second, {Hdr(), Dir("LR", "1500"), Spot("1500", ":01", "B"), Spot("1500", ":02", "C")});
  EXPECT_FALSE(PasteSpot(second, 2).Changed);  // nothing copied yet
  EXPECT_FALSE(CopySpot(first, 1));            // a directive is no spot
  ASSERT_TRUE(CopySpot(first, 2));
  EXPECT_TRUE(SharedSpotClipboard().Full());
  // Pasting at row 3, before spot C, gives the pasted spot :02 and moves C to :03. The copied
  // description is kept at offset 8.
  const EditOutcome out = PasteSpot(second, 3);
  EXPECT_TRUE(out.Changed);
  EXPECT_EQ(Times(second.Records()),
            (std::vector<std::string>{"1500", "1500:01", "1500:02", "1500:03"}));
  EXPECT_EQ(Trim(DataField(second.Records()[3], 8, 24)), "ACME");
  EXPECT_EQ(second.UndoText(), "Undo Paste Spot");
  SharedSpotClipboard().Clear();
  EXPECT_FALSE(SharedSpotClipboard().Full());
  // After clearing, Record() still returns a record whose type is 'C'.
  EXPECT_EQ(SharedSpotClipboard().Record().RecType, 'C');
}

TEST(UpdateSpotRecords, OnlySpotsWhoseCartIsInTheInventoryChange) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "C100", "OLD", "00060"),
            Spot("1000", ":02", "X999", "KEEP", "00030"), Avail("1000", ":03")});
  // Not in cart order: the editor looks carts up whatever the file's order.
  ed.SetInventory({InvRec("Z000", "LAST", 100), InvRec("C100", "NEW DESCRIPTION", 9150)});
  const LogRecords before = ed.Records();
  // The first flag updates lengths only, so the description stays "OLD". X999 is not in the
  // inventory, and the avail is not a cart spot; both are left byte for byte.
  EditOutcome out = UpdateSpotRecords(ed, true, false);
  EXPECT_TRUE(out.Changed);
  // The five-digit field holds minutes then seconds. The 91.50 s length rounds to 92 s, which is
  // 1:32, written as "00132".
  EXPECT_EQ(DataField(ed.Records()[2], 34, 5), "00132");  // 91.50 s, rounded
  EXPECT_EQ(Trim(DataField(ed.Records()[2], 8, 24)), "OLD");
  for (int i : {3, 4})
    EXPECT_EQ(LogRecLine(ed.Records()[static_cast<std::size_t>(i)]),
              LogRecLine(before[static_cast<std::size_t>(i)]));
  // The second call updates descriptions only, replacing "OLD" with the inventory text.
  out = UpdateSpotRecords(ed, false, true);
  EXPECT_EQ(Trim(DataField(ed.Records()[2], 8, 24)), "NEW DESCRIPTION");
  EXPECT_FALSE(UpdateSpotRecords(ed, true, true).Changed);  // nothing left to change
}

// After every kind of operation, undo gives the records byte for byte as
// before it, and redo the records the operation left.
TEST(UndoRedo, EveryOperationIsOneCommand) {
  // Rows run: 0 header, 1 title, 2 directive, 3 and 4 spots, 5 avail, 6 note, 7 play cart, 8
  // execute function, 9 blank line. The row numbers in ops index into this list.
  const std::vector<std::string> base = {Hdr(),
                                         Title("0900", "SHOW"),
                                         Dir("LR", "0915", "BREAK", "00100"),
                                         Spot("0915", ":01", "C100", "ACME"),
                                         Spot("0915", ":02", "C200", "BANK"),
                                         Avail("0915", ":03"),
                                         Note("0930", "CALL"),
                                         PlayCart("0945", "N001", "00030"),
                                         Xf("0950"),
                                         Blank("1000")};
  // A spot is put on the clipboard first, so that "Paste Spot" has something to paste.
  SharedSpotClipboard().Put(MakeLogRec(Spot("0100", ":01", "CLIP", "CLIPPED")));
  struct Op {
    const char* name;
    std::function<EditOutcome(LogEditor&)> run;
  };
  // Builds an operation that runs begin and apply with no CheckItem step. In edit mode the type t
  // is ignored and the row picks the item.
  auto item = [](LogItemType t, EditMode m, int row, std::function<void(LogItemValues&)> f) {
    return [=](LogEditor& ed) {
      const ItemStart s = m == emEdit ? BeginEditItem(ed, row) : BeginItem(ed, t, m, row);
      LogItemValues v = s.Draft.Initial;
      f(v);
      return ApplyItem(ed, s.Draft, v);
    };
  };
  // Each name must match the text after "Undo " and "Redo " exactly.
  const Op ops[] = {
      {"Insert Blank Line", item(itBlankLine, emInsert, 7, [](LogItemValues&) {})},
      {"Insert Spot", item(itCart, emInsert, 4,
                           [](LogItemValues& v) {
                             v.Cart = "NEW1";
                             v.Description = "N";
                           })},
      {"Insert Open Avail", item(itOpenAvail, emInsert, 3, [](LogItemValues&) {})},
      {"Append Log Note",
       item(itLogNote, emAppend, 9, [](LogItemValues& v) { v.Description = "END"; })},
      {"Insert Load Directive", item(itLoadDirective, emInsert, 6,
                                     [](LogItemValues& v) {
                                       v.DirType = 2;
                                       v.Description = "LOAD";
                                     })},
      {"Insert Execute Function",
       item(itExecuteFunction, emInsert, 9, [](LogItemValues& v) { v.Description = "XF"; })},
      {"Insert Load Window",
       item(itLoadWindow, emInsert, 9, [](LogItemValues& v) { v.Description = "LW"; })},
      {"Insert Play Cart Directive", item(itPlayCart, emInsert, 1,
                                          [](LogItemValues& v) {
                                            v.Cart = "N002";
                                            v.Description = "PC";
                                          })},
      {"Edit Blank Line",
       item(itBlankLine, emEdit, 9, [](LogItemValues& v) { v.Time = 10 * 3600 + 60; })},
      {"Edit Log Note",
       item(itLogNote, emEdit, 6, [](LogItemValues& v) { v.Description = "CALLED"; })},
      {"Edit Load Directive",
       item(itLoadDirective, emEdit, 2, [](LogItemValues& v) { v.Length = 120; })},
      {"Edit Program Title",
       item(itProgramTitle, emEdit, 1, [](LogItemValues& v) { v.Time = 8 * 3600; })},
      {"Edit Spot", item(itCart, emEdit, 3, [](LogItemValues& v) { v.Description = "CHANGED"; })},
      {"Edit Execute Function",
       item(itExecuteFunction, emEdit, 8, [](LogItemValues& v) { v.RelayNo = 42; })},
      {"Edit Play Cart Directive",
       item(itPlayCart, emEdit, 7, [](LogItemValues& v) { v.Length = 45; })},
      {"Delete Item", [](LogEditor& ed) { return DeleteItem(ed, 3); }},
      {"Move Spot", [](LogEditor& ed) { return MoveSpot(ed, 3, 5); }},
      {"Insert Inventory Cart",
       [](LogEditor& ed) { return DropCart(ed, InvRec("C300", "DROPPED", 1500), 6); }},
      {"Paste Spot", [](LogEditor& ed) { return PasteSpot(ed, 4); }},
      {"Update Spot Records",
       [](LogEditor& ed) {
         ed.SetInventory({InvRec("C100", "FROM INVENTORY", 4550)});
         return UpdateSpotRecords(ed, true, true);
       }},
  };
  // Every operation starts from a freshly loaded copy of base, so the results of one cannot affect
  // another.
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    LogEditor ed;
    Load(ed, base);
    const LogRecords before = ed.Records();
    EXPECT_FALSE(ed.IsModified());
    const EditOutcome out = op.run(ed);
    ASSERT_TRUE(out.Changed);
    EXPECT_TRUE(ed.IsModified());
    EXPECT_EQ(ed.UndoText(), std::string("Undo ") + op.name);
    const LogRecords after = ed.Records();
    ASSERT_TRUE(ed.Undo());
    // Undo must restore the exact bytes and also clear the modified flag.
    EXPECT_TRUE(SameBytes(ed.Records(), before));
    EXPECT_FALSE(ed.IsModified());
    EXPECT_EQ(ed.RedoText(), std::string("Redo ") + op.name);
    ASSERT_TRUE(ed.Redo());
    EXPECT_TRUE(SameBytes(ed.Records(), after));
    EXPECT_TRUE(ed.IsModified());
  }
  // The clipboard is cleared so the spot put there above does not reach later tests.
  SharedSpotClipboard().Clear();
}

TEST(UndoRedo, ModifiedFollowsTheSavedPosition) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "A"), Spot("1000", ":02", "B")});
  DeleteItem(ed, 2);
  // Saving records the current history position as the saved one.
  ed.MarkSaved();  // a save keeps the history
  EXPECT_FALSE(ed.IsModified());
  EXPECT_TRUE(ed.CanUndo());
  ed.Undo();
  EXPECT_TRUE(ed.IsModified());
  ed.Redo();
  // Redo returns to the saved position, so the log counts as unmodified again.
  EXPECT_FALSE(ed.IsModified());
  ed.Undo();
  DeleteItem(ed, 3);  // a new branch: the saved state cannot be reached again
  EXPECT_TRUE(ed.IsModified());
  ed.Undo();
  // Undo now reaches the loaded records, but the saved position was after the first delete, so the
  // log still counts as modified.
  EXPECT_TRUE(ed.IsModified());
}

TEST(UndoRedo, OperationThatChangesNothingLeavesNoCommand) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "A")});
  // Moving a spot onto its own row changes nothing, so no undo entry is made and the log stays
  // unmodified.
  EXPECT_FALSE(MoveSpot(ed, 2, 2).Changed);
  EXPECT_FALSE(ed.CanUndo());
  EXPECT_FALSE(ed.IsModified());
}

TEST(Diagnostics, OperationsNameWhatTheyChanged) {
  const std::string log = CaptureLog(0, [] {
    // The name passed to the editor appears in each log line.
    LogEditor ed("frmLEMainForm1");
    Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "C100", "ACME"),
              Spot("1015", ":02", "C200", "BANK")});
    // Deleting the C100 spot logs its index, type, time, cart and description. It also renumbers
    // C200, which logs the spot-time update.
    DeleteItem(ed, 2);
    const ItemStart s = BeginItem(ed, itLogNote, emInsert, 1);
    // Cancelling the started insert logs the cancellation with its row index, 1.
    CancelItem(ed, s.Draft);
  });
  EXPECT_NE(
      log.find("[pItemDelete] frmLEMainForm1 Log item deleted. Index: 2 [Cart 1015 C100 - ACME]"),
      std::string::npos)
      << log;
  EXPECT_NE(log.find("[pUpdateCRecTimes] frmLEMainForm1 Spot times updated."), std::string::npos);
  EXPECT_NE(log.find("[fDoLogNote] frmLEMainForm1 Log Note insert canceled. Index: 1"),
            std::string::npos);
}

}  // namespace
}  // namespace tolvane::test
