/*
 * Presents three check lists, for transaction types, statuses and channels, and in template mode
 * the name, view and mask fields, and converts between their checks and TransactionFilterSets. The
 * lists are filled once in the constructor in the order the core's item lists give. All conversion
 * is by position: SetChecks takes one bool per row and Checks returns one. The core's check and
 * read functions then turn those vectors into sets and back. Callers use ShowFilterSets, plus
 * SetTemplateFields in template mode, before exec, and read ReadSets and the name fields after it
 * is accepted.
 */
#include "audit/ui/TransactionFilterDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ShellState.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// The values index kListCommandCaptions, and ShowListMenu loops from lcCheckAll to
// lcUnCheckSelected, so the enum and the caption array must stay in the same order.
enum ListCommand { lcCheckAll = 0, lcUnCheckAll = 1, lcCheckSelected = 2, lcUnCheckSelected = 3 };
const char* const kListCommandCaptions[] = {"Check All", "UnCheck All", "Check Selected Items",
                                            "UnCheck Selected Items"};

// The two new buttons are returned through the out-pointers so the caller can connect them. Once
// they are added to the box's layout, the box owns them.
QGroupBox* ListGroup(const char* caption, QListWidget* list, const char* checkText,
                     const char* uncheckText, QPushButton** check, QPushButton** uncheck) {
  auto* box = new QGroupBox(caption);
  auto* v = new QVBoxLayout(box);
  v->addWidget(list, 1);
  auto* buttons = new QHBoxLayout;
  *check = new QPushButton(checkText);
  *uncheck = new QPushButton(uncheckText);
  buttons->addStretch();
  buttons->addWidget(*check);
  buttons->addWidget(*uncheck);
  buttons->addStretch();
  v->addLayout(buttons);
  return box;
}

}  // namespace

TransactionFilterDialog::TransactionFilterDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmTxnSelect");
  setWindowTitle(kTxnSelectCaption);
  txnItems_ = TxnTypeListItems();
  stsItems_ = StatusListItems();

  txnList_ = MakeList(kTxnListColumns);
  txnList_->setObjectName("clbTxnTypes");
  for (const FilterListItem& item : txnItems_) {
    auto* it = new QListWidgetItem(Q(item.Name), txnList_);
    it->setData(Qt::UserRole, item.Code);
  }
  stsList_ = MakeList(kStsListColumns);
  stsList_->setObjectName("clbStatus");
  for (const FilterListItem& item : stsItems_) {
    auto* it = new QListWidgetItem(Q(item.Name), stsList_);
    it->setData(Qt::UserRole, item.Code);
  }
  chList_ = MakeList(kChannelListColumns);
  chList_->setObjectName("clbChannels");
  for (const std::string& name : ChannelListItems()) new QListWidgetItem(Q(name), chList_);
  for (QListWidget* list : {txnList_, stsList_, chList_}) {
    for (int i = 0; i < list->count(); ++i) {
      list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
      // Every item starts checked, so a dialog shown without ShowFilterSets selects everything.
      list->item(i)->setCheckState(Qt::Checked);
    }
  }
  // Runs after the items are added, because FitColumns measures them.
  FitColumns(txnList_, kTxnListColumns);
  FitColumns(stsList_, kStsListColumns);
  FitColumns(chList_, kChannelListColumns);

  QPushButton *txnCheck, *txnUncheck, *stsCheck, *stsUncheck, *chCheck, *chUncheck;
  QGroupBox* txnBox =
      ListGroup(kTxnListCaption, txnList_, "C&heck All", "UnCh&eck All", &txnCheck, &txnUncheck);
  QGroupBox* stsBox =
      ListGroup(kStsListCaption, stsList_, "Chec&k All", "UnCheck &All", &stsCheck, &stsUncheck);
  QGroupBox* chBox =
      ListGroup(kChannelListCaption, chList_, "Check A&ll", "&UnCheck All", &chCheck, &chUncheck);
  // Only the All commands get buttons; the Selected commands appear only in the context menu.
  const auto wire = [this](QPushButton* button, QListWidget* list, int command) {
    connect(button, &QPushButton::clicked, this, [this, list, command] { RunListCommand(list, command); });
  };
  wire(txnCheck, txnList_, lcCheckAll);
  wire(txnUncheck, txnList_, lcUnCheckAll);
  wire(stsCheck, stsList_, lcCheckAll);
  wire(stsUncheck, stsList_, lcUnCheckAll);
  wire(chCheck, chList_, lcCheckAll);
  wire(chUncheck, chList_, lcUnCheckAll);

  templateGroup_ = new QGroupBox(kTemplateGroupCaption);
  auto* form = new QFormLayout(templateGroup_);
  nameEdit_ = new QLineEdit;
  nameEdit_->setMaxLength(kMaxTemplateNameLen);
  viewCombo_ = new QComboBox;
  maskCombo_ = new QComboBox;
  form->addRow("Template Name", nameEdit_);
  form->addRow("Data View Name", viewCombo_);
  form->addRow("Cart Filter Name", maskCombo_);
  // The template fields stay disabled until ShowFilterSets is called with templateMode true.
  templateGroup_->setEnabled(false);

  auto* grid = new QGridLayout;
  grid->addWidget(txnBox, 0, 0);
  grid->addWidget(stsBox, 0, 1);
  grid->addWidget(chBox, 1, 0);
  grid->addWidget(templateGroup_, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(0, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);  // they stay centred when the dialog is resized
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* signature = new QLabel(AppName);
  signature->setObjectName("lblSignature");
  signature->setEnabled(false);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(signature);
  bottom->addWidget(buttons, 1);
  // A spacer as wide as the signature balances the row, so the button box is centred in the dialog
  // rather than in the space beside the label.
  bottom->addSpacing(signature->sizeHint().width());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(bottom);
}

QListWidget* TransactionFilterDialog::MakeList(int columns) {
  auto* list = new QListWidget;
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setFlow(QListView::TopToBottom);
  // With TopToBottom flow, wrapping fills each column downward before the next one; a single
  // column needs no wrapping.
  list->setWrapping(columns > 1);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(true);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QListWidget::customContextMenuRequested, this,
          [this, list](const QPoint& at) { ShowListMenu(list, at); });
  return list;
}

void TransactionFilterDialog::FitColumns(QListWidget* list, int columns) {
  // Items run down the columns; the list is made just tall enough that they
  // fill exactly `columns` columns, with no scroll bar to take room.
  const int count = list->count();
  if (count == 0) return;
  int itemWidth = 0;
  for (int i = 0; i < count; ++i) {
    itemWidth = std::max(itemWidth, list->sizeHintForIndex(list->model()->index(i, 0)).width());
  }
  const int itemHeight = list->sizeHintForRow(0);
  // Rounds up. Example: 10 items in 3 columns give (10 + 2) / 3 = 4 rows, so the columns hold 4, 4
  // and 2 items.
  const int rows = (count + columns - 1) / columns;
  // Adds 12 pixels between columns on top of the widest item.
  const int cellWidth = itemWidth + 12;
  list->setGridSize(QSize(cellWidth, itemHeight));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Allows for both frame edges, spacing on both sides and 4 more pixels, so the last row is not
  // clipped without a scroll bar.
  const int frame = 2 * list->frameWidth() + 2 * list->spacing() + 4;
  list->setFixedHeight(rows * itemHeight + frame);
  list->setMinimumWidth(columns * cellWidth + frame);
}

void TransactionFilterDialog::ShowFilterSets(const TransactionFilterSets& sets,
                                             const std::string& caption, bool templateMode) {
  // An empty caption falls back to the default title.
  setWindowTitle(Q(caption.empty() ? std::string(kTxnSelectCaption) : caption));
  SetChecks(txnList_, TxnChecks(txnItems_, sets.TxnSet));
  SetChecks(stsList_, StsChecks(stsItems_, sets.StsSet));
  // Channels are mapped by position alone, since the channel list stores no item codes.
  SetChecks(chList_, ChannelChecks(sets.ChannelSet));
  templateGroup_->setEnabled(templateMode);
}

void TransactionFilterDialog::SetTemplateFields(const std::string& name,
                                                const std::vector<std::string>& viewNames,
                                                const std::string& view,
                                                const std::vector<std::string>& maskNames,
                                                const std::string& mask) {
  nameEdit_->setText(Q(name));
  // A template's view or mask that this window does not offer (a view of the
  // other kind of report, a category deleted since) is kept as it is unless
  // the user picks another.
  const auto fill = [](QComboBox* combo, const std::vector<std::string>& items,
                       const std::string& current) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(Q(item));
    // MatchFixedString compares case-insensitively, so a stored name that differs only in case
    // selects the offered entry.
    int at = combo->findText(Q(current), Qt::MatchFixedString);
    // An unoffered, non-empty name is appended at the end and selected. An empty name that matches
    // nothing selects the first offered entry.
    if (at < 0 && !current.empty()) {
      combo->addItem(Q(current));
      at = combo->count() - 1;
    }
    combo->setCurrentIndex(std::max(0, at));
  };
  fill(viewCombo_, viewNames, view);
  fill(maskCombo_, maskNames, mask);
}

void TransactionFilterDialog::SetChecks(QListWidget* list, const std::vector<bool>& checks) {
  for (int i = 0; i < list->count(); ++i) {
    // Rows beyond the end of the vector are unchecked, and any extra values are ignored.
    const bool on = static_cast<std::size_t>(i) < checks.size() && checks[static_cast<std::size_t>(i)];
    list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<bool> TransactionFilterDialog::Checks(const QListWidget* list) const {
  std::vector<bool> checks;
  // One entry per row, in the order the items were added, which is the order the core read
  // functions expect.
  for (int i = 0; i < list->count(); ++i) checks.push_back(list->item(i)->checkState() == Qt::Checked);
  return checks;
}

TxnTypeSet TransactionFilterDialog::ReadTxnSet() const { return tolvane::ReadTxnSet(txnItems_, Checks(txnList_)); }
StatusSet TransactionFilterDialog::ReadStsSet() const { return tolvane::ReadStsSet(stsItems_, Checks(stsList_)); }
ChannelNumberSet TransactionFilterDialog::ReadChannelSet() const {
  return tolvane::ReadChannelSet(Checks(chList_));
}

TransactionFilterSets TransactionFilterDialog::ReadSets() const {
  TransactionFilterSets sets;
  sets.TxnSet = ReadTxnSet();
  sets.StsSet = ReadStsSet();
  sets.ChannelSet = ReadChannelSet();
  return sets;
}

std::string TransactionFilterDialog::TemplateName() const { return FromQ(nameEdit_->text()); }
std::string TransactionFilterDialog::ViewName() const { return FromQ(viewCombo_->currentText()); }
std::string TransactionFilterDialog::MaskName() const { return FromQ(maskCombo_->currentText()); }

bool TransactionFilterDialog::ListCommandEnabled(QListWidget* list, int command) const {
  if (command == lcCheckSelected || command == lcUnCheckSelected) {
    // The core decides from the number of selected items whether the Selected commands are
    // allowed.
    return SelectedItemsCommandsEnabled(static_cast<int>(list->selectedItems().size()));
  }
  return true;
}

void TransactionFilterDialog::RunListCommand(QListWidget* list, int command) {
  // The menu disables refused commands already; this guard also stops a call from any other path.
  if (!ListCommandEnabled(list, command)) return;
  const Qt::CheckState state =
      command == lcCheckAll || command == lcCheckSelected ? Qt::Checked : Qt::Unchecked;
  const bool selectedOnly = command == lcCheckSelected || command == lcUnCheckSelected;
  for (int i = 0; i < list->count(); ++i) {
    // The Selected commands change only the highlighted rows and leave the checks on all other
    // rows as they are.
    if (!selectedOnly || list->item(i)->isSelected()) list->item(i)->setCheckState(state);
  }
}

void TransactionFilterDialog::ShowListMenu(QListWidget* list, const QPoint& at) {
  // The menu lives on the stack; exec blocks until an action is chosen or the menu is dismissed,
  // and the chosen action's slot runs during that call.
  QMenu menu(this);
  for (int c = lcCheckAll; c <= lcUnCheckSelected; ++c) {
    QAction* a = menu.addAction(kListCommandCaptions[c]);
    a->setEnabled(ListCommandEnabled(list, c));
    connect(a, &QAction::triggered, this, [this, list, c] { RunListCommand(list, c); });
  }
  // customContextMenuRequested gives the point in viewport coordinates, so it is mapped from the
  // viewport, not from the list.
  menu.exec(list->viewport()->mapToGlobal(at));
}

}  // namespace tolvane
