// The station/date picker: a station drop-down and a month calendar that
// marks the days for which the station's folder holds files. The caller sets
// the inputs, shows it modally and reads the station index and the date.
#pragma once

#include <QCalendarWidget>
#include <QDialog>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/StationFiles.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tolvane {

class StationList;

// The calendar: raised day buttons for the shown month, flat greyed cells for
// the neighbouring months, and the scan's labels and check marks.
class ScanCalendar : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit ScanCalendar(QWidget* parent = nullptr);
  // The scan to mark and the picker's mode.
  void SetScan(const ScanList* scan, OpenMode mode);
  // The marks of a day of the shown month; none for other days or days not scanned.
  DayMarks MarksOf(const QDate& date) const;
  bool HasMarks(const QDate& date) const;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

 private:
  const ScanList* scan_ = nullptr;
  OpenMode mode_ = omLog;
  std::unordered_map<long long, int> days_;  // whole day -> scan index
};

class StationDatePicker : public QDialog {
  Q_OBJECT

 public:
  explicit StationDatePicker(QWidget* parent = nullptr);

  // Inputs.
  void SetStations(const StationList* list);  // Stations by default
  void SetPreselectGUID(const std::string& guid);
  void SetMode(OpenMode mode) { mode_ = mode; }
  void SetRequireFile(bool require) { requireFile_ = require; }
  // OK refuses a day whose file is plainly of another kind (PickerKindCheck).
  void SetCheckFileKinds(bool check) { checkKinds_ = check; }
  void SetDoubleClick(bool enabled) { doubleClick_ = enabled; }
  void SetShowSearchInfo(bool show);
  void SetHelpTopic(int topic);
  void SetCaption(const std::string& caption);
  void SetDate(DateTime date);
  // Caption, mode, require-file flag and help topic of a caller.
  void Setup(const OpenLogCall& call);
  // The usual inputs: the default station preselected unless it is none, the
  // double-click flag from the settings, the icon by the detail level.
  void SetDefaultInputs();

  // Outputs.
  int StationIndex() const;
  DateTime SelectedDate() const;

  // Runs the scan for the selected station. After the first scan an empty
  // result is reported to the user.
  void RunScan(bool firstScan);
  const ScanList& Scan() const { return scan_; }
  bool FirstScanDone() const { return firstScanDone_; }

  // The OK command: closes with OK only when the selection passes its checks.
  void btnOkClick();
  // The search information (double-click on the icon).
  void ShowSearchInfo();
  // Double-click on a calendar day.
  void CalendarDblClick();

  QComboBox* StationCombo() const { return combo_; }
  ScanCalendar* Calendar() const { return calendar_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }
  QLabel* SearchInfoIcon() const { return info_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const PickerStation* SelectedStation() const;
  void FillStations();

  const StationList* list_ = nullptr;
  bool listSet_ = false;
  std::vector<PickerStation> stations_;
  std::string preselect_;
  OpenMode mode_ = omLog;
  bool requireFile_ = false;
  bool checkKinds_ = false;
  bool doubleClick_ = false;
  int helpTopic_ = 0;
  ScanList scan_;
  bool firstScanDone_ = false;
  bool scanning_ = false;
  bool shownOnce_ = false;

  QComboBox* combo_ = nullptr;
  ScanCalendar* calendar_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  QLabel* info_ = nullptr;
};

// Adds the picker to the screenshot run ("station-date-picker", on the
// default station and the newest day with a log).
void RegisterPickerScreenshots();

}  // namespace tolvane
