// The table of a report window: the rows of the active view through a
// GroupedRowsModel, group rows across the whole width that collapse and
// expand, the user's sort shown on the headings (a click reports the column,
// with shift held to add a key), and the rows for the printout.
#pragma once

#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "platform/RowOrder.h"
#include "shell/ui/GroupedRowsModel.h"
#include "shell/ui/ReportPrinter.h"

namespace tolvane {

class ReportTreeView : public QTreeView {
  Q_OBJECT

 public:
  explicit ReportTreeView(QWidget* parent = nullptr);

  GroupedRowsModel* RowsModel() const { return model_; }

  // Shows the rows of a view; the current row stays current when the view
  // still shows it. Groups start expanded.
  void ShowRows(std::shared_ptr<const CoreRowSource> source, RowOrder order,
                std::vector<std::string> groupTexts);
  // Shows no rows (while the report is rebuilt).
  void ClearRows();

  // The sort indicator on the heading of `column` (-1: none).
  void ShowSortIndicator(int column, bool descending);

  // Makes the row at a view position current and selected, its group
  // expanded, and scrolls it to the top.
  void SelectPosition(int position);
  // The view positions of the selected rows, ascending.
  std::vector<int> SelectedPositions() const;
  // The core row index of the current row; -1 when none (or a group row).
  int CurrentRowIndex() const;

  std::vector<int> ColumnWidths() const;
  // Sets the widths now, or once the rows give the table its columns.
  void SetColumnWidths(const std::vector<int>& widths);
  // The widths a view starts with: the design widths (meant for a smaller
  // font) grown with this table's font, each wide enough for its caption and
  // the sort indicator; the first column also makes room for the group
  // indentation in a grouped view.
  std::vector<int> DefaultColumnWidths(const std::vector<int>& design,
                                       const std::vector<std::string>& captions,
                                       bool grouped) const;

  // The rows of a printout in view order: with `grouping` (and groups) each
  // group row before its rows; with `only`, just those view positions (and
  // the groups that hold any of them).
  std::vector<ReportPrintRow> PrintRows(bool grouping, const std::vector<int>* only) const;

 signals:
  void HeadingClicked(int column, bool addKey);

 private:
  GroupedRowsModel* model_;
  std::vector<int> pendingWidths_;
};

}  // namespace tolvane
