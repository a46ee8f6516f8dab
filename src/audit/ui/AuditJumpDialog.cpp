/*
 * Builds the "Jump to a Time" dialog: a date-time editor seeded from the initial value, showing
 * the date and a calendar popup only for multi-day reports. Target combines the edited time of day
 * with either the edited date or the day kept from the initial value.
 */
#include "audit/ui/AuditJumpDialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace tolvane {

AuditJumpDialog::AuditJumpDialog(DateTime initial, bool withDate, QWidget* parent)
    : QDialog(parent), day_(static_cast<DateTime>(DateOf(initial))), withDate_(withDate) {
  setObjectName("dlgAuditJump");
  setWindowTitle(kJumpCaption);
  const DateParts p = DecodeDateTime(initial);
  edit_ = new QDateTimeEdit(QDateTime(QDate(p.Year, p.Month, p.Day),
                                      QTime(p.Hour, p.Minute, p.Second)));
  edit_->setDisplayFormat(withDate ? "MM/dd/yyyy HH:mm:ss" : "HH:mm:ss");
  edit_->setCalendarPopup(withDate);
  auto* form = new QFormLayout;
  form->addRow(withDate ? "Jump to date and time" : "Jump to time", edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

DateTime AuditJumpDialog::Target() const {
  const QDateTime t = edit_->dateTime();
  const DateTime time = EncodeTime(t.time().hour(), t.time().minute(), t.time().second());
  // The editor's date is ignored here because it is not shown.
  if (!withDate_) return day_ + time;
  return EncodeDate(t.date().year(), t.date().month(), t.date().day()) + time;
}

}  // namespace tolvane
