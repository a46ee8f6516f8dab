/*
 * Edits a directive's time, type, description and length. SetValues keeps the whole record and
 * loads the widgets. Choosing a type in the combo goes through ChooseType, which rewrites the
 * description from the chosen type, the current text and whether the description was empty when
 * loaded. Values starts from the kept record and overwrites the five edited fields, including the
 * type code derived from the combo index.
 */
#include "logeditor/ui/DirectiveDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>

#include "shell/ui/QtText.h"

namespace tolvane {

DirectiveDialog::DirectiveDialog(QWidget* parent) : LogItemDialog(parent) {
  setWindowTitle("Log Directive");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  type_ = new QComboBox(this);
  type_->setObjectName("cbDirType");
  type_->setToolTip("Select a directive type from the drop-down list");
  type_->setProperty("helpContext", 19054);
  for (const LogTypeEntry& e : DirectiveTypes()) type_->addItem(Q(e.Display));
  // Index -1 leaves no type chosen until SetValues or the user picks one.
  type_->setCurrentIndex(-1);
  desc_ = new QLineEdit(this);
  desc_->setObjectName("edDescription");
  desc_->setMaxLength(29);
  desc_->setProperty("helpContext", 19046);
  // Width for 33 average characters, a little wider than the 29-character limit.
  desc_->setMinimumWidth(desc_->fontMetrics().averageCharWidth() * 33);
  length_ = NewLengthField();
  length_->setObjectName("edLength");
  form_->addRow("Log Time", time_);
  form_->addRow("Directive Type", type_);
  form_->addRow("Description - 29 characters max.", desc_);
  form_->addRow("Length (Duration)", length_);
  AddButtons();
  connect(type_, &QComboBox::activated, this, &DirectiveDialog::ChooseType);
  time_->setFocus();
}

void DirectiveDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
  // DirType is used directly as the combo index, so it must follow the order of DirectiveTypes.
  type_->setCurrentIndex(v.DirType);
  desc_->setText(Q(v.Description));
  // Only the state at loading counts; later edits to the text do not change this flag.
  emptyWhenShown_ = v.Description.empty();
  SetSeconds(length_, v.Length);
}

void DirectiveDialog::ChooseType(int index) {
  // ChooseType can also be called directly, so the combo is brought in line with the chosen index
  // first.
  if (type_->currentIndex() != index) type_->setCurrentIndex(index);
  desc_->setText(Q(DescriptionForDirType(index, FromQ(desc_->text()), emptyWhenShown_)));
}

LogItemValues DirectiveDialog::Values() const {
  LogItemValues v = values_;
  v.Time = SecondsOf(time_);
  v.DirType = type_->currentIndex();
  // The type code is derived from the index, never edited on its own.
  v.TypeCode = DirTypeCode(v.DirType);
  v.Description = FromQ(desc_->text());
  v.Length = SecondsOf(length_);
  return v;
}

QWidget* DirectiveDialog::FieldWidget(ItemField field) const {
  switch (field) {
    case ItemField::Time: return time_;
    case ItemField::Type: return type_;
    case ItemField::Description: return desc_;
    case ItemField::Length: return length_;
    default: return nullptr;
  }
}

}  // namespace tolvane
