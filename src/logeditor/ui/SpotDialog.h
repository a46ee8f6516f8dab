// The spot's dialog (also the play cart directive's, with an editable time,
// a 29-character description and no position flag or Mod ID): cart,
// description, commercial type, length, customer, position flag, product
// code. The inventory part of the dialog is not built yet: "&Show Inv"
// stays disabled.
#pragma once

#include "logeditor/ui/LogItemDialog.h"

class QLineEdit;
class QPushButton;

namespace tolvane {

class SpotDialog : public LogItemDialog {
  Q_OBJECT

 public:
  // `playCart`: the play cart directive's variant.
  explicit SpotDialog(bool playCart = false, QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;
  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* CartField() const { return cart_; }
  QLineEdit* DescriptionField() const { return desc_; }
  QComboBox* TypeField() const { return type_; }
  QTimeEdit* LengthField() const { return length_; }
  QLineEdit* CustomerField() const { return cust_; }
  QComboBox* PositionField() const { return pos_; }
  QLineEdit* ProductField() const { return prod_; }

 protected:
  QWidget* FieldWidget(ItemField field) const override;

 private:
  bool playCart_;
  QTimeEdit* time_ = nullptr;
  QLineEdit* cart_ = nullptr;
  QLineEdit* desc_ = nullptr;
  QComboBox* type_ = nullptr;
  QTimeEdit* length_ = nullptr;
  QLineEdit* cust_ = nullptr;
  QComboBox* pos_ = nullptr;
  QLineEdit* prod_ = nullptr;
  QLineEdit* modId_ = nullptr;
  QPushButton* showInv_ = nullptr;
  LogItemValues values_;
};

}  // namespace tolvane
