// The multi-day audit report window (frmAdtMultiDay): the audit report window
// over a range of days of one station, chosen in the setup dialog, run with a
// report template, loaded day by day with a progress window that can be
// cancelled, each day converted with its own day zone rule. Rows, views,
// filters, printing and saving are those of the single-day window; the core
// generates the rows (MultiDayReport.h) and writes the files (ReportFiles.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audit/MultiDayReport.h"
#include "audit/ui/AuditReportWindow.h"

namespace tolvane {

inline constexpr const char* kReprocessRecId =
    "Reprocess the report to reflect the Show Record ID change.";
inline constexpr const char* kReprocessUnknown =
    "Reprocess the report to reflect the Show Unknown Records change.";
inline constexpr const char* kZoneChangedReprocess =
    "The time zone information has been changed.\r\n"
    "For accurate times, reprocess the reconcile report.";

class MultiDayReportWindow : public AuditReportWindow {
  Q_OBJECT

 public:
  explicit MultiDayReportWindow(QWidget* parent = nullptr);

  // "Generate Another Report" (pGenerateMultiDayReport): the setup dialog,
  // then GenerateReport.
  void ActionOpen() override;
  // Generates the report of StationList record `stationIndex` from `begin`
  // to `end` with the template `templateName`. False when nothing was
  // generated (no such station or template).
  bool GenerateReport(int stationIndex, DateTime begin, DateTime end,
                      const std::string& templateName);
  // Writes one file per day into `folder` (the save flow's daily files).
  bool SaveDaily(const std::string& folder, const AdtFileTypeChoice& choice);

  void SetHideRecId(bool on) override;
  void SetShowUnknown(bool on) override;
  void UpdateConfiguration() override;

  DateTime BeginDate() const { return begin_; }
  DateTime EndDate() const { return end_; }
  const MultiDayResult& LastResult() const { return result_; }
  const std::string& TemplateName() const { return templateName_; }
  // Progress of the last generation, as the progress window showed it.
  const std::vector<int>& ProgressSteps() const { return progressSteps_; }
  // Tests stop a generation after `days` days as a user cancelling would.
  void CancelAfterDays(int days) { cancelAfter_ = days; }

 protected:
  void FillRows() override;
  bool WriteChosenFile(const std::string& file, const AdtFileTypeChoice& choice,
                       std::string& msg) override;
  bool SaveDailyFiles(const AdtFileTypeChoice& choice, const AuditSaveDialogs& dialogs) override;
  AuditPrintRequest PrintRequest() const override;
  int StatusState() const override;
  std::size_t RecordCount() const override { return result_.AuditRecords; }
  bool OutputAllowed(const std::string& file) const override;

 private:
  DateTime begin_ = 0;
  DateTime end_ = 0;
  std::string templateName_;
  MultiDayResult result_;
  std::vector<int> progressSteps_;
  int cancelAfter_ = -1;
};

}  // namespace tolvane
