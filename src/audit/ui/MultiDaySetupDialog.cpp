/*
 * Collects a station, a date range and a template for a multi-day report. The caller fills the
 * lists and dates with SetStations, SetTemplates and SetDates before `exec`, and reads
 * StationIndex, BeginDate, EndDate and TemplateName after acceptance. OK checks the station, then
 * the dates, then the template, in that order. The first failure focuses its control and keeps the
 * dialog open.
 */
#include "audit/ui/MultiDaySetupDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Uses only the date part of the DateTime; any time of day is dropped.
QDate QDateOf(DateTime d) {
  const DateParts p = DecodeDateTime(d);
  return QDate(p.Year, p.Month, p.Day);
}

DateTime DateOfQ(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

// Both date fields share this setup and show today's date until SetDates replaces it.
QDateEdit* DateEdit() {
  auto* e = new QDateEdit;
  e->setCalendarPopup(true);
  e->setDisplayFormat("MM/dd/yyyy");
  e->setDate(QDate::currentDate());
  return e;
}

}  // namespace

MultiDaySetupDialog::MultiDaySetupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmMDSelectDlg");
  setWindowTitle(kMultiDaySetupCaption);
  auto* stationBox = new QGroupBox(" Select Station for Report ");
  stations_ = new QListWidget;
  stations_->setObjectName("lbStations");
  (new QVBoxLayout(stationBox))->addWidget(stations_);

  auto* dateBox = new QGroupBox(" Select Begin and End Dates for Report ");
  start_ = DateEdit();
  start_->setObjectName("deStart");
  end_ = DateEdit();
  end_->setObjectName("deEnd");
  auto* dates = new QFormLayout(dateBox);
  dates->addRow("Start Date", start_);
  dates->addRow("End Date", end_);

  auto* templateBox = new QGroupBox(" Select Template for Report ");
  templates_ = new QListWidget;
  templates_->setObjectName("lbTemplates");
  (new QVBoxLayout(templateBox))->addWidget(templates_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &MultiDaySetupDialog::btnOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(dateBox);
  right->addWidget(templateBox, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(stationBox, 1);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  resize(560, 360);
}

void MultiDaySetupDialog::SetStations(const std::vector<std::string>& names, int selected) {
  stations_->clear();
  for (const std::string& n : names) stations_->addItem(Q(n));
  // An index outside the list leaves no row selected, so StationIndex stays -1 and OK asks for a
  // station.
  if (selected >= 0 && selected < stations_->count()) stations_->setCurrentRow(selected);
}

void MultiDaySetupDialog::SetTemplates(const std::vector<std::string>& names,
                                       const std::string& selected) {
  templates_->clear();
  for (const std::string& n : names) templates_->addItem(Q(n));
  // Qt::MatchFixedString matches the whole text without regard to case, and the first match is
  // selected. An empty name selects nothing.
  const QList<QListWidgetItem*> found = templates_->findItems(Q(selected), Qt::MatchFixedString);
  if (!selected.empty() && !found.isEmpty()) templates_->setCurrentItem(found.front());
}

void MultiDaySetupDialog::SetDates(DateTime begin, DateTime end) {
  start_->setDate(QDateOf(begin));
  end_->setDate(QDateOf(end));
}

// The current row counts only while its item is also selected. A current row without a selection
// returns -1.
int MultiDaySetupDialog::StationIndex() const {
  return stations_->currentItem() && stations_->currentItem()->isSelected() ? stations_->currentRow()
                                                                            : -1;
}

std::string MultiDaySetupDialog::TemplateName() const {
  QListWidgetItem* item = templates_->currentItem();
  // As with stations, the template counts only while the current item is selected. Otherwise the
  // name is empty, and OK refuses.
  return item && item->isSelected() ? FromQ(item->text()) : std::string();
}

DateTime MultiDaySetupDialog::BeginDate() const { return DateOfQ(start_->date()); }
DateTime MultiDaySetupDialog::EndDate() const { return DateOfQ(end_->date()); }

void MultiDaySetupDialog::btnOkClick() {
  if (StationIndex() < 0) {
    MessageBox(kMustSelectStation, mtInformation, mbOKOnly);
    stations_->setFocus();
    return;
  }
  // Equal dates need a confirmation; answering No returns to the end date. An end date before the
  // start date is refused outright.
  if (start_->date() == end_->date()) {
    if (MessageBox(kSameDatesQuestion, mtConfirmation, mbYesNo) != mrYes) {
      end_->setFocus();
      return;
    }
  } else if (end_->date() < start_->date()) {
    MessageBox(kEndBeforeStart, mtInformation, mbOKOnly);
    end_->setFocus();
    return;
  }
  if (TemplateName().empty()) {
    MessageBox(kMustSelectTemplate, mtWarning, mbOKOnly);
    templates_->setFocus();
    return;
  }
  accept();
}

}  // namespace tolvane
