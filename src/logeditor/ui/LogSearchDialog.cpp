/*
 * A search dialog that edits a LogSearchState through a reference. The radio buttons and the text
 * field write into state_ as they change. ShowState copies state_ back into the widgets with
 * signals blocked, on construction and on every show. accept lets ConfirmSearchDialog decide
 * whether the dialog may close. SharedLogSearchDialog keeps one instance over the main window for
 * all editor windows.
 */
#include "logeditor/ui/LogSearchDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "logeditor/LogSearch.h"
#include "logeditor/ui/DialogButtons.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

LogSearchDialog::LogSearchDialog(LogSearchState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName("frmSearchDlg");
  setWindowTitle("Search Log");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint);
  auto* lay = new QVBoxLayout(this);

  auto* group = new QGroupBox(" Search Field ", this);
  group->setObjectName("rgSearchField");
  group->setProperty("helpContext", 19078);
  auto* gl = new QVBoxLayout(group);
  cart_ = new QRadioButton("Cart Number", group);
  cart_->setObjectName("rbCartNumber");
  description_ = new QRadioButton("Description", group);
  description_->setObjectName("rbDescription");
  gl->addWidget(cart_);
  gl->addWidget(description_);
  types_ = new QButtonGroup(this);
  // The button ids are the search type values, so checkedId and button(state_.Type) convert
  // between them directly.
  types_->addButton(cart_, kSearchCart);
  types_->addButton(description_, kSearchDescription);
  lay->addWidget(group);

  auto* label = new QLabel("Text to Find", this);
  lay->addWidget(label);
  text_ = new QLineEdit(this);
  text_->setObjectName("edtSearchText");
  text_->setProperty("helpContext", 19079);
  text_->setMinimumWidth(220);
  label->setBuddy(text_);
  lay->addWidget(text_);

  AddOkCancelButtons(this);

  // idToggled fires for the button turned off as well as the one turned on, and only the latter
  // updates the state.
  connect(types_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) TypeChosen();
  });
  connect(text_, &QLineEdit::textChanged, this, [this] { TextEdited(); });
  connect(text_, &QLineEdit::returnPressed, this, [this] {
    if (SearchEnterCloses(state_)) accept();
  });
  ShowState();
}

void LogSearchDialog::ShowState() {
  {
    // Signals are blocked, so setting the buttons does not call TypeChosen and write back into
    // state_.
    const QSignalBlocker block(types_);
    if (QAbstractButton* b = types_->button(state_.Type)) {
      b->setChecked(true);
    } else {
      // No type: neither button is on.
      types_->setExclusive(false);
      cart_->setChecked(false);
      description_->setChecked(false);
      types_->setExclusive(true);
    }
  }
  // The blocker lasts to the end of the function, so setText does not call TextEdited.
  const QSignalBlocker block(text_);
  text_->setMaxLength(SearchTextLimit(state_.Type));
  text_->setText(Q(state_.FieldText));
  // The limit may have cut a stored text short.
  state_.FieldText = FromQ(text_->text());
}

void LogSearchDialog::TypeChosen() {
  // checkedId is -1 when no button is on.
  state_.Type = types_->checkedId();
  // A lower limit truncates the field's text, so the text is read back after it.
  text_->setMaxLength(SearchTextLimit(state_.Type));
  state_.FieldText = FromQ(text_->text());
}

void LogSearchDialog::TextEdited() { state_.FieldText = FromQ(text_->text()); }

void LogSearchDialog::accept() {
  const ItemCheck c = ConfirmSearchDialog(state_);
  if (!c.Ok) {
    MessageBox(c.Message.Text, mtInformation, mbOKOnly);
    if (c.Focus == ItemField::Type) {
      // A type problem puts the focus on the first radio button.
      cart_->setFocus();
    } else {
      text_->setFocus();
    }
    return;
  }
  QDialog::accept();
}

void LogSearchDialog::showEvent(QShowEvent* event) {
  // Refreshing on every show picks up changes made from settings or from another window since the
  // dialog last closed.
  ShowState();
  QDialog::showEvent(event);
  // Focusing and selecting after the base showEvent means typing replaces the previous search
  // text.
  text_->setFocus();
  text_->selectAll();
}

void LogSearchDialog::keyPressEvent(QKeyEvent* event) {
  // Enter in the text field is the field's own (it closes only when there
  // is text); on a button it presses the button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      focusWidget() == text_) {
    return;
  }
  QDialog::keyPressEvent(event);
}

LogSearchDialog& SharedLogSearchDialog() {
  // QPointer becomes null if the dialog is deleted, for instance with its parent window, and a new
  // one is then built.
  static QPointer<LogSearchDialog> dialog;
  if (!dialog) {
    dialog = new LogSearchDialog(SharedLogSearch(), frmMDIMain);
  } else if (dialog->parentWidget() != frmMDIMain) {
    // Centred over the main window that exists now.
    dialog->setParent(frmMDIMain, dialog->windowFlags());
  }
  return *dialog;
}

}  // namespace tolvane
