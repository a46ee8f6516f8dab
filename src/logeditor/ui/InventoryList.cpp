/*
 * Shows the caller's inventory records through a table model, a filter proxy for the chosen view
 * and mask, and a tree view that sorts by clicked headings. Sort column and order live in
 * sortColumn_ and sortOrder_ and are mirrored into the header indicator. Each view has its own
 * column widths in widths_: the shown view's widths are saved before a view change and the new
 * view's are applied after it. Refill, SetView and the mask choice remember the focused cart by
 * name and focus it again afterwards when it is still listed. Enter, a double click and drags all
 * work on the current cart.
 */
#include "logeditor/ui/InventoryList.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "logeditor/ui/InventoryFilterModel.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportCommands.h"

namespace tolvane {

namespace {

// Typing searches the column the list is sorted by; Enter on a cart chooses it.
class InventoryListView : public QTreeView {
 public:
  using QTreeView::QTreeView;

  // Called on Enter while there is a current index; unset means Enter keeps its default handling.
  std::function<void()> OnEnter;

  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnEnter &&
        currentIndex().isValid()) {
      OnEnter();
      return;
    }
    QTreeView::keyPressEvent(event);
  }

  void keyboardSearch(const QString& search) override {
    // The column with the sort indicator.
    const int column = header()->sortIndicatorSection();
    QModelIndex current = currentIndex();
    // With no current index, the search starts from the first row.
    if (!current.isValid() && model() && model()->rowCount() > 0) current = model()->index(0, 0);
    if (current.isValid() && column >= 0 && column < header()->count() &&
        current.column() != column) {
      // The base search looks in the current index's column, so the current index moves to the
      // sorted column first. NoUpdate leaves the selection unchanged.
      selectionModel()->setCurrentIndex(current.sibling(current.row(), column),
                                        QItemSelectionModel::NoUpdate);
    }
    QTreeView::keyboardSearch(search);
  }
};

// The selected cart reads the same whether or not the list has the focus:
// the window system's colours for a list without the focus can be too pale
// to read the cart's text on.
void KeepSelectionReadable(QWidget* list) {
  QPalette p = list->palette();
  // The active group's highlight colours are copied into the inactive group.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
  }
  list->setPalette(p);
}

}  // namespace

InventoryList::InventoryList(const InventoryRecords& inv, CartFilterKind filterKind,
                             const std::string& windowName, QWidget* parent)
    : QWidget(parent), inv_(inv), cartFilter_(filterKind, windowName) {
  // The model and the proxy read the same array, so model row r is record r; SelectCart relies on
  // this.
  model_ = new InventoryTableModel(inv_, this);
  proxy_ = new InventoryFilterModel(inv_, this);
  proxy_->setSourceModel(model_);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(4);
  auto* top = new QHBoxLayout;
  viewCombo_ = new QComboBox(this);
  viewCombo_->setObjectName("cbInvView");
  viewCombo_->setToolTip("Selected Inventory View");
  viewCombo_->setProperty("helpContext", 19093);
  for (int v = 0; v < kInventoryViewCount; ++v) viewCombo_->addItem(Q(InventoryViewTitle(v)));
  maskCombo_ = new QComboBox(this);
  maskCombo_->setObjectName("cbCartFilter");
  maskCombo_->setToolTip("Selected User-Defined Cart Mask");
  maskCombo_->setProperty("helpContext", 19082);
  maskCombo_->setMinimumContentsLength(20);
  maskCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Hidden until the user filters view is chosen.
  maskCombo_->hide();
  top->addWidget(viewCombo_);
  top->addWidget(maskCombo_);
  top->addStretch(1);
  lay->addLayout(top);

  auto* view = new InventoryListView(this);
  view->OnEnter = [this] {
    if (const InventoryRecord* rec = CurrentRecord()) emit CartActivated(*rec);
  };
  list_ = view;
  list_->setObjectName("lvInventory");
  list_->setToolTip("Click on a column header to sort by that column");
  list_->setProperty("helpContext", 19092);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Drag only; the list never accepts drops.
  list_->setDragEnabled(true);
  list_->setDragDropMode(QAbstractItemView::DragOnly);
  // Horizontal lines between the carts; the selected cart in the list's
  // highlight colours with its text readable.
  list_->setStyleSheet(
      "QTreeView::item { border-bottom: 1px solid palette(midlight); }"
      "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
  // Applied after the style sheet, on the list's own palette.
  KeepSelectionReadable(list_);
  list_->setModel(proxy_);
  model_->SetBaseFont(list_->font());
  // Every view starts with the design widths for the list's font.
  for (auto& w : widths_) w = DesignWidths();
  QHeaderView* head = list_->header();
  head->setSectionsClickable(true);
  head->setSortIndicatorShown(true);
  head->setStretchLastSection(false);
  head->setSortIndicator(sortColumn_, sortOrder_);
  // The initial sort is column 0 ascending, matching the indicator set just before.
  proxy_->sort(sortColumn_, sortOrder_);
  // The proxy starts in the all carts view, so those widths are applied first.
  ApplyWidths(ivAllCarts);
  lay->addWidget(list_, 1);

  connect(head, &QHeaderView::sectionClicked, this, &InventoryList::HeaderClicked);
  connect(viewCombo_, &QComboBox::activated, this, [this](int v) { SetView(v); });
  connect(maskCombo_, &QComboBox::activated, this, [this](int i) { ChooseCartFilter(i); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] {
    if (const InventoryRecord* rec = CurrentRecord()) emit CartActivated(*rec);
  });

  // Runs last so the first cart category's masks reach the proxy; MasksChanged fires before any
  // slot can be connected.
  ReloadCartFilter();
}

// ---------------------------------------------------------------- filling

void InventoryList::Refill() {
  // Only the cart name is kept, because the reload may replace the records.
  const std::string keep = CurrentCart();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->setUpdatesEnabled(false);
  // Set before the reload so the filtering that follows the source's reset uses the new time.
  proxy_->SetNow(Now());
  model_->Reload();
  list_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  // If the cart is no longer listed, SelectCart fails and nothing is focused.
  if (!keep.empty()) SelectCart(keep);
}

// ---------------------------------------------------------------- views

int InventoryList::View() const { return proxy_->View(); }

void InventoryList::SetView(int view) {
  if (view < 0 || view >= kInventoryViewCount) view = ivAllCarts;
  const std::string keep = CurrentCart();
  // The outgoing view's live widths are saved before the proxy changes.
  KeepWidths(View());
  proxy_->SetView(view);
  ApplyWidths(view);
  // Keeps the combo in step when the view is set from code.
  if (viewCombo_->currentIndex() != view) viewCombo_->setCurrentIndex(view);
  maskCombo_->setVisible(view == ivUserFilters);
  if (!keep.empty()) SelectCart(keep);
}

void InventoryList::MasksFromFilter() {
  proxy_->SetMasks(cartFilter_.Masks());
  emit MasksChanged(cartFilter_.Masks());
}

void InventoryList::ReloadCartFilter() {
  cartFilter_.LoadMaskCombo();
  // Index 0 is chosen only when entries exist and it is not already chosen.
  if (cartFilter_.ItemIndex() != 0 && !cartFilter_.Entries().empty()) cartFilter_.SelectEntry(0);
  FillCartFilterCombo(*maskCombo_, cartFilter_);
  MasksFromFilter();
}

void InventoryList::ChooseCartFilter(int index) {
  // The list keeps its sort and, when still listed, its top cart.
  const QModelIndex top = list_->indexAt(QPoint(1, 1));
  const std::string topCart =
      top.isValid() ? FromQ(top.sibling(top.row(), icCart).data().toString()) : std::string();
  cartFilter_.SelectEntry(index);
  if (maskCombo_->currentIndex() != index) maskCombo_->setCurrentIndex(index);
  MasksFromFilter();
  if (topCart.empty()) return;
  // After the new masks filter the rows, the same cart is looked up by exact name in the cart
  // column.
  const QModelIndexList hit =
      proxy_->match(proxy_->index(0, icCart), Qt::DisplayRole, Q(topCart), 1, Qt::MatchExactly);
  // If the top cart was filtered out, the scroll position is left to the view.
  if (!hit.isEmpty()) list_->scrollTo(hit.front(), QAbstractItemView::PositionAtTop);
}

void InventoryList::HeaderClicked(int column) {
  if (!InventoryTableModel::Sortable(column)) {
    // The heading shows the order the list really has.
    list_->header()->setSortIndicator(sortColumn_, sortOrder_);
    return;
  }
  // Clicking the sorted column while ascending gives descending. Any other click gives ascending.
  // Example: sorted by column 3 ascending, a click on 3 gives descending, a second click on 3
  // gives ascending, and a click on 5 gives column 5 ascending.
  const Qt::SortOrder order =
      column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                               : Qt::AscendingOrder;
  SortBy(column, order);
}

void InventoryList::SortBy(int column, Qt::SortOrder order) {
  // SortBy can be called directly, so unsortable columns are refused here too.
  if (!InventoryTableModel::Sortable(column)) return;
  sortColumn_ = column;
  sortOrder_ = order;
  proxy_->sort(column, order);
  list_->header()->setSortIndicator(column, order);
}

// ---------------------------------------------------------------- widths

// The design widths, grown where the list's font needs more room for a
// bold cart's texts or for the caption with the sort indicator.
std::vector<int> InventoryList::DesignWidths() const {
  // One sample text per column; the empty sample of column 1 only adds the 16-pixel margin.
  static const char* const kSamples[kInventoryColumnCount] = {
      "C0000", "", "00000", "00:00.00", "00:00.00", "00/00/0000", "00/00/0000"};
  QFont bold = list_->font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  std::vector<int> w;
  for (int c = 0; c < kInventoryColumnCount; ++c) {
    // The largest of the default width, the bold sample plus 16 and the caption plus 28 for the
    // sort indicator. Example: default 60, sample 40 and caption 50 give max(60, 56, 78) = 78.
    w.push_back(std::max({InventoryColumnDefaultWidth(c), fm.horizontalAdvance(kSamples[c]) + 16,
                          fm.horizontalAdvance(InventoryColumnCaption(c)) + 28}));
  }
  return w;
}

void InventoryList::SetWidths(int view, const std::vector<int>& widths) {
  // Widths for an unknown view are ignored.
  if (view < 0 || view >= kInventoryViewCount) return;
  widths_[static_cast<std::size_t>(view)] = widths;
  // Widths for a hidden view are stored and applied when that view is next shown.
  if (view == View()) ApplyWidths(view);
}

std::vector<int> InventoryList::Widths(int view) {
  if (view < 0 || view >= kInventoryViewCount) return {};
  // The shown view's stored widths are refreshed from the columns first, so user resizing is
  // included.
  if (view == View()) KeepWidths(view);
  return widths_[static_cast<std::size_t>(view)];
}

void InventoryList::ApplyWidths(int view) {
  const std::vector<int>& w = widths_[static_cast<std::size_t>(view)];
  // A short vector sets only its leading columns; extra entries are ignored.
  for (int c = 0; c < kInventoryColumnCount && c < static_cast<int>(w.size()); ++c)
    list_->setColumnWidth(c, w[static_cast<std::size_t>(c)]);
}

void InventoryList::KeepWidths(int view) {
  std::vector<int>& w = widths_[static_cast<std::size_t>(view)];
  // Any stored vector is made exactly one entry per column before it is overwritten.
  w.resize(kInventoryColumnCount);
  for (int c = 0; c < kInventoryColumnCount; ++c)
    w[static_cast<std::size_t>(c)] = list_->columnWidth(c);
}

// ---------------------------------------------------------------- focus

const InventoryRecord* InventoryList::CurrentRecord() const {
  const QModelIndex i = list_->currentIndex();
  if (!i.isValid()) return nullptr;
  // The proxy row is mapped back to the source row, which is the record's index.
  return model_->RecordAt(proxy_->mapToSource(i).row());
}

std::string InventoryList::CurrentCart() const {
  const InventoryRecord* rec = CurrentRecord();
  return rec ? InvCart(*rec) : std::string();
}

bool InventoryList::SelectCart(const std::string& cart) {
  // Searches the whole array, so a cart hidden by the current view is found but not focused.
  for (std::size_t r = 0; r < inv_.size(); ++r) {
    if (InvCart(inv_[r]) != cart) continue;
    const QModelIndex i = proxy_->mapFromSource(model_->index(static_cast<int>(r), 0));
    // Only the first record with that cart name is tried; the view filters it out here.
    if (!i.isValid()) return false;
    list_->setCurrentIndex(i);
    list_->scrollTo(i);
    return true;
  }
  return false;
}

}  // namespace tolvane
