/*
 * Implements the station/date dialog and its calendar. The dialog fills its combo box from
 * PickerStations and scans the selected station's folder with ScanStationFolder into scan_. It
 * then gives scan_ to ScanCalendar by pointer; the calendar indexes it by whole day and paints
 * each scanned day's labels and check mark. After the first scan, a station change triggers a
 * rescan. OK, Enter inside the calendar and, when enabled, calendar activation all go through
 * btnOkClick. That method runs PickerOkCheck and, optionally, PickerKindCheck before accepting.
 * The first showEvent fills the list and defers the first scan to the event loop.
 */
#include "files/ui/StationDatePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "diagnostics/DiagnosticLog.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ListWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

long long DayKey(DateTime date) { return static_cast<long long>(std::floor(date)); }

DateTime ToDateTime(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

QDate ToQDate(DateTime dt) {
  const DateParts p = DecodeDateTime(dt);
  return QDate(p.Year, p.Month, p.Day);
}

}  // namespace

// ---------------------------------------------------------------------------

ScanCalendar::ScanCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(false);
  setNavigationBarVisible(true);
  setMinimumSize(460, 330);
}

// The scan is held by pointer, not copied, so the list must outlive its use here and SetScan must
// be called again after the list changes; RunScan does this after every scan.
void ScanCalendar::SetScan(const ScanList* scan, OpenMode mode) {
  scan_ = scan;
  mode_ = mode;
  days_.clear();
  if (scan_ != nullptr) {
    // Newest first; the first entry of a day wins.
    for (int i = 0; i < static_cast<int>(scan_->size()); ++i) {
      const ScanItem& item = (*scan_)[i];
      // Entries without a date are never marked.
      if (item.Date <= 0) continue;
      // emplace leaves an existing key untouched, which is what keeps the earliest index stored
      // for a day.
      days_.emplace(DayKey(item.Date), i);
    }
  }
  // Repaints every cell so the new marks show at once.
  updateCells();
}

bool ScanCalendar::HasMarks(const QDate& date) const {
  // Days of the neighbouring months that appear in the grid never report marks, even when they
  // were scanned.
  if (scan_ == nullptr || date.month() != monthShown() || date.year() != yearShown()) return false;
  return days_.count(DayKey(ToDateTime(date))) > 0;
}

DayMarks ScanCalendar::MarksOf(const QDate& date) const {
  if (!HasMarks(date)) return DayMarks();
  // HasMarks has just found the key, so at() finds it too; the marks come from that scan entry
  // together with the current mode.
  return ScanDayMarks(mode_, (*scan_)[days_.at(DayKey(ToDateTime(date)))]);
}

void ScanCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  painter->save();
  const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
  const QRect cell = rect.adjusted(1, 1, -1, -1);
  if (inMonth) {
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = cell;
    opt.state = QStyle::State_Enabled;
    // The selected day is drawn sunken and all other in-month days raised, which gives the button
    // look.
    opt.state |= (date == selectedDate()) ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, painter, this);
    if (date == selectedDate()) {
      painter->fillRect(cell.adjusted(2, 2, -2, -2), QColor(0xCC, 0xDD, 0xF5));
    }
  } else {
    // Cells of other months are drawn flat in the window colour, without a button.
    painter->fillRect(cell, palette().color(QPalette::Window));
  }
  painter->setPen(palette().color(QPalette::Mid));
  painter->drawRect(cell);

  // Day number at the top left.
  QFont f = font();
  f.setBold(false);
  painter->setFont(f);
  painter->setPen(inMonth ? palette().color(QPalette::WindowText)
                          : palette().color(QPalette::Disabled, QPalette::WindowText));
  const QRect numRect = cell.adjusted(4, 2, -2, -2);
  painter->drawText(numRect, Qt::AlignLeft | Qt::AlignTop, QString::number(date.day()));

  // Today's dotted frame is drawn on in-month and out-of-month cells alike.
  if (date == QDate::currentDate()) {
    painter->setPen(QPen(QColor(Qt::darkRed), 1, Qt::DotLine));
    painter->drawRect(cell.adjusted(2, 2, -3, -3));
  }

  if (inMonth && HasMarks(date)) {
    const DayMarks marks = MarksOf(date);
    QFont bold = font();
    bold.setBold(true);
    // Marks use a bold font one point smaller than the widget's, never below 6 points; for
    // example, a 9-point font gives 8 and a 6-point font stays at 6.
    bold.setPointSizeF(std::max(6.0, font().pointSizeF() - 1));
    painter->setFont(bold);
    if (!marks.Label.empty()) {
      painter->setPen(QColor(0, 128, 0));
      // The label sits at the bottom centre in green, and the companion label at the right middle
      // in red.
      painter->drawText(cell.adjusted(2, 2, -2, -3), Qt::AlignHCenter | Qt::AlignBottom,
                        Q(marks.Label));
    }
    if (!marks.CompanionLabel.empty()) {
      painter->setPen(QColor(Qt::red));
      painter->drawText(cell.adjusted(2, 2, -4, -2), Qt::AlignRight | Qt::AlignVCenter,
                        Q(marks.CompanionLabel));
    }
    if (marks.Check) {
      // The tick is placed with the non-bold day-number font f, starting 4 pixels past the
      // number's width. Its size s is the font height less 4, never below 8; for example, a height
      // of 16 gives a 12-pixel tick.
      const QFontMetrics fm(f);
      const int x = numRect.left() + fm.horizontalAdvance(QString::number(date.day())) + 4;
      const int y = numRect.top() + 2;
      const int s = std::max(8, fm.height() - 4);
      QPainterPath tick;
      tick.moveTo(x, y + s * 0.55);
      tick.lineTo(x + s * 0.35, y + s * 0.9);
      tick.lineTo(x + s, y + s * 0.1);
      painter->setRenderHint(QPainter::Antialiasing, true);
      painter->setPen(QPen(QColor(0, 128, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter->drawPath(tick);
    }
  }
  // Restoring undoes the pen, font and antialiasing changes, so the next cell starts from the
  // painter's base state.
  painter->restore();
}

// ---------------------------------------------------------------------------

StationDatePicker::StationDatePicker(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(kPickerDefaultCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* stationBox = new QGroupBox(QStringLiteral(" Select Station "), this);
  auto* sl = new QHBoxLayout(stationBox);
  combo_ = new QComboBox(stationBox);
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo_->setMinimumWidth(300);
  sl->addWidget(combo_, 1);
  info_ = new QLabel(stationBox);
  info_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));
  info_->setToolTip(Q(kPickerSearchInfoHint));
  // The filter catches double-clicks on the icon to open the search information; the icon stays
  // hidden until SetShowSearchInfo turns it on.
  info_->installEventFilter(this);
  info_->setVisible(false);
  sl->addWidget(info_);

  auto* dateBox = new QGroupBox(QStringLiteral(" Select Date "), this);
  auto* dl = new QVBoxLayout(dateBox);
  calendar_ = new ScanCalendar(dateBox);
  // The calendar is bound to scan_ while scan_ is still empty, so it holds a valid pointer before
  // any scan has run.
  calendar_->SetScan(&scan_, mode_);
  dl->addWidget(calendar_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  help_ = new QPushButton(QStringLiteral("Help"), this);
  ok_->setDefault(true);
  // Help stays disabled until SetHelpTopic gives a non-zero topic.
  help_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(stationBox);
  lay->addWidget(dateBox, 1);
  lay->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &StationDatePicker::btnOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, helpTopic_); });
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int) {
    // Rescans only after the first scan, and not while FillStations or a scan has set scanning_,
    // so filling the combo does not start one scan per item.
    if (firstScanDone_ && !scanning_) RunScan(false);
  });
  // The calendar reports Enter and double-click alike; Enter is the default
  // button's key, so the picker takes it before the calendar does.
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate) { CalendarDblClick(); });
  // Key presses in the calendar's table view pass through eventFilter first.
  if (auto* view = calendar_->findChild<QTableView*>()) view->installEventFilter(this);
}

void StationDatePicker::SetStations(const StationList* list) {
  list_ = list;
  // listSet_ separates an explicit null list from the case where this was never called; only in
  // the latter case does FillStations fall back to the global Stations.
  listSet_ = true;
}

void StationDatePicker::SetPreselectGUID(const std::string& guid) { preselect_ = guid; }

void StationDatePicker::SetShowSearchInfo(bool show) { info_->setVisible(show); }

void StationDatePicker::SetHelpTopic(int topic) {
  helpTopic_ = topic;
  help_->setEnabled(topic != 0);
}

void StationDatePicker::SetCaption(const std::string& caption) { setWindowTitle(Q(caption)); }

void StationDatePicker::SetDate(DateTime date) {
  const QDate d = ToQDate(date);
  calendar_->setSelectedDate(d);
  calendar_->setCurrentPage(d.year(), d.month());
}

void StationDatePicker::Setup(const OpenLogCall& call) {
  SetCaption(call.Caption);
  SetMode(call.Mode);
  SetRequireFile(call.RequireFile);
  SetHelpTopic(call.HelpTopic);
  SetCheckFileKinds(call.OpensFiles);
}

void StationDatePicker::SetDefaultInputs() {
  SetStations(Stations.get());
  if (DefaultStationGUID != "{00000000-0000-0000-0000-000000000000}")
    SetPreselectGUID(DefaultStationGUID);
  IniEditor ini;
  SetDoubleClick(ReadBool(ini, keys::EnableDoubleClick));
  // The search-information icon is shown only above detail level 2.
  SetShowSearchInfo(LogDetailLevel.load() > 2);
}

void StationDatePicker::FillStations() {
  stations_ = PickerStations(listSet_ ? list_ : Stations.get());
  scanning_ = true;  // filling the list is no station change
  combo_->clear();
  for (const PickerStation& s : stations_) combo_->addItem(Q(PickerStationEntry(s)));
  // PickerInitialIndex picks the starting entry from the preselected GUID.
  combo_->setCurrentIndex(PickerInitialIndex(stations_, preselect_));
  scanning_ = false;
}

int StationDatePicker::StationIndex() const { return combo_->currentIndex(); }

DateTime StationDatePicker::SelectedDate() const { return ToDateTime(calendar_->selectedDate()); }

const PickerStation* StationDatePicker::SelectedStation() const {
  const int i = combo_->currentIndex();
  // Returns null when the combo is empty (index -1) or out of step with stations_.
  if (i < 0 || i >= static_cast<int>(stations_.size())) return nullptr;
  return &stations_[i];
}

void StationDatePicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show fills the list and schedules a scan; later shows keep the current station
  // and scan.
  if (shownOnce_) return;
  shownOnce_ = true;
  FillStations();
  // The first scan runs once the window is visible.
  QTimer::singleShot(0, this, [this] { RunScan(true); });
}

void StationDatePicker::RunScan(bool firstScan) {
  // A scan requested before the first show fills the list itself, because showEvent has not yet
  // done so.
  if (!shownOnce_ && stations_.empty()) FillStations();
  // While scanning_ is set, combo changes cannot start a nested scan.
  scanning_ = true;
  // Clears the old scan first, so that with no station selected the calendar shows no marks.
  scan_.clear();
  const PickerStation* station = SelectedStation();
  if (station != nullptr) {
    BusyWindow busy(this);
    busy.SetBusyText(kPickerBusyTitle, kPickerBusyText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The busy window is shown, and events are processed so that it paints, only when the dialog
    // is visible; the scan itself runs synchronously on this thread.
    if (isVisible()) {
      busy.show();
      QCoreApplication::processEvents();
    }
    scan_ = ScanStationFolder(station->LogFolder, station->Number, mode_);
    busy.close();
    QApplication::restoreOverrideCursor();
  }
  calendar_->SetScan(&scan_, mode_);
  firstScanDone_ = true;
  scanning_ = false;
  // Gives no warning after the first scan or when no station is selected.
  if (scan_.empty() && !firstScan && station != nullptr)
    MessageBox(NoFilesFoundText(mode_, PickerStationEntry(*station)), mtWarning, mbOKOnly);
}

void StationDatePicker::btnOkClick() {
  // The checks run in order: PickerOkCheck first, then the kind check, but only when kind checking
  // is enabled and the first check passed.
  PickerResult r = PickerOkCheck(SelectedStation(), mode_, requireFile_, SelectedDate(), scan_);
  // A day whose file is plainly of another kind is not opened.
  if (r.Ok && checkKinds_) r = PickerKindCheck(*SelectedStation(), mode_, SelectedDate(), scan_);
  if (r.Ok) {
    accept();
    return;
  }
  MessageBox(r.Message, r.Kind == PickerMsgKind::Warning ? mtWarning : mtInformation, mbOKOnly);
  // Returns focus to the station combo when the check points at the station.
  if (r.FocusStation) combo_->setFocus();
}

void StationDatePicker::CalendarDblClick() {
  // Calendar activation acts as OK only when double-click is enabled; Enter never reaches this,
  // because eventFilter takes it first.
  if (doubleClick_) btnOkClick();
}

void StationDatePicker::ShowSearchInfo() {
  std::vector<std::string> lines;
  const PickerResult r = PickerSearchInfo(SelectedStation(), mode_, scan_, lines);
  // When PickerSearchInfo fails, its message is shown instead of the list.
  if (!r.Ok) {
    MessageBox(r.Message, mtInformation, mbOKOnly);
    return;
  }
  ListWindow dlg(this);
  dlg.SetLines(lines);
  dlg.exec();
}

bool StationDatePicker::eventFilter(QObject* watched, QEvent* event) {
  // The double-click is consumed once the information has been shown.
  if (watched == info_ && event->type() == QEvent::MouseButtonDblClick) {
    ShowSearchInfo();
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      calendar_->isAncestorOf(static_cast<QWidget*>(watched))) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return or Enter in any widget inside the calendar clicks OK, when OK is enabled, and is
    // consumed so that the calendar does not also act on it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ok_->isEnabled()) {
      ok_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RegisterPickerScreenshots() {
  // The dialog is parented to the main window and returned already shown.
  RegisterScreenshot("station-date-picker", [](MainWindow* main) -> QWidget* {
    auto* dlg = new StationDatePicker(main);
    dlg->SetDefaultInputs();
    dlg->Setup(kPickEditLog);
    dlg->SetShowSearchInfo(true);
    // The newest day with a log of the default (or first) station.
    const std::vector<PickerStation> stations = PickerStations(Stations.get());
    const int i = PickerInitialIndex(stations, DefaultStationGUID);
    // Today remains the date when there is no station or no dated log; otherwise the first dated
    // scan entry is used.
    DateTime date = Today();
    if (i >= 0) {
      const ScanList scan = ScanStationFolder(stations[i].LogFolder, stations[i].Number, omLog);
      for (const ScanItem& item : scan)
        if (item.Date > 0) {
          date = item.Date;
          break;
        }
    }
    dlg->SetDate(date);
    dlg->show();
    return dlg;
  });
}

}  // namespace tolvane
