#include "logeditor/ui/InventoryPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/ui/InventoryFilterModel.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportCommands.h"

namespace tolvane {

namespace {

constexpr const char* kLoadTitle = "Select Inventory File";
// A file system that tells case apart lists both spellings of the name.
constexpr const char* kLoadFilter =
    "ZOviviv/ZOZ/Zaduvav Inventory (CMINV??.DAT CMINV??.dat);;All Files (*)";

// Typing searches the column the list is sorted by.
class InventoryListView : public QTreeView {
 public:
  using QTreeView::QTreeView;

  void keyboardSearch(const QString& search) override {
    const int column = header()->sortIndicatorSection();
    QModelIndex current = currentIndex();
    if (!current.isValid() && model() && model()->rowCount() > 0) current = model()->index(0, 0);
    if (current.isValid() && column >= 0 && column < header()->count() &&
        current.column() != column) {
      selectionModel()->setCurrentIndex(current.sibling(current.row(), column),
                                        QItemSelectionModel::NoUpdate);
    }
    QTreeView::keyboardSearch(search);
  }
};

MsgDlgType DialogTypeOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return mtWarning;
    case MessageKind::Error: return mtError;
    case MessageKind::Confirmation: return mtConfirmation;
    default: return mtInformation;
  }
}

std::string InventorySection(int view) {
  return ColumnWidthSection(keys::kLogEditInv, InventoryViewName(view));
}

// The design widths, grown where the list's font needs more room for a
// bold cart's texts or for the caption with the sort indicator.
std::vector<int> DesignWidths(const QFont& font) {
  static const char* const kSamples[kInventoryColumnCount] = {
      "C0000", "", "00000", "00:00.00", "00:00.00", "00/00/0000", "00/00/0000"};
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics fm(bold);
  std::vector<int> w;
  for (int c = 0; c < kInventoryColumnCount; ++c) {
    w.push_back(std::max({InventoryColumnDefaultWidth(c),
                          fm.horizontalAdvance(kSamples[c]) + 16,
                          fm.horizontalAdvance(InventoryColumnCaption(c)) + 28}));
  }
  return w;
}

}  // namespace

InventoryPane::InventoryPane(LogEditor& editor, QWidget* parent)
    : QGroupBox(" Inventory View ", parent),
      editor_(editor),
      cartFilter_(CartFilterKind::cfLogEditorInventory, editor.WindowName()) {
  setObjectName("grpInventory");
  model_ = new InventoryTableModel(editor_, this);
  proxy_ = new InventoryFilterModel(editor_, this);
  proxy_->setSourceModel(model_);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(4);
  auto* top = new QHBoxLayout;
  viewCombo_ = new QComboBox(this);
  viewCombo_->setObjectName("cbInvView");
  viewCombo_->setToolTip("Selected Inventory View");
  for (int v = 0; v < kInventoryViewCount; ++v) viewCombo_->addItem(Q(InventoryViewTitle(v)));
  maskCombo_ = new QComboBox(this);
  maskCombo_->setObjectName("cbCartFilter");
  maskCombo_->setToolTip("Selected User-Defined Cart Mask");
  maskCombo_->setMinimumContentsLength(20);
  maskCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  maskCombo_->hide();
  top->addWidget(viewCombo_);
  top->addWidget(maskCombo_);
  top->addStretch(1);
  lay->addLayout(top);

  list_ = new InventoryListView(this);
  list_->setObjectName("lvInventory");
  list_->setToolTip("Click on a column header to sort by that column");
  list_->setWhatsThis("The carts of the station's inventory in the chosen view. Drag a cart "
                      "onto the log to insert it as a spot.");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setDragEnabled(true);
  list_->setDragDropMode(QAbstractItemView::DragOnly);
  list_->setStyleSheet("QTreeView::item { border-bottom: 1px solid palette(midlight); }");
  list_->setModel(proxy_);
  model_->SetBaseFont(list_->font());
  for (auto& w : widths_) w = DesignWidths(list_->font());
  QHeaderView* head = list_->header();
  head->setSectionsClickable(true);
  head->setSortIndicatorShown(true);
  head->setStretchLastSection(false);
  head->setSortIndicator(sortColumn_, sortOrder_);
  proxy_->sort(sortColumn_, sortOrder_);
  ApplyWidths(ivAllCarts);
  lay->addWidget(list_, 1);

  popup_ = new QMenu(this);
  actLoad_ = popup_->addAction("Load Inventory");
  actLoad_->setObjectName("mnuLoadInventory");
  actPrint_ = popup_->addAction("Print Inventory");
  actPrint_->setObjectName("mnuPrintInventory");
  connect(actLoad_, &QAction::triggered, this, &InventoryPane::LoadInventoryCommand);
  connect(actPrint_, &QAction::triggered, this, &InventoryPane::PrintInventoryCommand);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    actPrint_->setEnabled(proxy_->rowCount() > 0);
    popup_->popup(list_->viewport()->mapToGlobal(p));
  });

  connect(head, &QHeaderView::sectionClicked, this, &InventoryPane::HeaderClicked);
  connect(viewCombo_, &QComboBox::activated, this, [this](int v) { SetView(v); });
  connect(maskCombo_, &QComboBox::activated, this, [this](int i) { ChooseCartFilter(i); });

  checkTimer_ = new QTimer(this);
  checkTimer_->setInterval(kCheckIntervalMs);
  connect(checkTimer_, &QTimer::timeout, this, &InventoryPane::CheckInventoryFile);
  checkTimer_->start();

  ReloadCartFilter();
}

// ---------------------------------------------------------------- settings

void InventoryPane::LoadSettings(CustomIniFile& ini) {
  const std::vector<int> design = DesignWidths(list_->font());
  for (int v = 0; v < kInventoryViewCount; ++v)
    widths_[static_cast<std::size_t>(v)] = ReadColumnWidths(ini, InventorySection(v), design);
  ApplyWidths(View());
  int column = ReadInt(ini, keys::InvSortCol);
  if (!InventoryTableModel::Sortable(column)) column = 0;
  SortBy(column, Qt::AscendingOrder);
}

void InventoryPane::SaveSettings(CustomIniFile& ini) {
  KeepWidths(View());
  for (int v = 0; v < kInventoryViewCount; ++v)
    WriteColumnWidths(ini, InventorySection(v), widths_[static_cast<std::size_t>(v)]);
  WriteInt(ini, keys::InvSortCol, sortColumn_);
}

void InventoryPane::ApplyWidths(int view) {
  const std::vector<int>& w = widths_[static_cast<std::size_t>(view)];
  for (int c = 0; c < kInventoryColumnCount && c < static_cast<int>(w.size()); ++c)
    list_->setColumnWidth(c, w[static_cast<std::size_t>(c)]);
}

void InventoryPane::KeepWidths(int view) {
  std::vector<int>& w = widths_[static_cast<std::size_t>(view)];
  w.resize(kInventoryColumnCount);
  for (int c = 0; c < kInventoryColumnCount; ++c)
    w[static_cast<std::size_t>(c)] = list_->columnWidth(c);
}

// ---------------------------------------------------------------- filling

InventoryPane::Shown InventoryPane::Current() const {
  Shown s;
  s.Loaded = editor_.InventoryLoaded();
  s.File = editor_.Session.InvFile;
  s.Stamp = editor_.Session.InvIdentity;
  s.Data = editor_.Inventory().data();
  s.Size = editor_.Inventory().size();
  return s;
}

void InventoryPane::Refill() {
  const std::string keep = CurrentCart();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->setUpdatesEnabled(false);
  proxy_->SetNow(Now());
  model_->Reload();
  list_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  shown_ = Current();
  WriteLogEntry("pLoadInvRV", editor_.WindowName() + " Inventory report view updated.", 0);
  if (!keep.empty()) SelectCart(keep);
}

void InventoryPane::Sync() {
  if (!(Current() == shown_)) Refill();
}

// ---------------------------------------------------------------- views

int InventoryPane::View() const { return proxy_->View(); }

void InventoryPane::SetView(int view) {
  if (view < 0 || view >= kInventoryViewCount) view = ivAllCarts;
  const std::string keep = CurrentCart();
  KeepWidths(View());
  proxy_->SetView(view);
  ApplyWidths(view);
  if (viewCombo_->currentIndex() != view) viewCombo_->setCurrentIndex(view);
  maskCombo_->setVisible(view == ivUserFilters);
  if (!keep.empty()) SelectCart(keep);
}

void InventoryPane::ReloadCartFilter() {
  cartFilter_.LoadMaskCombo();
  if (cartFilter_.ItemIndex() != 0 && !cartFilter_.Entries().empty()) cartFilter_.SelectEntry(0);
  editor_.UserMasks = cartFilter_.Masks();
  FillCartFilterCombo(*maskCombo_, cartFilter_);
  proxy_->Refilter();
}

void InventoryPane::ChooseCartFilter(int index) {
  // The list keeps its sort and, when still listed, its top cart.
  const QModelIndex top = list_->indexAt(QPoint(1, 1));
  const std::string topCart =
      top.isValid() ? FromQ(top.sibling(top.row(), icCart).data().toString()) : std::string();
  cartFilter_.SelectEntry(index);
  editor_.UserMasks = cartFilter_.Masks();
  if (maskCombo_->currentIndex() != index) maskCombo_->setCurrentIndex(index);
  proxy_->Refilter();
  if (topCart.empty()) return;
  const QModelIndexList hit =
      proxy_->match(proxy_->index(0, icCart), Qt::DisplayRole, Q(topCart), 1, Qt::MatchExactly);
  if (!hit.isEmpty()) list_->scrollTo(hit.front(), QAbstractItemView::PositionAtTop);
}

void InventoryPane::HeaderClicked(int column) {
  if (!InventoryTableModel::Sortable(column)) {
    // The heading shows the order the list really has.
    list_->header()->setSortIndicator(sortColumn_, sortOrder_);
    return;
  }
  const Qt::SortOrder order =
      column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                               : Qt::AscendingOrder;
  SortBy(column, order);
}

void InventoryPane::SortBy(int column, Qt::SortOrder order) {
  if (!InventoryTableModel::Sortable(column)) return;
  sortColumn_ = column;
  sortOrder_ = order;
  proxy_->sort(column, order);
  list_->header()->setSortIndicator(column, order);
}

// ---------------------------------------------------------------- focus

std::string InventoryPane::CurrentCart() const {
  const QModelIndex i = list_->currentIndex();
  if (!i.isValid()) return {};
  const InventoryRecord* rec = model_->RecordAt(proxy_->mapToSource(i).row());
  return rec ? InvCart(*rec) : std::string();
}

bool InventoryPane::SelectCart(const std::string& cart) {
  const InventoryRecords& inv = editor_.Inventory();
  for (std::size_t r = 0; r < inv.size(); ++r) {
    if (InvCart(inv[r]) != cart) continue;
    const QModelIndex i = proxy_->mapFromSource(model_->index(static_cast<int>(r), 0));
    if (!i.isValid()) return false;
    list_->setCurrentIndex(i);
    list_->scrollTo(i);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- commands

void InventoryPane::LoadInventoryCommand() {
  std::string folder = ExtractFileDir(editor_.Session.InvFile);
  if (folder.empty()) folder = editor_.Session.LogFolder;
  QFileDialog dlg(this, kLoadTitle, Q(folder), kLoadFilter);
  dlg.setObjectName("dlgLoadInventory");
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  LoadInventory(FromQ(dlg.selectedFiles().front()));
}

bool InventoryPane::LoadInventory(const std::string& file) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const InventoryOutcome out = LoadInventoryFile(editor_, file);
  QApplication::restoreOverrideCursor();
  Refill();
  emit InventoryLoaded(out.Ok);
  if (out.Message) {
    MessageBox(out.Message->Text, DialogTypeOf(out.Message->Kind), mbOKOnly);
  }
  return out.Ok;
}

void InventoryPane::PrintInventoryCommand() {
  if (!list_->currentIndex().isValid() && proxy_->rowCount() > 0)
    list_->setCurrentIndex(proxy_->index(0, 0));
  if (proxy_->rowCount() == 0) {
    MessageBox(kInventoryNothingToPrint, mtInformation, mbOKOnly);
    return;
  }
  const QString filter = View() == ivUserFilters ? Q(cartFilter_.Text()) : QString();
  emit PrintInventoryRequested(View(), filter);
}

void InventoryPane::CheckInventoryFile() {
  if (!InventoryFileChanged(editor_)) return;
  const InventoryOutcome out = ReloadChangedInventory(editor_);
  Refill();
  emit InventoryLoaded(out.Ok);
}

}  // namespace tolvane
