/*
 * Supplies the audit report fields to the expression engine: a catalog of names, captions and
 * types, and each row's value by catalog index. Also holds the naming rules for user data views
 * and calculated fields, and keeps both in one XML file. UserViewsXml writes the single-day and
 * multi-day sets. DecodeUserViews reads them back with expat; it drops unusable entries with
 * warnings and fails only on structural errors. The process-wide store loads the file once and
 * remembers a damaged file, so the next save first copies it to .bad; it saves only when changed.
 */
#include "audit/UserViews.h"

#include <expat.h>

#include <algorithm>
#include <cmath>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// The report's fields

namespace {

// These are catalog positions. MakeCatalog must push its entries in this order, because
// AuditRowValue picks a row's value by catalog index.
enum ExprFieldIndex {
  efRealTime, efLogTime, efAction, efFunction, efSeq, efCartNo, efDesc, efLength, efAgency,
  efCustNo, efChannel, efStatus, efHourField, efTxnType, efStatusCode, efDateField
};

ExprFieldCatalog MakeCatalog(bool multiDay) {
  const auto& names = AuditFieldNames();
  const auto& captions = AuditFieldCaptions();
  // One type per report field, in AuditFieldNames order, for the first kAuditFieldCount catalog
  // entries.
  const ExprType types[] = {ExprType::Time,   ExprType::Time, ExprType::Text, ExprType::Text,
                            ExprType::Number, ExprType::Text, ExprType::Text, ExprType::Number,
                            ExprType::Text,   ExprType::Text, ExprType::Number, ExprType::Text,
                            ExprType::Number};
  ExprFieldCatalog c;
  for (int i = 0; i < kAuditFieldCount; ++i) {
    c.push_back({names[static_cast<std::size_t>(i)], captions[static_cast<std::size_t>(i)],
                 types[i]});
  }
  c.push_back({kExprFieldTxnType, "Transaction Type", ExprType::Number});
  c.push_back({kExprFieldStatusCode, "Status Code", ExprType::Number});
  // The date field is appended last, so the index efDateField exists only in the multi-day
  // catalog.
  if (multiDay) c.push_back({names[acDateField], captions[acDateField], ExprType::Time});
  return c;
}

ExprValue OptionalText(std::string_view text) { return ExprValue::OfText(std::string(text)); }

}  // namespace

// Both catalogs are built once, on the first call, and live for the rest of the program, so the
// returned references stay valid.
const ExprFieldCatalog& AuditExprFields(bool multiDay) {
  static const ExprFieldCatalog single = MakeCatalog(false);
  static const ExprFieldCatalog multi = MakeCatalog(true);
  return multiDay ? multi : single;
}

ExprValue AuditRowValue(const AuditReportRow& row, int index, bool multiDay) {
  switch (index) {
    case efRealTime:
      // The second the event happened: the same-second offset only orders rows.
      return ExprValue::OfTime(std::floor(row.RealTime * kSecsPerDay + 1e-4) / kSecsPerDay);
    case efLogTime:
      // A row without a log time gives Empty rather than time zero.
      return row.HasLogTime() ? ExprValue::OfTime(row.LogTime) : ExprValue::Empty();
    case efAction: return ExprValue::OfText(row.Action());
    case efFunction: return OptionalText(row.Function());
    case efSeq: return ExprValue::OfNumber(row.Seq);
    case efCartNo: return OptionalText(row.CartNo());
    case efDesc: return OptionalText(row.Desc());
    // The stored integer is divided by 100, so 1234 gives the number 12.34.
    case efLength: return ExprValue::OfNumber(row.Length / 100.0);
    case efAgency: return OptionalText(row.Agency());
    case efCustNo: return OptionalText(row.CustNo());
    case efChannel: return ExprValue::OfNumber(row.Ch);
    case efStatus: return ExprValue::OfText(row.StatusText());
    case efHourField: return ExprValue::OfNumber(row.HourField);
    case efTxnType: return ExprValue::OfNumber(row.TxnType);
    case efStatusCode: return ExprValue::OfNumber(row.Status);
    case efDateField:
      // A single-day report's rows give Empty for the date index.
      return multiDay ? ExprValue::OfTime(row.DateField) : ExprValue::Empty();
    // Any index outside the catalog gives Empty.
    default: return ExprValue::Empty();
  }
}

// ---------------------------------------------------------------------------
// Views and calculated fields

const UserView* UserViewSet::FindView(const std::string& name) const {
  // Returns the first view whose name matches without regard to case. The non-const overload lets
  // a caller edit the found view in place.
  for (const UserView& v : Views) {
    if (SameText(v.Name, name)) return &v;
  }
  return nullptr;
}

UserView* UserViewSet::FindView(const std::string& name) {
  for (UserView& v : Views) {
    if (SameText(v.Name, name)) return &v;
  }
  return nullptr;
}

const CalculatedField* UserViewSet::FindField(const std::string& name) const {
  for (const CalculatedField& f : Fields) {
    if (SameText(f.Name, name)) return &f;
  }
  return nullptr;
}

// Lists the plain report fields, plus the date field for a multi-day report. TxnType and
// StatusCode are catalog fields but not report fields, so they are never accepted as columns.
std::vector<std::string> ReportFieldNames(bool multiDay) {
  std::vector<std::string> names;
  for (int i = 0; i < kAuditFieldCount; ++i) {
    names.emplace_back(AuditFieldNames()[static_cast<std::size_t>(i)]);
  }
  if (multiDay) names.emplace_back(AuditFieldNames()[acDateField]);
  return names;
}

bool IsReportField(const std::string& field, bool multiDay) {
  const std::vector<std::string> names = ReportFieldNames(multiDay);
  // This is an exact, case-sensitive match, unlike the SameText lookups of views and calculated
  // fields.
  return std::find(names.begin(), names.end(), field) != names.end();
}

// Falls back to the field text itself, which is how a calculated field's column gets its caption.
std::string ColumnCaption(const std::string& field) {
  for (int i = 0; i <= kAuditFieldCount; ++i) {
    if (field == AuditFieldNames()[static_cast<std::size_t>(i)]) {
      return AuditFieldCaptions()[static_cast<std::size_t>(i)];
    }
  }
  return field;
}

std::vector<UserViewColumn> DefaultViewColumns() {
  std::vector<UserViewColumn> columns;
  for (int i = 0; i < kAuditTextColumnCount; ++i) {
    // Width 0 means the column's own width, the same meaning the reader gives an unusable width.
    columns.push_back({AuditFieldNames()[static_cast<std::size_t>(i)], 0});
  }
  return columns;
}

bool ValidUserViewName(const UserViewSet& set, bool multiDay, const std::string& name,
                       std::string& msg, const std::string& except) {
  // Only the emptiness test trims. The name is checked and stored with its spaces, and its length
  // counts bytes.
  if (Trim(name).empty()) {
    msg = "Data view name must be at least one character in length.";
    return false;
  }
  if (name.size() > kUserViewNameMax) {
    msg = "Data view name cannot exceed " + std::to_string(kUserViewNameMax) + " characters.";
    return false;
  }
  // `except` is the view's current name during a rename. Keeping that name, in any case, skips the
  // built-in and duplicate checks, which would otherwise find the view itself. A rename to a
  // different name is checked in full.
  const bool renaming = !except.empty() && SameText(name, except);
  if (!renaming) {
    for (const std::string& builtIn : AuditViewNames(multiDay)) {
      if (SameText(builtIn, name)) {
        msg = "The data view " + name + " is one of the built-in views.";
        return false;
      }
    }
    if (set.FindView(name) != nullptr) {
      msg = "A data view with the name " + name + " already exists.";
      return false;
    }
  }
  return true;
}

bool ValidCalcFieldName(const UserViewSet& set, const std::string& name, std::string& msg,
                        const std::string& except) {
  if (Trim(name).empty()) {
    msg = "Calculated field name must be at least one character in length.";
    return false;
  }
  if (name.size() > kCalcFieldNameMax) {
    msg = "Calculated field name cannot exceed " + std::to_string(kCalcFieldNameMax) +
          " characters.";
    return false;
  }
  if (name.find_first_of("[]\"'") != std::string::npos) {
    msg = "Calculated field name cannot contain [ ] \" or '.";
    return false;
  }
  // The fields of both kinds of report are reserved, so the same expression
  // reads alike in either window.
  for (const ExprField& f : AuditExprFields(true)) {
    if (SameText(f.Name, name) || SameText(f.Caption, name)) {
      msg = "The name " + name + " is the name of a report field.";
      return false;
    }
  }
  const bool renaming = !except.empty() && SameText(name, except);
  // The same `except` rule as for views lets a field keep its own name during a rename.
  if (!renaming && set.FindField(name) != nullptr) {
    msg = "A calculated field with the name " + name + " already exists.";
    return false;
  }
  return true;
}

// `renamedFrom[i]` is the old name of `fields[i]`, or empty when that field was not renamed.
// Columns on calculated fields are mapped to the new names. A column whose field is neither
// renamed nor still present is dropped. Example: fields {Net} with renamedFrom {Gross} turn a
// Gross column into Net and drop a Tax column. Returns the names of the views that changed.
std::vector<std::string> ReplaceCalcFields(UserViewSet& set, const std::vector<CalculatedField>& fields,
                                           const std::vector<std::string>& renamedFrom) {
  std::vector<std::string> changed;
  const auto newNameOf = [&](const std::string& old) -> std::string {
    // Renames are looked up first, so an old name that was given to a field maps to that field's
    // new name.
    for (std::size_t i = 0; i < renamedFrom.size() && i < fields.size(); ++i) {
      if (!renamedFrom[i].empty() && SameText(renamedFrom[i], old)) return fields[i].Name;
    }
    for (const CalculatedField& f : fields) {
      if (SameText(f.Name, old)) return f.Name;
    }
    return std::string();
  };
  for (UserView& v : set.Views) {
    bool viewChanged = false;
    std::vector<UserViewColumn> kept;
    for (UserViewColumn c : v.Columns) {
      // Report field columns are never touched. The multi-day list is used so the date field
      // counts in either set.
      if (IsReportField(c.Field, true)) {
        kept.push_back(c);
        continue;
      }
      const std::string now = newNameOf(c.Field);
      if (now.empty()) {
        viewChanged = true;
        continue;
      }
      if (now != c.Field) {
        c.Field = now;
        viewChanged = true;
      }
      kept.push_back(c);
    }
    // A sort field on a removed calculated field is cleared together with its descending flag, so
    // the view falls back to file order.
    if (!v.SortField.empty() && !IsReportField(v.SortField, true)) {
      const std::string now = newNameOf(v.SortField);
      if (now != v.SortField) {
        v.SortField = now;
        if (now.empty()) v.SortDescending = false;
        viewChanged = true;
      }
    }
    v.Columns = std::move(kept);
    if (viewChanged) changed.push_back(v.Name);
  }
  // The new field list is stored only after every view has been remapped against it.
  set.Fields = fields;
  return changed;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// Text is converted to UTF-8 before escaping, so the file matches its UTF-8 declaration. Tab,
// newline and carriage return become character references, because an XML reader turns literal
// ones inside an attribute value into spaces.
void AppendEscaped(std::string& out, std::string_view cp1252) {
  for (char c : Cp1252ToUtf8(cp1252)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // Other control characters cannot stand in XML 1.0; they are dropped.
        if (static_cast<unsigned char>(c) >= 32 || (c & 0x80) != 0) out += c;
        break;
    }
  }
}

void Attr(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendEscaped(out, value);
  out += '"';
}

const char* GroupingName(AuditGrouping g) {
  switch (g) {
    case AuditGrouping::ByHour: return "hour";
    case AuditGrouping::ByDay: return "day";
    default: return "none";
  }
}

// A set with no views and no fields is written as an empty <Report/>, so the reader still sees
// that kind. Fields are written before views because the reader accepts a column on a calculated
// field only after that field has been read.
void WriteSet(std::string& out, const char* kind, const UserViewSet& set) {
  out += "  <Report";
  Attr(out, "kind", kind);
  if (set.Views.empty() && set.Fields.empty()) {
    out += "/>\r\n";
    return;
  }
  out += ">\r\n";
  for (const CalculatedField& f : set.Fields) {
    out += "    <CalculatedField";
    Attr(out, "name", f.Name);
    Attr(out, "expression", f.Expression);
    out += "/>\r\n";
  }
  for (const UserView& v : set.Views) {
    out += "    <View";
    Attr(out, "name", v.Name);
    Attr(out, "grouping", GroupingName(v.Grouping));
    Attr(out, "filterIndex", std::to_string(v.FilterIndex));
    // sortDescending is written only together with a sort field. The reader takes anything other
    // than exactly "true" as false.
    if (!v.SortField.empty()) {
      Attr(out, "sortField", v.SortField);
      Attr(out, "sortDescending", v.SortDescending ? "true" : "false");
    }
    out += ">\r\n";
    for (const UserViewColumn& c : v.Columns) {
      out += "      <Column";
      Attr(out, "field", c.Field);
      Attr(out, "width", std::to_string(c.Width));
      out += "/>\r\n";
    }
    out += "    </View>\r\n";
  }
  out += "  </Report>\r\n";
}

}  // namespace

std::string UserViewsFilePath(const std::string& dataFolder) {
  return JoinPath(dataFolder, kUserViewsFileName);
}

// Writes the single-day set first, then the multi-day set; every line ends in CRLF.
std::string UserViewsXml(const UserViewFile& file) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  out += "<!-- Tolvane: user-defined audit report views and calculated fields. -->\r\n";
  out += "<AuditViews version=\"" + std::to_string(kUserViewsVersion) + "\">\r\n";
  WriteSet(out, "single", file.Single);
  WriteSet(out, "multiDay", file.MultiDay);
  out += "</AuditViews>\r\n";
  return out;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Holds the state shared by the expat callbacks, through the parser's user data, for one
// DecodeUserViews call.
struct ReadState {
  XML_Parser Parser = nullptr;
  UserViewFile* File = nullptr;
  std::vector<std::string>* Warnings = nullptr;
  std::string Error;  // a rule that makes the file unreadable
  int Depth = 0;      // element depth
  bool RootSeen = false;
  int SkipDepth = 0;  // > 0: inside an element being skipped
  UserViewSet* Set = nullptr;
  bool MultiDay = false;
  bool SeenSingle = false, SeenMulti = false;
  UserView View;      // the view being read
  bool InView = false;
  bool ViewDropped = false;

  void Warn(const std::string& text) {
    // At most 50 warnings are kept; later ones are dropped while reading goes on.
    if (Warnings->size() < 50) {
      Warnings->push_back("line " + std::to_string(XML_GetCurrentLineNumber(Parser)) + ": " +
                          text);
    }
  }
  void Stop(const std::string& text) {
    // Only the first error is kept. Expat's column is 0-based, hence the + 1. Stopping also makes
    // XML_Parse report failure.
    if (Error.empty()) {
      Error = text + " (line " + std::to_string(XML_GetCurrentLineNumber(Parser)) + ", column " +
              std::to_string(XML_GetCurrentColumnNumber(Parser) + 1) + ")";
    }
    XML_StopParser(Parser, XML_FALSE);
  }
};

// The attribute `name` (UTF-8 to Windows-1252); `found` tells whether it is there.
std::string AttrOf(const XML_Char** attrs, const char* name, bool* found = nullptr) {
  // Expat passes the attributes as a null-terminated array of name, value pairs.
  for (int i = 0; attrs[i] != nullptr; i += 2) {
    if (std::string_view(attrs[i]) == name) {
      if (found) *found = true;
      return Utf8ToCp1252(attrs[i + 1]);
    }
  }
  if (found) *found = false;
  return std::string();
}

bool ParseSmallInt(const std::string& text, int low, int high, int& value) {
  long long v = 0;
  // Leading and trailing spaces are allowed, and both bounds are inclusive. On failure `value` is
  // left as it was.
  if (!TryStrToInt(Trim(text), v) || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// InView is set even for a dropped view. That way StartColumn ignores its Column children and
// EndView discards it.
void StartView(ReadState& s, const XML_Char** attrs) {
  s.InView = true;
  s.ViewDropped = false;
  s.View = UserView{};
  s.View.Name = AttrOf(attrs, "name");
  std::string msg;
  // The count is checked before the name, so once the limit is reached every later view is
  // dropped.
  if (s.Set->Views.size() >= kUserViewsMaxViews) {
    s.Warn("more than " + std::to_string(kUserViewsMaxViews) + " views; view " + s.View.Name +
           " left out");
    s.ViewDropped = true;
    return;
  }
  // The name is checked against the views already read, so a later view with a duplicate name, or
  // with a built-in view's name, is dropped.
  if (!ValidUserViewName(*s.Set, s.MultiDay, s.View.Name, msg)) {
    s.Warn("view left out: " + msg);
    s.ViewDropped = true;
    return;
  }
  const std::string grouping = AttrOf(attrs, "grouping");
  // "hour" is valid only in the single-day set and "day" only in the multi-day one. Anything else
  // warns and keeps the grouping of a fresh UserView.
  if (grouping.empty() || grouping == "none") {
    s.View.Grouping = AuditGrouping::None;
  } else if (grouping == "hour" && !s.MultiDay) {
    s.View.Grouping = AuditGrouping::ByHour;
  } else if (grouping == "day" && s.MultiDay) {
    s.View.Grouping = AuditGrouping::ByDay;
  } else {
    s.Warn("view " + s.View.Name + ": grouping \"" + grouping + "\" not known; none used");
  }
  bool found = false;
  const std::string filter = AttrOf(attrs, "filterIndex", &found);
  // A missing filterIndex keeps the default. One that is present must be 0 or 1.
  if (found && !ParseSmallInt(filter, 0, 1, s.View.FilterIndex)) {
    s.Warn("view " + s.View.Name + ": filterIndex \"" + filter + "\" not known; 0 used");
    s.View.FilterIndex = 0;
  }
  // The sort field is checked against the columns only when the view ends.
  s.View.SortField = AttrOf(attrs, "sortField");
  s.View.SortDescending = AttrOf(attrs, "sortDescending") == "true";
}

void StartColumn(ReadState& s, const XML_Char** attrs) {
  if (s.ViewDropped) return;
  UserViewColumn c;
  c.Field = AttrOf(attrs, "field");
  // A calculated field counts as known only if it came earlier in the same Report element. The
  // date field counts only in the multi-day set.
  const bool known = IsReportField(c.Field, s.MultiDay) || s.Set->FindField(c.Field) != nullptr;
  if (!known) {
    s.Warn("view " + s.View.Name + ": column of unknown field \"" + c.Field + "\" left out");
    return;
  }
  // Duplicate fields are compared exactly. The first column of a field is the one kept, with its
  // width.
  for (const UserViewColumn& other : s.View.Columns) {
    if (other.Field == c.Field) {
      s.Warn("view " + s.View.Name + ": column " + c.Field + " given twice; once kept");
      return;
    }
  }
  if (s.View.Columns.size() >= kUserViewMaxColumns) {
    s.Warn("view " + s.View.Name + ": more than " + std::to_string(kUserViewMaxColumns) +
           " columns; " + c.Field + " left out");
    return;
  }
  bool found = false;
  const std::string width = AttrOf(attrs, "width", &found);
  // Widths run from 0 to kUserViewMaxWidth. An unusable width becomes 0, the column's own width.
  if (found && !ParseSmallInt(width, 0, kUserViewMaxWidth, c.Width)) {
    s.Warn("view " + s.View.Name + ": width \"" + width + "\" of " + c.Field +
           " not usable; its own width used");
    c.Width = 0;
  }
  s.View.Columns.push_back(c);
}

void EndView(ReadState& s) {
  s.InView = false;
  if (s.ViewDropped) return;
  // A view left with no columns, for example because every field was unknown, is not kept.
  if (s.View.Columns.empty()) {
    s.Warn("view " + s.View.Name + " has no columns; left out");
    return;
  }
  // The sort field must be one of the view's kept columns. Otherwise the view sorts in file order.
  if (!s.View.SortField.empty()) {
    bool shown = false;
    for (const UserViewColumn& c : s.View.Columns) shown = shown || c.Field == s.View.SortField;
    if (!shown) {
      s.Warn("view " + s.View.Name + ": sort field " + s.View.SortField +
             " is not a column; file order used");
      s.View.SortField.clear();
      s.View.SortDescending = false;
    }
  }
  // Moving leaves View empty; StartView resets it before the next view.
  s.Set->Views.push_back(std::move(s.View));
}

void StartField(ReadState& s, const XML_Char** attrs) {
  CalculatedField f;
  f.Name = AttrOf(attrs, "name");
  f.Expression = AttrOf(attrs, "expression");
  std::string msg;
  // The rules run in order: the count, then the name against fields already read, then the
  // expression length. The first rule that fails drops the field with a warning, so a later
  // duplicate name is the one left out.
  if (s.Set->Fields.size() >= kUserViewsMaxFields) {
    s.Warn("more than " + std::to_string(kUserViewsMaxFields) + " calculated fields; " + f.Name +
           " left out");
    return;
  }
  if (!ValidCalcFieldName(*s.Set, f.Name, msg)) {
    s.Warn("calculated field left out: " + msg);
    return;
  }
  if (f.Expression.size() > kExprMaxLength) {
    s.Warn("calculated field " + f.Name + ": expression too long; left out");
    return;
  }
  // An expression that does not compile is kept: the user can correct it in
  // the calculated fields dialog; its cells stay empty meanwhile.
  s.Set->Fields.push_back(std::move(f));
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
  auto& s = *static_cast<ReadState*>(data);
  // Depth counts every element, skipped ones included, so OnEnd can tell when a skipped subtree
  // closes.
  ++s.Depth;
  if (s.SkipDepth > 0) return;
  const std::string_view el(name);
  // The root must be <AuditViews> with a version from 1 to kUserViewsVersion. Any other root or
  // version stops the whole read.
  if (s.Depth == 1) {
    if (el != "AuditViews") {
      s.Stop("the root element is <" + std::string(el) + ">, not <AuditViews>");
      return;
    }
    bool found = false;
    const std::string version = AttrOf(attrs, "version", &found);
    int v = 0;
    if (!found || !ParseSmallInt(version, 0, 1000000, v)) {
      s.Stop("<AuditViews> has no version number");
      return;
    }
    if (v > kUserViewsVersion) {
      s.Stop("the file was written by a later version of the program (version " +
             std::to_string(v) + ")");
      return;
    }
    if (v < 1) {
      s.Stop("version " + std::to_string(v) + " is not a version of this file");
      return;
    }
    s.RootSeen = true;
    return;
  }
  if (s.Depth == 2) {
    if (el != "Report") {
      // An unknown element at depth 2 is skipped with all its content, without a warning.
      s.SkipDepth = s.Depth;
      return;
    }
    const std::string kind = AttrOf(attrs, "kind");
    // Each kind is taken once. A second Report of the same kind is skipped with a warning, so the
    // first one wins.
    if (kind == "single" && !s.SeenSingle) {
      s.SeenSingle = true;
      s.MultiDay = false;
      s.Set = &s.File->Single;
    } else if (kind == "multiDay" && !s.SeenMulti) {
      s.SeenMulti = true;
      s.MultiDay = true;
      s.Set = &s.File->MultiDay;
    } else {
      s.Warn("report \"" + kind + "\" " +
             (kind == "single" || kind == "multiDay" ? "given twice" : "not known") +
             "; left out");
      s.SkipDepth = s.Depth;
    }
    return;
  }
  // Set is non-null here: depth 3 is reached only inside an accepted Report, because a skipped
  // Report skips its children.
  if (s.Depth == 3 && el == "CalculatedField") {
    StartField(s, attrs);
    return;
  }
  if (s.Depth == 3 && el == "View") {
    StartView(s, attrs);
    return;
  }
  if (s.Depth == 4 && s.InView && el == "Column") {
    StartColumn(s, attrs);
    return;
  }
  // Any other element, at any depth, is skipped together with its subtree.
  s.SkipDepth = s.Depth;
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  auto& s = *static_cast<ReadState*>(data);
  // `depth` is the closing element's depth, taken before the decrement.
  const int depth = s.Depth--;
  if (s.SkipDepth > 0) {
    // Skipping ends only when the element that started it closes, since no other element can close
    // at that depth in between.
    if (depth == s.SkipDepth) s.SkipDepth = 0;
    return;
  }
  if (depth == 3 && std::string_view(name) == "View" && s.InView) EndView(s);
  // Leaving a Report clears Set, so nothing outside a Report can add to a set.
  if (depth == 2) s.Set = nullptr;
}

// A document type declaration ends the read with an error.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<ReadState*>(data)->Stop("a document type declaration is not accepted");
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
  // Entity declarations also end the read, so no declared entity is ever expanded.
  static_cast<ReadState*>(data)->Stop("entity declarations are not accepted");
}

}  // namespace

bool DecodeUserViews(const std::string& bytes, UserViewFile& file, std::string& msg,
                     std::vector<std::string>& warnings) {
  // The outputs are cleared first, so on any failure the caller sees an empty file and no
  // warnings.
  file = UserViewFile{};
  warnings.clear();
  msg.clear();
  // The size limit is checked before any parsing starts.
  if (bytes.size() > kUserViewsMaxBytes) {
    msg = "the file is larger than " + std::to_string(kUserViewsMaxBytes / (1024 * 1024)) + " MB";
    return false;
  }
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) {
    msg = "no memory for reading the file";
    return false;
  }
  ReadState state;
  state.Parser = parser;
  state.File = &file;
  state.Warnings = &warnings;
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
  XML_SetEntityDeclHandler(parser, OnEntityDecl);
  // The whole buffer is parsed in one call as the final chunk.
  const XML_Status status =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
  bool ok = true;
  // A handler's Stop also makes XML_Parse fail. Its message is therefore checked first and takes
  // precedence over expat's generic error text.
  if (!state.Error.empty()) {
    msg = state.Error;
    ok = false;
  } else if (status != XML_STATUS_OK) {
    msg = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " (line " +
          std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
          std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ")";
    ok = false;
  } else if (!state.RootSeen) {
    msg = "the file holds no <AuditViews> element";
    ok = false;
  }
  XML_ParserFree(parser);
  // Partial results are discarded, along with the warnings collected before the failure.
  if (!ok) {
    file = UserViewFile{};
    warnings.clear();
  }
  return ok;
}

// ---------------------------------------------------------------------------
// The store

UserViewStore& AuditUserViews() {
  // One store serves the whole process; it is created on first use.
  static UserViewStore store;
  return store;
}

// Replacing the store clears Loaded, so the next LoadAuditUserViews reads the file again.
void ResetAuditUserViews() { AuditUserViews() = UserViewStore{}; }

bool LoadAuditUserViews(const std::string& dataFolder, std::string& msg) {
  UserViewStore& store = AuditUserViews();
  // Loading happens only once. Later calls repeat the first message and return false only while
  // the store is marked damaged.
  if (store.Loaded) {
    msg = store.LoadMessage;
    return !store.Damaged;
  }
  store = UserViewStore{};
  store.Loaded = true;
  store.Path = UserViewsFilePath(dataFolder);
  msg.clear();
  // A missing file is not an error. The result is empty sets, no message, and a Path that
  // SaveAuditUserViews can write to.
  if (!FileExists(store.Path)) return true;
  std::string bytes, error;
  const long long size = FileSizeOf(store.Path);
  std::vector<std::string> warnings;
  bool ok = false;
  // The size is checked before reading, so an oversized file is never read into memory.
  if (size > static_cast<long long>(kUserViewsMaxBytes)) {
    error = "the file is larger than " + std::to_string(kUserViewsMaxBytes / (1024 * 1024)) +
            " MB";
  } else if (!ReadFileBytes(store.Path, bytes, error)) {
    error = "it cannot be read: " + error;
  } else {
    ok = DecodeUserViews(bytes, store.Data, error, warnings);
  }
  // On failure Data stays empty, because DecodeUserViews resets it, and only the built-in views
  // remain. Damaged marks the file for a .bad copy at the next save.
  if (!ok) {
    store.Damaged = true;
    store.LoadMessage = "The user-defined data views and calculated fields in " + store.Path +
                        " cannot be used: " + error +
                        ".\r\nThe built-in views are offered. The file is kept as " +
                        store.Path + ".bad when views are saved again.";
    msg = store.LoadMessage;
    WriteLogEntry("LoadAuditViews", msg, 0);
    return false;
  }
  // Each dropped entry is logged at level 0; the summary is logged at level 2.
  for (const std::string& w : warnings) {
    WriteLogEntry("LoadAuditViews", store.Path + ": " + w, 0);
  }
  WriteLogEntry("LoadAuditViews",
                "Audit views loaded. [ " + store.Path + " - " +
                    std::to_string(store.Data.Single.Views.size() + store.Data.MultiDay.Views.size()) +
                    " views, " +
                    std::to_string(store.Data.Single.Fields.size() +
                                   store.Data.MultiDay.Fields.size()) +
                    " calculated fields ]",
                2);
  return true;
}

bool SaveAuditUserViews(std::string& msg) {
  UserViewStore& store = AuditUserViews();
  msg.clear();
  // Nothing is written unless Changed is set. Path stays empty until a load has run.
  if (!store.Changed || store.Path.empty()) return true;
  // A damaged file is copied to .bad before being overwritten. If that copy fails, the views are
  // not saved, so the unreadable file is not lost.
  if (store.Damaged && FileExists(store.Path)) {
    std::string bytes, error;
    if (!ReadFileBytes(store.Path, bytes, error) ||
        !WriteFileAtomic(store.Path + ".bad", bytes, error)) {
      msg = "Unable to keep the damaged file " + store.Path + " as " + store.Path +
            ".bad; the views were not saved.\r\n" + error;
      WriteLogEntry("SaveAuditViews", msg, 0);
      return false;
    }
    WriteLogEntry("SaveAuditViews", "Damaged views file kept as " + store.Path + ".bad", 0);
  }
  std::string error;
  if (!WriteFileAtomic(store.Path, UserViewsXml(store.Data), error)) {
    msg = "Unable to save the data views to " + store.Path + ".\r\n" + error;
    WriteLogEntry("SaveAuditViews", msg, 0);
    return false;
  }
  // Clearing Damaged stops later saves from copying the now readable file to .bad again.
  store.Changed = false;
  store.Damaged = false;
  WriteLogEntry("SaveAuditViews", "Audit views saved. [ " + store.Path + " ]", 2);
  return true;
}

}  // namespace tolvane
