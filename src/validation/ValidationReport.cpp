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

constexpr std::size_t kReportLineWidth = 85;

struct ViewInfo {
  const char* Name;
  const char* Title;
  const char* Problem;  // row set: rows with this problem, nullptr = all
  int GroupColumn;
  int SortColumn;
};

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
  return kViews[(i >= 0 && i < kValidationViewCount) ? i : 0];
}

std::string ReportLine(const std::array<std::string, kValidationColumnCount>& cols) {
  std::string line;
  for (int c = 0; c < kValidationColumnCount; ++c) {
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
  const ViewInfo& info = Info(view);
  std::vector<int> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ValidationRow& row = rows[i];
    if (info.Problem != nullptr && row.Problem() != info.Problem) continue;
    if (cartTest && !cartTest(row.CartNo())) continue;
    shown.push_back(static_cast<int>(i));
  }
  if (sortColumn < 0 || sortColumn >= kValidationColumnCount) sortColumn = info.SortColumn;
  const int group = info.GroupColumn;
  std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
    const ValidationRow& ra = rows[a];
    const ValidationRow& rb = rows[b];
    if (group >= 0) {
      const int g = CompareText(ra.Cols[group], rb.Cols[group]);
      if (g != 0) return g < 0;
    }
    if (sortColumn < 0) return false;
    const int s = CompareText(ra.Cols[sortColumn], rb.Cols[sortColumn]);
    return descending ? s > 0 : s < 0;
  });
  return shown;
}

ValidationStatusTexts ValidationStatusTextsFor(int errorCount, int displayedCount) {
  ValidationStatusTexts t;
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
  line(CenterIn("Log Validatation Report: " + FormatDateTime("dddd MMM dd, yyyy", info.LogDate) +
                    " for " + info.StationName,
                kReportLineWidth));
  line(dashes);
  for (const std::string& s : info.StatusText) line(s);
  line(dashes);
  std::array<std::string, kValidationColumnCount> heading;
  for (int c = 0; c < kValidationColumnCount; ++c) heading[c] = kCaptions[c];
  line(ReportLine(heading));
  line(dashes);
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
