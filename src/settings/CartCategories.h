// Cart categories: named groups of carts described by 4-character cart masks,
// with a text and a background colour. The process-wide list, its storage in
// the settings file, the mask language, the conversion of the older mask
// layout, the mask dialog's checks, and the cart filter every report window
// offers (one piece of code; the windows differ only by a table of options).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Colors.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// The category list

// One category as the settings file keeps it (texts in Windows-1252).
struct CartCategory {
  std::string Name;
  ColorValue Color = clNavy;       // text colour
  ColorValue BkColor = clBtnFace;  // background colour
  std::string Masks;               // the masks as comma text ("K###,P???"), as stored

  // The masks one by one (SplitCommaText of Masks).
  std::vector<std::string> MaskList() const;
  bool operator==(const CartCategory&) const = default;
};

// An ordered list of categories.
class CartCategoryList {
 public:
  int Count() const { return static_cast<int>(categories_.size()); }
  // The category at `index` (0..Count-1; checked, throws std::out_of_range).
  CartCategory& At(int index);
  const CartCategory& At(int index) const;
  std::vector<CartCategory>::const_iterator begin() const { return categories_.begin(); }
  std::vector<CartCategory>::const_iterator end() const { return categories_.end(); }

  // Appends a category; returns its index.
  int Add(CartCategory category);
  // Deletes a category; an index outside the list is ignored.
  void Delete(int index);
  void Clear() { categories_.clear(); }

  // Orders the categories by name, byte by byte with the case of A-Z
  // ignored; equal names keep their order.
  void SortByName();
  // The first category named exactly `name`; -1 when none.
  int IndexOf(std::string_view name) const;

 private:
  std::vector<CartCategory> categories_;
};

// Columns of the category grid.
inline constexpr int kCatColName = 0;
inline constexpr int kCatColColor = 1;
inline constexpr int kCatColBkColor = 2;
inline constexpr int kCatColMasks = 3;
inline constexpr int kCategoryColumnCount = 4;

inline constexpr const char* kCartMasksSection = "Cart Masks";
inline constexpr const char* kAllCartsEntry = "--- (All Carts) ---";
inline constexpr const char* kNoCategoryStoreMsg =
    "Unable to save data - storage module doesn't exist.";

// The process-wide category list; null until the main window creates it.
extern std::unique_ptr<CartCategoryList> CategoryList;

// ---------------------------------------------------------------------------
// Comma text, as the platform's string lists write and read it

// Items joined by ','; an item holding a blank (or any character below '!'),
// a comma or a double quote is enclosed in double quotes with inner quotes
// doubled. A list of one empty item is written as "".
std::string CommaText(const std::vector<std::string>& items);
// Reads comma text back: leading blanks skipped; a quoted item runs to its
// closing quote ("" inside stands for one quote); an unquoted item ends at a
// comma or at a blank; a comma at the very end adds an empty item.
std::vector<std::string> SplitCommaText(std::string_view text);

// ---------------------------------------------------------------------------
// Mask language

// False when the lengths differ; otherwise each position must match: '?' or
// '*' any character, '#' a digit, anything else the same character (A-Z
// without regard to case).
bool MaskMatch(std::string_view cart, std::string_view mask);
// False for an empty list; true when any mask matches (tried in list order).
bool MatchesAnyMask(std::string_view cart, const std::vector<std::string>& masks);

// The masks text of the category named exactly `name`; "" when none (or when
// the list does not exist).
std::string CategoryMasks(std::string_view name);

// The colours of the first category with a mask matching the cart's first
// four characters; navy on button face when none.
void CategoryColors(std::string_view cart, ColorValue& color, ColorValue& bkColor);

// ---------------------------------------------------------------------------
// Storage

// Writes CategoryList to the section (erased first; no "Count" when empty) in
// one update of the file. False with the message when the list does not exist
// or the file cannot be written.
bool SaveCategoryInfo(const std::string& file, const std::string& section, std::string& msg);
// Reads the section into CategoryList (appending, or replacing its records).
// Only the numbered categories the section holds below its "Count" are read;
// when "Count" does not match them, the result is still true and `msg` (also
// written to the diagnostic log) says so. A colour text that is neither a
// colour name nor a number fails the load with the conversion error, and the
// list is left as it was.
bool LoadCategoryInfo(const std::string& file, const std::string& section, bool append,
                       std::string& msg);

// Category exchange files (".ccf") are settings-format files holding the
// section "Cart Masks": import is LoadCategoryInfo(file, kCartMasksSection,
// append), export SaveCategoryInfo(file, kCartMasksSection).
inline constexpr const char* kCategoryFileFilter =
    "Cart Category Files (*.ccf)|*.ccf|Ini Files (*.ini)|*.ini|All Files (*.*)|*.*";
inline constexpr const char* kCategoryFileDefaultExt = "ccf";
inline constexpr const char* kCategoryImportTitle = "Cart Category Import Filename";
inline constexpr const char* kCategoryExportTitle = "Cart Category File Name";
inline constexpr const char* kCategoryAppendQuestion =
    "Do you want to append cart categories?\r\nAnswer \"No\" to replace existing categories.";

// Asked at start-up when old masks exist and categories are already defined.
inline constexpr const char* kOldMasksQuestion =
    "Old cart mask information is present in your preferences file.\r\n"
    "Do you want to add the masks to your existing list?";
inline constexpr const char* kOldMasksBusyTitle = "Updating Preferences";
inline constexpr const char* kOldMasksBusyText = "... Please wait ...";
inline constexpr int kOldMasksPauseMs = 750;

// True when the file holds the older mask layout (section "Masks").
bool OldMasksExist(const std::string& file);
// Appends the older layout's categories to CategoryList, sorts it by name,
// writes it to "Cart Masks" and removes the older sections, all in one update
// of the file (so a failed write loses nothing).
bool ConvertCartMasks(const std::string& file, std::string& msg);

// ---------------------------------------------------------------------------
// The mask dialog's checks

inline constexpr const char* kCartMaskDlgCaption = "Edit Cart Mask";
inline constexpr const char* kCartMaskDlgLabel = "Cart Mask (exactly 4 characters)";
inline constexpr const char* kCartMaskChars = "!#*?{}0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr const char* kAllWildQuestion =
    "All mask characters are wild cards.\r\nAny cart number will match this mask.\r\n"
    "Are you sure you want this mask?";

enum class MaskCheck {
  mcOk,         // accept
  mcRefused,    // show the message (information) and focus the edit
  mcConfirm     // ask kAllWildQuestion (Yes/No/Cancel); only Yes accepts
};
// Checks the edited mask (the edit forces upper case; `mask` is taken as it is).
MaskCheck CheckCartMask(std::string_view mask, std::string& msg);

// ---------------------------------------------------------------------------
// The cart filter of a report window

enum class CartFilterKind {
  cfValidation,
  cfReconcile,
  cfAuditReport,
  cfMultiDayAudit,
  cfLogEditorInventory,
  cfItemDialog  // the inventory part of the spot and play cart dialogs
};

// What differs between the windows: diagnostic texts, routine names, levels
// and whether "--- (All Carts) ---" leads the list. Every text follows the
// window's name.
struct CartFilterStyle {
  bool AllCartsEntry;       // "--- (All Carts) ---" first; else the first category is chosen
  const char* ComboRoutine;
  const char* ItemsRoutine;
  const char* ComboLoaded;
  const char* ComboMissing;
  const char* ItemsMissing;
  const char* AllCartsPrefix;  // update entry for "--- (All Carts) ---": prefix + entry + suffix
  const char* AllCartsSuffix;
  const char* UpdatePrefix;    // update entry for a category
  const char* UpdateSuffix;
  bool UpdateNamesEntry;       // the category's name between prefix and suffix
  int LoadedLevel;
  int MissingLevel;
};
const CartFilterStyle& CartFilterStyleOf(CartFilterKind kind);

// The drop-down list of cart filters and the chosen entry's mask list.
class CartFilter {
 public:
  CartFilter(CartFilterKind kind, std::string windowName);

  // Refills the entries from `categories` (CategoryList by default), keeps the
  // previous choice when it still exists, and loads the chosen entry's masks.
  void LoadMaskCombo();
  void LoadMaskCombo(const CartCategoryList* categories);
  // Loads the masks of an entry ("--- (All Carts) ---": none).
  void LoadMaskItems(const std::string& entry);
  void LoadMaskItems(const std::string& entry, const CartCategoryList* categories);

  // The user chose entry `index` (-1: none): loads its masks. The window then
  // re-applies its row filter.
  void SelectEntry(int index);

  const std::vector<std::string>& Entries() const { return entries_; }
  int ItemIndex() const { return itemIndex_; }
  // The chosen entry's text; "" when none is chosen.
  std::string Text() const;
  const std::vector<std::string>& Masks() const { return masks_; }
  const std::string& WindowName() const { return windowName_; }
  CartFilterKind Kind() const { return kind_; }

  // A row passes when its cart is empty, when the mask list is empty, or when
  // the cart's first four characters match a mask.
  bool RowPasses(std::string_view cart) const;

 private:
  CartFilterKind kind_;
  std::string windowName_;
  std::vector<std::string> entries_;
  int itemIndex_ = -1;
  std::vector<std::string> masks_;
};

// The row test on its own.
bool CartFilterPasses(std::string_view cart, const std::vector<std::string>& masks);

}  // namespace tolvane
