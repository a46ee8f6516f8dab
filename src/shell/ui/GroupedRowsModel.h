// A tree model over a report's rows in the order a view shows them. Without
// groups the rows are the top level; with groups every group is a top-level
// row (its text, such as "Hour: 10   (12 rows)", in the first column) holding
// its rows, so a tree view collapses and expands it. The order, the groups
// and their texts come from the report's core; the model adds no rule.
//
//   auto* model = new GroupedRowsModel(this);
//   model->SetRows(source, ValidationViewOrder(rows, view, test, sort), texts);
//   treeView->setModel(model);
#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <vector>

#include "platform/RowOrder.h"
#include "shell/ui/CoreTableModel.h"

namespace tolvane {

class GroupedRowsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The core row index of a row (-1 for a group row).
  static constexpr int RowIndexRole = Qt::UserRole + 2;
  // The view position of a row (a group row: the position of its first row).
  static constexpr int ViewPositionRole = Qt::UserRole + 3;
  // True for a group row.
  static constexpr int GroupRole = Qt::UserRole + 4;

  explicit GroupedRowsModel(QObject* parent = nullptr);

  // Replaces the rows (the views are reset). `groupTexts` holds one text per
  // group of `order`.
  void SetRows(std::shared_ptr<const CoreRowSource> source, RowOrder order,
               std::vector<std::string> groupTexts = {});
  // No rows (the columns stay).
  void ClearRows();

  const CoreRowSource* Source() const { return source_.get(); }
  const RowOrder& Order() const { return order_; }
  bool Grouped() const { return !order_.Groups.empty(); }
  int RowCount() const { return static_cast<int>(order_.Shown.size()); }

  // The index of the row at a view position (column `column`); invalid when
  // the position is outside the view.
  QModelIndex IndexOfPosition(int position, int column = 0) const;
  // The view position of a row's index; -1 for a group row or an invalid index.
  int PositionOf(const QModelIndex& index) const;
  // The text of group `group`'s row (Windows-1252); empty when there is none.
  std::string GroupText(int group) const;
  // The index of group `group`'s row; invalid when there is none.
  QModelIndex GroupIndex(int group) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::shared_ptr<const CoreRowSource> source_;
  RowOrder order_;
  std::vector<std::string> groupTexts_;
  std::vector<int> groupOf_;  // view position -> group
};

}  // namespace tolvane
