/*
 * The spot or play cart form is built, and values are moved in through SetValues and out through
 * Values, which starts from the kept record. The inventory copy given by SetInventory feeds the
 * InventoryList. A cart arrives in one of three ways: activation in the list, a drop on the
 * fields' part, or a typed number looked up when editing of the cart field finishes. The core
 * helpers (TakeCartQuestion, FillFromInventory, FillTypedCart) decide what a cart fills, and
 * ShowValues displays the result. An event filter on the field line edits redirects cart drops to
 * TakeCart.
 */
#include "logeditor/ui/SpotDialog.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QTreeView>

#include "logeditor/ui/InventoryList.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// The minimum width leaves room for the limit plus four average characters; for example, a
// 4-character cart field gets eight.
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
  // Only the play cart directive edits the time; a spot shows it read-only and without arrows.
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
  // The position flag and Mod ID exist only for a spot; otherwise they stay null, which SetValues
  // and Values check.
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
  // Stays disabled until SetInventory supplies an inventory.
  showInv_->setEnabled(false);
  showInv_->setAutoDefault(false);
  form_->addRow(QString(), showInv_);
  AddButtons();

  // The inventory part, hidden until "&Show Inv".
  inventory_ = new InventoryList(inv_, CartFilterKind::cfItemDialog,
                                 playCart ? "lePCDlg" : "leSpotDlg", this);
  inventory_->setObjectName("pnlInventory");
  inventory_->List()->setMinimumHeight(220);
  // Wide enough for every column of the list.
  int columns = 0;
  // The minimum width is the sum of the list's design column widths plus a scroll bar's width and
  // 8 px.
  for (int w : inventory_->DesignWidths()) columns += w;
  inventory_->setMinimumWidth(columns + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
  inventory_->hide();
  layout()->addWidget(inventory_);
  connect(showInv_, &QPushButton::clicked, this, [this] { ShowInventory(!InventoryShown()); });
  connect(inventory_, &InventoryList::CartActivated, this,
          [this](const InventoryRecord& rec) { TakeCart(rec); });
  // Any typed edit marks the cart as changed and forgets the last lookup, so retyping the same
  // number is looked up again.
  connect(cart_, &QLineEdit::textEdited, this, [this] {
    cartChanged_ = true;
    lookedUp_.clear();
  });
  connect(cart_, &QLineEdit::editingFinished, this, &SpotDialog::CartFieldLeft);

  // A cart dragged from the list is taken on the fields' part of the dialog;
  // its text fields would otherwise paste the cart number into themselves.
  setAcceptDrops(true);
  // Only the fields' line edits are filtered; line edits inside the inventory part keep Qt's
  // normal drop handling.
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    if (!inventory_->isAncestorOf(field)) field->installEventFilter(this);
  }

  if (playCart) {
    time_->setFocus();
  } else {
    cart_->setFocus();
  }
}

void SpotDialog::SetInventory(const InventoryRecords& inv, DateTime logDate) {
  inv_ = inv;
  logDate_ = logDate;
  inventory_->Refill();
  showInv_->setEnabled(true);
}

bool SpotDialog::InventoryShown() const { return !inventory_->isHidden(); }

// For example, showing a 300 px inventory part grows the dialog by 300 px and moves it up 150 px.
void SpotDialog::ShowInventory(bool show) {
  if (show == InventoryShown()) return;
  const int before = height();
  inventory_->setVisible(show);
  showInv_->setText(show ? "&Hide Inv" : "&Show Inv");
  layout()->activate();
  adjustSize();
  // The dialog grows (shrinks) around its middle: up by half the part's height.
  move(x(), y() - (height() - before) / 2);
}

bool SpotDialog::TakeCart(const InventoryRecord& rec) {
  // The question is asked only when the core returns one; answering No leaves the fields unchanged
  // and returns false.
  if (const std::optional<EditorMessage> q = TakeCartQuestion(rec, logDate_)) {
    if (MessageBox(q->Text, mtWarning, mbYesNo) != mrYes) return false;
  }
  LogItemValues v = Values();
  FillFromInventory(v, rec, true);
  ShowValues(v);
  return true;
}

void SpotDialog::CartFieldLeft() {
  // Once per typed cart: the warning's own box takes the focus away again.
  const std::string typed = FromQ(cart_->text());
  // Skipped when the field was never edited, when there is no inventory, or when this text was
  // already looked up.
  if (!cartChanged_ || inv_.empty() || typed == lookedUp_) return;
  lookedUp_ = typed;
  LogItemValues v = Values();
  const TypedCart found = FillTypedCart(v, inv_, logDate_);
  // A cart not found in the inventory leaves the fields as typed.
  if (!found.Found) return;
  if (found.Warning) MessageBox(found.Warning->Text, mtWarning, mbOKOnly);
  ShowValues(v);
}

void SpotDialog::ShowValues(const LogItemValues& v) {
  cart_->setText(Q(v.Cart));
  desc_->setText(Q(v.Description));
  SetSeconds(length_, v.Length);
}

// ---------------------------------------------------------------- dropping a cart

bool SpotDialog::AcceptsCartAt(const QPoint& pos) const {
  // A cart is taken only while the inventory part is hidden or the pointer is above its top edge.
  return inventory_->isHidden() || pos.y() < inventory_->geometry().top();
}

// Only cart drags are intercepted here; any other payload falls through to the base filter.
// Because the filtered line edits all lie outside the inventory part, AcceptsCartAt is not needed
// here.
bool SpotDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (!CartFromMime(e->mimeData())) break;
      e->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const std::optional<InventoryRecord> rec = CartFromMime(e->mimeData());
      if (!rec) break;
      e->acceptProposedAction();
      TakeCart(*rec);
      return true;
    }
    default:
      break;
  }
  return LogItemDialog::eventFilter(watched, event);
}

// Entering uses the same test as moving, so a drag that starts over the inventory part is refused
// from the start.
void SpotDialog::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void SpotDialog::dragMoveEvent(QDragMoveEvent* event) {
  if (CartFromMime(event->mimeData()) && AcceptsCartAt(event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void SpotDialog::dropEvent(QDropEvent* event) {
  const std::optional<InventoryRecord> rec = CartFromMime(event->mimeData());
  if (!rec || !AcceptsCartAt(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  TakeCart(*rec);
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
    // An empty flag is looked up as the " " item, and an unknown flag falls back to index 0.
    const int i = pos_->findText(Q(v.PosFlag.empty() ? std::string(" ") : v.PosFlag));
    pos_->setCurrentIndex(i < 0 ? 0 : i);
  }
  if (modId_) modId_->setText(Q(v.ModId));
}

LogItemValues SpotDialog::Values() const {
  LogItemValues v = values_;
  // The time is read back only for a play cart; a spot keeps the time from SetValues. The Mod ID
  // is never read back.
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
