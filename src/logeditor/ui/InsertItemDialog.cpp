/*
 * Lists item types by name, each item carrying its type number in Qt::UserRole. The confirm button
 * is enabled only while an entry is selected. A double click or Enter accepts only when there is a
 * current row. ItemType reads the selected entry's number. The constructor lists every type;
 * callers narrow the list with SetAllowedTypes and may preselect an entry with SelectType.
 */
#include "logeditor/ui/InsertItemDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "logeditor/LogItems.h"
#include "shell/ui/QtText.h"

namespace tolvane {

InsertItemDialog::InsertItemDialog(QWidget* parent) : QDialog(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel("Select the Item Type you wish to insert.", this));
  list_ = new QListWidget(this);
  list_->setObjectName("lstItemTypes");
  list_->setProperty("helpContext", 19041);
  lay->addWidget(list_);
  auto* box = new QDialogButtonBox(this);
  QPushButton* cancel = box->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("btnCancel");
  ok_ = box->addButton("&Insert", QDialogButtonBox::AcceptRole);
  ok_->setObjectName("btnOK");
  // Starts disabled until the user selects an entry.
  ok_->setEnabled(false);
  lay->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The button follows the selection, not the current row: a list that takes
  // the focus gets a current row without anything being chosen.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { ok_->setEnabled(!list_->selectedItems().isEmpty()); });
  connect(list_, &QListWidget::itemActivated, this, [this] {
    // An activation with no current row does not close the dialog.
    if (list_->currentRow() >= 0) accept();
  });
  SetWording("Insert Log Item", "&Insert");
  std::vector<int> all;
  // Type numbers 0 to kItemTypeCount - 1.
  for (int t = 0; t < kItemTypeCount; ++t) all.push_back(t);
  SetAllowedTypes(all);
  resize(280, 260);
}

void InsertItemDialog::SetWording(const std::string& caption, const std::string& button) {
  setWindowTitle(Q(caption));
  ok_->setText(Q(button));
}

void InsertItemDialog::SetAllowedTypes(std::vector<int> types) {
  // The vector is a copy, so sorting does not touch the caller's order; duplicates are listed
  // twice.
  std::sort(types.begin(), types.end());
  list_->clear();
  for (int t : types) {
    auto* item = new QListWidgetItem(Q(ItemTypeName(t)), list_);
    item->setData(Qt::UserRole, t);
  }
  // The new list has nothing selected, so the button is disabled again.
  ok_->setEnabled(false);
}

int InsertItemDialog::ItemType() const {
  const QListWidgetItem* item = list_->currentItem();
  // Returns kItemTypeCount when there is no current entry or it is not selected, which is never a
  // listed type.
  if (!item || !item->isSelected()) return kItemTypeCount;
  return item->data(Qt::UserRole).toInt();
}

void InsertItemDialog::SelectType(int type) {
  // The first entry with that number becomes current; nothing changes when it is not listed.
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->data(Qt::UserRole).toInt() == type) {
      list_->setCurrentRow(i);
      return;
    }
  }
}

}  // namespace tolvane
