/*
 * Edits an execute-function directive's time, description and relay number. SetValues keeps the
 * whole record and loads the three widgets. Values returns that record with those three fields
 * taken from the widgets. FieldWidget maps the shown fields to their widgets for the base class.
 */
#include "logeditor/ui/ExecuteFunctionDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include "shell/ui/QtText.h"

namespace tolvane {

ExecuteFunctionDialog::ExecuteFunctionDialog(QWidget* parent) : LogItemDialog(parent) {
  setWindowTitle("Execute Function Directive");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  desc_ = new QLineEdit(this);
  desc_->setObjectName("edDescription");
  desc_->setMaxLength(29);
  desc_->setProperty("helpContext", 19046);
  desc_->setMinimumWidth(desc_->fontMetrics().averageCharWidth() * 33);
  relay_ = new QSpinBox(this);
  relay_->setObjectName("edRelay");
  // The spin box never yields a relay outside 1 to 9999.
  relay_->setRange(1, 9999);
  relay_->setValue(1);
  relay_->setToolTip("1 - 9999 are valid relay numbers");
  relay_->setProperty("helpContext", 19055);
  form_->addRow("Log Time", time_);
  form_->addRow("Description - 29 characters max.", desc_);
  form_->addRow("Relay No.", relay_);
  AddButtons();
  time_->setFocus();
}

void ExecuteFunctionDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
  desc_->setText(Q(v.Description));
  // A stored relay outside the range is clamped by QSpinBox, so it changes on OK even if
  // untouched.
  relay_->setValue(v.RelayNo);
}

LogItemValues ExecuteFunctionDialog::Values() const {
  LogItemValues v = values_;
  v.Time = SecondsOf(time_);
  v.Description = FromQ(desc_->text());
  v.RelayNo = relay_->value();
  return v;
}

QWidget* ExecuteFunctionDialog::FieldWidget(ItemField field) const {
  switch (field) {
    case ItemField::Time: return time_;
    case ItemField::Description: return desc_;
    case ItemField::Relay: return relay_;
    // Type, Length and any other field have no widget here.
    default: return nullptr;
  }
}

}  // namespace tolvane
