#include "logeditor/ui/LogEditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

#include "diagnostics/DiagnosticLog.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/LogEditorMenus.h"
#include "platform/Files.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "logeditor/ui/LogTableModel.h"

namespace tolvane {

namespace {

constexpr const char* kClassName = "frmLEMainForm";

MsgDlgType DialogType(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return mtInformation;
    case MessageKind::Warning: return mtWarning;
    case MessageKind::Confirmation: return mtConfirmation;
    case MessageKind::Error: return mtError;
  }
  return mtInformation;
}

void Show(const EditorMessage& m) { MessageBox(m.Text, DialogType(m.Kind), mbOKOnly); }

// The save's questions and failures as message boxes.
class SaveDialogs : public ISaveDialogs {
 public:
  bool AskOverwrite(const std::string& text, bool beep) override {
    if (beep) QApplication::beep();
    return MessageBox(text, mtWarning, mbYesNo) == mrYes;
  }
  void ShowError(const std::string& text) override { MessageBox(text, mtError, mbOKOnly); }
  void ShowWarning(const std::string& text) override { MessageBox(text, mtWarning, mbOKOnly); }
};

}  // namespace

LogEditorWindow::LogEditorWindow(QWidget* parent)
    : ChildWindow(ChildKind::ckLogEditor, kClassName, parent), editor_(WindowName()) {
  Ini.SetFileName(SettingsFileName());
  model_ = new LogTableModel(editor_, this);
  editor_.OnRecordsChanged = [this] { RecordsChanged(); };
  if (frmMDIMain) {
    StationLog& doc = editor_.Document();
    doc.OnLoadBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkLogLoad);
    doc.OnLoadProgress = frmMDIMain->ProgressStepEvent();
    doc.OnLoadEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkLogLoad);
    doc.OnSaveBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkLogSave);
    doc.OnSaveProgress = frmMDIMain->ProgressStepEvent();
    doc.OnSaveEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkLogSave);
    doc.OnLogLoadError = [](const void*, const std::vector<std::string>& lines) {
      if (frmMDIMain) frmMDIMain->ShowSourceLogProblems(lines);
    };
  }
  BuildMenus();
  BuildControls();
  UpdateCommands();
  resize(900, 600);
}

LogEditorWindow::~LogEditorWindow() { editor_.OnRecordsChanged = {}; }

// ---------------------------------------------------------------- building

void LogEditorWindow::BuildMenus() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);

  actOpen_ = new QAction("&Open Log...", this);
  actOpen_->setObjectName("mnuOpenLog");
  connect(actOpen_, &QAction::triggered, this, &LogEditorWindow::OpenLog);
  actNew_ = new QAction("&New Log...", this);
  actNew_->setObjectName("mnuNewLog");
  connect(actNew_, &QAction::triggered, this, &LogEditorWindow::NewLogCommand);
  actSave_ = new QAction("&Save Log", this);
  actSave_->setObjectName("mnuSaveLog");
  actSave_->setShortcut(QKeySequence::Save);
  actSave_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actSave_, &QAction::triggered, this, [this] { SaveLog(); });
  actUndo_ = new QAction("Undo", this);
  actUndo_->setObjectName("mnuUndo");
  actUndo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  actUndo_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actUndo_, &QAction::triggered, this, &LogEditorWindow::Undo);
  actRedo_ = new QAction("Redo", this);
  actRedo_->setObjectName("mnuRedo");
  actRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y)});
  actRedo_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actRedo_, &QAction::triggered, this, &LogEditorWindow::Redo);
  actDelete_ = new QAction("&Delete Log Item", this);
  actDelete_->setObjectName("mnuDeleteItem");
  actDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
  actDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actDelete_, &QAction::triggered, this, &LogEditorWindow::DeleteCurrentItem);
  for (QAction* a : {actSave_, actUndo_, actRedo_, actDelete_}) addAction(a);

  QMenu* file = menuBar_->addMenu("&File");
  file->addAction(actOpen_);
  file->addAction(actNew_);
  file->addSeparator();
  file->addAction(actSave_);
  file->addSeparator();
  file->addAction(MainCommand("Close Window", "ActionCloseWindow"));
  file->addAction(MainCommand("E&xit", "ActionExit"));
  connect(file, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    UpdateCommands();
  });

  QMenu* edit = menuBar_->addMenu("&Edit");
  edit->addAction(actUndo_);
  edit->addAction(actRedo_);
  edit->addSeparator();
  edit->addAction(actDelete_);
  edit->addSeparator();
  edit->addAction(MainCommand("Preferences", "ActionPreferences"));
  connect(edit, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    UpdateCommands();
  });
}

void LogEditorWindow::BuildControls() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 0, 4, 4);
  lay->setSpacing(4);
  lay->setMenuBar(menuBar_);
  info_ = new QLabel(this);
  info_->setObjectName("lblLogInfo");
  lay->addWidget(info_);
  table_ = new QTableView(this);
  table_->setObjectName("grdLog");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setSectionsMovable(true);
  table_->setWordWrap(false);
  for (int c = 0; c < kLogColumnCount; ++c) table_->setColumnWidth(c, LogColumnDefaultWidth(c));
  table_->setWhatsThis("The items of the log, one per row, in the order they air.");
  lay->addWidget(table_, 1);
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { UpdateCommands(); });
}

// ---------------------------------------------------------------- state

int LogEditorWindow::CurrentRecord() const {
  const QModelIndex i = table_->currentIndex();
  if (!i.isValid()) return -1;
  return LogTableModel::RecordOfRow(i.row());
}

void LogEditorWindow::SetCurrentRecord(int record) {
  if (record < 1 || record >= editor_.Count()) return;
  const QModelIndex i = model_->index(LogTableModel::RowOfRecord(record), 0);
  table_->setCurrentIndex(i);
  table_->scrollTo(i);
}

void LogEditorWindow::RecordsChanged() {
  const int current = CurrentRecord();
  model_->Reload();
  if (current > 0) SetCurrentRecord(std::min(current, editor_.Count() - 1));
  UpdateCommands();
  RefreshStatus();
}

void LogEditorWindow::UpdateCommands() {
  const EditMenuState e = EditMenu(editor_, CurrentRecord(), true, std::string());
  actUndo_->setEnabled(e.Undo);
  actUndo_->setText(Q(e.UndoText));
  actRedo_->setEnabled(e.Redo);
  actRedo_->setText(Q(e.RedoText));
  actDelete_->setEnabled(e.Delete);
  actSave_->setEnabled(FileMenu(editor_).Save);
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) {
    const ToolbarState t = Toolbar(editor_);
    if (QAction* a = frmMDIMain->Action("ActionSaveLogOrAdt")) a->setEnabled(t.SaveLog);
    if (QAction* a = frmMDIMain->Action("ActionPrintLogOrAudit")) a->setEnabled(t.PrintLog);
    if (QAction* a = frmMDIMain->Action("ActionValidateLog")) a->setEnabled(t.ValidateLog);
    if (QAction* a = frmMDIMain->Action("ActionOpenLogorAdt")) a->setEnabled(true);
  }
}

void LogEditorWindow::RefreshStatus() {
  if (!frmMDIMain || !OwnsMainStatus()) return;
  const StatusBarState s = StatusBar(editor_);
  frmMDIMain->SetMainStatus(ChildKind::ckLogEditor, s.State, s.LogCount, s.InventoryCount,
                            statusText_);
  UpdateCommands();
}

// ---------------------------------------------------------------- opening

bool LogEditorWindow::PickDay(const OpenLogCall& call, PickerStation& station, DateTime& date) {
  if (!Stations || Stations->Count() == 0) {
    MessageBox(kNoStationsMessage, mtInformation, mbOKOnly);
    return false;
  }
  StationDatePicker dlg(this);
  dlg.SetDefaultInputs();
  dlg.Setup(call);
  if (!stationGUID_.empty()) dlg.SetPreselectGUID(stationGUID_);
  if (editor_.Session.LogDate != 0) dlg.SetDate(editor_.Session.LogDate);
  if (dlg.exec() != QDialog::Accepted) return false;
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  const int i = dlg.StationIndex();
  if (i < 0 || i >= static_cast<int>(stations.size())) return false;
  station = stations[static_cast<std::size_t>(i)];
  date = dlg.SelectedDate();
  return true;
}

void LogEditorWindow::OpenLog() {
  PickerStation station;
  DateTime date = 0;
  if (PickDay(kPickEditLog, station, date)) OpenDay(station, date);
}

void LogEditorWindow::NewLogCommand() {
  PickerStation station;
  DateTime date = 0;
  if (PickDay(kPickNewLog, station, date)) NewDay(station, date);
}

bool LogEditorWindow::ConfirmDiscard(const std::string& routine) {
  if (!editor_.IsModified()) return true;
  switch (MessageBox(SaveModifiedQuestion(editor_.Session), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      return SaveLog();
    case mrNo:
      AbandonSave(editor_, routine);
      return true;
    default:
      return false;
  }
}

bool LogEditorWindow::OpenDay(const PickerStation& station, DateTime date) {
  if (!ConfirmDiscard("pDoOpenLogFile")) return false;
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  if (!FileExists(file)) {
    if (MessageBox(MissingLogQuestion(date), mtConfirmation, mbYesNo) != mrYes) return false;
    const OpenOutcome out = NewLog(editor_, station, date);
    if (out.Ok) stationGUID_ = station.GUID;
    ShowOpenOutcome(out);
    return out.Ok;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const OpenOutcome out = OpenStationLog(editor_, station, date);
  QApplication::restoreOverrideCursor();
  if (out.Ok) stationGUID_ = station.GUID;
  ShowOpenOutcome(out);
  return out.Ok;
}

bool LogEditorWindow::NewDay(const PickerStation& station, DateTime date) {
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  if (FileExists(file) &&
      MessageBox(NewLogExistsQuestion(date), mtConfirmation, mbYesNo) != mrYes) {
    return false;
  }
  if (!ConfirmDiscard("CreateNewLog")) return false;
  const OpenOutcome out = NewLog(editor_, station, date);
  if (out.Ok) stationGUID_ = station.GUID;
  ShowOpenOutcome(out);
  return out.Ok;
}

void LogEditorWindow::ShowOpenOutcome(const OpenOutcome& out) {
  if (out.Ok) {
    info_->setText(Q(out.InfoLabel));
    SetCaptionText(out.CaptionText);
    statusText_ = out.StatusText;
    model_->Reload();
    if (editor_.HasItems()) SetCurrentRecord(1);
  }
  UpdateCommands();
  RefreshStatus();
  for (const EditorMessage& m : out.Messages) Show(m);
  if (out.FixUp) ShowFixUp(*out.FixUp);
}

void LogEditorWindow::ShowFixUp(const FixUpOffer& offer) {
  if (MessageBox(offer.Question, mtConfirmation, mbYesNo) != mrYes) return;
  if (!AppShellHooks().ViewFile) return;
  const std::string path =
      JoinPath(FromQ(QDir::tempPath()), WindowName() + "_LogTimeFixUp.txt");
  std::string text;
  for (const std::string& line : offer.ReportLines) text += line + "\r\n";
  std::string error;
  if (!WriteFileAtomic(path, text, error)) {
    MessageBox(error, mtWarning, mbOKOnly);
    return;
  }
  AppShellHooks().ViewFile(this, path, offer.ReportLines.empty() ? "" : offer.ReportLines[0],
                           false);
}

// ---------------------------------------------------------------- saving

bool LogEditorWindow::SaveLog() {
  if (!CanSaveCurrentLog(editor_)) return !editor_.IsModified();
  SaveDialogs dialogs;
  const LogSaveOptions options = ReadLogSaveOptions();
  SaveOutcome out = SaveCurrentLog(editor_, &dialogs, options);
  if (out.Question) {
    if (MessageBox(*out.Question, mtConfirmation, mbYesNo) != mrYes) return false;
    out = SaveCurrentLog(editor_, &dialogs, options, true);
  }
  if (out.Ok) {
    info_->setText(Q(out.InfoLabel));
    SetCaptionText(out.CaptionText);
  }
  UpdateCommands();
  RefreshStatus();
  return out.Ok;
}

bool LogEditorWindow::CloseQuery() { return ConfirmDiscard("FormCloseQuery"); }

// ---------------------------------------------------------------- editing

// The editor tells the window of the change (RecordsChanged).
void LogEditorWindow::Undo() { editor_.Undo(); }

void LogEditorWindow::Redo() { editor_.Redo(); }

void LogEditorWindow::DeleteCurrentItem() {
  const int row = CurrentRecord();
  if (!EditMenu(editor_, row, true, std::string()).Delete) return;
  if (MessageBox(kDeleteQuestion, mtConfirmation, mbYesNo) != mrYes) return;
  ShowEditOutcome(DeleteItem(editor_, row));
}

void LogEditorWindow::ShowEditOutcome(const EditOutcome& out) {
  if (out.CurrentRow > 0) SetCurrentRecord(out.CurrentRow);
  UpdateCommands();
  RefreshStatus();
  for (const EditorMessage& m : out.Messages) Show(m);
  if (out.FixUp) ShowFixUp(*out.FixUp);
}

}  // namespace tolvane
