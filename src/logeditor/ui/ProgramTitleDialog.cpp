/*
 * The program title's form is built with LogItemDialog's field helpers, and LogItemValues are
 * moved in and out of its four controls. SetValues keeps the whole record, and Values returns a
 * copy with only time, description, type and length replaced, so fields that have no control here
 * pass through unchanged.
 */
#include "logeditor/ui/ProgramTitleDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>

#include "shell/ui/QtText.h"

namespace tolvane {

ProgramTitleDialog::ProgramTitleDialog(QWidget* parent) : LogItemDialog(parent) {
  setWindowTitle("Program Title");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  title_ = new QLineEdit(this);
  title_->setObjectName("edTitle");
  // The limit matches the 31 characters the label promises.
  title_->setMaxLength(31);
  title_->setProperty("helpContext", 19046);
  title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 35);
  type_ = NewCommTypeField("Select program type from drop-down list");
  type_->setObjectName("cbType");
  length_ = NewLengthField();
  length_->setObjectName("edLength");
  form_->addRow("Log Time", time_);
  form_->addRow("Description - 31 characters max.", title_);
  form_->addRow("Program Type", type_);
  form_->addRow("Length (Duration)", length_);
  AddButtons();
  // The time field has the focus when the dialog opens.
  time_->setFocus();
}

void ProgramTitleDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
  title_->setText(Q(v.Description));
  SetCommType(type_, v.TypeCode);
  SetSeconds(length_, v.Length);
}

LogItemValues ProgramTitleDialog::Values() const {
  LogItemValues v = values_;
  v.Time = SecondsOf(time_);
  v.Description = FromQ(title_->text());
  v.TypeCode = CommTypeOf(type_);
  v.Length = SecondsOf(length_);
  return v;
}

// Maps an item field to its control, presumably so LogItemDialog can focus the offending one;
// fields this dialog does not show give null.
QWidget* ProgramTitleDialog::FieldWidget(ItemField field) const {
  switch (field) {
    case ItemField::Time: return time_;
    case ItemField::Description: return title_;
    case ItemField::Type: return type_;
    case ItemField::Length: return length_;
    default: return nullptr;
  }
}

}  // namespace tolvane
