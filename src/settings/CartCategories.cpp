/*
 * Keeps the process-wide list of cart categories (a name, a text colour, a background colour and
 * comma-joined masks), moves it to and from an INI section, turns an older layout of per-category
 * mask sections into it, and matches cart numbers against masks. Loading reads every record before
 * the list changes, and saving checks every value before anything is written. Conversion restores
 * a copy of the list when its check or file update fails. CartFilter fills a cart filter's entries
 * from the list, keeps the masks of the chosen entry and lets a row through when the first four
 * characters of its cart match one of them. CartFilterStyleOf gives each kind of window its own
 * log texts and levels.
 */
#include "settings/CartCategories.h"

#include <algorithm>
#include <stdexcept>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"
#include "settings/IniFile.h"

namespace tolvane {

// Null means there is no store: saving, loading and converting fail with kNoCategoryStoreMsg,
// CategoryColors gives its defaults and CategoryMasks gives empty text.
std::unique_ptr<CartCategoryList> CategoryList;

namespace {

constexpr const char* kProductName = "Tolvane";
// Values ReadString falls back to when one key of a numbered record is missing; the colours are
// text and go through ColorFromText like values read from the file.
constexpr const char* kDefaultName = "Unknown";
constexpr const char* kDefaultColor = "clNavy";
constexpr const char* kDefaultBkColor = "clBtnFace";
constexpr const char* kDefaultMasks = "????";
constexpr const char* kOldMasksSection = "Masks";

// Numbered("Name", 3) gives "Name3", with no padding, the same form EntryNumbers expects.
std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

// The numbers below `count` of the entries `section` holds keys for (stems
// numbered without padding); `numbered` receives how many it holds in all.
std::vector<int> EntryNumbers(CustomIniFile& ini, const std::string& section,
                              const std::vector<std::string>& stems, int count, int& numbered) {
  // With the stem "" the keys are bare numbers ("0", "1", ...), the form the old mask sections
  // use.
  return NumberedKeyIndexes(
      ini, section, stems, count,
      [](const std::string& stem, int i) { return stem + std::to_string(i); }, &numbered);
}

// The diagnostic entry for a count key that does not match the entries.
std::string CountMismatch(const std::string& routine, const std::string& section, int count,
                          int numbered, std::size_t loaded) {
  // With routine R, section S, count 3, 2 numbered and 2 loaded this reads: R: "Count" of section
  // "S" is 3, but there are 2 numbered entries; 2 loaded.
  return routine + ": \"Count\" of section \"" + section + "\" is " + std::to_string(count) +
         ", but there are " + std::to_string(numbered) + " numbered entries; " +
         std::to_string(loaded) + " loaded.";
}

// Masks text of the category named exactly `name` in `list`.
std::string MasksIn(const CartCategoryList* list, std::string_view name) {
  // A null list, or a name found by no exact match in IndexOf, gives empty text, and that splits
  // into no masks.
  if (list == nullptr) return {};
  const int i = list->IndexOf(name);
  return i < 0 ? std::string() : list->At(i).Masks;
}

// Colour text to value, failing with the platform's conversion error.
bool ColorFromText(const std::string& text, ColorValue& color, std::string& msg) {
  if (StringToColor(text, color)) return true;
  // The same message is given whatever made the conversion fail.
  msg = "'" + text + "' is not a valid integer value";
  return false;
}

// Erases the section and writes the list (nothing more when it is empty).
void WriteCategories(CustomIniFile& ini, const CartCategoryList& list,
                     const std::string& section) {
  // The erase comes first so that keys left by a longer earlier list do not survive; an empty list
  // leaves no section at all, not even a Count key.
  ini.EraseSection(section);
  if (list.Count() == 0) return;
  ini.WriteInteger(section, "Count", list.Count());
  for (int i = 0; i < list.Count(); ++i) {
    const CartCategory& cat = list.At(i);
    ini.WriteString(section, Numbered("Name", i), cat.Name);
    ini.WriteString(section, Numbered("Color", i), ColorToString(cat.Color));
    ini.WriteString(section, Numbered("BkColor", i), ColorToString(cat.BkColor));
    ini.WriteString(section, Numbered("Masks", i), cat.Masks);
  }
}

// Checks every name and value first, so that a write never stops half-way.
bool CheckCategories(const CartCategoryList& list, const std::string& section,
                     std::string& msg) {
  // Only the names and masks are checked, because they are user text; the colours are written from
  // ColorToString.
  if (!IniDocument::CheckSectionName(section, msg)) return false;
  for (int i = 0; i < list.Count(); ++i) {
    const CartCategory& cat = list.At(i);
    if (!IniDocument::CheckValue(Numbered("Name", i), cat.Name, msg)) return false;
    if (!IniDocument::CheckValue(Numbered("Masks", i), cat.Masks, msg)) return false;
  }
  return true;
}

void LogSaved(const std::string& file, const std::string& section) {
  WriteLogEntry(kProductName,
                "Cart category info saved. File: " + file + " Section: " + section +
                    ". [pSaveCategoryInfo]",
                3);
}

}  // namespace

std::vector<std::string> CartCategory::MaskList() const { return SplitCommaText(Masks); }

CartCategory& CartCategoryList::At(int index) {
  // Out-of-range indexes throw here, while Delete ignores them.
  if (index < 0 || index >= Count()) throw std::out_of_range("CartCategoryList::At");
  return categories_[static_cast<std::size_t>(index)];
}

const CartCategory& CartCategoryList::At(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("CartCategoryList::At");
  return categories_[static_cast<std::size_t>(index)];
}

int CartCategoryList::Add(CartCategory category) {
  categories_.push_back(std::move(category));
  // Duplicate names are not refused; the result is the index of the new last entry.
  return Count() - 1;
}

void CartCategoryList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  categories_.erase(categories_.begin() + index);
}

void CartCategoryList::SortByName() {
  // Stable, so entries whose names CompareText finds equal keep their order.
  std::stable_sort(categories_.begin(), categories_.end(),
                   [](const CartCategory& a, const CartCategory& b) {
                     return CompareText(a.Name, b.Name) < 0;
                   });
}

int CartCategoryList::IndexOf(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    // An exact byte comparison, so a name that differs only in case is not found; the first of
    // several duplicates wins.
    if (categories_[static_cast<std::size_t>(i)].Name == name) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------

std::string CommaText(const std::vector<std::string>& items) {
  // A single empty item is written as "" so that SplitCommaText reads it back as one empty item;
  // empty text would read back as no items.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& s = items[i];
    bool quote = false;
    for (char c : s) {
      // An item is quoted when it holds a space, a control character, a quote or a comma, and its
      // quotes are doubled: {"a", "b c", "\"x"} gives a,"b c","""x".
      if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') {
        quote = true;
        break;
      }
    }
    if (i > 0) out += ',';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
  std::size_t p = 0;
  const std::size_t n = text.size();
  while (p < n && blank(text[p])) ++p;
  while (p < n) {
    std::string item;
    // Inside quotes a doubled quote gives one quote and a single quote ends the item; with no
    // closing quote the item runs to the end of the text.
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const std::size_t start = p;
      while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') ++p;
      item.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    while (p < n && blank(text[p])) ++p;
    // Each comma moves on to a new item, so "a, ,b" gives {"a", "", "b"}; a comma that is the last
    // character adds an empty final item, so "a," gives {"a", ""}.
    if (p < n && text[p] == ',') {
      if (p + 1 == n) items.emplace_back();
      do {
        ++p;
      } while (p < n && blank(text[p]));
    }
  }
  return items;
}

// ---------------------------------------------------------------------------

bool MaskMatch(std::string_view cart, std::string_view mask) {
  // Lengths must be equal. '?' and '*' each match exactly one character ('*' spans nothing more),
  // '#' matches one digit, and any other character must match ignoring case: "ab12" matches
  // "AB##".
  if (cart.size() != mask.size()) return false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char m = mask[i];
    const char c = cart[i];
    if (m == '?' || m == '*') continue;
    if (m == '#') {
      if (c < '0' || c > '9') return false;
      continue;
    }
    if (UpperChar(m) != UpperChar(c)) return false;
  }
  return true;
}

// An empty mask list matches nothing here; CartFilterPasses lets every cart through in that case.
bool MatchesAnyMask(std::string_view cart, const std::vector<std::string>& masks) {
  for (const std::string& mask : masks) {
    if (MaskMatch(cart, mask)) return true;
  }
  return false;
}

std::string CategoryMasks(std::string_view name) { return MasksIn(CategoryList.get(), name); }

void CategoryColors(std::string_view cart, ColorValue& color, ColorValue& bkColor) {
  // These defaults stay when there is no list or no category matches; otherwise the first matching
  // category in list order decides.
  color = clNavy;
  bkColor = clBtnFace;
  if (!CategoryList) return;
  // Only the first four characters are compared, so a cart shorter than a mask never matches it.
  const std::string_view key = cart.substr(0, 4);
  for (const CartCategory& cat : *CategoryList) {
    if (MatchesAnyMask(key, cat.MaskList())) {
      color = cat.Color;
      bkColor = cat.BkColor;
      return;
    }
  }
}

// ---------------------------------------------------------------------------

bool SaveCategoryInfo(const std::string& file, const std::string& section, std::string& msg) {
  msg.clear();
  if (!CategoryList) {
    msg = kNoCategoryStoreMsg;
    return false;
  }
  // Checking before the file is even loaded means a bad name or mask leaves the file untouched.
  if (!CheckCategories(*CategoryList, section, msg)) return false;
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  WriteCategories(ini, *CategoryList, section);
  if (!ini.UpdateFile(msg)) return false;
  // The save is logged only when it wrote categories; saving an empty list just removes the
  // section.
  if (CategoryList->Count() > 0) LogSaved(file, section);
  return true;
}

bool LoadCategoryInfo(const std::string& file, const std::string& section, bool append,
                       std::string& msg) {
  msg.clear();
  if (!CategoryList) {
    msg = kNoCategoryStoreMsg;
    return false;
  }
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  // A missing Count reads as 0, and a negative one is treated as 0 in the mismatch check below.
  const int n = ini.ReadInteger(section, "Count", 0);
  // Only the categories the section holds are read, whatever "Count" says.
  int numbered = 0;
  const std::vector<int> numbers =
      EntryNumbers(ini, section, {"Name", "Color", "BkColor", "Masks"}, n, numbered);
  // Every record is read before the list changes: a bad colour leaves it as it was.
  std::vector<CartCategory> loaded;
  for (int i : numbers) {
    const std::string name = ini.ReadString(section, Numbered("Name", i), kDefaultName);
    ColorValue color = clNavy;
    ColorValue bkColor = clBtnFace;
    // On the first colour that cannot be read the function returns false with that message, and
    // the records read so far are dropped.
    if (!ColorFromText(ini.ReadString(section, Numbered("Color", i), kDefaultColor), color, msg) ||
        !ColorFromText(ini.ReadString(section, Numbered("BkColor", i), kDefaultBkColor), bkColor,
                       msg)) {
      return false;
    }
    const std::string masks = ini.ReadString(section, Numbered("Masks", i), kDefaultMasks);
    loaded.push_back({name, color, bkColor, masks});
  }
  // A replace clears the list only when it has entries, and only then is the append or replace
  // logged.
  if (CategoryList->Count() > 0) {
    if (append) {
      WriteLogEntry(kProductName,
                    "pLoadCategoryInfo: Appending cart category information from " + file + ".", 0);
    } else {
      CategoryList->Clear();
      WriteLogEntry(kProductName,
                    "pLoadCategoryInfo: Replacing cart category information from " + file + ".", 0);
    }
  }
  for (const CartCategory& cat : loaded) CategoryList->Add(cat);
  if (!loaded.empty()) {
    WriteLogEntry(kProductName,
                  "Cart category info loaded from file: " + file + " Section: " + section +
                      ". [pLoadCategoryInfo]",
                  3);
  }
  // A mismatch does not fail the load: true comes back with msg holding the mismatch text. Count 3
  // with keys for numbers 0, 2 and 5 loads 0 and 2, and numbered is 3, so 2 loaded is not 3 and
  // the mismatch is reported.
  if (numbered != std::max(n, 0) || static_cast<int>(numbers.size()) != std::max(n, 0)) {
    msg = CountMismatch("pLoadCategoryInfo", section, n, numbered, loaded.size());
    WriteLogEntry(kProductName, msg, 0);
  }
  return true;
}

bool OldMasksExist(const std::string& file) {
  // Only looks for the section and logs a line when it is found; the file is not changed.
  IniFile ini(file);
  if (!ini.SectionExists(kOldMasksSection)) return false;
  WriteLogEntry(kProductName, "Old cart mask information exists in " + file + ".", 0);
  return true;
}

bool ConvertCartMasks(const std::string& file, std::string& msg) {
  msg.clear();
  if (!CategoryList) {
    msg = kNoCategoryStoreMsg;
    return false;
  }
  WriteLogEntry(kProductName,
                "Starting cart mask conversion. File: " + file + ". [pConvertCartMasks]", 0);
  MemIniFile ini(file);
  if (!ini.Loaded()) {
    msg = ini.LoadError();
    return false;
  }
  // The copy lets the list be put back if the check or the write fails.
  const CartCategoryList before = *CategoryList;

  const int n = ini.ReadInteger(kOldMasksSection, "Count", 0);
  WriteLogEntry(kProductName,
                "pConvertCartMasks : " + std::to_string(n) + " old cart masks found.", 0);
  // Only the numbered keys the sections hold are read, whatever "Count" says.
  int numbered = 0;
  std::vector<std::string> names;
  // The master section lists category names under bare number keys; each name N has a section
  // "NMask" whose numbered keys hold its masks.
  for (int i : EntryNumbers(ini, kOldMasksSection, {""}, n, numbered)) {
    names.push_back(ini.ReadString(kOldMasksSection, std::to_string(i), kDefaultName));
  }
  if (numbered != std::max(n, 0) || static_cast<int>(names.size()) != std::max(n, 0)) {
    WriteLogEntry(kProductName, CountMismatch("pConvertCartMasks", kOldMasksSection, n, numbered,
                                              names.size()),
                  0);
  }
  for (const std::string& name : names) {
    const std::string maskSection = name + "Mask";
    const int m = ini.ReadInteger(maskSection, "Count", 0);
    std::vector<std::string> masks;
    int maskNumbered = 0;
    for (int j : EntryNumbers(ini, maskSection, {""}, m, maskNumbered)) {
      masks.push_back(ini.ReadString(maskSection, std::to_string(j), kDefaultMasks));
    }
    if (maskNumbered != std::max(m, 0) || static_cast<int>(masks.size()) != std::max(m, 0)) {
      WriteLogEntry(kProductName,
                    CountMismatch("pConvertCartMasks", maskSection, m, maskNumbered, masks.size()), 0);
    }
    // Converted categories get the default colours and are appended to whatever the list held
    // already.
    CategoryList->Add({name, clNavy, clBtnFace, CommaText(masks)});
    WriteLogEntry(kProductName,
                  "pConvertCartMasks : Category \"" + name + "\" added to dataset.", 0);
  }
  for (const std::string& name : names) {
    // The erases change only the in-memory file until UpdateFile runs.
    ini.EraseSection(name + "Mask");
    WriteLogEntry(kProductName, "pConvertCartMasks : Mask section " + name + " deleted.", 0);
  }
  ini.EraseSection(kOldMasksSection);
  WriteLogEntry(kProductName, "pConvertCartMasks : Master section Masks deleted.", 0);
  if (ini.SectionExists("MaskTS")) {
    ini.EraseSection("MaskTS");
    ini.EraseSection("Tessovar");
  }
  // The whole list is sorted, including entries it held before the conversion.
  if (CategoryList->Count() > 0) CategoryList->SortByName();

  // The new section and the removal of the old ones reach the file together.
  if (!CheckCategories(*CategoryList, kCartMasksSection, msg)) {
    *CategoryList = before;
    return false;
  }
  WriteCategories(ini, *CategoryList, kCartMasksSection);
  // On a failed write the list goes back to the copy taken before the conversion, as it does on a
  // failed check.
  if (!ini.UpdateFile(msg)) {
    *CategoryList = before;
    return false;
  }
  if (CategoryList->Count() > 0) LogSaved(file, kCartMasksSection);
  WriteLogEntry(kProductName,
                "Convert cart mask conversion complete. File: " + file + ". [pConvertCartMasks]", 0);
  return true;
}

// ---------------------------------------------------------------------------

MaskCheck CheckCartMask(std::string_view mask, std::string& msg) {
  msg.clear();
  if (mask.size() != 4) {
    msg = "Mask must be 4 characters long";
    return MaskCheck::mcRefused;
  }
  const std::string_view allowed = kCartMaskChars;
  bool allWild = true;
  for (char c : mask) {
    if (allowed.find(c) == std::string_view::npos) {
      msg = std::string("Invalid mask character: ") + c;
      return MaskCheck::mcRefused;
    }
    if (c != '?' && c != '*') allWild = false;
  }
  if (allWild) {
    msg = kAllWildQuestion;
    return MaskCheck::mcConfirm;
  }
  return MaskCheck::mcOk;
}

// ---------------------------------------------------------------------------

const CartFilterStyle& CartFilterStyleOf(CartFilterKind kind) {
  // Built once on first use; the multi-day style borrows the validation texts and differs only in
  // routine names and levels.
  static const CartFilterStyle kValidation{
      true,
      "pLoadMaskCombo",
      "pLoadMaskItems",
      " Cart mask combo box loaded.",
      " Cart mask combo box not loaded. Dataset not assigned.",
      " Cart mask items combo box not loaded. Dataset not assigned.",
      " Cart mask updated. [ ",
      " ]",
      " Cart mask updated. [ ",
      " ]",
      true,
      3,
      0};
  static const CartFilterStyle kReconcile{
      true,
      kProductName,
      kProductName,
      " Cart mask combo box loaded. [pLoadMaskCombo]",
      " Cart mask combo box not loaded. Dataset not assigned. [pLoadMaskCombo]",
      " Cart mask items combo box not loaded. Dataset not assigned. [pLoadMaskItems]",
      " Cart mask updated to \"",
      "\" [pLoadMaskItems]",
      " Cart mask updated to \"",
      "\" [pLoadMaskItems]",
      true,
      3,
      0};
  static const CartFilterStyle kAudit{
      true,
      kProductName,
      kProductName,
      ": Cart mask combo box loaded. [pLoadMaskCombo]",
      ": Cart mask combo box not loaded. Dataset not assigned. [pLoadMaskCombo]",
      ": Cart mask items combo box not loaded. Dataset not assigned. [pLoadMaskItems]",
      ": Cart mask updated. [ ",
      " ]",
      " Cart mask updated. [ ",
      " ]",
      true,
      3,
      3};
  static const CartFilterStyle kMultiDay{
      true,
      "LoadMaskCb",
      "LoadMaskIt",
      kValidation.ComboLoaded,
      kValidation.ComboMissing,
      kValidation.ItemsMissing,
      kValidation.AllCartsPrefix,
      kValidation.AllCartsSuffix,
      kValidation.UpdatePrefix,
      kValidation.UpdateSuffix,
      true,
      0,
      0};
  static const CartFilterStyle kLogEditor{
      false,
      "pLoadMaskCombo",
      "pLoadMaskItems",
      " Cart mask combo box loaded.",
      kValidation.ComboMissing,
      kValidation.ItemsMissing,
      "",
      "",
      " Cart mask items combo box loaded.",
      "",
      false,
      3,
      0};
  // The item dialogs write their entries only at detail levels above 2.
  static const CartFilterStyle kItemDialog{
      false,
      "LoadMaskCb",
      "LoadMaskIt",
      " Cart mask combo box loaded.",
      " Cart mask combo box not loaded. Dataset not assigned.",
      " Cart mask items combo box not loaded. Dataset not assigned.",
      "",
      "",
      " Cart mask items combo box loaded.",
      "",
      false,
      3,
      3};
  switch (kind) {
    case CartFilterKind::cfItemDialog: return kItemDialog;
    case CartFilterKind::cfValidation: return kValidation;
    case CartFilterKind::cfReconcile: return kReconcile;
    case CartFilterKind::cfAuditReport: return kAudit;
    case CartFilterKind::cfMultiDayAudit: return kMultiDay;
    case CartFilterKind::cfLogEditorInventory: return kLogEditor;
  }
  // A value that no case covers falls back to the validation style.
  return kValidation;
}

CartFilter::CartFilter(CartFilterKind kind, std::string windowName)
    : kind_(kind), windowName_(std::move(windowName)) {}

std::string CartFilter::Text() const {
  if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<std::size_t>(itemIndex_)];
}

void CartFilter::LoadMaskCombo() { LoadMaskCombo(CategoryList.get()); }

void CartFilter::LoadMaskCombo(const CartCategoryList* categories) {
  const CartFilterStyle& style = CartFilterStyleOf(kind_);
  // The current entry's name (the all-carts entry when nothing is chosen) is kept so that a reload
  // reselects it by name.
  const std::string remembered = itemIndex_ < 0 ? std::string(kAllCartsEntry) : Text();
  entries_.clear();
  itemIndex_ = -1;
  // With no list the entries are empty, nothing is chosen and no masks remain, so every row
  // passes.
  if (categories == nullptr) {
    // With no entry to choose, no stale masks may keep filtering the rows.
    masks_.clear();
    WriteLogEntry(style.ComboRoutine, windowName_ + style.ComboMissing,
                  static_cast<int8_t>(style.MissingLevel));
    return;
  }
  if (style.AllCartsEntry) entries_.emplace_back(kAllCartsEntry);
  for (const CartCategory& cat : *categories) entries_.push_back(cat.Name);
  // With no all-carts entry, or with that entry alone, the first entry is chosen. Otherwise the
  // remembered name is looked up: with entries [all, Music, News] and "News" remembered the index
  // is 2; if News has gone it is -1, the text is empty and no masks load.
  if (entries_.size() < 2 || !style.AllCartsEntry) {
    itemIndex_ = entries_.empty() ? -1 : 0;
  } else {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i] == remembered) {
        itemIndex_ = static_cast<int>(i);
        break;
      }
    }
  }
  WriteLogEntry(style.ComboRoutine, windowName_ + style.ComboLoaded,
                static_cast<int8_t>(style.LoadedLevel));
  // The masks come from the `categories` passed in, not from the global list.
  LoadMaskItems(Text(), categories);
}

void CartFilter::LoadMaskItems(const std::string& entry) {
  LoadMaskItems(entry, CategoryList.get());
}

void CartFilter::LoadMaskItems(const std::string& entry, const CartCategoryList* categories) {
  const CartFilterStyle& style = CartFilterStyleOf(kind_);
  masks_.clear();
  // The all-carts entry clears the masks, so every row passes.
  if (style.AllCartsEntry && entry == kAllCartsEntry) {
    WriteLogEntry(style.ItemsRoutine,
                  windowName_ + style.AllCartsPrefix + entry + style.AllCartsSuffix,
                  static_cast<int8_t>(style.LoadedLevel));
    return;
  }
  if (categories == nullptr) {
    WriteLogEntry(style.ItemsRoutine, windowName_ + style.ItemsMissing,
                  static_cast<int8_t>(style.MissingLevel));
    return;
  }
  // Masks of the category named exactly `entry`; an unknown or empty name gives none, so every row
  // passes.
  masks_ = SplitCommaText(MasksIn(categories, entry));
  WriteLogEntry(style.ItemsRoutine,
                windowName_ + style.UpdatePrefix + (style.UpdateNamesEntry ? entry : "") +
                    style.UpdateSuffix,
                static_cast<int8_t>(style.LoadedLevel));
}

void CartFilter::SelectEntry(int index) {
  // An index out of range chooses nothing and so clears the masks; the masks are read from the
  // global list, not from the list passed to LoadMaskCombo.
  itemIndex_ = (index >= 0 && index < static_cast<int>(entries_.size())) ? index : -1;
  LoadMaskItems(Text());
}

bool CartFilterPasses(std::string_view cart, const std::vector<std::string>& masks) {
  // An empty cart or an empty mask list passes; otherwise the first four characters of the cart
  // must match one mask.
  if (cart.empty() || masks.empty()) return true;
  return MatchesAnyMask(cart.substr(0, 4), masks);
}

bool CartFilter::RowPasses(std::string_view cart) const { return CartFilterPasses(cart, masks_); }

}  // namespace tolvane
