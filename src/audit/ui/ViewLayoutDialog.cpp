/*
 * Edits one user data view. The constructor fills a checkable column list with the view's own
 * columns first, checked and in their saved order, then every other report field and calculated
 * field of the set, unchecked. The sort combo is rebuilt from the checked columns whenever a check
 * mark changes, so besides "(file order)" it only offers shown columns. View() reads the widgets
 * back into a UserView, and btnOkClick accepts only once the name passes ValidUserViewName and at
 * least one column is checked.
 */
#include "audit/ui/ViewLayoutDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Each item keeps its field name under this role. The item's text is the caption from
// ColumnCaption, so the field must be read from the data and never from text().
constexpr int kFieldRole = Qt::UserRole;

std::string FieldOf(const QListWidgetItem* item) { return FromQ(item->data(kFieldRole).toString()); }

}  // namespace

ViewLayoutDialog::ViewLayoutDialog(const UserViewSet& set, const UserView& view, bool multiDay,
                                   bool isNew, QWidget* parent)
    : QDialog(parent), set_(set), original_(view), multiDay_(multiDay), isNew_(isNew) {
  setObjectName("dlgViewLayout");
  setWindowTitle(kViewLayoutCaption);

  name_ = new QLineEdit(Q(view.Name));
  name_->setMaxLength(static_cast<int>(kUserViewNameMax));

  columns_ = new QListWidget;
  columns_->setObjectName("lbColumns");
  const auto addField = [this](const std::string& field, bool shown) {
    auto* item = new QListWidgetItem(Q(ColumnCaption(field)), columns_);
    item->setData(kFieldRole, Q(field));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    // Fields that IsReportField does not accept are the set's calculated fields, which get this
    // tooltip.
    if (!IsReportField(field, true)) item->setToolTip("Calculated field");
  };
  std::vector<std::string> all = ReportFieldNames(multiDay);
  for (const CalculatedField& f : set.Fields) all.push_back(f.Name);
  for (const UserViewColumn& c : view.Columns) addField(c.Field, true);
  for (const std::string& f : all) {
    bool shown = false;
    // A field already added as a shown column is skipped here, so it is not listed a second time
    // unchecked.
    for (const UserViewColumn& c : view.Columns) shown = shown || c.Field == f;
    if (!shown) addField(f, false);
  }
  // Checking or unchecking a column rebuilds the sort choices, so the sort field stays among the
  // shown columns.
  connect(columns_, &QListWidget::itemChanged, this, [this] { FillSortCombo(); });
  auto* up = new QPushButton("Move &Up");
  auto* down = new QPushButton("Move &Down");
  connect(up, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveColumn(1); });
  auto* moveButtons = new QVBoxLayout;
  moveButtons->addWidget(up);
  moveButtons->addWidget(down);
  moveButtons->addStretch();
  auto* columnBox = new QGroupBox(" Columns (checked columns are shown, in this order) ");
  auto* columnLayout = new QHBoxLayout(columnBox);
  columnLayout->addWidget(columns_, 1);
  columnLayout->addLayout(moveButtons);

  grouping_ = new QComboBox;
  grouping_->addItem("None");
  grouping_->addItem(multiDay ? "Group By Day" : "Group By Hour");
  // Index 1 means "by day" or "by hour" according to multiDay, and View() maps it back the same
  // way. Any grouping other than None selects it.
  grouping_->setCurrentIndex(view.Grouping == AuditGrouping::None ? 0 : 1);
  rows_ = new QComboBox;
  rows_->addItem("All rows");
  rows_->addItem("Logged items only (rows with a Log Time)");
  // Any FilterIndex other than 1 is shown as "All rows", and View() writes back only 0 or 1.
  rows_->setCurrentIndex(view.FilterIndex == 1 ? 1 : 0);
  sort_ = new QComboBox;
  descending_ = new QCheckBox("Descending");
  FillSortCombo();
  const int sortAt = sort_->findData(Q(view.SortField));
  // An empty sort field, or one whose column is not checked, falls back to "(file order)".
  sort_->setCurrentIndex(view.SortField.empty() || sortAt < 0 ? 0 : sortAt);
  descending_->setChecked(view.SortDescending);
  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(sort_, 1);
  sortRow->addWidget(descending_);

  auto* form = new QFormLayout;
  form->addRow("Data View Name", name_);
  form->addRow("Grouping", grouping_);
  form->addRow("Rows", rows_);
  form->addRow("Sorted on", sortRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &ViewLayoutDialog::btnOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(columnBox, 1);
  layout->addWidget(buttons);
  resize(460, 520);
}

void ViewLayoutDialog::FillSortCombo() {
  // The current choice is remembered by its field, not its index, because the rows shift whenever
  // columns are checked or moved. If its column was just unchecked, findData fails and the combo
  // returns to "(file order)".
  const QString keep = sort_->currentData().toString();
  // Signals stay blocked while the combo is cleared and refilled, so it does not report the
  // passing changes of the current index.
  const bool signalsWere = sort_->blockSignals(true);
  sort_->clear();
  sort_->addItem("(file order)", QString());
  for (int i = 0; i < columns_->count(); ++i) {
    QListWidgetItem* item = columns_->item(i);
    if (item->checkState() == Qt::Checked) sort_->addItem(item->text(), item->data(kFieldRole));
  }
  const int at = sort_->findData(keep);
  sort_->setCurrentIndex(at < 0 ? 0 : at);
  sort_->blockSignals(signalsWere);
}

void ViewLayoutDialog::MoveColumn(int step) {
  const int row = columns_->currentRow();
  const int to = row + step;
  // This does nothing when no row is highlighted or the move would pass an end. For example, row 0
  // with step -1 gives to = -1.
  if (row < 0 || to < 0 || to >= columns_->count()) return;
  // The item taken out keeps its check state and field data when it is reinserted. Setting the
  // current row afterwards keeps the same column highlighted, so repeated clicks keep moving it.
  QListWidgetItem* item = columns_->takeItem(row);
  columns_->insertItem(to, item);
  columns_->setCurrentRow(to);
}

void ViewLayoutDialog::SetColumnShown(const std::string& field, bool shown) {
  for (int i = 0; i < columns_->count(); ++i) {
    // Every item with this field is set. A field that is not listed changes nothing.
    if (FieldOf(columns_->item(i)) == field) {
      columns_->item(i)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
  }
}

UserView ViewLayoutDialog::View() const {
  UserView v;
  v.Name = FromQ(name_->text());
  // Only checked items become columns, in the list's current order.
  for (int i = 0; i < columns_->count(); ++i) {
    QListWidgetItem* item = columns_->item(i);
    if (item->checkState() != Qt::Checked) continue;
    UserViewColumn c;
    c.Field = FieldOf(item);
    // A column that was already in the original view keeps its saved width. A newly shown column
    // keeps UserViewColumn's default width.
    for (const UserViewColumn& old : original_.Columns) {
      if (old.Field == c.Field) c.Width = old.Width;
    }
    v.Columns.push_back(c);
  }
  v.Grouping = grouping_->currentIndex() == 0
                   ? AuditGrouping::None
                   : (multiDay_ ? AuditGrouping::ByDay : AuditGrouping::ByHour);
  v.FilterIndex = rows_->currentIndex() == 1 ? 1 : 0;
  v.SortField = FromQ(sort_->currentData().toString());
  // The Descending box is ignored when sorting on "(file order)".
  v.SortDescending = !v.SortField.empty() && descending_->isChecked();
  return v;
}

void ViewLayoutDialog::btnOkClick() {
  const UserView v = View();
  std::string msg;
  // An edited view is already in the set under its original name, so that name is passed along. A
  // new view passes an empty name instead.
  if (!ValidUserViewName(set_, multiDay_, v.Name, msg, isNew_ ? std::string() : original_.Name)) {
    MessageBox(msg, mtInformation, mbOKOnly);
    name_->setFocus();
    return;
  }
  if (v.Columns.empty()) {
    MessageBox(kNoColumnsMsg, mtInformation, mbOKOnly);
    columns_->setFocus();
    return;
  }
  accept();
}

}  // namespace tolvane
