// The rows of a log validation, the data views the validation window offers
// over them, its status-bar texts and the saved validation report.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/DayStrip.h"
#include "platform/RowOrder.h"

namespace tolvane {

// Columns of a validation row, in display order.
enum ValidationColumn : int {
  vcProblem = 0,
  vcLogTime = 1,
  vcCartNo = 2,
  vcDesc = 3,
  vcLength = 4,
  vcTypeCode = 5,
  vcCustNo = 6,
  vcBegDate = 7,
  vcEndDate = 8,
};
inline constexpr int kValidationColumnCount = 9;

// Column captions: "Problem", "Time", "Cart", ...
const std::array<const char*, kValidationColumnCount>& ValidationColumnCaptions();

// Problem texts of column 0.
inline constexpr const char* kProblemDate = "Date";
inline constexpr const char* kProblemLength = "Length";
inline constexpr const char* kProblemMissing = "Missing";

// One problem row: nine text columns.
struct ValidationRow {
  std::array<std::string, kValidationColumnCount> Cols;

  const std::string& Problem() const { return Cols[vcProblem]; }
  const std::string& LogTime() const { return Cols[vcLogTime]; }
  const std::string& CartNo() const { return Cols[vcCartNo]; }
};

// The data views of the validation window, in the order of its "Data View" list.
enum ValidationView : int {
  rvDefault = 0,
  rvDateOnly,
  rvLengthOnly,
  rvMissingOnly,
  rvGroupByEType,
  rvGroupByCart,
};
inline constexpr int kValidationViewCount = 6;

// "rvDefault", "rvDateOnly", ...
const char* ValidationViewName(ValidationView view);
// "Default", "Date Problems Only", ...
const char* ValidationViewTitle(ValidationView view);
// The view of a name ("rvDateOnly"); exact comparison. False when unknown.
bool ValidationViewByName(std::string_view name, ValidationView& view);
// The column a view groups by (vcProblem, vcCartNo), or -1 for none.
int ValidationViewGroupColumn(ValidationView view);
// The column a view sorts by (vcLogTime), or -1 for none.
int ValidationViewSortColumn(ValidationView view);

// The cart filter's row test, given the row's "Cart" text; empty = every row passes.
using CartRowTest = std::function<bool(const std::string& cart)>;

// Indexes into `rows` of the rows `view` shows, in the order it shows them:
// the view's own row set, then the cart filter's row test on the "Cart"
// column; grouped views order by the group key first. `sortColumn` -1 takes
// the view's own sort column; the sort is stable, so equal keys keep the
// order of the check.
std::vector<int> ValidationViewRows(const std::vector<ValidationRow>& rows, ValidationView view,
                                    const CartRowTest& cartTest = {}, int sortColumn = -1,
                                    bool descending = false);

// The same with the user's sort: the rows by `sort` in turn (a key whose
// column is outside the row is ignored); no keys take the view's own sort.
std::vector<int> ValidationViewRows(const std::vector<ValidationRow>& rows, ValidationView view,
                                    const CartRowTest& cartTest, const SortKeys& sort);
// The rows a view shows and, for a grouped view, its groups.
RowOrder ValidationViewOrder(const std::vector<ValidationRow>& rows, ValidationView view,
                             const CartRowTest& cartTest = {}, const SortKeys& sort = {});
// The text of a group row: the group column's caption, the key and the number
// of rows ("Problem: Date   (3 rows)").
std::string ValidationGroupText(ValidationView view, const RowGroup& group);
// The caption the printout names as the sort: the first key's column, else
// the view's sort column, else its group column.
std::string ValidationSortCaption(ValidationView view, const SortKeys& sort);

// The day strip of the shown problem rows, by the hour of their log time:
// series "Missing carts", "Date problems", "Length problems".
DayStrip ValidationDayStrip(const std::vector<ValidationRow>& rows, const std::vector<int>& shown);

// "Log Validatation Report: " + the log date as "dddd MMM dd, yyyy" + " for " +
// station: the title of the printed and the saved report.
std::string ValidationReportTitle(DateTime logDate, const std::string& stationName);

// The validation window's part of the main status bar.
struct ValidationStatusTexts {
  std::string Errors;     // "No Errors.", "Errors: 1,234" or empty
  std::string Displayed;  // "Displayed: 12" or empty
  int State = 0;          // 0 nothing validated, 1 no errors, 2 errors
};
// errorCount -1 means nothing was validated yet.
ValidationStatusTexts ValidationStatusTextsFor(int errorCount, int displayedCount);

// What the saved report needs besides the rows.
struct ValidationReportInfo {
  DateTime LogDate = 0;
  std::string StationName;
  std::vector<std::string> StatusText;  // lines, as the check wrote them
};

// The saved validation report: title block, status text, heading and one line
// per index of `shown` (the rows the active view shows), written in the
// reverse of that order. Windows-1252 bytes, every line ending in CR LF.
std::string ValidationReportText(const ValidationReportInfo& info,
                                 const std::vector<ValidationRow>& rows,
                                 const std::vector<int>& shown);

// The file name the save dialog proposes: "mmddyy" of the log date + station
// name + "_Validate.TXT". Characters that cannot stand in a file name, path
// delimiters among them, become '_' so the name stays in the chosen folder.
std::string ValidationReportFileName(DateTime logDate, const std::string& stationName,
                                     const std::string& defaultExt = "TXT");

}  // namespace tolvane
