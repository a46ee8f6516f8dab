// The log editor window: one station log (or emergency log, or template)
// in a table over the core's LogEditor. The window holds no rule of its
// own: opening, creating and saving go through the core's file commands,
// every change through its operations and history; the window asks the
// questions they name and shows the messages they return.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "files/StationFiles.h"
#include "logeditor/EditorMessage.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogEditorSettings.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "shell/ui/ChildWindow.h"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QSplitter;
class QMenu;
class QMenuBar;
class QTableView;

namespace tolvane {

class LogItemDialog;
class LogSearchCommands;
class LogTableModel;
class MainWindow;
class InventoryPane;
class LogTableDragDrop;

class LogEditorWindow : public ChildWindow {
  Q_OBJECT

 public:
  explicit LogEditorWindow(QWidget* parent = nullptr);
  ~LogEditorWindow() override;

  // ---- ChildWindow
  void RefreshStatus() override;
  bool CloseQuery() override;
  void ActionOpen() override { OpenLog(); }
  void ActionNewLog() override { NewLogCommand(); }
  void ActionSave() override { SaveLog(); }
  void ActionOpenTemplate() override { OpenTemplate(); }
  void ActionValidate() override { ValidateCurrentLog(); }
  void ActionPrint() override { PrintLog(); }
  void UpdateConfiguration() override;
  void SaveLayout() override { StoreUiSettings(); }

  // ---- commands
  // "Open Log": the picker, then OpenDay.
  void OpenLog();
  // "New Log": the picker, then NewDay.
  void NewLogCommand();
  // The station's log of `date`: after the unsaved-changes question; a
  // missing file asks whether to create a new log. False when nothing was
  // opened.
  bool OpenDay(const PickerStation& station, DateTime date);
  // A new empty log of the station and day (asks first when the open log
  // has unsaved changes, then when a log of that day exists).
  bool NewDay(const PickerStation& station, DateTime date);
  // "&Save Log": false when nothing was saved.
  bool SaveLog();
  void Undo();
  void Redo();
  // "&Add Log Item" (Insert): insert before the current row, or at the end
  // of the log insert or append as the user chooses, through the type
  // dialog and the item's dialog.
  void AddItem();
  // "Edi&t Log Item" (F3, double click): the current item in its dialog.
  void EditCurrentItem();
  // Deletes the current item after the question.
  void DeleteCurrentItem();
  // Utilities ▸ "Update Spot Records": "Cart Length Only" (lengths),
  // "Description Only" (descriptions), "Cart Length and Description" (both).
  void UpdateSpotRecordsCommand(bool lengths, bool descriptions);
  // The spot clipboard: copy the current spot, paste before the current row.
  void CopySpotRecord();
  void PasteSpotRecord();
  void ClearSpotClipboard();
  // The View menu's choices.
  void SetSpotTimes(SpotTimeMode mode);
  void SetCartStatus(bool shown);
  void SetAmPm(bool amPm);
  // The hour totals: jump to the first item of `hour`; the font size.
  void GoToHour(int hour);
  void SetHourFontSize(int points);
  int HourFontSize() const { return hourFont_; }
  // ---- file commands beyond open/new/save
  // "Save Log &As..." (Shift+F10): the picker, then SaveAsDay.
  bool SaveLogAs();
  bool SaveAsDay(const PickerStation& station, DateTime date);
  // "Manual Log File Open": the file dialog, then OpenFileManually.
  void ManualOpen();
  // Opens any log file: "Unknown Station", the date and station number from
  // the file name, then the question whether to load an inventory. The
  // command line's files open this way.
  bool OpenFileManually(const std::string& file);
  // "Open an Emergency Log" / "Open a Log Template": the station's emergency
  // log when one exists and the user agrees, else a file dialog.
  void OpenEmergencyLog();
  void OpenTemplate();
  bool OpenSpecialFile(LogKind kind, const std::string& file);
  // "Save As an Emgergency Log" / "Save as Log Template": a save dialog.
  void SaveAsEmergencyLog();
  void SaveAsTemplate();
  bool SaveSpecialFile(LogKind kind, const std::string& file);
  // "Insert Log Template": where, then the file dialog, then InsertTemplateFile.
  void InsertTemplate();
  bool InsertTemplateFile(const std::string& file, EditMode mode);
  // "Validate Log": a validation window over the records as they are now.
  void ValidateCurrentLog();
  // "View Log Source File", "View Edit Session Properties".
  void ViewLogSource();
  void ViewSessionProperties();
  // "Save Current Column Settings", "Restore Default Column Settings".
  void SaveColumns();
  void RestoreDefaultColumns();
  const LogColumnLayout& Columns() const { return columns_; }

  // The unsaved-changes question before the log is replaced or the window
  // closes; `routine` names the asking command. False: keep what is open.
  bool ConfirmDiscard(const std::string& routine);

  // The spot and play cart dialogs get the log's inventory and date.
  void GiveInventory(LogItemDialog* dialog) const;

  // ---- state
  LogEditor& Editor() { return editor_; }
  const LogEditor& Editor() const { return editor_; }
  // The current record (1..Count-1), or -1 without a current row.
  int CurrentRecord() const;
  void SetCurrentRecord(int record);
  QTableView* Table() const { return table_; }
  LogTableModel* Model() const { return model_; }
  QLabel* InfoLabel() const { return info_; }
  QLabel* HourLabel() const { return hourLabel_; }
  QListWidget* HourList() const { return hours_; }
  QAction* SpotTimesAction(SpotTimeMode mode) const;
  QAction* AmPmAction() const { return actAmPm_; }
  QAction* CartStatusAction() const { return actCartStatus_; }
  QAction* CopySpotAction() const { return actCopy_; }
  QAction* PasteSpotAction() const { return actPaste_; }
  QAction* UndoAction() const { return actUndo_; }
  QAction* RedoAction() const { return actRedo_; }
  QAction* SaveAction() const { return actSave_; }
  QAction* DeleteAction() const { return actDelete_; }
  QAction* AddAction() const { return actAdd_; }
  QAction* EditAction() const { return actEdit_; }
  QAction* SaveAsAction() const { return actSaveAs_; }
  QAction* ValidateAction() const { return actValidate_; }
  QAction* InsertTemplateAction() const { return actInsertTemplate_; }

  // ---- printing
  // "Print Log": "There is nothing to print." without items, else the print
  // setup dialog and the preview or printing.
  void PrintLog();
  QAction* PrintAction() const { return actPrint_; }
  // The log table's pop-up menu (its items are enabled when it opens).
  QMenu* TablePopup() const { return tablePopup_; }
  // Enables the pop-up's items for the current state.
  void UpdateTablePopup();

  // Find, jump to a time, next or previous directive or open avail.
  LogSearchCommands* Search() const { return search_; }

  // ---- the inventory pane below the table, and drag and drop onto the table
  InventoryPane* Inventory() const { return inventory_; }
  LogTableDragDrop* DragDrop() const { return dragDrop_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  void ShowOpenOutcome(const OpenOutcome& out);
  void ShowEditOutcome(const EditOutcome& out);
  void ShowFixUp(const FixUpOffer& offer);
  void RecordsChanged();
  void UpdateCommands();
  void RefreshHours();
  // Shows the item's dialog; false when it was cancelled.
  bool RunItemDialog(const ItemDraft& draft, LogItemValues& values);
  void FollowTopRow();
  bool PickDay(const OpenLogCall& call, PickerStation& station, DateTime& date);
  void BuildFileMenus(QMenu* file);
  void ShowSaveOutcome(const SaveOutcome& out);
  // Runs a save to `file`; first offers back the copy an unfinished save of
  // it left, then asks the changed-by-someone-else question and saves again
  // on Yes.
  bool RunSave(const std::string& file,
               const std::function<SaveOutcome(bool changedConfirmed)>& save);
  // The copy an unfinished save of `file` left, offered back before the file
  // is opened or saved; false when the command stops (Cancel, or a failure).
  bool AskInterruptedSave(const std::string& file);
  // Yes to the unsaved-changes question.
  bool SaveModified();
  // "New Log" after the questions and the picker: the question when the
  // day's log exists, then the new log.
  bool CreateDay(const PickerStation& station, DateTime date);
  bool StationsConfigured();
  // Shows `lines` in the file viewer through a temporary file that is deleted
  // afterwards; `routine` names the diagnostic entries.
  void ViewLines(const std::vector<std::string>& lines, const std::string& title,
                 const std::string& routine);
  void ApplyColumns();
  // The narrowest the hour totals list shows its lines whole in.
  int HourListMinimum() const;
  int ColumnMinimum(int logical) const;
  void StoreUiSettings();
  void RestoreUiSettings();
  void ShowInventoryOutcome(const InventoryOutcome& out);

  LogColumnLayout columns_;
  QAction* actSaveAs_ = nullptr;
  QAction* actValidate_ = nullptr;
  QAction* actInsertTemplate_ = nullptr;
  QAction* actSaveEmergency_ = nullptr;
  QAction* actSaveTemplate_ = nullptr;
  QAction* actViewSource_ = nullptr;
  std::vector<QAction*> actUpdateSpots_;  // Utilities ▸ "Update Spot Records" ▸ ...

  LogEditor editor_;
  std::string stationGUID_;
  std::string statusText_;
  LogTableModel* model_ = nullptr;
  int hourFont_ = 8;

  QLabel* info_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* hourLabel_ = nullptr;
  QListWidget* hours_ = nullptr;
  QSplitter* hourSplit_ = nullptr;
  QMenu* hourPopup_ = nullptr;
  QAction* actLarger_ = nullptr;
  QAction* actSmaller_ = nullptr;
  QAction* actResetFont_ = nullptr;
  QActionGroup* spotTimes_ = nullptr;
  QAction* actCartStatus_ = nullptr;
  QAction* actAmPm_ = nullptr;
  QAction* actCopy_ = nullptr;
  QAction* actPaste_ = nullptr;
  QAction* actClearClip_ = nullptr;
  QAction* actOpen_ = nullptr;
  QAction* actNew_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actUndo_ = nullptr;
  QAction* actRedo_ = nullptr;
  QAction* actDelete_ = nullptr;
  QAction* actAdd_ = nullptr;
  QAction* actEdit_ = nullptr;

  // printing and the table's pop-up menu
  void BuildTablePopup();
  QAction* actPrint_ = nullptr;
  QMenu* tablePopup_ = nullptr;
  LogSearchCommands* search_ = nullptr;
  // The inventory pane and the table's drag and drop.
  void BuildInventoryPane();
  // After the preferences changed: the cart filter's categories again.
  void InventoryConfigurationChanged();
  // The splitter's place, the list's widths and sort column.
  void SaveInventoryLayout();
  InventoryPane* inventory_ = nullptr;
  LogTableDragDrop* dragDrop_ = nullptr;
  QSplitter* mainSplit_ = nullptr;
};

// Opens a file named on the command line (or passed by the desktop) in a new
// editor window, as "Manual Log File Open" does; a log template opens as a
// template. False when nothing was opened (the window goes again).
bool OpenLogFromCommandLine(const std::string& path, LogKind kind = lkLog);

// The default station's first day with a log in a new, maximized editor
// window with cart status and spot times shown (12-hour air times with
// `amPm`); other child windows are closed. For scripts/screenshots.
LogEditorWindow* OpenDemoLog(MainWindow* main, bool amPm);
// The editor on the demo log and each item dialog, for scripts/screenshots.
void RegisterLogEditorScreenshots();

}  // namespace tolvane
