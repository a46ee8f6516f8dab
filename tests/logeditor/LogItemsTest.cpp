// Item dialogs' checks, type lists and the records built from their values.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogItems.h"

namespace tolvane::test {
namespace {

// Builds item values with only the cart, description and length set, so every other field keeps
// the default of LogItemValues; the directive check below relies on that for DirType.
LogItemValues Values(const std::string& cart, const std::string& desc, int length) {
  LogItemValues v;
  v.Cart = cart;
  v.Description = desc;
  v.Length = length;
  return v;
}

// Each case gives one dialog's values: an empty message means the dialog may close, and otherwise
// the dialog stays open with the focus on the named field.
TEST(ItemDialogChecks, CartDescriptionAndLengthInTheDialogsOrder) {
  struct Case {
    LogItemType type;
    std::string cart, desc;
    int length;
    std::string message;  // "" when the dialog may close
    ItemField focus;
  };
  // From the cases: "****" passes for itCart before the description and length are looked at,
  // while itPlayCart refuses '*' as a character; "A##1" passes but "AB#1" fails the voice number
  // rule; three characters fail on length; and 59999 seconds (999 × 60 + 59) is the longest length
  // accepted, 60000 being refused.
  const Case cases[] = {
      {itCart, "****", "", 70000, "", ItemField::None},  // an open avail passes at once
      {itPlayCart, "****", "X", 60, "Cart number is invalid. Invalid Character: [ * ]",
       ItemField::Cart},
      {itCart, "AB#1", "X", 60, "Cart number is invalid. Voice Number must be \"##\": [ AB#1 ]",
       ItemField::Cart},
      {itCart, "A##1", "X", 60, "", ItemField::None},
      {itCart, "a#%=", "X", 60, "Cart number is invalid. Voice Number must be \"##\": [ a#%= ]",
       ItemField::Cart},
      {itCart, "ABC", "X", 60, "Cart number field is invalid. [ Must be 4 characters ]",
       ItemField::Cart},
      {itCart, "AB.1", "X", 60, "Cart number is invalid. Invalid Character: [ . ]",
       ItemField::Cart},
      {itCart, "C100", "  ", 60, "", ItemField::None},  // blanks count as text
      {itCart, "C100", "", 60, "You must enter a description.", ItemField::Description},
      {itPlayCart, "C100", "X", 59999, "", ItemField::None},
      {itPlayCart, "C100", "X", 60000, "The length value is greater than 999 minutes, 59 seconds",
       ItemField::Length},
      {itLogNote, "", "", 0, "You must enter a description.", ItemField::Description},
      {itBlankLine, "", "", 0, "", ItemField::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cart + "/" + c.desc);
    const ItemCheck check = CheckItemDialog(c.type, Values(c.cart, c.desc, c.length));
    // Ok and the message must agree: a case is Ok exactly when its expected message is empty.
    EXPECT_EQ(check.Ok, c.message.empty());
    EXPECT_EQ(check.Message.Text, c.message);
    EXPECT_EQ(check.Focus, c.focus);
  }
  // With DirType left at its default no directive type counts as chosen, while 0 is accepted, so
  // the default differs from 0.
  LogItemValues dir = Values("", "BREAK", 0);
  EXPECT_EQ(CheckItemDialog(itLoadDirective, dir).Message.Text,
            "You must select a directive type.");
  dir.DirType = 0;
  EXPECT_TRUE(CheckItemDialog(itLoadDirective, dir).Ok);
}

// DirTypeIndexFor turns a stored code and description back into an index into the 13-entry
// DirectiveTypes list, or -1 when nothing fits.
TEST(DirectiveTypes, StoredCodeAndDescriptionChooseTheEntry) {
  const auto& list = DirectiveTypes();
  ASSERT_EQ(list.size(), 13u);
  // Maps -1 to "none" so a failed lookup shows as text in the failure message instead of indexing
  // the list out of range.
  auto display = [&](int i) {
    return i < 0 ? std::string("none") : std::string(list[static_cast<std::size_t>(i)].Display);
  };
  // A description equal to an entry's display text chooses that entry itself, here the marked
  // variant rather than the plain LP entry.
  EXPECT_EQ(display(DirTypeIndexFor("LP", "! Hard Sync Load Play")), "! Hard Sync Load Play");
  // The code is matched ignoring case: "lp" with a plain description lands on the LP entry.
  EXPECT_EQ(display(DirTypeIndexFor("lp", "Load Play")), "LP - Load Play Stopset");
  EXPECT_EQ(display(DirTypeIndexFor("LR", "")), "LR - Load Required Stopset");
  // A description starting with "~" together with the code LS fits no entry, so -1 comes back.
  EXPECT_EQ(display(DirTypeIndexFor("LS", "~ odd")), "none");
}

// DescriptionForDirType rewrites the leading marker of the description for the chosen type; the
// third argument says the description was empty when the dialog was shown.
TEST(DirectiveTypes, ChoosingATypeAdjustsTheMarker) {
  // Looks an entry up by its display text; a renamed entry gives -1, which the case then passes on
  // as the index.
  auto index = [](const char* display) {
    const auto& list = DirectiveTypes();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (std::string(list[i].Display) == display) return static_cast<int>(i);
    }
    return -1;
  };
  struct Case {
    const char* type;
    std::string before;
    bool emptyWhenShown;
    std::string after;
  };
  // From the cases: LP removes the "!" but keeps the blank after it, "$ Cast-Off" prefixes "$"
  // with no blank, "Time Offset" replaces "~" with ":", LR leaves plain text alone, and an empty
  // description takes the type's own default text.
  const Case cases[] = {
      {"LP - Load Play Stopset", "! Hard Sync Load Play", false, " Hard Sync Load Play"},
      {"$ Cast-Off Load Play", "Morning break", false, "$Morning break"},
      {"Time Offset Load Play", "~ Load Play", false, ": Load Play"},
      {"LR - Load Required Stopset", "Morning break", false, "Morning break"},
      // A new directive: each choice of type replaces the description.
      {"$ Cast-Off Load Required", "typed meanwhile", true, "$ Load Required"},
      {"LS - Load Optional Stopset", "", false, "Load Optional Brk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(DescriptionForDirType(index(c.type), c.before, c.emptyWhenShown), c.after);
  }
}

// The code comes from the chosen entry when the index is valid and otherwise from the typed text
// cut to four characters, so "Traffic" gives "Traf".
TEST(CommercialTypes, CodeOfTheChosenEntryOrOfTheTypedText) {
  EXPECT_EQ(CommercialTypes().size(), 16u);
  EXPECT_EQ(CommTypeIndexOfCode("PSA"), 12);
  EXPECT_EQ(CommTypeIndexOfCode("XYZ"), -1);
  EXPECT_EQ(CommTypeCode(12, "ignored"), "PSA");
  EXPECT_EQ(CommTypeCode(-1, "Traffic"), "Traf");
}

TEST(ItemRecords, EachKindWritesItsColumns) {
  LogItemValues v;
  // 10 × 3600 + 15 × 60 = 36900 seconds, written as "1015" in each record below.
  v.Time = 10 * 3600 + 15 * 60;
  v.Description = "MORNING SHOW";
  // Lengths are written as five digits of minutes and seconds: 90 seconds becomes "00130", one
  // minute thirty.
  v.Length = 90;
  v.TypeCode = "M";
  EXPECT_EQ(LogRecLine(BuildItemRecord(itProgramTitle, nullptr, v, 0)),
            Line('P', "1015", FixedWidth("MORNING SHOW", 31) + "00130  M") + "\r\n");

  // DirType indexes the directive list; entry 11 writes the code LR before the length, then 19
  // blanks and the description.
  v.DirType = 11;  // "! Hard Sync Load Required"
  v.Description = "! Hard Sync";
  EXPECT_EQ(LogRecLine(BuildItemRecord(itLoadDirective, nullptr, v, 0)),
            Line('D', "1015", "LR00130" + std::string(19, ' ') + "! Hard Sync") + "\r\n");

  // The relay number is written as two digits, "07", after the code CR.
  v.RelayNo = 7;
  v.Description = "LIGHTS";
  EXPECT_EQ(LogRecLine(BuildItemRecord(itExecuteFunction, nullptr, v, 0)),
            Line('D', "1015", "CR07" + std::string(22, ' ') + "LIGHTS") + "\r\n");

  // The cart typed as "n001" is written upper-cased, and the one-letter type code is padded to
  // four columns.
  LogItemValues pc = Values("n001", "NEWS INTRO", 10);
  pc.Time = v.Time;
  pc.TypeCode = "N";
  pc.ProdCode = "NWS";
  pc.CustNo = "42";
  EXPECT_EQ(LogRecLine(BuildItemRecord(itPlayCart, nullptr, pc, 0)),
            Line('D', "1015",
                 "PC00010N001N   " + std::string(7, ' ') + "NWS NEWS INTRO" + std::string(19, ' ') +
                     "42") +
                "\r\n");

  // The spot time 36901 is 10:15:01, so the record gets time "1015" and second field ":01"; 75
  // seconds becomes "00115", after the description padded to 26 columns.
  LogItemValues spot = Values("c100", "ACME", 75);
  spot.TypeCode = "CM";
  spot.CustNo = "100100";
  spot.PosFlag = "F";
  spot.ProdCode = "AUTO";
  EXPECT_EQ(
      LogRecLine(BuildItemRecord(itCart, nullptr, spot, 36901)),
      Line('C', "1015", ":01C100ACME" + std::string(22, ' ') + "00115CM  100100F AUTO") + "\r\n");
  // An open avail writes only its second field and "****"; 36959 = 36900 + 59 gives ":59".
  EXPECT_EQ(LogRecLine(BuildItemRecord(itOpenAvail, nullptr, LogItemValues{}, 36959)),
            Line('C', "1015", ":59****") + "\r\n");
}

TEST(ItemRecords, AnEditKeepsColumnsTheItemDoesNotWrite) {
  // The Mod ID of a spot and what follows a note stay; a shorter note leaves
  // nothing of the old text.
  LogRecord spot = MakeLogRec(
      Line('C', "1015", ":03C100OLD" + std::string(23, ' ') + "00060CM  000001  AUTOMOD12345"));
  // Loading the old record fills ModId with seven of the eight characters in its columns.
  LogItemValues v = ValuesOfRecord(itCart, spot);
  EXPECT_EQ(v.ModId, "MOD1234");  // D62 holds no character after a load
  v.Description = "NEW";
  // Passing the old record with a spot time of 0 keeps its time and second field, checked next as
  // "1015:03".
  const LogRecord edited = BuildItemRecord(itCart, &spot, v, 0);
  EXPECT_EQ(LogRecTime(edited) + DataField(edited, 1, 3), "1015:03");
  // Columns 55 to 61 hold the Mod ID, which the spot item does not write and so must come through
  // the edit.
  EXPECT_EQ(DataField(edited, 55, 7), "MOD1234");
  EXPECT_EQ(Trim(DataField(edited, 8, 24)), "NEW");

  // The "X" in column 25 lies past the 24-column note text.
  const LogRecord note = MakeLogRec(Line('L', "1020", "A LONG NOTE TEXT HERE   X"));
  LogItemValues n = ValuesOfRecord(itLogNote, note);
  // The loaded description is trimmed of its trailing blanks.
  EXPECT_EQ(n.Description, "A LONG NOTE TEXT HERE");
  n.Description = "SHORT";
  const LogRecord shorter = BuildItemRecord(itLogNote, &note, n, 0);
  // The new text is padded to the full 24 columns, so "SHORT" leaves nothing of the long note
  // behind while the X stays.
  EXPECT_EQ(DataField(shorter, 1, 25), FixedWidth("SHORT", 24) + "X");
}

// EditTypeOf maps a record to the item type whose dialog edits it, or -1 with any reason left in
// refusal.
TEST(ItemRecords, EditTypeFollowsTheRecordKind) {
  EditorMessage refusal;
  EXPECT_EQ(EditTypeOf(MakeLogRec(Avail("1000", ":01")), refusal), itCart);
  // For these records the code argument, XF or LW, chooses between execute function and load
  // window.
  EXPECT_EQ(EditTypeOf(MakeLogRec(Xf("1000", "05", "X", "XF")), refusal), itExecuteFunction);
  EXPECT_EQ(EditTypeOf(MakeLogRec(Xf("1000", "05", "X", "LW")), refusal), itLoadWindow);
  EXPECT_EQ(EditTypeOf(MakeLogRec(PlayCart("1000", "N001", "00010")), refusal), itPlayCart);
  EXPECT_EQ(EditTypeOf(MakeLogRec(Line('D', "1000", "ZZ")), refusal), -1);
  EXPECT_EQ(refusal, WarningMessage("Unknown directive type cannot be edited."));
  // The same refusal object is reused; a header also gives -1 but ends with the refusal text
  // empty, so this call cleared the earlier warning.
  EXPECT_EQ(EditTypeOf(MakeLogRec(Hdr()), refusal), -1);
  EXPECT_TRUE(refusal.Text.empty());
}

// DescribeItem writes a kind word, the time and then the cart, code or text; a spot's or play
// cart's description follows " - " after the cart, and the spot's " ACME " is trimmed.
TEST(ItemRecords, DescriptionsForTheDiagnosticLog) {
  EXPECT_EQ(DescribeItem(MakeLogRec(Blank("1000"))), "Blank Record 1000");
  EXPECT_EQ(DescribeItem(MakeLogRec(Avail("1000", ":02"))), "Open Avail 1000 ****");
  EXPECT_EQ(DescribeItem(MakeLogRec(Spot("1000", ":01", "C100", " ACME "))),
            "Cart 1000 C100 - ACME");
  EXPECT_EQ(DescribeItem(MakeLogRec(PlayCart("1000", "N001", "00010", "INTRO"))),
            "Directive PC 1000 N001 - INTRO");
  EXPECT_EQ(DescribeItem(MakeLogRec(Dir("LR", "1000", "BREAK ONE"))),
            "Directive LR 1000 BREAK ONE");
  EXPECT_EQ(DescribeItem(MakeLogRec(Note("1000", "CALL"))), "Log Note 1000 CALL");
  EXPECT_EQ(DescribeItem(MakeLogRec(Title("1000", "SHOW"))), "Program Title 1000 SHOW");
}

TEST(InventoryCarts, TypedCartsAreFoundIgnoringCaseAndCheckedAgainstTheLogDate) {
  // Inventory lengths are in hundredths of a second: 2999 is 29.99 s.
  const InventoryRecords inv = {
      InvRec("C100", "ACME AUTO", 2999, InvDate(2026, 1, 1), InvDate(2026, 2, 28)),
      InvRec("ABCD", "OTHER", 1000)};
  EXPECT_EQ(FindInventoryCartIgnoreCase(inv, "abcd"), 1);
  // The lookup needs the whole cart: "C10" does not match "C100" as a prefix.
  EXPECT_EQ(FindInventoryCartIgnoreCase(inv, "C10"), -1);
  const DateTime logDate = EncodeDate(2026, 3, 2);
  // The cart ends on 2026-02-28, before the log date of 2026-03-02, so it is not valid.
  EXPECT_FALSE(CartValidOnLogDate(inv[0], logDate));
  EXPECT_TRUE(CartValidOnLogDate(inv[0], 0));  // a template has no date
  // The log date is shown as month/day/year and the question is appended after it.
  EXPECT_EQ(CartNotValidText(inv[0], logDate, "Use it anyway?"),
            "Cart \"C100 ACME AUTO\" is not valid for this log date. [03/02/2026] Use it anyway?");
  LogItemValues v;
  // FillFromInventory copies the record's cart, description and length into v.
  FillFromInventory(v, inv[0], true);
  EXPECT_EQ(v.Cart, "C100");
  EXPECT_EQ(v.Description, "ACME AUTO");
  EXPECT_EQ(v.Length, 29);                  // the log takes whole seconds, cut
  EXPECT_EQ(InvAirLengthSecs(inv[0]), 30);  // the totals round
}

// A cart typed over another in the spot dialog takes the typed cart's
// description and length (the typed text stays); an inventory cart not valid
// on the log date is pointed out first and filled all the same; a cart not in
// the inventory changes nothing.
TEST(InventoryCarts, ATypedCartFillsDescriptionAndLength) {
  const InventoryRecords inv = {
      InvRec("C125", "OLD SPOT", 3000),
      InvRec("C102", "NEW SPOT", 4550, InvDate(2026, 1, 1), InvDate(2026, 2, 28))};
  LogItemValues v;
  // v starts filled from C125 so the next lookup has old values to replace.
  FillFromInventory(v, inv[0], true);
  v.Cart = "c102";
  // With log date 0 no date check applies; "c102" is found ignoring case, the typed lowercase text
  // is kept, and 4550 hundredths give 45 seconds.
  TypedCart t = FillTypedCart(v, inv, 0);
  EXPECT_TRUE(t.Found);
  EXPECT_FALSE(t.Warning);
  EXPECT_EQ(v.Cart, "c102");
  EXPECT_EQ(v.Description, "NEW SPOT");
  EXPECT_EQ(v.Length, 45);

  v = LogItemValues{};
  v.Cart = "C102";
  const DateTime logDate = EncodeDate(2026, 3, 2);
  // The log date lies past the cart's end, so a warning comes back with only a blank after the
  // date's closing bracket, and the values are still filled.
  t = FillTypedCart(v, inv, logDate);
  ASSERT_TRUE(t.Warning);
  EXPECT_EQ(*t.Warning,
            WarningMessage("Cart \"C102 NEW SPOT\" is not valid for this log date. [03/02/2026] "));
  EXPECT_EQ(v.Description, "NEW SPOT");

  LogItemValues unknown;
  unknown.Cart = "X999";
  unknown.Description = "KEPT";
  // A cart absent from the inventory reports not found and leaves the description alone.
  EXPECT_FALSE(FillTypedCart(unknown, inv, logDate).Found);
  EXPECT_EQ(unknown.Description, "KEPT");

  // Taken from the list: asked first only when not valid on the log date.
  EXPECT_FALSE(TakeCartQuestion(inv[0], logDate));
  // With date 0, a template, there is no question even for the dated cart.
  EXPECT_FALSE(TakeCartQuestion(inv[1], 0));
  // Asserted first so that the dereference below never touches an empty result.
  ASSERT_TRUE(TakeCartQuestion(inv[1], logDate));
  EXPECT_EQ(TakeCartQuestion(inv[1], logDate)->Text,
            "Cart \"C102 NEW SPOT\" is not valid for this log date. [03/02/2026] Use it anyway?");
}

}  // namespace
}  // namespace tolvane::test
