/*
 * A fixed-size dialog with one hours-and-minutes field and OK/Cancel buttons, whose time is read
 * and written as seconds after midnight. Return or Enter in the time field moves the focus on
 * instead of closing the dialog.
 */
#include "logeditor/ui/JumpToTimeDialog.h"

#include "logeditor/ui/DialogButtons.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tolvane {

JumpToTimeDialog::JumpToTimeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmJmpToTime");
  setWindowTitle("Jump to Time");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint);
  auto* lay = new QVBoxLayout(this);
  auto* label = new QLabel("Enter Time to Jump To", this);
  lay->addWidget(label);
  time_ = new QTimeEdit(this);
  time_->setObjectName("edtJumpTime");
  time_->setDisplayFormat("HH:mm");
  time_->setToolTip("Time of day in hours, minutes");
  time_->setProperty("helpContext", 21064);
  label->setBuddy(time_);
  lay->addWidget(time_);

  AddOkCancelButtons(this);
  // The time field has the focus when the dialog opens.
  time_->setFocus();
}

// With the "HH:mm" display, seconds stay 0; e.g. 14:30 gives 52200.
int JumpToTimeDialog::Seconds() const { return time_->time().msecsSinceStartOfDay() / 1000; }

// QTime::addSecs wraps past midnight, so 90000 seconds shows 01:00.
void JumpToTimeDialog::SetSeconds(int secs) { time_->setTime(QTime(0, 0).addSecs(secs)); }

void JumpToTimeDialog::keyPressEvent(QKeyEvent* event) {
  // Enter in the time field moves on to the next control; on a button it
  // presses the button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (focusWidget() == time_ || time_->isAncestorOf(focusWidget()))) {
    // The key is consumed here; passing it on would let QDialog accept the dialog.
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tolvane
