/*
 * Keeps a table's records as heap-owned DataRecord objects in one vector and converts their
 * variant slots to text, Boolean or integer through the GeneralValue functions. Sorting and search
 * work on those conversions: SortBy reorders the owning pointers in place and records which column
 * it sorted by, and FindValue compares each record's slot text. The locale sorts and
 * CompareTextLocale build an ICU collator from the user's default locale on each call.
 * DataTableSource holds a table pointer that may be null, rejects records and columns out of
 * range, and sets its modified flag only when a change reaches the table.
 */
#include "settings/DataTable.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/sortkey.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "platform/Text.h"

namespace tolvane {

std::string GeneralValueText(const DataValue& value) {
  // The case numbers are the variant's alternative indexes (1 text, 2 integer, 3 Boolean, 4
  // number); reordering DataValue's alternatives would silently change every switch here.
  switch (value.index()) {
    case 1:
      return std::get<std::string>(value);
    case 2:
      return std::to_string(std::get<long long>(value));
    case 3:
      return std::get<bool>(value) ? "True" : "False";
    case 4: {
      char buf[64];
      // std::to_chars without a format gives the shortest text that reads back to the same double
      // (0.1 gives "0.1", 1e20 gives "1e+20"); 64 bytes holds any such result.
      auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
      return std::string(buf, res.ptr);
    }
    default:
      return {};
  }
}

bool GeneralValueBool(const DataValue& value) {
  switch (value.index()) {
    case 1: {
      const std::string& s = std::get<std::string>(value);
      // The same rule as IniStrToBool in the settings file, so a text slot reads the same as the
      // key it came from.
      return SameText(s, "TRUE") || SameText(s, "YES") || s == "1";
    }
    case 2:
      return std::get<long long>(value) != 0;
    case 3:
      return std::get<bool>(value);
    case 4:
      return std::get<double>(value) != 0.0;
    default:
      return false;
  }
}

long long GeneralValueInt(const DataValue& value) {
  switch (value.index()) {
    case 1: {
      long long v = 0;
      // Blanks around the number are trimmed first, so " 42 " gives 42; a text that TryStrToInt
      // rejects gives 0.
      return TryStrToInt(Trim(std::get<std::string>(value)), v) ? v : 0;
    }
    case 2:
      return std::get<long long>(value);
    case 3:
      return std::get<bool>(value) ? 1 : 0;
    case 4: {
      const double d = std::get<double>(value);
      // Casting a double outside the long long range is undefined, so it is checked first; NaN
      // fails both comparisons and gives 0. The bound stays below 2^63 (about 9.223e18). In range
      // the cast truncates toward zero: 3.9 gives 3, -3.9 gives -3.
      if (!(d > -9.2e18 && d < 9.2e18)) return 0;
      return static_cast<long long>(d);
    }
    default:
      return 0;
  }
}

DataRecord::DataRecord() = default;
DataRecord::~DataRecord() = default;

std::string DataRecord::Text(int column) const {
  if (column < 0 || column >= kGeneralValueCount) return {};
  return GeneralValueText(Values[column]);
}

bool DataRecord::Bool(int column) const {
  if (column < 0 || column >= kGeneralValueCount) return false;
  return GeneralValueBool(Values[column]);
}

DataTable::DataTable() = default;

DataTable::~DataTable() { Clear(); }

std::unique_ptr<DataRecord> DataTable::NewRecord(
    const std::vector<DataValue>& values) {
  auto rec = std::make_unique<DataRecord>();
  // Values past the sixteenth are dropped; slots with no value stay empty (monostate).
  const std::size_t n = std::min<std::size_t>(values.size(), kGeneralValueCount);
  for (std::size_t i = 0; i < n; ++i) rec->Values[i] = values[i];
  rec->Owner = this;
  // Every record gets its own empty details table, freed with the record because both are held by
  // unique_ptr.
  rec->Details = std::make_unique<DataTable>();
  return rec;
}

int DataTable::AddRecord(const std::vector<DataValue>& values) {
  records_.push_back(NewRecord(values));
  sorted_ = false;
  return Count() - 1;
}

void DataTable::InsertRecord(int index, const std::vector<DataValue>& values) {
  // Out-of-range indexes are clamped rather than rejected: -5 inserts at the front, Count()+3
  // appends.
  index = std::clamp(index, 0, Count());
  records_.insert(records_.begin() + index, NewRecord(values));
  sorted_ = false;
}

void DataTable::DeleteRecord(int index) {
  if (index < 0 || index >= Count()) return;
  // Erasing the owning pointer frees the record and its Details table.
  records_.erase(records_.begin() + index);
}

void DataTable::Clear() {
  while (!records_.empty()) records_.pop_back();
}

DataRecord& DataTable::GetRecord(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TGeneralDataSet::GetRecord");
  return *records_[static_cast<std::size_t>(index)];
}

const DataRecord& DataTable::GetRecord(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("TGeneralDataSet::GetRecord");
  return *records_[static_cast<std::size_t>(index)];
}

namespace {

// The user's collation locale. ICU reports a C/POSIX environment as
// en_US_POSIX, whose collation orders all capitals before all small letters;
// that is no user's choice, so it collates as the root locale instead.
icu::Locale CollationLocale() {
  icu::Locale loc = icu::Locale::getDefault();
  // An environment that gives no language at all is also collated as root.
  if (std::strcmp(loc.getVariant(), "POSIX") == 0 || std::strlen(loc.getLanguage()) == 0) {
    return icu::Locale::getRoot();
  }
  return loc;
}

std::unique_ptr<icu::Collator> NewCollator() {
  UErrorCode status = U_ZERO_ERROR;
  // Falls back to the root collator when the user's locale yields none; a null result means
  // neither could be made.
  std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !coll) {
    status = U_ZERO_ERROR;
    coll.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) coll.reset();
  }
  // SECONDARY strength compares accents but not case: "a" equals "A", while "a" and "á" differ.
  if (coll) coll->setStrength(icu::Collator::SECONDARY);
  return coll;
}

icu::UnicodeString ToUnicode(std::string_view cp1252) {
  // Table texts are Windows-1252, so they pass through UTF-8 before ICU can read them.
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

}  // namespace

int CompareTextLocale(std::string_view a, std::string_view b) {
  // Without a collator, or when the comparison fails, the result falls back to CompareText.
  auto coll = NewCollator();
  if (!coll) return CompareText(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = coll->compare(ToUnicode(a), ToUnicode(b), status);
  if (U_FAILURE(status)) return CompareText(a, b);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool DataTable::SortBy(int column, int mode) {
  using Ptr = std::unique_ptr<DataRecord>;
  const std::size_t col = static_cast<std::size_t>(column);
  switch (mode) {
    case 0:
      if (column != 0 && column != 1) return false;
      // stable_sort keeps records with equal keys in their current order, so sorting by one column
      // after another keeps the earlier order inside ties.
      std::stable_sort(records_.begin(), records_.end(), [col](const Ptr& a, const Ptr& b) {
        return CompareText(GeneralValueText(a->Values[col]), GeneralValueText(b->Values[col])) < 0;
      });
      break;
    case 1: {
      if (column != 0 && column != 1) return false;
      auto coll = NewCollator();
      // When no collator can be made, the call returns false before any record is moved.
      if (!coll) return false;
      // One sort key per record, then a plain byte comparison of the keys.
      std::vector<std::pair<std::string, Ptr>> keyed;
      keyed.reserve(records_.size());
      for (Ptr& rec : records_) {
        const icu::UnicodeString u = ToUnicode(GeneralValueText(rec->Values[col]));
        // The first getSortKey call, with no buffer, returns the key's length; the second fills a
        // buffer of exactly that size. Byte order of the keys equals the collator's own order, so
        // each text is converted only once rather than at every comparison.
        std::string key(static_cast<std::size_t>(coll->getSortKey(u, nullptr, 0)), '\0');
        coll->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        keyed.emplace_back(std::move(key), std::move(rec));
      }
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      // The records were moved out of records_ into keyed; this moves them back in sorted order
      // into the same number of slots.
      for (std::size_t i = 0; i < keyed.size(); ++i) records_[i] = std::move(keyed[i].second);
      break;
    }
    case 2:
      if (column != 0) return false;
      std::stable_sort(records_.begin(), records_.end(), [](const Ptr& a, const Ptr& b) {
        // Greater-than gives largest first; a slot that is no number (an empty slot, or a text
        // GeneralValueInt rejects) sorts as 0.
        return GeneralValueInt(a->Values[0]) > GeneralValueInt(b->Values[0]);
      });
      break;
    default:
      return false;
  }
  // The sorted flag and column change only after a sort has been done; every rejected mode or
  // column returns before reaching them.
  sorted_ = true;
  sortedColumn_ = column;
  return true;
}

int DataTable::FindValue(std::string_view text, bool contains, bool backwards, int start,
                               int column) const {
  if (column < 0 || column >= kGeneralValueCount) return -1;
  const int step = backwards ? -1 : 1;
  // A start outside 0..Count()-1 ends the loop at once and returns -1.
  for (int i = start; i >= 0 && i < Count(); i += step) {
    const std::string value = records_[static_cast<std::size_t>(i)]->Text(column);
    if (contains ? ContainsText(value, text) : StartsWithText(value, text)) return i;
  }
  return -1;
}

int DataTableSource::RecordCount() const { return data_ ? data_->Count() : 0; }

DataValue DataTableSource::GetValue(int record, int column) const {
  if (!data_ || record < 0 || record >= data_->Count() || column < 0 ||
      column >= kGeneralValueCount) {
    // An empty DataValue (monostate) stands for any cell outside the table or when there is no
    // table.
    return {};
  }
  return data_->GetRecord(record).Values[static_cast<std::size_t>(column)];
}

void DataTableSource::SetValue(int record, int column, const DataValue& value) {
  if (!data_ || record < 0 || record >= data_->Count() || column < 0 ||
      column >= kGeneralValueCount) {
    return;
  }
  data_->GetRecord(record).Values[static_cast<std::size_t>(column)] = value;
  // Modified is set only after the value has been stored; rejected calls leave the flag as it was.
  modified_ = true;
}

int DataTableSource::AppendRecord() {
  if (!data_) return -1;
  modified_ = true;
  // The new record has all sixteen slots empty.
  return data_->AddRecord(std::vector<DataValue>{});
}

void DataTableSource::InsertRecord(int index) {
  if (!data_) return;
  data_->InsertRecord(index, {});
  modified_ = true;
}

void DataTableSource::DeleteRecord(int index) {
  if (!data_ || index < 0 || index >= data_->Count()) return;
  data_->DeleteRecord(index);
  modified_ = true;
}

}  // namespace tolvane
