// Item types, type lists, dialog values and checks, record builders.
#include "logeditor/LogItems.h"

#include <cstring>

#include "platform/Text.h"

namespace tolvane {

using namespace logfield;

namespace {

// Indexed by the item type number, so these nine names must stay in type order; ItemTypeName
// checks the index before reading this array.
const char* const kItemTypeNames[kItemTypeCount] = {
    "Blank Line", "Cart",       "Execute Function",    "Load Directive", "Load Window",
    "Log Note",   "Open Avail", "Play Cart Directive", "Program Title"};

// The only characters CheckCartNumber accepts in a cart number. '*' is not among them, so "****"
// gets through only by the open-avail branch that is checked before this set.
constexpr std::string_view kCartChars =
    "!#%+0123456789=@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz^{}";

// A length field read as seconds; a text that is not a length gives 0.
int LengthSecs(const std::string& field) {
  // A negative result and a ConvertError both become 0, so an unreadable length field loads as a
  // zero length instead of stopping the dialog from opening.
  try {
    const int s = StationLog::LengthToSecs(field);
    return s < 0 ? 0 : s;
  } catch (const ConvertError&) {
    return 0;
  }
}

// Reads only the first four characters of LogTime as "hhmm"; a negative conversion result is
// clamped to 0.
int MinuteSecs(const LogRecord& rec) {
  const int t = StationLog::LogTimeToSecs(std::string_view(rec.LogTime, 4), "hhmm");
  return t < 0 ? 0 : t;
}

// Only upper-cases the text; it does not cut it to four characters, so the cart's length is left
// to CheckCartNumber and to the callers.
std::string Upper4(const std::string& cart) { return UpperCase(cart); }

// A failed check carries an information message and the field that should take the focus when the
// dialog stays open.
ItemCheck Refuse(std::string text, ItemField focus) {
  ItemCheck c;
  c.Ok = false;
  c.Message = InfoMessage(std::move(text));
  c.Focus = focus;
  return c;
}

}  // namespace

// Any number outside 0..kItemTypeCount-1, including -1 from EditTypeOf, gives an empty name.
const char* ItemTypeName(int type) {
  return type >= 0 && type < kItemTypeCount ? kItemTypeNames[type] : "";
}

// --- Type lists --------------------------------------------------------------------

const std::vector<LogTypeEntry>& CommercialTypes() {
  // Built once and shared. Positions in this list are the indexes that CommTypeIndexOfCode
  // returns, so inserting or reordering entries changes what a stored index means.
  static const std::vector<LogTypeEntry> list = {
      {"Agriculture", "AGR", ""},
      {"Commercial", "CM", ""},
      {"Editorial", "EDIT", ""},
      {"Educational", "EDUC", ""},
      {"Entertainment", "E", ""},
      {"Instructional", "I", ""},
      {"Music", "M", ""},
      {"News", "N", ""},
      {"Other", "O", ""},
      {"Political", "POL", ""},
      {"Promotional - Promo", "PRO", ""},
      {"Public Affairs", "PA", ""},
      {"Public Service Ann.", "PSA", ""},
      {"Religious", "R", ""},
      {"Sponsor", "SPN", ""},
      {"Sports", "S", ""},
  };
  return list;
}

const std::vector<LogTypeEntry>& DirectiveTypes() {
  // Codes repeat (several "LP" and "LR" entries), so the code alone does not pick an entry. The
  // first character of DefaultDescription, when it is one of the marker characters, tells the
  // variants apart.
  static const std::vector<LogTypeEntry> list = {
      {"LP - Load Play Stopset", "LP", "Load Play"},
      {"LR - Load Required Stopset", "LR", "Load Required Brk"},
      {"LS - Load Optional Stopset", "LS", "Load Optional Brk"},
      {"Time Approximate Load Play", "LP", "~ Load Play"},
      {"Time Approximate Load Required", "LR", "~ Load Required Brk"},
      {"Time Offset Load Play", "LP", ":xx Load Play"},
      {"Time Offset Load Required", "LR", ":xx Load Required"},
      {"$ Cast-Off Load Play", "LP", "$ Load Play"},
      {"$ Cast-Off Load Required", "LR", "$ Load Required"},
      {"^ Suspend Automation", "LR", "^ Suspend Automation"},
      {"@ Resume Automation", "LR", "@ Resume Automation"},
      {"! Hard Sync Load Required", "LR", "! Hard Sync Load Required"},
      {"! Hard Sync Load Play", "LP", "! Hard Sync Load Play"},
  };
  return list;
}

// strchr also finds the string's terminating NUL, so without the c != '\0' test a '\0' would count
// as a marker.
bool IsMarkerChar(char c) { return std::strchr("!$:@^~", c) != nullptr && c != '\0'; }

// An exact, case-sensitive match against the codes; -1 when no entry has the code.
int CommTypeIndexOfCode(std::string_view code) {
  const auto& list = CommercialTypes();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (code == list[i].Code) return static_cast<int>(i);
  }
  return -1;
}

// A valid index gives that entry's code; otherwise the typed text cut to four characters is used,
// e.g. index -1 with "SPORTS" gives "SPOR".
std::string CommTypeCode(int index, std::string_view typed) {
  const auto& list = CommercialTypes();
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return list[static_cast<std::size_t>(index)].Code;
  return std::string(typed.substr(0, 4));
}

// The code is upper-cased, and the first entry with that code wins unless the description starts
// with a marker. Example: ("lr", "^ Break") skips entry 1, whose default starts with 'L', and
// returns 9. ("LR", "Morning") returns 1. A marker that no entry with this code has gives -1.
int DirTypeIndexFor(std::string_view code, std::string_view description) {
  const std::string upper = UpperCase(code);
  const auto& list = DirectiveTypes();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (upper != list[i].Code) continue;
    if (description.empty() || !IsMarkerChar(description[0]) ||
        description[0] == list[i].DefaultDescription[0]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// An empty code for an index out of range. BuildItemRecord does not call this for a negative
// DirType and keeps the record's own code instead.
std::string DirTypeCode(int index) {
  const auto& list = DirectiveTypes();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::string();
  return list[static_cast<std::size_t>(index)].Code;
}

// Makes the description's leading marker agree with the chosen type. Example with index 3 (default
// "~ Load Play"): "$ Drive" becomes "~ Drive", and "Drive" becomes "~Drive" with no space added.
// With index 0 (no marker), "~ Drive" becomes " Drive" with its leading space kept. An index out
// of range returns the description unchanged.
std::string DescriptionForDirType(int index, const std::string& description, bool emptyWhenShown) {
  const auto& list = DirectiveTypes();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return description;
  const std::string def = list[static_cast<std::size_t>(index)].DefaultDescription;
  if (emptyWhenShown || description.empty()) return def;
  // An empty default gives '\0', which IsMarkerChar rejects, so such a type counts as unmarked.
  const char m = def.empty() ? '\0' : def[0];
  const char c = description[0];
  if (IsMarkerChar(m) && c != m) {
    if (IsMarkerChar(c)) return std::string(1, m) + description.substr(1);
    return std::string(1, m) + description;
  }
  if (!IsMarkerChar(m) && IsMarkerChar(c)) return description.substr(1);
  return description;
}

// --- Values ----------------------------------------------------------------------------

LogItemValues ValuesOfRecord(LogItemType type, const LogRecord& rec) {
  // Time comes from the minute field for every type. Text fields are trimmed, except the cart
  // number and the load directive's code, which are kept as stored.
  LogItemValues v;
  v.Time = MinuteSecs(rec);
  switch (type) {
    case itBlankLine:
      break;
    case itLogNote:
      v.Description = Trim(DataField(rec, kNoteText));
      break;
    case itProgramTitle:
      v.Description = Trim(DataField(rec, kTitle));
      v.Length = LengthSecs(DataField(rec, kTitleLength));
      v.TypeCode = Trim(DataField(rec, kTitleProgType));
      break;
    case itLoadDirective:
      v.Description = Trim(DataField(rec, kDirDescription));
      v.Length = LengthSecs(DataField(rec, kLoadLength));
      // -1 when the code and marker match no directive entry; CheckItemDialog then refuses the
      // dialog until a type is chosen.
      v.DirType = DirTypeIndexFor(DataField(rec, kDirCode), v.Description);
      v.TypeCode = DataField(rec, kDirCode);
      break;
    case itExecuteFunction:
    case itLoadWindow: {
      v.Description = Trim(DataField(rec, kDirDescription));
      // When parsing fails, relay stays 0, which is outside 1..9999 and so also becomes 1. These
      // bounds are the same as CheckItemDialog's relay check, so a value loaded here always passes
      // it.
      long long relay = 0;
      // A relay field that is not a number shows the first valid number; the
      // dialog shows it, so nothing changes unseen.
      v.RelayNo = TryStrToInt(Trim(DataField(rec, kDirRelayNo)), relay) && relay >= 1 &&
                          relay <= 9999
                      ? static_cast<int>(relay)
                      : 1;
      break;
    }
    case itPlayCart:
      v.Cart = DataField(rec, kPlayCartCartNo);
      v.Description = Trim(DataField(rec, kPlayCartDescription));
      v.Length = LengthSecs(DataField(rec, kPlayCartLength));
      v.TypeCode = Trim(DataField(rec, kPlayCartCommType));
      v.CustNo = Trim(DataField(rec, kPlayCartCustNo));
      v.ProdCode = Trim(DataField(rec, kPlayCartProdCode));
      break;
    case itCart:
    case itOpenAvail:
      v.Cart = DataField(rec, kSpotCartNo);
      v.Description = Trim(DataField(rec, kSpotDescription));
      v.Length = LengthSecs(DataField(rec, kSpotLength));
      v.TypeCode = Trim(DataField(rec, kSpotCommType));
      v.CustNo = Trim(DataField(rec, kSpotCustNo));
      v.PosFlag = Trim(DataField(rec, kSpotPosFlagLetter));
      v.ProdCode = Trim(DataField(rec, kSpotProdCode));
      // Read from a fixed offset in Data (8 characters at 54) rather than through a named field.
      v.ModId = Trim(FieldText(rec.Data + 54, 8));
      break;
  }
  return v;
}

// refusal is cleared first, so it is non-empty only for an unknown directive. Any other unknown
// record letter returns -1 with an empty refusal. Every 'C' record maps to itCart, whether or not
// it holds a cart.
int EditTypeOf(const LogRecord& rec, EditorMessage& refusal) {
  refusal = EditorMessage{};
  switch (UpperChar(rec.RecType)) {
    case 'B':
      return itBlankLine;
    case 'C':
      return itCart;
    case 'L':
      return itLogNote;
    case 'P':
      return itProgramTitle;
    case 'D':
      switch (StationLog::GetDirKind(rec)) {
        case dkExecFunction:
          return itExecuteFunction;
        case dkLoadWindow:
          return itLoadWindow;
        case dkLoadPlay:
        case dkLoadRequired:
        case dkLoadOptional:
          return itLoadDirective;
        case dkPlayCart:
          return itPlayCart;
        default:
          refusal = WarningMessage("Unknown directive type cannot be edited.");
          return -1;
      }
    default:
      return -1;
  }
}

// --- Checks ------------------------------------------------------------------------------

ItemCheck CheckCartNumber(std::string_view cart, bool openAvailAllowed) {
  // The checks run in order: length, open-avail exception, character set, then the voice-number
  // rule. The first one that fails gives the message.
  if (cart.size() != 4)
    return Refuse("Cart number field is invalid. [ Must be 4 characters ]", ItemField::Cart);
  // "****" passes only when open avails are allowed; in any other case '*' fails the character
  // check below.
  if (openAvailAllowed && cart == "****") return ItemCheck{};
  for (char c : cart) {
    if (kCartChars.find(c) == std::string_view::npos) {
      return Refuse("Cart number is invalid. Invalid Character: [ " + std::string(1, c) + " ]",
                    ItemField::Cart);
    }
  }
  // Any '#' requires a "##" somewhere in the number. Example: "A#12" is refused, while "A##1" and
  // "#A##" both pass.
  if (cart.find('#') != std::string_view::npos && cart.find("##") == std::string_view::npos) {
    return Refuse(
        "Cart number is invalid. Voice Number must be \"##\": [ " + std::string(cart) + " ]",
        ItemField::Cart);
  }
  return ItemCheck{};
}

// Only the dialog's own field checks; the first failing field is reported. A play cart passes
// false, so "****" is never accepted for it.
ItemCheck CheckItemDialog(LogItemType type, const LogItemValues& v) {
  switch (type) {
    case itCart:
    case itPlayCart: {
      const bool spot = type == itCart;
      ItemCheck c = CheckCartNumber(v.Cart, spot);
      if (!c.Ok) return c;
      // An open avail ("****") skips the description and length checks.
      if (spot && v.Cart == "****") return c;
      if (v.Description.empty()) return Refuse(kNoDescription, ItemField::Description);
      // A length equal to kMaxLengthSecs is still accepted; only a longer one is refused.
      if (v.Length > kMaxLengthSecs) return Refuse(kLengthTooLong, ItemField::Length);
      return c;
    }
    case itLoadDirective:
      if (v.DirType < 0) return Refuse("You must select a directive type.", ItemField::Type);
      if (v.Description.empty()) return Refuse(kNoDescription, ItemField::Description);
      return ItemCheck{};
    case itExecuteFunction:
    case itLoadWindow:
      if (v.Description.empty()) return Refuse(kNoDescription, ItemField::Description);
      if (v.RelayNo < 1 || v.RelayNo > 9999)
        return Refuse("1 - 9999 are valid relay numbers", ItemField::Relay);
      return ItemCheck{};
    case itProgramTitle:
    case itLogNote:
      if (v.Description.empty()) return Refuse(kNoDescription, ItemField::Description);
      return ItemCheck{};
    case itBlankLine:
    case itOpenAvail:
      return ItemCheck{};
  }
  // Reached only for a value outside the listed enumerators.
  return ItemCheck{};
}

// --- Inventory carts ---------------------------------------------------------------------

int FindInventoryCartIgnoreCase(const InventoryRecords& inv, std::string_view cart) {
  // A blank or all-space cart returns -1 without searching. Otherwise both sides are trimmed and
  // compared ignoring case, and the first match wins.
  const std::string want = Trim(cart);
  if (want.empty()) return -1;
  for (std::size_t i = 0; i < inv.size(); ++i) {
    if (SameText(Trim(InvCart(inv[i])), want)) return static_cast<int>(i);
  }
  return -1;
}

bool CartValidOnLogDate(const InventoryRecord& rec, DateTime logDate) {
  // A log date of zero or less means there is no date, and every cart counts as valid. A new
  // CartInventory is built on each call just to ask IsValidOnDate.
  if (logDate <= 0) return true;
  CartInventory inv;
  return inv.IsValidOnDate(rec.BegDate, rec.EndDate, logDate);
}

std::string CartNotValidText(const InventoryRecord& rec, DateTime logDate,
                             const std::string& ending) {
  // `ending` follows the bracketed date; TakeCartQuestion passes the Yes/No question, and
  // FillTypedCart passes "".
  return "Cart \"" + InvCart(rec) + " " + Trim(InvDescription(rec)) +
         "\" is not valid for this log date. [" + FormatDateTime("ddddd", logDate) + "] " + ending;
}

// InvCartLengthSecs and InvAirLengthSecs differ only in the flag passed to InvLengthSecs, and both
// clamp a negative result to 0. Only InvCartLengthSecs is used for the values and spots built
// here.
int InvCartLengthSecs(const InventoryRecord& rec) {
  const int s = CartInventory::InvLengthSecs(rec.AuxMark, false);
  return s < 0 ? 0 : s;
}

int InvAirLengthSecs(const InventoryRecord& rec) {
  const int s = CartInventory::InvLengthSecs(rec.AuxMark, true);
  return s < 0 ? 0 : s;
}

// The description is taken whole, neither trimmed nor cut. The cart is replaced, cut to four
// characters, only when takeCart is set; FillTypedCart keeps the number the user typed.
void FillFromInventory(LogItemValues& v, const InventoryRecord& rec, bool takeCart) {
  if (takeCart) v.Cart = InvCart(rec).substr(0, 4);
  v.Description = InvDescription(rec);
  v.Length = InvCartLengthSecs(rec);
}

// No question when the cart is valid on the log date; otherwise a warning that asks whether to use
// the cart anyway.
std::optional<EditorMessage> TakeCartQuestion(const InventoryRecord& rec, DateTime logDate) {
  if (CartValidOnLogDate(rec, logDate)) return std::nullopt;
  return EditorMessage{MessageKind::Warning, CartNotValidText(rec, logDate, "Use it anyway?")};
}

// When no inventory cart matches, Found stays false and v is untouched. A cart that is out of date
// still fills v, and only adds the warning.
TypedCart FillTypedCart(LogItemValues& v, const InventoryRecords& inv, DateTime logDate) {
  TypedCart t;
  const int i = FindInventoryCartIgnoreCase(inv, v.Cart);
  if (i < 0) return t;
  const InventoryRecord& rec = inv[static_cast<std::size_t>(i)];
  t.Found = true;
  if (!CartValidOnLogDate(rec, logDate)) t.Warning = WarningMessage(CartNotValidText(rec, logDate, ""));
  FillFromInventory(v, rec, false);
  return t;
}

// --- Records ---------------------------------------------------------------------------

LogRecord BuildItemRecord(LogItemType type, const LogRecord* base, const LogItemValues& v,
                          int spotSecs) {
  // With a base, the result starts as a copy of that record, so every field a type does not write
  // keeps its old content. Without a base, Data starts as all spaces. Both kinds always end in
  // CRLF.
  LogRecord r{};
  if (base) {
    r = *base;
  } else {
    std::memset(r.Data, ' ', sizeof r.Data);
  }
  r.LineEnd[0] = '\r';
  r.LineEnd[1] = '\n';
  // Worked out for every type, but only the non-spot types store it; spots use SetSpotTime with
  // spotSecs instead.
  const std::string hhmm = StationLog::SecsToLogTime(v.Time, "hhmm");
  switch (type) {
    case itBlankLine:
      r.RecType = 'B';
      SetLogRecTime(r, hhmm);
      SetDataField(r, kAllData, "");
      break;
    case itLogNote:
      r.RecType = 'L';
      SetLogRecTime(r, hhmm);
      // The whole note field: a shorter note leaves nothing of the old one.
      SetDataField(r, kNoteText, v.Description.substr(0, 24));
      break;
    case itProgramTitle:
      r.RecType = 'P';
      SetLogRecTime(r, hhmm);
      SetDataField(r, kTitle, v.Description);
      SetDataField(r, kTitleLength, StationLog::SecsToLength(v.Length));
      SetDataField(r, kTitleGap, "");
      SetDataField(r, kTitleProgType, v.TypeCode);
      break;
    case itLoadDirective: {
      r.RecType = 'D';
      SetLogRecTime(r, hhmm);
      // When no type was chosen, the code already in r is kept: the base's code, or spaces for a
      // new record.
      const std::string code = v.DirType >= 0 ? DirTypeCode(v.DirType) : DataField(r, kDirCode);
      SetDataField(r, kDirCode, code);
      SetDataField(r, kLoadLength, StationLog::SecsToLength(v.Length));
      SetDataField(r, kLoadGap, "");
      SetDataField(r, kDirDescription, v.Description);
      break;
    }
    case itExecuteFunction:
    case itLoadWindow:
      r.RecType = 'D';
      SetLogRecTime(r, hhmm);
      SetDataField(r, kDirCode, type == itExecuteFunction ? "CR" : "LW");
      // The relay number is padded on the left with '0', so 7 is stored as "07".
      SetDataField(r, kDirRelayArea, PadLeftTo(std::to_string(v.RelayNo), 2, false, '0'));
      SetDataField(r, kDirDescription, v.Description);
      break;
    case itPlayCart:
      r.RecType = 'D';
      SetLogRecTime(r, hhmm);
      SetDataField(r, kDirCode, "PC");
      SetDataField(r, kPlayCartLength, StationLog::SecsToLength(v.Length));
      SetDataField(r, kPlayCartCartNo, Upper4(v.Cart));
      SetDataField(r, kPlayCartCommType, v.TypeCode);
      SetDataField(r, kPlayCartGap, "");
      SetDataField(r, kPlayCartProdCode, v.ProdCode);
      SetDataField(r, kPlayCartDescription, v.Description);
      SetDataField(r, kPlayCartCustNo, v.CustNo);
      break;
    case itCart:
      r.RecType = 'C';
      // An edited spot keeps the time copied from its base; only a new spot takes spotSecs.
      if (!base) SetSpotTime(r, spotSecs);
      SetDataField(r, kSpotCartNo, Upper4(v.Cart));
      SetDataField(r, kSpotDescriptionArea, v.Description);
      SetDataField(r, kSpotLength, StationLog::SecsToLength(v.Length));
      SetDataField(r, kSpotCommType, v.TypeCode);
      SetDataField(r, kSpotCustNo, v.CustNo);
      SetDataField(r, kSpotPosFlag, v.PosFlag);
      SetDataField(r, kSpotProdCode, v.ProdCode);
      break;
    case itOpenAvail:
      r.RecType = 'C';
      // Data is blanked even when a base is given, so an open avail holds only its time and
      // "****".
      std::memset(r.Data, ' ', sizeof r.Data);
      SetSpotTime(r, spotSecs);
      SetDataField(r, kSpotCartNo, "****");
      break;
  }
  return r;
}

// A new spot from an inventory cart: the cart is cut to 4 characters, the description to 24, the
// length comes from the inventory, and the commercial type is always "CM".
LogRecord BuildDroppedSpot(const InventoryRecord& rec, int secs) {
  LogRecord r{};
  std::memset(r.Data, ' ', sizeof r.Data);
  r.RecType = 'C';
  r.LineEnd[0] = '\r';
  r.LineEnd[1] = '\n';
  SetSpotTime(r, secs);
  SetDataField(r, kSpotCartNo, InvCart(rec).substr(0, 4));
  SetDataField(r, kSpotDescription, InvDescription(rec).substr(0, 24));
  SetDataField(r, kSpotLength, StationLog::SecsToLength(InvCartLengthSecs(rec)));
  SetDataField(r, kSpotCommType, "CM");
  return r;
}

// A one-line text for the record, chosen by its kind. Directives show their code and the text that
// fits their directive kind, and kinds without a case here show only their kind name and time.
std::string DescribeItem(const LogRecord& rec) {
  const std::string time = LogRecTime(rec);
  switch (StationLog::GetRecKind(rec)) {
    case rkBlank:
      return "Blank Record " + time;
    case rkOpenAvail:
      return "Open Avail " + time + " " + DataField(rec, kSpotCartNo);
    case rkAudio:
      return "Cart " + time + " " + DataField(rec, kSpotCartNo) + " - " +
             Trim(DataField(rec, kSpotDescription));
    case rkDirective: {
      std::string desc;
      switch (StationLog::GetDirKind(rec)) {
        case dkExecFunction:
          desc = Trim(DataField(rec, kExecFunctionText));
          break;
        case dkPlayCart:
          desc = DataField(rec, kPlayCartCartNo) + " - " +
                 Trim(DataField(rec, kPlayCartDescription));
          break;
        default:
          desc = Trim(DataField(rec, kDirDescription));
          break;
      }
      return "Directive " + DataField(rec, kDirCode) + " " + time + " " + desc;
    }
    case rkLogNote:
      return "Log Note " + time + " " + Trim(DataField(rec, kNoteText));
    case rkProgTitle:
      return "Program Title " + time + " " + Trim(DataField(rec, kTitle));
    default:
      return std::string(LogRecKindName(StationLog::GetRecKind(rec))) + " " + time;
  }
}

}  // namespace tolvane
