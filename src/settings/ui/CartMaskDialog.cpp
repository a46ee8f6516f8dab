/*
 * Builds the one-line mask editor and runs its OK check. Typed text is forced to upper case and
 * capped at four characters, and Enter in the edit moves focus instead of closing the dialog. OK
 * passes the text to CheckCartMask, whose answer either accepts, refuses with a message or asks
 * for confirmation. EditCartMask wraps the sequence SetMask, exec, Mask for callers.
 */
#include "settings/ui/CartMaskDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "settings/CartCategories.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Forces the typed text to upper case; the characters themselves are checked
// on OK, so a wrong one is named to the user instead of being swallowed.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Never rejects a keystroke; it only changes the case, so CheckCartMask later sees and names any
  // wrong character.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

CartMaskDialog::CartMaskDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(kCartMaskDlgCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* lay = new QVBoxLayout(this);
  auto* label = new QLabel(Q(kCartMaskDlgLabel), this);
  edit_ = new QLineEdit(this);
  edit_->setMaxLength(4);
  // The validator is parented to the edit and is freed with it.
  edit_->setValidator(new UpperCaseValidator(edit_));
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSize(12);
  mono.setBold(true);
  edit_->setFont(mono);
  edit_->setAlignment(Qt::AlignCenter);
  // Enter is caught in eventFilter before the dialog can treat it as pressing a button.
  edit_->installEventFilter(this);
  label->setBuddy(edit_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok_);
  row->addWidget(cancel_);
  lay->addWidget(label);
  lay->addWidget(edit_);
  lay->addLayout(row);
  connect(ok_, &QPushButton::clicked, this, &CartMaskDialog::btnOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog keeps the size of its layout and cannot be resized.
  setFixedSize(sizeHint());
}

void CartMaskDialog::SetMask(const std::string& mask) {
  edit_->setText(Q(mask));
  // Selecting all lets a first keystroke replace the old mask.
  edit_->selectAll();
}

std::string CartMaskDialog::Mask() const { return FromQ(edit_->text()); }

bool CartMaskDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the edit moves to the next control.
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      // Returning true consumes the key, so the edit and the dialog never see it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CartMaskDialog::btnOkClick() {
  std::string msg;
  // CheckCartMask fills msg with the reason when it refuses the mask.
  switch (CheckCartMask(Mask(), msg)) {
    case MaskCheck::mcOk:
      accept();
      return;
    case MaskCheck::mcRefused:
      MessageBox(msg, mtInformation, mbOKOnly);
      edit_->setFocus();
      return;
    case MaskCheck::mcConfirm:
      // Only Yes accepts; No and Cancel both keep the dialog open with focus back in the edit.
      if (MessageBox(kAllWildQuestion, mtConfirmation, mbYesNoCancel) == mrYes) accept();
      else edit_->setFocus();
      return;
  }
}

bool CartMaskDialog::EditCartMask(QWidget* parent, std::string& mask) {
  // The dialog lives on the stack, so Mask is read after exec returns and before the dialog is
  // destroyed.
  CartMaskDialog dlg(parent);
  dlg.SetMask(mask);
  if (dlg.exec() != QDialog::Accepted) return false;
  mask = dlg.Mask();
  return true;
}

}  // namespace tolvane
