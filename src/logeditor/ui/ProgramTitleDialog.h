// The program title's dialog: time, title (31 characters), program type
// and length.
#pragma once

#include "logeditor/ui/LogItemDialog.h"

class QLineEdit;

namespace tolvane {

class ProgramTitleDialog : public LogItemDialog {
  Q_OBJECT

 public:
  explicit ProgramTitleDialog(QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* TitleField() const { return title_; }
  QComboBox* TypeField() const { return type_; }
  QTimeEdit* LengthField() const { return length_; }

 protected:
  // The control for `field`, or null when this dialog has none.
  QWidget* FieldWidget(ItemField field) const override;

 private:
  QTimeEdit* time_ = nullptr;
  QLineEdit* title_ = nullptr;
  QComboBox* type_ = nullptr;
  QTimeEdit* length_ = nullptr;
  // The record last given to SetValues; Values starts from it, so fields without a control survive
  // editing.
  LogItemValues values_;
};

}  // namespace tolvane
