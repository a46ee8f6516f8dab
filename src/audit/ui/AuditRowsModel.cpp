/*
 * Turns the core's report rows into a Qt item model that the table reads through AuditSortProxy.
 * SetView stores the shown row indexes, the columns and the grouping, and builds the groups.
 * Without grouping the model is flat: top-level row r is report row shown_[r]. With grouping, each
 * top-level row is a group heading with internal id 0, and its children carry internal id g+1 to
 * name their group; RowOf and parent decode that id. Sort keys are cached per column in sortKeys_
 * and dropped by every SetView. The proxy compares SortRole values with CompareKeys and settles
 * ties by RowIndexRole.
 */
#include "audit/ui/AuditRowsModel.h"

#include "audit/UserViews.h"
#include "shell/ui/QtText.h"

namespace tolvane {

AuditRowsModel::AuditRowsModel(QObject* parent) : QAbstractItemModel(parent) {}

void AuditRowsModel::SetView(const AuditReportRows* rows, std::vector<int> shown,
                             AuditGrouping grouping, std::vector<AuditModelColumn> columns,
                             std::string timePicture, bool multiDay) {
  // The reset makes attached views drop every old index. A null `rows` forces grouping None and no
  // groups, and that is how Clear empties the model.
  beginResetModel();
  rows_ = rows;
  shown_ = std::move(shown);
  grouping_ = rows != nullptr ? grouping : AuditGrouping::None;
  groups_ = rows != nullptr ? AuditViewGroups(*rows, shown_, grouping_) : std::vector<AuditGroup>{};
  columns_ = std::move(columns);
  timePicture_ = std::move(timePicture);
  multiDay_ = multiDay;
  // Cached keys belong to the previous rows and columns, so each column gets a fresh empty vector
  // here; SortKey fills a column the first time it is asked.
  sortKeys_.assign(columns_.size(), {});
  endResetModel();
}

// Keeps the columns, time picture and day mode, so the header stays while no rows are shown.
void AuditRowsModel::Clear() { SetView(nullptr, {}, AuditGrouping::None, columns_, timePicture_, multiDay_); }

int AuditRowsModel::RowOf(const QModelIndex& index) const {
  if (!index.isValid() || rows_ == nullptr) return -1;
  const quintptr id = index.internalId();
  if (grouping_ == AuditGrouping::None) {
    return index.row() < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(index.row())]
                                                        : -1;
  }
  // In grouped mode a top-level index is a heading, not a data row.
  if (id == 0) return -1;
  // The id names the group: id 3 is groups_[2], and index.row() is the position inside that group.
  const std::size_t g = id - 1;
  if (g >= groups_.size() || index.row() >= static_cast<int>(groups_[g].Rows.size())) return -1;
  return groups_[g].Rows[static_cast<std::size_t>(index.row())];
}

QModelIndex AuditRowsModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= rowCount()) return {};
    return createIndex(row, column, quintptr(0));
  }
  // Only top-level headings of a grouped view have children; for example, row 4 under heading 2
  // becomes createIndex(4, column, 3).
  if (grouping_ == AuditGrouping::None || parent.internalId() != 0) return {};
  const std::size_t g = static_cast<std::size_t>(parent.row());
  if (g >= groups_.size() || row >= static_cast<int>(groups_[g].Rows.size())) return {};
  return createIndex(row, column, quintptr(g + 1));
}

QModelIndex AuditRowsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || grouping_ == AuditGrouping::None || child.internalId() == 0) return {};
  // Child id 3 hangs under heading row 2, always in column 0.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int AuditRowsModel::rowCount(const QModelIndex& parent) const {
  if (rows_ == nullptr) return 0;
  if (!parent.isValid()) {
    return grouping_ == AuditGrouping::None ? static_cast<int>(shown_.size())
                                            : static_cast<int>(groups_.size());
  }
  // Only column 0 of a heading has children, so the tree hangs each group's rows under the first
  // column.
  if (grouping_ == AuditGrouping::None || parent.internalId() != 0 || parent.column() != 0) {
    return 0;
  }
  const std::size_t g = static_cast<std::size_t>(parent.row());
  return g < groups_.size() ? static_cast<int>(groups_[g].Rows.size()) : 0;
}

int AuditRowsModel::columnCount(const QModelIndex&) const {
  return static_cast<int>(columns_.size());
}

// The expression reads field i of this row through AuditRowValue, in single- or multi-day form. A
// column without a compiled expression yields Empty, which gives an empty cell.
ExprValue AuditRowsModel::CalcValue(int rowIndex, int column) const {
  const AuditModelColumn& c = columns_[static_cast<std::size_t>(column)];
  if (!c.Calc || rows_ == nullptr) return ExprValue::Empty();
  const AuditReportRow& row = (*rows_)[static_cast<std::size_t>(rowIndex)];
  const bool multi = multiDay_;
  return c.Calc->Evaluate([&row, multi](int i) { return AuditRowValue(row, i, multi); });
}

std::string AuditRowsModel::CellText(int rowIndex, int column) const {
  if (rows_ == nullptr || rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= rows_->size() ||
      column < 0 || column >= columnCount()) {
    return std::string();
  }
  const AuditModelColumn& c = columns_[static_cast<std::size_t>(column)];
  // Calculated values are formatted by their type with the time picture. The hour and date fields
  // are formatted here, and every other field by the row itself.
  if (c.Field < 0) return ExprValueText(CalcValue(rowIndex, column), timePicture_);
  const AuditReportRow& row = (*rows_)[static_cast<std::size_t>(rowIndex)];
  if (c.Field == acHourField) return std::to_string(row.HourField);
  if (c.Field == acDateField) return FormatDateTime("mm/dd/yyyy", row.DateField);
  return row.Text(c.Field, timePicture_);
}

std::string AuditRowsModel::ColumnTitle(int column) const {
  if (column < 0 || column >= columnCount()) return std::string();
  const AuditModelColumn& c = columns_[static_cast<std::size_t>(column)];
  // A report field's caption is looked up by its field number.
  if (c.Field < 0) return c.CalcName;
  return AuditFieldCaptions()[static_cast<std::size_t>(c.Field)];
}

QVariant AuditRowsModel::SortKey(int rowIndex, int column) const {
  std::vector<QVariant>& keys = sortKeys_[static_cast<std::size_t>(column)];
  if (keys.empty()) {
    // Every row's key at once: a sort asks for each key many times.
    keys.resize(rows_->size());
    const AuditModelColumn& c = columns_[static_cast<std::size_t>(column)];
    // Keys are made only for shown rows, but the vector is indexed by report-row index, so the
    // keys of rows not shown stay invalid.
    for (int index : shown_) {
      const AuditReportRow& row = (*rows_)[static_cast<std::size_t>(index)];
      QVariant& key = keys[static_cast<std::size_t>(index)];
      switch (c.Field) {
        case acRealTime: key = row.RealTime; break;
        case acLogTime: key = row.LogTime; break;
        case acSeq: key = static_cast<int>(row.Seq); break;
        case acLength: key = static_cast<int>(row.Length); break;
        case acChannel: key = static_cast<int>(row.Ch); break;
        case acHourField: key = static_cast<int>(row.HourField); break;
        case acDateField: key = row.DateField; break;
        case -1: {
          const ExprValue v = CalcValue(index, column);
          switch (v.Type) {
            case ExprType::Number:
            case ExprType::Time: key = v.Number; break;
            case ExprType::Bool: key = v.Bool ? 1 : 0; break;
            case ExprType::Text: key = Q(v.Text); break;
            default: break;  // empty: sorts after every value
          }
          break;
        }
        // Other report fields sort by their displayed text, which CompareKeys compares without
        // regard to case.
        default: key = Q(row.Text(c.Field, timePicture_)); break;
      }
    }
  }
  return keys[static_cast<std::size_t>(rowIndex)];
}

QVariant AuditRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || rows_ == nullptr) return {};
  const int column = index.column();
  const int rowIndex = RowOf(index);
  if (rowIndex < 0) {
    // A group heading (its text spans the row).
    const std::size_t g = static_cast<std::size_t>(index.row());
    if (grouping_ == AuditGrouping::None || index.internalId() != 0 || g >= groups_.size()) return {};
    const AuditGroup& group = groups_[g];
    switch (role) {
      case Qt::DisplayRole:
        // The heading text goes in column 0 only. Headings sort by their group key as a number,
        // give -1 as their row index, and take the Real Time of their first row.
        return column == 0 ? Q(AuditGroupText(grouping_, group.Key, group.Rows.size())) : QVariant();
      case SortRole: return static_cast<qlonglong>(group.Key);
      case RowIndexRole: return -1;
      case RealTimeRole:
        return group.Rows.empty() ? QVariant()
                                  : QVariant((*rows_)[static_cast<std::size_t>(group.Rows[0])].RealTime);
      default: return {};
    }
  }
  const AuditModelColumn& c = columns_[static_cast<std::size_t>(column)];
  switch (role) {
    case Qt::DisplayRole: return Q(CellText(rowIndex, column));
    case SortRole: return SortKey(rowIndex, column);
    case RowIndexRole: return rowIndex;
    case RealTimeRole: return (*rows_)[static_cast<std::size_t>(rowIndex)].RealTime;
    // Status is centred. Counts, lengths, channel, hour and numeric calculated fields are
    // right-aligned, and everything else is left-aligned.
    case Qt::TextAlignmentRole:
      if (c.Field == acStatus) return QVariant::fromValue(Qt::AlignCenter);
      if (c.Field == acSeq || c.Field == acLength || c.Field == acChannel ||
          c.Field == acHourField ||
          (c.Field < 0 && c.Calc && c.Calc->ResultType() == ExprType::Number)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant AuditRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const AuditModelColumn& c = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return Q(ColumnTitle(section));
  if (role == Qt::ToolTipRole) {
    if (c.Field >= 0) return Q(AuditFieldHints()[static_cast<std::size_t>(c.Field)]);
    // Calculated columns have no field hint, so they get a fixed tooltip.
    return QString("Calculated field");
  }
  return {};
}

Qt::ItemFlags AuditRowsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Cells can be selected but never edited.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

AuditSortProxy::AuditSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(AuditRowsModel::SortRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
  // Dynamic sorting makes the proxy sort again after each model reset from SetView.
  setDynamicSortFilter(true);
}

namespace {

// Sort keys: texts without regard to case, numbers as numbers, numbers before
// texts, empty keys after every value.
int CompareKeys(const QVariant& a, const QVariant& b) {
  const bool aValid = a.isValid(), bValid = b.isValid();
  // An invalid key is empty and sorts after any valid one: (valid, invalid) gives -1 and (invalid,
  // invalid) gives 0.
  if (!aValid || !bValid) return aValid == bValid ? 0 : (aValid ? -1 : 1);
  const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
  if (aText && bText) return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
  // In a mixed pair the number comes first: (5, "abc") gives -1.
  if (aText != bText) return aText ? 1 : -1;
  const double x = a.toDouble(), y = b.toDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

bool AuditSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int c = CompareKeys(left.data(sortRole()), right.data(sortRole()));
  if (c != 0) return c < 0;
  // Equal keys: file order. A descending sort asks with the sides swapped.
  const int a = left.data(AuditRowsModel::RowIndexRole).toInt();
  const int b = right.data(AuditRowsModel::RowIndexRole).toInt();
  // Rows 7 and 9 with equal keys: ascending answers 7 < 9; descending answers 7 > 9, and the
  // proxy's reversal then still puts 7 first.
  return sortOrder() == Qt::AscendingOrder ? a < b : a > b;
}

}  // namespace tolvane
