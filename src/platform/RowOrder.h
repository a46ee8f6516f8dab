// The order in which a report view shows its rows: the indexes of the rows it
// shows, in view order, and for a grouped view the runs of rows that share a
// group key. The reports' cores build it; the report windows, their printouts
// and their saved files only follow it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvane {

// One key of a view's sort: a column of the report and its direction. A view
// sorts by its keys in turn (the first decides, the next ones break ties).
struct SortKey {
  int Column = -1;
  bool Descending = false;

  bool operator==(const SortKey&) const = default;
};
using SortKeys = std::vector<SortKey>;

// A run of shown rows with the same group key: positions First ..
// First + Count - 1 of RowOrder::Shown.
struct RowGroup {
  std::string Key;
  int First = 0;
  int Count = 0;

  bool operator==(const RowGroup&) const = default;
};

struct RowOrder {
  std::vector<int> Shown;        // row indexes, in the order the view shows them
  std::vector<RowGroup> Groups;  // empty: the view is not grouped
};

// The keys after the user clicked the heading of `column`. A plain click
// sorts by that column alone (ascending; descending when it was already the
// first key ascending). With `addKey` (shift-click) the column is added as the
// last key, or its direction turns when it is a key already. `viewSort` is
// the view's own first key (Column -1: none), which stands for `current`
// while the user has not sorted.
SortKeys SortKeysAfterClick(const SortKeys& current, int column, bool addKey,
                            const SortKey& viewSort);

// The runs of equal keys along `shown` (the rows are ordered by their group
// key already, so every key makes one run).
std::vector<RowGroup> GroupRuns(const std::vector<int>& shown,
                                const std::function<std::string(int row)>& keyOf);

// The second header line of a printed report:
// "[ " + view title + " View - Sorted on " + sort caption (+ " (Descending)") + " ]".
std::string ReportViewLine(const std::string& viewTitle, const std::string& sortCaption,
                           bool descending);
// The third: "Cart Filter: " + the chosen cart filter entry.
std::string ReportCartFilterLine(const std::string& entry);

}  // namespace tolvane
