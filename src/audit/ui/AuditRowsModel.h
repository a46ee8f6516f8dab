// The Qt model of an audit report view: the rows the core's view gives (in
// view order, grouped by hour or by day when the view groups), with the
// view's columns (report fields and calculated fields). The window shows it
// through a QSortFilterProxyModel sorted by SortRole; the model computes
// nothing but cell texts and sort keys from the core's rows.
#pragma once

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "audit/AuditReportRows.h"
#include "audit/FieldExpression.h"

namespace tolvane {

// One column of the shown view.
struct AuditModelColumn {
  int Field = -1;          // AuditColumn 0..13, or -1 for a calculated field
  std::string CalcName;    // the calculated field's name
  std::shared_ptr<const FieldExpression> Calc;  // compiled; invalid: empty cells
};

class AuditRowsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  static constexpr int SortRole = Qt::UserRole + 1;
  // The index into the report rows of a data row; -1 for a group heading.
  static constexpr int RowIndexRole = Qt::UserRole + 2;
  // The Real Time (date-time) of a data row; the first row's for a group.
  static constexpr int RealTimeRole = Qt::UserRole + 3;

  explicit AuditRowsModel(QObject* parent = nullptr);

  // Shows `shown` (indexes into `rows`, in view order) with `columns`; groups
  // are built when `grouping` is not None. `rows` must outlive the model's use
  // of it (the window owns both). Times are shown with `timePicture`.
  void SetView(const AuditReportRows* rows, std::vector<int> shown, AuditGrouping grouping,
               std::vector<AuditModelColumn> columns, std::string timePicture, bool multiDay);
  // Nothing shown.
  void Clear();

  const std::vector<int>& Shown() const { return shown_; }
  AuditGrouping Grouping() const { return grouping_; }
  const std::vector<AuditModelColumn>& Columns() const { return columns_; }
  const std::string& TimePicture() const { return timePicture_; }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  // The displayed text of a cell (Windows-1252), as the view shows it.
  std::string CellText(int rowIndex, int column) const;
  // The caption of a column.
  std::string ColumnTitle(int column) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The report row of a data index; -1 for a group heading or an invalid index.
  int RowOf(const QModelIndex& index) const;
  QVariant SortKey(int rowIndex, int column) const;
  ExprValue CalcValue(int rowIndex, int column) const;

  const AuditReportRows* rows_ = nullptr;
  std::vector<int> shown_;
  AuditGrouping grouping_ = AuditGrouping::None;
  std::vector<AuditGroup> groups_;
  std::vector<AuditModelColumn> columns_;
  std::string timePicture_;
  bool multiDay_ = false;
  // Sort keys of a column, made for every row the first time the column is
  // sorted (a sort asks for them many times).
  mutable std::vector<std::vector<QVariant>> sortKeys_;
};

// The sort of an audit report view: by the model's SortRole (texts without
// regard to case, numbers as numbers, empty values last); rows whose keys are
// equal stay in file order, whichever the direction (Real Times of one second
// already differ by their milliseconds).
class AuditSortProxy : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit AuditSortProxy(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace tolvane
