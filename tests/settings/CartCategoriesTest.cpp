/*
 * Exercises the cart category records, the four-character cart mask language and the comma text
 * that stores mask lists. It also covers saving, loading and converting categories in the settings
 * file, and the CartFilter that builds its combo entries from categories. All of this shares the
 * process-wide CategoryList. CategoryMasks, CategoryColors, SaveCategoryInfo, LoadCategoryInfo,
 * ConvertCartMasks and every CartFilter read or replace that list, so the fixture rebuilds it
 * before each test and some tests reset it on purpose to check the no-list paths. Diagnostic
 * output is checked through CaptureLog, whose first argument is the detail level in effect while
 * the lambda runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/DiagnosticLog.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::CaptureLog;

using ::testing::HasSubstr;
using ::testing::Not;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Collects the names in list order, so order checks can compare plain string vectors.
std::vector<std::string> NamesOf(const CartCategoryList& list) {
  std::vector<std::string> out;
  for (const CartCategory& cat : list) out.push_back(cat.Name);
  return out;
}

// Add returns the index of the new entry and accepts names that repeat, exactly or apart from
// case. MaskList splits the stored comma text, so the quoted "A B" comes back as one item.
TEST(CartCategoryRecords, AddDeleteFindAndCheckedAccess) {
  CartCategoryList list;
  EXPECT_EQ(list.Add({"Spots", clRed, clYellow, "K###"}), 0);
  EXPECT_EQ(list.Add({"Promos", clNavy, clBtnFace, "P###,\"A B\""}), 1);
  EXPECT_EQ(list.Add({"spots", clNavy, clBtnFace, "S###"}), 2);
  // A new category is navy on button face.
  EXPECT_EQ(CartCategory().Color, clNavy);
  EXPECT_EQ(CartCategory().BkColor, clBtnFace);
  EXPECT_EQ(list.At(1).MaskList(), (std::vector<std::string>{"P###", "A B"}));
  // Names are compared exactly; the first of equal names is found.
  EXPECT_EQ(list.IndexOf("spots"), 2);
  EXPECT_EQ(list.IndexOf("SPOTS"), -1);
  list.Add({"Spots", clNavy, clBtnFace, "Z###"});
  // With two entries named "Spots", the one at the lower index is found.
  EXPECT_EQ(list.IndexOf("Spots"), 0);
  list.Delete(0);
  list.Delete(9);  // outside the list: ignored
  // Deleting index 0 moves every later entry down by one. The second "Spots" is now at 2.
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Promos", "spots", "Spots"}));
  EXPECT_EQ(list.IndexOf("Spots"), 2);
  // At checks its index, so the position equal to Count and negative positions both throw
  // std::out_of_range.
  EXPECT_THROW(list.At(3), std::out_of_range);
  EXPECT_THROW(list.At(-1), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// Ordered byte by byte with the case of A-Z ignored: '_' (0x5F) comes after
// the letters and an accented capital (0xC9) after 'Z'; equal names keep
// their order.
TEST(CartCategoryRecords, SortByNameOrdinalCaseOfAToZIgnored) {
  struct Case {
    std::vector<std::string> input;
    std::vector<std::string> expected;
  };
  // "WXAA" sorts before "wxyz" because, with case folded, 'A' comes before 'Y'. The three
  // spellings of promos compare equal and keep their input order.
  const Case cases[] = {
      {{"b", "_x", "A", "\xC9" "a", "B2", "Eb"}, {"A", "b", "B2", "Eb", "_x", "\xC9" "a"}},
      {{"wxyz", "WXAA"}, {"WXAA", "wxyz"}},
      {{"promos", "Promos", "PROMOS"}, {"promos", "Promos", "PROMOS"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    CartCategoryList list;
    // The masks do not affect sorting, so each category gets the same one.
    for (const std::string& name : c.input) list.Add({name, clNavy, clBtnFace, "????"});
    list.SortByName();
    EXPECT_EQ(NamesOf(list), c.expected);
  }
}

// A fresh process-wide category list for each test.
class CartMaskTest : public ::testing::Test {
 protected:
  // Each test starts with a new, empty global list. Tests that reset it on their own do so to
  // reach the "no list" branches.
  void SetUp() override { CategoryList = std::make_unique<CartCategoryList>(); }
  void TearDown() override { CategoryList.reset(); }
  void Add(const std::string& name, const std::string& masks, ColorValue fg = clNavy,
           ColorValue bg = clBtnFace) {
    CategoryList->Add({name, fg, bg, masks});
  }
  std::vector<std::string> Names() const { return NamesOf(*CategoryList); }
  // The temporary directory is declared before ini, because members are initialised in declaration
  // order and ini is built from dir.
  TempDir dir;
  std::string ini = dir.File("Tolvane.ini");
};

// A mask matches only a cart of exactly four characters. '#' takes a digit, '?' and '*' take any
// character ('*' takes a blank too), and other characters must be equal. Letters compare without
// case only for A-Z, so the accented pair fails. '!', '{' and '}' are literals: "#123" fails
// against "!###".
TEST(CartMaskLanguage, MaskMatch) {
  struct Case {
    const char* cart;
    const char* mask;
    bool match;
  } cases[] = {
      {"K123", "K###", true},  {"k123", "K###", true},  {"KA23", "K###", false},
      {"K12", "K###", false},  {"K1234", "K###", false}, {"ABCD", "????", true},
      {"AB D", "****", true},  {"AB", "????", false},    {"", "????", false},
      {"A1B2", "a?b#", true},  {"A1BX", "A?B#", false},  {"#123", "!###", false},
      {"!123", "!###", true},  {"{A}1", "{?}#", true},   {"\xE9" "ABC", "\xC9" "ABC", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskMatch(c.cart, c.mask), c.match) << c.cart << " / " << c.mask;
  }
}

// MatchesAnyMask tests the whole cart and fails when there are no masks. The row test does the
// opposite: no masks, or no cart, means the row passes.
TEST(CartMaskLanguage, AnyMaskAndRowTest) {
  EXPECT_FALSE(MatchesAnyMask("K123", {}));
  EXPECT_TRUE(MatchesAnyMask("K123", {"P###", "K###"}));
  EXPECT_FALSE(MatchesAnyMask("K12", {"K###", "????"}));

  // The row test passes every row with no masks, and rows without a cart.
  EXPECT_TRUE(CartFilterPasses("K123", {}));
  EXPECT_TRUE(CartFilterPasses("", {"P###"}));
  // Only "K123" is tested. A cart shorter than four characters, like "P12", cannot match.
  EXPECT_TRUE(CartFilterPasses("K123XYZ", {"K###"}));  // first four characters
  EXPECT_FALSE(CartFilterPasses("P12", {"P###"}));
  EXPECT_FALSE(CartFilterPasses("K123", {"P###"}));
}

// An item is quoted when it contains a blank, comma, quote or tab, with inner quotes doubled. An
// empty item is quoted only when it is the only item: {""} gives "\"\"" while {"a","","b"} gives
// "a,,b". Each case is checked in both directions.
TEST(CartMaskLanguage, CommaText) {
  struct Case {
    std::vector<std::string> items;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{"K###", "P???"}, "K###,P???"},
      {{"A B", "C,D", "say \"hi\""}, "\"A B\",\"C,D\",\"say \"\"hi\"\"\""},
      {{""}, "\"\""},
      {{"a", "", "b"}, "a,,b"},
      {{"a", ""}, "a,"},
      {{"tab\there"}, "\"tab\there\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommaText(c.items), c.text);
    EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
  }
  // Written by hand: blanks around items are skipped; an unquoted blank splits.
  EXPECT_EQ(SplitCommaText("  K###, P???"), (std::vector<std::string>{"K###", "P???"}));
  // Outside quotes a blank ends an item, so "A B" typed by hand gives two masks.
  EXPECT_EQ(SplitCommaText("A B"), (std::vector<std::string>{"A", "B"}));
  // A quote that is never closed takes the rest of the text as one item.
  EXPECT_EQ(SplitCommaText("\"open"), (std::vector<std::string>{"open"}));
}

TEST(CartMaskLanguage, MaskDialogChecks) {
  struct Case {
    const char* mask;
    MaskCheck result;
    std::string msg;
  } cases[] = {
      {"K###", MaskCheck::mcOk, ""},
      {"{!}9", MaskCheck::mcOk, ""},
      {"K##", MaskCheck::mcRefused, "Mask must be 4 characters long"},
      {"K####", MaskCheck::mcRefused, "Mask must be 4 characters long"},
      {"K#-#", MaskCheck::mcRefused, "Invalid mask character: -"},
      {"k###", MaskCheck::mcRefused, "Invalid mask character: k"},
      {"?*?*", MaskCheck::mcConfirm, kAllWildQuestion},
      {"???#", MaskCheck::mcOk, ""},
  };
  for (const Case& c : cases) {
    std::string msg;
    // msg is left empty when the mask is accepted.
    EXPECT_EQ(CheckCartMask(c.mask, msg), c.result) << c.mask;
    EXPECT_EQ(msg, c.msg) << c.mask;
  }
}

// CategoryMasks needs an exact name and gives "" when there is no match or no list.
TEST_F(CartMaskTest, CategoryMasksAndColours) {
  Add("Commercials", "K###,C###", clRed, clYellow);
  Add("Promos", "K1##,####", clWhite, clBlack);
  EXPECT_EQ(CategoryMasks("Promos"), "K1##,####");
  EXPECT_EQ(CategoryMasks("promos"), "");  // exact comparison
  EXPECT_EQ(CategoryMasks("Gone"), "");

  ColorValue fg = 0, bg = 0;
  // CategoryColors takes the first category with a matching mask. "K123" matches both K### and
  // ####, so Commercials decides. "1234" matches only Promos' ####.
  CategoryColors("K123", fg, bg);  // both match: the earlier category wins
  EXPECT_EQ(fg, clRed);
  EXPECT_EQ(bg, clYellow);
  CategoryColors("1234", fg, bg);
  EXPECT_EQ(fg, clWhite);
  EXPECT_EQ(bg, clBlack);
  // With no match, or with no list at all, the default navy on button face is returned.
  CategoryColors("ZZZZ", fg, bg);
  EXPECT_EQ(fg, clNavy);
  EXPECT_EQ(bg, clBtnFace);
  CategoryList.reset();
  CategoryColors("K123", fg, bg);
  EXPECT_EQ(fg, clNavy);
  EXPECT_EQ(CategoryMasks("Commercials"), "");
}

// The file already holds a stale Count=5 and Name4. The save rewrites the whole section, so those
// entries disappear, while the Other section is kept.
TEST_F(CartMaskTest, SaveAndLoadRoundTrip) {
  WriteBytes(ini, "[Other]\r\nKeep=1\r\n[Cart Masks]\r\nCount=5\r\nName4=Stale\r\n");
  Add("Commercials", "K###,\"A B\",P###", clRed, 0x00112233);
  Add("Promos", "P???", clNavy, clBtnFace);
  std::string msg;
  ASSERT_TRUE(SaveCategoryInfo(ini, kCartMasksSection, msg)) << msg;
  IniFile check(ini);
  using KV = std::vector<std::pair<std::string, std::string>>;
  // A colour with a name is written by that name. Any other colour is written as '$' and eight hex
  // digits.
  EXPECT_EQ(check.ReadSectionValues(kCartMasksSection),
            (KV{{"Count", "2"},
                {"Name0", "Commercials"},
                {"Color0", "clRed"},
                {"BkColor0", "$00112233"},
                {"Masks0", "K###,\"A B\",P###"},
                {"Name1", "Promos"},
                {"Color1", "clNavy"},
                {"BkColor1", "clBtnFace"},
                {"Masks1", "P???"}}));
  EXPECT_EQ(check.ReadString("Other", "Keep", ""), "1");

  ASSERT_TRUE(LoadCategoryInfo(ini, kCartMasksSection, false, msg)) << msg;  // replaces
  ASSERT_EQ(Names(), (std::vector<std::string>{"Commercials", "Promos"}));
  EXPECT_EQ(CategoryList->At(0),
            (CartCategory{"Commercials", clRed, 0x00112233, "K###,\"A B\",P###"}));
  EXPECT_EQ(CategoryList->At(1).BkColor, clBtnFace);
  EXPECT_EQ(SplitCommaText(CategoryMasks("Commercials")),
            (std::vector<std::string>{"K###", "A B", "P###"}));

  // Appending adds a copy of each saved category next to the ones already loaded, so each name
  // appears twice.
  ASSERT_TRUE(LoadCategoryInfo(ini, kCartMasksSection, true, msg)) << msg;  // no duplicate check
  EXPECT_EQ(Names(), (std::vector<std::string>{"Commercials", "Promos", "Commercials", "Promos"}));
}

TEST_F(CartMaskTest, LoadDefaultsAndFailures) {
  WriteBytes(ini, "[X]\r\nCount=2\r\nName0=Only Name\r\nColor1=clRed\r\n");
  std::string msg;
  ASSERT_TRUE(LoadCategoryInfo(ini, "X", false, msg));
  EXPECT_EQ(msg, "");
  ASSERT_EQ(Names(), (std::vector<std::string>{"Only Name", "Unknown"}));
  EXPECT_EQ(CategoryList->At(0), (CartCategory{"Only Name", clNavy, clBtnFace, "????"}));
  EXPECT_EQ(CategoryList->At(1).Color, clRed);

  // A bad colour fails the load with the conversion error; the list stays.
  WriteBytes(ini, "[X]\r\nCount=2\r\nName0=A\r\nName1=B\r\nBkColor1=Purplish\r\n");
  // One bad value fails the whole load and leaves the earlier list as it was. So the list is
  // replaced only after every entry has been read.
  EXPECT_FALSE(LoadCategoryInfo(ini, "X", false, msg));
  EXPECT_EQ(msg, "'Purplish' is not a valid integer value");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Only Name", "Unknown"}));

  CategoryList.reset();
  // Saving needs the global list; without it, the save fails with this message.
  EXPECT_FALSE(SaveCategoryInfo(ini, kCartMasksSection, msg));
  EXPECT_EQ(msg, "Unable to save data - storage module doesn't exist.");
}

// "Count" bounds nothing by itself: only the numbered categories the section
// holds are read, and a count that does not match them is reported.
TEST_F(CartMaskTest, CountThatDoesNotMatchReadsTheCategoriesThatExist) {
  struct Case {
    const char* what;
    std::string count;
    std::vector<std::string> names;
    std::string message;
  };
  // The number loaded is the smaller of Count and the numbered entries that exist. A Count of
  // 2000000000 still yields just the two. Masks1 comes before Name1 in the file, so key order in
  // the section does not matter.
  const std::vector<Case> cases = {
      {"matching", "2", {"A", "B"}, ""},
      {"too high", "3", {"A", "B"},
       "pLoadCategoryInfo: \"Count\" of section \"X\" is 3, but there are 2 numbered entries; 2 "
       "loaded."},
      {"far too high", "2000000000", {"A", "B"},
       "pLoadCategoryInfo: \"Count\" of section \"X\" is 2000000000, but there are 2 numbered "
       "entries; 2 loaded."},
      {"too low", "1", {"A"},
       "pLoadCategoryInfo: \"Count\" of section \"X\" is 1, but there are 2 numbered entries; 1 "
       "loaded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(ini, "[X]\r\nCount=" + c.count + "\r\nName0=A\r\nMasks1=B###\r\nName1=B\r\n");
    std::string msg;
    // The mismatch message is written even at detail level 0, with the "[Tolvane] " prefix.
    const std::string log =
        CaptureLog(0, [&] { ASSERT_TRUE(LoadCategoryInfo(ini, "X", false, msg)); });
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(msg, c.message);
    if (!c.message.empty()) {
      EXPECT_THAT(log, HasSubstr("[Tolvane] " + c.message));
    }
  }

  // The old mask sections of the first layout the same way.
  WriteBytes(ini,
             "[Masks]\r\nCount=2000000000\r\n0=Promos\r\n"
             "[PromosMask]\r\nCount=2000000000\r\n0=P###\r\n5=Q###\r\n");
  // Old numbered entries are read by the numbers present, so masks 0 and 5 are both taken despite
  // the gap and the huge Count.
  CategoryList->Clear();
  std::string msg;
  ASSERT_TRUE(ConvertCartMasks(ini, msg)) << msg;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Promos"}));
  EXPECT_EQ(CategoryMasks("Promos"), "P###,Q###");
}

// Saving an empty list removes every key of the section and leaves other sections alone. Loading
// that empty section then replaces the list with nothing.
TEST_F(CartMaskTest, EmptyListLeavesTheSectionEmpty) {
  WriteBytes(ini, "[Cart Masks]\r\nCount=1\r\nName0=A\r\n[Z]\r\nk=v\r\n");
  std::string msg;
  ASSERT_TRUE(SaveCategoryInfo(ini, kCartMasksSection, msg)) << msg;
  IniFile check(ini);
  EXPECT_TRUE(check.ReadSection(kCartMasksSection).empty());
  EXPECT_EQ(check.ReadString("Z", "k", ""), "v");
  Add("Left over", "????");
  ASSERT_TRUE(LoadCategoryInfo(ini, kCartMasksSection, false, msg));
  EXPECT_EQ(CategoryList->Count(), 0);  // replaced by nothing
}

TEST_F(CartMaskTest, LoadAndSaveEntries) {
  WriteBytes(ini, "[Cart Masks]\r\nCount=1\r\nName0=A\r\n");
  Add("Existing", "????");
  std::string msg;
  // At detail level 3, loading reports whether it replaces or appends, and load and save each log
  // their file and section.
  const std::string log = CaptureLog(3, [&] {
    LoadCategoryInfo(ini, kCartMasksSection, false, msg);
    LoadCategoryInfo(ini, kCartMasksSection, true, msg);
    SaveCategoryInfo(ini, kCartMasksSection, msg);
  });
  EXPECT_THAT(log, HasSubstr("[Tolvane] pLoadCategoryInfo: Replacing cart category information from " +
                             ini + ".\r\n"));
  EXPECT_THAT(log, HasSubstr("[Tolvane] pLoadCategoryInfo: Appending cart category information from " +
                             ini + ".\r\n"));
  EXPECT_THAT(log, HasSubstr("[Tolvane] Cart category info loaded from file: " + ini +
                             " Section: Cart Masks. [pLoadCategoryInfo]"));
  EXPECT_THAT(log, HasSubstr("[Tolvane] Cart category info saved. File: " + ini +
                             " Section: Cart Masks. [pSaveCategoryInfo]"));
}

// In the old layout, a numbered name list sits in [Masks], and each name has its own "<name>Mask"
// section of numbered masks. Conversion merges these into the current list, sorts it, saves it to
// Cart Masks and deletes the old sections, together with MaskTS and Tessovar.
TEST_F(CartMaskTest, OldLayoutConversion) {
  WriteBytes(ini,
             "[General]\r\nEventLogDetail=0\r\n"
             "[Masks]\r\nCount=2\r\n0=Promos\r\n1=Commercials\r\n"
             "[PromosMask]\r\nCount=1\r\n0=P###\r\n"
             "[CommercialsMask]\r\nCount=2\r\n0=K###\r\n1=C###\r\n"
             "[MaskTS]\r\nTS=1\r\n[Tessovar]\r\nX=1\r\n");
  Add("existing", "E###");
  EXPECT_TRUE(OldMasksExist(ini));
  std::string msg;
  std::string log = CaptureLog(0, [&] { ASSERT_TRUE(ConvertCartMasks(ini, msg)) << msg; });
  // Sorted by name, case of A-Z ignored; new categories navy on button face.
  ASSERT_EQ(Names(), (std::vector<std::string>{"Commercials", "existing", "Promos"}));
  EXPECT_EQ(CategoryMasks("Commercials"), "K###,C###");
  EXPECT_EQ(CategoryList->At(2).Color, clNavy);
  EXPECT_EQ(CategoryList->At(2).BkColor, clBtnFace);

  IniFile check(ini);
  for (const char* gone : {"Masks", "PromosMask", "CommercialsMask", "MaskTS", "Tessovar"}) {
    EXPECT_FALSE(check.SectionExists(gone)) << gone;
  }
  EXPECT_EQ(check.ReadString("General", "EventLogDetail", ""), "0");
  EXPECT_EQ(check.ReadString("Cart Masks", "Count", ""), "3");
  EXPECT_EQ(check.ReadString("Cart Masks", "Name2", ""), "Promos");
  EXPECT_EQ(check.ReadString("Cart Masks", "BkColor2", ""), "clBtnFace");
  EXPECT_FALSE(OldMasksExist(ini));

  for (const std::string& line :
       {"[Tolvane] Starting cart mask conversion. File: " + ini + ". [pConvertCartMasks]",
        std::string("[Tolvane] pConvertCartMasks : 2 old cart masks found."),
        std::string("[Tolvane] pConvertCartMasks : Category \"Promos\" added to dataset."),
        std::string("[Tolvane] pConvertCartMasks : Mask section Commercials deleted."),
        std::string("[Tolvane] pConvertCartMasks : Master section Masks deleted."),
        "[Tolvane] Convert cart mask conversion complete. File: " + ini + ". [pConvertCartMasks]"}) {
    EXPECT_THAT(log, HasSubstr(line));
  }
}

// The save inside the conversion fails on a name with a line break. The file stays byte-identical,
// the old sections remain, and the list keeps only its earlier category without the converted "A".
TEST_F(CartMaskTest, FailedConversionLosesNothing) {
  const std::string old = "[Masks]\r\nCount=1\r\n0=A\r\n[AMask]\r\nCount=1\r\n0=A###\r\n";
  WriteBytes(ini, old);
  Add("bad\r\nname", "E###");  // a name no settings line can hold
  std::string msg;
  EXPECT_FALSE(ConvertCartMasks(ini, msg));
  EXPECT_FALSE(msg.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"bad\r\nname"}));
  EXPECT_EQ(ReadBytes(ini), old);
  EXPECT_TRUE(OldMasksExist(ini));
}

// ---------------------------------------------------------------------------
// The cart filter

TEST_F(CartMaskTest, FilterEntriesAndChoiceAcrossReloads) {
  Add("Commercials", "K###,C###");
  Add("Promos", "P###");
  // Validation filters put kAllCartsEntry first. Choosing it gives no masks, so every row passes.
  CartFilter f(CartFilterKind::cfValidation, "Val1");
  f.LoadMaskCombo();
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{kAllCartsEntry, "Commercials", "Promos"}));
  EXPECT_EQ(f.Text(), kAllCartsEntry);
  EXPECT_TRUE(f.Masks().empty());
  EXPECT_TRUE(f.RowPasses("X999"));

  // Index 2 is Promos, because index 0 is the all-carts entry. A row with no cart still passes.
  f.SelectEntry(2);
  EXPECT_EQ(f.Masks(), (std::vector<std::string>{"P###"}));
  EXPECT_TRUE(f.RowPasses("P123"));
  EXPECT_FALSE(f.RowPasses("K123"));
  EXPECT_TRUE(f.RowPasses(""));

  // A reload selects the chosen category again by its name.
  f.LoadMaskCombo();  // the choice survives a reload
  EXPECT_EQ(f.Text(), "Promos");
  EXPECT_EQ(f.Masks(), (std::vector<std::string>{"P###"}));

  // The chosen category renamed: nothing chosen and every row passes, then
  // the next reload chooses "--- (All Carts) ---".
  CategoryList->At(1).Name = "Promotions";
  // The old choice names no category now, so nothing is selected and the masks are cleared rather
  // than kept.
  f.LoadMaskCombo();
  EXPECT_EQ(f.ItemIndex(), -1);
  EXPECT_TRUE(f.Masks().empty());
  EXPECT_TRUE(f.RowPasses("K123"));
  f.LoadMaskCombo();
  EXPECT_EQ(f.Text(), kAllCartsEntry);

  // Without categories only "--- (All Carts) ---" is offered.
  CategoryList->Clear();
  // The all-carts entry is offered even with an empty list, and it is selected.
  f.LoadMaskCombo();
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{kAllCartsEntry}));
  EXPECT_EQ(f.ItemIndex(), 0);
}

// This window kind lists only categories, with no all-carts entry. Each load selects the first
// category, whatever was chosen before.
TEST_F(CartMaskTest, LogEditorFilterAlwaysTakesTheFirstCategory) {
  Add("Commercials", "K###");
  Add("Promos", "P###");
  CartFilter f(CartFilterKind::cfLogEditorInventory, "LogEdit1");
  f.LoadMaskCombo();
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{"Commercials", "Promos"}));
  EXPECT_EQ(f.Text(), "Commercials");
  EXPECT_EQ(f.Masks(), (std::vector<std::string>{"K###"}));
  f.SelectEntry(1);
  f.LoadMaskCombo();
  EXPECT_EQ(f.Text(), "Commercials");
  CategoryList->Clear();
  f.LoadMaskCombo();
  EXPECT_TRUE(f.Entries().empty());
  EXPECT_TRUE(f.Masks().empty());
}

// Dropping the global list empties both the entries and the masks, so the filter lets every row
// through.
TEST_F(CartMaskTest, FilterWithoutCategoryList) {
  Add("Promos", "P###");
  CartFilter f(CartFilterKind::cfValidation, "Val1");
  f.LoadMaskCombo();
  f.SelectEntry(1);
  ASSERT_FALSE(f.Masks().empty());
  CategoryList.reset();
  f.LoadMaskCombo();
  EXPECT_TRUE(f.Entries().empty());
  EXPECT_TRUE(f.Masks().empty());  // no stale masks keep filtering
  EXPECT_TRUE(f.RowPasses("K123"));
}

// The diagnostic entries of each window kind: loading the list (with its
// first update) and choosing a category.
TEST_F(CartMaskTest, FilterEntriesPerWindowKind) {
  // Each window kind writes its own wording and tag placement. The item dialog writes only the
  // items line, and the log editor's items line ends in CRLF.
  Add("Promos", "P###");
  using K = CartFilterKind;
  struct Case {
    K kind;
    const char* window;
    std::vector<std::string> lines;
  } cases[] = {
      {K::cfValidation,
       "Val1",
       {"[pLoadMaskCombo] Val1 Cart mask combo box loaded.",
        "[pLoadMaskItems] Val1 Cart mask updated. [ --- (All Carts) --- ]",
        "[pLoadMaskItems] Val1 Cart mask updated. [ Promos ]"}},
      {K::cfReconcile,
       "Rec1",
       {"[Tolvane] Rec1 Cart mask combo box loaded. [pLoadMaskCombo]",
        "[Tolvane] Rec1 Cart mask updated to \"--- (All Carts) ---\" [pLoadMaskItems]",
        "[Tolvane] Rec1 Cart mask updated to \"Promos\" [pLoadMaskItems]"}},
      {K::cfAuditReport,
       "Adt1",
       {"[Tolvane] Adt1: Cart mask combo box loaded. [pLoadMaskCombo]",
        "[Tolvane] Adt1: Cart mask updated. [ --- (All Carts) --- ]",
        "[Tolvane] Adt1 Cart mask updated. [ Promos ]"}},
      {K::cfMultiDayAudit,
       "MD1",
       {"[LoadMaskCb] MD1 Cart mask combo box loaded.",
        "[LoadMaskIt] MD1 Cart mask updated. [ --- (All Carts) --- ]",
        "[LoadMaskIt] MD1 Cart mask updated. [ Promos ]"}},
      {K::cfLogEditorInventory,
       "LE1",
       {"[pLoadMaskCombo] LE1 Cart mask combo box loaded.",
        "[pLoadMaskItems] LE1 Cart mask items combo box loaded.\r\n"}},
      {K::cfItemDialog,
       "leSpotDlg",
       {"[LoadMaskIt] leSpotDlg Cart mask items combo box loaded.\r\n"}},
  };
  for (const Case& c : cases) {
    CartFilter f(c.kind, c.window);
    const std::string log = CaptureLog(3, [&] {
      f.LoadMaskCombo();
      // Choosing the last entry, Promos for kinds that offer all carts, produces the "updated"
      // line.
      f.SelectEntry(static_cast<int>(f.Entries().size()) - 1);
    });
    for (const std::string& line : c.lines) EXPECT_THAT(log, HasSubstr(line)) << c.window;
  }

  // Without the list: the missing-list texts.
  CategoryList.reset();
  struct Missing {
    K kind;
    std::string combo, items;
  } missing[] = {
      {K::cfValidation, "[pLoadMaskCombo] W Cart mask combo box not loaded. Dataset not assigned.",
       "[pLoadMaskItems] W Cart mask items combo box not loaded. Dataset not assigned."},
      {K::cfReconcile,
       "[Tolvane] W Cart mask combo box not loaded. Dataset not assigned. [pLoadMaskCombo]",
       "[Tolvane] W Cart mask items combo box not loaded. Dataset not assigned. [pLoadMaskItems]"},
      {K::cfAuditReport,
       "[Tolvane] W: Cart mask combo box not loaded. Dataset not assigned. [pLoadMaskCombo]",
       "[Tolvane] W: Cart mask items combo box not loaded. Dataset not assigned. [pLoadMaskItems]"},
  };
  for (const Missing& m : missing) {
    CartFilter f(m.kind, "W");
    const std::string log = CaptureLog(0, [&] {
      f.LoadMaskCombo();
      f.LoadMaskItems("Promos");
    });
    // The audit window writes its missing-list lines only at detail level 3. The other two kinds
    // write them at level 0 as well.
    if (m.kind == K::cfAuditReport) {  // level 3 even without the list
      EXPECT_THAT(log, Not(HasSubstr("not loaded")));
    } else {
      EXPECT_THAT(log, HasSubstr(m.combo));
      EXPECT_THAT(log, HasSubstr(m.items));
    }
    const std::string detailed = CaptureLog(3, [&] {
      f.LoadMaskCombo();
      f.LoadMaskItems("Promos");
    });
    EXPECT_THAT(detailed, HasSubstr(m.combo));
    EXPECT_THAT(detailed, HasSubstr(m.items));
  }
}

// Levels: at detail level 0 only the multi-day window's entries are written.
TEST_F(CartMaskTest, FilterEntryLevels) {
  // Of the six kinds, only the multi-day audit's combo line appears at level 0. No
  // "[pLoadMaskCombo]" or "[Tolvane] W" line does.
  Add("Promos", "P###");
  const std::string log = CaptureLog(0, [&] {
    for (CartFilterKind kind :
         {CartFilterKind::cfValidation, CartFilterKind::cfReconcile,
          CartFilterKind::cfAuditReport, CartFilterKind::cfMultiDayAudit,
          CartFilterKind::cfLogEditorInventory, CartFilterKind::cfItemDialog}) {
      CartFilter f(kind, "W");
      f.LoadMaskCombo();
    }
  });
  EXPECT_THAT(log, HasSubstr("[LoadMaskCb] W Cart mask combo box loaded."));
  EXPECT_THAT(log, Not(HasSubstr("[pLoadMaskCombo]")));
  EXPECT_THAT(log, Not(HasSubstr("[LoadMaskIt] W Cart mask items")));
  EXPECT_THAT(log, Not(HasSubstr("[Tolvane] W")));
}

}  // namespace
}  // namespace tolvane
