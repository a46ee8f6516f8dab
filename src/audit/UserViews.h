// User-defined data views and calculated fields of the audit report windows,
// kept between runs in "qdAuditViews.xml" in the data folder.
//
// The file (UTF-8 XML; names and expressions are Windows-1252 in memory):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <AuditViews version="1">
//     <Report kind="single">              single-day report window
//       <CalculatedField name="Late" expression="RealTime - LogTime"/>
//       <View name="Late plays" grouping="hour" filterIndex="1"
//             sortField="Late" sortDescending="true">
//         <Column field="RealTime" width="80"/>
//         <Column field="Late" width="0"/>
//       </View>
//     </Report>
//     <Report kind="multiDay"> ... </Report>   multi-day report window
//   </AuditViews>
//
//   AuditViews      version (required): 1. A file of a later version is not
//                   read (it is kept as it is until the user changes a view).
//   Report          kind: "single" or "multiDay"; each holds its own views and
//                   calculated fields. A kind given twice: the first is read.
//   CalculatedField name: 1..30 characters, not a report field's name or
//                   caption, unique (letter case ignored); expression: up to
//                   1000 characters in the language of FieldExpression.h.
//   View            name: 1..30 characters, not a built-in view's name, unique
//                   (letter case ignored); grouping: "none", "hour" (single)
//                   or "day" (multiDay); filterIndex: 0 all rows, 1 rows with
//                   a Log Time only; sortField: a column's field, or absent
//                   for file order; sortDescending: "true"/"false".
//   Column          field: a report field's name ("RealTime", "LogTime",
//                   "Action", "Function", "Seq", "CartNo", "Desc", "Length",
//                   "Agency", "CustNo", "Channel", "Status", "HourField",
//                   "DateField" (multiDay)) or a calculated field's name;
//                   width: pixels, 0 = the column's own width.
//
// Unknown elements and attributes are skipped, so a later version can add
// some. An item that breaks a rule (a duplicate name, a column of a field
// that does not exist) is dropped and named in the load's warnings; a file
// that is not well-formed XML, or has no AuditViews root of version 1, is
// damaged: nothing of it is used, the built-in views are still offered, and
// the damaged file is copied to "qdAuditViews.xml.bad" before it is replaced.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "audit/AuditReportRows.h"
#include "audit/FieldExpression.h"

namespace tolvane {

inline constexpr const char* kUserViewsFileName = "qdAuditViews.xml";
inline constexpr int kUserViewsVersion = 1;
inline constexpr std::size_t kUserViewNameMax = 30;   // fits a template's ViewName
inline constexpr std::size_t kCalcFieldNameMax = 30;
inline constexpr std::size_t kUserViewsMaxBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kUserViewsMaxViews = 500;
inline constexpr std::size_t kUserViewsMaxFields = 200;
inline constexpr std::size_t kUserViewMaxColumns = 64;
inline constexpr int kUserViewMaxWidth = 4000;

// ---------------------------------------------------------------------------
// The report's fields as calculated fields see them

// Extra fields an expression may read besides the report's columns.
inline constexpr const char* kExprFieldTxnType = "TxnType";
inline constexpr const char* kExprFieldStatusCode = "StatusCode";

// The catalog of a report's fields: RealTime and LogTime (times; RealTime
// without the same-second offset, LogTime empty when not set), Action,
// Function, Seq (number), CartNo, Desc, Length (seconds), Agency, CustNo,
// Channel (number, 0 = none), Status, HourField (number), DateField
// (multi-day: the audit file's day), TxnType and StatusCode (the codes).
// Captions ("Real Time", "Description", "Ch", "Hour", "Date", ...) are
// accepted in brackets.
const ExprFieldCatalog& AuditExprFields(bool multiDay);
// The value of catalog field `index` of `AuditExprFields` for a row.
ExprValue AuditRowValue(const AuditReportRow& row, int index, bool multiDay);

// ---------------------------------------------------------------------------
// Views and calculated fields

struct CalculatedField {
  std::string Name;
  std::string Expression;
};

struct UserViewColumn {
  std::string Field;  // a report field's name or a calculated field's name
  int Width = 0;      // 0: the column's own width
};

struct UserView {
  std::string Name;
  std::vector<UserViewColumn> Columns;
  AuditGrouping Grouping = AuditGrouping::None;
  int FilterIndex = 0;
  std::string SortField;  // empty: file order
  bool SortDescending = false;
};

// The views and calculated fields of one kind of report window.
struct UserViewSet {
  std::vector<UserView> Views;
  std::vector<CalculatedField> Fields;

  const UserView* FindView(const std::string& name) const;
  UserView* FindView(const std::string& name);
  const CalculatedField* FindField(const std::string& name) const;
};

struct UserViewFile {
  UserViewSet Single;
  UserViewSet MultiDay;
  UserViewSet& Of(bool multiDay) { return multiDay ? MultiDay : Single; }
  const UserViewSet& Of(bool multiDay) const { return multiDay ? MultiDay : Single; }
};

// The report fields a view column may show (names of AuditFieldNames: 0..12,
// and DateField for multi-day reports).
std::vector<std::string> ReportFieldNames(bool multiDay);
// True when `field` is one of them (exact name).
bool IsReportField(const std::string& field, bool multiDay);
// The caption of a column's field: the report field's caption, or the
// calculated field's own name.
std::string ColumnCaption(const std::string& field);

// The columns of a new view: fields 0..11 (the built-in views' columns).
std::vector<UserViewColumn> DefaultViewColumns();

// A new view's name: 1..30 characters, not a built-in view's name, not the
// name of another view of `set` (letter case ignored; `except` is the view
// being renamed). False with the refusal text.
bool ValidUserViewName(const UserViewSet& set, bool multiDay, const std::string& name,
                       std::string& msg, const std::string& except = "");
// A calculated field's name: 1..30 characters, none of [ ] " ', not the name
// or caption of a field of either kind of report, not another calculated
// field's name.
bool ValidCalcFieldName(const UserViewSet& set, const std::string& name, std::string& msg,
                        const std::string& except = "");

// Replaces the calculated fields of `set` with `fields`: a field that is gone
// leaves every view's columns (and sort), a renamed one (same position, new
// name) is renamed in them. Returns the names of the views that changed.
std::vector<std::string> ReplaceCalcFields(UserViewSet& set, const std::vector<CalculatedField>& fields,
                                           const std::vector<std::string>& renamedFrom);

// ---------------------------------------------------------------------------
// The file

std::string UserViewsFilePath(const std::string& dataFolder);

// The XML text of `file` (the file's bytes).
std::string UserViewsXml(const UserViewFile& file);
// Reads the bytes of a views file. False with the reason (with line and
// column for XML errors) when the file is damaged; `file` is then empty.
// Dropped items are described in `warnings`.
bool DecodeUserViews(const std::string& bytes, UserViewFile& file, std::string& msg,
                     std::vector<std::string>& warnings);

// The program's user views: loaded once, shared by every audit report
// window, written when a window that changed them closes.
struct UserViewStore {
  UserViewFile Data;
  std::string Path;
  bool Loaded = false;
  bool Damaged = false;   // the file exists but could not be read
  bool Changed = false;   // changed since loaded or saved
  bool ProblemShown = false;  // the damaged file was reported to the user
  std::string LoadMessage;
};
UserViewStore& AuditUserViews();

// Loads the store from the data folder (once; later calls return the first
// result). A missing file is no error. False with the message for the user
// when the file is damaged: the store is then empty and Damaged is set.
bool LoadAuditUserViews(const std::string& dataFolder, std::string& msg);
// Writes the store when it changed, atomically (a damaged file is first
// copied to ".bad"). False with the message when it cannot be written.
bool SaveAuditUserViews(std::string& msg);
// Forgets the store (tests, and a new data folder).
void ResetAuditUserViews();

}  // namespace tolvane
