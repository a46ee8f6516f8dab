/*
 * The application's main window. It hosts child windows in a QMdiArea, owns the named actions,
 * menus, toolbar and six-panel status bar, and runs start-up and shutdown. FormCreate builds the
 * UI, reads settings through the global Ini, starts the diagnostic writer and loads the shared
 * category and station lists. The first show restores placement and posts an event whose handler
 * closes the splash, converts old station data and opens command-line files. Every child
 * activation runs UpdateMainToolbar, which merges the child's menus and sets visibility, hints and
 * status. Missing AppShellHooks entries hide or disable their commands.
 */
#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include "diagnostics/CrashReporter.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/PreferencesPassword.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/SplashWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/QtText.h"

namespace tolvane {

// Set by the constructor; the destructor clears it only if it still points to that window.
MainWindow* frmMDIMain = nullptr;

// Primary is set to the index of the primary screen; it keeps its default if no screen matches.
MonitorList SystemMonitors() {
  MonitorList list;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size(); ++i) {
    const QRect g = screens[i]->geometry();
    list.Monitors.push_back(ScreenRect{g.left(), g.top(), g.width(), g.height()});
    if (screens[i] == QGuiApplication::primaryScreen()) list.Primary = i;
  }
  return list;
}


namespace {

// The deferred start-up message (WM_APP + 10 on the original system).
const QEvent::Type WM_DEFERRED_START = static_cast<QEvent::Type>(QEvent::User + 10);

// Stored as the help context of each new child window in AddChild.
constexpr int kNoHelpTopic = 2147483647;
constexpr const char* kNoStationsMsg =
    "No stations are configured.  Select Edit | Preferences to configure stations.";

// Lets window events run for `ms` milliseconds (the start-up pauses).
void WaitMs(int ms) {
  // Each pass handles events for at most 20 ms, then sleeps for no more than the remaining time
  // (at most 20 ms), so the window keeps repainting. With ms 0 the body still runs once.
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (t.elapsed() < ms) QThread::msleep(std::min<qint64>(20, ms - t.elapsed()));
  } while (t.elapsed() < ms);
}

// The state indicator of status panel 1: a small coloured dot per state.
QPixmap StateImage(int state) {
  // There is one colour per state from 0 to 3. The clamp maps out-of-range states to the nearest
  // end, so state 7 draws the state 3 colour.
  static const QColor colours[] = {QColor(0x90, 0x90, 0x90), QColor(0x2e, 0xa0, 0x43),
                                   QColor(0xe0, 0x9a, 0x10), QColor(0xd0, 0x30, 0x30)};
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colours[std::clamp(state, 0, 3)]);
  p.setPen(Qt::NoPen);
  p.drawEllipse(1, 1, 10, 10);
  return pm;
}

std::string VersionForLog() {
  const std::string quad = VersionQuad();
  // Falls back to ProgramVersion when VersionQuad is empty.
  return quad.empty() ? ProgramVersion() : quad;
}

// The start entry naming the settings file: the program's folder as the
// entry always said, else the folder the file really is in, with its path.
std::string SettingsFileEntry() {
  const std::string file = SettingsFileName();
  // A settings file other than the default is reported with its path, whatever folder source is
  // current.
  if (file != DefaultSettingsFileName()) return "Settings file given. [ " + file + " ]";
  switch (CurrentDataFolderSource()) {
    case DataFolderSource::ProgramFolder:
      return "Settings file in Application directory. [ Tolvane.ini ]";
    case DataFolderSource::Environment:
      return "Settings file in TOLVANE_HOME directory. [ " + file + " ]";
    case DataFolderSource::UserConfig:
      return "Settings file in user configuration directory. [ " + file + " ]";
  }
  // Reached only for a folder source that none of the cases above handle.
  return "Settings file. [ " + file + " ]";
}

const char* CompilerName() {
#if defined(__clang__)
  // Static, so the pointer returned by c_str stays valid after the function returns.
  static const std::string name = "Clang " + std::to_string(__clang_major__);
#elif defined(__GNUC__)
  static const std::string name = "GCC " + std::to_string(__GNUC__);
#else
  static const std::string name = "C++";
#endif
  return name.c_str();
}

}  // namespace

ShellHooks& AppShellHooks() {
  // A single process-wide hook table, filled by other code before the hooks are called. An empty
  // entry means the service is absent.
  static ShellHooks hooks;
  return hooks;
}

void SetApplicationIdentity() {
  // The class name of the windows and the desktop entry carry the program's
  // name; captions stay as each window sets them.
  QApplication::setApplicationName("Tolvane");
  QApplication::setOrganizationName("Tolvane");
  QApplication::setOrganizationDomain("tolvane.org");
  QApplication::setDesktopFileName("org.tolvane.Tolvane");
}

QString KeyboardPanelText(const KeyboardLocks& locks, const QPalette& palette) {
  // Empty when the lock state is unknown, so the panel stays blank.
  if (!locks.Known) return {};
  // Each word is drawn in the palette's active text colour when its lock is on and in the disabled
  // colour when off, so a key that is off shows dimmed.
  auto word = [&palette](const char* text, bool on) {
    const QColor c = on ? palette.color(QPalette::Active, QPalette::WindowText)
                        : palette.color(QPalette::Disabled, QPalette::WindowText);
    return QString("<span style=\"color:%1\">%2</span>").arg(c.name(), text);
  };
  return word("CAPS", locks.Caps) + "&nbsp;&nbsp;" + word("NUM", locks.Num);
}

QString KeyboardPanelHint(const KeyboardLocks& locks) {
  if (locks.Known) return "CAPS and NumLock state";
  return "CAPS and NumLock state (not shown: this display does not report the lock keys)";
}

// ---------------------------------------------------------------- tables

const char* ProgressBeginText(ProgressKind kind) {
  switch (kind) {
    case ProgressKind::pkAuditLoad: return "Loading Audit";
    case ProgressKind::pkValidation: return "Validating";
    case ProgressKind::pkReconcile: return "Reconciling";
    case ProgressKind::pkLogLoad: return "Loading";
    case ProgressKind::pkLogSave: return "Saving";
    case ProgressKind::pkSpotUpdate: return "Updating Spot Records";
  }
  // Reached only for a kind that none of the cases above handle.
  return "";
}

const char* ProgressEndText(ProgressKind kind, bool success) {
  switch (kind) {
    case ProgressKind::pkAuditLoad: return success ? "Load Audit OK" : "Load FAILED";
    case ProgressKind::pkValidation: return success ? "Validation OK" : "Validation FAILED";
    case ProgressKind::pkReconcile: return success ? "Reconcile OK" : "Reconcile FAILED";
    case ProgressKind::pkLogLoad: return success ? "Load Log OK" : "Load FAILED";
    case ProgressKind::pkLogSave: return success ? "Save Log OK" : "Save FAILED";
    // The spot-update text is the same whether or not the update succeeded.
    case ProgressKind::pkSpotUpdate: return "Spot records updated.";
  }
  return "";
}

std::string StatusStateHint(ChildKind kind, int state) {
  switch (kind) {
    case ChildKind::ckAuditReport:
      if (state == 0) return "No audit file loaded.";
      if (state == 1) return "Audit file loaded - template settings unchanged.";
      // States 2 and 3 share one hint.
      if (state == 2 || state == 3) return "Audit file loaded - template settings CHANGED.";
      return "";
    case ChildKind::ckLogEditor:
      if (state == 0) return "No log loaded.";
      if (state == 1) return "Log is not modified.";
      if (state == 2) return "Log has been modified.";
      return "";
    case ChildKind::ckValidation:
      if (state == 1) return "No validation errors.";
      if (state == 2) return "There are validation errors.";
      return "";
    case ChildKind::ckReconcile:
      if (state == 1) return "No reconcile errors.";
      if (state == 2) return "There are reconcile errors.";
      return "";
    case ChildKind::ckMultiDayAudit:
      if (state == 0) return "No audit files are loaded.";
      if (state == 1) return "Multiple audit files loaded.";
      return "";
    case ChildKind::ckNone:
      break;
  }
  return "";
}

std::string StatusPanelHint(ChildKind kind, int panel) {
  // Panel 2 gets the first text and any other panel number the second; SetMainStatus asks for
  // panels 2 and 3.
  const bool two = panel == 2;
  switch (kind) {
    case ChildKind::ckAuditReport:
    case ChildKind::ckMultiDayAudit:
      return two ? "Count of records in the audit file." : "Count of displayed audit records.";
    case ChildKind::ckLogEditor:
      return two ? "Count of elements in the log." : "Count of carts in the inventory.";
    case ChildKind::ckValidation:
      return two ? "Count of validation errors." : "Displayed validation errors.";
    case ChildKind::ckReconcile:
      return two ? "Count of reconcile records." : "Displayed reconcile errors.";
    case ChildKind::ckNone:
      break;
  }
  return "";
}

// ---------------------------------------------------------------- creation

MainWindow::MainWindow(const Options& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  // frmMDIMain is set before FormCreate, so code run during creation can already reach this window
  // through it.
  InitShellResources();
  frmMDIMain = this;
  splash_ = options.Splash;
  // Monitors given in the options take the place of the live screen list.
  monitors_ = options.Monitors ? *options.Monitors : SystemMonitors();
  FormCreate();
}

MainWindow::~MainWindow() {
  // Child windows go first, while the shared lists and the writer still exist.
  for (ChildWindow* child : Children()) child->SaveChildSettings();
  // Deleting the MDI area destroys every child window here, before the shared lists they may use
  // are freed.
  delete mdiArea_;
  mdiArea_ = nullptr;
  if (splash_) delete splash_.data();
  FreeSharedLists();
  // The writer is stopped only if FormCreate started it.
  if (writerStarted_) StopLogThread();
  if (frmMDIMain == this) frmMDIMain = nullptr;
}

void MainWindow::FormCreate() {
  // 1. Design position, status bar, help.
  setObjectName("frmMDIMain");
  setWindowTitle(kAppTitle);
  setWindowIcon(QIcon(":/tolvane/org.tolvane.Tolvane.svg"));
  resize(1024, 700);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("dxTabbedMDIMgr");
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setTabsClosable(true);
  mdiArea_->setTabsMovable(true);
  mdiArea_->setDocumentMode(true);
  setCentralWidget(mdiArea_);
  // Each activation change reaches UpdateMainToolbar through ChildActivated.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::ChildActivated);
  // Actions must exist first: the menus and the toolbar look them up by name, and Action() returns
  // null for a name not yet made.
  CreateActions();
  CreateMenus();
  CreateToolbar();
  CreateStatusBar();

  // 2. Settings accessor; extended logging off until decided below.
  Ini.SetFileName(SettingsFileName());
  ExtendedLogging = false;

  // 3. Tabbed presentation.
  SetTabbed(ReadBool(Ini, keys::TabbedMDI));

  // 4. "/DEBUG" (any case) or "--debug".
  std::vector<std::string> args;
  for (const QString& a : options_.Arguments) args.push_back(FromQ(a));
  // ApplyDebugArgument is given the UTF-8 forms of the raw arguments; the same list is logged
  // below.
  ApplyDebugArgument(args);

  // 5. The diagnostic writer.
  StartLogThread(ReadInt(Ini, keys::EventLogMaxSize));
  // Lets the destructor stop the writer only when it was started.
  writerStarted_ = true;

  // 6. Start entries.
  WriteLogEntry(AppName, "Tolvane starting. Build: " + VersionForLog(), 0);
  WriteLogEntry(AppName, "User: " + UserName() + " Machine: " + MachineName(), 0);
  std::string commandLine;
  // The arguments are joined with single spaces for the log entry.
  for (const std::string& a : args) commandLine += (commandLine.empty() ? "" : " ") + a;
  WriteLogEntry(AppName, "Command-line: " + commandLine, 0);
  WriteLogEntry(AppName, SettingsFileEntry(), 0);

  // 7. Detail level from the settings file.
  ApplyStoredDetailLevel(Ini);

  // 8. Crash reporter and tool chain; "DX:" names the window toolkit.
  WriteLogEntry(AppName, CrashReporterStatusText(), 0);
  WriteLogEntry(AppName,
                std::string("Compiler: ") + CompilerName() + " DX: Qt Widgets " + qVersion(), 0);

  // 9. Templates, switcher panel flag, toolbar without children.
  if (AppShellHooks().LoadTemplates) AppShellHooks().LoadTemplates(DataFolder());
  StsPanelVisible = ReadBool(Ini, keys::StsPanel);
  // No child exists yet, so this hides the per-window commands and leaves only the window's own
  // menus on the bar.
  UpdateMainToolbar();

  // 10. Default station; status bar for no window.
  ReadDefaultStation(SettingsFileName());
  // State -1 clears the indicator, and the empty texts blank panels 0, 2 and 3.
  SetMainStatus(ChildKind::ckNone, -1, "", "", "");

  // 12. Cart categories, sorted by name.
  CategoryList = std::make_unique<CartCategoryList>();
  // 13. Stations.
  Stations = std::make_unique<StationList>();
  // Fills both lists from the settings file.
  ReloadSharedLists();
}

// Called at creation and after Preferences. It creates either list if missing, then loads it. Load
// failures are only logged, never shown to the user.
void MainWindow::ReloadSharedLists() {
  const std::string file = SettingsFileName();
  std::string msg;
  if (!CategoryList) CategoryList = std::make_unique<CartCategoryList>();
  if (!LoadCategoryInfo(file, kCartMasksSection, false, msg)) WriteLogEntry(AppName, msg, 0);
  // Sorting is done only when categories were loaded.
  if (CategoryList->Count() > 0) CategoryList->SortByName();
  if (!Stations) Stations = std::make_unique<StationList>();
  if (!LoadStationsInfo(file, kStationsSection, false, msg)) WriteLogEntry(AppName, msg, 0);
}

void MainWindow::FreeSharedLists() {
  CategoryList.reset();
  // The templates are freed between the category list and the station list.
  if (AppShellHooks().FreeTemplates) AppShellHooks().FreeTemplates();
  Stations.reset();
}

QAction* MainWindow::NewAction(const std::string& name, const QString& text, const QString& hint,
                                const QString& iconName) {
  auto* a = new QAction(text, this);
  a->setObjectName(Q(name));
  if (!hint.isEmpty()) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  }
  // Icons come from the application's resources, under /tolvane/icons/.
  if (!iconName.isEmpty()) a->setIcon(QIcon(":/tolvane/icons/" + iconName + ".svg"));
  // The map is keyed by name, so a second action of the same name replaces the first in lookups.
  actions_[name] = a;
  // Its shortcut answers whichever menus the bar shows.
  addAction(a);
  return a;
}

QAction* MainWindow::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::CreateActions() {
  // The help topic is kept as the dynamic property "helpContext", next to the What's This text.
  auto help = [](QAction* a, int topic, const QString& what) {
    a->setProperty("helpContext", topic);
    a->setWhatsThis(what);
  };
  QAction* a;
  a = NewAction("ActionOpenLog", "Open Log", "Open a log (new window)", "open-log");
  help(a, 19031, "Opens a station log in a new log editor window.");
  connect(a, &QAction::triggered, this, [this] {
    // NewLogWindow makes the new window the active one, so ActiveChild is that window here.
    if (NewLogWindow("Log: ")) ActiveChild()->ActionOpen();
  });
  a = NewAction("ActionNewLog", "New Log", "Create a new log (new window)", "new-log");
  help(a, 19032, "Creates a new, empty station log in a new log editor window.");
  connect(a, &QAction::triggered, this, [this] {
    if (NewLogWindow("Log: ")) ActiveChild()->ActionNewLog();
  });
  a = NewAction("ActionOpenTemplate", "Open a Log Template", "Open a log template (new window)", "");
  connect(a, &QAction::triggered, this, [this] {
    if (NewLogWindow("Template: ")) ActiveChild()->ActionOpenTemplate();
  });
  a = NewAction("ActionValidateNew", "Validate Log", "Validate a log (new window)", "validate");
  help(a, 19033, "Checks a station log against its inventory in a new validation window.");
  connect(a, &QAction::triggered, this, [this] {
    // Stations are checked before a window is made, so no empty window is left behind when none
    // are configured.
    if (!CheckStations()) return;
    if (NewValidateWindow()) ActiveChild()->ActionOpen();
  });
  a = NewAction("ActionNewAudit", "New Audit Report", "New Audit Report (new window)", "audit");
  help(a, 16030, "Opens an audit file of a station and day in a new audit report window.");
  connect(a, &QAction::triggered, this, [this] { NewAuditWindow(); });
  a = NewAction("ActionNewMultiDay", "New Multi-Day Audit Report",
                "New Multi-Day Audit Report (new window)", "multiday");
  help(a, 16066, "Builds one audit report over a range of days in a new window.");
  connect(a, &QAction::triggered, this, [this] { NewMultiDayWindow(); });
  a = NewAction("ActionReconcileNew", "Reconcile a Log", "Reconcile a log (new window)",
                "reconcile");
  help(a, 21096, "Compares a day's log with the same day's audit in a new reconcile window.");
  connect(a, &QAction::triggered, this, [this] {
    if (!CheckStations()) return;
    if (NewReconcileWindow()) ActiveChild()->ActionOpen();
  });
  a = NewAction("ActionCloseWindow", "C&lose Window", "Close the active window", "");
  connect(a, &QAction::triggered, this, [this] { mdiArea_->closeActiveSubWindow(); });
  a = NewAction("ActionExit", "E&xit", "Close the program", "");
  a->setShortcut(QKeySequence("Ctrl+X"));
  // WindowShortcut: Ctrl+X answers anywhere in this window, child windows included.
  a->setShortcutContext(Qt::WindowShortcut);
  connect(a, &QAction::triggered, this, &QWidget::close);

  a = NewAction("ActionPreferences", "Preferences", "Edit the preferences", "");
  connect(a, &QAction::triggered, this, &MainWindow::DoPrefs);

  a = NewAction("ActionShowToolbar", "Show Toolbar", "", "");
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, [this](bool on) { SetToolbarVisible(on); });
  a = NewAction("ActionTabbed", "Tabbed Windows", "Show the windows as tabs", "");
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, [this](bool on) { SetTabbed(on); });

  a = NewAction("ActionCascade", "&Cascade", "", "");
  connect(a, &QAction::triggered, this, [this] { mdiArea_->cascadeSubWindows(); });
  a = NewAction("ActionArrange", "&Arrange", "Line up the minimized windows", "");
  // Lines up minimized windows left to right along the viewport's bottom edge. Two minimized
  // windows 160 wide in a 600-high viewport go to x 0 and 160, each at y 600 minus its own height.
  connect(a, &QAction::triggered, this, [this] {
    int x = 0;
    const int y = mdiArea_->viewport()->height();
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
      if (!w->isMinimized()) continue;
      w->move(x, y - w->height());
      x += w->width();
    }
  });
  a = NewAction("ActionMinimizeAll", "&Minimize All", "", "");
  connect(a, &QAction::triggered, this, [this] {
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) w->showMinimized();
  });
  // Splits the viewport into equal strips, one per window that is not minimized. Three windows in
  // a 900-high viewport get 300 each, at y 0, 300 and 600; pixels left over by the integer
  // division stay unused.
  auto tile = [this](bool horizontally) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
      if (!w->isMinimized()) list.push_back(w);
    }
    if (list.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      // Brings a maximized or minimized window back to normal so it takes the geometry set next.
      list[i]->showNormal();
      if (horizontally) {
        const int h = area.height() / n;
        list[i]->setGeometry(0, i * h, area.width(), h);
      } else {
        const int w = area.width() / n;
        list[i]->setGeometry(i * w, 0, w, area.height());
      }
    }
  };
  a = NewAction("ActionTileHorizontally", "Tile &Horizontally", "", "");
  connect(a, &QAction::triggered, this, [tile] { tile(true); });
  a = NewAction("ActionTileVertically", "&Tile Vertically", "", "");
  connect(a, &QAction::triggered, this, [tile] { tile(false); });

  a = NewAction("ActionHelpContents", "&Contents", "Help", "help");
  a->setShortcut(QKeySequence(Qt::Key_F1));
  help(a, 0, "Opens the help.");
  connect(a, &QAction::triggered, this, [this] { ShowHelp(0); });
  a = NewAction("ActionWhatsNew", "What's New", "", "");
  connect(a, &QAction::triggered, this, [this] { ShowHelp(21002); });
  a = NewAction("ActionExtendedLogging", "Extended Event Logging", "", "");
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, &MainWindow::mnuDebugModeClick);
  a = NewAction("ActionViewEventLog", "View Application Event Log", "", "");
  connect(a, &QAction::triggered, this, &MainWindow::ViewEventLog);
  a = NewAction("ActionTroubleShootingHelp", "TroubleShooting Help", "", "");
  connect(a, &QAction::triggered, this, [this] { ShowHelp(21049); });
  a = NewAction("ActionResetDisplay", "Reset Display Defaults", "", "");
  connect(a, &QAction::triggered, this, &MainWindow::ResetDisplayDefaults);
  a = NewAction("ActionAbout", "About", "", "");
  connect(a, &QAction::triggered, this, &MainWindow::mnuAboutClick);

  // Commands on the active child window.
  a = NewAction("ActionOpenLogorAdt", "Open", "", "open");
  help(a, 19101, "Runs the open command of the active window.");
  connect(a, &QAction::triggered, this, [this] {
    ChildWindow* c = ActiveChild();
    if (!c) return;
    // Validation and reconcile windows need configured stations before they can open anything.
    if ((c->Kind() == ChildKind::ckValidation || c->Kind() == ChildKind::ckReconcile) &&
        !CheckStations()) {
      return;
    }
    c->ActionOpen();
  });
  a = NewAction("ActionValidateLog", "Validate Log", "Validate Current Log", "validate-current");
  help(a, 19098, "Validates the log of the active log editor.");
  connect(a, &QAction::triggered, this, [this] {
    if (ChildWindow* c = ActiveChild()) c->ActionValidate();
  });
  a = NewAction("ActionPrintLogOrAudit", "Print", "", "print");
  help(a, 19099, "Prints the active window's log or report.");
  connect(a, &QAction::triggered, this, [this] {
    ChildWindow* c = ActiveChild();
    if (!c) return;
    // What's This mode is left first, so the print dialogs do not open with the pointer still in
    // that mode.
    QWhatsThis::leaveWhatsThisMode();
    c->ActionPrint();
  });
  a = NewAction("ActionSaveLogOrAdt", "Save", "", "save");
  help(a, 19100, "Saves the active window's log or report.");
  connect(a, &QAction::triggered, this, [this] {
    if (ChildWindow* c = ActiveChild()) c->ActionSave();
  });
  a = NewAction("ActionSaveTemplate", "Save Settings as Template",
                "Save current settings as a template", "template");
  help(a, 16031, "Saves the audit report's filters as a named template.");
  connect(a, &QAction::triggered, this, [this] {
    // Only audit report windows have templates to save.
    if (ChildWindow* c = ActiveChild(); c && c->Kind() == ChildKind::ckAuditReport) {
      c->ActionSaveTemplate();
    }
  });
  // Qt's ready-made What's This action is not made by NewAction, so it is added to the map and to
  // the window by hand.
  QAction* whats = QWhatsThis::createAction(this);
  whats->setObjectName("HelpWhatsThis");
  whats->setIcon(QIcon(":/tolvane/icons/whatsthis.svg"));
  help(whats, 21121, "Click this button, then click any control to see what it does.");
  actions_["HelpWhatsThis"] = whats;
  addAction(whats);
}

void MainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  for (const char* n : {"ActionOpenLog", "ActionNewLog", "ActionOpenTemplate", "ActionValidateNew",
                        "ActionNewAudit", "ActionNewMultiDay", "ActionReconcileNew"}) {
    file->addAction(Action(n));
  }
  file->addSeparator()->setObjectName("sepCloseWindow");
  file->addAction(Action("ActionCloseWindow"));
  file->addSeparator();
  file->addAction(Action("ActionExit"));

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  edit->addAction(Action("ActionPreferences"));

  QMenu* view = menuBar()->addMenu("&View");
  view->addAction(Action("ActionShowToolbar"));
  view->addAction(Action("ActionTabbed"));
  // The check marks are brought up to date each time the menu opens.
  connect(view, &QMenu::aboutToShow, this, &MainWindow::SyncMenuChecks);

  windowsMenu_ = menuBar()->addMenu("&Windows");
  connect(windowsMenu_, &QMenu::aboutToShow, this, [this] {
    // Rebuilt on every opening: the arrangement commands, then one numbered, checkable item per
    // subwindow, with the current one checked. Each item activates the subwindow it captured.
    windowsMenu_->clear();
    for (const char* n : {"ActionCascade", "ActionArrange", "ActionMinimizeAll",
                          "ActionTileHorizontally", "ActionTileVertically"}) {
      windowsMenu_->addAction(Action(n));
    }
    const QList<QMdiSubWindow*> list = mdiArea_->subWindowList();
    if (!list.isEmpty()) windowsMenu_->addSeparator();
    int i = 1;
    for (QMdiSubWindow* w : list) {
      QAction* item = windowsMenu_->addAction(QString("&%1 %2").arg(i++).arg(w->windowTitle()));
      item->setCheckable(true);
      item->setChecked(w == mdiArea_->currentSubWindow());
      connect(item, &QAction::triggered, this, [this, w] { mdiArea_->setActiveSubWindow(w); });
    }
  });
  // The menu shows its items before it was opened once (keyboard access).
  emit windowsMenu_->aboutToShow();

  QMenu* helpMenu = menuBar()->addMenu("&Help");
  helpMenu->addAction(Action("ActionHelpContents"));
  helpMenu->addAction(Action("ActionWhatsNew"));
  helpMenu->addSeparator();
  helpMenu->addAction(Action("ActionExtendedLogging"));
  QMenu* trouble = helpMenu->addMenu("TroubleShooting");
  trouble->addAction(Action("ActionViewEventLog"));
  trouble->addAction(Action("ActionTroubleShootingHelp"));
  helpMenu->addSeparator();
  helpMenu->addAction(Action("ActionResetDisplay"));
  helpMenu->addSeparator();
  helpMenu->addAction(Action("ActionAbout"));
  connect(helpMenu, &QMenu::aboutToShow, this, &MainWindow::SyncMenuChecks);
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::SyncMenuChecks);
  // A snapshot of the window's own top-level menus; MergeChildMenus always starts from it.
  ownMenus_ = menuBar()->actions();
}

void MainWindow::SyncMenuChecks() {
  // The check follows the toolbar's real hidden state rather than the last click.
  Action("ActionShowToolbar")->setChecked(abcTBMain_ && !abcTBMain_->isHidden());
  Action("ActionTabbed")->setChecked(mdiArea_->viewMode() == QMdiArea::TabbedView);
  Action("ActionExtendedLogging")->setChecked(ExtendedLogging);
  // Preferences is enabled only when the preferences hook is set.
  Action("ActionPreferences")->setEnabled(static_cast<bool>(AppShellHooks().RunPreferences));
  Action("ActionViewEventLog")->setVisible(static_cast<bool>(AppShellHooks().ViewFile));
}

namespace {
// A menu's name without its mnemonic marks, for matching menus by name.
QString MenuName(const QAction* a) { return a->text().remove('&').toLower(); }
}  // namespace

// The child's menus replace own menus of the same name, ignoring & and case. A menu with no
// namesake is inserted after the last menu placed. With own menus File, Edit, View, Windows, Help
// and child menus Edit, Report, the result is File, Edit (child), Report, View, Windows, Help. A
// namesake-less menu that comes first goes to position 0.
void MainWindow::MergeChildMenus() {
  QList<QAction*> merged = ownMenus_;
  std::vector<bool> fromChild(static_cast<std::size_t>(merged.size()), false);
  if (ChildWindow* child = ActiveChild()) {
    qsizetype next = 0;  // where a menu without a namesake goes
    for (QMenu* menu : child->Menus()) {
      QAction* a = menu->menuAction();
      qsizetype at = -1;
      for (qsizetype i = 0; i < merged.size(); ++i) {
        // fromChild keeps a second child menu of the same name from replacing the first one's
        // slot; such a menu is inserted instead.
        if (!fromChild[static_cast<std::size_t>(i)] && MenuName(merged[i]) == MenuName(a)) {
          at = i;
          break;
        }
      }
      if (at >= 0) {
        merged[at] = a;
        fromChild[static_cast<std::size_t>(at)] = true;
        next = at + 1;
      } else {
        merged.insert(next, a);
        fromChild.insert(fromChild.begin() + next, true);
        ++next;
      }
    }
  }
  QMenuBar* bar = menuBar();
  // When the bar already shows exactly these menus it is left untouched.
  if (bar->actions() == merged) return;
  // Every menu is removed and the merged list re-added, so the order on the bar matches the merged
  // list.
  for (QAction* a : bar->actions()) bar->removeAction(a);
  bar->addActions(merged);
}

void MainWindow::CreateToolbar() {
  abcTBMain_ = addToolBar("Tolvane Toolbar");
  abcTBMain_->setObjectName("abcTBMain");
  abcTBMain_->setIconSize(QSize(24, 24));
  abcTBMain_->setWhatsThis("The toolbar: new windows on the left, commands of the active window "
                           "on the right.");
  for (const char* n : {"ActionOpenLog", "ActionNewLog", "ActionValidateNew", "ActionNewAudit",
                        "ActionNewMultiDay", "ActionReconcileNew"}) {
    abcTBMain_->addAction(Action(n));
  }
  // Kept so the separator can be hidden with the per-window commands when no child is active.
  tbSeparator1_ = abcTBMain_->addSeparator();
  for (const char* n : {"ActionOpenLogorAdt", "ActionValidateLog", "ActionPrintLogOrAudit",
                        "ActionSaveLogOrAdt", "ActionSaveTemplate", "HelpWhatsThis",
                        "ActionHelpContents"}) {
    abcTBMain_->addAction(Action(n));
  }
}

void MainWindow::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("dxStatusBarMain");
  bar->setToolTip("System status information");
  bar->setWhatsThis("The status bar: the state of the active window and its counts.");
  bar->setProperty("helpContext", 19040);
  bar->setSizeGripEnabled(true);
  // Panel 0 has no fixed width and stretches (factor 1); the others are fixed in pixels. Panel 5
  // is drawn without a frame.
  const int widths[6] = {0, 15, 130, 130, 90, 5};
  panelHints_.assign(6, "");
  panelHints_[0] = "Status Information";
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString("pnl%1").arg(i));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    if (widths[i] > 0) label->setFixedWidth(widths[i]);
    label->setToolTip(Q(panelHints_[i]));
    // The filter on each panel lets eventFilter pass that panel's hint to the status bar.
    label->installEventFilter(this);
    if (i == 1) label->setAlignment(Qt::AlignCenter);
    if (i == 4) {
      label->setAlignment(Qt::AlignCenter);
      // Rich text lets panel 4 colour each lock word on its own.
      label->setTextFormat(Qt::RichText);
    }
    if (i == 5) label->setFrameShape(QFrame::NoFrame);
    bar->addPermanentWidget(label, i == 0 ? 1 : 0);
    // panels_ is indexed by panel number; SetMainStatus, ShowKeyboardLocks and StatusPanel rely on
    // that.
    panels_.push_back(label);
  }
  // The progress bar lives inside panel 0 and covers it while in use.
  auto* layout = new QHBoxLayout(panels_[0]);
  layout->setContentsMargins(1, 1, 1, 1);
  cxProgBar01_ = new QProgressBar(panels_[0]);
  cxProgBar01_->setObjectName("cxProgBar01");
  cxProgBar01_->setRange(0, 100);
  cxProgBar01_->setTextVisible(true);
  cxProgBar01_->hide();
  layout->addWidget(cxProgBar01_);

  // The keyboard-state panel follows the lock keys while the program runs,
  // where the display reports them.
  const KeyboardLocks locks = ReadKeyboardLocks();
  ShowKeyboardLocks(locks);
  // The poll timer is only started when the display reports the locks. Otherwise the panel stays
  // blank, with a hint saying why.
  if (locks.Known) {
    auto* keys = new QTimer(this);
    keys->setObjectName("tmrKeyboardState");
    connect(keys, &QTimer::timeout, this, [this] { ShowKeyboardLocks(ReadKeyboardLocks()); });
    keys->start(kKeyboardPollMs);
  }
}

void MainWindow::ShowKeyboardLocks(const KeyboardLocks& locks) {
  const QString text = KeyboardPanelText(locks, panels_[4]->palette());
  // The text is set only when it changes, so each poll does not force a repaint.
  if (panels_[4]->text() != text) panels_[4]->setText(text);
  panelHints_[4] = FromQ(KeyboardPanelHint(locks));
  panels_[4]->setToolTip(Q(panelHints_[4]));
}

QLabel* MainWindow::StatusPanel(int index) const {
  // An out-of-range index gives null.
  return index >= 0 && index < static_cast<int>(panels_.size()) ? panels_[index] : nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The hint of the panel under the pointer becomes the bar's hint.
  if (event->type() == QEvent::Enter) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
      if (watched == panels_[i]) statusBar()->setToolTip(Q(panelHints_[i]));
    }
  }
  // The filter never consumes an event; every event goes on to the base class.
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- showing

void MainWindow::showEvent(QShowEvent* event) {
  // shown_ limits FormShow to the first show; later shows, such as restoring from minimized, skip
  // it.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QMainWindow::showEvent(event);
}

void MainWindow::FormShow() {
  // 1. Placement.
  RestoreMainPlacement();
  // 3. Toolbar.
  SetToolbarVisible(ReadBool(Ini, keys::ShowToolBar));
  // 5. Older cart masks.
  ConvertOldMasks();
  // 6. The rest runs once the window is on screen and idle.
  if (!deferredPosted_) {
    deferredPosted_ = true;
    // Posted with low priority, so pending events such as painting the newly shown window are
    // handled first. event() dispatches it, and deferredPosted_ keeps it from being posted twice.
    QCoreApplication::postEvent(this, new QEvent(WM_DEFERRED_START), Qt::LowEventPriority);
  }
}

void MainWindow::RestoreMainPlacement() {
  IniFile ini(SettingsFileName());
  MainPlacement current;
  const QRect g = geometry();
  current.Rect = ScreenRect{g.left(), g.top(), g.width(), g.height()};
  // The namespace qualifier selects the free function that computes the placement, not this member
  // of the same name.
  const MainPlacement p = tolvane::RestoreMainPlacement(ini, monitors_, current);
  setGeometry(p.Rect.Left, p.Rect.Top, p.Rect.Width, p.Rect.Height);
  if (p.State == WindowState::wsMaximized) {
    // Maximized is added after the geometry is set, so the restored rectangle stays as the normal
    // geometry.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void MainWindow::ConvertOldMasks() {
  const std::string file = SettingsFileName();
  if (!OldMasksExist(file)) return;
  BusyWindow busy(this);
  busy.SetBusyText(kOldMasksBusyTitle, kOldMasksBusyText);
  // The splash is hidden so it cannot cover the question or the busy window.
  if (splash_) splash_->hide();
  // With no categories loaded, the masks are converted without asking; otherwise the user must
  // answer Yes.
  bool convert = CategoryList && CategoryList->Count() == 0;
  if (!convert) convert = MessageBox(kOldMasksQuestion, mtConfirmation, mbYesNo) == mrYes;
  if (!convert) return;
  busy.show();
  QCoreApplication::processEvents();
  // The pause keeps the busy window on screen long enough to be seen.
  WaitMs(kOldMasksPauseMs);
  std::string msg;
  if (!ConvertCartMasks(file, msg)) {
    busy.hide();
    MessageBox(msg, mtWarning, mbOKOnly);
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == WM_DEFERRED_START) {
    RunDeferredStart();
    return true;
  }
  return QMainWindow::event(event);
}

void MainWindow::RunDeferredStart() {
  // deferredDone_ makes a repeated deferred event do nothing.
  if (deferredDone_) return;
  deferredDone_ = true;
  QCoreApplication::processEvents();
  if (splash_) {
    WaitMs(options_.SplashHoldMs);
    // splash_ is tested again because events handled during WaitMs may have removed the splash.
    if (splash_) {
      splash_->hide();
      QCoreApplication::processEvents();
      delete splash_.data();
    }
  }
  const std::string file = SettingsFileName();
  if (OldStationInfoExists(file)) {
    BusyWindow busy(this);
    busy.SetBusyText(kOldMasksBusyTitle, kOldMasksBusyText);
    busy.show();
    QCoreApplication::processEvents();
    WaitMs(500);
    std::string msg;
    const bool ok = ConvertStationsInfo01(file, msg, true);
    busy.hide();
    if (!ok) MessageBox(msg, mtWarning, mbOKOnly);
  }
  OpenFiles(options_.Files);
  // DeferredStartFinished is emitted only after the command-line files have been handled.
  emit DeferredStartFinished();
}

void MainWindow::OpenFiles(const QStringList& files) {
  for (const QString& f : files) {
    const std::string path = FromQ(f);
    WriteLogEntry(AppName, "Command-line file: " + path, 0);
    // A missing file is reported and skipped; the remaining files are still processed.
    if (!FileExists(path)) {
      MessageBox("The file " + path + " does not exist.", mtInformation, mbOKOnly);
      continue;
    }
    // The opener is chosen from the path; an empty one means no handler exists for that kind of
    // file.
    FileOpener open = FileOpenerFor(path);
    if (!open) {
      MessageBox("Unable to open " + path + ": the program does not open files of this kind.",
                 mtInformation, mbOKOnly);
      continue;
    }
    open(path);
  }
}

// ---------------------------------------------------------------- closing

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every child window may refuse (a log editor with unsaved changes).
  for (ChildWindow* child : Children()) {
    // The first refusal stops the loop and ignoring the event keeps the program open. The windows
    // asked before it have already agreed.
    if (!child->CloseQuery()) {
      event->ignore();
      return;
    }
  }
  // From here on, activation changes during teardown skip toolbar updates and menu merging.
  closing_ = true;
  for (ChildWindow* child : Children()) child->SaveChildSettings();
  if (SaveDisplaySettings) SaveMainSettings();
  QWhatsThis::leaveWhatsThisMode();
  event->accept();
}

void MainWindow::SaveMainPlacement() {
  IniFile ini(SettingsFileName());
  // A maximized or minimized window stores its normal geometry, so the next start restores a
  // usable size; the state is saved separately.
  const QRect n = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  std::string error;
  // The namespace qualifier selects the free function that writes the placement, not this member.
  if (!tolvane::SaveMainPlacement(ini, monitors_,
                                   ScreenRect{n.left(), n.top(), n.width(), n.height()},
                                   WidgetWindowState(this), error)) {
    WriteLogEntry(AppName, "Unable to save the window placement: " + error, 0);
  }
}

void MainWindow::SaveMainSettings() {
  SaveMainPlacement();
  // isHidden reports the toolbar's own setting even while the main window itself is not visible,
  // where isVisible would read false.
  WriteBool(Ini, keys::ShowToolBar, !abcTBMain_->isHidden());
  WriteBool(Ini, keys::TabbedMDI, mdiArea_->viewMode() == QMdiArea::TabbedView);
  WriteBool(Ini, keys::StsPanel, StsPanelVisible);
  if (AppShellHooks().SaveToolWindows) AppShellHooks().SaveToolWindows(Ini);
}

// ---------------------------------------------------------------- services

void MainWindow::UpdateMainToolbar() {
  ChildWindow* child = ActiveChild();
  const ChildKind kind = child ? child->Kind() : ChildKind::ckNone;
  // Menus are merged before visibility is set, so the bar matches the new active child.
  MergeChildMenus();
  if (AppShellHooks().ChildKindActivated) AppShellHooks().ChildKindActivated(kind);

  // New-window commands: shown only for the kinds of window that exist.
  Action("ActionOpenLog")->setVisible(ChildKindAvailable(ChildKind::ckLogEditor));
  Action("ActionNewLog")->setVisible(ChildKindAvailable(ChildKind::ckLogEditor));
  Action("ActionOpenTemplate")->setVisible(ChildKindAvailable(ChildKind::ckLogEditor));
  Action("ActionValidateNew")->setVisible(ChildKindAvailable(ChildKind::ckValidation));
  Action("ActionNewAudit")->setVisible(ChildKindAvailable(ChildKind::ckAuditReport));
  Action("ActionNewMultiDay")->setVisible(ChildKindAvailable(ChildKind::ckMultiDayAudit));
  Action("ActionReconcileNew")->setVisible(ChildKindAvailable(ChildKind::ckReconcile));
  Action("ActionPreferences")->setVisible(true);
  Action("ActionViewEventLog")->setVisible(static_cast<bool>(AppShellHooks().ViewFile));

  QAction* open = Action("ActionOpenLogorAdt");
  QAction* validate = Action("ActionValidateLog");
  QAction* print = Action("ActionPrintLogOrAudit");
  QAction* save = Action("ActionSaveLogOrAdt");
  QAction* tmplt = Action("ActionSaveTemplate");
  // True when any child window is active.
  const bool any = kind != ChildKind::ckNone;
  tbSeparator1_->setVisible(any);
  Action("HelpWhatsThis")->setVisible(any);
  open->setVisible(any);
  print->setVisible(any);
  save->setVisible(any);
  validate->setVisible(kind == ChildKind::ckLogEditor);
  tmplt->setVisible(kind == ChildKind::ckAuditReport);
  auto hints = [](QAction* a, const char* hint) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  };
  switch (kind) {
    case ChildKind::ckAuditReport:
      hints(open, "Open an Audit File");
      hints(print, "Print Complete Audit Report");
      hints(save, "Save Audit Report to File");
      hints(tmplt, "Save current settings as a template");
      break;
    case ChildKind::ckMultiDayAudit:
      hints(open, "Generate a Multi-Day Report");
      hints(print, "Print Multi-Day Audit Report");
      hints(save, "Save Multi-Day Audit Report to File");
      break;
    case ChildKind::ckLogEditor:
      hints(open, "Open a Log File (current window)");
      hints(validate, "Validate Current Log");
      hints(print, "Print Log");
      hints(save, "Save Log");
      break;
    case ChildKind::ckValidation:
      hints(open, "Validate Log (current window)");
      hints(print, "Print Validation Report");
      hints(save, "Save Validation Report");
      break;
    case ChildKind::ckReconcile:
      hints(open, "Reconcile Log (current window)");
      hints(print, "Print Reconcile Report");
      hints(save, "Save Reconcile Report");
      break;
    case ChildKind::ckNone:
      break;
  }
  Action("ActionCloseWindow")->setEnabled(any);

  // The caption follows the active tab.
  if (child && mdiArea_->viewMode() == QMdiArea::TabbedView) {
    // In tabbed view the caption gains the active tab's title, for example "<app title> - Log:
    // day.log".
    setWindowTitle(QString(kAppTitle) + " - " + child->windowTitle());
  } else {
    setWindowTitle(kAppTitle);
  }
  // Each child disables what it cannot do now when it refreshes.
  open->setEnabled(true);
  print->setEnabled(true);
  save->setEnabled(true);
  validate->setEnabled(true);
  // The active child refreshes the status panels itself. With no child the panels are cleared,
  // except while closing.
  if (child) {
    child->RefreshStatus();
  } else if (!closing_) {
    SetMainStatus(ChildKind::ckNone, -1, "", "", "");
  }
}

void MainWindow::SetMainStatus(ChildKind kind, int state, const std::string& text2,
                                 const std::string& text3, const std::string& text0) {
  panels_[0]->setText(Q(text0));
  // A negative state removes the indicator and shows an empty sunken panel; otherwise the state's
  // dot is drawn on a flat panel.
  if (state < 0) {
    panels_[1]->setPixmap(QPixmap());
    panels_[1]->setFrameShadow(QFrame::Sunken);
  } else {
    panels_[1]->setPixmap(StateImage(state));
    panels_[1]->setFrameShadow(QFrame::Plain);
  }
  panels_[2]->setText(Q(text2));
  panels_[3]->setText(Q(text3));
  panelHints_[1] = StatusStateHint(kind, state);
  panelHints_[2] = StatusPanelHint(kind, 2);
  panelHints_[3] = StatusPanelHint(kind, 3);
  // Only the hints of panels 1 to 3 change here; panels 0 and 4 keep theirs.
  for (int i = 1; i <= 3; ++i) panels_[i]->setToolTip(Q(panelHints_[i]));
}

void MainWindow::ProgressBegin(ProgressKind kind, int position) {
  panels_[0]->setText("");
  cxProgBar01_->setValue(std::clamp(position, 0, 100));
  cxProgBar01_->setToolTip(ProgressBeginText(kind));
  cxProgBar01_->show();
  // User input is excluded, so the bar repaints but clicks and keys are not handled in the middle
  // of the operation.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::ProgressStep(int position) {
  cxProgBar01_->setValue(std::clamp(position, 0, 100));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::ProgressEnd(ProgressKind kind, int position, bool success) {
  cxProgBar01_->setValue(std::clamp(position, 0, 100));
  cxProgBar01_->repaint();
  // The final value stays on screen for 200 ms before the bar hides and the end text appears in
  // panel 0.
  WaitMs(200);
  cxProgBar01_->hide();
  panels_[0]->setText(ProgressEndText(kind, success));
}

// The callback ignores its sender and extra arguments, and it captures this, so it must not
// outlive the window.
ProgressBeginEvent MainWindow::ProgressBeginEventFor(ProgressKind kind) {
  return [this, kind](const void*, int percent, bool, const std::string&) {
    ProgressBegin(kind, percent);
  };
}

ProgressEvent MainWindow::ProgressStepEvent() {
  return [this](const void*, int percent) { ProgressStep(percent); };
}

ProgressEndEvent MainWindow::ProgressEndEventFor(ProgressKind kind) {
  return [this, kind](const void*, int percent, bool success) {
    ProgressEnd(kind, percent, success);
  };
}

void MainWindow::ShowSourceLogProblems(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (MessageBox("Some items from the source log were not loaded.\r\nDo you want to see a "
                  "list?\r\n[" + std::to_string(lines.size()) + " items]",
                  mtWarning, mbYesNo) != mrYes) {
    return;
  }
  // QTemporaryFile replaces the XXXXXX with unique characters, giving a fresh file name for each
  // call.
  QTemporaryFile temp(QDir::tempPath() + "/tolvane_srclog_XXXXXX.txt");
  if (!temp.open()) {
    MessageBox("Unable to create a temp file for viewing.", mtInformation, mbOKOnly);
    return;
  }
  // A rule of 85 dashes frames the list below its dated heading line.
  const std::string rule(85, '-');
  std::string text = "Source Log Problem Records: " + FormatDateTime("c", Now()) + "\r\n" + rule +
                     "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  text += rule + "\r\n";
  temp.write(text.data(), static_cast<qint64>(text.size()));
  temp.flush();
  if (AppShellHooks().ViewFile) {
    AppShellHooks().ViewFile(this, temp.fileName().toStdString(), "Source Log Problems", false);
  }
}

void MainWindow::UpdateTemplates() {
  std::vector<ChildWindow*> list = Children();
  // Runs newest first, the reverse of creation order; kinds other than audit reports are skipped.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->Kind() != ChildKind::ckAuditReport) continue;
    WriteLogEntry("MDIUpdTplt", (*it)->WindowName() + " update template call.", 2);
    (*it)->UpdateTemplates();
  }
}

// ---------------------------------------------------------------- children

std::vector<ChildWindow*> MainWindow::Children() const {
  std::vector<ChildWindow*> list;
  if (!mdiArea_) return list;
  // Creation order makes the list oldest first. Subwindows whose widget is not a ChildWindow are
  // left out.
  for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* c = qobject_cast<ChildWindow*>(w->widget())) list.push_back(c);
  }
  return list;
}

ChildWindow* MainWindow::ActiveChild() const {
  if (!mdiArea_) return nullptr;
  QMdiSubWindow* w = mdiArea_->currentSubWindow();
  return w ? qobject_cast<ChildWindow*>(w->widget()) : nullptr;
}

bool MainWindow::AddChild(ChildWindow* child, const std::string& prefix) {
  if (!child) return false;
  // Checked before adding, so first is true only for a window opened into an empty area.
  const bool first = mdiArea_->subWindowList().isEmpty();
  QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
  // Closing the subwindow deletes it with its child, which fires the destroyed handler below.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  child->SetCaptionPrefix(prefix);
  connect(child, &QWidget::windowTitleChanged, this, [this] { UpdateMainToolbar(); });
  // A window that goes takes its menus with it; this window's own come back.
  connect(child, &QObject::destroyed, this, [this] {
    // A zero-delay timer defers the merge until deletion has finished, so the dying window's menus
    // are gone; it is skipped while closing.
    QTimer::singleShot(0, this, [this] {
      if (!closing_) MergeChildMenus();
    });
  });
  if (first) {
    WindowState state = WindowState::wsMaximized;
    const int stored = ReadInt(Ini, keys::ChildFormState);
    // A stored 1 means minimized and 2 maximized; anything else gives normal. Only the first
    // window takes the stored state, and later ones open normally.
    state = stored == 1   ? WindowState::wsMinimized
            : stored == 2 ? WindowState::wsMaximized
                          : WindowState::wsNormal;
    ApplyWindowState(sub, state);
  } else {
    sub->show();
  }
  mdiArea_->setActiveSubWindow(sub);
  // Events are processed so activation and layout settle before the toolbar update.
  QCoreApplication::processEvents();
  child->setProperty("helpContext", kNoHelpTopic);
  UpdateMainToolbar();
  return true;
}

namespace {
ChildWindow* MakeChild(ChildKind kind) {
  ChildFactory factory = ChildWindowFactory(kind);
  // Null when no factory is registered for the kind; AddChild then returns false.
  return factory ? factory() : nullptr;
}
}  // namespace

bool MainWindow::NewLogWindow(const std::string& prefix) {
  return AddChild(MakeChild(ChildKind::ckLogEditor), prefix);
}
bool MainWindow::NewValidateWindow() {
  return AddChild(MakeChild(ChildKind::ckValidation), "Validate: ");
}
bool MainWindow::NewReconcileWindow() {
  return AddChild(MakeChild(ChildKind::ckReconcile), "Reconcile: ");
}
bool MainWindow::NewAuditWindow() {
  if (!AddChild(MakeChild(ChildKind::ckAuditReport), "Rpt: ")) return false;
  ActiveChild()->ActionOpen();
  // The status is refreshed again after the open command, so it reflects what was loaded.
  if (ChildWindow* c = ActiveChild()) c->RefreshStatus();
  return true;
}
void MainWindow::NewMultiDayWindow() {
  if (!AddChild(MakeChild(ChildKind::ckMultiDayAudit), "Multi-Day Adt Rpt: ")) return;
  ActiveChild()->ActionOpen();
  if (ChildWindow* c = ActiveChild()) c->RefreshStatus();
}

void MainWindow::ChildActivated(QMdiSubWindow*) {
  if (!closing_) UpdateMainToolbar();
}

bool MainWindow::CheckStations() {
  // A null or empty station list counts as no stations configured.
  if (Stations && Stations->Count() > 0) return true;
  MessageBox(kNoStationsMsg, mtInformation, mbOKOnly);
  return false;
}

// ---------------------------------------------------------------- commands

void MainWindow::DoPrefs() {
  ShellHooks& hooks = AppShellHooks();
  if (!hooks.RunPreferences) return;
  IniFile ini(SettingsFileName());
  // The password steps run only while security is enabled in the settings.
  if (ReadBool(ini, keys::SecEnb)) {
    switch (PasswordState(ini)) {
      case PwdState::psLocked: {
        WriteLogEntry("DoPrefs", "Password dialog displayed.", 0);
        std::string typed;
        if (!hooks.AskPassword || !hooks.AskPassword(this, typed)) return;
        // A wrong password ends the command before the preferences open.
        if (!CheckPrefsPassword(ini, typed)) {
          MessageBox("Invalid Password", mtWarning, mbOKOnly);
          return;
        }
        break;
      }
      case PwdState::psMustSet:
        // Security is on but no password is stored: nothing locks the
        // preferences yet, so the user is asked to set one first.
        if (hooks.SetPassword) hooks.SetPassword(this);
        break;
      case PwdState::psOff:
        break;
    }
  }
  QWhatsThis::leaveWhatsThisMode();
  // saved is true when the preferences were stored. The shared lists are reloaded either way.
  const bool saved = hooks.RunPreferences(this);
  ReloadSharedLists();
  std::vector<ChildWindow*> list = Children();
  if (saved) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WriteLogEntry("MDIDoPrefs", "Preferences updated.", 2);
    ReadDefaultStation(SettingsFileName());
    // Newest child first. Every child gets UpdateConfiguration, but only audit, multi-day and log
    // editor windows are logged.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const ChildKind k = (*it)->Kind();
      if (k == ChildKind::ckAuditReport || k == ChildKind::ckMultiDayAudit ||
          k == ChildKind::ckLogEditor) {
        WriteLogEntry("MDIDoPrefs", (*it)->WindowName() + " update preferences call.", 2);
      }
      (*it)->UpdateConfiguration();
    }
    QApplication::restoreOverrideCursor();
  } else {
    // When nothing was saved, each child is only told the dialog closed.
    for (ChildWindow* c : list) c->PreferencesClosed();
  }
}

void MainWindow::ResetDisplayDefaults() {
  std::string error;
  if (!tolvane::ResetDisplayDefaults(SettingsFileName(), error)) {
    MessageBox("Unable to reset the display settings.\r\n" + error, mtError, mbOKOnly);
    return;
  }
  // The reset only takes effect at the next start of the program.
  MessageBox("Default display settings will be restored next time you start the application.",
              mtInformation, mbOKOnly);
}

void MainWindow::mnuAboutClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QWhatsThis::leaveWhatsThisMode();
  // The about window is given the number of open child windows.
  AboutWindow about(static_cast<int>(Children().size()), this);
  about.move(geometry().left() + 100, geometry().top() + 50);
  QApplication::restoreOverrideCursor();
  about.exec();
}

void MainWindow::ViewEventLog() {
  if (!AppShellHooks().ViewFile) return;
  AppShellHooks().ViewFile(this, JoinPath(DataFolder(), kLogFileStem), "", true);
}

void MainWindow::mnuDebugModeClick() {
  // The check mark is set from the state returned by the toggle, not from the action's own click.
  Action("ActionExtendedLogging")->setChecked(ToggleExtendedLogging());
}

void MainWindow::ShowHelp(int topic) { ShowHelpTopic(this, topic); }

void MainWindow::SetTabbed(bool tabbed) {
  mdiArea_->setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
  // Keeps the menu check in line when the view mode is set from code, such as at start-up.
  Action("ActionTabbed")->setChecked(tabbed);
  UpdateMainToolbar();
}

void MainWindow::SetToolbarVisible(bool visible) {
  abcTBMain_->setVisible(visible);
  // Keeps the menu check in line when the toolbar is shown or hidden from code.
  Action("ActionShowToolbar")->setChecked(visible);
}

}  // namespace tolvane
