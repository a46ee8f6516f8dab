// The time rules of log editing.
#include "logeditor/LogTimeRules.h"

#include <algorithm>

#include "platform/Text.h"

namespace tolvane {

using namespace logfield;

namespace {

// The kinds that bound spot times; spots and play cart directives are not among them, so they
// never act as a bound.
const LogRecordKinds kNonAudio{rkBlank, rkDirective, rkLogNote, rkProgTitle};

// Reads only the first four LogTime characters as "hhmm"; a negative result means the time is not
// valid.
int MinuteOf(const LogRecord& rec) {
  return StationLog::LogTimeToSecs(std::string_view(rec.LogTime, 4), "hhmm");
}

// A previous non-audio minute; one that is not a valid time is past 23:59.
int PrevMinuteOf(const LogRecord& rec) {
  const int t = MinuteOf(rec);
  return t < 0 ? kLastMinute : t;
}

int NextMinuteOf(const LogRecord& rec) {
  const int t = MinuteOf(rec);
  return t < 0 ? kNoLaterItem : t;
}

}  // namespace

bool IsSpotRecord(const LogRecord& rec) { return UpperChar(rec.RecType) == 'C'; }

bool IsAudioItem(const LogRecord& rec) {
  if (IsSpotRecord(rec)) return true;
  return UpperChar(rec.RecType) == 'D' && UpperChar(rec.Data[0]) == 'P' &&
         UpperChar(rec.Data[1]) == 'C';
}

int PrevItemTime(const LogRecords& recs, int r) {
  // Row 1 has only the header before it, so it gets 0.
  if (r <= 1 || r - 1 >= static_cast<int>(recs.size())) return 0;
  const LogRecord& prev = recs[static_cast<std::size_t>(r - 1)];
  if (IsSpotRecord(prev)) {
    // A spot's time joins LogTime with its ":ss" SpotSeq, e.g. "1205" + ":30" gives 12:05:30,
    // 43530 seconds.
    const std::string text = LogRecTime(prev) + DataField(prev, kSpotSeq);
    return StationLog::LogTimeToSecs(text, "hhmm:ss");
  }
  return MinuteOf(prev);
}

int PrevNonAudioTime(const LogRecords& recs, int r, EditMode mode) {
  const int count = static_cast<int>(recs.size());
  if (r <= 0) return kNoEarlierItem;
  // In append mode the bound is record r itself when r is the last record or any non-spot item.
  if (mode == emAppend) {
    if (r == count - 1) return PrevMinuteOf(recs[static_cast<std::size_t>(r)]);
    if (r < count && !IsSpotRecord(recs[static_cast<std::size_t>(r)])) {
      return PrevMinuteOf(recs[static_cast<std::size_t>(r)]);
    }
  }
  // Scans back from the row before r (clamped to the last record) down to row 1, skipping the
  // header.
  for (int i = std::min(r, count) - 1; i >= 1; --i) {
    const LogRecord& rec = recs[static_cast<std::size_t>(i)];
    if (kNonAudio.Contains(StationLog::GetRecKind(rec))) return PrevMinuteOf(rec);
  }
  return kNoEarlierItem;
}

int NextNonAudioTime(const LogRecords& recs, int r, EditMode mode) {
  const int count = static_cast<int>(recs.size());
  if (r < 0 || r >= count) return kNoLaterItem;
  const LogRecord& rec = recs[static_cast<std::size_t>(r)];
  // Inserting before a non-audio item makes that item itself the next bound.
  if (mode == emInsert && !IsSpotRecord(rec)) return NextMinuteOf(rec);
  StationLog log;
  int found = -1;
  if (!log.FindRecKindIn(recs, kNonAudio, found, r, 0)) return kNoLaterItem;
  return NextMinuteOf(recs[static_cast<std::size_t>(found)]);
}

bool CanInsertAt(const LogRecords& recs, int r) {
  if (recs.size() <= 1) return true;
  // A next non-audio item at 0 seconds (00:00) leaves no minute before it.
  return NextNonAudioTime(recs, r, emInsert) != 0;
}

int NextMinute(int t) { return t == kNoEarlierItem ? 0 : t + 60; }
int PrevMinute(int t) { return t == kNoLaterItem ? kLastMinute : t - 60; }

void SetSpotTime(LogRecord& rec, int secs) {
  if (secs < 0) secs = 0;
  // Worked example: 86405 gives 86340 + 65 % 60 = 86345, written 23:59:05.
  if (secs > kNoLaterItem) secs = kLastMinute + (secs - kLastMinute) % 60;
  SetLogRecTime(rec, StationLog::SecsToLogTime(secs, "hhmm"));
  SetDataField(rec, kSpotSeq, ":" + StationLog::SecsToLogTime(secs % 60, "ss"));
}

std::string MinuteText(int secs) {
  return secs < 0 ? std::string() : StationLog::SecsToLogTime(secs, "hh:mm");
}

int RenumberSpotsAfter(LogRecords& recs, int a, int v) {
  const int count = static_cast<int>(recs.size());
  int i = v;
  int k = a + 1;
  // The spots from a + 1 get v + 1, v + 2, and so on, stopping at the first non-spot or the end.
  for (; k < count && IsSpotRecord(recs[static_cast<std::size_t>(k)]); ++k) {
    ++i;
    SetSpotTime(recs[static_cast<std::size_t>(k)], i);
  }
  // With no non-spot record after the spots, there is nothing they can reach.
  if (k >= count) return -1;
  // The last spot's time as written (spots never pass 23:59:59).
  int last = i;
  // This folds the time the same way SetSpotTime does, so the comparison uses the time actually
  // written.
  if (last > kNoLaterItem) last = kLastMinute + (last - kLastMinute) % 60;
  const int next = MinuteOf(recs[static_cast<std::size_t>(k)]);
  // Example: a last spot at 12:05:59 against a next item at 12:05 returns k. A next minute that is
  // not valid (-1) always returns k.
  return last >= next ? k : -1;
}

}  // namespace tolvane
