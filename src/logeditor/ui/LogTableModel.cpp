/*
 * The editor's records are served to Qt views by reading each row on demand. Only the last built
 * LogTableRow is cached, so the several roles asked for one cell reuse a single build. SetColors
 * and Reload drop that cache. SetHeadings moves the user's headings from display positions onto
 * logical columns.
 */
#include "logeditor/ui/LogTableModel.h"

#include "shell/ui/QtText.h"

namespace tolvane {

LogTableModel::LogTableModel(const LogEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
  SetColors(LogColors);
}

// font_ follows the FontBold setting, while boldFont_ is always bold. The cache is dropped because
// a cached row carries the old colours. dataChanged is emitted only when there are rows, since
// index(-1, ...) would be invalid.
void LogTableModel::SetColors(const LogDisplayColors& colors) {
  colors_ = colors;
  font_ = QFont(Q(colors_.FontName), colors_.FontSize);
  font_.setBold(colors_.FontBold);
  boldFont_ = font_;
  boldFont_.setBold(true);
  cachedRow_ = -1;
  if (rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, kLogColumnCount - 1));
  }
}

// The cache is dropped between begin and end, so the view's reads after the reset build fresh
// rows.
void LogTableModel::Reload() {
  beginResetModel();
  cachedRow_ = -1;
  endResetModel();
}

int LogTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Record 0 is the header. For example, Count 5 gives four rows, 0..3, which are records 1..4; a
  // Count of 1 or less gives none.
  return editor_.Count() > 1 ? editor_.Count() - 1 : 0;
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLogColumnCount;
}

// A single-entry cache: asking for any other row rebuilds it. The returned reference is valid only
// until RowAt is called with a different row.
const LogTableRow& LogTableModel::RowAt(int row) const {
  if (row != cachedRow_) {
    cached_ = editor_.Row(RecordOfRow(row), colors_);
    cachedRow_ = row;
  }
  return cached_;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kLogColumnCount) {
    return {};
  }
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Q(RowAt(index.row()).Cells[static_cast<std::size_t>(col)]);
    case Qt::BackgroundRole: {
      const LogTableRow& r = RowAt(index.row());
      // The default window colour returns an empty QVariant, so the view's palette applies.
      if (r.Background == clWindow) return {};
      return QColorOf(r.Background);
    }
    case Qt::ForegroundRole: {
      const LogTableRow& r = RowAt(index.row());
      // On the type code column, an alert colour overrides the row's text colour.
      if (col == lcTypeCode && r.TypeCodeAlert) return QColorOf(r.TypeCodeText);
      if (r.Text == clWindowText) return {};
      return QColorOf(r.Text);
    }
    case Qt::FontRole:
      return RowAt(index.row()).Bold ? boldFont_ : font_;
    case Qt::TextAlignmentRole:
      if (col == lcLength) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kLogColumnCount) return {};
  if (role != Qt::DisplayRole) return {};
  const std::string& own = headings_[static_cast<std::size_t>(section)];
  // An empty user heading falls back to the column's built-in heading.
  return own.empty() ? QString::fromLatin1(LogColumnHeading(section)) : Q(own);
}

// Map gives the logical column shown at each position, and out-of-range entries are skipped,
// leaving those headings empty. For example, Map[0] = 3 with Heading[0] "Spot" sets headings_[3]
// to "Spot".
void LogTableModel::SetHeadings(const LogColumnLayout& layout) {
  headings_ = {};
  for (int pos = 0; pos < kLogColumnCount; ++pos) {
    const int logical = layout.Map[static_cast<std::size_t>(pos)];
    if (logical >= 0 && logical < kLogColumnCount) {
      headings_[static_cast<std::size_t>(logical)] = layout.Heading[static_cast<std::size_t>(pos)];
    }
  }
  emit headerDataChanged(Qt::Horizontal, 0, kLogColumnCount - 1);
}

}  // namespace tolvane
