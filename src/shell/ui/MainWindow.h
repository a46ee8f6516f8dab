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
TMonitorList SystemMonitors();

class TfrmGenericSplash;

// The kinds of the progress display.
enum class TProgressKind { pkAuditLoad, pkValidation, pkReconcile, pkLogLoad, pkLogSave, pkSpotUpdate };
// Begin text (the bar's hint) and end texts of a kind.
const char* fProgressBeginText(TProgressKind kind);
const char* fProgressEndText(TProgressKind kind, bool success);

// Panel 1 hint of a status kind and state, and the hints of panels 2 and 3.
std::string fStatusStateHint(TChildKind kind, int state);
std::string fStatusPanelHint(TChildKind kind, int panel);

// What the preferences command and the log viewer need from the windows of
// the settings and diagnostics subsystems. Wired by the program's entry.
struct TShellHooks {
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
};
TShellHooks& ShellHooks();

// The application's names for the desktop. Window captions are exactly the
// windows' own texts: no display name is set, so the window system appends
// nothing to them.
void pSetApplicationIdentity();

// Text and hint of the keyboard-state panel (status panel 4) for a state.
inline constexpr int kKeyboardPollMs = 250;
QString fKeyboardPanelText(const TKeyboardLocks& locks, const QPalette& palette);
QString fKeyboardPanelHint(const TKeyboardLocks& locks);

class TfrmMDIMain : public QMainWindow {
  Q_OBJECT

 public:
  struct TOptions {
    QStringList Arguments;                // the command line (first: the program)
    std::optional<TMonitorList> Monitors; // the screens; empty: the system's
    TfrmGenericSplash* Splash = nullptr;  // hidden and freed by the deferred start
    int SplashHoldMs = 1000;              // how long the splash stays after the start
  };

  explicit TfrmMDIMain(const TOptions& options, QWidget* parent = nullptr);
  TfrmMDIMain() : TfrmMDIMain(TOptions{}) {}
  ~TfrmMDIMain() override;

  // ---- services for child windows
  // Sets the toolbar for the active child's kind (none: no child) and lets it
  // refresh the status bar.
  void pUpdateMainToolbar();
  void pSetMainStatus(TChildKind kind, int state, const std::string& text2,
                      const std::string& text3, const std::string& text0);
  void pProgressBegin(TProgressKind kind, int position);
  void pProgressStep(int position);
  void pProgressEnd(TProgressKind kind, int position, bool success);
  // The same as the file classes' progress events.
  TProgressBeginEvent fProgressBeginEvent(TProgressKind kind);
  TProgressEvent fProgressStepEvent();
  TProgressEndEvent fProgressEndEvent(TProgressKind kind);
  // Offers the list of source log lines that were not loaded.
  void pShowSourceLogProblems(const std::vector<std::string>& lines);
  // Every open audit report reloads its template list.
  void pUpdateTemplates();

  // ---- child windows
  bool fNewLogWindow(const std::string& prefix);
  bool fNewValidateWindow();
  bool fNewReconcileWindow();
  bool fNewAuditWindow();
  void pNewMultiDayWindow();
  // The common creation steps for a window built elsewhere; takes ownership.
  bool fAddChild(TfrmChildBase* child, const std::string& prefix);
  std::vector<TfrmChildBase*> Children() const;
  TfrmChildBase* ActiveChild() const;

  // ---- commands
  void DoPrefs();
  void pResetDisplayDefaults();
  void mnuAboutClick();
  void pViewEventLog();
  void mnuDebugModeClick();
  void pShowHelp(int topic);  // 0: contents
  void pSetTabbed(bool tabbed);
  void pSetToolbarVisible(bool visible);
  // Shows the lock keys in status panel 4 (read by a timer).
  void pShowKeyboardLocks(const TKeyboardLocks& locks);

  // ---- state for tests and the screenshot run
  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* Toolbar() const { return abcTBMain_; }
  QLabel* StatusPanel(int index) const;
  QProgressBar* ProgressBar() const { return cxProgBar01_; }
  QAction* Action(const std::string& name) const;
  const TMonitorList& Monitors() const { return monitors_; }
  bool DeferredStartDone() const { return deferredDone_; }
  // Runs the deferred start-up step now when it has not run yet.
  void pRunDeferredStart();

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
  void pCreateActions();
  void pCreateMenus();
  void pCreateToolbar();
  void pCreateStatusBar();
  void pRestoreMainPlacement();
  void pSaveMainPlacement();
  void pSaveMainSettings();
  void pFreeSharedLists();
  void pConvertOldMasks();
  void pReloadSharedLists();
  void pChildActivated(QMdiSubWindow* window);
  bool fCheckStations();
  QAction* NewAction(const std::string& name, const QString& text, const QString& hint,
                     const QString& iconName);

  TOptions options_;
  TMonitorList monitors_;
  TIniEditor Ini;
  QMdiArea* mdiArea_ = nullptr;
  QToolBar* abcTBMain_ = nullptr;
  QProgressBar* cxProgBar01_ = nullptr;
  std::vector<QLabel*> panels_;
  std::vector<std::string> panelHints_;
  std::map<std::string, QAction*> actions_;
  QAction* tbSeparator1_ = nullptr;
  QMenu* windowsMenu_ = nullptr;
  QPointer<TfrmGenericSplash> splash_;
  bool shown_ = false;
  bool deferredPosted_ = false;
  bool deferredDone_ = false;
  bool closing_ = false;
  bool writerStarted_ = false;
};

// The main window while it exists; null otherwise.
extern TfrmMDIMain* frmMDIMain;

}  // namespace tolvane
