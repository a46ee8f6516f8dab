/*
 * Checks each cart spot of a station log against a cart inventory and collects at most one problem
 * row per spot, plus status lines, statistics and captions. LoadDay reads both files and hands
 * them to TakeDay, which stores them as the object's own day. ValidateLog then walks the records,
 * calling the progress and completion callbacks. ReportText turns the latest rows and status lines
 * into the saved report text; results stay until the next ValidateLog replaces them.
 */
#include "validation/LogValidation.h"

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

constexpr const char* kRoutine = "fValidate_Log";
constexpr const char* kErrorsLine = "  Validation Errors:";

// Date-time texts of the status text and statistics.
std::string StampText(DateTime dt) { return FormatDateTime("c", dt); }

// The first four characters of LogTime become "HH:MM" ("1430" gives "14:30"); the date columns
// stay empty until SetDates fills them from the matched inventory item.
ValidationRow MakeRow(const char* problem, const LogRecord& rec, const std::string& cart) {
  ValidationRow row;
  row.Cols[vcProblem] = problem;
  row.Cols[vcLogTime] = std::string(rec.LogTime, 2) + ":" + std::string(rec.LogTime + 2, 2);
  row.Cols[vcCartNo] = cart;
  row.Cols[vcDesc] = DataField(rec, logfield::kSpotDescription);
  row.Cols[vcLength] = ValidationLogLengthText(DataField(rec, logfield::kSpotLength));
  row.Cols[vcTypeCode] = DataField(rec, logfield::kSpotCommType);
  row.Cols[vcCustNo] = DataField(rec, logfield::kSpotCustNo);
  return row;
}

void SetDates(ValidationRow& row, const InventoryRecord& inv) {
  row.Cols[vcBegDate] = CartInventory::InvDayText(inv.BegDate);
  row.Cols[vcEndDate] = CartInventory::InvDayText(inv.EndDate);
}

// Seconds of a padded log length; 0 when it is not a readable length (a
// seconds part that is no number included), so the spot is not length-checked
// and the walk goes on.
int LogLengthSecs(const std::string& padded) {
  try {
    return StationLog::LengthToSecs(padded);
  } catch (const ConvertError&) {
    return 0;
  }
}

}  // namespace

std::string ValidationLogLengthText(const std::string& lengthField) {
  // Example: a field " 130" is trimmed to "130", padded to "00130" and split before its last two
  // characters into "001:30".
  const std::string padded = PadLeftTo(Trim(lengthField), 5, false, '0');
  return padded.substr(0, padded.size() - 2) + ":" + padded.substr(padded.size() - 2);
}

std::string ValidationLengthCheckText(int toleranceSecs) {
  if (toleranceSecs <= 0) return "None";
  return std::to_string(toleranceSecs) + " seconds (+/-)";
}

// Example: 300 records give step 20, so progress goes out at records 20, 40 and so on, the first
// as 20*100/300 = 6 percent; exactly 100 and 500 both give 20.
int ValidationProgressStep(int count) {
  if (count < 100) return 2;
  if (count > 500) return 50;
  return 20;
}

DateTime LogValidation::CurrentTime() const { return Clock ? Clock() : Now(); }

bool LogValidation::ValidateLog(LogRecords& log, InventoryRecords& inventory, bool copy) {
  if (copy) {
    // The address checks skip a self-copy when the object's own arrays are passed with copy set.
    if (&log != &LogRecs) LogRecs = log;
    if (&inventory != &InvRecords) InvRecords = inventory;
  }
  // Without copy the caller's arrays are checked in place, so the sort below reorders the caller's
  // inventory.
  LogRecords& recs = copy ? LogRecs : log;
  InventoryRecords& inv = copy ? InvRecords : inventory;

  StatusCaption = "Log Validation Status [ " + StationName + " - " +
                  FormatDateTime("mmm dd, yyyy", LogDate) + " ]";
  Caption = CaptionPrefix + " " + StationName + " " + FormatDateTime("dddd MMM dd, yyyy", LogDate);
  StatusText.clear();
  Rows.clear();
  ErrorCount = 0;
  // Results are reset before the try block, so an interrupted run leaves only the lines and rows
  // written before the exception.
  Stats = ValidationStats{};
  Stats.LengthCheck = ValidationLengthCheckText(Tolerance);

  // Closing steps of every run, also when the walk was interrupted.
  auto finish = [this]() {
    if (OnProgressEnd) OnProgressEnd(this, 100, true);
    if (OnValidationDone) OnValidationDone("Validation complete.");
    if (ErrorCount > 0 && OnBeep) OnBeep();
    WriteLogEntry(kRoutine, Name + " Log " + LogPath + " validated. [Validation Errors: " +
                                FormatThousands(ErrorCount) + "]");
  };

  try {
    if (OnProgressBegin) OnProgressBegin(this, 0, false, LogPath);
    const int count = static_cast<int>(recs.size());
    const int step = ValidationProgressStep(count);

    const std::string started = StampText(CurrentTime());
    StatusText.push_back("  Validation started " + started);
    StatusText.push_back("  Log: " + LogPath);
    StatusText.push_back("");
    StatusText.push_back("  Log Elements: " + std::to_string(recs.size()));
    StatusText.push_back("  Inventory Count: " + std::to_string(inv.size()));
    StatusText.push_back("");
    StatusText.push_back(kErrorsLine);
    // Index of the errors heading, rewritten once the walk knows the count; if the walk throws,
    // that line keeps no count.
    const std::size_t errorsLine = StatusText.size() - 1;
    Stats.StartTime = started;
    Stats.LogRecords = FormatThousands(static_cast<long long>(recs.size()));
    Stats.InventoryRecords = FormatThousands(static_cast<long long>(inv.size()));

    CartInventory inventoryClass;
    // The inventory array itself is sorted by cart before any lookup.
    inventoryClass.SortInventory(inv, InventorySort::isCart, 0, false);

    // The walk starts at index 1, so record 0 is never checked; only records of type 'C' are
    // examined, and the cart "****" is passed over.
    for (int i = 1; i < count; ++i) {
      if (i % step == 0 && OnProgress) OnProgress(this, i * 100 / count);
      const LogRecord& rec = recs[i];
      if (UpperChar(rec.RecType) != 'C') continue;
      const std::string cart = UpperCase(DataField(rec, logfield::kSpotCartNo));
      if (cart == "****") continue;

      // An empty inventory skips the lookup, so every spot is reported Missing. The checks run
      // missing, then date, then length, and each stops the spot at its first problem.
      const int found = inv.empty() ? -1 : inventoryClass.FindCart(inv, cart);
      if (found < 0) {
        Rows.push_back(MakeRow(kProblemMissing, rec, cart));
        ++ErrorCount;
        continue;
      }
      const InventoryRecord& item = inv[found];
      if (!inventoryClass.IsValidOnDate(item.BegDate, item.EndDate, LogDate)) {
        ValidationRow row = MakeRow(kProblemDate, rec, cart);
        SetDates(row, item);
        Rows.push_back(std::move(row));
        ++ErrorCount;
        continue;
      }
      // Example: with u = 90, tolerance 10 and AuxMark 9150, v is 91 by truncating division and
      // lies within 80..100, so no row. A u of 0 skips the check.
      if (Tolerance > 0) {
        const std::string padded = PadLeftTo(Trim(DataField(rec, logfield::kSpotLength)), 5, false, '0');
        const int u = LogLengthSecs(padded);
        if (u > 0) {
          const int v = item.AuxMark / 100;
          if (v < u - Tolerance || v > u + Tolerance) {
            ValidationRow row = MakeRow(kProblemLength, rec, cart);
            // The length column shows the log length followed by the inventory's length in
            // brackets.
            row.Cols[vcLength] += " (" + CartInventory::InvLengthText(item.AuxMark, false) + ")";
            SetDates(row, item);
            Rows.push_back(std::move(row));
            ++ErrorCount;
          }
        }
      }
    }

    if (!Rows.empty()) {
      StatusText.push_back("");
      StatusText.push_back("  Log validation has found carts missing or out-of-date. ");
      StatusText.push_back("  See validation error list below.");
    }
    const std::string completed = StampText(CurrentTime());
    StatusText.push_back("  ");
    StatusText.push_back("  Validation Complete: " + completed);
    Stats.EndTime = completed;
    // Gives for example "  Validation Errors: 3".
    StatusText[errorsLine] = std::string(kErrorsLine) + " " + std::to_string(ErrorCount);
    Stats.ErrorCount = FormatThousands(ErrorCount);
  } catch (...) {
    // finish runs on both paths and the exception is then rethrown, so a caller sees the failure
    // only after the progress is closed and the entry written.
    finish();
    throw;
  }
  finish();
  return true;
}

bool LogValidation::LoadDay(const std::string& logPath, const std::string& inventoryPath,
                            const std::string& stationName, DateTime logDate,
                            std::string& message) {
  message.clear();
  StationLog genLog;
  // The local loader gets the object's load callbacks so its progress reaches the owner.
  genLog.OnLoadBegin = OnLoadBegin;
  genLog.OnLoadProgress = OnLoadProgress;
  genLog.OnLoadEnd = OnLoadEnd;
  genLog.OnLogLoadError = OnLogLoadError;
  LogRecords log;
  bool ok = false;
  try {
    // Only FileError is caught and logged here; any other exception from the loader propagates out
    // of LoadDay.
    ok = genLog.LoadFromFile(logPath, log, 100000);
  } catch (const FileError& e) {
    WriteLogEntry(kRoutine, Name + " " + e.what(), 0);
  }
  if (!ok) {
    message = "Unable to load log: \r\n" + logPath;
    return false;
  }
  CartInventory inventoryClass;
  inventoryClass.OnLoadBegin = OnLoadBegin;
  inventoryClass.OnLoadProgress = OnLoadProgress;
  inventoryClass.OnLoadEnd = OnLoadEnd;
  InventoryRecords inventory;
  // The inventory is read into a local array too, so the current day is replaced only after both
  // loads succeed.
  if (!inventoryClass.LoadInventory(inventory, inventoryPath, true)) {
    if (!inventoryClass.LastError().empty()) {
      WriteLogEntry(kRoutine, Name + " " + inventoryClass.LastError(), 0);
    }
    message = "Unable to load inventory: \r\n" + inventoryPath;
    return false;
  }
  // Moves both arrays in; the rows and texts of the last run are not cleared here.
  TakeDay(std::move(log), std::move(inventory), logPath, inventoryPath, stationName, logDate);
  return true;
}

void LogValidation::TakeDay(LogRecords log, InventoryRecords inventory, const std::string& logPath,
                            const std::string& inventoryPath, const std::string& stationName,
                            DateTime logDate) {
  LogRecs = std::move(log);
  InvRecords = std::move(inventory);
  LogPath = logPath;
  InventoryPath = inventoryPath;
  StationName = stationName;
  LogDate = logDate;
  loaded_ = true;
}

std::string LogValidation::ReportText(ValidationView view, const CartRowTest& cartTest) const {
  ValidationReportInfo info;
  info.LogDate = LogDate;
  info.StationName = StationName;
  info.StatusText = StatusText;
  // The report uses the view's own sort column and the rows and status lines of the latest run.
  return ValidationReportText(info, Rows, ValidationViewRows(Rows, view, cartTest));
}

}  // namespace tolvane
