// Menus, toolbar, status bar, settings, inventory views and the printout.
#include <gtest/gtest.h>

#include "logeditor/InventoryView.h"
#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogEditorMenus.h"
#include "logeditor/LogEditorSettings.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/LogPrintout.h"
#include "logeditor/SpotClipboard.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

TEST(EditorMenus, WhatIsEnabledWithoutALogWithAnEmptyLogAndWithItems) {
  // The spot clipboard is shared by every editor. It is cleared here and at the end so that Paste
  // and ClearClipboard do not depend on other tests.
  SharedSpotClipboard().Clear();
  LogEditor ed;
  FileMenuState f = FileMenu(ed);
  EXPECT_FALSE(f.SaveAs || f.Save || f.Print || f.InsertTemplate || f.Validate);
  // EditMenu takes the selected row, whether the table has focus, and the last search text, as the
  // later calls show.
  EditMenuState e = EditMenu(ed, 1, true, "");
  EXPECT_FALSE(e.Add || e.Edit || e.Delete || e.Find || e.Copy || e.Paste || e.Undo);
  // With no log at all, the status bar is in state 0 with an empty count.
  EXPECT_EQ(StatusBar(ed).State, 0);
  EXPECT_EQ(StatusBar(ed).LogCount, "");

  Load(ed, {Hdr()});
  // Load does not mark the log valid. Setting the flag by hand lets the menus treat it as an open
  // log.
  ed.Session.LogIsValid = true;
  e = EditMenu(ed, 1, true, "C100");
  EXPECT_TRUE(e.Add);
  // With only the header there is no item to edit, delete or search again, even when a search text
  // is given.
  EXPECT_FALSE(e.Edit || e.Delete || e.FindAgain);
  EXPECT_FALSE(FileMenu(ed).Print);

  Load(ed, {Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "C100")});
  // The log gets a file name, as an opened log would have.
  ed.Session.LogFile = "/l/010224S1.LOG";
  f = FileMenu(ed);
  EXPECT_TRUE(f.SaveAs && f.Print && f.SaveEmergency && f.SaveTemplate && f.InsertTemplate);
  EXPECT_FALSE(f.Save);      // not modified
  EXPECT_FALSE(f.Validate);  // no inventory
  e = EditMenu(ed, 2, true, "");
  EXPECT_TRUE(e.Edit && e.Delete && e.Find && e.Copy && e.PopupPrint);
  EXPECT_FALSE(e.FindAgain || e.PopupValidate || e.Paste || e.ClearClipboard ||
               e.UpdateSpotRecords);
  EXPECT_FALSE(EditMenu(ed, 1, true, "").Copy);   // a directive
  EXPECT_FALSE(EditMenu(ed, 2, false, "").Copy);  // the table has no focus
  EXPECT_TRUE(EditMenu(ed, 2, true, "C100").FindAgain);

  // Copying and then deleting the spot fills the clipboard, modifies the log and leaves a Delete
  // Item step to undo. Only the header and the directive remain.
  CopySpot(ed, 2);
  DeleteItem(ed, 2);
  // With an inventory set, Validate turns on, while the modified log turns Save on.
  ed.SetInventory({InvRec("C100", "ACME", 1000)});
  f = FileMenu(ed);
  EXPECT_TRUE(f.Save && f.Validate);
  e = EditMenu(ed, 1, false, "");
  EXPECT_TRUE(e.ClearClipboard && e.Undo && e.UpdateSpotRecords);
  EXPECT_FALSE(e.Paste);  // needs the table's focus
  EXPECT_EQ(e.UndoText, "Undo Delete Item");
  const ToolbarState t = Toolbar(ed);
  EXPECT_TRUE(t.SaveLog && t.PrintLog && t.ValidateLog);
  const StatusBarState s = StatusBar(ed);
  EXPECT_EQ(s.State, 2);
  // The count includes the header: after the delete, the header plus the directive gives 2.
  EXPECT_EQ(s.LogCount, "Log: 2");
  EXPECT_EQ(s.InventoryCount, "Inventory: 1");
  SharedSpotClipboard().Clear();
}

TEST(EditorMenus, ValidatePrintAndSourceMessages) {
  LogEditor ed;
  // Without both a log and an inventory, this message comes first. With both present, an empty log
  // gets its own message.
  EXPECT_EQ(ValidateCurrentLogCheck(ed),
            InfoMessage("You must have both a valid log and valid inventory to validate."));
  Load(ed, {Hdr()});
  ed.Session.LogIsValid = true;
  ed.SetInventory({InvRec("C100", "ACME", 1000)});
  EXPECT_EQ(ValidateCurrentLogCheck(ed),
            InfoMessage("There are no elements on the log to validate."));
  EXPECT_EQ(PrintLogCheck(ed), InfoMessage("There is nothing to print."));
  ed.Session.StnName = "Test FM";
  ed.Session.LogDate = EncodeDate(2026, 3, 2);
  // The date is written as mm/dd/yyyy after the station name.
  EXPECT_EQ(LogSourceTitle(ed.Session), "Test FM 03/02/2026 log -");
  // Hour font sizes are kept within 8..16, so 3 becomes 8 and 40 becomes 16. At either end the
  // font can grow or shrink no further.
  EXPECT_EQ(ClampHourFontSize(3), 8);
  EXPECT_EQ(ClampHourFontSize(40), 16);
  EXPECT_FALSE(CanEnlargeHourFont(16));
  EXPECT_FALSE(CanShrinkHourFont(8));
}

TEST(EditorMenus, PreferencesRenameTheOpenStation) {
  LogEditor ed;
  ed.Session.StnGUID = "{A}";
  ed.Session.StnName = "Old Name";
  PickerStation other;
  other.GUID = "{B}";
  other.Name = "Other";
  PickerStation mine;
  mine.GUID = "{A}";
  mine.Name = "New Name";
  // Only the station whose GUID matches the open one renames it. The call reports true when the
  // name changed.
  EXPECT_TRUE(UpdateConfiguration(ed, {other, mine}));
  EXPECT_EQ(ed.Session.StnName, "New Name");
  // The same list a second time changes nothing, so the call reports false.
  EXPECT_FALSE(UpdateConfiguration(ed, {other, mine}));
}

TEST(EditorSettings, MainUiKeysAndTheColumnLayout) {
  TempDir dir;
  IniFile ini(dir.File("Tolvane.ini"));
  // An empty settings file yields the defaults.
  LogEditorSettings s = ReadLogEditorSettings(ini);
  EXPECT_EQ(s.MainSplit, 300);
  EXPECT_EQ(s.HoursSplit, 85);
  EXPECT_EQ(s.HoursFontSize, 8);
  s.SpotTimes = stEstAirTimes;
  s.AmPmTimes = true;
  s.HoursSplitClosed = true;
  s.HoursSplit = 10;  // not written while the panel is closed
  ASSERT_TRUE(WriteLogEditorSettings(ini, s));
  const LogEditorSettings back = ReadLogEditorSettings(ini);
  EXPECT_EQ(back.SpotTimes, stEstAirTimes);
  EXPECT_TRUE(back.AmPmTimes);
  // With the panel closed, the split of 10 is not stored, so the default of 85 comes back.
  EXPECT_EQ(back.HoursSplit, 85);

  LogColumnLayout l = DefaultLogColumns();
  EXPECT_EQ(l.Heading[7], "Relay | Cust#");
  // Swapping positions 0 and 4 moves the whole column. Its map entry, width and heading travel
  // together, as the read-back shows: Description lands in position 0 with width 250.
  ExchangeColumns(l, 0, 4);
  l.Hidden[2] = true;
  ASSERT_TRUE(WriteLogColumns(ini, l));
  const LogColumnLayout read = ReadLogColumns(ini, DefaultLogColumns());
  EXPECT_EQ(read.Map[0], lcDescription);
  EXPECT_EQ(read.Map[4], lcTime);
  EXPECT_EQ(read.Width[0], 250);
  EXPECT_TRUE(read.Hidden[2]);
  EXPECT_EQ(read.Heading[0], "Description");

  // A layout stored for another number of columns, or one that does not show
  // every column once, keeps the design order.
  WriteInt(ini, keys::ColumnMappingCount, 8);
  EXPECT_EQ(ReadLogColumns(ini, DefaultLogColumns()).Map[0], lcTime);
  // Restoring the count leaves the bad column number as the only reason to fall back to the design
  // order.
  WriteInt(ini, keys::ColumnMappingCount, 9);
  WriteInt(ini, keys::ColumnNumber, 1, 4);
  EXPECT_EQ(ReadLogColumns(ini, DefaultLogColumns()).Map[0], lcTime);
}

// The clock is 10:00 on 2026-03-02. The current cart ends that day, the expired one ended the day
// before, and the future one starts the day after.
TEST(InventoryPane, ViewsStylesAndColumns) {
  const DateTime now = EncodeDateTime(2026, 3, 2, 10, 0, 0);
  const InventoryRecord current =
      InvRec("C100", "ACME", 2999, InvDate(2026, 1, 1), InvDate(2026, 3, 2));
  const InventoryRecord expired =
      InvRec("C200", "OLD", 1000, InvDate(2025, 1, 1), InvDate(2026, 3, 1));
  const InventoryRecord future =
      InvRec("7001", "NEW", 1000, InvDate(2026, 3, 3), InvDate(2026, 12, 31));
  // The all-carts view lets even an expired cart through.
  EXPECT_TRUE(InventoryViewPasses(ivAllCarts, expired, now, {}));
  EXPECT_TRUE(InventoryViewPasses(ivExpiredCarts, expired, now, {}));
  EXPECT_FALSE(InventoryViewPasses(ivExpiredCarts, future, now, {}));
  EXPECT_TRUE(InventoryViewPasses(ivFutureCarts, future, now, {}));
  EXPECT_FALSE(InventoryViewPasses(ivFutureCarts, current, now, {}));
  // With no user filters every cart passes. The pattern "7###" lets 7001 through and stops C100.
  EXPECT_TRUE(InventoryViewPasses(ivUserFilters, current, now, {}));
  EXPECT_TRUE(InventoryViewPasses(ivUserFilters, future, now, {"7###"}));
  EXPECT_FALSE(InventoryViewPasses(ivUserFilters, current, now, {"7###"}));
  // A cart on its end day is still Normal at 10:00.
  EXPECT_EQ(InventoryStyle(current, now), InventoryItemStyle::Normal);
  EXPECT_EQ(InventoryStyle(expired, now), InventoryItemStyle::Expired);
  EXPECT_EQ(InventoryStyle(future, now), InventoryItemStyle::Future);
  // Column 4 holds the length in hundredths as mm:ss.hh, and column 6 holds the end date as
  // mm/dd/yyyy.
  const auto cols = InventoryColumns(current);
  EXPECT_EQ(cols[0], "C100");
  EXPECT_EQ(cols[4], "00:29.99");
  EXPECT_EQ(cols[6], "03/02/2026");
  EXPECT_EQ(InventoryPrintHeading(ivUserFilters, "Promos"), "[ User Filters - Promos ]");
  EXPECT_EQ(InventoryPrintHeading(ivAllCarts, ""), "[ All Carts ]");
  EXPECT_STREQ(InventoryViewName(ivExpiredCarts), "ExpCarts");
}

TEST(LogPrint, LinesWithThePrintoutsOwnCells) {
  LogEditor ed;
  ed.Session.StnName = "Test FM";
  ed.Session.LogDate = EncodeDate(2026, 3, 2);
  Load(ed, {Hdr(), Xf("0600", "0712", "JOIN"), Note("0601", "CALL"),
            Dir("LR", "0615", "BREAK", "00100"), Spot("0615", ":01", "C100", "ACME", "00130"),
            Title("0630", "SHOW")});
  // Six records give five lines, because the header prints no line.
  const LogPrintout p = BuildLogPrintout(ed);
  EXPECT_EQ(p.Title, "Log: Test FM for Mon Mar 02, 2026");
  ASSERT_EQ(p.Lines.size(), 5u);
  // Cells are tab separated, starting with an empty first cell. A transfer puts its relay in the
  // second-to-last cell.
  EXPECT_EQ(p.Lines[0].Text, "\t06:00\tD\tXF\t\tJOIN\t\t\t0712\t");
  EXPECT_EQ(p.Lines[0].Style, PrintLineStyle::Directive);
  EXPECT_EQ(p.Lines[1].Text, "\t06:01\tLog Note\t\t\tCALL\t\t\t\t");
  EXPECT_EQ(p.Lines[1].Style, PrintLineStyle::LogNote);
  EXPECT_EQ(p.Lines[2].Text.rfind("\t06:15\tD\tLR\t\tBREAK ", 0), 0u);
  // The directive's own length, 00100, prints as 001:00. Its block total, the spot's 00130, prints
  // as 00:01:30.
  EXPECT_NE(p.Lines[2].Text.find("\t001:00\t00:01:30\t"),
            std::string::npos);  // the stored block total
  EXPECT_EQ(p.Lines[4].Style, PrintLineStyle::ProgramTitle);
}

// The relay number of execute-function and load-window rows prints whole,
// as the table shows it: relay 105 is 105, not its first two digits.
TEST(LogPrint, RelayNumbersPrintWhole) {
  LogEditor ed;
  Load(ed, {Hdr(), Xf("0600", "105", "JOIN"), Xf("0601", "9999", "WINDOW", "LW"),
            Xf("0602", "07", "LIGHTS")});
  const LogPrintout p = BuildLogPrintout(ed);
  ASSERT_EQ(p.Lines.size(), 3u);
  EXPECT_EQ(p.Lines[0].Text, "\t06:00\tD\tXF\t\tJOIN\t\t\t105\t");
  EXPECT_EQ(p.Lines[1].Text, "\t06:01\tD\tLW\t\tWINDOW\t\t\t9999\t");
  EXPECT_EQ(p.Lines[2].Text, "\t06:02\tD\tXF\t\tLIGHTS\t\t\t07\t");
  // Row 0 is the header, so rows 1..3 line up with the three printed relays.
  for (int i = 1; i < ed.Count(); ++i) {
    EXPECT_EQ(ed.Row(i, LogDisplayColors{}).Cells[lcRelayCust],
              std::vector<std::string>({"105", "9999", "07"})[static_cast<std::size_t>(i - 1)]);
  }
}

}  // namespace
}  // namespace tolvane::test
