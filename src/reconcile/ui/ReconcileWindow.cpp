/*
 * Runs the reconcile child window: view and cart-filter combos, proximity mode buttons and a range
 * slider above a day strip and a grouped report table, all over one Reconciler, recon_, which
 * holds the loaded day's arrays and rows. A new day goes from NewLogReconcile through ReconcileDay
 * to DoNewLogReconcile; a mode change or Redo goes through RunCompare to DoReconcileCompare. A
 * view, cart filter or sort change only reorders, through RefreshRows, which derives one RowOrder
 * and feeds it to both the strip and the table. running_ brackets each comparison: it disables the
 * controls and makes the handlers return early, because the comparison lets window events run.
 * Column widths and sort keys are kept per view.
 */
#include "reconcile/ui/ReconcileWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "diagnostics/DiagnosticLog.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "reconcile/ui/ReconcileRowSource.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/DayStripWidget.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportCommands.h"
#include "shell/ui/ReportTreeView.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

constexpr const char* kClassName = "frmReconcileLog";
constexpr int kHelpWindow = 21024;
constexpr int kHelpWhatsNew = 21002;
constexpr int kHelpKeyboard = 21036;
constexpr int kHelpTroubleShooting = 21049;
constexpr const char* kNoStationsMsg =
    "No stations are configured.\r\nSelect Edit | Preferences to configure stations.";

// Screen widths of the view columns: Type, Log Time, Real Time, Status,
// CartNo, Description, Log Len, Actual Len, Cust No, Prod Code, Agency, Ch.
const std::vector<int> kScreenWidths = {70, 80, 80, 100, 60, 200, 60, 60, 55, 65, 120, 30};

// Runs pending events for at most 20 milliseconds per call, so the comparison's hook keeps the
// window painted without handing control over for long.
void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// Each view keeps its column widths in its own settings section, named with the view's Name such
// as "rvDefault".
std::string ViewSection(ReconcileView view) {
  return ColumnWidthSection(keys::kReconcileColumns, ReconcileViewInfoOf(view).Name);
}

// The view's own first sort key, as view columns see it (field numbers).
SortKey OwnSortKey(ReconcileView view) {
  // Views sorted by a time column map to that field, ascending; the grouped views fall through to
  // a default-constructed key, since their order comes from the hours.
  switch (ReconcileViewInfoOf(view).Sort) {
    case ReconcileSort::LogTime:
      return SortKey{static_cast<int>(ReconcileField::rvLogTime), false};
    case ReconcileSort::RealTime:
      return SortKey{static_cast<int>(ReconcileField::RvActualTime), false};
    case ReconcileSort::ByHour:
      break;
  }
  return SortKey{};
}

}  // namespace

// The order of steps matters: source_ must exist before the captions are read, BuildControls
// creates table_ before the widths are computed, and the stored mode is applied while creating_
// still holds, so it neither writes settings nor compares.
ReconcileWindow::ReconcileWindow(QWidget* parent)
    : ChildWindow(ChildKind::ckReconcile, kClassName, parent) {
  Ini.SetFileName(SettingsFileName());
  recon_.Name = WindowName();
  // The row source holds a pointer to recon_.Rows, so rows rebuilt by a comparison reach the table
  // through it; both are members of this window.
  source_ = std::make_shared<ReconcileRowSource>(&recon_.Rows);
  cartFilter_ = std::make_unique<CartFilter>(CartFilterKind::cfReconcile, WindowName());
  BuildMenus();
  BuildControls();
  std::vector<std::string> captions;
  for (int c = 0; c < kReconcileViewColumnCount; ++c) captions.push_back(source_->Header(c));
  for (int v = 0; v < kReconcileViewCount; ++v) {
    const auto view = static_cast<ReconcileView>(v);
    // Widths are read from each view's section, with defaults derived from kScreenWidths and the
    // captions; the flag passed marks the views grouped by hour.
    widths_[static_cast<std::size_t>(v)] = ReadColumnWidths(
        Ini, ViewSection(view),
        table_->DefaultColumnWidths(kScreenWidths, captions,
                                    ReconcileViewInfoOf(view).Sort == ReconcileSort::ByHour));
  }
  // The table starts with the widths of the current view, view_.
  table_->SetColumnWidths(widths_[static_cast<std::size_t>(view_)]);
  cartFilter_->LoadMaskCombo();
  FillCartCombo();
  ConnectCompare();
  // The stored mode, without a comparison while the window is being created.
  SetProximityMode(ProximityModeOf(ReadInt(Ini, keys::ProximityType)));
  // With no day loaded yet this shows an empty table and strip and sets the commands' enabled
  // states.
  RefreshRows();
  resize(1100, 660);
}

ReconcileWindow::~ReconcileWindow() = default;

// ---------------------------------------------------------------- building

void ReconcileWindow::BuildMenus() {
  QMenuBar* topMenus = MenuBar();

  // The actions are members because UpdateCommands enables them; collapse and expand are connected
  // later, in BuildControls, once table_ exists.
  actAnother_ = new QAction("Reconcile Another Log ...", this);
  actAnother_->setObjectName("mnuReconcileAnother");
  connect(actAnother_, &QAction::triggered, this, &ReconcileWindow::NewLogReconcile);
  actPrint_ = new QAction("Print Reconcile Report", this);
  actPrint_->setObjectName("mnuPrintReport");
  actPrint_->setShortcut(QKeySequence::Print);
  // WidgetWithChildrenShortcut lets the print, save and F5 shortcuts fire only while focus is
  // within this window, so each child window can carry the same shortcuts.
  actPrint_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actPrint_, &QAction::triggered, this, &ReconcileWindow::PrintReconcileReport);
  actSave_ = new QAction("Save Reconcile Report", this);
  actSave_->setObjectName("mnuSaveReport");
  actSave_->setShortcut(QKeySequence::Save);
  actSave_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actSave_, &QAction::triggered, this, &ReconcileWindow::SaveReconcileReport);
  actRedo_ = new QAction("Redo Reconcile with Current Settings", this);
  actRedo_->setObjectName("mnuRedoReconcile");
  actRedo_->setShortcut(QKeySequence(Qt::Key_F5));
  actRedo_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actRedo_, &QAction::triggered, this, &ReconcileWindow::RedoReconcile);
  actCollapse_ = new QAction("Collapse All Hours", this);
  actExpand_ = new QAction("Expand All Hours", this);
  // Added to the window itself so the shortcuts work while no menu is open.
  addAction(actPrint_);
  addAction(actSave_);
  addAction(actRedo_);

  QMenu* file = topMenus->addMenu("&File");
  AddNewWindowCommands(file);
  file->addSeparator();
  file->addAction(actAnother_);
  file->addAction(actPrint_);
  file->addAction(actSave_);
  file->addSeparator();
  file->addAction(MainCommand("Close Window", "ActionCloseWindow"));
  file->addAction(MainCommand("E&xit", "ActionExit"));
  // Before the File menu opens, the main window's shared commands are synchronised and this
  // window's states recomputed, so Print and Save follow the rows shown now.
  connect(file, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    UpdateCommands();
  });

  QMenu* edit = topMenus->addMenu("&Edit");
  edit->addAction(MainCommand("Preferences", "ActionPreferences"));
  connect(edit, &QMenu::aboutToShow, this, &ReconcileWindow::SyncMainCommands);

  QMenu* help = topMenus->addMenu("&Help");
  QAction* a = help->addAction("Help");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpWindow); });
  a = help->addAction("What's New");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpWhatsNew); });
  a = help->addAction("Keyboard Shortcuts");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpKeyboard); });
  a = help->addAction("What's This ?");
  connect(a, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
  help->addSeparator();
  help->addAction(MainCommand("Extended Event Logging", "ActionExtendedLogging"));
  QMenu* trouble = help->addMenu("TroubleShooting");
  trouble->addAction(MainCommand("View Application Event Log", "ActionViewEventLog"));
  a = trouble->addAction("TroubleShooting Help");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpTroubleShooting); });
  help->addSeparator();
  a = help->addAction("Reset Display Defaults");
  connect(a, &QAction::triggered, this, &ReconcileWindow::ResetDisplayDefaults);
  help->addSeparator();
  help->addAction(MainCommand("About", "ActionAbout"));
  connect(help, &QMenu::aboutToShow, this, &ReconcileWindow::SyncMainCommands);
  connect(trouble, &QMenu::aboutToShow, this, &ReconcileWindow::SyncMainCommands);

  // The pop-up reuses the same action objects, so UpdateCommands enables menu and pop-up entries
  // together.
  popup_ = new QMenu(this);
  popup_->addAction(actRedo_);
  popup_->addSeparator();
  popup_->addAction(actCollapse_);
  popup_->addAction(actExpand_);
  popup_->addSeparator();
  popup_->addAction(actPrint_);
  popup_->addAction(actSave_);
}

void ReconcileWindow::BuildControls() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 0, 4, 4);
  lay->setSpacing(4);

  auto* bar = new QHBoxLayout;
  auto* choose = new QVBoxLayout;
  auto* viewRow = new QHBoxLayout;
  auto* viewLabel = new QLabel("Data View:", this);
  viewCombo_ = new QComboBox(this);
  viewCombo_->setObjectName("cbDataView");
  for (int v = 0; v < kReconcileViewCount; ++v) {
    viewCombo_->addItem(Q(ReconcileViewInfoOf(static_cast<ReconcileView>(v)).Title));
  }
  viewCombo_->setWhatsThis("The data view: which rows are shown, and how they are sorted or "
                           "grouped by hour.");
  viewLabel->setBuddy(viewCombo_);
  viewRow->addWidget(viewLabel);
  viewRow->addWidget(viewCombo_, 1);
  auto* cartRow = new QHBoxLayout;
  auto* cartLabel = new QLabel("Cart Filters:", this);
  cartCombo_ = new QComboBox(this);
  cartCombo_->setObjectName("cbCartFilter");
  cartCombo_->setToolTip("Selected User-Defined Cart Mask");
  cartCombo_->setMinimumContentsLength(18);
  cartCombo_->setWhatsThis("The cart filter: rows whose cart matches none of the chosen "
                           "category's masks are hidden; rows without a cart stay.");
  cartLabel->setBuddy(cartCombo_);
  cartRow->addWidget(cartLabel);
  cartRow->addWidget(cartCombo_, 1);
  // Both labels get the wider one's width, so the two combos line up.
  viewLabel->setMinimumWidth(cartLabel->sizeHint().width());
  choose->addLayout(viewRow);
  choose->addLayout(cartRow);
  bar->addLayout(choose);

  auto* modeBox = new QGroupBox(" Proximity Matching ", this);
  modeBox->setWhatsThis("Proximity matching: a spot that finds no play at its exact time may "
                        "match a play of its cart within a range of minutes or log positions.");
  auto* ml = new QHBoxLayout(modeBox);
  modeGroup_ = new QButtonGroup(this);
  // Button ids 0..2 equal the ProximityKind values, so the clicked id passes through
  // ProximityModeOf and a mode indexes modeButtons_ directly.
  const char* modes[3] = {"None", "Time", "Position"};
  for (int m = 0; m < 3; ++m) {
    modeButtons_[static_cast<std::size_t>(m)] = new QRadioButton(modes[m], modeBox);
    modeGroup_->addButton(modeButtons_[static_cast<std::size_t>(m)], m);
    ml->addWidget(modeButtons_[static_cast<std::size_t>(m)]);
  }
  bar->addWidget(modeBox);

  rangeBox_ = new QGroupBox(" Range ", this);
  rangeBox_->setWhatsThis("The proximity range. Moving it takes effect with \"Redo Reconcile "
                          "with Current Settings\".");
  auto* rl = new QHBoxLayout(rangeBox_);
  slider_ = new QSlider(Qt::Horizontal, rangeBox_);
  slider_->setObjectName("tbRange");
  // The maximum is set by SetProximityMode for the chosen mode.
  slider_->setMinimum(1);
  slider_->setMinimumWidth(160);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(5);
  rangeLabel_ = new QLabel(rangeBox_);
  // Width reserved for a wide hint text, so the layout does not shift while the slider moves.
  rangeLabel_->setMinimumWidth(rangeLabel_->fontMetrics().horizontalAdvance("+/- 30 Positions "));
  redoButton_ = new QPushButton("Redo", rangeBox_);
  redoButton_->setToolTip("Redo Reconcile with Current Settings");
  rl->addWidget(slider_, 1);
  rl->addWidget(rangeLabel_);
  rl->addWidget(redoButton_);
  bar->addWidget(rangeBox_);
  bar->addStretch(1);
  lay->addLayout(bar);

  strip_ = new DayStripWidget(this);
  strip_->setObjectName("dayStrip");
  strip_->setWhatsThis("The rows of the view by hour: logged ok, missed, wrong day, non-log and "
                       "other discrepancies. Point at an hour to see its counts; click it to go "
                       "to its first row.");
  lay->addWidget(strip_);

  table_ = new ReportTreeView(this);
  table_->setObjectName("rvReconcile");
  table_->setWhatsThis("The reconcile rows of the data view. Click a heading to sort by it; "
                       "shift-click to add it as a further sort key.");
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  lay->addWidget(table_, 1);

  // activated fires only for user choices, so the setCurrentIndex calls in SetView and
  // SelectCartFilter do not re-enter these handlers.
  connect(viewCombo_, &QComboBox::activated, this,
          [this](int index) { SetView(static_cast<ReconcileView>(index)); });
  connect(cartCombo_, &QComboBox::activated, this, &ReconcileWindow::SelectCartFilter);
  connect(modeGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { SetProximityMode(ProximityModeOf(id)); });
  // valueChanged also fires on setValue; SetProximityMode blocks it while it sets range and value,
  // so only the user's moves store an offset.
  connect(slider_, &QSlider::valueChanged, this, &ReconcileWindow::SetRangePosition);
  connect(redoButton_, &QPushButton::clicked, this, &ReconcileWindow::RedoReconcile);
  connect(strip_, &DayStripWidget::HourClicked, this, &ReconcileWindow::SelectHour);
  connect(table_, &ReportTreeView::HeadingClicked, this, &ReconcileWindow::SortByColumn);
  // Commands are recomputed first so the pop-up's entries match the current rows.
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateCommands();
    popup_->popup(table_->viewport()->mapToGlobal(p));
  });
  connect(actCollapse_, &QAction::triggered, table_, &QTreeView::collapseAll);
  connect(actExpand_, &QAction::triggered, table_, &QTreeView::expandAll);
}

void ReconcileWindow::ConnectCompare() {
  // The hooks capture the main window pointer as it is now and check it on each call; progress
  // runs under the reconcile progress kind.
  MainWindow* main = frmMDIMain;
  recon_.OnProgressBegin = [main](const void*, int percent, bool, const std::string&) {
    if (main) main->ProgressBegin(ProgressKind::pkReconcile, percent);
  };
  recon_.OnProgress = [main](const void*, int percent) {
    if (main) main->ProgressStep(percent);
  };
  recon_.OnProgressEnd = [main](const void*, int percent, bool success) {
    if (main) main->ProgressEnd(ProgressKind::pkReconcile, percent, success);
  };
  recon_.ProcessMessages = [] { LetEventsRun(); };
  // The rows are rebuilt: the table shows none meanwhile.
  recon_.OnRowsBeginUpdate = [this] { table_->ClearRows(); };
}

void ReconcileWindow::showEvent(QShowEvent* event) {
  ChildWindow::showEvent(event);
  // Only the first show connects the loaders' progress events to the main window and clears
  // creating_, after which mode changes store settings and compare.
  if (!creating_) return;
  creating_ = false;
  if (MainWindow* main = frmMDIMain) {
    recon_.Audit.OnLoadBegin = main->ProgressBeginEventFor(ProgressKind::pkAuditLoad);
    recon_.Audit.OnLoadProgress = main->ProgressStepEvent();
    recon_.Audit.OnLoadEnd = main->ProgressEndEventFor(ProgressKind::pkAuditLoad);
    WriteLogEntry(kReconcileLogRoutine, WindowName() + " Audit events assigned. [FormShow]", 0);
    recon_.GenLog.OnLoadBegin = main->ProgressBeginEventFor(ProgressKind::pkLogLoad);
    recon_.GenLog.OnLoadProgress = main->ProgressStepEvent();
    recon_.GenLog.OnLoadEnd = main->ProgressEndEventFor(ProgressKind::pkLogLoad);
    WriteLogEntry(kReconcileLogRoutine, WindowName() + " Log events assigned. [FormShow]", 0);
  }
}

// ---------------------------------------------------------------- new reconcile

void ReconcileWindow::NewLogReconcile() {
  // Ignored while a comparison runs.
  if (running_) return;
  if (!Stations || Stations->Count() == 0) {
    MessageBox(kNoStationsMsg, mtInformation, mbOKOnly);
    return;
  }
  StationDatePicker dlg(this);
  dlg.SetDefaultInputs();
  dlg.Setup(kPickReconcile);
  // The picker starts at the station and, when a log is loaded, the date of the current day.
  if (!recon_.StationGUID.empty()) dlg.SetPreselectGUID(recon_.StationGUID);
  if (recon_.LogRecs) dlg.SetDate(recon_.LogDate);
  if (dlg.exec() != QDialog::Accepted) {
    UpdateStatus("Reconcile Canceled.");
    return;
  }
  const int i = dlg.StationIndex();
  // The chosen index is checked against the station list before it is read.
  if (i < 0 || i >= Stations->Count()) return;
  ReconcileDay(ReconcileStationFromRecord(Stations->At(i)), dlg.SelectedDate());
}

bool ReconcileWindow::ReconcileDay(const ReconcileStation& station, DateTime date) {
  if (running_) return false;
  std::vector<std::string> rejected;
  // The callback captures a local by reference; it is cleared below before the function returns,
  // so it never outlives rejected.
  recon_.GenLog.OnLogLoadError = [&rejected](const void*, const std::vector<std::string>& l) {
    rejected = l;
  };
  // The comparison takes the mode and offset the controls show now.
  recon_.ProximityMode = mode_;
  recon_.ProximityOffset = slider_->value();
  SetRunning(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ReconcileDayResult result = recon_.DoNewLogReconcile(station, date);
  QApplication::restoreOverrideCursor();
  recon_.GenLog.OnLogLoadError = {};
  SetRunning(false);
  const bool done = result.Step == ReconcileDayStep::Done;
  if (done) {
    // The caption changes only when both files were loaded and compared.
    SetCaptionText(recon_.StationName + " " + FormatDateTime("mmm d, yyyy", recon_.LogDate));
  }
  // Both files are read before the earlier day is replaced, so after a failure recon_ still holds
  // that day and this shows it again.
  RefreshRows();
  if (!result.Message.empty()) {
    MessageBox(result.Message, result.Warning ? mtWarning : mtInformation, mbOKOnly);
  }
  // Log lines the loader rejected are reported only for a finished day.
  if (done && frmMDIMain) frmMDIMain->ShowSourceLogProblems(rejected);
  if (!result.AuditDamage.empty()) MessageBox(result.AuditDamage, mtWarning, mbOKOnly);
  // A comparison stopped by an invalid item time keeps its partial rows, which are already shown.
  if (done && !result.CompareOk) {
    MessageBox("The reconcile stopped before its end; the rows so far are shown.\r\n" +
                   result.CompareMessage,
               mtWarning, mbOKOnly);
  }
  // A missing zone rule loads nothing, so neither the toolbar nor the status changes; every other
  // step, failed ones included, ends with "Reconcile Complete.".
  if (result.Step != ReconcileDayStep::ZoneInfo) {
    if (frmMDIMain) frmMDIMain->UpdateMainToolbar();
    UpdateStatus("Reconcile Complete.");
  }
  // A close asked for during the run was deferred by CloseQuery and happens now.
  if (closeWhenDone_) close();
  // The screenshot code uses the result to skip days that did not load.
  return done;
}

// ---------------------------------------------------------------- comparing

bool ReconcileWindow::ArraysHoldRecords() const {
  // Both arrays present and holding records; RunCompare itself only needs them assigned.
  return recon_.LogRecs && recon_.AdtRecords && !recon_.LogRecs->empty() &&
         !recon_.AdtRecords->empty();
}

bool ReconcileWindow::RunCompare(const std::string& message) {
  // Refused during a run or before any day has been loaded.
  if (running_ || !recon_.LogRecs || !recon_.AdtRecords) return false;
  recon_.ProximityMode = mode_;
  recon_.ProximityOffset = slider_->value();
  SetRunning(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string why;
  const bool ok = recon_.DoReconcileCompare(why);
  QApplication::restoreOverrideCursor();
  SetRunning(false);
  RefreshRows();
  // The warning needs a reason; a false result without one shows only the status message.
  if (!ok && !why.empty()) {
    MessageBox("The reconcile stopped before its end; the rows so far are shown.\r\n" + why,
               mtWarning, mbOKOnly);
  }
  UpdateStatus(message);
  if (closeWhenDone_) close();
  return ok;
}

void ReconcileWindow::SetProximityMode(ProximityKind mode) {
  if (running_) {
    // The buttons follow the mode the running comparison uses.
    modeButtons_[static_cast<std::size_t>(mode_)]->setChecked(true);
    return;
  }
  mode_ = mode;
  modeButtons_[static_cast<std::size_t>(mode)]->setChecked(true);
  // Signals are blocked so setRange and setValue do not reach SetRangePosition and overwrite the
  // stored offset. A stored offset out of range is clamped: a time offset of 45 shows as 30, "+/-
  // 30 Minutes".
  const QSignalBlocker block(slider_);
  if (mode == pmTime) {
    slider_->setRange(ProximityMinOffset(pmTime), ProximityMaxOffset(pmTime));
    slider_->setValue(ClampProximityOffset(pmTime, ReadInt(Ini, keys::ProximityTimeOffset)));
  } else if (mode == pmPosition) {
    slider_->setRange(ProximityMinOffset(pmPosition), ProximityMaxOffset(pmPosition));
    slider_->setValue(
        ClampProximityOffset(pmPosition, ReadInt(Ini, keys::ProximityPositionOffset)));
  }
  // pmNone leaves the slider's range as it was, hides the range box and gets an empty hint.
  rangeBox_->setVisible(mode != pmNone);
  const QString hint = Q(ProximityHint(mode, slider_->value()));
  slider_->setToolTip(hint);
  rangeLabel_->setText(hint);
  // During creation nothing is stored and no comparison runs.
  if (creating_) return;
  // Kept at once, so the program's end (which closes no window) loses nothing.
  WriteInt(Ini, keys::ProximityType, static_cast<int>(mode));
  // A mode change recompares at once when a day is loaded, unlike a range change.
  if (recon_.LogRecs && recon_.AdtRecords) RunCompare("Reconcile recalculated.");
}

// Called by the slider's valueChanged, where the value already equals position, or directly, where
// the blocked setValue moves the slider without calling back. Each mode stores its own offset, so
// switching modes restores that mode's range. No comparison runs; the new range takes effect on
// Redo.
void ReconcileWindow::SetRangePosition(int position) {
  if (slider_->value() != position) {
    const QSignalBlocker block(slider_);
    slider_->setValue(position);
  }
  const QString hint = Q(ProximityHint(mode_, slider_->value()));
  slider_->setToolTip(hint);
  rangeLabel_->setText(hint);
  if (mode_ == pmTime) WriteInt(Ini, keys::ProximityTimeOffset, slider_->value());
  if (mode_ == pmPosition) WriteInt(Ini, keys::ProximityPositionOffset, slider_->value());
}

void ReconcileWindow::RedoReconcile() {
  if (!ArraysHoldRecords()) return;
  RunCompare("Reconcile manually recalculated.");
}

// Every comparison is bracketed by this pair, so the commands stay disabled for its length.
void ReconcileWindow::SetRunning(bool running) {
  running_ = running;
  UpdateCommands();
}

void ReconcileWindow::UpdateCommands() {
  const bool idle = !running_;
  // Print and Save need at least one shown row and no run in progress.
  const bool shown = idle && !Order().Shown.empty();
  const bool grouped = table_->RowsModel()->Grouped();
  actAnother_->setEnabled(idle);
  actPrint_->setEnabled(shown);
  actSave_->setEnabled(shown);
  actRedo_->setEnabled(idle && ArraysHoldRecords());
  redoButton_->setEnabled(idle && ArraysHoldRecords());
  actCollapse_->setEnabled(idle && grouped);
  actExpand_->setEnabled(idle && grouped);
  viewCombo_->setEnabled(idle);
  cartCombo_->setEnabled(idle);
  for (QRadioButton* b : modeButtons_) b->setEnabled(idle);
  slider_->setEnabled(idle);
  // The main window's shared commands are set only while this window is the active child, so
  // another child's states are not overwritten.
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) {
    if (QAction* a = frmMDIMain->Action("ActionPrintLogOrAudit")) a->setEnabled(shown);
    if (QAction* a = frmMDIMain->Action("ActionSaveLogOrAdt")) a->setEnabled(shown);
    if (QAction* a = frmMDIMain->Action("ActionOpenLogorAdt")) a->setEnabled(idle);
  }
}

// ---------------------------------------------------------------- views

const RowOrder& ReconcileWindow::Order() const { return table_->RowsModel()->Order(); }

void ReconcileWindow::RefreshRows() {
  // The order is derived once for the group texts, the strip and the table; the texts and strip
  // are taken before the order moves into the table.
  RowOrder order = ReconcileViewOrder(recon_.Rows, view_, cartFilter_->Masks(), Sort());
  std::vector<std::string> texts;
  for (const RowGroup& g : order.Groups) texts.push_back(ReconcileGroupText(g));
  strip_->SetStrip(ReconcileDayStrip(recon_.Rows, order.Shown), ReconcileSeriesColours());
  table_->ShowRows(source_, std::move(order), std::move(texts));
  const SortKeys& sort = Sort();
  // The indicator shows the user's first key, else the view's own; a field that no view column
  // shows, such as Hour, gives column -1.
  const SortKey shownKey = sort.empty() ? OwnSortKey(view_) : sort.front();
  table_->ShowSortIndicator(ReconcileFieldColumn(shownKey.Column), shownKey.Descending);
  UpdateCommands();
}

void ReconcileWindow::StoreViewWidths() {
  // widths_ holds the widths of views not on screen; the current view's are read from the table,
  // as ViewColumnWidths does.
  widths_[static_cast<std::size_t>(view_)] = table_->ColumnWidths();
}

std::vector<int> ReconcileWindow::ViewColumnWidths(ReconcileView view) const {
  if (view == view_) return table_->ColumnWidths();
  return widths_[static_cast<std::size_t>(view)];
}

void ReconcileWindow::SetView(ReconcileView view) {
  const int v = static_cast<int>(view);
  // Out-of-range views and calls during a run are ignored.
  if (running_ || v < 0 || v >= kReconcileViewCount) return;
  if (view != view_) {
    // The leaving view's widths are saved before view_ changes.
    StoreViewWidths();
    view_ = view;
    table_->SetColumnWidths(widths_[static_cast<std::size_t>(v)]);
  }
  // The combo is set for calls from code, such as the screenshots.
  if (viewCombo_->currentIndex() != v) viewCombo_->setCurrentIndex(v);
  RefreshRows();
  // The last status message is sent again with the new counts.
  UpdateStatus(message_);
}

void ReconcileWindow::FillCartCombo() { FillCartFilterCombo(*cartCombo_, *cartFilter_); }

void ReconcileWindow::SelectCartFilter(int index) {
  if (running_) return;
  // Selecting the entry changes the masks that RefreshRows reads from the filter.
  cartFilter_->SelectEntry(index);
  if (cartCombo_->currentIndex() != index) cartCombo_->setCurrentIndex(index);
  RefreshRows();
  UpdateStatus(message_);
}

void ReconcileWindow::SortByColumn(int column, bool addKey) {
  if (running_ || column < 0 || column >= kReconcileViewColumnCount) return;
  // Sort keys are kept per view in sorts_ and hold field numbers, so the clicked column is
  // converted to its field first.
  const int field = static_cast<int>(ReconcileColumnField(column));
  sorts_[static_cast<std::size_t>(view_)] =
      SortKeysAfterClick(Sort(), field, addKey, OwnSortKey(view_));
  RefreshRows();
}

void ReconcileWindow::SelectHour(int hour) { SelectStripHour(*strip_, *table_, hour); }

QRadioButton* ReconcileWindow::ModeButton(ProximityKind mode) const {
  const int m = static_cast<int>(mode);
  // Gives null for a value outside the three modes.
  return m >= 0 && m < 3 ? modeButtons_[static_cast<std::size_t>(m)] : nullptr;
}

// ---------------------------------------------------------------- status

ReconcileStatus ReconcileWindow::Status() const {
  return ReconcileStatusOf(recon_.Rows, Order().Shown);
}

void ReconcileWindow::UpdateStatus(const std::string& message) {
  message_ = message;
  RefreshStatus();
}

void ReconcileWindow::RefreshStatus() {
  UpdateCommands();
  // The main status bar is written only while this window owns it; the command states are
  // refreshed either way.
  if (!frmMDIMain || !OwnsMainStatus()) return;
  const ReconcileStatus s = Status();
  frmMDIMain->SetMainStatus(ChildKind::ckReconcile, s.State, s.RecordsText, s.DiscrepsText,
                            message_);
}

void ReconcileWindow::UpdateConfiguration() {
  // Changed preferences can change the cart masks, so the combo is refilled first.
  cartFilter_->LoadMaskCombo();
  FillCartCombo();
  // During a comparison the rows are being rebuilt; it shows them when done.
  if (running_) return;
  RefreshRows();
  UpdateStatus(message_);
}

// ---------------------------------------------------------------- print

ReportPrintJob ReconcileWindow::PrintJob(bool grouping, bool selectedOnly) const {
  ReportPrintJob job;
  job.Title = "Reconcile Report " + recon_.StationName;
  job.Landscape = true;
  // A margin of 360 twips, a quarter inch.
  job.MarginInches = 360.0 / 1440.0;
  const SortKeys& sort = Sort();
  ReportPrintLine title;
  title.Centre = ReconcilePrintTitle(recon_.StationName, recon_.LogDate);
  title.Right = FormatDateTime("mm/dd/yyyy h:mm ampm", Now());
  title.Bold = true;
  job.Header.push_back(title);
  ReportPrintLine view;
  view.Centre = ReportViewLine(ReconcileViewInfoOf(view_).Title, ReconcileSortCaption(view_, sort),
                               !sort.empty() && sort.front().Descending);
  job.Header.push_back(view);
  ReportPrintLine filter;
  filter.Centre = ReportCartFilterLine(cartFilter_->Text());
  job.Header.push_back(filter);
  job.Footer.push_back(ReportPrintLine{});
  ReportPrintLine footer;
  footer.Centre = AppName;
  footer.PagePrefix = "Page: ";
  job.Footer.push_back(footer);
  job.HasStrip = true;
  job.Strip = strip_->Strip();
  job.StripColours = strip_->Colours();
  // Print widths: the columns as the view shows them, at 96 pixels to the
  // inch (the printout scales them down to the page when wider).
  std::vector<int> widths = table_->ColumnWidths();
  // The printout has no tree: the first column gives back the indentation.
  if (!widths.empty() && table_->RowsModel()->Grouped()) {
    // With an indentation of 20, a first column of 110 pixels prints at 70; it never drops below
    // its screen default of 70.
    widths[0] = std::max(widths[0] - 2 * table_->indentation(), kScreenWidths[0]);
  }
  for (int c = 0; c < kReconcileViewColumnCount; ++c) {
    Qt::Alignment align = Qt::AlignLeft;
    if (source_->RightAligned(c)) align = Qt::AlignRight;
    // Centred wins over right-aligned; only Status is centred.
    if (source_->Centred(c)) align = Qt::AlignHCenter;
    // A column beyond the table's widths takes its screen default.
    const int pixels = c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)]
                                                           : kScreenWidths[static_cast<std::size_t>(c)];
    // Pixels become twips at 1440 / 96 = 15 per pixel: the 200-pixel Description column prints
    // 3000 twips wide.
    job.Columns.push_back(ReportPrintColumn{source_->Header(c), pixels * 15, align});
  }
  const std::vector<int> selected = table_->SelectedPositions();
  // With selectedOnly, only the rows selected in the table are printed.
  job.Rows = table_->PrintRows(grouping, selectedOnly ? &selected : nullptr);
  return job;
}

int ReconcileWindow::PrintTo(QPrinter& printer, bool grouping, bool selectedOnly) {
  const int pages = PrintReportWithStatus(
      printer, PrintJob(grouping, selectedOnly),
      [this](const std::string& message) { UpdateStatus(message); },
      "Unable to print the reconcile report.");
  // Nothing is logged when no page was printed.
  if (pages == 0) return 0;
  WriteLogEntry(kReconcileLogRoutine,
                WindowName() + " Reconcile report printed for " + recon_.StationName + " - " +
                    FormatDateTime("mm/dd/yyyy", recon_.LogDate) + " [pPrintReconcileReport]",
                0);
  return pages;
}

void ReconcileWindow::PrintReconcileReport() {
  if (running_ || Order().Shown.empty()) return;
  RunReportPrintDialog(
      this, "Print Reconcile Report", *table_,
      [this](bool grouping, bool selectedOnly) { return PrintJob(grouping, selectedOnly); },
      [this](QPrinter& printer, bool grouping, bool selectedOnly) {
        return PrintTo(printer, grouping, selectedOnly);
      });
}

// ---------------------------------------------------------------- save

bool ReconcileWindow::SaveReportTo(const std::string& path) {
  // The report text is built by the callback from the shown rows in their shown order; the loaded
  // log and audit paths go along with the target path.
  if (!WriteReportFile(
          path, {recon_.LogPath, recon_.AuditPath},
          [this] { return ReconcileReportText(recon_.Rows, Order().Shown); },
          "Unable to save the reconcile report.")) {
    return false;
  }
  WriteLogEntry(kReconcileLogRoutine,
                WindowName() + " Reconcile report saved. [ " + path + " ] [pSaveReconcileReport]",
                2);
  return true;
}

void ReconcileWindow::SaveReconcileReport() {
  if (running_ || Order().Shown.empty()) return;
  // The dialog opens in the log's folder with a name built from the log file's name.
  const std::string path =
      AskReportSavePath(this, "Save Reconcile Report", ExtractFileDir(recon_.LogPath),
                        "Reconcile Reports (*.txt);;All Files (*.*)",
                        ReconcileReportFileName(recon_.LogPath));
  // An empty path saves nothing.
  if (!path.empty()) SaveReportTo(path);
}

// ---------------------------------------------------------------- closing

void ReconcileWindow::ResetDisplayDefaults() {
  // Only the stored width sections are erased; widths_ and the table keep their widths in memory.
  for (int v = 0; v < kReconcileViewCount; ++v) {
    Ini.EraseSection(ViewSection(static_cast<ReconcileView>(v)));
  }
  if (frmMDIMain) frmMDIMain->ResetDisplayDefaults();
}

bool ReconcileWindow::CloseQuery() {
  // Refusing the close during a run sets closeWhenDone_; ReconcileDay or RunCompare closes the
  // window when the run ends.
  if (!running_) return true;
  closeWhenDone_ = true;
  return false;
}

void ReconcileWindow::SaveLayout() {
  // The current view's widths live in the table, so they are copied into widths_ before every
  // view's section is written.
  StoreViewWidths();
  for (int v = 0; v < kReconcileViewCount; ++v) {
    WriteColumnWidths(Ini, ViewSection(static_cast<ReconcileView>(v)),
                      widths_[static_cast<std::size_t>(v)]);
  }
}

void ReconcileWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  // Only an accepted close stores the mode, logs the close and hands back the main status bar.
  if (!event->isAccepted()) return;
  WriteInt(Ini, keys::ProximityType, static_cast<int>(mode_));
  WriteLogEntry(kReconcileLogRoutine, WindowName() + " Closed.", 0);
  // The main status is handed back with no kind, state -1 and empty texts.
  if (frmMDIMain && OwnsMainStatus()) frmMDIMain->SetMainStatus(ChildKind::ckNone, -1, "", "", "");
}

// ---------------------------------------------------------------- screenshots

namespace {

// The demo station's newest day whose reconcile has both missed spots and
// wrong-day items (else its newest day with both files).
ReconcileWindow* OpenDemoReconcile(MainWindow* main, ReconcileView view) {
  // Every open child is closed first, so the new window is the only one shown.
  for (ChildWindow* c : main->Children()) {
    if (c->SubWindow()) c->SubWindow()->close();
  }
  if (!Stations || Stations->Count() == 0) return nullptr;
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  // The default station, or the first when the picker finds none (-1 becomes 0).
  const int i = std::max(0, PickerInitialIndex(stations, DefaultStationGUID));
  const ReconcileStation station = ReconcileStationFromRecord(Stations->At(i));
  const ScanList scan = ScanStationFolder(station.LogFolder, station.Number, omLogAudit);
  auto* w = new ReconcileWindow;
  if (!main->AddChild(w, "Reconcile: ")) return nullptr;
  if (w->SubWindow()) w->SubWindow()->showMaximized();
  bool any = false;
  for (const ScanItem& item : scan) {
    // Days without a date or a companion file are skipped, as are days that fail to load; the loop
    // stops at the first day with both a missed spot and a wrong-day row, else the last day that
    // loaded stays.
    if (item.Date <= 0 || !item.Companion) continue;
    if (!w->ReconcileDay(station, item.Date)) continue;
    any = true;
    bool missed = false;
    bool wrongDay = false;
    for (const ReconcileRow& r : w->Recon().Rows) {
      missed = missed || r.RStatus == kRStatusMissed;
      wrongDay = wrongDay || r.RType == kRTypeWrongDay;
    }
    if (missed && wrongDay) break;
  }
  // Null when no day could be reconciled.
  if (!any) return nullptr;
  w->SetView(view);
  return w;
}

}  // namespace

void RegisterReconcileScreenshots() {
  // Each screenshot returns the widget to capture, or null when no demo day could be opened.
  RegisterScreenshot("reconcile-window", [](MainWindow* main) -> QWidget* {
    return OpenDemoReconcile(main, ReconcileView::rvDefault) ? main : nullptr;
  });
  RegisterScreenshot("reconcile-window-by-hour", [](MainWindow* main) -> QWidget* {
    ReconcileWindow* w = OpenDemoReconcile(main, ReconcileView::rvAllDiscrepsByHour);
    if (!w) return nullptr;
    // The window has been shown by now, so this also stores the mode and redoes the comparison
    // with the time window.
    w->SetProximityMode(pmTime);
    return main;
  });
  RegisterScreenshot("reconcile-print-preview", [](MainWindow* main) -> QWidget* {
    ReconcileWindow* w = OpenDemoReconcile(main, ReconcileView::rvAllDataByHour);
    if (!w) return nullptr;
    // A preview of the grouped printout of all shown rows.
    auto* preview = new ReportPreviewDialog(w->PrintJob(true, false), main);
    preview->show();
    return preview;
  });
}

}  // namespace tolvane
