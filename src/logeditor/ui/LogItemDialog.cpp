/*
 * The shared base of the log item dialogs. Subclasses add their rows to form_ through the
 * New*Field helpers, call AddButtons last, and map their widgets to LogItemValues in SetValues,
 * Values and FieldWidget. On OK, accept runs the checker over Values(); a failed check shows its
 * message and focuses the widget that FieldWidget returns.
 */
#include "logeditor/ui/LogItemDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "logeditor/ui/DialogButtons.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

LogItemDialog::LogItemDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint);
  // form_ is created before any subclass constructor runs, so subclasses can add rows at once; it
  // is the first item of the dialog's vertical layout.
  auto* lay = new QVBoxLayout(this);
  form_ = new QFormLayout;
  lay->addLayout(form_);
}

void LogItemDialog::AddButtons() {
  // Enter in a field does not press a button of its own accord.
  for (QAbstractButton* b : AddOkCancelButtons(this)->buttons()) {
    // Buttons that are not push buttons are skipped; together with keyPressEvent, Enter only moves
    // the focus.
    if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  }
}

QTimeEdit* LogItemDialog::NewTimeField() {
  auto* t = new QTimeEdit(this);
  t->setDisplayFormat("HH:mm");
  t->setToolTip("Log time in hours, minutes");
  t->setProperty("helpContext", 19044);
  return t;
}

QTimeEdit* LogItemDialog::NewLengthField() {
  auto* t = new QTimeEdit(this);
  t->setDisplayFormat("HH:mm:ss");
  t->setToolTip("Length in hours, minutes, seconds");
  t->setProperty("helpContext", 19053);
  return t;
}

QComboBox* LogItemDialog::NewCommTypeField(const char* hint) {
  auto* c = new QComboBox(this);
  c->setEditable(true);
  // Typed text is never added as an item, so the combo's indexes stay those of CommercialTypes(),
  // which SetCommType and CommTypeOf rely on.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setToolTip(hint);
  c->setProperty("helpContext", 19047);
  for (const LogTypeEntry& e : CommercialTypes()) c->addItem(Q(e.Display));
  return c;
}

void LogItemDialog::SetCommType(QComboBox* combo, const std::string& code) {
  const int i = CommTypeIndexOfCode(code);
  if (i >= 0) {
    combo->setCurrentIndex(i);
  } else {
    // An unknown code is shown as free text with no item selected, so CommTypeOf reads it back
    // with index -1.
    combo->setCurrentIndex(-1);
    combo->setEditText(Q(code));
  }
}

std::string LogItemDialog::CommTypeOf(const QComboBox* combo) {
  int index = combo->currentIndex();
  // An editable combo keeps its index after its text is retyped; text that no longer matches that
  // item counts as free text.
  if (index >= 0 && combo->currentText() != combo->itemText(index)) index = -1;
  return CommTypeCode(index, FromQ(combo->currentText()));
}

int LogItemDialog::SecondsOf(const QTimeEdit* edit) {
  // Whole seconds since midnight; milliseconds are dropped.
  return edit->time().msecsSinceStartOfDay() / 1000;
}

void LogItemDialog::SetSeconds(QTimeEdit* edit, int secs) {
  // QTime::addSecs wraps at midnight, so 90000 seconds shows as 01:00:00.
  edit->setTime(QTime(0, 0).addSecs(secs));
}

void LogItemDialog::accept() {
  if (check_) {
    const ItemCheck c = check_(Values());
    if (!c.Ok) {
      MessageBox(c.Message.Text, mtInformation, mbOKOnly);
      // When FieldWidget returns null, the focus stays where it was, but the dialog still stays
      // open.
      if (QWidget* w = FieldWidget(c.Focus)) w->setFocus();
      return;
    }
  }
  QDialog::accept();
}

void LogItemDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tolvane
