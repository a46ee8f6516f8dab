// The blank line's dialog: only its time.
#pragma once

#include "logeditor/ui/LogItemDialog.h"

namespace tolvane {

class BlankLineDialog : public LogItemDialog {
  Q_OBJECT

 public:
  explicit BlankLineDialog(QWidget* parent = nullptr);
  // Keeps a copy of the whole record, so fields this dialog does not show pass through Values
  // unchanged.
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  QTimeEdit* TimeField() const { return time_; }

 protected:
  // Only ItemField::Time has a widget; every other field gives null.
  QWidget* FieldWidget(ItemField field) const override;

 private:
  QTimeEdit* time_ = nullptr;
  LogItemValues values_;
};

}  // namespace tolvane
