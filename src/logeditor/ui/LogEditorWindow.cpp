/*
 * Hosts one log being edited: a LogEditor core and a LogTableModel on it, the table of the log's
 * items with the 24 hour totals beside it, the inventory pane, and the window's menus and table
 * popup. Most commands ask the core's menu state whether they are allowed, run the matching core
 * call, and pass its outcome to ShowOpenOutcome, ShowSaveOutcome or ShowEditOutcome. Those refresh
 * labels, model, hours, command states and the main status bar, then show the core's messages.
 * Record changes come back through editor_.OnRecordsChanged into RecordsChanged. ConfirmDiscard
 * settles unsaved changes before the log is replaced, and every save runs through RunSave.
 */
#include "logeditor/ui/LogEditorWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <memory>
#include <optional>

#include "diagnostics/DiagnosticLog.h"
#include "files/ui/FileDialogs.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/TemplateInsertion.h"
#include "validation/ui/ValidationWindow.h"
#include "logeditor/LogEditorMenus.h"
#include "logeditor/LogSearch.h"
#include "logeditor/SpotClipboard.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/Screenshots.h"
#include "logeditor/ui/BlankLineDialog.h"
#include "logeditor/ui/DirectiveDialog.h"
#include "logeditor/ui/ExecuteFunctionDialog.h"
#include "logeditor/ui/InsertItemDialog.h"
#include "logeditor/ui/InsertOrAppendDialog.h"
#include "logeditor/ui/InventoryPane.h"
#include "logeditor/ui/LogNoteDialog.h"
#include "logeditor/ui/LogPrinter.h"
#include "logeditor/ui/LogSearchCommands.h"
#include "logeditor/ui/LogTableModel.h"
#include "logeditor/ui/ProgramTitleDialog.h"
#include "logeditor/ui/SpotDialog.h"

namespace tolvane {

namespace {

constexpr const char* kClassName = "frmLEMainForm";
constexpr int kKeyboardHelp = 21030;  // "KeyBoard Shortcuts Help"

// Each of the four kinds has its own dialog type; the return after the switch covers a value
// outside the enumeration.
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

// The dialog of an item kind; null for kinds whose dialog this window does
// not have yet.
std::unique_ptr<LogItemDialog> MakeItemDialog(LogItemType type, QWidget* parent) {
  switch (type) {
    case itBlankLine: return std::make_unique<BlankLineDialog>(parent);
    case itLogNote: return std::make_unique<LogNoteDialog>(parent);
    case itProgramTitle: return std::make_unique<ProgramTitleDialog>(parent);
    // Execute-function and load-window items share one dialog.
    case itExecuteFunction:
    case itLoadWindow: return std::make_unique<ExecuteFunctionDialog>(parent);
    case itLoadDirective: return std::make_unique<DirectiveDialog>(parent);
    case itCart:
    // Carts and open avails open the spot dialog with false; play-cart items open it with true.
    case itOpenAvail: return std::make_unique<SpotDialog>(false, parent);
    case itPlayCart: return std::make_unique<SpotDialog>(true, parent);
    default: return nullptr;
  }
}

// The save's questions and failures as message boxes.
class SaveDialogs : public ISaveDialogs {
 public:
  // Beeps first when the core asks. Only Yes counts as consent, so No or closing the box keeps the
  // existing file.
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
  // The settings file name is set before RestoreUiSettings reads Ini at the end of the
  // constructor.
  Ini.SetFileName(SettingsFileName());
  model_ = new LogTableModel(editor_, this);
  // Undo, redo and every core edit reach the window through this callback.
  editor_.OnRecordsChanged = [this] { RecordsChanged(); };
  // Progress and load-problem hooks are wired only when a main window exists; without one the
  // document's load and save report nothing.
  if (frmMDIMain) {
    StationLog& doc = editor_.Document();
    doc.OnLoadBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkLogLoad);
    doc.OnLoadProgress = frmMDIMain->ProgressStepEvent();
    doc.OnLoadEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkLogLoad);
    doc.OnSaveBegin = frmMDIMain->ProgressBeginEventFor(ProgressKind::pkLogSave);
    doc.OnSaveProgress = frmMDIMain->ProgressStepEvent();
    doc.OnSaveEnd = frmMDIMain->ProgressEndEventFor(ProgressKind::pkLogSave);
    // The callback checks frmMDIMain again when it is called, not only when it is wired.
    doc.OnLogLoadError = [](const void*, const std::vector<std::string>& lines) {
      if (frmMDIMain) frmMDIMain->ShowSourceLogProblems(lines);
    };
  }
  // Order matters. BuildControls attaches the table to search_, which BuildMenus creates.
  // RestoreUiSettings applies stored columns and display modes to the built table and actions, and
  // UpdateCommands then sets every action's first enabled state.
  BuildMenus();
  BuildControls();
  resize(900, 600);
  RestoreUiSettings();
  UpdateCommands();
}

// The callback captures this, so it is cleared before the window goes away.
LogEditorWindow::~LogEditorWindow() { editor_.OnRecordsChanged = {}; }

// ---------------------------------------------------------------- building

void LogEditorWindow::BuildMenus() {
  QMenuBar* topMenus = MenuBar();

  actOpen_ = new QAction("&Open Log File", this);
  actOpen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // WidgetWithChildrenShortcut limits the shortcut to this window and its children, so several
  // editor windows can hold the same keys.
  actOpen_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  actOpen_->setObjectName("mnuOpenLog");
  connect(actOpen_, &QAction::triggered, this, &LogEditorWindow::OpenLog);
  actNew_ = new QAction("&New Log (Create)", this);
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
  actAdd_ = new QAction("&Add Log Item", this);
  actAdd_->setObjectName("mnuAddItem");
  actAdd_->setShortcut(QKeySequence(Qt::Key_Insert));
  actAdd_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actAdd_, &QAction::triggered, this, &LogEditorWindow::AddItem);
  actEdit_ = new QAction("Edi&t Log Item", this);
  actEdit_->setObjectName("mnuEditItem");
  actEdit_->setShortcut(QKeySequence(Qt::Key_F3));
  actEdit_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actEdit_, &QAction::triggered, this, &LogEditorWindow::EditCurrentItem);
  actDelete_ = new QAction("&Delete Log Item", this);
  actDelete_->setObjectName("mnuDeleteItem");
  actDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
  actDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actDelete_, &QAction::triggered, this, &LogEditorWindow::DeleteCurrentItem);
  actCopy_ = new QAction("Copy Spot Record", this);
  actCopy_->setObjectName("mnuCopySpot");
  actCopy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
  actCopy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actCopy_, &QAction::triggered, this, &LogEditorWindow::CopySpotRecord);
  actPaste_ = new QAction("Paste Spot Record", this);
  actPaste_->setObjectName("mnuPasteSpot");
  actPaste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  actPaste_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actPaste_, &QAction::triggered, this, &LogEditorWindow::PasteSpotRecord);
  actClearClip_ = new QAction("Clear Spot Clipboard", this);
  actClearClip_->setObjectName("mnuClearClipboard");
  connect(actClearClip_, &QAction::triggered, this, &LogEditorWindow::ClearSpotClipboard);
  // Adding the actions to the window itself lets their window-scoped shortcuts work while the
  // menus are closed. Save As, Print and Validate are added the same way in BuildFileMenus.
  for (QAction* a : {actOpen_, actSave_, actUndo_, actRedo_, actAdd_, actEdit_, actDelete_,
                     actCopy_, actPaste_}) {
    addAction(a);
  }

  spotTimes_ = new QActionGroup(this);
  // Exclusive, so checking one mode unchecks the other two. A mode's number is its action's index,
  // which SpotTimesAction relies on.
  spotTimes_->setExclusive(true);
  const char* modeTexts[3] = {"None", "Log Times", "Estimated Air Times"};
  for (int m = 0; m < 3; ++m) {
    QAction* a = spotTimes_->addAction(modeTexts[m]);
    a->setCheckable(true);
    a->setChecked(m == editor_.SpotTimes);
    a->setObjectName(QString("mnuSpotTimes%1").arg(m));
    // The index m is cast to SpotTimeMode, so the texts must stay in the modes' order: 0 None, 1
    // Log Times, 2 Estimated Air Times.
    connect(a, &QAction::triggered, this,
            [this, m] { SetSpotTimes(static_cast<SpotTimeMode>(m)); });
  }
  actCartStatus_ = new QAction("Cart Status Displayed", this);
  actCartStatus_->setObjectName("mnuCartStatus");
  actCartStatus_->setCheckable(true);
  connect(actCartStatus_, &QAction::triggered, this, &LogEditorWindow::SetCartStatus);
  actAmPm_ = new QAction("Show Log Time as AM/PM", this);
  actAmPm_->setObjectName("mnuAmPm");
  actAmPm_->setCheckable(true);
  connect(actAmPm_, &QAction::triggered, this, &LogEditorWindow::SetAmPm);

  QMenu* file = topMenus->addMenu("&File");
  BuildFileMenus(file);
  // Whenever the menu opens, the shared main-window commands are synced and this window's command
  // states recomputed.
  connect(file, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    UpdateCommands();
  });

  search_ = new LogSearchCommands(this);
  QMenu* edit = topMenus->addMenu("&Edit");
  edit->addAction(search_->FindAction());
  edit->addAction(search_->FindAgainAction());
  edit->addSeparator();
  edit->addAction(MainCommand("&Preferences", "ActionPreferences"));
  edit->addSeparator();
  edit->addAction(actCopy_);
  edit->addAction(actPaste_);
  edit->addAction(actClearClip_);
  edit->addSeparator();
  edit->addAction(actAdd_);
  edit->addAction(actEdit_);
  edit->addAction(actDelete_);
  edit->addSeparator();
  edit->addAction(actUndo_);
  edit->addAction(actRedo_);
  connect(edit, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    UpdateCommands();
  });
  // A second handler on the same signal refreshes the find actions.
  connect(edit, &QMenu::aboutToShow, search_, &LogSearchCommands::UpdateActions);

  QMenu* view = topMenus->addMenu("&View");
  QMenu* spot = view->addMenu("&Spot Times");
  for (QAction* a : spotTimes_->actions()) spot->addAction(a);
  view->addAction(actCartStatus_);
  view->addAction(actAmPm_);
  view->addSeparator();
  view->addAction("Save Current Column Settings", this, &LogEditorWindow::SaveColumns)
      ->setObjectName("mnuSaveColumns");
  view->addAction("Restore Default Column Settings", this,
                  &LogEditorWindow::RestoreDefaultColumns)
      ->setObjectName("mnuRestoreColumns");
  view->addSeparator();
  view->addAction(MainCommand("Show Toolbar", "ActionShowToolbar"));
  view->addAction(MainCommand("Tabbed Windows", "ActionTabbed"));
  connect(view, &QMenu::aboutToShow, this, &LogEditorWindow::SyncMainCommands);

  // Lengths and descriptions of the spots from the inventory.
  QMenu* utilities = topMenus->addMenu("&Utilities");
  QMenu* update = utilities->addMenu("Update Spot Records");
  update->setObjectName("mnuUpdateSpotRecords");
  // Each pair is (lengths, descriptions) for UpdateSpotRecordsCommand; e.g. "Description Only"
  // passes false, true.
  const std::pair<const char*, std::pair<bool, bool>> updates[] = {
      {"Cart Length Only", {true, false}},
      {"Description Only", {false, true}},
      {"Cart Length and Description", {true, true}}};
  for (const auto& [text, what] : updates) {
    const bool lengths = what.first;
    const bool descriptions = what.second;
    QAction* a = update->addAction(text, this, [this, lengths, descriptions] {
      UpdateSpotRecordsCommand(lengths, descriptions);
    });
    // Kept so UpdateCommands can enable or disable all three together.
    actUpdateSpots_.push_back(a);
  }
  connect(utilities, &QMenu::aboutToShow, this, &LogEditorWindow::UpdateCommands);

  QMenu* help = topMenus->addMenu("&Help");
  help->addAction(MainCommand("Help", "ActionHelpContents", QKeySequence(Qt::Key_F1)));
  help->addAction(MainCommand("What's &New", "ActionWhatsNew"));
  help->addAction("KeyBoard Shortcuts Help", this, [this] { ShowHelpTopic(this, kKeyboardHelp); })
      ->setObjectName("mnuKeyboardHelp");
  help->addSeparator();
  help->addAction("What's This ?", this, [] { QWhatsThis::enterWhatsThisMode(); })
      ->setObjectName("mnuWhatsThis");
  help->addSeparator();
  help->addAction(MainCommand("Extended Event Logging", "ActionExtendedLogging"));
  QMenu* trouble = help->addMenu("TroubleShooting");
  trouble->addAction(MainCommand("View Application Event Log", "ActionViewEventLog"));
  actViewSource_ = trouble->addAction("View Log Source File", this, &LogEditorWindow::ViewLogSource);
  actViewSource_->setObjectName("mnuViewSource");
  trouble->addAction("View Edit Session Properties", this,
                     &LogEditorWindow::ViewSessionProperties)
      ->setObjectName("mnuSessionProps");
  trouble->addSeparator();
  trouble->addAction(MainCommand("TroubleShooting Help", "ActionTroubleShootingHelp"));
  connect(trouble, &QMenu::aboutToShow, this, [this] {
    SyncMainCommands();
    // Enabled only for a valid session log, the same test ViewLogSource makes before it opens
    // anything.
    actViewSource_->setEnabled(editor_.Session.LogIsValid);
  });
  help->addSeparator();
  help->addAction(MainCommand("Reset Display Defaults", "ActionResetDisplay"));
  help->addSeparator();
  help->addAction(MainCommand("&About", "ActionAbout"));
  connect(help, &QMenu::aboutToShow, this, &LogEditorWindow::SyncMainCommands);
}

void LogEditorWindow::BuildFileMenus(QMenu* file) {
  AddNewWindowCommands(file, true);
  file->addSeparator();
  file->addAction(actOpen_);
  file->addAction(actNew_);
  file->addSeparator();
  // This call replaces the single Save shortcut set in BuildMenus with Save plus F10.
  actSave_->setShortcuts({QKeySequence::Save, QKeySequence(Qt::Key_F10)});
  file->addAction(actSave_);
  actSaveAs_ = file->addAction("Save Log &As...", this, [this] { SaveLogAs(); });
  actSaveAs_->setObjectName("mnuSaveLogAs");
  actSaveAs_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  actSaveAs_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Added to the window so Shift+F10 works with the menu closed.
  addAction(actSaveAs_);
  file->addSeparator();
  file->addAction("Manual Log File Open", this, &LogEditorWindow::ManualOpen)
      ->setObjectName("mnuManualOpen");
  file->addSeparator();
  QMenu* emergency = file->addMenu("Emergency Logs");
  actSaveEmergency_ =
      emergency->addAction("Save As an Emgergency Log", this, &LogEditorWindow::SaveAsEmergencyLog);
  actSaveEmergency_->setObjectName("mnuSaveEmergency");
  emergency->addAction("Open an Emergency Log", this, &LogEditorWindow::OpenEmergencyLog)
      ->setObjectName("mnuOpenEmergency");
  QMenu* templates = file->addMenu("Log Templates");
  templates->addAction("Open a Log Template", this, &LogEditorWindow::OpenTemplate)
      ->setObjectName("mnuOpenTemplate");
  actSaveTemplate_ =
      templates->addAction("Save as Log Template", this, &LogEditorWindow::SaveAsTemplate);
  actSaveTemplate_->setObjectName("mnuSaveTemplate");
  templates->addSeparator();
  actInsertTemplate_ =
      templates->addAction("Insert Log Template", this, &LogEditorWindow::InsertTemplate);
  actInsertTemplate_->setObjectName("mnuInsertTemplate");
  file->addSeparator();
  actPrint_ = new QAction("Print Log", this);
  actPrint_->setObjectName("mnuPrintLog");
  actPrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  actPrint_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actPrint_, &QAction::triggered, this, &LogEditorWindow::PrintLog);
  addAction(actPrint_);
  file->addAction(actPrint_);
  // Greyed in the open menu without items; Ctrl+P still answers then.
  connect(file, &QMenu::aboutToShow, this, [this] { actPrint_->setEnabled(FileMenu(editor_).Print); });
  // Enabled again when the menu closes so Ctrl+P reaches PrintLog, which runs PrintLogCheck and
  // shows the reason for a refusal.
  connect(file, &QMenu::aboutToHide, this, [this] { actPrint_->setEnabled(true); });
  actValidate_ = file->addAction("Validate Log", this, &LogEditorWindow::ValidateCurrentLog);
  actValidate_->setObjectName("mnuValidateLog");
  actValidate_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  actValidate_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(actValidate_);
  file->addSeparator();
  file->addAction(MainCommand("Close Window", "ActionCloseWindow"));
  file->addSeparator();
  file->addAction(MainCommand("E&xit", "ActionExit", QKeySequence("Ctrl+X")));
}

void LogEditorWindow::BuildControls() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 0, 4, 4);
  lay->setSpacing(4);
  info_ = new QLabel(this);
  info_->setObjectName("lblLogInfo");
  lay->addWidget(info_);

  // The hour totals beside the table, the hour label above it.
  hourSplit_ = new QSplitter(Qt::Horizontal, this);
  // The hour list and the right-hand widget are the splitter's two panes; only the right one
  // stretches.
  hourSplit_->setObjectName("splHours");
  hours_ = new QListWidget(hourSplit_);
  hours_->setObjectName("lstHourTotals");
  hours_->setWhatsThis("The audio total of each hour of the log; an hour above one hour of "
                       "audio is shown in bold red. Double-click an hour to go to its first "
                       "item.");
  // Its menu changes the hour font size and is built below.
  hours_->setContextMenuPolicy(Qt::CustomContextMenu);
  hourSplit_->addWidget(hours_);
  auto* right = new QWidget(hourSplit_);
  auto* rl = new QVBoxLayout(right);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->setSpacing(2);
  hourLabel_ = new QLabel(right);
  hourLabel_->setObjectName("lblHour");
  rl->addWidget(hourLabel_);
  hourSplit_->addWidget(right);
  hourSplit_->setStretchFactor(1, 1);
  // The first split for the 900-pixel window; RestoreUiSettings replaces it.
  hourSplit_->setSizes({110, 790});
  lay->addWidget(hourSplit_, 1);

  hourPopup_ = new QMenu(this);
  actLarger_ = hourPopup_->addAction("Make Hour Totals Text Larger");
  connect(actLarger_, &QAction::triggered, this, [this] { SetHourFontSize(hourFont_ + 1); });
  actSmaller_ = hourPopup_->addAction("Make Hour Totals Text Smaller");
  connect(actSmaller_, &QAction::triggered, this, [this] { SetHourFontSize(hourFont_ - 1); });
  hourPopup_->addSeparator();
  actResetFont_ = hourPopup_->addAction("Reset to Default");
  connect(actResetFont_, &QAction::triggered, this,
          [this] { SetHourFontSize(kHourFontDefault); });
  // The size items are enabled from the current size each time the menu opens, so the popup offers
  // only sizes the clamp allows.
  connect(hours_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    actLarger_->setEnabled(CanEnlargeHourFont(hourFont_));
    actSmaller_->setEnabled(CanShrinkHourFont(hourFont_));
    actResetFont_->setEnabled(hourFont_ != kHourFontDefault);
    hourPopup_->popup(hours_->viewport()->mapToGlobal(p));
  });
  // The activated item's row is the hour, since RefreshHours keeps exactly 24 items in hour order.
  connect(hours_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { GoToHour(hours_->row(item)); });

  table_ = new QTableView(right);
  table_->setObjectName("grdLog");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // There is no in-place editing; items change only through the item dialogs.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of the font height plus 4 pixels.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  // Sections can be reordered by the user; ApplyColumns and SaveColumns translate between visual
  // positions and logical columns.
  table_->horizontalHeader()->setSectionsMovable(true);
  table_->setWordWrap(false);
  for (int c = 0; c < kLogColumnCount; ++c) table_->setColumnWidth(c, LogColumnDefaultWidth(c));
  table_->setWhatsThis("The items of the log, one per row, in the order they air.");
  rl->addWidget(table_, 1);
  BuildInventoryPane();
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { UpdateCommands(); });
  connect(table_, &QTableView::doubleClicked, this, [this] { EditCurrentItem(); });
  // Scrolling keeps the hour label above the table in step with the top visible row.
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { FollowTopRow(); });
  // Sets the default hour font and fills the 24 hour lines.
  SetHourFontSize(kHourFontDefault);
  RefreshHours();
  BuildTablePopup();
  search_->AttachTable(table_);
}

void LogEditorWindow::RefreshHours() {
  const HourTotals& h = editor_.Hours();
  // Repaints are held off while all 24 items change.
  hours_->setUpdatesEnabled(false);
  // Items are created once and then updated in place, so later refreshes keep the list's selection
  // and scroll position.
  if (hours_->count() != 24) {
    hours_->clear();
    for (int i = 0; i < 24; ++i) hours_->addItem(QString());
  }
  QFont plain = hours_->font();
  plain.setBold(false);
  QFont bold = plain;
  bold.setBold(true);
  for (int i = 0; i < 24; ++i) {
    QListWidgetItem* item = hours_->item(i);
    item->setText(Q(h.Line(i)));
    // The hour's raw seconds are stored with the item in Qt::UserRole.
    item->setData(Qt::UserRole, static_cast<qlonglong>(h.Secs[static_cast<std::size_t>(i)]));
    const bool over = h.Over(i);
    item->setFont(over ? bold : plain);
    item->setForeground(over ? QBrush(Qt::red) : QBrush());
  }
  hours_->setUpdatesEnabled(true);
}

// The width that shows an hour line whole: an empty hour-0 line in bold, plus a scroll bar, both
// frame edges and 12 pixels. E.g. a 90-pixel line, a 17-pixel scroll bar and 1-pixel frames give
// 90 + 17 + 2 + 12 = 121.
int LogEditorWindow::HourListMinimum() const {
  QFont bold = hours_->font();
  bold.setBold(true);  // an hour above the hour's length is drawn in bold
  const QFontMetrics fm(bold);
  const int text = fm.horizontalAdvance(Q(HourTotals{}.Line(0)));
  const int scroll = hours_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hours_);
  return text + scroll + 2 * hours_->frameWidth() + 12;
}

void LogEditorWindow::FollowTopRow() {
  // rowAt(0) is -1 for an empty view. That case, a row past the records, or a record without an
  // hour leave the label as it was.
  const int row = table_->rowAt(0);
  if (row < 0) return;
  const int record = LogTableModel::RecordOfRow(row);
  if (record >= editor_.Count()) return;
  const int hour = RecordHour(editor_.Records()[static_cast<std::size_t>(record)]);
  if (hour < 0) return;
  hourLabel_->setText(Q(tolvane::HourLabel(hour)));
}

void LogEditorWindow::GoToHour(int hour) {
  const int record = GotoHour(editor_.Records(), hour, WindowName());
  // Only a positive record moves the current row; it is then scrolled to the top and the table
  // gets the focus.
  if (record > 0) {
    SetCurrentRecord(record);
    table_->scrollTo(table_->currentIndex(), QAbstractItemView::PositionAtTop);
    table_->setFocus();
  }
}

void LogEditorWindow::SetHourFontSize(int points) {
  // ClampHourFontSize keeps the size in range, so the popup's larger and smaller items can pass
  // one point more or less without checking.
  hourFont_ = ClampHourFontSize(points);
  QFont f = hours_->font();
  f.setPointSize(hourFont_);
  hours_->setFont(f);
  RefreshHours();
}

QAction* LogEditorWindow::SpotTimesAction(SpotTimeMode mode) const {
  const QList<QAction*> list = spotTimes_->actions();
  // Out-of-range modes give null, and callers check for it.
  return mode >= 0 && mode < list.size() ? list[mode] : nullptr;
}

void LogEditorWindow::SetSpotTimes(SpotTimeMode mode) {
  // Each display mode sets the core, syncs its check mark (needed when called from
  // RestoreUiSettings rather than the menu), and reloads the model because the cell texts depend
  // on the mode.
  SetSpotTimeMode(editor_, mode);
  if (QAction* a = SpotTimesAction(mode)) a->setChecked(true);
  model_->Reload();
}

void LogEditorWindow::SetCartStatus(bool shown) {
  SetCartStatusShown(editor_, shown);
  actCartStatus_->setChecked(shown);
  model_->Reload();
}

void LogEditorWindow::SetAmPm(bool amPm) {
  SetAmPmTimes(editor_, amPm);
  actAmPm_->setChecked(amPm);
  model_->Reload();
}

// ---------------------------------------------------------------- state

int LogEditorWindow::CurrentRecord() const {
  const QModelIndex i = table_->currentIndex();
  // -1 means no current row; otherwise the row is mapped to its record number.
  if (!i.isValid()) return -1;
  return LogTableModel::RecordOfRow(i.row());
}

void LogEditorWindow::SetCurrentRecord(int record) {
  // Records below 1 and at or past Count are ignored, so record 0 is never made current by this
  // method.
  if (record < 1 || record >= editor_.Count()) return;
  const QModelIndex i = model_->index(LogTableModel::RowOfRecord(record), 0);
  table_->setCurrentIndex(i);
  table_->scrollTo(i);
}

void LogEditorWindow::RecordsChanged() {
  // The current record is read before the reset, which clears the view's current index. It is then
  // made current again, or the last record when the log shrank; e.g. current 40 with Count now 30
  // selects record 29.
  const int current = CurrentRecord();
  model_->Reload();
  if (current > 0) SetCurrentRecord(std::min(current, editor_.Count() - 1));
  RefreshHours();
  FollowTopRow();
  UpdateCommands();
  RefreshStatus();
}

void LogEditorWindow::UpdateCommands() {
  // Syncing the inventory pane here means a changed inventory is refilled whenever command states
  // are refreshed.
  if (inventory_) inventory_->Sync();
  const EditMenuState e = EditMenu(editor_, CurrentRecord(), true, std::string());
  actUndo_->setEnabled(e.Undo);
  actUndo_->setText(Q(e.UndoText));
  actRedo_->setEnabled(e.Redo);
  actRedo_->setText(Q(e.RedoText));
  actDelete_->setEnabled(e.Delete);
  actAdd_->setEnabled(e.Add);
  actEdit_->setEnabled(e.Edit);
  actCopy_->setEnabled(e.Copy);
  actPaste_->setEnabled(e.Paste);
  actClearClip_->setEnabled(e.ClearClipboard);
  const FileMenuState f = FileMenu(editor_);
  actSave_->setEnabled(f.Save);
  actSaveAs_->setEnabled(f.SaveAs);
  actValidate_->setEnabled(f.Validate);
  actSaveEmergency_->setEnabled(f.SaveEmergency);
  actSaveTemplate_->setEnabled(f.SaveTemplate);
  actInsertTemplate_->setEnabled(f.InsertTemplate);
  for (QAction* a : actUpdateSpots_) a->setEnabled(e.UpdateSpotRecords);
  // The main window's toolbar actions are shared by all child windows, so only the active child
  // sets them.
  if (frmMDIMain && frmMDIMain->ActiveChild() == this) {
    const ToolbarState t = Toolbar(editor_);
    if (QAction* a = frmMDIMain->Action("ActionSaveLogOrAdt")) a->setEnabled(t.SaveLog);
    if (QAction* a = frmMDIMain->Action("ActionPrintLogOrAudit")) a->setEnabled(t.PrintLog);
    if (QAction* a = frmMDIMain->Action("ActionValidateLog")) a->setEnabled(t.ValidateLog);
    if (QAction* a = frmMDIMain->Action("ActionOpenLogorAdt")) a->setEnabled(true);
  }
}

void LogEditorWindow::RefreshStatus() {
  // Only the window that owns the main status bar writes to it.
  if (!frmMDIMain || !OwnsMainStatus()) return;
  const StatusBarState s = StatusBar(editor_);
  frmMDIMain->SetMainStatus(ChildKind::ckLogEditor, s.State, s.LogCount, s.InventoryCount,
                            statusText_);
  UpdateCommands();
}

// ---------------------------------------------------------------- opening

bool LogEditorWindow::StationsConfigured() {
  if (Stations && Stations->Count() > 0) return true;
  MessageBox(kNoStationsMessage, mtInformation, mbOKOnly);
  return false;
}

// The picker opens on this window's last station and the session's date when they are set. The
// chosen index is checked against a freshly read station list before it is used.
bool LogEditorWindow::PickDay(const OpenLogCall& call, PickerStation& station, DateTime& date) {
  if (!StationsConfigured()) return false;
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
  // Unlike New, the discard question comes after the picker, inside OpenDay.
  if (PickDay(kPickEditLog, station, date)) OpenDay(station, date);
}

void LogEditorWindow::NewLogCommand() {
  // The unsaved changes are settled before the picker is shown.
  if (!StationsConfigured() || !ConfirmDiscard("CreateNewLog")) return;
  PickerStation station;
  DateTime date = 0;
  if (PickDay(kPickNewLog, station, date)) CreateDay(station, date);
}

bool LogEditorWindow::ConfirmDiscard(const std::string& routine) {
  if (!editor_.IsModified()) return true;
  // Yes proceeds only if the save succeeded. No abandons the changes through AbandonSave and
  // proceeds. Cancel, or closing the box, stops the caller.
  switch (MessageBox(SaveModifiedQuestion(editor_.Session), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      return SaveModified();
    case mrNo:
      AbandonSave(editor_, routine);
      return true;
    default:
      return false;
  }
}

bool LogEditorWindow::OpenDay(const PickerStation& station, DateTime date) {
  // The steps run in order: settle unsaved changes, settle an interrupted save of the target file,
  // then create a missing day after a Yes, or open an existing one.
  if (!ConfirmDiscard("pDoOpenLogFile")) return false;
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  if (!AskInterruptedSave(file)) return false;
  if (!FileExists(file)) {
    if (MessageBox(MissingLogQuestion(date), mtConfirmation, mbYesNo) != mrYes) return false;
    const OpenOutcome out = NewLog(editor_, station, date);
    // stationGUID_ changes only on success, so a failed open keeps the picker's previous preset.
    if (out.Ok) stationGUID_ = station.GUID;
    ShowOpenOutcome(out);
    return out.Ok;
  }
  // The wait cursor covers only the core open, so it is gone before any message box.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const OpenOutcome out = OpenStationLog(editor_, station, date);
  QApplication::restoreOverrideCursor();
  if (out.Ok) stationGUID_ = station.GUID;
  ShowOpenOutcome(out);
  return out.Ok;
}

bool LogEditorWindow::NewDay(const PickerStation& station, DateTime date) {
  return ConfirmDiscard("CreateNewLog") && CreateDay(station, date);
}

bool LogEditorWindow::CreateDay(const PickerStation& station, DateTime date) {
  const std::string file = LogFileName(station.LogFolder, station.Number, date);
  // Creating over an existing file needs an explicit Yes.
  if (FileExists(file) &&
      MessageBox(NewLogExistsQuestion(date), mtConfirmation, mbYesNo) != mrYes) {
    return false;
  }
  const OpenOutcome out = NewLog(editor_, station, date);
  if (out.Ok) stationGUID_ = station.GUID;
  ShowOpenOutcome(out);
  return out.Ok;
}

void LogEditorWindow::ShowOpenOutcome(const OpenOutcome& out) {
  // On success the labels, caption, status text, model, check marks, hours and current row are all
  // rebuilt from the new session. Record 1 is made current when the log has items. Commands and
  // status are refreshed either way, and the messages are shown before the FixUp offer.
  if (out.Ok) {
    info_->setText(Q(out.InfoLabel));
    SetCaptionText(out.CaptionText);
    statusText_ = out.StatusText;
    model_->Reload();
    actCartStatus_->setChecked(editor_.Session.CartStatusShown);
    actAmPm_->setChecked(editor_.Session.AmPmTimes);
    RefreshHours();
    if (editor_.HasItems()) SetCurrentRecord(1);
    FollowTopRow();
  }
  UpdateCommands();
  RefreshStatus();
  for (const EditorMessage& m : out.Messages) Show(m);
  if (out.FixUp) ShowFixUp(*out.FixUp);
}

void LogEditorWindow::ShowFixUp(const FixUpOffer& offer) {
  if (MessageBox(offer.Question, mtConfirmation, mbYesNo) != mrYes) return;
  ViewLines(offer.ReportLines, "View Log Fix-Up:", "pViewFixUpInfo");
}

void LogEditorWindow::ViewLines(const std::vector<std::string>& lines, const std::string& title,
                                const std::string& routine) {
  // Without the shell's file viewer nothing is written.
  if (!AppShellHooks().ViewFile) return;
  // A name of its own in the temporary folder, created empty by this process.
  QTemporaryFile temp(QDir::tempPath() + "/Tolvane_XXXXXX.txt");
  // The temporary file only reserves a unique name. Auto-removal is off and it is closed so
  // WriteFileAtomic can write it by path; it is removed here after viewing.
  temp.setAutoRemove(false);
  if (!temp.open()) {
    MessageBox("Unable to create a temp file for viewing.", mtInformation, mbOKOnly);
    return;
  }
  const std::string path = FromQ(temp.fileName());
  temp.close();
  std::string text;
  // Lines end with CR LF.
  for (const std::string& line : lines) text += line + "\r\n";
  std::string error;
  if (!WriteFileAtomic(path, text, error)) {
    // The file is removed when writing failed so no empty file is left behind.
    QFile::remove(Q(path));
    MessageBox(error, mtWarning, mbOKOnly);
    return;
  }
  // The file is removed right after ViewFile returns, so the viewer has to be done with it by
  // then.
  AppShellHooks().ViewFile(this, path, title, false);
  if (QFile::remove(Q(path))) {
    // A successful removal is logged at level 3; a failed one at level 0.
    WriteLogEntry(routine, WindowName() + " Temporary file deleted. [ " + path + " ]", 3);
  } else {
    WriteLogEntry(routine, WindowName() + " Unable to delete temporary file. [ " + path + " ]", 0);
  }
}

// ---------------------------------------------------------------- saving

bool LogEditorWindow::SaveLog() {
  // When the core refuses to save, the result says whether there was nothing to save: true with no
  // changes, false with changes left.
  if (!CanSaveCurrentLog(editor_)) return !editor_.IsModified();
  // The save options are read anew for each save, so preference changes apply at once.
  const LogSaveOptions options = ReadLogSaveOptions();
  return RunSave(editor_.Session.LogFile, [this, options](bool confirmed) {
    SaveDialogs dialogs;
    return SaveCurrentLog(editor_, &dialogs, options, confirmed);
  });
}

bool LogEditorWindow::SaveModified() {
  // A log without a file name can only be saved by choosing a station and day through SaveLogAs.
  if (editor_.Session.LogFile.empty()) return SaveLogAs();
  const LogSaveOptions options = ReadLogSaveOptions();
  return RunSave(editor_.Session.LogFile, [this, options](bool confirmed) {
    SaveDialogs dialogs;
    return SaveModifiedLog(editor_, &dialogs, options, confirmed);
  });
}

bool LogEditorWindow::AskInterruptedSave(const std::string& file) {
  // With no leftovers of an interrupted save for this file there is nothing to ask.
  if (FindInterruptedSave(file).empty()) return true;
  const int answer = MessageBox(InterruptedSaveQuestion(file), mtConfirmation, mbYesNoCancel);
  // Yes and No both resolve the leftovers, with Yes passed as true; any other answer stops the
  // caller, and so does a failed resolution, after its message is shown.
  if (answer != mrYes && answer != mrNo) return false;
  if (const std::optional<EditorMessage> failed =
          ResolveInterruptedSave(editor_, file, answer == mrYes)) {
    Show(*failed);
    return false;
  }
  return true;
}

bool LogEditorWindow::RunSave(const std::string& file,
                              const std::function<SaveOutcome(bool changedConfirmed)>& save) {
  // The first call passes false. If the core returns a question, Yes repeats the save with true
  // and No refreshes commands and returns false. A question in the second outcome is not asked
  // again.
  if (!AskInterruptedSave(file)) return false;
  SaveOutcome out = save(false);
  if (out.Question) {
    if (MessageBox(*out.Question, mtConfirmation, mbYesNo) != mrYes) {
      UpdateCommands();
      return false;
    }
    out = save(true);
  }
  ShowSaveOutcome(out);
  return out.Ok;
}

void LogEditorWindow::ShowSaveOutcome(const SaveOutcome& out) {
  if (out.Ok) {
    info_->setText(Q(out.InfoLabel));
    SetCaptionText(out.CaptionText);
  }
  UpdateCommands();
  RefreshStatus();
}

bool LogEditorWindow::CloseQuery() { return ConfirmDiscard("FormCloseQuery"); }

void LogEditorWindow::closeEvent(QCloseEvent* event) {
  ChildWindow::closeEvent(event);
  // The search settings are kept whether or not display settings are.
  if (event->isAccepted()) search_->WriteSettings();
}

// ---------------------------------------------------------------- editing

// The editor tells the window of the change (RecordsChanged).
void LogEditorWindow::Undo() { editor_.Undo(); }

void LogEditorWindow::Redo() { editor_.Redo(); }

void LogEditorWindow::DeleteCurrentItem() {
  const int row = CurrentRecord();
  // The Delete rule is checked again because the table popup and shortcuts reach this slot
  // directly.
  if (!EditMenu(editor_, row, true, std::string()).Delete) return;
  if (MessageBox(kDeleteQuestion, mtConfirmation, mbYesNo) != mrYes) return;
  ShowEditOutcome(DeleteItem(editor_, row));
}

void LogEditorWindow::AddItem() {
  // Each step can stop the add: the core's plan, an optional insert-or-append question, the row
  // check, the type picker limited to the allowed types, the type check, BeginItem, and the item's
  // dialog when the draft needs one.
  if (!EditMenu(editor_, CurrentRecord(), true, std::string()).Add) return;
  const AddItemPlan plan = PlanAddItem(editor_, CurrentRecord());
  const int row = plan.Row;
  EditMode mode = plan.Mode;
  if (plan.AskInsertOrAppend) {
    InsertOrAppendDialog ask(this);
    ask.SetText(kInsertOrAppendCaption, InsertOrAppendText(plan.AppendNote));
    const int answer = ask.exec();
    // In this dialog OK means append and Yes keeps the planned mode; any other answer cancels.
    if (answer == mrOk) {
      mode = emAppend;
    } else if (answer != mrYes) {
      return;
    }
  }
  if (std::optional<EditorMessage> refusal = CheckInsertRow(editor_, row, mode)) {
    Show(*refusal);
    return;
  }
  const std::vector<int> types = AllowedItemTypes(editor_, mode);
  InsertItemDialog pick(this);
  pick.SetWording(ItemTypeDialogCaption(mode), ItemTypeDialogButton(mode));
  pick.SetAllowedTypes(types);
  if (pick.exec() != QDialog::Accepted) return;
  const int type = pick.ItemType();
  if (std::optional<EditorMessage> refusal = CheckAddType(editor_, type, mode, row)) {
    Show(*refusal);
    return;
  }
  const ItemStart start = BeginItem(editor_, static_cast<LogItemType>(type), mode, row);
  if (!start.Ok) {
    // A refusal with empty text stops without a message.
    if (!start.Refusal.Text.empty()) Show(start.Refusal);
    return;
  }
  LogItemValues values = start.Draft.Initial;
  if (start.Draft.NeedsDialog && !RunItemDialog(start.Draft, values)) {
    // A cancelled dialog hands the draft back to CancelItem, so the core can drop what BeginItem
    // started.
    CancelItem(editor_, start.Draft);
    return;
  }
  ShowEditOutcome(ApplyItem(editor_, start.Draft, values));
}

void LogEditorWindow::EditCurrentItem() {
  const int row = CurrentRecord();
  if (!EditMenu(editor_, row, true, std::string()).Edit) return;
  const ItemStart start = BeginEditItem(editor_, row);
  if (!start.Ok) {
    if (!start.Refusal.Text.empty()) Show(start.Refusal);
    return;
  }
  LogItemValues values = start.Draft.Initial;
  // Unlike AddItem, editing always runs the dialog.
  if (!RunItemDialog(start.Draft, values)) {
    CancelItem(editor_, start.Draft);
    return;
  }
  ShowEditOutcome(ApplyItem(editor_, start.Draft, values));
}

bool LogEditorWindow::RunItemDialog(const ItemDraft& draft, LogItemValues& values) {
  // A kind without a dialog counts as cancelled. The checker lets the dialog test values against
  // the draft through CheckItem; the draft is captured by reference and outlives the dialog, which
  // exists only within this call.
  std::unique_ptr<LogItemDialog> dlg = MakeItemDialog(draft.Type, this);
  if (!dlg) return false;
  dlg->setWindowTitle(Q(draft.Caption));
  dlg->SetValues(draft.Initial);
  GiveInventory(dlg.get());
  dlg->SetChecker([&draft](const LogItemValues& v) { return CheckItem(draft, v); });
  if (dlg->exec() != QDialog::Accepted) return false;
  values = dlg->Values();
  return true;
}

void LogEditorWindow::UpdateSpotRecordsCommand(bool lengths, bool descriptions) {
  if (!EditMenu(editor_, CurrentRecord(), true, std::string()).UpdateSpotRecords) return;
  // A progress callback is passed only when a main window exists; otherwise it stays empty.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::function<void(int)> progress;
  if (frmMDIMain) {
    frmMDIMain->ProgressBegin(ProgressKind::pkSpotUpdate, 0);
    progress = [](int percent) {
      if (frmMDIMain) frmMDIMain->ProgressStep(percent);
    };
  }
  const EditOutcome out = UpdateSpotRecords(editor_, lengths, descriptions, progress);
  QApplication::restoreOverrideCursor();
  ShowEditOutcome(out);
  // Last, so that its end text stays in the status bar.
  if (frmMDIMain) frmMDIMain->ProgressEnd(ProgressKind::pkSpotUpdate, 100, true);
}

void LogEditorWindow::GiveInventory(LogItemDialog* dialog) const {
  // Only spot dialogs get the inventory, and only when one is loaded, together with the log date.
  auto* spot = qobject_cast<SpotDialog*>(dialog);
  if (spot && editor_.InventoryLoaded()) {
    spot->SetInventory(editor_.Inventory(), editor_.Session.LogDate);
  }
}

void LogEditorWindow::CopySpotRecord() {
  CopySpot(editor_, CurrentRecord());
  // Commands are refreshed because Paste and Clear depend on the clipboard's content.
  UpdateCommands();
}

void LogEditorWindow::PasteSpotRecord() {
  if (!EditMenu(editor_, CurrentRecord(), true, std::string()).Paste) return;
  ShowEditOutcome(PasteSpot(editor_, CurrentRecord()));
}

void LogEditorWindow::ClearSpotClipboard() {
  SharedSpotClipboard().Clear();
  UpdateCommands();
}

void LogEditorWindow::ShowEditOutcome(const EditOutcome& out) {
  // A positive CurrentRow from the core becomes the current record; zero leaves the current row
  // alone.
  if (out.CurrentRow > 0) SetCurrentRecord(out.CurrentRow);
  UpdateCommands();
  RefreshStatus();
  for (const EditorMessage& m : out.Messages) Show(m);
  if (out.FixUp) ShowFixUp(*out.FixUp);
}

// ---------------------------------------------------------------- more file commands

bool LogEditorWindow::SaveLogAs() {
  if (!FileMenu(editor_).SaveAs) return false;
  PickerStation station;
  DateTime date = 0;
  if (!PickDay(kPickSaveLogAs, station, date)) return false;
  return SaveAsDay(station, date);
}

bool LogEditorWindow::SaveAsDay(const PickerStation& station, DateTime date) {
  const LogSaveOptions options = ReadLogSaveOptions();
  // RunSave is given the target day's file name, so an interrupted save of that file is settled
  // first.
  const bool ok = RunSave(LogFileName(station.LogFolder, station.Number, date), [&](bool confirmed) {
    SaveDialogs dialogs;
    // The qualified name calls the core's free function rather than this member.
    return tolvane::SaveLogAs(editor_, station, date, &dialogs, options, confirmed);
  });
  // The chosen station once the save is done; a save that did not complete
  // left the session as it was.
  stationGUID_ = editor_.Session.StnGUID;
  // The model and hours are reloaded whatever the result.
  model_->Reload();
  RefreshHours();
  return ok;
}

void LogEditorWindow::ManualOpen() {
  // OpenFileManually asks again; it is also reached from the command line without this step.
  if (!ConfirmDiscard("ManualLogOpen")) return;
  const std::string file =
      AskOpenFileName(this, "Open Log File", kLogFileFilter, editor_.Session.LogFolder);
  if (!file.empty()) OpenFileManually(file);
}

bool LogEditorWindow::OpenFileManually(const std::string& file) {
  if (!ConfirmDiscard("ManualLogOpen") || !AskInterruptedSave(file)) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OpenOutcome out = OpenLogManually(editor_, file);
  QApplication::restoreOverrideCursor();
  if (!out.Ok) {
    ShowOpenOutcome(out);
    return false;
  }
  // A manually opened file has no picker station, so the next picker has no preset.
  stationGUID_.clear();
  // The fix-up report waits until the inventory question is answered.
  std::optional<FixUpOffer> fixUp = std::move(out.FixUp);
  // Moving out of an optional leaves it engaged, so it is reset to keep ShowOpenOutcome from
  // offering the report now.
  out.FixUp.reset();
  ShowOpenOutcome(out);
  std::string inventory;
  if (MessageBox(kLoadInventoryQuestion, mtConfirmation, mbYesNo) == mrYes) {
    inventory = AskOpenFileName(this, "Select Inventory File", kInventoryFileFilter,
                                editor_.Session.LogFolder);
  }
  // The inventory name is empty when the user said No or cancelled the file dialog;
  // ChooseManualInventory is called either way.
  ShowInventoryOutcome(ChooseManualInventory(editor_, inventory));
  statusText_ = TotalsStatusText(editor_);
  RefreshStatus();
  if (fixUp) ShowFixUp(*fixUp);
  return true;
}

void LogEditorWindow::ShowInventoryOutcome(const InventoryOutcome& out) {
  // The model and hours are reloaded because the log's totals follow the inventory.
  model_->Reload();
  RefreshHours();
  UpdateCommands();
  if (out.Message) Show(*out.Message);
}

void LogEditorWindow::OpenEmergencyLog() {
  if (!ConfirmDiscard("pOpenSpecialLog")) return;
  std::string file;
  if (const std::optional<EmergencyLogOffer> offer = FindEmergencyLog(editor_)) {
    // A found emergency log is offered first; No, or no offer, falls back to the file dialog in
    // the save folder.
    if (MessageBox(offer->Question, mtConfirmation, mbYesNo) == mrYes) file = offer->File;
  }
  if (file.empty()) {
    file = AskOpenFileName(this, "Select Emergency Log", kEmergencyLogFilter,
                           SaveDialogFolder(editor_));
  }
  if (!file.empty()) OpenSpecialFile(lkEmergency, file);
}

void LogEditorWindow::OpenTemplate() {
  if (!ConfirmDiscard("pOpenSpecialLog")) return;
  const std::string file =
      AskOpenFileName(this, kTemplateOpenTitle, kTemplateFileFilter, SaveDialogFolder(editor_));
  if (!file.empty()) OpenSpecialFile(lkTemplate, file);
}

bool LogEditorWindow::OpenSpecialFile(LogKind kind, const std::string& file) {
  // Settled again here because the command line reaches this method directly.
  if (!ConfirmDiscard("pOpenSpecialLog") || !AskInterruptedSave(file)) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const OpenOutcome out = OpenSpecialLog(editor_, kind, file);
  QApplication::restoreOverrideCursor();
  ShowOpenOutcome(out);
  return out.Ok;
}

void LogEditorWindow::SaveAsEmergencyLog() {
  if (!FileMenu(editor_).SaveEmergency) return;
  const std::string file =
      AskSaveFileName(this, "Save Emergency Log", kEmergencyLogFilter, kEmergencyDefaultExt,
                      SaveDialogFolder(editor_), SuggestedEmergencyLogName(editor_));
  if (!file.empty()) SaveSpecialFile(lkEmergency, file);
}

void LogEditorWindow::SaveAsTemplate() {
  if (!FileMenu(editor_).SaveTemplate) return;
  const std::string file =
      AskSaveFileName(this, "Save Log Template", kTemplateFileFilter, kTemplateDefaultExt,
                      SaveDialogFolder(editor_), kTemplateSuggestedName);
  if (!file.empty()) SaveSpecialFile(lkTemplate, file);
}

bool LogEditorWindow::SaveSpecialFile(LogKind kind, const std::string& file) {
  const LogSaveOptions options = ReadLogSaveOptions();
  // kind and file are captured by reference; both outlive the RunSave call.
  return RunSave(file, [&](bool confirmed) {
    SaveDialogs dialogs;
    return kind == lkTemplate ? SaveLogTemplate(editor_, file, &dialogs, options, confirmed)
                              : SaveEmergencyLog(editor_, file, &dialogs, options, confirmed);
  });
}

void LogEditorWindow::InsertTemplate() {
  if (!FileMenu(editor_).InsertTemplate) return;
  const int row = CurrentRecord();
  const TemplatePlan plan = PlanTemplateInsert(editor_, row);
  if (plan.Refusal) {
    Show(*plan.Refusal);
    return;
  }
  // The default is insert here, unlike AddItem, which takes the mode from its plan.
  EditMode mode = emInsert;
  if (plan.AskInsertOrAppend) {
    InsertOrAppendDialog ask(this);
    ask.SetText(kTemplateAppendCaption, kTemplateAppendText);
    const int answer = ask.exec();
    // OK means append and Yes keeps insert; any other answer cancels.
    if (answer == mrOk) {
      mode = emAppend;
    } else if (answer != mrYes) {
      return;
    }
  }
  if (std::optional<EditorMessage> refusal = CheckTemplateMode(editor_, mode)) {
    Show(*refusal);
    return;
  }
  // The file is asked for only after the mode passed its check.
  const std::string file =
      AskOpenFileName(this, kTemplateOpenTitle, kTemplateFileFilter, SaveDialogFolder(editor_));
  if (!file.empty()) InsertTemplateFile(file, mode);
}

bool LogEditorWindow::InsertTemplateFile(const std::string& file, EditMode mode) {
  // The current row is read again, since this method is also called without InsertTemplate.
  const int row = CurrentRecord();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TemplateLoad load = LoadTemplate(editor_, row, mode, file);
  QApplication::restoreOverrideCursor();
  // Load messages are shown whether or not the load succeeded.
  for (const EditorMessage& m : load.Messages) Show(m);
  if (!load.Ok) return false;
  // The core's questions during insertion are asked as Yes/No boxes; only Yes agrees.
  const TemplateOutcome out =
      InsertLogTemplate(editor_, row, mode, load.Records, [](const std::string& question) {
        return MessageBox(question, mtConfirmation, mbYesNo) == mrYes;
      });
  UpdateCommands();
  RefreshStatus();
  for (const EditorMessage& m : out.Messages) Show(m);
  return out.Changed;
}

void LogEditorWindow::ValidateCurrentLog() {
  if (std::optional<EditorMessage> refusal = ValidateCurrentLogCheck(editor_)) {
    Show(*refusal);
    return;
  }
  if (!frmMDIMain) return;
  auto* window = new ValidationWindow;
  // If the main window refuses the child, no validation runs.
  if (!frmMDIMain->AddChild(window, "Validate: ")) return;
  const LogEditSession& s = editor_.Session;
  window->ValidateRecords(editor_.Records(), editor_.Inventory(), s.LogFile, s.InvFile, s.StnName,
                          s.LogDate);
}

void LogEditorWindow::ViewLogSource() {
  const LogEditSession& s = editor_.Session;
  // Needs both a valid session log and the shell's file viewer.
  if (!s.LogIsValid || !AppShellHooks().ViewFile) return;
  AppShellHooks().ViewFile(this, s.LogFile, LogSourceTitle(s), false);
}

void LogEditorWindow::ViewSessionProperties() {
  ViewLines(DumpEditProps(editor_.Session, editor_.IsModified(), WindowName(), "ViewSessionProps"),
            "View Properties:", "DumpEditProps");
}

void LogEditorWindow::UpdateConfiguration() {
  // The core takes the new station list first; the inventory, colours, rows, hours and status then
  // follow it.
  tolvane::UpdateConfiguration(editor_, PickerStations(Stations.get()));
  InventoryConfigurationChanged();
  model_->SetColors(LogColors);
  model_->Reload();
  RefreshHours();
  RefreshStatus();
}

// ---------------------------------------------------------------- columns and settings

// The narrowest a column may be drawn: its heading and its widest usual
// cell ("12:00:00 PM", "*MISS*") in the bold log font. The design widths
// were made for a smaller font and would cut times and headings.
int LogEditorWindow::ColumnMinimum(int logical) const {
  // Indexed by logical column; an empty sample leaves only the heading's width.
  static const char* const kSamples[kLogColumnCount] = {
      "00:00:00 PM", "W", "WW", "WWWW", "", "000:00", "00:00:00", "000000", "*MISS*"};
  QFont bold(Q(model_->Colors().FontName), model_->Colors().FontSize);
  bold.setBold(true);
  const QFontMetrics cells(bold);
  const QFontMetrics heading(table_->horizontalHeader()->font());
  const QString title = model_->headerData(logical, Qt::Horizontal).toString();
  // The wider of sample and heading, plus 16 pixels; e.g. a 90-pixel sample under a 60-pixel
  // heading gives 106.
  return std::max(cells.horizontalAdvance(QString::fromLatin1(kSamples[logical])),
                  heading.horizontalAdvance(title)) +
         16;
}

void LogEditorWindow::ApplyColumns() {
  QHeaderView* header = table_->horizontalHeader();
  model_->SetHeadings(columns_);
  // columns_ is kept by visual position: Map[pos] names the logical column shown at pos. Sections
  // are placed from the left, so after step pos the first pos + 1 positions are final.
  for (int pos = 0; pos < kLogColumnCount; ++pos) {
    const int logical = columns_.Map[static_cast<std::size_t>(pos)];
    const int from = header->visualIndex(logical);
    if (from != pos) header->moveSection(from, pos);
    const int stored = columns_.Width[static_cast<std::size_t>(pos)];
    // A width the user chose is kept; a design width grows to fit.
    const bool design = stored == LogColumnDefaultWidth(logical);
    table_->setColumnWidth(logical, design ? std::max(stored, ColumnMinimum(logical)) : stored);
    // The first position is never hidden by this code.
    table_->setColumnHidden(logical, pos > 0 && columns_.Hidden[static_cast<std::size_t>(pos)]);
  }
}

void LogEditorWindow::SaveColumns() {
  QHeaderView* header = table_->horizontalHeader();
  for (int pos = 0; pos < kLogColumnCount; ++pos) {
    const int logical = header->logicalIndex(pos);
    columns_.Map[static_cast<std::size_t>(pos)] = logical;
    // A hidden section reports size 0, so its stored width is kept instead.
    columns_.Width[static_cast<std::size_t>(pos)] =
        header->isSectionHidden(logical) ? columns_.Width[static_cast<std::size_t>(pos)]
                                         : header->sectionSize(logical);
    columns_.Hidden[static_cast<std::size_t>(pos)] = pos > 0 && header->isSectionHidden(logical);
    columns_.Heading[static_cast<std::size_t>(pos)] =
        FromQ(model_->headerData(logical, Qt::Horizontal).toString());
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Writing is wrapped in a wait cursor; a failure names the settings file.
  const bool ok = WriteLogColumns(Ini, columns_);
  QApplication::restoreOverrideCursor();
  if (!ok) MessageBox("Unable to save the column settings to " + Ini.FileName() + ".", mtWarning,
                      mbOKOnly);
}

void LogEditorWindow::RestoreDefaultColumns() {
  // The defaults are applied and written at once.
  columns_ = DefaultLogColumns();
  ApplyColumns();
  SaveColumns();
}

void LogEditorWindow::RestoreUiSettings() {
  columns_ = ReadLogColumns(Ini, DefaultLogColumns());
  ApplyColumns();
  const LogEditorSettings ui = ReadLogEditorSettings(Ini);
  SetSpotTimes(ui.SpotTimes);
  SetCartStatus(ui.CartStatusShown);
  SetAmPm(ui.AmPmTimes);
  SetHourFontSize(ui.HoursFontSize);
  // A closed split gives the hour list no width.
  if (ui.HoursSplitClosed) {
    hourSplit_->setSizes({0, width()});
  } else {
    // A width the user chose is kept; the design width grows to show the
    // hour lines whole.
    const int hours = ui.HoursSplit == LogEditorSettings{}.HoursSplit
                          ? std::max(ui.HoursSplit, HourListMinimum())
                          : ui.HoursSplit;
    // The table keeps at least 100 pixels.
    hourSplit_->setSizes({hours, std::max(100, width() - hours)});
  }
}

void LogEditorWindow::StoreUiSettings() {
  // The stored settings are read first, so fields this window does not set are written back
  // unchanged.
  LogEditorSettings ui = ReadLogEditorSettings(Ini);
  ui.SpotTimes = editor_.SpotTimes;
  ui.CartStatusShown = editor_.Session.CartStatusShown;
  ui.AmPmTimes = editor_.Session.AmPmTimes;
  ui.HoursFontSize = hourFont_;
  const QList<int> sizes = hourSplit_->sizes();
  // A first pane of width 0 means closed. The width is stored only while the split is open, so the
  // last open width is kept.
  ui.HoursSplitClosed = !sizes.isEmpty() && sizes.front() == 0;
  if (!ui.HoursSplitClosed && !sizes.isEmpty()) ui.HoursSplit = sizes.front();
  WriteLogEditorSettings(Ini, ui);
  SaveInventoryLayout();
  SaveColumns();
  WriteLogEntry("pSaveUISettings", WindowName() + " Main UI settings saved.", 2);
}

// ---------------------------------------------------------------- the command line

bool OpenLogFromCommandLine(const std::string& path, LogKind kind) {
  // Without a main window nothing is opened.
  if (!frmMDIMain) return false;
  auto* window = new LogEditorWindow;
  if (!frmMDIMain->AddChild(window, kind == lkTemplate ? "Template: " : "Log: ")) return false;
  const bool ok = kind == lkTemplate ? window->OpenSpecialFile(lkTemplate, path)
                                     : window->OpenFileManually(path);
  if (!ok && window->SubWindow()) window->SubWindow()->close();  // nothing to show
  return ok;
}

// ---------------------------------------------------------------- screenshots

// The default station's first day with a log, in a maximized editor window
// with cart status and spot times shown.
LogEditorWindow* OpenDemoLog(MainWindow* main, bool amPm) {
  // Every open child window is closed before the demo log opens.
  for (ChildWindow* c : main->Children()) {
    if (c->SubWindow()) c->SubWindow()->close();
  }
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  const int i = PickerInitialIndex(stations, DefaultStationGUID);
  if (i < 0) return nullptr;
  const PickerStation& station = stations[static_cast<std::size_t>(i)];
  DateTime date = 0;
  // The first scanned item with a positive date is the day opened.
  for (const ScanItem& item : ScanStationFolder(station.LogFolder, station.Number, omLog)) {
    if (item.Date > 0) {
      date = item.Date;
      break;
    }
  }
  if (date == 0) return nullptr;
  auto* w = new LogEditorWindow;
  if (!main->AddChild(w, "Log: ")) return nullptr;
  if (w->SubWindow()) w->SubWindow()->showMaximized();
  // Every message box is answered No while the day opens, so no question waits for an answer. The
  // previous hook is restored afterwards.
  const MessageBoxHook previous =
      SetMessageBoxHook([](const MessageRequest&) { return int(mrNo); });
  const bool ok = w->OpenDay(station, date);
  SetMessageBoxHook(previous);
  if (!ok) return nullptr;
  w->SetCartStatus(true);
  w->SetSpotTimes(amPm ? stEstAirTimes : stLogTimes);
  w->SetAmPm(amPm);
  return w;
}

namespace {


// The dialog of an item kind for the item before the demo log's first row
// that takes it, shown without its own event loop.
QWidget* ShowItemDialog(MainWindow* main, LogItemType type, bool withInventory = false) {
  LogEditorWindow* w = OpenDemoLog(main, false);
  if (!w) return nullptr;
  // Rows from 2 up are tried until BeginItem accepts one.
  for (int row = 2; row < w->Editor().Count(); ++row) {
    const ItemStart start = BeginItem(w->Editor(), type, emInsert, row);
    if (!start.Ok) continue;
    std::unique_ptr<LogItemDialog> dlg = MakeItemDialog(type, main);
    if (!dlg) return nullptr;
    dlg->setWindowTitle(Q(start.Draft.Caption));
    dlg->SetValues(start.Draft.Initial);
    w->GiveInventory(dlg.get());
    if (auto* spot = qobject_cast<SpotDialog*>(dlg.get()); spot && withInventory) {
      spot->ShowInventory(true);
    }
    // The dialog deletes itself on close, so ownership passes to Qt when it is released.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return dlg.release();
  }
  return nullptr;
}

}  // namespace

void RegisterLogEditorScreenshots() {
  RegisterScreenshot("log-editor", [](MainWindow* main) -> QWidget* {
    // The whole main window is returned for the shot, or null when the demo log could not be
    // opened.
    return OpenDemoLog(main, false) ? main : nullptr;
  });
  RegisterScreenshot("log-editor-ampm-air-times", [](MainWindow* main) -> QWidget* {
    return OpenDemoLog(main, true) ? main : nullptr;
  });
  RegisterScreenshot("log-editor-insert-type", [](MainWindow* main) -> QWidget* {
    if (!OpenDemoLog(main, false)) return nullptr;
    auto* pick = new InsertItemDialog(main);
    pick->setAttribute(Qt::WA_DeleteOnClose);
    pick->show();
    return pick;
  });
  const std::pair<const char*, LogItemType> dialogs[] = {
      {"log-editor-spot-dialog", itCart},
      {"log-editor-play-cart-dialog", itPlayCart},
      {"log-editor-directive-dialog", itLoadDirective},
      {"log-editor-execute-function-dialog", itExecuteFunction},
      {"log-editor-note-dialog", itLogNote},
      {"log-editor-title-dialog", itProgramTitle},
      {"log-editor-blank-line-dialog", itBlankLine},
  };
  for (const auto& [name, type] : dialogs) {
    // The structured binding is copied into a plain variable because lambdas cannot capture
    // structured bindings before C++20.
    const LogItemType t = type;
    RegisterScreenshot(name, [t](MainWindow* main) { return ShowItemDialog(main, t); });
  }
  RegisterScreenshot("log-editor-spot-dialog-inventory",
                     [](MainWindow* main) { return ShowItemDialog(main, itCart, true); });
}

// ---------------------------------------------------------------- printing

void LogEditorWindow::BuildTablePopup() {
  tablePopup_ = new QMenu(this);
  tablePopup_->setObjectName("popLogTable");
  // Adds one named popup item; UpdateTablePopup finds the items by these names.
  auto item = [this](const char* text, const char* name, auto&& slot) {
    QAction* a = tablePopup_->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  item("&Add Log Item", "popAddItem", [this] { AddItem(); });
  item("Ed&it Log Item", "popEditItem", [this] { EditCurrentItem(); });
  item("&Delete Log Item", "popDeleteItem", [this] { DeleteCurrentItem(); });
  tablePopup_->addSeparator();
  item("Copy Spot Record (Ctrl+F3)", "popCopySpot", [this] { CopySpotRecord(); });
  item("Paste Spot Record (Ctrl+Ins)", "popPasteSpot", [this] { PasteSpotRecord(); });
  item("Clear Spot Clipboard", "popClearClipboard", [this] { ClearSpotClipboard(); });
  tablePopup_->addSeparator();
  item("Print Log", "popPrintLog", [this] { PrintLog(); });
  item("Validate Log", "popValidateLog", [this] { ActionValidate(); });
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The items' states are recomputed each time before the popup appears.
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    UpdateTablePopup();
    tablePopup_->popup(table_->viewport()->mapToGlobal(p));
  });
}

void LogEditorWindow::UpdateTablePopup() {
  // Unlike UpdateCommands, this passes whether the table has focus, and it uses the popup's own
  // print and validate states.
  const EditMenuState e = EditMenu(editor_, CurrentRecord(), table_->hasFocus(), std::string());
  const std::pair<const char*, bool> states[] = {
      {"popAddItem", e.Add},       {"popEditItem", e.Edit},
      {"popDeleteItem", e.Delete}, {"popCopySpot", e.Copy},
      {"popPasteSpot", e.Paste},   {"popClearClipboard", e.ClearClipboard},
      {"popPrintLog", e.PopupPrint}, {"popValidateLog", e.PopupValidate}};
  for (const auto& [name, enabled] : states) {
    if (QAction* a = tablePopup_->findChild<QAction*>(name)) a->setEnabled(enabled);
  }
}

void LogEditorWindow::PrintLog() {
  // A refusal from PrintLogCheck is shown instead of printing.
  if (std::optional<EditorMessage> refusal = PrintLogCheck(editor_)) {
    Show(*refusal);
    return;
  }
  RunLogPrint(this, editor_);
}

}  // namespace tolvane
