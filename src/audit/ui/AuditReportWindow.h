// The audit report window (frmAuditRV): one station's audit file for one day
// as a table in the station's local time, narrowed by transaction filters,
// cart mask, report template and data view (built-in or user-defined, with
// calculated fields); printed, copied, saved, refreshed while the automation
// system writes the file, and reading switcher rows into the switcher status
// window. Every rule is the core's (audit/): the window binds the core's rows
// to a Qt model and a sort proxy. The multi-day report window derives from
// it and replaces how the rows are chosen and loaded.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audit/AuditPrintTexts.h"
#include "audit/AuditReportRows.h"
#include "audit/AuditReportSettings.h"
#include "audit/TransactionFilters.h"
#include "audit/UserViews.h"
#include "audit/ui/AuditReportPrinter.h"
#include "files/AuditFile.h"
#include "files/AuditLocalTime.h"
#include "settings/CartCategories.h"
#include "shell/ui/ChildWindow.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QModelIndex;
class QPagedPaintDevice;
class QSortFilterProxyModel;
class QTreeView;

namespace tolvane {

class AuditRowsModel;

inline constexpr const char* kAuditCaptionPrefix = "Rpt: ";
inline constexpr const char* kAuditNoStationsMessage =
    "No stations are configured.\r\nSelect Edit | Preferences to configure stations.";
inline constexpr const char* kNoZoneInfo = "Unable to retrieve time zone information.";

// The station a report is for (a station record's values).
struct AuditStation {
  std::string GUID;
  std::string Name;
  std::string CallLetters;
  std::string Number;     // of the file names
  std::string LogFolder;  // resolved (relative folders read from the settings file's folder)
  std::string ZoneKey;
  bool ObserveDST = true;
};
// The values of station record `index` of StationList; false when there is none.
bool AuditStationAt(int index, AuditStation& station);
// The index in StationList of the station with `guid`; -1 when none.
int AuditStationIndexByGUID(const std::string& guid);

// The dialogs of the save flow; the standard ones show the real dialogs,
// tests give their own answers.
struct AuditSaveDialogs {
  // The report format dialog, preset with `choice`; false when cancelled.
  std::function<bool(AdtFileTypeChoice& choice, bool multiDay)> ChooseFormat;
  // The save dialog; `file` receives the chosen path.
  std::function<bool(const std::string& title, const std::string& folder,
                     const std::string& defaultName, std::string& file)>
      ChooseFile;
  // The folder chooser of daily files; `folder` holds the start and
  // receives the choice.
  std::function<bool(std::string& folder)> ChooseFolder;
};
AuditSaveDialogs StandardAuditSaveDialogs(QWidget* parent);

class AuditReportWindow : public ChildWindow {
  Q_OBJECT

 public:
  explicit AuditReportWindow(QWidget* parent = nullptr);
  ~AuditReportWindow() override;

  // ---- the child-window contract
  void RefreshStatus() override;
  bool CloseQuery() override;
  void SaveLayout() override;
  void ActionOpen() override;   // "Open Audit File" (multi-day: generate)
  void ActionPrint() override;  // "Print Report"
  void ActionSave() override;   // the save flow
  void ActionSaveTemplate() override;
  void UpdateConfiguration() override;
  void UpdateTemplates() override;

  // ---- opening (pOpenAuditReport after the picker)
  // Loads the audit of StationList record `stationIndex` for `date`.
  bool OpenAudit(int stationIndex, DateTime date);
  // Loads `path` for `station` and `date` (the command line opens files).
  bool OpenAuditFile(const AuditStation& station, DateTime date, const std::string& path);
  void RefreshAudit();  // F5

  // ---- commands
  void AskJumpToTime();                  // F2
  bool JumpToTime(DateTime target);      // focus the first row at or after
  void CopySelectedRows();               // Ctrl+C
  std::string SelectedRowsText() const;  // what the copy puts on the clipboard
  bool DumpAuditData();
  void SelectTransactionFilters();
  void ApplyFilterSets(const TransactionFilterSets& sets);
  void ChooseTemplate(const std::string& choice);
  void ChooseCartFilter(const std::string& entry);
  void ChooseView(const std::string& viewName);
  virtual void SetHideRecId(bool on);
  virtual void SetShowUnknown(bool on);
  void TemplateMaintenance();
  void SaveSettingsAsTemplate();
  bool SaveSettingsAsTemplate(const std::string& name);
  void CollapseAll();
  void ExpandAll();
  void ToggleSwitcherPanel();
  // A row was clicked: switcher rows light the lamps.
  void RowClicked(const QModelIndex& index);

  // ---- data views
  void CreateLayout();
  void EditLayout();
  void DuplicateLayout();
  void DeleteLayout();
  void EditCalculatedFields();
  // The same without their questions (tests, and after the questions).
  bool AddUserView(const UserView& view, const std::string& copiedFrom = "");
  bool ReplaceUserView(const std::string& oldName, const UserView& view);
  bool RemoveUserView(const std::string& name);
  void SetCalculatedFields(const std::vector<CalculatedField>& fields,
                           const std::vector<std::string>& renamedFrom);
  // Sorts the shown view by one of its columns (-1: file order).
  void SortBy(int column, bool descending);

  // ---- printing and saving
  bool PrintReport(bool selectedOnly);  // the title question and the print preview
  // Paints the report on `device`; returns the pages printed.
  int PrintTo(QPagedPaintDevice& device, bool selectedOnly);
  AuditPrintJob MakePrintJob(bool selectedOnly) const;
  bool SaveReportFlow(const AuditSaveDialogs& dialogs);
  // Writes the shown rows in view order: `writerCode` of the five formats.
  bool WriteReport(const std::string& file, int writerCode, bool includeHeader, std::string& msg);

  // ---- state
  bool Loaded() const { return loaded_; }
  bool MultiDay() const { return multiDay_; }
  const AuditReportRows& Rows() const { return rows_; }
  const AuditRecords& Records() const { return recs_; }
  const AuditReportSettings& Settings() const { return settings_; }
  const AuditStation& Station() const { return station_; }
  const std::string& AuditPath() const { return path_; }
  DateTime ReportDate() const { return reportDate_; }
  const std::string& StatusMessage() const { return statusMessage_; }
  std::string TemplateChoice() const;
  // Indexes into Rows() of the shown rows in view order (all, or the selected).
  std::vector<int> ViewOrderRows(bool selectedOnly = false) const;
  int DisplayedCount() const;
  std::string FocusedRowText(int column) const;
  int FocusedRow() const;  // index into Rows(); -1 when none
  // The names of the data views offered (built-in, then user-defined).
  std::vector<std::string> ViewNames() const;
  std::string ActiveViewTitle() const;
  const std::string& CustomTitle() const { return customTitle_; }

  QTreeView* Table() const { return table_; }
  AuditRowsModel* Model() const { return model_; }
  QSortFilterProxyModel* Proxy() const { return proxy_; }
  QComboBox* TemplateCombo() const { return templateCombo_; }
  QComboBox* CartFilterCombo() const { return cartCombo_; }
  QComboBox* ViewCombo() const { return viewCombo_; }
  QLabel* TemplateLabel() const { return templateLabel_; }
  // A command by its menu caption ("Refresh Data"); null when the window has none.
  QAction* Command(const std::string& caption) const;

 protected:
  AuditReportWindow(ChildKind kind, const std::string& className, bool multiDay, QWidget* parent);
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // Rebuilds every row from the audit array (pFillAuditView) and shows them.
  virtual void FillRows();
  // Shows the active view of the rows; keeps the focused row when asked.
  void ShowView(bool keepFocus);
  void UpdateStatus(const std::string& message = "");
  void UpdateCommands();
  void LoadTemplateCombo();
  void LoadMaskCombo();
  // The save flow's writers: the chosen file, and the daily files of a
  // multi-day report.
  virtual bool WriteChosenFile(const std::string& file, const AdtFileTypeChoice& choice,
                               std::string& msg);
  virtual bool SaveDailyFiles(const AdtFileTypeChoice& choice, const AuditSaveDialogs& dialogs);
  virtual AuditPrintRequest PrintRequest() const;
  virtual int StatusState() const;
  // The audit records the report was made from.
  virtual std::size_t RecordCount() const { return recs_.size(); }
  // False (with the warning shown) when `file` is one of the report's input
  // files: a report never replaces the audit it was made from.
  virtual bool OutputAllowed(const std::string& file) const;
  // The time a jump starts from (the focused row's, else the report day's).
  virtual DateTime JumpStart() const;
  // Keeps the main status and the switcher panel in step after a load.
  void AfterLoad(const std::string& message);
  AuditFillOptions CurrentFillOptions() const;
  const AuditViewDef* BuiltInView() const;  // null for a user view
  const UserView* ActiveUserView() const;
  UserViewSet& UserViews() const;
  std::string ColumnSection() const;  // "AuditColumns." + view name
  void StoreViewLayout();             // widths and sort of the shown view
  // The closing steps (once): the "Closing." entry, the two toggles, the
  // user views written when they changed. False with the message when the
  // views could not be written.
  bool Finish(std::string& msg);
  void SetTemplateChoice(const std::string& choice);
  QAction* AddCommand(QMenu* menu, const std::string& caption, const std::function<void()>& run,
                      const QKeySequence& keys = QKeySequence());

  bool multiDay_;
  bool loaded_ = false;
  AuditRecords recs_;
  AuditReportRows rows_;
  std::string path_;
  DateTime reportDate_ = 0;
  AuditStation station_;
  TIME_ZONE_INFORMATION zone_{};
  DayZoneRule rule_{};
  AuditReportSettings settings_;
  CartFilter cartFilter_;
  std::string customTitle_;
  bool customTitleSet_ = false;
  std::string statusMessage_;
  std::string shownView_;          // the view whose layout the table shows
  std::map<std::string, std::pair<std::string, bool>> builtInSorts_;  // view -> field, descending
  bool togglesRead_ = false;
  bool finished_ = false;
  bool filling_ = false;

  QComboBox* templateCombo_ = nullptr;
  QLabel* templateComboLabel_ = nullptr;
  QLabel* templateLabel_ = nullptr;
  QComboBox* cartCombo_ = nullptr;
  QComboBox* viewCombo_ = nullptr;
  QTreeView* table_ = nullptr;
  AuditRowsModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  std::map<std::string, QAction*> commands_;
  QAction* hideRecId_ = nullptr;
  QAction* showUnknown_ = nullptr;
  QAction* switcherPanel_ = nullptr;
  QAction* extendedLogging_ = nullptr;
  QAction* editLayout_ = nullptr;
  QAction* duplicateLayout_ = nullptr;
  QAction* deleteLayout_ = nullptr;
};

// Opens an audit file given on the command line: the station whose folder
// and number match the file, else the one the user picks; false when no
// window was opened.
bool OpenAuditFromCommandLine(const std::string& path);

}  // namespace tolvane
