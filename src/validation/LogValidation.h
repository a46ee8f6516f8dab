// The log validation check: every spot of a loaded log is compared with the
// loaded inventory; a cart missing from the inventory, a cart not valid on the
// log date, or a log length that differs from the cart's "Aux Mark" by more
// than the tolerance gives one problem row. The validation window owns one
// LogValidation (its inputs, record arrays and results); the command-line
// tool uses the same object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "platform/Progress.h"
#include "validation/ValidationReport.h"

namespace tolvane {

// The statistics panel of the check, as texts.
struct ValidationStats {
  std::string LogRecords;        // "#,##0"
  std::string InventoryRecords;  // "#,##0"
  std::string StartTime;
  std::string EndTime;
  std::string ErrorCount;   // "#,##0"
  std::string LengthCheck;  // "None" or "10 seconds (+/-)"
};

// The log-length text of a spot's Length field (D34-D38): blanks removed,
// left-padded with '0' to 5, then "mmm:ss" ("00130" gives "001:30").
std::string ValidationLogLengthText(const std::string& lengthField);
// "None" for 0 (or less), else the tolerance + " seconds (+/-)".
std::string ValidationLengthCheckText(int toleranceSecs);
// Progress step of a log of `count` records: 2 below 100, 50 above 500, else 20.
int ValidationProgressStep(int count);

class LogValidation {
 public:
  LogValidation() = default;

  // --- Inputs, set by the owner before a run -------------------------------
  std::string Name;           // front of the diagnostic entries (the window's name)
  std::string CaptionPrefix;  // front of the window caption
  std::string LogPath;
  std::string StationName;
  DateTime LogDate = 0;
  int Tolerance = 0;  // seconds; 0 = no length check

  // The current date and time; unset = the system clock. Tests and the
  // command-line tool fix it so reports are reproducible.
  std::function<DateTime()> Clock;

  // Progress indicator (Sender is this object): begin with the log path,
  // whole percent at every S-th record, end.
  ProgressBeginEvent OnProgressBegin;
  ProgressEvent OnProgress;
  ProgressEndEvent OnProgressEnd;
  // Called once at the end of every run (also when it is interrupted) with
  // "Validation complete."; the window refreshes its tool and status bars.
  std::function<void(const std::string& message)> OnValidationDone;
  // The system beep; called at the end of a run that found problems.
  std::function<void()> OnBeep;

  // The window's own record arrays (validated by ValidateLog with copy set).
  LogRecords LogRecs;
  InventoryRecords InvRecords;
  std::string InventoryPath;

  // The loaders' notifications (the log's, then the inventory's), for the
  // main window's progress indicator; rejected log lines are listed through
  // OnLogLoadError.
  ProgressBeginEvent OnLoadBegin;
  ProgressEvent OnLoadProgress;
  ProgressEndEvent OnLoadEnd;
  LoadSaveErrorEvent OnLogLoadError;

  // Opens a station's day: loads the log (load sequence base 100000) and the
  // inventory, then takes them into LogRecs and InvRecords with the paths,
  // the station name and the date. Both files are read before anything is
  // replaced, so a failure leaves the earlier day whole. False with the
  // warning for the user: "Unable to load log: \r\n" + log path, or
  // "Unable to load inventory: \r\n" + inventory path.
  bool LoadDay(const std::string& logPath, const std::string& inventoryPath,
               const std::string& stationName, DateTime logDate, std::string& message);
  // Takes a day that is already in memory (a log editor's records, which may
  // differ from the file on disk) as LoadDay would after loading it.
  void TakeDay(LogRecords log, InventoryRecords inventory, const std::string& logPath,
               const std::string& inventoryPath, const std::string& stationName,
               DateTime logDate);
  // True once a log and an inventory are loaded (a re-validation can run).
  bool Loaded() const { return loaded_; }

  // --- Results, replaced by every run --------------------------------------
  std::vector<ValidationRow> Rows;
  int ErrorCount = -1;  // -1 until the first run
  std::vector<std::string> StatusText;
  ValidationStats Stats;
  std::string StatusCaption;  // "Log Validation Status [ station - mmm dd, yyyy ]"
  std::string Caption;        // prefix + " " + station + " " + "dddd MMM dd, yyyy"

  // Runs the check. With `copy`, `log` and `inventory` are first copied into
  // LogRecs and InvRecords, and the copies are checked; otherwise the given
  // arrays are checked. The checked inventory is sorted by cart. Always true;
  // an exception out of a callback still closes the progress, reports the
  // run done and writes the diagnostic entry before it leaves.
  bool ValidateLog(LogRecords& log, InventoryRecords& inventory, bool copy);
  // Re-runs the check on the window's own arrays (after a tolerance change).
  bool ValidateLog() { return ValidateLog(LogRecs, InvRecords, false); }

  // The saved report of `view` with the cart filter's row test.
  std::string ReportText(ValidationView view, const CartRowTest& cartTest = {}) const;

 private:
  DateTime CurrentTime() const;
  bool loaded_ = false;
};

}  // namespace tolvane
