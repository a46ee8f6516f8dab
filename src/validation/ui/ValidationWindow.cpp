/*
 * Hosts one log validation as an MDI child window. A day is loaded, either picked in a dialog or
 * handed in as records, and checked by the owned check_. Its problem rows are shown in a tree view
 * with a day strip above it. Every change of view, cart filter, sort or tolerance goes through
 * RefreshRows, which rebuilds the shown order, the strip, the sort indicator, the commands and the
 * main window's status. The running_ flag is set around loading and checking; it disables the
 * commands and makes the entry points return early, and a close asked for during a run waits until
 * RunCheck ends.
 */
#include "validation/ui/ValidationWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "diagnostics/DiagnosticLog.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/Text.h"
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
#include "validation/ui/ValidationRowSource.h"

namespace tolvane {

namespace {

// The class name is handed to ChildWindow. The help numbers are topic ids, given to ShowHelpTopic
// or stored in a widget's helpContext property.
constexpr const char* kClassName = "frmValidateZUDLog";
constexpr int kHelpWindow = 19022;
constexpr int kHelpKeyboard = 21036;
constexpr int kHelpCartFilter = 19082;
constexpr int kHelpReportView = 19088;

// Screen widths of the nine columns ("Time" keeps the view's default). The
// "Length" column is wider than its original 60 so that a length problem's
// inventory length, "001:00 (00:51.50)", is read whole.
const std::vector<int> kScreenWidths = {80, 60, 60, 200, 110, 65, 60, 80, 80};
// Print widths in 1/1440 inch.
constexpr std::array<int, kValidationColumnCount> kPrintTwips = {900,  720, 720, 3060, 1620,
                                                                 540,  900, 1080, 1080};

// Menu caption for one tolerance choice: 0 gives "None", and 5 gives "5 Seconds (+/-)".
std::string ToleranceText(int seconds) {
  return seconds == 0 ? "None" : std::to_string(seconds) + " Seconds (+/-)";
}

// Runs pending window events during a long run: painting, moving and the
// other windows go on; this window's commands are disabled meanwhile.
void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

}  // namespace

// The order of steps matters. The row source and filter need check_ in place. The menus and
// controls must exist before the widths, the tolerance ticks and the cart combo are set.
// ConnectLoaders runs before any load can happen.
ValidationWindow::ValidationWindow(QWidget* parent)
    : ChildWindow(ChildKind::ckValidation, kClassName, parent) {
  // Ini must name the settings file before the widths and the tolerance are read from it below.
  Ini.SetFileName(SettingsFileName());
  check_.Name = WindowName();
  // The source holds a raw pointer to check_.Rows, so it reads whatever rows the check holds at
  // the time. The pointer is valid only while this window's check_ exists.
  source_ = std::make_shared<ValidationRowSource>(&check_.Rows);
  cartFilter_ = std::make_unique<CartFilter>(CartFilterKind::cfValidation, WindowName());
  BuildMenus();
  BuildControls();
  std::vector<std::string> captions(ValidationColumnCaptions().begin(),
                                    ValidationColumnCaptions().end());
  // Each view gets its own stored widths. Where nothing is stored, the defaults come from
  // kScreenWidths and the captions, and the last argument tells whether the view groups its rows.
  for (int v = 0; v < kValidationViewCount; ++v) {
    const auto view = static_cast<ValidationView>(v);
    widths_[static_cast<std::size_t>(v)] = ReadColumnWidths(
        Ini, ColumnWidthSection(keys::kValidateColumns, ValidationViewName(view)),
        table_->DefaultColumnWidths(kScreenWidths, captions,
                                    ValidationViewGroupColumn(view) >= 0));
  }
  // Only the current view's widths reach the table; the others wait in widths_ until SetView
  // switches to them.
  table_->SetColumnWidths(widths_[static_cast<std::size_t>(view_)]);
  // The tolerance is read from the settings before TickTolerance marks it. A stored value that
  // matches no choice leaves every tolerance item unticked.
  check_.Tolerance = ReadInt(Ini, keys::LengthCheck);
  TickTolerance();
  cartFilter_->LoadMaskCombo();
  FillCartCombo();
  ConnectLoaders();
  // Shows the still-empty check, so the table, strip and status are set up before any log is
  // loaded.
  RefreshRows();
  UpdateCommands();
  resize(980, 640);
}

ValidationWindow::~ValidationWindow() = default;

// ---------------------------------------------------------------- building

void ValidationWindow::BuildMenus() {
  QMenuBar* topMenus = MenuBar();

  // An exclusive group, so only one tolerance is ticked. Each action carries its seconds as data,
  // which ToleranceAction and TickTolerance compare against.
  toleranceGroup_ = new QActionGroup(this);
  toleranceGroup_->setExclusive(true);
  for (int seconds : kLengthCheckChoices) {
    QAction* a = toleranceGroup_->addAction(Q(ToleranceText(seconds)));
    a->setCheckable(true);
    a->setData(seconds);
    a->setObjectName(QString("mnuLengthCheck%1").arg(seconds));
    // The seconds are captured by value, so each action sets its own tolerance.
    connect(a, &QAction::triggered, this, [this, seconds] { SetTolerance(seconds); });
    toleranceActions_.push_back(a);
  }

  actOpen_ = new QAction("Validate Another Log ...", this);
  actOpen_->setObjectName("mnuValidateAnother");
  connect(actOpen_, &QAction::triggered, this, &ValidationWindow::OpenValidation);
  actPrint_ = new QAction("Print Validation Report", this);
  actPrint_->setObjectName("mnuPrintReport");
  actPrint_->setShortcut(QKeySequence::Print);
  // The shortcut context is limited to this window and its children, so the print and save keys
  // act only while the focus is inside this window.
  actPrint_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actPrint_, &QAction::triggered, this, &ValidationWindow::PrintReport);
  actSave_ = new QAction("Save Validation Report", this);
  actSave_->setObjectName("mnuSaveReport");
  actSave_->setShortcut(QKeySequence::Save);
  actSave_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actSave_, &QAction::triggered, this, &ValidationWindow::SaveReport);
  // Adding the actions to the window itself is what makes their widget-scoped shortcuts live here.
  addAction(actPrint_);
  addAction(actSave_);
  actCollapse_ = new QAction("Collapse All Groups", this);
  actExpand_ = new QAction("Expand All Groups", this);

  QMenu* file = topMenus->addMenu("&File");
  AddNewWindowCommands(file);
  file->addSeparator();
  file->addAction(actOpen_);
  file->addAction(actPrint_);
  file->addAction(actSave_);
  file->addSeparator();
  // Close and Exit are the main window's own commands. Each menu calls SyncMainCommands just
  // before it opens.
  file->addAction(MainCommand("Close Window", "ActionCloseWindow"));
  file->addAction(MainCommand("E&xit", "ActionExit"));
  connect(file, &QMenu::aboutToShow, this, &ValidationWindow::SyncMainCommands);

  QMenu* edit = topMenus->addMenu("&Edit");
  edit->addAction(MainCommand("Preferences", "ActionPreferences"));
  connect(edit, &QMenu::aboutToShow, this, &ValidationWindow::SyncMainCommands);

  QMenu* options = topMenus->addMenu("&Options");
  QMenu* lengthCheck = options->addMenu("Cart Length Check");
  lengthCheck->setObjectName("mnuCartLengthCheck");
  for (QAction* a : toleranceActions_) lengthCheck->addAction(a);
  // The ticks are re-read from check_.Tolerance each time this submenu opens.
  connect(lengthCheck, &QMenu::aboutToShow, this, &ValidationWindow::TickTolerance);

  QMenu* help = topMenus->addMenu("&Help");
  QAction* a = help->addAction("Help");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpWindow); });
  a = help->addAction("Keyboard Shortcuts Help");
  connect(a, &QAction::triggered, this, [this] { ShowHelpTopic(this, kHelpKeyboard); });
  a = help->addAction("What's This?");
  connect(a, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
  help->addSeparator();
  a = help->addAction("Reset Display Defaults");
  connect(a, &QAction::triggered, this, &ValidationWindow::ResetDisplayDefaults);
  help->addSeparator();
  help->addAction(MainCommand("About", "ActionAbout"));
  connect(help, &QMenu::aboutToShow, this, &ValidationWindow::SyncMainCommands);

  // The report's pop-up menu.
  popup_ = new QMenu(this);
  // The pop-up reuses the menu bar's action objects, so enabling, ticking and shortcuts stay in
  // step between the two.
  popup_->addAction(actPrint_);
  popup_->addAction(actSave_);
  popup_->addSeparator();
  QMenu* popupCheck = popup_->addMenu("Cart Length Check");
  for (QAction* t : toleranceActions_) popupCheck->addAction(t);
  connect(popupCheck, &QMenu::aboutToShow, this, &ValidationWindow::TickTolerance);
  popup_->addSeparator();
  popup_->addAction(actCollapse_);
  popup_->addAction(actExpand_);
}

void ValidationWindow::BuildControls() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 0, 4, 4);
  lay->setSpacing(4);

  // The check's status text and statistics.
  statusBox_ = new QGroupBox("Log Validation Status", this);
  auto* sl = new QHBoxLayout(statusBox_);
  statusText_ = new QPlainTextEdit(statusBox_);
  statusText_->setReadOnly(true);
  statusText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-width font with no wrapping keeps the spacing of the status lines as written.
  statusText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  statusText_->setMinimumHeight(60);
  statusText_->setWhatsThis("The check's status: when it ran, the log, the counts and the result.");
  sl->addWidget(statusText_, 1);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  // The six labels pair by index with the six values that ShowCheckPanel writes into stats_.
  const char* labels[6] = {"Log Records:",  "Inventory Records:", "Started:",
                           "Completed:",    "Errors:",            "Length Check:"};
  for (int i = 0; i < 6; ++i) {
    stats_[static_cast<std::size_t>(i)] = new QLabel(statusBox_);
    stats_[static_cast<std::size_t>(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(labels[i], stats_[static_cast<std::size_t>(i)]);
  }
  sl->addLayout(form);
  // The status panel and the report share the height; the user moves the
  // line between them.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName("splStatus");
  // Neither pane can be dragged shut, and extra height goes to the report pane.
  split->setChildrenCollapsible(false);
  split->addWidget(statusBox_);
  auto* report = new QWidget(split);
  auto* rl = new QVBoxLayout(report);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->setSpacing(4);
  split->addWidget(report);
  split->setStretchFactor(1, 1);
  lay->addWidget(split, 1);

  // The view chooser and the cart filter.
  auto* bar = new QHBoxLayout;
  auto* viewLabel = new QLabel("Data View:", this);
  viewCombo_ = new QComboBox(this);
  viewCombo_->setObjectName("cbDataView");
  // The entries follow the ValidationView order, so an entry's index is the view passed to
  // SetView.
  for (int v = 0; v < kValidationViewCount; ++v) {
    viewCombo_->addItem(Q(ValidationViewTitle(static_cast<ValidationView>(v))));
  }
  viewCombo_->setWhatsThis("The data view: which problem rows are shown, how they are sorted "
                           "and grouped.");
  viewLabel->setBuddy(viewCombo_);
  auto* cartLabel = new QLabel("Cart Filters:", this);
  cartCombo_ = new QComboBox(this);
  cartCombo_->setObjectName("cbCartFilter");
  cartCombo_->setToolTip("Selected User-Defined Cart Mask");
  cartCombo_->setMinimumContentsLength(18);
  cartCombo_->setProperty("helpContext", kHelpCartFilter);
  cartCombo_->setWhatsThis("The cart filter: only rows whose cart matches the chosen cart "
                           "category's masks are shown.");
  cartLabel->setBuddy(cartCombo_);
  bar->addWidget(viewLabel);
  bar->addWidget(viewCombo_);
  bar->addSpacing(16);
  bar->addWidget(cartLabel);
  bar->addWidget(cartCombo_);
  bar->addStretch(1);
  rl->addLayout(bar);

  strip_ = new DayStripWidget(this);
  strip_->setObjectName("dayStrip");
  strip_->setWhatsThis("The problems of the view by the hour of the log. Point at an hour to "
                       "see its counts; click it to go to its first row.");
  rl->addWidget(strip_);

  table_ = new ReportTreeView(this);
  table_->setObjectName("rvValidation");
  table_->setProperty("helpContext", kHelpReportView);
  table_->setWhatsThis("The problem rows of the data view. Click a heading to sort by it; "
                       "shift-click to add it as a further sort key.");
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  rl->addWidget(table_, 1);
  // Initial heights of the status panel and the report; the splitter scales them to its actual
  // height.
  split->setSizes({150, 480});

  // activated fires only on a user choice, not on setCurrentIndex. This lets SetView and
  // SelectCartFilter set the index themselves without calling back into themselves.
  connect(viewCombo_, &QComboBox::activated, this,
          [this](int index) { SetView(static_cast<ValidationView>(index)); });
  connect(cartCombo_, &QComboBox::activated, this, &ValidationWindow::SelectCartFilter);
  connect(strip_, &DayStripWidget::HourClicked, this, &ValidationWindow::SelectHour);
  connect(table_, &ReportTreeView::HeadingClicked, this, &ValidationWindow::SortByColumn);
  // The ticks and enabled states are refreshed before the pop-up opens. The click point is mapped
  // from the viewport to screen coordinates.
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    TickTolerance();
    UpdateCommands();
    popup_->popup(table_->viewport()->mapToGlobal(p));
  });
  connect(actCollapse_, &QAction::triggered, table_, &QTreeView::collapseAll);
  connect(actExpand_, &QAction::triggered, table_, &QTreeView::expandAll);
}

void ValidationWindow::ConnectLoaders() {
  // With no main window, no progress callbacks are hooked and the load reports no progress.
  if (!frmMDIMain) return;
  check_.OnLoadBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkLogLoad);
  check_.OnLoadProgress = frmMDIMain->ProgressStepEvent();
  check_.OnLoadEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkLogLoad);
}

// ---------------------------------------------------------------- opening

void ValidationWindow::OpenValidation() {
  if (running_) return;
  StationDatePicker dlg(this);
  dlg.SetDefaultInputs();
  dlg.Setup(kPickValidateLog);
  // The picker starts on the last validated station and, if a log is loaded, on its date.
  if (!stationGUID_.empty()) dlg.SetPreselectGUID(stationGUID_);
  if (check_.Loaded()) dlg.SetDate(check_.LogDate);
  if (dlg.exec() != QDialog::Accepted) return;
  // The dialog's index is looked up in a freshly built station list. An index outside that list
  // ends the command without loading anything.
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  const int i = dlg.StationIndex();
  if (i < 0 || i >= static_cast<int>(stations.size())) return;
  ValidateDay(stations[static_cast<std::size_t>(i)], dlg.SelectedDate());
}

bool ValidationWindow::ValidateDay(const PickerStation& station, DateTime date) {
  if (running_) return false;
  const std::string logPath = LogFileName(station.LogFolder, station.Number, date);
  std::vector<std::string> rejected;
  // The rejected log lines are captured by reference into a local. The handler is cleared as soon
  // as LoadDay returns, before that local goes out of scope.
  check_.OnLogLoadError = [&rejected](const void*, const std::vector<std::string>& lines) {
    rejected = lines;
  };
  // Commands stay disabled and the wait cursor shows for the whole load.
  SetRunning(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string message;
  const bool ok = check_.LoadDay(logPath, station.InventoryFile, station.Name, date, message);
  QApplication::restoreOverrideCursor();
  check_.OnLogLoadError = {};
  SetRunning(false);
  // On failure the message is logged and shown, and stationGUID_ keeps the previous station.
  if (!ok) {
    WriteLogEntry(WindowName(), message, 0);
    MessageBox(message, mtWarning, mbOKOnly);
    UpdateCommands();
    return false;
  }
  // Only a successful load moves the station, passes the rejected lines to the main window and
  // starts the check.
  stationGUID_ = station.GUID;
  if (frmMDIMain) frmMDIMain->ShowSourceLogProblems(rejected);
  RunCheck();
  return true;
}

void ValidationWindow::ValidateRecords(LogRecords log, InventoryRecords inventory,
                                       const std::string& logPath,
                                       const std::string& inventoryPath,
                                       const std::string& stationName, DateTime date) {
  // A call during a run returns at once and drops the records. Otherwise the records are moved
  // into the check without loading any file.
  if (running_) return;
  check_.TakeDay(std::move(log), std::move(inventory), logPath, inventoryPath, stationName, date);
  RunCheck();
}

// ---------------------------------------------------------------- the check

void ValidationWindow::RunCheck() {
  if (running_ || !check_.Loaded()) return;
  check_.CaptionPrefix = "";
  MainWindow* main = frmMDIMain;
  // Each progress callback checks the captured main window pointer, which may be null. OnProgress
  // also lets pending events run, so the window repaints during a long check.
  check_.OnProgressBegin = [main](const void*, int percent, bool, const std::string&) {
    if (main) main->ProgressBegin(ProgressKind::pkValidation, percent);
  };
  check_.OnProgress = [main](const void*, int percent) {
    if (main) main->ProgressStep(percent);
    LetEventsRun();
  };
  check_.OnProgressEnd = [main](const void*, int percent, bool success) {
    if (main) main->ProgressEnd(ProgressKind::pkValidation, percent, success);
  };
  // The check's closing message becomes the message that RefreshStatus shows.
  check_.OnValidationDone = [this](const std::string& message) { message_ = message; };
  check_.OnBeep = [] { QApplication::beep(); };

  SetRunning(true);
  // The table lets go of its rows before the check rebuilds check_.Rows, because events, painting
  // included, run during the check.
  table_->ClearRows();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string failure;
  // Catching the exception lets the cursor, running_, the caption and the panel be restored and
  // the partial rows be shown. The error is reported last.
  try {
    check_.ValidateLog();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  QApplication::restoreOverrideCursor();
  SetRunning(false);
  // The caption is the station name followed by the log date, with the weekday written out.
  SetCaptionText(check_.StationName + " " + FormatDateTime("dddd MMM dd, yyyy", check_.LogDate));
  ShowCheckPanel();
  RefreshRows();
  if (!failure.empty()) {
    MessageBox("The validation stopped before its end; the rows so far are shown.\r\n" + failure,
               mtError, mbOKOnly);
  }
  // A close asked for during the run is carried out now.
  if (closeWhenDone_) close();
}

void ValidationWindow::ShowCheckPanel() {
  // Falls back to the default title when the check gave no caption.
  statusBox_->setTitle(Q(check_.StatusCaption.empty() ? std::string("Log Validation Status")
                                                      : check_.StatusCaption));
  std::string text;
  // Every status line ends with a newline, the last one included.
  for (const std::string& line : check_.StatusText) text += line + "\n";
  statusText_->setPlainText(Q(text));
  const ValidationStats& s = check_.Stats;
  const std::string values[6] = {s.LogRecords, s.InventoryRecords, s.StartTime,
                                 s.EndTime,    s.ErrorCount,       s.LengthCheck};
  for (int i = 0; i < 6; ++i) stats_[static_cast<std::size_t>(i)]->setText(Q(values[i]));
}

void ValidationWindow::SetRunning(bool running) {
  // Every change of running_ refreshes the commands at once.
  running_ = running;
  UpdateCommands();
}

void ValidationWindow::UpdateCommands() {
  const bool idle = !running_;
  // Print and save need both an idle window and a report.
  const bool report = idle && HasReport();
  actOpen_->setEnabled(idle);
  actPrint_->setEnabled(report);
  actSave_->setEnabled(report);
  for (QAction* a : toleranceActions_) a->setEnabled(idle);
  viewCombo_->setEnabled(idle);
  cartCombo_->setEnabled(idle);
  // Collapse and expand are enabled only for grouped rows when the window is idle.
  const bool grouped = table_->RowsModel()->Grouped();
  actCollapse_->setEnabled(idle && grouped);
  actExpand_->setEnabled(idle && grouped);
  // The main window's shared commands are set only while this window is its active child, and its
  // validate command is always disabled then.
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) {
    if (QAction* a = frmMDIMain->Action("ActionPrintLogOrAudit")) a->setEnabled(report);
    if (QAction* a = frmMDIMain->Action("ActionSaveLogOrAdt")) a->setEnabled(report);
    if (QAction* a = frmMDIMain->Action("ActionOpenLogorAdt")) a->setEnabled(idle);
    if (QAction* a = frmMDIMain->Action("ActionValidateLog")) a->setEnabled(false);
  }
}

// ---------------------------------------------------------------- views

const RowOrder& ValidationWindow::Order() const { return table_->RowsModel()->Order(); }

void ValidationWindow::RefreshRows() {
  const CartFilter* filter = cartFilter_.get();
  // The cart test asks the current filter whether a row's cart passes.
  const CartRowTest test = [filter](const std::string& cart) { return filter->RowPasses(cart); };
  // Builds the shown rows, their groups and their order from all the check's rows, the view, the
  // cart test and the view's sort keys.
  RowOrder order = ValidationViewOrder(check_.Rows, view_, test, Sort());
  std::vector<std::string> texts;
  // One caption per group, in group order.
  for (const RowGroup& g : order.Groups) texts.push_back(ValidationGroupText(view_, g));
  // The strip counts only the shown rows, so it follows the view and the cart filter.
  strip_->SetStrip(ValidationDayStrip(check_.Rows, order.Shown), ValidationProblemColours());
  table_->ShowRows(source_, std::move(order), std::move(texts));
  const SortKeys& sort = Sort();
  // The indicator marks the first user sort key. With no user keys, it marks the view's own sort
  // column, ascending.
  if (!sort.empty()) {
    table_->ShowSortIndicator(sort.front().Column, sort.front().Descending);
  } else {
    table_->ShowSortIndicator(ValidationViewSortColumn(view_), false);
  }
  UpdateCommands();
  RefreshStatus();
}

void ValidationWindow::StoreViewWidths() {
  // Copies the table's live widths into the slot of the current view. This must happen before
  // view_ changes.
  widths_[static_cast<std::size_t>(view_)] = table_->ColumnWidths();
}

std::vector<int> ValidationWindow::ViewColumnWidths(ValidationView view) const {
  // The current view's widths live in the table; those of the other views live in widths_.
  if (view == view_) return table_->ColumnWidths();
  return widths_[static_cast<std::size_t>(view)];
}

void ValidationWindow::SetView(ValidationView view) {
  // Ignored during a run and for a view out of range.
  if (running_ || view < 0 || view >= kValidationViewCount) return;
  if (view != view_) {
    StoreViewWidths();
    view_ = view;
    table_->SetColumnWidths(widths_[static_cast<std::size_t>(view_)]);
  }
  // Keeps the combo in step when the view is set from code, as the screenshots do.
  if (viewCombo_->currentIndex() != view) viewCombo_->setCurrentIndex(view);
  // The rows are refreshed even when the view is unchanged.
  RefreshRows();
}

void ValidationWindow::FillCartCombo() { FillCartFilterCombo(*cartCombo_, *cartFilter_); }

void ValidationWindow::SelectCartFilter(int index) {
  if (running_) return;
  // The filter changes first, then the combo follows it if needed, and the rows are rebuilt.
  cartFilter_->SelectEntry(index);
  if (cartCombo_->currentIndex() != index) cartCombo_->setCurrentIndex(index);
  RefreshRows();
}

void ValidationWindow::SortByColumn(int column, bool addKey) {
  if (running_ || column < 0 || column >= kValidationColumnCount) return;
  // Sort keys are kept per view in sorts_. The view's own sort column, ascending, is passed to
  // SortKeysAfterClick as the fallback key.
  const int own = ValidationViewSortColumn(view_);
  sorts_[static_cast<std::size_t>(view_)] =
      SortKeysAfterClick(Sort(), column, addKey, SortKey{own, false});
  RefreshRows();
}

void ValidationWindow::SelectHour(int hour) { SelectStripHour(*strip_, *table_, hour); }

// ---------------------------------------------------------------- tolerance

QAction* ValidationWindow::ToleranceAction(int seconds) const {
  for (QAction* a : toleranceActions_) {
    // Returns null for a number of seconds that no choice has.
    if (a->data().toInt() == seconds) return a;
  }
  return nullptr;
}

void ValidationWindow::TickTolerance() {
  for (QAction* a : toleranceActions_) a->setChecked(a->data().toInt() == check_.Tolerance);
}

void ValidationWindow::SetTolerance(int seconds) {
  if (running_) return;
  // The tick follows the request first, even when the value is unchanged.
  if (QAction* a = ToleranceAction(seconds)) a->setChecked(true);
  // An unchanged tolerance stops here, with no settings write and no prompt to re-validate.
  if (seconds == check_.Tolerance) return;
  check_.Tolerance = seconds;
  // The new tolerance is stored and the main toolbar refreshed. A loaded day is checked again only
  // if the user says yes.
  WriteInt(Ini, keys::LengthCheck, seconds);
  if (frmMDIMain) frmMDIMain->UpdateMainToolbar();
  if (check_.Loaded() &&
      MessageBox("Do you want to re-validate?", mtConfirmation, mbYesNo) == mrYes) {
    RunCheck();
  }
}

// ---------------------------------------------------------------- status

ValidationStatusTexts ValidationWindow::StatusTexts() const {
  // Built from the check's error count and the number of rows shown now.
  return ValidationStatusTextsFor(check_.ErrorCount, static_cast<int>(Order().Shown.size()));
}

void ValidationWindow::SetMessage(const std::string& message) {
  message_ = message;
  RefreshStatus();
}

void ValidationWindow::RefreshStatus() {
  // Only the child that owns the main status writes it. Otherwise the message stays stored in
  // message_.
  if (!frmMDIMain || !OwnsMainStatus()) return;
  const ValidationStatusTexts t = StatusTexts();
  frmMDIMain->SetMainStatus(ChildKind::ckValidation, t.State, t.Errors, t.Displayed, message_);
  UpdateCommands();
}

void ValidationWindow::UpdateConfiguration() {
  // Reloads the masks and refills the combo when the settings change.
  cartFilter_->LoadMaskCombo();
  FillCartCombo();
  // During a run the rows are being rebuilt; the run shows them when done.
  if (!running_) RefreshRows();
}

// ---------------------------------------------------------------- print

ReportPrintJob ValidationWindow::PrintJob(bool grouping, bool selectedOnly) const {
  ReportPrintJob job;
  job.Title = "Validation Report " + check_.StationName;
  // The margin is 360 twips, which is a quarter inch.
  job.MarginInches = 360.0 / 1440.0;
  const SortKeys& sort = Sort();
  ReportPrintLine title;
  title.Centre = ValidationReportTitle(check_.LogDate, check_.StationName);
  // The right side of the title line shows when the report was printed.
  title.Right = FormatDateTime("mm/dd/yyyy h:mm ampm", Now());
  title.Bold = true;
  job.Header.push_back(title);
  ReportPrintLine view;
  view.Centre = ReportViewLine(ValidationViewTitle(view_), ValidationSortCaption(view_, sort),
                               !sort.empty() && sort.front().Descending);
  job.Header.push_back(view);
  ReportPrintLine filter;
  filter.Centre = ReportCartFilterLine(cartFilter_->Text());
  job.Header.push_back(filter);
  // Empty lines set the header and the footer apart from the rows.
  job.Header.push_back(ReportPrintLine{});
  job.Footer.push_back(ReportPrintLine{});
  ReportPrintLine footer;
  footer.Left = check_.LogPath;
  footer.Centre = AppName;
  footer.PagePrefix = "Page: ";
  job.Footer.push_back(footer);
  job.HasStrip = true;
  // The strip and its colours are taken from the screen, so the print matches the current view and
  // filter.
  job.Strip = strip_->Strip();
  job.StripColours = strip_->Colours();
  for (int c = 0; c < kValidationColumnCount; ++c) {
    // Each column prints with its caption and its kPrintTwips width, left-aligned.
    job.Columns.push_back(ReportPrintColumn{ValidationColumnCaptions()[c],
                                            kPrintTwips[static_cast<std::size_t>(c)],
                                            Qt::AlignLeft});
  }
  // The selection is always read but passed on only when printing the selected rows alone.
  const std::vector<int> selected = table_->SelectedPositions();
  job.Rows = table_->PrintRows(grouping, selectedOnly ? &selected : nullptr);
  return job;
}

int ValidationWindow::PrintTo(QPrinter& printer, bool grouping, bool selectedOnly) {
  // Print status messages go through SetMessage into the main status.
  return PrintReportWithStatus(
      printer, PrintJob(grouping, selectedOnly),
      [this](const std::string& message) { SetMessage(message); },
      "Unable to print the validation report.");
}

void ValidationWindow::PrintReport() {
  if (running_ || !HasReport()) return;
  // The dialog gets one callback that builds a job, for the preview, and another that prints it to
  // a printer.
  RunReportPrintDialog(
      this, "Print Validation Report", *table_,
      [this](bool grouping, bool selectedOnly) { return PrintJob(grouping, selectedOnly); },
      [this](QPrinter& printer, bool grouping, bool selectedOnly) {
        return PrintTo(printer, grouping, selectedOnly);
      });
}

// ---------------------------------------------------------------- save

bool ValidationWindow::SaveReportTo(const std::string& path) {
  if (!HasReport()) return false;
  ValidationReportInfo info;
  info.LogDate = check_.LogDate;
  info.StationName = check_.StationName;
  info.StatusText = check_.StatusText;
  // WriteReportFile gets the log and inventory paths and a callback that builds the text. The text
  // covers only the shown rows, in their current order.
  if (!WriteReportFile(
          path, {check_.LogPath, check_.InventoryPath},
          [this, &info] { return ValidationReportText(info, check_.Rows, Order().Shown); },
          "Unable to save the validation report.")) {
    return false;
  }
  // Logged only after the file is written, at level 2.
  WriteLogEntry(WindowName(), "Validation report saved. [ " + path + " ]", 2);
  return true;
}

void ValidationWindow::SaveReport() {
  if (running_ || !HasReport()) return;
  const std::string path =
      AskReportSavePath(this, "Save Validation Report", ExtractFileDir(check_.LogPath),
                        "Validation Reports (*.TXT);;All Files (*.*)",
                        ValidationReportFileName(check_.LogDate, check_.StationName));
  if (!path.empty()) SaveReportTo(path);
}

// ---------------------------------------------------------------- closing

void ValidationWindow::ResetDisplayDefaults() {
  for (int v = 0; v < kValidationViewCount; ++v) {
    // Only the stored sections are erased; widths_ and the table's widths are not changed by this
    // method.
    Ini.EraseSection(ColumnWidthSection(keys::kValidateColumns,
                                        ValidationViewName(static_cast<ValidationView>(v))));
  }
  if (frmMDIMain) frmMDIMain->ResetDisplayDefaults();
}

bool ValidationWindow::CloseQuery() {
  // An idle window closes at once.
  if (!running_) return true;
  // A run in progress finishes first; the window closes after it.
  closeWhenDone_ = true;
  return false;
}

void ValidationWindow::SaveLayout() {
  // The current view's live widths are copied in first so that they are written as well.
  StoreViewWidths();
  for (int v = 0; v < kValidationViewCount; ++v) {
    WriteColumnWidths(Ini,
                      ColumnWidthSection(keys::kValidateColumns,
                                         ValidationViewName(static_cast<ValidationView>(v))),
                      widths_[static_cast<std::size_t>(v)]);
  }
}

void ValidationWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  // A close that was turned down leaves the main status and the log alone.
  if (!event->isAccepted()) return;
  // Clears the main status only if this window owns it.
  if (frmMDIMain && OwnsMainStatus()) frmMDIMain->SetMainStatus(ChildKind::ckNone, -1, "", "", "");
  WriteLogEntry("CloseForm", WindowName() + " Closed.", 0);
}

// ---------------------------------------------------------------- screenshots

namespace {

// The demo station and its newest day with a log and a problem.
bool DemoDay(PickerStation& station, DateTime& date) {
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  // Starts from the default station, and takes the first scan item with a date above zero.
  const int i = PickerInitialIndex(stations, DefaultStationGUID);
  if (i < 0) return false;
  station = stations[static_cast<std::size_t>(i)];
  const ScanList scan = ScanStationFolder(station.LogFolder, station.Number, omLogInventory);
  for (const ScanItem& item : scan) {
    if (item.Date > 0) {
      date = item.Date;
      return true;
    }
  }
  return false;
}

ValidationWindow* OpenDemoValidation(MainWindow* main, ValidationView view) {
  // Every open child is closed first, so the new window is the only one.
  for (ChildWindow* c : main->Children()) {
    if (c->SubWindow()) c->SubWindow()->close();
  }
  PickerStation station;
  DateTime date = 0;
  if (!DemoDay(station, date)) return nullptr;
  auto* w = new ValidationWindow;
  // Any failed step returns null.
  if (!main->AddChild(w, "Validate: ")) return nullptr;
  if (w->SubWindow()) w->SubWindow()->showMaximized();
  if (!w->ValidateDay(station, date)) return nullptr;
  // The view is applied after the check, so the rows shown are already in place.
  w->SetView(view);
  return w;
}

}  // namespace

void RegisterValidationScreenshots() {
  // Each entry gives the widget to capture: the main window, or the print preview. It gives null
  // if the demo window could not be opened.
  RegisterScreenshot("validation-window", [](MainWindow* main) -> QWidget* {
    return OpenDemoValidation(main, rvDefault) ? main : nullptr;
  });
  RegisterScreenshot("validation-window-by-error", [](MainWindow* main) -> QWidget* {
    return OpenDemoValidation(main, rvGroupByEType) ? main : nullptr;
  });
  RegisterScreenshot("validation-print-preview", [](MainWindow* main) -> QWidget* {
    ValidationWindow* w = OpenDemoValidation(main, rvGroupByEType);
    if (!w) return nullptr;
    // The preview shows the grouped report with all rows, not just the selected ones.
    auto* preview = new ReportPreviewDialog(w->PrintJob(true, false), main);
    preview->show();
    return preview;
  });
}

}  // namespace tolvane
