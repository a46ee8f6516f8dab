// The automation system's cart inventory ("CMINV??.DAT"): a headerless file
// of 55-byte binary records, loaded into the caller's record array, sorted,
// looked up by cart and asked whether a cart is valid on a date. The file is
// only ever read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Progress.h"

namespace tolvane {

inline constexpr std::size_t kInvRecSize = 55;

// One inventory record, byte for byte as in the file. Texts hold their
// characters up to the first zero byte (a text that fills its field has no
// zero); the integers hold host values (the file stores them little-endian).
#pragma pack(push, 1)
struct InventoryRecord {
  char Cart[9];          // cart number
  char Description[25];  // description
  char LogLength[5];     // length as the log writes it, MMMSS
  int32_t Length;        // recorded length, hundredths of a second
  int32_t AuxMark;       // auxiliary (segue) mark, hundredths of a second
  int32_t BegDate;       // first valid day, seconds since 1970-01-01
  int32_t EndDate;       // last valid day, seconds since 1970-01-01
};
#pragma pack(pop)
static_assert(sizeof(InventoryRecord) == kInvRecSize, "inventory record must be 55 bytes");
static_assert(offsetof(InventoryRecord, Length) == 39 && offsetof(InventoryRecord, AuxMark) == 43 &&
                  offsetof(InventoryRecord, BegDate) == 47 && offsetof(InventoryRecord, EndDate) == 51,
              "inventory record layout");

// An all-zero record.
InventoryRecord EmptyInvRec();
// The record from its 55 file bytes, and back.
InventoryRecord InvRecFromBytes(const unsigned char* bytes);
void InvRecToBytes(const InventoryRecord& rec, unsigned char* bytes);

// Texts of a record's fields (up to the first zero byte).
std::string InvCart(const InventoryRecord& rec);
std::string InvDescription(const InventoryRecord& rec);
std::string InvLogLength(const InventoryRecord& rec);

using InventoryRecords = std::vector<InventoryRecord>;

enum class InventorySort : int { isCart = 0, isDesc = 1, isBegDate = 2, isEndDate = 3 };

class CartInventory {
 public:
  CartInventory() = default;

  // "2.03 12/08/2012"; assigning has no effect.
  std::string Version() const;
  void SetVersion(const std::string&) {}

  // The order the array was last sorted into; isCart after every load.
  // Assigning has no effect: only SortInventory changes it.
  InventorySort CurrentSortOrder() const { return sortOrder_; }
  void SetCurrentSortOrder(InventorySort) {}

  ProgressBeginEvent OnLoadBegin;
  ProgressEvent OnLoadProgress;
  ProgressEndEvent OnLoadEnd;
  // Published for symmetry; nothing calls them, the inventory is never written.
  ProgressBeginEvent OnSaveBegin;
  ProgressEvent OnSaveProgress;
  ProgressEndEvent OnSaveEnd;

  // Loads every whole 55-byte record of the file, in the file's order; bytes
  // after the last whole record are ignored. A file that cannot be opened or
  // is shorter than one record gives false, calls no callback and leaves
  // `recs` as it was. A read error part way gives false with the records read
  // so far (the rest zero); a file too big for the memory gives false with an
  // empty array. `pumpEvents` is accepted for the window callers; the core
  // has no events to pump.
  bool LoadInventory(InventoryRecords& recs, const std::string& fileName, bool pumpEvents = false);
  // Why the last LoadInventory failed, in the system's words where it has
  // them; empty after a success.
  const std::string& LastError() const { return lastError_; }
  // What the file of the last LoadInventory looked like when it was opened
  // for the load, before its first record was read (a change made while or
  // after it was read is a change to this stamp). All zero when it could not
  // be opened.
  const FileStamp& LoadedStamp() const { return loadedStamp_; }
  // Replaces the array with one all-zero record.
  bool ClearInventory(InventoryRecords& recs);
  // Stable ascending sort by the order's keys, texts compared case-insensitively.
  // With keepTrack, returns the new index of the record that was at
  // `trackIndex` (-1 when that index was out of range); otherwise -1.
  int SortInventory(InventoryRecords& recs, InventorySort order, int trackIndex, bool keepTrack);

  // Binary search in cart order (carts compared upper-cased, ordinal): the
  // index of a record with exactly that cart, or -1. "****" is never found.
  int FindCart(const InventoryRecords& recs, const std::string& cart) const;
  // First record, in array order, whose cart contains `text` (case-insensitive).
  int FindCartContaining(const InventoryRecords& recs, const std::string& text) const;

  // True when Beg Date <= date <= End Date, by whole days (stored fields).
  bool IsValidOnDate(int32_t begDateField, int32_t endDateField, DateTime date) const;
  // True when begin <= date <= end, by whole days (day numbers).
  bool IsValidOnDate(DateTime date, DateTime endDay, DateTime beginDay) const;

  // Day number of a date field: (d - 28800) div 86400 + 25569, truncating
  // toward zero.
  static int InvDay(int32_t dateField);
  // The day as a short date with a four-digit year ("mm/dd/yyyy").
  static std::string InvDayText(int32_t dateField);
  // mm:ss.ss of a length in hundredths; with round, whole seconds (halves to even).
  static std::string InvLengthText(int32_t hundredths, bool round);
  // mmss of a length in hundredths (seconds rounded, halves to even).
  static std::string InvLengthMMSS(int32_t hundredths, bool round);
  // Whole seconds: h div 100, or h/100 rounded (halves to even) with round.
  static int InvLengthSecs(int32_t hundredths, bool round);

 private:
  InventorySort sortOrder_ = InventorySort::isCart;
  std::string lastError_;
  FileStamp loadedStamp_;
};

}  // namespace tolvane
