/*
 * Adapts a shared CoreRowSource to Qt's flat table model, asking the source for counts, texts,
 * sort values, alignment and colours on every call, so the model holds no cell copies. SetSource
 * swaps sources inside a model reset; Refresh only announces that existing cells changed.
 */
#include "shell/ui/CoreTableModel.h"

#include <QBrush>

#include "shell/ui/QtText.h"

namespace tolvane {

// Right alignment wins when a column reports both right-aligned and centred, and every choice is
// vertically centred.
Qt::Alignment CellAlignment(const CoreRowSource& source, int column) {
  if (source.RightAligned(column)) return Qt::AlignRight | Qt::AlignVCenter;
  if (source.Centred(column)) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

CoreTableModel::CoreTableModel(std::shared_ptr<const CoreRowSource> source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {}

void CoreTableModel::SetSource(std::shared_ptr<const CoreRowSource> source) {
  beginResetModel();
  source_ = std::move(source);
  endResetModel();
}

void CoreTableModel::Refresh() {
  // An empty source has no valid bottom-right index, so nothing is emitted; dataChanged covers
  // only existing cells, so added or removed rows are not announced here.
  if (!source_ || source_->RowCount() == 0 || source_->ColumnCount() == 0) return;
  emit dataChanged(index(0, 0), index(source_->RowCount() - 1, source_->ColumnCount() - 1));
}

int CoreTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->RowCount();
}

int CoreTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->ColumnCount();
}

QVariant CoreTableModel::data(const QModelIndex& index, int role) const {
  if (!source_ || !index.isValid()) return {};
  const int r = index.row(), c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Q(source_->Text(r, c));
    case SortRole: {
      // The variant's alternative fixes the QVariant type, so a proxy sorting by SortRole compares
      // integers and doubles numerically, and monostate gives an empty QVariant.
      const CellSortValue v = source_->SortValue(r, c);
      if (auto* s = std::get_if<std::string>(&v)) return Q(*s);
      if (auto* i = std::get_if<long long>(&v)) return QVariant::fromValue(*i);
      if (auto* b = std::get_if<bool>(&v)) return QVariant(*b);
      if (auto* d = std::get_if<double>(&v)) return QVariant(*d);
      return QVariant();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(CellAlignment(*source_, c));
    case Qt::ForegroundRole: {
      QColor col = QColorOf(source_->Foreground(r, c));
      return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    case Qt::BackgroundRole: {
      QColor col = QColorOf(source_->Background(r, c));
      return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    default:
      return {};
  }
}

QVariant CoreTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!source_ || role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return Q(source_->Header(section));
  return section + 1;
}

}  // namespace tolvane
