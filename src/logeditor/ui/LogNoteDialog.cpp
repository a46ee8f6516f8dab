/*
 * The log note's dialog. It has a time field and a text field limited to 24 characters. values_
 * keeps the whole item given to SetValues, so Values returns that item with only Time and
 * Description replaced by what the fields hold.
 */
#include "logeditor/ui/LogNoteDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>

#include "shell/ui/QtText.h"

namespace tolvane {

LogNoteDialog::LogNoteDialog(QWidget* parent) : LogItemDialog(parent) {
  setWindowTitle("Log Note");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  text_ = new QLineEdit(this);
  text_->setObjectName("edNote");
  text_->setMaxLength(24);
  text_->setProperty("helpContext", 19046);
  // The width is 28 average characters, so the 24 allowed characters fit with room to spare.
  text_->setMinimumWidth(text_->fontMetrics().averageCharWidth() * 28);
  form_->addRow("Enter Time for Log Note", time_);
  form_->addRow("Log Note Text - 24 character limit", text_);
  AddButtons();
  time_->setFocus();
}

void LogNoteDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
  text_->setText(Q(v.Description));
}

LogItemValues LogNoteDialog::Values() const {
  LogItemValues v = values_;
  v.Time = SecondsOf(time_);
  v.Description = FromQ(text_->text());
  return v;
}

QWidget* LogNoteDialog::FieldWidget(ItemField field) const {
  switch (field) {
    case ItemField::Time: return time_;
    case ItemField::Description: return text_;
    // Other fields have no widget here, so a failed check on them leaves the focus unchanged.
    default: return nullptr;
  }
}

}  // namespace tolvane
