/*
 * Builds the group runs of a view's shown rows, works out the sort keys after a heading click and
 * formats two printed header lines. Each function uses only its arguments; no state is shared.
 */
#include "platform/RowOrder.h"

namespace tolvane {

std::vector<RowGroup> GroupRuns(const std::vector<int>& shown,
                                const std::function<std::string(int row)>& keyOf) {
  std::vector<RowGroup> groups;
  for (int pos = 0; pos < static_cast<int>(shown.size()); ++pos) {
    std::string key = keyOf(shown[static_cast<std::size_t>(pos)]);
    // Only neighbours are compared: keys A, A, B, A give (A,0,2), (B,2,1), (A,3,1).
    if (groups.empty() || groups.back().Key != key) {
      groups.push_back(RowGroup{std::move(key), pos, 0});
    }
    ++groups.back().Count;
  }
  return groups;
}

SortKeys SortKeysAfterClick(const SortKeys& current, int column, bool addKey,
                            const SortKey& viewSort) {
  SortKeys keys = current;
  // Before the user sorts, the view's own key stands in, so clicking its column flips its
  // direction.
  if (keys.empty() && viewSort.Column >= 0) keys.push_back(viewSort);
  if (!addKey) {
    const bool turn = !keys.empty() && keys.front().Column == column;
    // First key column 3 ascending: a plain click on 3 gives 3 descending; any other column gives
    // it ascending alone, dropping the other keys.
    return {SortKey{column, turn ? !keys.front().Descending : false}};
  }
  for (SortKey& k : keys) {
    if (k.Column == column) {
      k.Descending = !k.Descending;
      return keys;
    }
  }
  keys.push_back(SortKey{column, false});
  return keys;
}

std::string ReportViewLine(const std::string& viewTitle, const std::string& sortCaption,
                           bool descending) {
  return "[ " + viewTitle + " View - Sorted on " + sortCaption +
         (descending ? " (Descending)" : "") + " ]";
}

std::string ReportCartFilterLine(const std::string& entry) { return "Cart Filter: " + entry; }

}  // namespace tolvane
