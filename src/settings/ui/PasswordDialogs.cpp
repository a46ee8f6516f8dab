/*
 * Builds the two password dialogs from shared pieces. MaskedEdit gives a hidden-echo edit of at
 * most 255 characters, and ButtonRow centres OK and Cancel. The prompt accepts whatever was typed
 * when OK is pressed. The enter-and-confirm dialog sends OK through btnOkClick, which stays open
 * with a warning until both boxes match and are not empty.
 */
#include "settings/ui/PasswordDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

QLineEdit* MaskedEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setEchoMode(QLineEdit::Password);
  e->setMaxLength(255);
  e->setMinimumWidth(220);
  return e;
}

// Stretches on both sides keep the two buttons centred.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch(1);
  return row;
}

}  // namespace

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(kPwdDlgCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* lay = new QVBoxLayout(this);
  auto* prompt = new QLabel(Q(kPwdDlgPrompt), this);
  edit_ = MaskedEdit(this);
  prompt->setBuddy(edit_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  // As the default button, OK is pressed by Enter in the edit.
  ok_->setDefault(true);
  lay->addWidget(prompt);
  lay->addWidget(edit_);
  lay->addLayout(ButtonRow(ok_, cancel_));
  // No check here: an empty prompt is accepted, and the caller judges the text.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(sizeHint());
  // Focus starts in the edit so the user can type at once.
  edit_->setFocus();
}

std::string PasswordDialog::Password() const { return FromQ(edit_->text()); }

PasswordOnlyDialog::PasswordOnlyDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(kPwdOnlyCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* lay = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  pwd_ = MaskedEdit(this);
  confirm_ = MaskedEdit(this);
  form->addRow(QStringLiteral("Password"), pwd_);
  form->addRow(QStringLiteral("Confirm Password"), confirm_);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  lay->addLayout(form);
  lay->addLayout(ButtonRow(ok_, cancel_));
  // OK goes through the check rather than straight to accept.
  connect(ok_, &QPushButton::clicked, this, &PasswordOnlyDialog::btnOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(sizeHint());
  pwd_->setFocus();
}

std::string PasswordOnlyDialog::Password() const { return FromQ(pwd_->text()); }

void PasswordOnlyDialog::btnOkClick() {
  const QString a = pwd_->text();
  const QString b = confirm_->text();
  // The blank test comes first. Two empty boxes are equal but get kPwdBlank, while "abc" against
  // "abd" gets kPwdMismatch.
  if (!a.isEmpty() && a == b) {
    accept();
    return;
  }
  MessageBox(a.isEmpty() ? kPwdBlank : kPwdMismatch, mtWarning, mbOKOnly);
  pwd_->setFocus();
  // Only the first box is refocused and selected; the confirm box keeps its text.
  pwd_->selectAll();
}

}  // namespace tolvane
