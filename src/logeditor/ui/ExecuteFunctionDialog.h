// The execute function and load window directives' dialog: time,
// description (29 characters) and relay number (1 to 9999).
#pragma once

#include "logeditor/ui/LogItemDialog.h"

class QLineEdit;
class QSpinBox;

namespace tolvane {

class ExecuteFunctionDialog : public LogItemDialog {
  Q_OBJECT

 public:
  explicit ExecuteFunctionDialog(QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* DescriptionField() const { return desc_; }
  QSpinBox* RelayField() const { return relay_; }

 protected:
  QWidget* FieldWidget(ItemField field) const override;

 private:
  QTimeEdit* time_ = nullptr;
  QLineEdit* desc_ = nullptr;
  QSpinBox* relay_ = nullptr;
  LogItemValues values_;
};

}  // namespace tolvane
