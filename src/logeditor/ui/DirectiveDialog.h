// The load directive's dialog: time, directive type, description (29
// characters) and length. Choosing a type adjusts the description's marker
// character, or gives a new directive the type's default description.
#pragma once

#include "logeditor/ui/LogItemDialog.h"

class QLineEdit;

namespace tolvane {

class DirectiveDialog : public LogItemDialog {
  Q_OBJECT

 public:
  explicit DirectiveDialog(QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  // The user chose directive type `index`.
  void ChooseType(int index);
  QTimeEdit* TimeField() const { return time_; }
  QComboBox* TypeField() const { return type_; }
  QLineEdit* DescriptionField() const { return desc_; }
  QTimeEdit* LengthField() const { return length_; }

 protected:
  QWidget* FieldWidget(ItemField field) const override;

 private:
  QTimeEdit* time_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* desc_ = nullptr;
  QTimeEdit* length_ = nullptr;
  bool emptyWhenShown_ = true;
  LogItemValues values_;
};

}  // namespace tolvane
