// Searches and jumps of the log editor.
#include "logeditor/LogSearch.h"

#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {
namespace {

bool ValidType(int type) { return type == kSearchCart || type == kSearchDescription; }

// A successful search records the hit in the shared LastFound, so "Find Again" in any window
// continues from it. A miss leaves LastFound unchanged and Found at -1.
SearchOutcome Search(LogSearchState& s, const LogRecords& recs, int start,
                     const std::string& text) {
  SearchOutcome o;
  o.ClearStatus = true;
  StationLog log;
  int found = -1;
  if (log.FindText(recs, s.Type, found, start, text)) {
    s.LastFound = found;
    o.Found = found;
  } else {
    o.StatusText = "\"" + text + "\" not found.";
    o.Beep = true;
  }
  return o;
}

}  // namespace

LogSearchState& SharedLogSearch() {
  static LogSearchState state;
  return state;
}

int SearchTextLimit(int type) { return type == kSearchDescription ? 25 : 4; }

ItemCheck ConfirmSearchDialog(LogSearchState& s) {
  // The confirmed text is taken before the checks run, so an OK that fails a check still replaces
  // what "Find Again" will search for.
  s.Confirmed = s.FieldText;
  ItemCheck c;
  if (!ValidType(s.Type)) {
    c.Ok = false;
    c.Message = InfoMessage("You must select a search type.");
    c.Focus = ItemField::Type;
  } else if (s.FieldText.empty()) {
    c.Ok = false;
    c.Message = InfoMessage("You must enter search text.");
    c.Focus = ItemField::Description;
  }
  return c;
}

bool SearchEnterCloses(const LogSearchState& s) { return !s.FieldText.empty(); }

SearchOutcome FindInLog(LogSearchState& s, const LogRecords& recs) {
  if (!ValidType(s.Type)) {
    SearchOutcome o;
    o.ClearStatus = true;
    o.Message = WarningMessage("Invalid search type selected.");
    return o;
  }
  // The search starts at record 1, after the header, using the trimmed field text. FindAgain
  // instead uses Confirmed as it was typed, without trimming.
  return Search(s, recs, 1, Trim(s.FieldText));
}

SearchOutcome FindAgain(LogSearchState& s, const LogRecords& recs) {
  SearchOutcome o;
  if (!ValidType(s.Type)) {
    o.Message = WarningMessage("Invalid search type.");
    return o;
  }
  // An empty field returns an empty outcome with nothing to do and no status change, even though
  // the text searched below is Confirmed rather than FieldText.
  if (s.FieldText.empty()) return o;
  // LastFound starts at 0, so "Find Again" before any hit starts at record 1.
  return Search(s, recs, s.LastFound + 1, s.Confirmed);
}

int JumpToTime(const LogRecords& recs, int secs) {
  StationLog log;
  int found = -1;
  return log.FindTime(recs, secs, found) ? found : -1;
}

int GotoRecKind(const LogRecords& recs, LogRecordKind kind, int row, bool backward) {
  StationLog log;
  int found = -1;
  // The direction is passed to FindRecKind as 1 for backward and 0 for forward.
  return log.FindRecKind(recs, kind, found, row, backward ? 1 : 0) ? found : -1;
}

int GotoHour(const LogRecords& recs, int hour, const std::string& windowName) {
  // The scan starts at index 0 and takes the first record whose first two time characters are
  // digits forming `hour`; for example, "14" matches hour 14.
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const char* t = recs[i].LogTime;
    if (t[0] >= '0' && t[0] <= '9' && t[1] >= '0' && t[1] <= '9' &&
        (t[0] - '0') * 10 + (t[1] - '0') == hour) {
      return static_cast<int>(i);
    }
  }
  WriteLogEntry("pGotoHour", windowName + " Jump to hour: [ " + std::to_string(hour) + " ]", 2);
  return -1;
}

void ReadSearchSettings(CustomIniFile& ini, LogSearchState& s) {
  const int type = ReadInt(ini, keys::SearchType);
  // A stored type that is neither cart nor description is read back as kSearchNone.
  s.Type = ValidType(type) ? type : kSearchNone;
  s.FieldText = ReadStr(ini, keys::SearchString);
}

bool WriteSearchSettings(CustomIniFile& ini, const LogSearchState& s) {
  // The confirmed text is saved rather than the field's current text; an invalid type is written
  // as kSearchNone.
  const bool a = WriteInt(ini, keys::SearchType, ValidType(s.Type) ? s.Type : kSearchNone);
  const bool b = WriteStr(ini, keys::SearchString, s.Confirmed);
  return a && b;
}

}  // namespace tolvane
