// The spot's dialog (also the play cart directive's, with an editable time,
// a 29-character description and no position flag or Mod ID): cart,
// description, commercial type, length, customer, position flag, product
// code. Given the window's inventory, "&Show Inv" opens the inventory part
// below the fields: a cart taken from its list (double click, Enter, or a
// drop on the fields) fills cart, description and length, and a typed cart
// found in it fills description and length when the focus leaves the cart
// field. The core decides what a cart fills and what is asked first.
#pragma once

#include "files/CartInventory.h"
#include "logeditor/ui/LogItemDialog.h"
#include "platform/DateTime.h"

class QLineEdit;
class QPushButton;

namespace tolvane {

class InventoryList;

class SpotDialog : public LogItemDialog {
  Q_OBJECT

 public:
  // `playCart`: the play cart directive's variant.
  explicit SpotDialog(bool playCart = false, QWidget* parent = nullptr);
  void SetValues(const LogItemValues& v) override;
  LogItemValues Values() const override;

  // The window's inventory (a copy: the window may reload its own while the
  // dialog is open) and the log's date (0: none, a template). Enables
  // "&Show Inv"; the inventory part stays hidden.
  void SetInventory(const InventoryRecords& inv, DateTime logDate);
  // "&Show Inv" / "&Hide Inv".
  void ShowInventory(bool show);
  bool InventoryShown() const;
  // A cart taken from the list: after the question for a cart not valid on
  // the log date, cart, description and length. False when not taken.
  bool TakeCart(const InventoryRecord& rec);
  // The focus left the cart field: a changed cart found in the inventory
  // fills description and length.
  void CartFieldLeft();

  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* CartField() const { return cart_; }
  QLineEdit* DescriptionField() const { return desc_; }
  QComboBox* TypeField() const { return type_; }
  QTimeEdit* LengthField() const { return length_; }
  QLineEdit* CustomerField() const { return cust_; }
  QComboBox* PositionField() const { return pos_; }
  QLineEdit* ProductField() const { return prod_; }
  QPushButton* ShowInvButton() const { return showInv_; }
  InventoryList* Inventory() const { return inventory_; }

 protected:
  QWidget* FieldWidget(ItemField field) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A drag of an inventory cart over the fields' part of the dialog.
  bool AcceptsCartAt(const QPoint& pos) const;
  void ShowValues(const LogItemValues& v);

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
  InventoryRecords inv_;
  DateTime logDate_ = 0;
  bool cartChanged_ = false;
  std::string lookedUp_;  // the typed cart last looked up
  InventoryList* inventory_ = nullptr;
};

}  // namespace tolvane
