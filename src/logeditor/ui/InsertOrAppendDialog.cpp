/*
 * Asks whether a new item goes before or after the last log item. The bold heading is fixed, while
 * the caption and wrapped text can be replaced through SetText. Each button ends the dialog with
 * its own result code through done, and the caller reads that code from exec.
 */
#include "logeditor/ui/InsertOrAppendDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "logeditor/LogItemOperations.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

InsertOrAppendDialog::InsertOrAppendDialog(QWidget* parent) : QDialog(parent) {
  // A title bar only, with no close or system buttons, so the title-bar buttons cannot close it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* lay = new QVBoxLayout(this);
  auto* heading = new QLabel(kInsertOrAppendHeading, this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  lay->addWidget(heading);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  text_->setMinimumWidth(320);
  lay->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  auto* insert = new QPushButton("&Insert", this);
  insert->setObjectName("btnInsert");
  auto* append = new QPushButton("&Append", this);
  append->setObjectName("btnAppend");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("btnCancel");
  buttons->addStretch(1);
  buttons->addWidget(insert);
  buttons->addWidget(append);
  buttons->addWidget(cancel);
  lay->addLayout(buttons);
  connect(insert, &QPushButton::clicked, this, &InsertOrAppendDialog::ChooseInsert);
  connect(append, &QPushButton::clicked, this, &InsertOrAppendDialog::ChooseAppend);
  // Cancel returns mrCancel rather than QDialog's plain Rejected code.
  connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Default wording; callers may override it with SetText before showing.
  SetText(kInsertOrAppendCaption, InsertOrAppendText(false));
}

void InsertOrAppendDialog::SetText(const std::string& caption, const std::string& text) {
  setWindowTitle(Q(caption));
  text_->setText(Q(text));
}

// Insert ends with mrYes and Append with mrOk.
void InsertOrAppendDialog::ChooseInsert() { done(mrYes); }
void InsertOrAppendDialog::ChooseAppend() { done(mrOk); }

}  // namespace tolvane
