/*
 * Presents a RowOrder over a CoreRowSource as a one- or two-level tree. A view position is an
 * offset into order_.Shown. SetRows rebuilds groupOf_, which maps each position to its group.
 * IndexOfPosition and PositionOf convert between positions and indexes through each group's First.
 * parent() rebuilds a group index from a child's internal id alone. Cells are read from the source
 * at the core row that Shown gives for a position.
 */
#include "shell/ui/GroupedRowsModel.h"

#include <QBrush>
#include <QFont>
#include <QPalette>
#include <QApplication>

#include "shell/ui/QtText.h"

namespace tolvane {

// Index ids: 0 for a top-level row; g + 1 for a row of group g.

GroupedRowsModel::GroupedRowsModel(QObject* parent) : QAbstractItemModel(parent) {}

void GroupedRowsModel::SetRows(std::shared_ptr<const CoreRowSource> source, RowOrder order,
                               std::vector<std::string> groupTexts) {
  beginResetModel();
  source_ = std::move(source);
  order_ = std::move(order);
  groupTexts_ = std::move(groupTexts);
  // Texts are padded with empty strings or cut to one per group, so data() can index them by group
  // unchecked.
  groupTexts_.resize(order_.Groups.size());
  // Positions in no group keep -1, and IndexOfPosition returns invalid for them; a position in
  // overlapping groups ends with the last group.
  groupOf_.assign(order_.Shown.size(), -1);
  for (std::size_t g = 0; g < order_.Groups.size(); ++g) {
    const RowGroup& group = order_.Groups[g];
    for (int p = group.First; p < group.First + group.Count; ++p) {
      if (p >= 0 && p < static_cast<int>(groupOf_.size())) {
        groupOf_[static_cast<std::size_t>(p)] = static_cast<int>(g);
      }
    }
  }
  endResetModel();
}

// Passing the current source back keeps columnCount and headerData answering while no rows or
// groups remain.
void GroupedRowsModel::ClearRows() { SetRows(source_, RowOrder{}, {}); }

QModelIndex GroupedRowsModel::IndexOfPosition(int position, int column) const {
  if (position < 0 || position >= RowCount()) return {};
  if (!Grouped()) return createIndex(position, column, quintptr{0});
  const int g = groupOf_[static_cast<std::size_t>(position)];
  if (g < 0) return {};
  // For example, a group 2 with First 10 holds position 13 as its row 3, with id 3.
  const int row = position - order_.Groups[static_cast<std::size_t>(g)].First;
  return createIndex(row, column, static_cast<quintptr>(g + 1));
}

int GroupedRowsModel::PositionOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return -1;
  if (!Grouped()) return index.row();
  const quintptr id = index.internalId();
  // When grouped, id 0 marks a group row, which has no position.
  if (id == 0) return -1;
  return order_.Groups[static_cast<std::size_t>(id - 1)].First + index.row();
}

std::string GroupedRowsModel::GroupText(int group) const {
  if (group < 0 || group >= static_cast<int>(groupTexts_.size())) return {};
  return groupTexts_[static_cast<std::size_t>(group)];
}

QModelIndex GroupedRowsModel::GroupIndex(int group) const {
  if (group < 0 || group >= static_cast<int>(order_.Groups.size())) return {};
  return createIndex(group, 0, quintptr{0});
}

QModelIndex GroupedRowsModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    // The top level holds the groups when grouped, otherwise every shown row.
    const int top = Grouped() ? static_cast<int>(order_.Groups.size()) : RowCount();
    return row < top ? createIndex(row, column, quintptr{0}) : QModelIndex();
  }
  // Only group rows have children; a row inside a group, or any row of an ungrouped model, gets
  // none.
  if (!Grouped() || parent.internalId() != 0) return {};
  const int g = parent.row();
  if (g < 0 || g >= static_cast<int>(order_.Groups.size())) return {};
  if (row >= order_.Groups[static_cast<std::size_t>(g)].Count) return {};
  return createIndex(row, column, static_cast<quintptr>(g + 1));
}

QModelIndex GroupedRowsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // A child's parent is its group row, rebuilt from the id in column 0.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr{0});
}

int GroupedRowsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return Grouped() ? static_cast<int>(order_.Groups.size()) : RowCount();
  // Children hang only from column 0 of a group row, so the tree shows them once.
  if (!Grouped() || parent.internalId() != 0 || parent.column() != 0) return 0;
  const int g = parent.row();
  if (g < 0 || g >= static_cast<int>(order_.Groups.size())) return 0;
  return order_.Groups[static_cast<std::size_t>(g)].Count;
}

int GroupedRowsModel::columnCount(const QModelIndex&) const {
  return source_ ? source_->ColumnCount() : 0;
}

QVariant GroupedRowsModel::data(const QModelIndex& index, int role) const {
  if (!source_ || !index.isValid()) return {};
  // Ungrouped rows also carry id 0 but fall through to PositionOf as ordinary rows.
  const bool groupRow = Grouped() && index.internalId() == 0;
  if (groupRow) {
    const std::size_t g = static_cast<std::size_t>(index.row());
    switch (role) {
      case Qt::DisplayRole:
        // Only the first column shows the group's text.
        return index.column() == 0 ? Q(groupTexts_[g]) : QVariant();
      case Qt::FontRole: {
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
      }
      case Qt::BackgroundRole:
        return QBrush(QApplication::palette().color(QPalette::AlternateBase));
      case RowIndexRole:
        return -1;
      case ViewPositionRole:
        return order_.Groups[g].First;
      case GroupRole:
        return true;
      default:
        return {};
    }
  }
  const int pos = PositionOf(index);
  if (pos < 0) return {};
  // Shown maps the view position to the core row index passed to the source.
  const int row = order_.Shown[static_cast<std::size_t>(pos)];
  const int c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Q(source_->Text(row, c));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(CellAlignment(*source_, c));
    case Qt::ForegroundRole: {
      const QColor col = QColorOf(source_->Foreground(row, c));
      return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    case Qt::BackgroundRole: {
      const QColor col = QColorOf(source_->Background(row, c));
      return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    case RowIndexRole:
      return row;
    case ViewPositionRole:
      return pos;
    case GroupRole:
      return false;
    default:
      return {};
  }
}

QVariant GroupedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!source_ || orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return Q(source_->Header(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(CellAlignment(*source_, section));
  return {};
}

Qt::ItemFlags GroupedRowsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every valid index, group rows included, is enabled and selectable, and none is editable.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace tolvane
