/*
 * Describes the nine validation columns and six data views, and builds from a run's rows the
 * views' row orders, group rows, sort caption, hourly day strip, status-bar texts, the saved
 * report text and its proposed file name. Each view is one kViews entry reached by enum value
 * through Info. Row orders are index lists into the unchanged rows, which the group, strip and
 * report functions then read.
 */
#include "validation/ValidationReport.h"

#include <algorithm>

#include "platform/Text.h"

namespace tolvane {

namespace {

constexpr std::array<const char*, kValidationColumnCount> kCaptions = {
    "Problem", "Time", "Cart", "Description", "Length", "Type", "CustNo", "Beg Date", "End Date"};

// Widths of the saved report's columns; the last column is not padded.
constexpr std::array<std::size_t, kValidationColumnCount> kReportWidths = {9, 6, 5, 25, 7,
                                                                           5, 7, 11, 0};

// Width of the dash rules and of the centred title.
constexpr std::size_t kReportLineWidth = 85;

struct ViewInfo {
  const char* Name;
  const char* Title;
  const char* Problem;  // row set: rows with this problem, nullptr = all
  int GroupColumn;
  int SortColumn;
};

// Entries are indexed by ValidationView value, so their order must match the enum; Problem is
// compared as text with column 0.
constexpr std::array<ViewInfo, kValidationViewCount> kViews = {{
    {"rvDefault", "Default", nullptr, -1, vcLogTime},
    {"rvDateOnly", "Date Problems Only", kProblemDate, -1, vcLogTime},
    {"rvLengthOnly", "Length Problems Only", kProblemLength, -1, vcLogTime},
    {"rvMissingOnly", "Missing Carts Only", kProblemMissing, -1, vcLogTime},
    {"rvGroupByEType", "Group by Error", nullptr, vcProblem, vcLogTime},
    {"rvGroupByCart", "Group by Cart Number", nullptr, vcCartNo, -1},
}};

const ViewInfo& Info(ValidationView view) {
  const int i = static_cast<int>(view);
  // Any value outside the enum falls back to the default view.
  return kViews[(i >= 0 && i < kValidationViewCount) ? i : 0];
}

std::string ReportLine(const std::array<std::string, kValidationColumnCount>& cols) {
  std::string line;
  for (int c = 0; c < kValidationColumnCount; ++c) {
    // Every column but the last is padded to its kReportWidths width; End Date is appended as it
    // is.
    line += kReportWidths[c] > 0 ? PadRight(cols[c], kReportWidths[c]) : cols[c];
  }
  return line;
}

}  // namespace

const std::array<const char*, kValidationColumnCount>& ValidationColumnCaptions() {
  return kCaptions;
}

const char* ValidationViewName(ValidationView view) { return Info(view).Name; }
const char* ValidationViewTitle(ValidationView view) { return Info(view).Title; }
int ValidationViewGroupColumn(ValidationView view) { return Info(view).GroupColumn; }
int ValidationViewSortColumn(ValidationView view) { return Info(view).SortColumn; }

bool ValidationViewByName(std::string_view name, ValidationView& view) {
  for (int i = 0; i < kValidationViewCount; ++i) {
    if (name == kViews[i].Name) {
      view = static_cast<ValidationView>(i);
      return true;
    }
  }
  return false;
}

std::vector<int> ValidationViewRows(const std::vector<ValidationRow>& rows, ValidationView view,
                                    const CartRowTest& cartTest, int sortColumn,
                                    bool descending) {
  // An out-of-range column, -1 included, takes the view's own sort column, and descending still
  // applies to it. For rvGroupByCart that column is -1, so no key is added and only the grouping
  // orders the rows.
  if (sortColumn < 0 || sortColumn >= kValidationColumnCount) sortColumn = Info(view).SortColumn;
  SortKeys sort;
  if (sortColumn >= 0) sort.push_back(SortKey{sortColumn, descending});
  return ValidationViewRows(rows, view, cartTest, sort);
}

std::vector<int> ValidationViewRows(const std::vector<ValidationRow>& rows, ValidationView view,
                                    const CartRowTest& cartTest, const SortKeys& sort) {
  const ViewInfo& info = Info(view);
  std::vector<int> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ValidationRow& row = rows[i];
    // The problem filter compares the text exactly, std::string against the view's C string.
    if (info.Problem != nullptr && row.Problem() != info.Problem) continue;
    if (cartTest && !cartTest(row.CartNo())) continue;
    shown.push_back(static_cast<int>(i));
  }
  SortKeys keys;
  // Keys with an out-of-range column are dropped; if sort was non-empty but every key is dropped,
  // the view's own column is not used either.
  for (const SortKey& k : sort) {
    if (k.Column >= 0 && k.Column < kValidationColumnCount) keys.push_back(k);
  }
  if (sort.empty() && info.SortColumn >= 0) keys.push_back(SortKey{info.SortColumn, false});
  const int group = info.GroupColumn;
  // Returning false on a full tie lets the stable sort keep the check's order for rows equal on
  // every compared column.
  std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
    const ValidationRow& ra = rows[a];
    const ValidationRow& rb = rows[b];
    if (group >= 0) {
      const int g = CompareText(ra.Cols[group], rb.Cols[group]);
      if (g != 0) return g < 0;
    }
    for (const SortKey& k : keys) {
      const int s = CompareText(ra.Cols[k.Column], rb.Cols[k.Column]);
      if (s != 0) return k.Descending ? s > 0 : s < 0;
    }
    return false;
  });
  return shown;
}

RowOrder ValidationViewOrder(const std::vector<ValidationRow>& rows, ValidationView view,
                             const CartRowTest& cartTest, const SortKeys& sort) {
  RowOrder order;
  order.Shown = ValidationViewRows(rows, view, cartTest, sort);
  const int group = Info(view).GroupColumn;
  if (group >= 0) {
    // Group keys compare without case, as the rows were ordered.
    order.Groups = GroupRuns(order.Shown, [&rows, group](int row) {
      return UpperCase(rows[static_cast<std::size_t>(row)].Cols[group]);
    });
    for (RowGroup& g : order.Groups) {
      // Each group's displayed key comes from its first shown row, keeping that row's case, while
      // the run boundaries came from the upper-cased text.
      g.Key = rows[static_cast<std::size_t>(order.Shown[static_cast<std::size_t>(g.First)])]
                  .Cols[group];
    }
  }
  return order;
}

std::string ValidationGroupText(ValidationView view, const RowGroup& group) {
  const int column = Info(view).GroupColumn;
  // Example: rvGroupByEType with key "Date" and Count 1 gives "Problem: Date   (1 row)"; an
  // ungrouped view uses "Group" as the caption.
  const std::string caption = column >= 0 ? kCaptions[column] : "Group";
  return caption + ": " + group.Key + "   (" + FormatThousands(group.Count) +
         (group.Count == 1 ? " row)" : " rows)");
}

std::string ValidationSortCaption(ValidationView view, const SortKeys& sort) {
  for (const SortKey& k : sort) {
    if (k.Column >= 0 && k.Column < kValidationColumnCount) return kCaptions[k.Column];
  }
  const ViewInfo& info = Info(view);
  // Example: rvGroupByCart with no valid key has no sort column, so "Cart", its group column, is
  // returned.
  if (info.SortColumn >= 0) return kCaptions[info.SortColumn];
  if (info.GroupColumn >= 0) return kCaptions[info.GroupColumn];
  return {};
}

DayStrip ValidationDayStrip(const std::vector<ValidationRow>& rows, const std::vector<int>& shown) {
  return BuildDayStrip(
      {"Missing carts", "Date problems", "Length problems"}, static_cast<int>(shown.size()),
      [&](int pos, int& hour, int& series) {
        // A position whose index is out of range, or whose time does not start with two characters
        // read as an integer, is skipped; "14:30" counts in hour 14. A problem text outside the
        // three known ones gets series -1.
        const int i = shown[static_cast<std::size_t>(pos)];
        if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return false;
        const ValidationRow& row = rows[static_cast<std::size_t>(i)];
        const std::string& time = row.LogTime();
        long long h = -1;
        if (time.size() < 2 || !TryStrToInt(time.substr(0, 2), h)) return false;
        hour = static_cast<int>(h);
        series = row.Problem() == kProblemMissing ? 0
                 : row.Problem() == kProblemDate  ? 1
                 : row.Problem() == kProblemLength ? 2
                                                   : -1;
        return true;
      });
}

std::string ValidationReportTitle(DateTime logDate, const std::string& stationName) {
  return "Log Validatation Report: " + FormatDateTime("dddd MMM dd, yyyy", logDate) + " for " +
         stationName;
}

ValidationStatusTexts ValidationStatusTextsFor(int errorCount, int displayedCount) {
  ValidationStatusTexts t;
  // Example: (1234, 12) gives "Errors: 1,234", "Displayed: 12" and state 2; (0, n) gives "No
  // Errors." with Displayed empty and state 1; a negative count leaves both texts empty and state
  // 0.
  if (errorCount < 0) return t;
  if (errorCount == 0) {
    t.Errors = "No Errors.";
    t.State = 1;
    return t;
  }
  t.Errors = "Errors: " + FormatThousands(errorCount);
  t.Displayed = "Displayed: " + FormatThousands(displayedCount);
  t.State = 2;
  return t;
}

std::string ValidationReportText(const ValidationReportInfo& info,
                                 const std::vector<ValidationRow>& rows,
                                 const std::vector<int>& shown) {
  const std::string dashes(kReportLineWidth, '-');
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line(dashes);
  line(CenterIn(ValidationReportTitle(info.LogDate, info.StationName), kReportLineWidth));
  line(dashes);
  for (const std::string& s : info.StatusText) line(s);
  line(dashes);
  std::array<std::string, kValidationColumnCount> heading;
  for (int c = 0; c < kValidationColumnCount; ++c) heading[c] = kCaptions[c];
  line(ReportLine(heading));
  line(dashes);
  // Rows are written from the last shown index to the first; indexes outside rows are skipped.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (*it < 0 || static_cast<std::size_t>(*it) >= rows.size()) continue;
    line(ReportLine(rows[*it].Cols));
  }
  return out;
}

std::string ValidationReportFileName(DateTime logDate, const std::string& stationName,
                                     const std::string& defaultExt) {
  std::string station = stationName;
  for (char& c : station) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return FormatDateTime("mmddyy", logDate) + station + "_Validate." + defaultExt;
}

}  // namespace tolvane
