// The time rules of log editing. The automation system plays the log in
// order: non-audio items (blank lines, directives, log notes, program titles)
// carry distinct, increasing minutes; spots ('C' records: spots and open
// avails) take the minute of the item before them and are numbered by
// seconds. These functions give the bounds an operation must respect and the
// renumbering of the spots after a change. Times are seconds since midnight.
#pragma once

#include <string>

#include "files/StationLog.h"

namespace tolvane {

// Where a new item goes relative to the current row r: before it (insert),
// in its place (edit), or after the last record (append, r the last record).
enum EditMode : int { emInsert = 0, emEdit = 1, emAppend = 2 };

inline constexpr int kNoEarlierItem = -60;  // no non-audio item before
inline constexpr int kNoLaterItem = 86399;  // no non-audio item after (23:59:59)
inline constexpr int kLastMinute = 86340;   // 23:59

// True for 'C' records (spots and open avails).
bool IsSpotRecord(const LogRecord& rec);
// True for the items that count as audio in the hour totals: spots, open
// avails and play cart directives.
bool IsAudioItem(const LogRecord& rec);

// The time of the item before row r: a spot's "hhmm:ss", any other item's
// "hhmm" with 00 seconds; 0 for r <= 1; -1 when that time is not valid.
int PrevItemTime(const LogRecords& recs, int r);
// The minute of the nearest non-audio item before row r (insert, edit); for
// append (r the last record) the minute of record r itself. kNoEarlierItem
// when there is none. A time that is not a valid time of day (an item pushed
// past 23:59) counts as 23:59: nothing can go after it.
int PrevNonAudioTime(const LogRecords& recs, int r, EditMode mode);
// The minute of record r itself when inserting before a non-audio item, else
// of the nearest non-audio item after r; kNoLaterItem when there is none or
// r is beyond the last record. A time that is not valid counts as none.
int NextNonAudioTime(const LogRecords& recs, int r, EditMode mode);
// False when an item inserted before row r would have to go before midnight
// (the next non-audio item is at 00:00); true for a log without items.
bool CanInsertAt(const LogRecords& recs, int r);
int NextMinute(int t);  // 0 for kNoEarlierItem, else t + 60
int PrevMinute(int t);  // 23:59 for kNoLaterItem, else t - 60

// The refusal of an insert before a non-audio item at 00:00.
inline constexpr const char* kMidnightMessage =
    "You cannot insert an item before Midnight. [00:00]";

// Writes `secs` into a spot's LogTime ("hhmm") and SpotSeq (":ss"). Spots
// never pass 23:59:59: later seconds stay in 23:59 and count on from :00.
void SetSpotTime(LogRecord& rec, int secs);
// "hh:mm" of a time in seconds ("" for a negative time).
std::string MinuteText(int secs);

// Renumbers the spots after index `a` one second apart from `v` (the first
// gets v + 1). Returns the index of the first record after them that is not
// a spot when the last spot's time reached or passed that record's minute
// (the times must then be repaired), else -1.
int RenumberSpotsAfter(LogRecords& recs, int a, int v);

}  // namespace tolvane
