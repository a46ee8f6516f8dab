// The program's main window: a multiple-document frame holding the log
// editor, validation, audit report, multi-day audit and reconcile windows,
// with the menus, toolbar, six-panel status bar and progress display that the
// child windows use. One exists while the program runs (frmMDIMain).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Progress.h"
#include "settings/IniFile.h"
#include "shell/MainPlacement.h"
#include "shell/ShellState.h"
#include "shell/ui/KeyboardLocks.h"
#include "shell/ui/ChildWindow.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPalette;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace tolvane {

// The computer's monitors as the placement rules see them.
MonitorList SystemMonitors();

class SplashWindow;

// The kinds of the progress display.
enum class ProgressKind { pkAuditLoad, pkValidation, pkReconcile, pkLogLoad, pkLogSave, pkSpotUpdate };
// Begin text (the bar's hint) and end texts of a kind.
const char* ProgressBeginText(ProgressKind kind);
const char* ProgressEndText(ProgressKind kind, bool success);

// Panel 1 hint of a status kind and state, and the hints of panels 2 and 3.
std::string StatusStateHint(ChildKind kind, int state);
std::string StatusPanelHint(ChildKind kind, int panel);

// What the preferences command and the log viewer need from the windows of
// the settings and diagnostics subsystems. Wired by the program's entry.
struct ShellHooks {
  // Asks for the preferences password; false when cancelled. `typed` gets the text.
  std::function<bool(QWidget* parent, std::string& typed)> AskPassword;
  // Asks the user to set a password (security on, none stored); false when cancelled.
  std::function<bool(QWidget* parent)> SetPassword;
  // Shows the preferences window modally; true when the preferences were saved.
  std::function<bool(QWidget* parent)> RunPreferences;
  // Shows a text file in the file viewer with a title (empty: "View Log: " +
  // file); `openAtEnd` puts the caret on the last line with backward search.
  std::function<void(QWidget* parent, const std::string& file, const std::string& title,
                     bool openAtEnd)>
      ViewFile;
  // The audit report templates the audit windows share: loaded from the data
  // folder at start, freed at the end, counted in the About window.
  std::function<void(const std::string& dataFolder)> LoadTemplates;
  std::function<void()> FreeTemplates;
  std::function<std::size_t()> TemplateCount;
  // Tool windows of the child windows (the switcher status window): told
  // which kind of child became active, and asked to write their placement
  // when the main window closes.
  std::function<void(ChildKind activeKind)> ChildKindActivated;
  std::function<void(CustomIniFile& ini)> SaveToolWindows;
};
ShellHooks& AppShellHooks();

// The application's names for the desktop. Window captions are exactly the
// windows' own texts: no display name is set, so the window system appends
// nothing to them.
void SetApplicationIdentity();

// Text and hint of the keyboard-state panel (status panel 4) for a state.
inline constexpr int kKeyboardPollMs = 250;
QString KeyboardPanelText(const KeyboardLocks& locks, const QPalette& palette);
QString KeyboardPanelHint(const KeyboardLocks& locks);

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  struct Options {
    QStringList Arguments;                // the command line (first: the program)
    QStringList Files;                    // files to open after the start
    std::optional<MonitorList> Monitors; // the screens; empty: the system's
    SplashWindow* Splash = nullptr;  // hidden and freed by the deferred start
    int SplashHoldMs = 1000;              // how long the splash stays after the start
  };

  explicit MainWindow(const Options& options, QWidget* parent = nullptr);
  MainWindow() : MainWindow(Options{}) {}
  ~MainWindow() override;

  // ---- services for child windows
  // Sets the toolbar for the active child's kind (none: no child) and lets it
  // refresh the status bar.
  void UpdateMainToolbar();
  void SetMainStatus(ChildKind kind, int state, const std::string& text2,
                      const std::string& text3, const std::string& text0);
  void ProgressBegin(ProgressKind kind, int position);
  void ProgressStep(int position);
  void ProgressEnd(ProgressKind kind, int position, bool success);
  // The same as the file classes' progress events.
  ProgressBeginEvent ProgressBeginEventFor(ProgressKind kind);
  ProgressEvent ProgressStepEvent();
  ProgressEndEvent ProgressEndEventFor(ProgressKind kind);
  // Offers the list of source log lines that were not loaded.
  void ShowSourceLogProblems(const std::vector<std::string>& lines);
  // Every open audit report reloads its template list.
  void UpdateTemplates();
  // The check marks of "Show Toolbar", "Tabbed Windows" and "Extended Event
  // Logging" from the state they show, and whether "Preferences" and "View
  // Application Event Log" can run (before a menu with them opens).
  void SyncMenuChecks();
  // One menu bar: the active child's menus take their places in this
  // window's bar (a child's menu replaces the menu of the same name; one
  // without a namesake follows the child's menu before it), and this
  // window's own menus come back when no child is active.
  void MergeChildMenus();

  // ---- child windows
  bool NewLogWindow(const std::string& prefix);
  bool NewValidateWindow();
  bool NewReconcileWindow();
  bool NewAuditWindow();
  void NewMultiDayWindow();
  // The common creation steps for a window built elsewhere; takes ownership.
  bool AddChild(ChildWindow* child, const std::string& prefix);
  std::vector<ChildWindow*> Children() const;
  ChildWindow* ActiveChild() const;

  // ---- commands
  void DoPrefs();
  void ResetDisplayDefaults();
  void mnuAboutClick();
  void ViewEventLog();
  void mnuDebugModeClick();
  void ShowHelp(int topic);  // 0: contents
  void SetTabbed(bool tabbed);
  void SetToolbarVisible(bool visible);
  // Shows the lock keys in status panel 4 (read by a timer).
  void ShowKeyboardLocks(const KeyboardLocks& locks);

  // ---- state for tests and the screenshot run
  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* Toolbar() const { return abcTBMain_; }
  QLabel* StatusPanel(int index) const;
  QProgressBar* ProgressBar() const { return cxProgBar01_; }
  QAction* Action(const std::string& name) const;
  const MonitorList& Monitors() const { return monitors_; }
  bool DeferredStartDone() const { return deferredDone_; }
  // Runs the deferred start-up step now when it has not run yet.
  void RunDeferredStart();
  // Opens each file with the opener registered for its extension.
  void OpenFiles(const QStringList& files);

 signals:
  void DeferredStartFinished();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void CreateActions();
  void CreateMenus();
  void CreateToolbar();
  void CreateStatusBar();
  void RestoreMainPlacement();
  void SaveMainPlacement();
  void SaveMainSettings();
  void FreeSharedLists();
  void ConvertOldMasks();
  void ReloadSharedLists();
  void ChildActivated(QMdiSubWindow* window);
  bool CheckStations();
  QAction* NewAction(const std::string& name, const QString& text, const QString& hint,
                     const QString& iconName);

  Options options_;
  MonitorList monitors_;
  IniEditor Ini;
  QMdiArea* mdiArea_ = nullptr;
  QToolBar* abcTBMain_ = nullptr;
  QProgressBar* cxProgBar01_ = nullptr;
  std::vector<QLabel*> panels_;
  std::vector<std::string> panelHints_;
  std::map<std::string, QAction*> actions_;
  QAction* tbSeparator1_ = nullptr;
  QMenu* windowsMenu_ = nullptr;
  QList<QAction*> ownMenus_;  // this window's menus, in order (their menu actions)
  QPointer<SplashWindow> splash_;
  bool shown_ = false;
  bool deferredPosted_ = false;
  bool deferredDone_ = false;
  bool closing_ = false;
  bool writerStarted_ = false;
};

// The main window while it exists; null otherwise.
extern MainWindow* frmMDIMain;

}  // namespace tolvane
