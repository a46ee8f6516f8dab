// The log note's dialog: its time and its text (24 characters).
#pragma once

#include "logeditor/ui/LogItemDialog.h"

class QLineEdit;

namespace tolvane {

class LogNoteDialog : public LogItemDialog {
  Q_OBJECT

 public:
  explicit LogNoteDialog(QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* TextField() const { return text_; }

 protected:
  QWidget* FieldWidget(ItemField field) const override;

 private:
  QTimeEdit* time_ = nullptr;
  QLineEdit* text_ = nullptr;
  LogItemValues values_;
};

}  // namespace tolvane
