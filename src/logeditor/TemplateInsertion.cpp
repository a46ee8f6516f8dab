// Inserting a log template into the open log.
#include "logeditor/TemplateInsertion.h"

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItems.h"
#include "platform/Text.h"

namespace tolvane {
namespace {

constexpr const char* kRoutine = "pInsertLogTemplate";

void Entry(const LogEditor& ed, const std::string& text) {
  WriteLogEntry(kRoutine, ed.WindowName() + text, 0);
}

int TimeOf(const LogRecord& r) {
  return StationLog::LogTimeToSecs(std::string_view(r.LogTime, 4), "hhmm");
}

// A time of 24:00 or later keeps its full hour count ("2415").
std::string ShiftedTimeText(int secs) {
  if (secs < 0) secs = 0;
  return StrFormat("%02d%02d", secs / 3600 % 100, secs % 3600 / 60);
}

// "hh:mm" with a sign for a negative offset.
std::string OffsetText(int secs) {
  const int a = secs < 0 ? -secs : secs;
  return (secs < 0 ? "-" : "") + StrFormat("%02d:%02d", a / 3600, a % 3600 / 60);
}

}  // namespace

TemplatePlan PlanTemplateInsert(const LogEditor& ed, int row) {
  TemplatePlan p;
  if (row < 1 || row > ed.Count() - 1) {
    p.Refusal = InfoMessage(kTemplateNoRow);
    return p;
  }
  p.AskInsertOrAppend = row == ed.Count() - 1;
  return p;
}

std::optional<EditorMessage> CheckTemplateMode(const LogEditor& ed, EditMode mode) {
  if (mode != emAppend || !ed.HasItems()) return std::nullopt;
  const LogRecord& last = ed.Records().back();
  // A last item already pushed past 23:59 leaves no more room than one at 23:59.
  if (LogRecTime(last) == "2359" || TimeOf(last) < 0) return WarningMessage(kTemplateBeyond2359);
  return std::nullopt;
}

int TemplateStartTime(const LogRecords& recs, int row, EditMode mode) {
  return PrevNonAudioTime(recs, row, mode) + 60;
}

TemplateLoad LoadTemplate(LogEditor& ed, int row, EditMode mode, const std::string& file) {
  TemplateLoad t;
  const int e = TemplateStartTime(ed.Records(), row, mode);
  Entry(ed, " Template insert start. Index: " + std::to_string(row) +
                " Insert Start Time: " + ShiftedTimeText(e).insert(2, ":") + ".");
  std::optional<EditorMessage> msg;
  if (!LoadLogFile(ed, file, t.Records, false, msg)) {
    if (msg) t.Messages.push_back(*msg);
    const std::string text = "Unable to open log template " + file + " - template insert aborted.";
    Entry(ed, " " + text);
    t.Messages.push_back(WarningMessage(text));
    t.Records.clear();
    return t;
  }
  Entry(ed, " Template record count: " + std::to_string(t.Records.size()));
  t.Ok = true;
  return t;
}

int ItemsPastMidnight(const LogRecords& recs) {
  int n = 0;
  for (std::size_t i = 1; i < recs.size(); ++i) {
    if (TimeOf(recs[i]) < 0) ++n;
  }
  return n;
}

TemplateOutcome InsertLogTemplate(LogEditor& ed, int row, EditMode mode, const LogRecords& tmpl,
                                  const AskYesNo& discard) {
  TemplateOutcome out;
  const int n = static_cast<int>(tmpl.size()) - 1;
  if (n <= 0) {
    out.Messages.push_back(InfoMessage("The log template holds no items to insert."));
    Entry(ed, " Template holds no items. Process complete.");
    return out;
  }
  const int count = ed.Count();
  if (mode == emInsert ? row < 1 || row > count - 1 : !ed.HasItems()) {
    out.Messages.push_back(InfoMessage(kTemplateNoRow));
    return out;
  }
  if (auto refusal = CheckTemplateMode(ed, mode)) {
    out.Messages.push_back(*refusal);
    return out;
  }
  const std::string name = mode == emAppend ? "Append Log Template" : "Insert Log Template";
  out.Changed = ed.Change(name, [&](LogRecords& recs) {
    StationLog& log = ed.Document();
    const int e = TemplateStartTime(recs, row, mode);

    // Move the template in time: its first item lands on e (a template whose
    // first item is later moves earlier). An item without a valid time takes
    // the time of the item before it.
    int f = e;
    for (int k = 1; k <= n; ++k) {
      const int t = TimeOf(tmpl[static_cast<std::size_t>(k)]);
      if (t >= 0) {
        f = t;
        break;
      }
    }
    const int offset = e - f;
    Entry(ed, " Template time adjust offset: " + OffsetText(offset));
    LogRecords block(tmpl.begin() + 1, tmpl.end());
    int prev = e;
    for (LogRecord& r : block) {
      const int t = TimeOf(r);
      int shifted = t >= 0 ? t + offset : prev;
      if (shifted < 0) shifted = 0;
      SetLogRecTime(r, ShiftedTimeText(shifted));
      prev = shifted;
      if (shifted > kNoLaterItem) out.Overflowed = true;
    }
    const int g = prev;

    if (mode == emInsert) {
      recs.insert(recs.begin() + row, block.begin(), block.end());
      // Push back what the template reaches: the next non-audio item goes
      // one minute after the template's last minute, and everything after
      // it keeps its spacing.
      int h = -1;
      if (log.FindTime(recs, g, h)) {
        const int l = NextNonAudioTime(recs, h + 1, emInsert);
        if (g >= l) {
          const int d = g - l + 60;
          for (std::size_t i = static_cast<std::size_t>(h) + 1; i < recs.size(); ++i) {
            const int t = TimeOf(recs[i]);
            if (t >= 0) SetLogRecTime(recs[i], ShiftedTimeText(t + d));
          }
        }
      }
    } else {
      recs.insert(recs.end(), block.begin(), block.end());
    }
    out.Inserted = n;

    // Items beyond 23:59.
    auto deleteAt = [&](int i) {
      const std::string what = DescribeItem(recs[static_cast<std::size_t>(i)]);
      std::string msg;
      if (log.DeleteAt(recs, i, msg)) {
        ++out.Deleted;
        Entry(ed, " Record deleted. [" + what + "]");
      } else {
        Entry(ed, " Unable to delete record. Idx: " + std::to_string(i) + " Msg: " + msg);
      }
    };
    bool asked = false;
    if (out.Overflowed) {
      asked = true;
      if (discard && discard(kTemplateDiscardQuestion)) {
        int first = -1;
        for (int i = std::max(row, 1); i < static_cast<int>(recs.size()); ++i) {
          if (TimeOf(recs[static_cast<std::size_t>(i)]) < 0) {
            first = i;
            break;
          }
        }
        if (first > 0) {
          for (int i = static_cast<int>(recs.size()) - 1; i >= first; --i) deleteAt(i);
        }
      } else {
        asked = false;
      }
    } else if (recs.size() > 1 && TimeOf(recs.back()) < 0) {
      asked = discard && discard(kTemplateDiscardQuestion);
      if (asked) {
        while (recs.size() > 1 && TimeOf(recs.back()) < 0)
          deleteAt(static_cast<int>(recs.size()) - 1);
      }
    }
    if (asked) Entry(ed, " Deleted record count: " + std::to_string(out.Deleted) + ".");
    // The spots keep their sequence seconds from the template and the load
    // directives their block totals: both are brought up to date when the
    // log is next opened.
  }, true);
  Entry(ed, " Process complete.");
  return out;
}

}  // namespace tolvane
