/*
 * Edits a blank line's time in a form built by the LogItemDialog helpers. SetValues keeps the
 * whole record, so Values returns it with only the time replaced by the time field's seconds.
 */
#include "logeditor/ui/BlankLineDialog.h"

#include <QFormLayout>
#include <QTimeEdit>

namespace tolvane {

BlankLineDialog::BlankLineDialog(QWidget* parent) : LogItemDialog(parent) {
  setWindowTitle("Blank Record");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  form_->addRow("Enter Time for Blank LIne", time_);
  AddButtons();
  time_->setFocus();
}

void BlankLineDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
}

LogItemValues BlankLineDialog::Values() const {
  LogItemValues v = values_;
  v.Time = SecondsOf(time_);
  return v;
}

QWidget* BlankLineDialog::FieldWidget(ItemField field) const {
  return field == ItemField::Time ? time_ : nullptr;
}

}  // namespace tolvane
