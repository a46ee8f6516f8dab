/*
 * A QTreeView over its own GroupedRowsModel that shows a report's rows flat or under group rows
 * spanning the width. It reports heading clicks, keeps the column widths and current row across
 * reloads, and turns view positions into printable rows. A view position indexes the order's Shown
 * list, whose values are core row indices in the source, and a group is a run of consecutive
 * positions. Widths set before there are columns wait in pendingWidths_ until the next ShowRows.
 */
#include "shell/ui/ReportTreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>

#include "shell/ui/QtText.h"

namespace tolvane {

// Sorting stays off in the view because the row order comes from outside. A heading click is only
// reported, with whether shift was held, and the indicator is set through ShowSortIndicator.
ReportTreeView::ReportTreeView(QWidget* parent) : QTreeView(parent) {
  model_ = new GroupedRowsModel(this);
  setModel(model_);
  setUniformRowHeights(true);
  setAlternatingRowColors(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSortingEnabled(false);
  setAllColumnsShowFocus(true);
  setRootIsDecorated(false);
  setItemsExpandable(true);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    emit HeadingClicked(column, QApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
}

void ReportTreeView::ShowRows(std::shared_ptr<const CoreRowSource> source, RowOrder order,
                              std::vector<std::string> groupTexts) {
  // The current row and the widths are read before SetRows replaces the model's rows, which would
  // lose both.
  const int current = CurrentRowIndex();
  std::vector<int> widths = ColumnWidths();
  // Widths waiting from SetColumnWidths win over the ones now shown.
  if (!pendingWidths_.empty()) widths = pendingWidths_;
  model_->SetRows(std::move(source), std::move(order), std::move(groupTexts));
  // Widths are applied only when their count matches the new columns; with 5 saved widths and a
  // 6-column view the model's own widths stay.
  if (!widths.empty() && static_cast<int>(widths.size()) == model_->columnCount()) {
    SetColumnWidths(widths);
  }
  const bool grouped = model_->Grouped();
  setRootIsDecorated(grouped);
  if (grouped) {
    // In a grouped view the top-level rows are the group rows; spanning their first column lets
    // the text run across the table.
    for (int g = 0; g < model_->rowCount(); ++g) setFirstColumnSpanned(g, QModelIndex(), true);
    expandAll();
  }
  // The current row is found again by its core row index in the new Shown list. If the view no
  // longer shows it, nothing is made current.
  if (current >= 0) {
    const std::vector<int>& shown = model_->Order().Shown;
    const auto it = std::find(shown.begin(), shown.end(), current);
    if (it != shown.end()) {
      const QModelIndex index = model_->IndexOfPosition(static_cast<int>(it - shown.begin()));
      setCurrentIndex(index);
      scrollTo(index);
    }
  }
}

void ReportTreeView::ClearRows() { model_->ClearRows(); }

void ReportTreeView::ShowSortIndicator(int column, bool descending) {
  header()->setSortIndicatorShown(column >= 0);
  header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ReportTreeView::SelectPosition(int position) {
  const QModelIndex index = model_->IndexOfPosition(position);
  // An out-of-range position does nothing. The parent group is expanded so that the row can be
  // seen.
  if (!index.isValid()) return;
  if (index.parent().isValid()) expand(index.parent());
  setCurrentIndex(index);
  selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index, QAbstractItemView::PositionAtTop);
}

std::vector<int> ReportTreeView::SelectedPositions() const {
  std::vector<int> out;
  if (!selectionModel()) return out;
  // Group rows give a negative position and are dropped. Sorting and removing duplicates give
  // ascending, distinct positions.
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    const int pos = model_->PositionOf(index);
    if (pos >= 0) out.push_back(pos);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

int ReportTreeView::CurrentRowIndex() const {
  const QModelIndex index = currentIndex();
  if (!index.isValid()) return -1;
  const QVariant v = model_->data(index, GroupedRowsModel::RowIndexRole);
  // Group rows carry no row index, so they give -1.
  return v.isValid() ? v.toInt() : -1;
}

std::vector<int> ReportTreeView::ColumnWidths() const {
  std::vector<int> widths;
  for (int c = 0; c < header()->count(); ++c) widths.push_back(header()->sectionSize(c));
  return widths;
}

void ReportTreeView::SetColumnWidths(const std::vector<int>& widths) {
  // Without columns yet (no rows shown so far) the widths wait for them.
  pendingWidths_ = header()->count() < static_cast<int>(widths.size()) ? widths
                                                                         : std::vector<int>{};
  for (int c = 0; c < header()->count() && c < static_cast<int>(widths.size()); ++c) {
    if (widths[static_cast<std::size_t>(c)] > 0) {
      header()->resizeSection(c, widths[static_cast<std::size_t>(c)]);
    }
  }
}

std::vector<int> ReportTreeView::DefaultColumnWidths(const std::vector<int>& design,
                                                     const std::vector<std::string>& captions,
                                                     bool grouped) const {
  // The design widths suit a font of 5 pixels average character width.
  const QFontMetrics fm(font());
  // Example: an average character width of 7 gives 1.4, turning a design width of 100 into 140.
  // The factor stays between 1 and 1.5.
  const double grow = std::clamp(fm.averageCharWidth() / 5.0, 1.0, 1.5);
  QFont bold = header()->font();
  const QFontMetrics hm(bold);
  std::vector<int> widths;
  for (std::size_t c = 0; c < design.size(); ++c) {
    int w = static_cast<int>(design[c] * grow);
    if (c < captions.size()) {
      // Caption, margins and the sort indicator.
      w = std::max(w, hm.horizontalAdvance(Q(captions[c])) + 2 * fm.height() + 6);
    }
    // A row of a group sits one level in, past the group's branch.
    if (c == 0 && grouped) w += 2 * indentation();
    widths.push_back(w);
  }
  return widths;
}

std::vector<ReportPrintRow> ReportTreeView::PrintRows(bool grouping,
                                                      const std::vector<int>* only) const {
  std::vector<ReportPrintRow> rows;
  const CoreRowSource* source = model_->Source();
  if (!source) return rows;
  const RowOrder& order = model_->Order();
  const int columns = source->ColumnCount();
  // One flag per view position. Without `only` every position is wanted, and out-of-range entries
  // in `only` are skipped.
  std::vector<bool> wanted(order.Shown.size(), only == nullptr);
  if (only) {
    for (int p : *only) {
      if (p >= 0 && p < static_cast<int>(wanted.size())) wanted[static_cast<std::size_t>(p)] = true;
    }
  }
  // Takes the text of every source column of the core row at that position.
  auto addRow = [&](int pos) {
    ReportPrintRow row;
    const int index = order.Shown[static_cast<std::size_t>(pos)];
    for (int c = 0; c < columns; ++c) row.Cells.push_back(source->Text(index, c));
    rows.push_back(std::move(row));
  };
  // Grouping applies only when the model is grouped. A group row goes out only when at least one
  // of its rows is wanted, and it carries the group's text.
  if (grouping && model_->Grouped()) {
    for (int g = 0; g < static_cast<int>(order.Groups.size()); ++g) {
      const RowGroup& group = order.Groups[static_cast<std::size_t>(g)];
      bool any = false;
      for (int p = group.First; p < group.First + group.Count; ++p) {
        any = any || wanted[static_cast<std::size_t>(p)];
      }
      if (!any) continue;
      ReportPrintRow head;
      head.Group = true;
      head.Cells.push_back(model_->GroupText(g));
      rows.push_back(std::move(head));
      for (int p = group.First; p < group.First + group.Count; ++p) {
        if (wanted[static_cast<std::size_t>(p)]) addRow(p);
      }
    }
  } else {
    // Without grouping, the wanted rows follow in view order.
    for (int p = 0; p < static_cast<int>(order.Shown.size()); ++p) {
      if (wanted[static_cast<std::size_t>(p)]) addRow(p);
    }
  }
  return rows;
}

}  // namespace tolvane
