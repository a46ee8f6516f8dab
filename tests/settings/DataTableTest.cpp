// The in-memory table of stations and categories: records, sorts, search and
// the grid adapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/DataTable.h"

namespace tolvane {
namespace {

// Collects the text of one column from every record, in table order.
std::vector<std::string> Column(const DataTable& set, int column) {
  std::vector<std::string> out;
  for (int i = 0; i < set.Count(); ++i) out.push_back(set.GetRecord(i).Text(column));
  return out;
}

// Rebuilds the table with one record per text. Each record is sized column + 1, so the text lands
// in that column and the earlier columns hold empty values.
void Fill(DataTable& set, int column, const std::vector<std::string>& texts) {
  set.Clear();
  for (const std::string& t : texts) {
    std::vector<DataValue> v(static_cast<std::size_t>(column + 1));
    v[static_cast<std::size_t>(column)] = t;
    set.AddRecord(v);
  }
}

// AddRecord returns the new index and keeps 16 values, so Text(15) is the last one. Each record
// knows its owner and carries a nested Details table, which is present even when empty.
TEST(GeneralDataSet, RecordsValuesAndDetails) {
  DataTable set;
  std::vector<DataValue> seventeen;
  for (int i = 0; i < 17; ++i) seventeen.emplace_back(static_cast<long long>(i));
  EXPECT_EQ(set.AddRecord(seventeen), 0);  // the 17th value is not kept
  EXPECT_EQ(set.AddRecord({std::string("B"), true, 2.5, DataValue{}}), 1);
  set.InsertRecord(1, {std::string("inserted")});
  ASSERT_EQ(set.Count(), 3);

  const DataRecord& first = set.GetRecord(0);
  EXPECT_EQ(first.Text(15), "15");
  EXPECT_EQ(first.Owner, &set);
  ASSERT_NE(first.Details, nullptr);
  EXPECT_EQ(first.Details->Count(), 0);
  EXPECT_EQ(set.GetRecord(1).Text(0), "inserted");

  // Values read back as text: True for a bool and 2.5 for a double. An empty value, or an index
  // past the record such as 99, gives an empty string.
  const DataRecord& b = set.GetRecord(2);
  EXPECT_EQ(b.Text(1), "True");
  EXPECT_TRUE(b.Bool(1));
  EXPECT_EQ(b.Text(2), "2.5");
  EXPECT_EQ(b.Text(3), "");
  EXPECT_FALSE(b.Bool(3));
  EXPECT_EQ(b.Text(99), "");

  // The detail record added to B moves with B when the inserted record before it is deleted. An
  // index outside the list is ignored by DeleteRecord but makes GetRecord throw.
  set.GetRecord(2).Details->AddRecord({std::string("mask")});
  set.DeleteRecord(1);
  set.DeleteRecord(7);  // outside the list: ignored
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.GetRecord(1).Details->Count(), 1);
  EXPECT_THROW(set.GetRecord(2), std::out_of_range);
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
}

// True, yes and 1 read as true, while on, -1 and the empty text read as false, matching the
// settings file's boolean cases.
TEST(GeneralDataSet, BooleanTextsReadAsTheSettingsFileReadsThem) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"True", true}, {"yes", true}, {"1", true},  {"False", false},
                        {"0", false},   {"on", false}, {"-1", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralValueBool(DataValue{std::string(c.text)}), c.expected) << c.text;
  }
}

TEST(GeneralDataSet, SortModes) {
  struct Case {
    int column;
    int mode;
    std::vector<std::string> input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Mode 0: ordinal, case of A-Z ignored; '_' (0x5F) comes after the letters
      // and an accented capital (0xC9) after 'Z'.
      {1, 0, {"b", "_x", "A", "\xC9" "a", "B2", "Eb"}, {"A", "b", "B2", "Eb", "_x", "\xC9" "a"}},
      // Mode 1: the user's collation, case ignored: punctuation first, accents
      // a secondary difference.
      {1, 1, {"b", "_x", "A", "\xC9" "a", "B2", "Eb"}, {"_x", "A", "b", "B2", "\xC9" "a", "Eb"}},
      {1, 1, {"ABD AM", "abc FM"}, {"abc FM", "ABD AM"}},
      {0, 0, {"wxyz", "WXAA"}, {"WXAA", "wxyz"}},
      // Mode 2: column 0 as integers, largest first.
      {0, 2, {"9", "100", "10", "x", "-3"}, {"100", "10", "9", "x", "-3"}},
  };
  // In mode 2 the non-number x lands between 9 and -3. In the second mode-1 case, abc FM comes
  // before ABD AM because case is ignored.
  for (const Case& c : cases) {
    DataTable set;
    Fill(set, c.column, c.input);
    EXPECT_FALSE(set.Sorted());
    ASSERT_TRUE(set.SortBy(c.column, c.mode)) << c.mode;
    EXPECT_EQ(Column(set, c.column), c.expected) << "mode " << c.mode;
    EXPECT_TRUE(set.Sorted());
    EXPECT_EQ(set.SortedColumn(), c.column);
    set.AddRecord({std::string("z")});
    EXPECT_FALSE(set.Sorted());  // any change clears the flag
  }
}

// Text modes accept columns 0 and 1, and mode 2 accepts only column 0. A refused sort leaves both
// the order and the Sorted flag as they were.
TEST(GeneralDataSet, SortRejectsOtherModesAndColumns) {
  DataTable set;
  Fill(set, 2, {"b", "a"});
  const std::pair<int, int> rejected[] = {{2, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 0}};
  for (const auto& [column, mode] : rejected) {
    EXPECT_FALSE(set.SortBy(column, mode)) << column << "/" << mode;
  }
  EXPECT_FALSE(set.Sorted());
  EXPECT_EQ(Column(set, 2), (std::vector<std::string>{"b", "a"}));
}

// FindValue(text, contains, backwards, start, column) matches a prefix without case, or any
// substring when contains is set, beginning at start itself. Searching forward from 2, wxyz skips
// KABC and finds wxyz-2 at 3; searching backward from 2, wx skips KABC and finds WXYZ FM at 1. A
// start outside the list gives -1.
TEST(GeneralDataSet, FindValue) {
  DataTable set;
  Fill(set, 1, {"WXAA AM", "WXYZ FM", "KABC", "wxyz-2"});
  struct Case {
    const char* text;
    bool contains;
    bool backwards;
    int start;
    int expected;
  };
  const Case cases[] = {
      {"wx", false, false, 0, 0},  {"wx", false, false, 1, 1}, {"wxyz", false, false, 2, 3},
      {"wx", false, true, 3, 3},   {"wx", false, true, 2, 1},  {"FM", false, false, 0, -1},
      {"fm", true, false, 0, 1},   {"abc", true, true, 3, 2},  {"abc", true, true, 1, -1},
      {"wx", false, false, 9, -1}, {"wx", false, true, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set.FindValue(c.text, c.contains, c.backwards, c.start, 1), c.expected)
        << c.text << " contains=" << c.contains << " back=" << c.backwards << " from " << c.start;
  }
  // Column 16 lies past the 16 kept values, so nothing matches.
  EXPECT_EQ(set.FindValue("wx", false, false, 0, 16), -1);
}

// The grid adapter sets Modified on every append, insert, value change and delete, and
// SetModified(false) clears it. A value set on a missing record changes nothing and leaves the
// flag clear. Inserting at 0 moves the existing record to index 1.
TEST(GeneralDataSet, UserDataSourceMarksEveryChange) {
  DataTable set;
  DataTableSource source(&set);
  EXPECT_FALSE(source.Modified());
  EXPECT_EQ(source.AppendRecord(), 0);
  EXPECT_TRUE(source.Modified());
  source.SetModified(false);
  source.SetValue(0, 1, std::string("KABC"));
  EXPECT_TRUE(source.Modified());
  EXPECT_EQ(GeneralValueText(source.GetValue(0, 1)), "KABC");
  source.SetModified(false);
  source.InsertRecord(0);
  EXPECT_TRUE(source.Modified());
  EXPECT_EQ(source.RecordCount(), 2);
  EXPECT_EQ(GeneralValueText(source.GetValue(1, 1)), "KABC");
  source.SetModified(false);
  source.SetValue(5, 1, std::string("x"));  // no such record
  EXPECT_FALSE(source.Modified());
  source.DeleteRecord(0);
  EXPECT_TRUE(source.Modified());
  EXPECT_EQ(source.RecordCount(), 1);
}

}  // namespace
}  // namespace tolvane
