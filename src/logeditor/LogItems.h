// The items of a log as the editor's dialogs see them: the item types of the
// add list, the commercial/program and directive type lists, the values one
// dialog collects, the checks that decide whether a dialog may close, the
// records built from the values, and the one-line description of an item
// used in diagnostic entries. Dialogs only collect values and show what these
// functions return.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/CartInventory.h"
#include "files/StationLog.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogTimeRules.h"
#include "platform/DateTime.h"

namespace tolvane {

// --- Item types of the add list ------------------------------------------------

enum LogItemType : int {
  itBlankLine = 0,
  itCart = 1,
  itExecuteFunction = 2,
  itLoadDirective = 3,
  itLoadWindow = 4,
  itLogNote = 5,
  itOpenAvail = 6,
  itPlayCart = 7,
  itProgramTitle = 8,
};
inline constexpr int kItemTypeCount = 9;
// "Blank Line", "Cart", "Execute Function", "Load Directive", "Load Window",
// "Log Note", "Open Avail", "Play Cart Directive", "Program Title"; "" for
// any other number.
const char* ItemTypeName(int type);
inline constexpr const char* kInvalidItemType = "An invalid record type has been selected.";

// --- Type lists ------------------------------------------------------------------

// One entry of a type list: the text shown, the code stored (up to 4
// characters) and, for directives, the default description.
struct LogTypeEntry {
  const char* Display;
  const char* Code;
  const char* DefaultDescription;
};
// The 16 commercial and program types, in list order.
const std::vector<LogTypeEntry>& CommercialTypes();
// The 13 load directive types, in list order.
const std::vector<LogTypeEntry>& DirectiveTypes();

// "!", "$", ":", "@", "^" and "~" begin the descriptions of directive types
// that share a code.
bool IsMarkerChar(char c);

// The commercial type entry whose code is `code` (the first), or -1: the
// dialog then shows the code as typed text.
int CommTypeIndexOfCode(std::string_view code);
// The code a commercial type field gives: the chosen entry's code, else the
// first 4 characters of the typed text.
std::string CommTypeCode(int index, std::string_view typed);

// The directive type chosen for a stored code and description: the first
// entry with that code whose default description starts like the
// description (or the description is empty or starts without a marker);
// -1 when none qualifies.
int DirTypeIndexFor(std::string_view code, std::string_view description);
// The chosen entry's code; "" for -1.
std::string DirTypeCode(int index);
// The description after the user chose directive type `index`: a description
// that was empty when the dialog was shown, or is empty now, becomes the
// type's default; otherwise only its marker character is adjusted.
std::string DescriptionForDirType(int index, const std::string& description, bool emptyWhenShown);

// --- Values of one dialog ----------------------------------------------------------

struct LogItemValues {
  int Time = 0;             // seconds since midnight (whole minutes for non-audio items)
  std::string Cart;         // spot and play cart
  std::string Description;  // also the note text and the program title
  int Length = 0;           // seconds
  std::string TypeCode;     // commercial or program type code (CommTypeCode)
  int DirType = -1;         // load directive: the chosen DirectiveTypes() entry
  std::string CustNo;
  std::string PosFlag;  // " ", "L" or "F"
  std::string ProdCode;
  std::string ModId;  // shown only
  int RelayNo = 1;    // execute function, load window
  friend bool operator==(const LogItemValues&, const LogItemValues&) = default;
};

// The values a record gives its edit dialog (`type` as EditTypeOf gives it).
LogItemValues ValuesOfRecord(LogItemType type, const LogRecord& rec);

// The dialog and item type a record is edited with: open avails and spots
// with the spot dialog, directives by their kind. -1 with `refusal` set for
// a directive of unknown kind; -1 with an empty refusal for records that
// are not edited (the header).
int EditTypeOf(const LogRecord& rec, EditorMessage& refusal);

// --- Dialog checks -----------------------------------------------------------------

enum class ItemField { None, Time, Cart, Description, Type, Length, Relay };

struct ItemCheck {
  bool Ok = true;
  EditorMessage Message;              // shown (information) when not Ok
  ItemField Focus = ItemField::None;  // the field that gets the focus
};

inline constexpr int kMaxLengthSecs = 59999;  // 999 minutes 59 seconds
inline constexpr const char* kLengthTooLong =
    "The length value is greater than 999 minutes, 59 seconds";
inline constexpr const char* kNoDescription = "You must enter a description.";

// The cart number checks of the spot (open avail "****" allowed) and play
// cart dialogs, in their order: exactly 4 characters; allowed characters;
// "#" only as "##".
ItemCheck CheckCartNumber(std::string_view cart, bool openAvailAllowed);
// Every check of the item's dialog on "&OK", in the dialog's order.
ItemCheck CheckItemDialog(LogItemType type, const LogItemValues& v);

// --- Carts of the inventory in the dialogs -------------------------------------------

// The first record, in array order, whose cart equals `cart` ignoring case.
int FindInventoryCartIgnoreCase(const InventoryRecords& inv, std::string_view cart);
// True when the log has no date (0) or the cart is valid on it.
bool CartValidOnLogDate(const InventoryRecord& rec, DateTime logDate);
// Format("Cart \"%s %s\" is not valid for this log date. [%s] ", cart,
// description, date) followed by `ending` ("Use it anyway?", "Drop it
// anyway?" or nothing).
std::string CartNotValidText(const InventoryRecord& rec, DateTime logDate,
                             const std::string& ending);
// A cart's length as the log takes it from the inventory: the "Aux Mark" in
// whole seconds, cut (not rounded).
int InvCartLengthSecs(const InventoryRecord& rec);
// The air length the editor counts for a cart: the "Aux Mark" rounded to
// whole seconds.
int InvAirLengthSecs(const InventoryRecord& rec);
// Fills the values from an inventory cart (the cart too when `takeCart`):
// description and length.
void FillFromInventory(LogItemValues& v, const InventoryRecord& rec, bool takeCart);

// A cart taken from the inventory list of the spot or play cart dialog (a
// double click, Enter, or a drop on the fields): the question to ask first
// when it is not valid on the log's date (warning, Yes/No; No leaves the
// fields as they are); nothing when it may be taken at once (FillFromInventory
// with the cart).
std::optional<EditorMessage> TakeCartQuestion(const InventoryRecord& rec, DateTime logDate);

// A cart typed into the spot or play cart dialog, when the focus leaves the
// cart field after it was changed: the first cart of the dialog's inventory
// equal to it ignoring case fills the description and length (the typed cart
// stays). A cart not valid on the log's date is pointed out first (warning,
// OK), and the fields are filled all the same.
struct TypedCart {
  bool Found = false;
  std::optional<EditorMessage> Warning;
};
TypedCart FillTypedCart(LogItemValues& v, const InventoryRecords& inv, DateTime logDate);

// --- Records -------------------------------------------------------------------------

// The record an item dialog's values give. `base` is the record being edited
// (its columns that the item does not write stay) or null for a new item;
// `spotSecs` is the time of a new spot or open avail (ignored otherwise:
// non-audio items take v.Time, an edited spot keeps its time).
LogRecord BuildItemRecord(LogItemType type, const LogRecord* base, const LogItemValues& v,
                          int spotSecs);
// The spot a cart dropped from the inventory becomes, at `secs`.
LogRecord BuildDroppedSpot(const InventoryRecord& rec, int secs);

// The item's description for diagnostic entries ("Cart 1015 C100 - ACME").
std::string DescribeItem(const LogRecord& rec);

}  // namespace tolvane
