// An ordered in-memory table of records of up to 16 values (stations, cart
// categories), with its sorts and search, and the adapter through which a
// grid shows and edits it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvane {

// One value slot: empty, text (Windows-1252), integer, Boolean or number.
using DataValue = std::variant<std::monostate, std::string, long long, bool, double>;

inline constexpr int kGeneralValueCount = 16;

// The value as text: texts as they are, integers in decimal, Booleans
// "True"/"False", numbers in their shortest exact form, empty as "".
std::string GeneralValueText(const DataValue& value);
// The value as a Boolean: Booleans as they are, integers non-zero, texts by
// the settings file's rule ("TRUE"/"YES" without case, or "1").
bool GeneralValueBool(const DataValue& value);
// The value as an integer: integers as they are, Booleans 0/1, numbers
// truncated, texts when they are a whole decimal number; otherwise 0.
long long GeneralValueInt(const DataValue& value);

class DataTable;

struct DataRecord {
  std::array<DataValue, kGeneralValueCount> Values;
  DataTable* Owner = nullptr;
  // Child set created with the record and freed with it (category masks).
  std::unique_ptr<DataTable> Details;

  DataRecord();
  ~DataRecord();
  // Text of value slot `column`; "" outside 0..15.
  std::string Text(int column) const;
  bool Bool(int column) const;
};

class DataTable {
 public:
  DataTable();
  ~DataTable();
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;

  // Copies up to 16 values into a new record appended at the end; returns its
  // index. Clears the sorted flag.
  int AddRecord(const std::vector<DataValue>& values);
  int AddRecord(std::initializer_list<DataValue> values) {
    return AddRecord(std::vector<DataValue>(values));
  }
  // The same, inserted before `index` (clamped to 0..Count).
  void InsertRecord(int index, const std::vector<DataValue>& values);
  // Deletes the record with its details; an index outside the list is ignored.
  void DeleteRecord(int index);
  // Deletes every record, last first.
  void Clear();

  int Count() const { return static_cast<int>(records_.size()); }
  // The record at `index` (0..Count-1; checked, throws std::out_of_range).
  DataRecord& GetRecord(int index);
  const DataRecord& GetRecord(int index) const;

  // Mode 0: the column's text, ordinal, case of A-Z ignored (columns 0 and 1).
  // Mode 1: the column's text in the user's locale, case ignored (columns 0
  // and 1). Mode 2: column 0 as integers, largest first. False (and the list
  // unchanged) for any other mode or column.
  bool SortBy(int column, int mode);
  bool Sorted() const { return sorted_; }
  int SortedColumn() const { return sortedColumn_; }

  // Walks from `start` towards the end (or towards 0 when `backwards`) and
  // returns the first record whose column text contains `text` (`contains`)
  // or begins with it, case ignored; -1 when none.
  int FindValue(std::string_view text, bool contains, bool backwards, int start,
                int column) const;

 private:
  std::vector<std::unique_ptr<DataRecord>> records_;
  bool sorted_ = false;
  int sortedColumn_ = -1;

  std::unique_ptr<DataRecord> NewRecord(const std::vector<DataValue>& values);
};

// Compares two Windows-1252 texts in the user's locale with case ignored:
// <0, 0, >0. (A C/POSIX environment locale collates as the root locale.)
int CompareTextLocale(std::string_view a, std::string_view b);

// The adapter between a grid and a data set: grid columns are value slots.
class DataTableSource {
 public:
  explicit DataTableSource(DataTable* data) : data_(data) {}
  int RecordCount() const;
  DataValue GetValue(int record, int column) const;
  void SetValue(int record, int column, const DataValue& value);
  int AppendRecord();
  void InsertRecord(int index);
  void DeleteRecord(int index);
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  DataTable* Data() const { return data_; }

 private:
  DataTable* data_;
  bool modified_ = false;
};

}  // namespace tolvane
