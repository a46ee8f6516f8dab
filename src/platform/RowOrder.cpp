#include "platform/RowOrder.h"

namespace tolvane {

std::vector<RowGroup> GroupRuns(const std::vector<int>& shown,
                                const std::function<std::string(int row)>& keyOf) {
  std::vector<RowGroup> groups;
  for (int pos = 0; pos < static_cast<int>(shown.size()); ++pos) {
    std::string key = keyOf(shown[static_cast<std::size_t>(pos)]);
    if (groups.empty() || groups.back().Key != key) {
      groups.push_back(RowGroup{std::move(key), pos, 0});
    }
    ++groups.back().Count;
  }
  return groups;
}

std::string ReportViewLine(const std::string& viewTitle, const std::string& sortCaption,
                           bool descending) {
  return "[ " + viewTitle + " View - Sorted on " + sortCaption +
         (descending ? " (Descending)" : "") + " ]";
}

std::string ReportCartFilterLine(const std::string& entry) { return "Cart Filter: " + entry; }

}  // namespace tolvane
