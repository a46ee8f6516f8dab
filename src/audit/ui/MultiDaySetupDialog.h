// "Multi-Day Audit Report Setup": the station, the begin and end dates and
// the template of a multi-day report, with the checks OK makes.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/DateTime.h"

class QDateEdit;
class QListWidget;

namespace tolvane {

inline constexpr const char* kMultiDaySetupCaption = "Multi-Day Audit Report Setup";
inline constexpr const char* kMustSelectStation = "You must select a station.";
inline constexpr const char* kSameDatesQuestion =
    "The start and end dates are the same.\r\nAre you sure you want to run a report for just one day?";
inline constexpr const char* kEndBeforeStart = "The end date must be greater than the start date.";
inline constexpr const char* kMustSelectTemplate = "You must select a template.";

class MultiDaySetupDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MultiDaySetupDialog(QWidget* parent = nullptr);

  void SetStations(const std::vector<std::string>& names, int selected);
  void SetTemplates(const std::vector<std::string>& names, const std::string& selected);
  void SetDates(DateTime begin, DateTime end);

  int StationIndex() const;
  std::string TemplateName() const;
  DateTime BeginDate() const;
  DateTime EndDate() const;

  // The OK command: closes with OK only when the choices pass the checks.
  void btnOkClick();

  QListWidget* StationList() const { return stations_; }
  QListWidget* TemplateList() const { return templates_; }
  QDateEdit* StartEdit() const { return start_; }
  QDateEdit* EndEdit() const { return end_; }

 private:
  QListWidget* stations_ = nullptr;
  QListWidget* templates_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
};

}  // namespace tolvane
