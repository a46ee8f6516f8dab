// The validation window: a station's log checked against its inventory. It
// asks for a station and a date, loads both files, runs the check of the
// core (LogValidation) and shows the problem rows in six data views with a
// cart filter, a picture of the problems by hour, a status panel and the
// main window's status bar counts. It re-runs the check when the length
// tolerance changes (after asking), prints the active view and saves it as
// the validation report text file. Several can be open side by side.
#pragma once

#include <QColor>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "platform/RowOrder.h"
#include "settings/CartCategories.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/ReportPrinter.h"
#include "validation/LogValidation.h"
#include "validation/ValidationReport.h"

class QAction;
class QActionGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;

namespace tolvane {

class DayStripWidget;
class ReportTreeView;
class ValidationRowSource;

// The tolerances of the "Cart Length Check" menus, in seconds.
inline constexpr std::array<int, 7> kLengthCheckChoices = {0, 5, 10, 15, 20, 25, 30};

class ValidationWindow : public ChildWindow {
  Q_OBJECT

 public:
  explicit ValidationWindow(QWidget* parent = nullptr);
  ~ValidationWindow() override;

  // ---- ChildWindow
  void RefreshStatus() override;
  bool CloseQuery() override;
  void SaveLayout() override;
  void ActionOpen() override { OpenValidation(); }
  void ActionPrint() override { PrintReport(); }
  void ActionSave() override { SaveReport(); }
  void UpdateConfiguration() override;

  // ---- commands
  // The picker, then ValidateDay for the chosen station and date.
  void OpenValidation();
  // Loads the station's log and inventory of `date` and validates them;
  // false (after the warning) when a file cannot be loaded.
  bool ValidateDay(const PickerStation& station, DateTime date);
  // Validates records handed over by a log editor (its log as edited, not
  // as on disk) at once.
  void ValidateRecords(LogRecords log, InventoryRecords inventory, const std::string& logPath,
                       const std::string& inventoryPath, const std::string& stationName,
                       DateTime date);
  // A "Cart Length Check" item: ticks it and, when the value changes, stores
  // it and asks "Do you want to re-validate?" when a day is loaded.
  void SetTolerance(int seconds);
  void SetView(ValidationView view);
  // The cart filter entry `index` of the drop-down.
  void SelectCartFilter(int index);
  // A heading click on `column` (with shift: an added sort key).
  void SortByColumn(int column, bool addKey);
  // The hour of the day strip: selects its first row.
  void SelectHour(int hour);
  void PrintReport();
  void SaveReport();
  // The save's writing step: the saved report of the active view (its sort,
  // filter and cart filter) written to `path`. False after telling the user.
  bool SaveReportTo(const std::string& path);
  // The print's printing step on a printer; the number of pages (0 after
  // telling the user of a failure).
  int PrintTo(QPrinter& printer, bool grouping, bool selectedOnly);
  // What PrintTo prints.
  ReportPrintJob PrintJob(bool grouping, bool selectedOnly) const;
  // "Reset Display Defaults": the views' column-width sections, then the
  // main window's command of that name.
  void ResetDisplayDefaults();

  // The current date and time the check writes into its status text;
  // unset: the system clock. Tests fix it.
  void SetClock(std::function<DateTime()> clock) { check_.Clock = std::move(clock); }

  // ---- state
  const LogValidation& Check() const { return check_; }
  ValidationView View() const { return view_; }
  const SortKeys& Sort() const { return sorts_[static_cast<std::size_t>(view_)]; }
  int Tolerance() const { return check_.Tolerance; }
  bool Running() const { return running_; }
  bool HasReport() const { return check_.ErrorCount >= 0; }
  const RowOrder& Order() const;
  ValidationStatusTexts StatusTexts() const;
  const std::string& StatusMessage() const { return message_; }
  const CartFilter& Filter() const { return *cartFilter_; }
  std::vector<int> ViewColumnWidths(ValidationView view) const;

  ReportTreeView* Table() const { return table_; }
  DayStripWidget* Strip() const { return strip_; }
  QComboBox* ViewCombo() const { return viewCombo_; }
  QComboBox* CartFilterCombo() const { return cartCombo_; }
  QAction* ToleranceAction(int seconds) const;
  QAction* PrintAction() const { return actPrint_; }
  QAction* SaveAction() const { return actSave_; }
  QMenu* PopupMenu() const { return popup_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  void ConnectLoaders();
  void RunCheck();
  void RefreshRows();
  void ShowCheckPanel();
  void SetRunning(bool running);
  void UpdateCommands();
  void FillCartCombo();
  void TickTolerance();
  void SetMessage(const std::string& message);
  void StoreViewWidths();

  LogValidation check_;
  std::unique_ptr<CartFilter> cartFilter_;
  std::shared_ptr<ValidationRowSource> source_;
  std::string stationGUID_;
  ValidationView view_ = rvDefault;
  std::array<SortKeys, kValidationViewCount> sorts_;
  std::array<std::vector<int>, kValidationViewCount> widths_;
  std::string message_;
  bool running_ = false;
  bool closeWhenDone_ = false;

  QMenu* popup_ = nullptr;
  QActionGroup* toleranceGroup_ = nullptr;
  std::vector<QAction*> toleranceActions_;
  QAction* actOpen_ = nullptr;
  QAction* actPrint_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actCollapse_ = nullptr;
  QAction* actExpand_ = nullptr;
  QGroupBox* statusBox_ = nullptr;
  QPlainTextEdit* statusText_ = nullptr;
  std::array<QLabel*, 6> stats_{};
  QComboBox* viewCombo_ = nullptr;
  QComboBox* cartCombo_ = nullptr;
  DayStripWidget* strip_ = nullptr;
  ReportTreeView* table_ = nullptr;
};

// Adds the validation window to the screenshot run.
void RegisterValidationScreenshots();

}  // namespace tolvane
