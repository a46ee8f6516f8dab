// Searching the log and jumping to a time, an hour, the next or previous
// directive or open avail. Only the current row moves; the log never changes.
// The search state (type, text, last hit) is one per process, shared by every
// editor window: "Find Again" in one window continues after the hit found in
// another.
#pragma once

#include <optional>
#include <string>

#include "files/StationLog.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogItems.h"

namespace tolvane {

class CustomIniFile;

inline constexpr int kSearchNone = -1;
inline constexpr int kSearchCart = 0;         // "Cart Number"
inline constexpr int kSearchDescription = 1;  // "Description"

struct LogSearchState {
  int Type = kSearchCart;  // kSearchNone when no type is chosen
  std::string FieldText;   // the dialog's "Text to Find"
  std::string Confirmed;   // the text when the dialog was last closed with OK
  int LastFound = 0;       // record index of the last hit in any window
};

// The process-wide state.
LogSearchState& SharedLogSearch();

// The text field's length limit: 4 for "Cart Number", 25 for "Description".
int SearchTextLimit(int type);
// The dialog's "&OK": takes the confirmed text from the field, then checks
// (no type chosen; empty text). Not Ok: show the message, keep the dialog
// open with the focus on the type (ItemField::Type) or the text
// (ItemField::Description).
ItemCheck ConfirmSearchDialog(LogSearchState& s);
// Enter in the text field closes the dialog only when the field has text.
bool SearchEnterCloses(const LogSearchState& s);

// What a search did: the hit (make it current) or nothing.
struct SearchOutcome {
  int Found = -1;
  bool ClearStatus = false;              // clear the first status panel first
  std::string StatusText;                // then show this there ("\"X\" not found.")
  bool Beep = false;                     // the system's exclamation sound
  std::optional<EditorMessage> Message;  // a warning box instead
};
// "Find" after the dialog was closed with OK: from the first item, the field
// text trimmed.
SearchOutcome FindInLog(LogSearchState& s, const LogRecords& recs);
// "Find Again": after the last hit, the confirmed text as it was typed.
SearchOutcome FindAgain(LogSearchState& s, const LogRecords& recs);

// The first item whose time is valid and at least `secs`; -1 when none.
int JumpToTime(const LogRecords& recs, int secs);
// The next (or previous) directive or open avail from `row`; -1 when none.
int GotoRecKind(const LogRecords& recs, LogRecordKind kind, int row, bool backward);
// The first record whose hour is `hour`; -1 (and a level-2 entry) when none.
int GotoHour(const LogRecords& recs, int hour, const std::string& windowName);

// The "LogSearchDlg" settings: read when an editor window is shown (type and
// field text), written when it stores its settings (type, -1 when none, and
// the confirmed text).
void ReadSearchSettings(CustomIniFile& ini, LogSearchState& s);
bool WriteSearchSettings(CustomIniFile& ini, const LogSearchState& s);

}  // namespace tolvane
