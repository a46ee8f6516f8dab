#include "logeditor/ui/SpotDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

QLineEdit* TextField(QWidget* parent, const char* name, int limit, int help) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaxLength(limit);
  e->setProperty("helpContext", help);
  e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (limit + 4));
  return e;
}

}  // namespace

SpotDialog::SpotDialog(bool playCart, QWidget* parent)
    : LogItemDialog(parent), playCart_(playCart) {
  setWindowTitle(playCart ? "Play Cart Directive" : "Spot Record");
  time_ = NewTimeField();
  time_->setObjectName("edTime");
  time_->setReadOnly(!playCart);
  time_->setButtonSymbols(playCart ? QAbstractSpinBox::UpDownArrows
                                   : QAbstractSpinBox::NoButtons);
  cart_ = TextField(this, "edCart", 4, 19045);
  desc_ = TextField(this, "edDescription", playCart ? 29 : 24, 19046);
  type_ = NewCommTypeField(playCart ? "Select a program type from drop-down list"
                                    : "Select program type from drop-down list");
  type_->setObjectName("cbType");
  length_ = NewLengthField();
  length_->setObjectName("edLength");
  cust_ = TextField(this, "edCustomer", 6, 19048);
  prod_ = TextField(this, "edProduct", 4, 19050);
  form_->addRow("Log Time", time_);
  form_->addRow("Cart No.", cart_);
  form_->addRow(playCart ? "Description - 29 characters max."
                         : "Description - 24 characters max.",
                desc_);
  form_->addRow("Commercial Type", type_);
  form_->addRow("Length (Duration)", length_);
  form_->addRow("Cust No.", cust_);
  if (!playCart) {
    pos_ = new QComboBox(this);
    pos_->setObjectName("cbPosition");
    pos_->addItems({" ", "L", "F"});
    pos_->setProperty("helpContext", 19049);
    form_->addRow("Position Flag", pos_);
  }
  form_->addRow("Prod Code", prod_);
  if (!playCart) {
    modId_ = TextField(this, "edModId", 8, 19051);
    modId_->setReadOnly(true);
    form_->addRow("Mod ID", modId_);
  }
  showInv_ = new QPushButton("&Show Inv", this);
  showInv_->setObjectName("btnShowInv");
  showInv_->setProperty("helpContext", 19052);
  showInv_->setEnabled(false);
  showInv_->setAutoDefault(false);
  form_->addRow(QString(), showInv_);
  AddButtons();
  if (playCart) {
    time_->setFocus();
  } else {
    cart_->setFocus();
  }
}

void SpotDialog::SetValues(const LogItemValues& v) {
  values_ = v;
  SetSeconds(time_, v.Time);
  cart_->setText(Q(v.Cart));
  desc_->setText(Q(v.Description));
  SetCommType(type_, v.TypeCode);
  SetSeconds(length_, v.Length);
  cust_->setText(Q(v.CustNo));
  prod_->setText(Q(v.ProdCode));
  if (pos_) {
    const int i = pos_->findText(Q(v.PosFlag.empty() ? std::string(" ") : v.PosFlag));
    pos_->setCurrentIndex(i < 0 ? 0 : i);
  }
  if (modId_) modId_->setText(Q(v.ModId));
}

LogItemValues SpotDialog::Values() const {
  LogItemValues v = values_;
  if (playCart_) v.Time = SecondsOf(time_);
  v.Cart = FromQ(cart_->text());
  v.Description = FromQ(desc_->text());
  v.TypeCode = CommTypeOf(type_);
  v.Length = SecondsOf(length_);
  v.CustNo = FromQ(cust_->text());
  v.ProdCode = FromQ(prod_->text());
  if (pos_) v.PosFlag = FromQ(pos_->currentText());
  return v;
}

QWidget* SpotDialog::FieldWidget(ItemField field) const {
  switch (field) {
    case ItemField::Time: return time_;
    case ItemField::Cart: return cart_;
    case ItemField::Description: return desc_;
    case ItemField::Type: return type_;
    case ItemField::Length: return length_;
    default: return nullptr;
  }
}

}  // namespace tolvane
