// "Insert Log Template": every item of a log template file goes into the open
// log, before the current item or after the last one. Only the items' times
// change: the template moves so that its first item lands one minute after
// the log's previous non-audio item; the log's later items are pushed back
// when the template reaches them; whatever ends up beyond 23:59 may be
// discarded. The whole insertion is one undoable command; it renumbers no
// spot and recomputes no block total.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/StationLog.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogTimeRules.h"

namespace tolvane {

inline constexpr const char* kTemplateNoRow =
    "You must select an insertion point for the template.";
inline constexpr const char* kTemplateAppendCaption = "Template Insert/Append";
inline constexpr const char* kTemplateAppendText =
    "Choose whether you'd like to INSERT the template BEFORE this last item, or whether you'd like "
    "to APPEND the template to the end of the log.";
inline constexpr const char* kTemplateBeyond2359 = "You cannot append template items beyond 23:59";
inline constexpr const char* kTemplateDiscardQuestion =
    "There are records at the end of the log that are invalid.\r\nThey have a log time of greater "
    "than 23:59:59.\r\n\r\nDiscard these log items?";
inline constexpr const char* kTemplateOpenTitle = "Select Log Template";
inline constexpr const char* kTemplateBusyTitle = "Processing Template";
inline constexpr const char* kTemplateBusyText = "...Please Wait...";

// Where the template can go from the current row: a refusal (no item row),
// or at the last row the question whether to insert before it or append.
struct TemplatePlan {
  std::optional<EditorMessage> Refusal;
  bool AskInsertOrAppend = false;
};
TemplatePlan PlanTemplateInsert(const LogEditor& ed, int row);
// Appending after a last item at 23:59 (or past it) is refused.
std::optional<EditorMessage> CheckTemplateMode(const LogEditor& ed, EditMode mode);
// The time the template's first item gets (seconds, 86400 or more when the
// previous non-audio item is at 23:59).
int TemplateStartTime(const LogRecords& recs, int row, EditMode mode);

// Loads the template file for an insertion at `row` (writes the start and
// record count entries). Not Ok: the messages say why (the log is unchanged).
struct TemplateLoad {
  bool Ok = false;
  LogRecords Records;
  std::vector<EditorMessage> Messages;
};
TemplateLoad LoadTemplate(LogEditor& ed, int row, EditMode mode, const std::string& file);

// Answers a Yes/No question (true for Yes).
using AskYesNo = std::function<bool(const std::string& question)>;

struct TemplateOutcome {
  bool Changed = false;
  int Inserted = 0;         // template items put in
  int Deleted = 0;          // items discarded beyond 23:59
  bool Overflowed = false;  // the template itself ran past 23:59
  std::vector<EditorMessage> Messages;
};

// Inserts the items of `tmpl` (its record 0, the header, is not copied)
// before `row` (emInsert) or after the last record (emAppend). `discard` is
// asked kTemplateDiscardQuestion when items end up beyond 23:59. Only the
// items' times change: the inserted spots keep their sequence seconds from
// the template, nothing is renumbered and the load directives' block totals
// stay as they were (the next open of the log brings both up to date).
TemplateOutcome InsertLogTemplate(LogEditor& ed, int row, EditMode mode, const LogRecords& tmpl,
                                  const AskYesNo& discard);

// The number of items (records after the header) whose time is not a valid
// time of day: items pushed or moved past 23:59.
int ItemsPastMidnight(const LogRecords& recs);

}  // namespace tolvane
