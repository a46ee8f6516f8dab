#include "files/CartInventory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>

#include "platform/ByteIO.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

constexpr int kBlockRecords = 50;
// Records reserved up front at most; a larger file grows the array as it loads.
constexpr long long kMaxReservedRecords = 100000;

// Hundredths of a second split into whole minutes (toward zero) and the
// remaining hundredths of seconds.
struct MinSec {
  long long Minutes;
  long long Hundredths;
};

MinSec SplitLength(int32_t h) {
  long long v = h;
  long long m = v / 6000;  // trunc(h/100/60)
  return {m, v - m * 6000};
}

// Whole seconds of `hundredths`, halves to even or away from zero.
long long RoundSeconds(long long hundredths, bool halfToEven) {
  long long q = hundredths / 100;
  long long r = hundredths % 100;  // same sign as hundredths
  long long ar = r < 0 ? -r : r;
  long long step = hundredths < 0 ? -1 : 1;
  if (ar > 50) return q + step;
  if (ar < 50) return q;
  if (!halfToEven) return q + step;
  return (q % 2 == 0) ? q : q + step;
}

// Rounded seconds that reach a whole minute are carried into the minutes, so
// 59.6 s shows as 01:00 and never as 00:60.
void CarryMinute(long long& minutes, long long& seconds) {
  if (seconds >= 60) {
    minutes += seconds / 60;
    seconds %= 60;
  } else if (seconds <= -60) {
    minutes -= (-seconds) / 60;
    seconds = -((-seconds) % 60);
  }
}

std::string TwoDigits(long long v) {
  // Delphi "00": at least two digits, a minus sign before them.
  // (Appended to a string of its own: GCC 12 at -O3 warns falsely on a
  // literal + string.)
  std::string out;
  if (v < 0) out.push_back('-');
  out.append(PadLeftTo(std::to_string(v < 0 ? -v : v), 2, false, '0'));
  return out;
}

int CompareInt(long long a, long long b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

InventoryRecord EmptyInvRec() {
  InventoryRecord rec;
  std::memset(&rec, 0, sizeof rec);
  return rec;
}

InventoryRecord InvRecFromBytes(const unsigned char* b) {
  InventoryRecord rec = EmptyInvRec();
  std::memcpy(rec.Cart, b + 0, sizeof rec.Cart);
  std::memcpy(rec.Description, b + 9, sizeof rec.Description);
  std::memcpy(rec.LogLength, b + 34, sizeof rec.LogLength);
  rec.Length = ReadLE32(b + 39);
  rec.AuxMark = ReadLE32(b + 43);
  rec.BegDate = ReadLE32(b + 47);
  rec.EndDate = ReadLE32(b + 51);
  return rec;
}

void InvRecToBytes(const InventoryRecord& rec, unsigned char* b) {
  std::memcpy(b + 0, rec.Cart, sizeof rec.Cart);
  std::memcpy(b + 9, rec.Description, sizeof rec.Description);
  std::memcpy(b + 34, rec.LogLength, sizeof rec.LogLength);
  WriteLE32(b + 39, rec.Length);
  WriteLE32(b + 43, rec.AuxMark);
  WriteLE32(b + 47, rec.BegDate);
  WriteLE32(b + 51, rec.EndDate);
}

std::string InvCart(const InventoryRecord& rec) { return FieldText(rec.Cart, sizeof rec.Cart); }
std::string InvDescription(const InventoryRecord& rec) {
  return FieldText(rec.Description, sizeof rec.Description);
}
std::string InvLogLength(const InventoryRecord& rec) {
  return FieldText(rec.LogLength, sizeof rec.LogLength);
}

std::string CartInventory::Version() const { return "2.03 12/08/2012"; }

bool CartInventory::LoadInventory(InventoryRecords& recs, const std::string& fileName,
                                    bool /*pumpEvents*/) {
  lastError_.clear();
  loadedStamp_ = FileStamp{};
  ReadOnlyFile file;
  std::string error;
  if (!file.Open(fileName, error)) {
    lastError_ = error;
    return false;
  }
  loadedStamp_ = file.Stamp();
  // The size is taken once: records appended while loading are not read.
  long long size = file.Size(error);
  if (size < static_cast<long long>(kInvRecSize)) {
    lastError_ = size < 0 ? error : "shorter than one 55-byte record";
    return false;
  }

  const long long count = size / static_cast<long long>(kInvRecSize);
  recs.clear();
  recs.shrink_to_fit();
  if (OnLoadBegin) OnLoadBegin(this, 0, false, fileName);

  bool ok = true;
  try {
    // The array grows as records are read; only a capped part is reserved
    // up front, so a huge or sparse file does not take the memory of its
    // size before anything is read.
    recs.reserve(static_cast<std::size_t>(std::min(count, kMaxReservedRecords)));
    std::vector<unsigned char> block(kBlockRecords * kInvRecSize);
    long long stored = 0;
    while (stored < count) {
      long long want = std::min<long long>(kBlockRecords, count - stored);
      std::size_t bytes = static_cast<std::size_t>(want) * kInvRecSize;
      long long got = file.Read(block.data(), bytes, error);
      if (got != static_cast<long long>(bytes)) {
        // A read error or a file that shrank: keep the whole records read,
        // the rest of the array zero.
        const long long whole = got > 0 ? got / static_cast<long long>(kInvRecSize) : 0;
        for (long long i = 0; i < whole; ++i)
          recs.push_back(InvRecFromBytes(block.data() + i * kInvRecSize));
        lastError_ = got < 0 ? error : "the file was shortened while it was read";
        recs.resize(static_cast<std::size_t>(count), EmptyInvRec());
        ok = false;
        break;
      }
      for (long long i = 0; i < want; ++i)
        recs.push_back(InvRecFromBytes(block.data() + i * kInvRecSize));
      stored += want;
      if (OnLoadProgress) OnLoadProgress(this, static_cast<int>(stored * 100 / count));
    }
  } catch (const std::bad_alloc&) {
    // More records than the memory holds: nothing half-loaded is kept.
    InventoryRecords().swap(recs);
    lastError_ = "not enough memory to load the file";
    ok = false;
  }

  file.Close();
  if (OnLoadEnd) OnLoadEnd(this, 100, ok);
  sortOrder_ = InventorySort::isCart;
  return ok;
}

bool CartInventory::ClearInventory(InventoryRecords& recs) {
  recs.assign(1, EmptyInvRec());
  return true;
}

int CartInventory::SortInventory(InventoryRecords& recs, InventorySort order, int trackIndex,
                                   bool keepTrack) {
  // The records are sorted through a permutation so the tracked record itself
  // is followed (two carts may share their first characters).
  struct Key {
    std::string Cart, Desc;
    int Beg, End;
  };
  std::vector<Key> keys;
  keys.reserve(recs.size());
  for (const InventoryRecord& r : recs)
    keys.push_back({InvCart(r), InvDescription(r), InvDay(r.BegDate), InvDay(r.EndDate)});

  auto cmp = [&](std::size_t ia, std::size_t ib) {
    const Key& a = keys[ia];
    const Key& b = keys[ib];
    int c = 0;
    switch (order) {
      case InventorySort::isCart:
        c = CompareText(a.Cart, b.Cart);
        if (c == 0) c = CompareText(a.Desc, b.Desc);
        break;
      case InventorySort::isDesc:
        c = CompareText(a.Desc, b.Desc);
        if (c == 0) c = CompareText(a.Cart, b.Cart);
        break;
      case InventorySort::isBegDate:
        c = CompareInt(a.Beg, b.Beg);
        if (c == 0) c = CompareInt(a.End, b.End);
        if (c == 0) c = CompareText(a.Cart, b.Cart);
        break;
      case InventorySort::isEndDate:
        c = CompareInt(a.End, b.End);
        if (c == 0) c = CompareInt(a.Beg, b.Beg);
        if (c == 0) c = CompareText(a.Cart, b.Cart);
        break;
    }
    return c < 0;
  };

  std::vector<std::size_t> perm(recs.size());
  std::iota(perm.begin(), perm.end(), std::size_t{0});
  std::stable_sort(perm.begin(), perm.end(), cmp);

  InventoryRecords sorted;
  sorted.reserve(recs.size());
  int newIndex = -1;
  for (std::size_t i = 0; i < perm.size(); ++i) {
    sorted.push_back(recs[perm[i]]);
    if (keepTrack && trackIndex >= 0 && perm[i] == static_cast<std::size_t>(trackIndex))
      newIndex = static_cast<int>(i);
  }
  recs.swap(sorted);
  sortOrder_ = order;
  return keepTrack ? newIndex : -1;
}

int CartInventory::FindCart(const InventoryRecords& recs, const std::string& cart) const {
  if (cart == "****" || recs.empty()) return -1;
  const int count = static_cast<int>(recs.size());
  auto cmpAt = [&](int i) { return CompareText(cart, InvCart(recs[static_cast<std::size_t>(i)])); };

  int c = cmpAt(count - 1);
  if (c > 0) return -1;
  if (c == 0) return count - 1;
  c = cmpAt(0);
  if (c == 0) return 0;
  if (c < 0) return -1;

  int lo = 0, hi = count - 1;
  for (;;) {
    int mid = (lo + hi) / 2;
    if (mid == lo) {
      for (int i = lo; i <= hi; ++i)
        if (cmpAt(i) == 0) return i;
      return -1;
    }
    c = cmpAt(mid);
    if (c == 0) return mid;
    if (c < 0)
      hi = mid;
    else
      lo = mid;
  }
}

int CartInventory::FindCartContaining(const InventoryRecords& recs, const std::string& text) const {
  for (std::size_t i = 0; i < recs.size(); ++i)
    if (ContainsText(InvCart(recs[i]), text)) return static_cast<int>(i);
  return -1;
}

bool CartInventory::IsValidOnDate(int32_t begDateField, int32_t endDateField,
                                    DateTime date) const {
  long long d = DateOf(date);
  return InvDay(begDateField) <= d && d <= InvDay(endDateField);
}

bool CartInventory::IsValidOnDate(DateTime date, DateTime endDay, DateTime beginDay) const {
  long long d = DateOf(date);
  return DateOf(beginDay) <= d && d <= DateOf(endDay);
}

int CartInventory::InvDay(int32_t dateField) {
  long long d = dateField;
  return static_cast<int>((d - 28800) / 86400 + kUnixDateDelta);
}

std::string CartInventory::InvDayText(int32_t dateField) {
  return FormatDateTime(DefaultFormatSettings().ShortDateFormat,
                        static_cast<DateTime>(InvDay(dateField)));
}

std::string CartInventory::InvLengthText(int32_t hundredths, bool round) {
  MinSec ms = SplitLength(hundredths);
  long long minutes = ms.Minutes;
  long long secHundredths = ms.Hundredths;
  if (round) {
    long long secs = RoundSeconds(secHundredths, true);
    CarryMinute(minutes, secs);
    secHundredths = secs * 100;
  }
  bool negative = secHundredths < 0;
  long long a = negative ? -secHundredths : secHundredths;
  std::string secText = PadLeftTo(std::to_string(a / 100), 2, false, '0') + "." +
                        PadLeftTo(std::to_string(a % 100), 2, false, '0');
  return TwoDigits(minutes) + ":" + (negative ? "-" : "") + secText;
}

std::string CartInventory::InvLengthMMSS(int32_t hundredths, bool round) {
  MinSec ms = SplitLength(hundredths);
  long long minutes = ms.Minutes;
  // Without the round flag the seconds are rounded as the "00" picture does
  // (halves away from zero); with it, halves go to even.
  long long secs = RoundSeconds(ms.Hundredths, round);
  CarryMinute(minutes, secs);
  return TwoDigits(minutes) + TwoDigits(secs);
}

int CartInventory::InvLengthSecs(int32_t hundredths, bool round) {
  if (!round) return hundredths / 100;
  return static_cast<int>(RoundSeconds(hundredths, true));
}

}  // namespace tolvane
