// The base of every child window of the main window (log editor, validation,
// audit report, multi-day audit report, reconcile). It gives each of them the
// common contract:
//   - a caption prefix ("Rpt: ") kept for its captions: SetCaptionText("...")
//     shows prefix + text;
//   - a unique window name for its diagnostic entries ("frmReconcileLog_2");
//   - its own settings accessor `Ini`;
//   - when it becomes active the main window sets the toolbar for its kind and
//     calls RefreshStatus();
//   - a close query (CloseQuery) asked before it closes and before the
//     program shuts down;
//   - on close it writes "MDIChild"/"FormState" (not while the windows are
//     shown as tabs) and calls SaveLayout(), both only while
//     SaveDisplaySettings is true;
//   - its menus (MenuBar()) are never shown in the window itself: while it is
//     the main window's active child they take their places in the main
//     window's menu bar, and they go when another child becomes active or
//     the window closes (MainWindow::MergeChildMenus).
// A derived window overrides the commands it supports; the defaults do nothing.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <string>

#include <functional>
#include <utility>
#include <vector>

#include "settings/IniFile.h"
#include "shell/ShellState.h"

class QAction;
class QMenu;
class QMenuBar;
class QMdiSubWindow;

namespace tolvane {

// Kinds of child window; the numbers are the status-bar kinds.
enum class ChildKind {
  ckNone = 0,
  ckAuditReport = 1,
  ckLogEditor = 2,
  ckValidation = 3,
  ckReconcile = 4,
  ckMultiDayAudit = 5
};

class ChildWindow : public QWidget {
  Q_OBJECT

 public:
  // `className` names the window class ("frmReconcileLog"); the window name
  // adds a number unique in the program's run.
  ChildWindow(ChildKind kind, const std::string& className, QWidget* parent = nullptr);
  ~ChildWindow() override;

  ChildKind Kind() const { return kind_; }
  const std::string& WindowName() const { return windowName_; }

  const std::string& CaptionPrefix() const { return captionPrefix_; }
  void SetCaptionPrefix(const std::string& prefix);
  // Caption = prefix + text.
  void SetCaptionText(const std::string& text);

  // The sub-window that holds this child in the main window's area (null
  // before it was added).
  QMdiSubWindow* SubWindow() const;

  // The window's menus, in order: a bar that is never shown, made on first
  // use. The main window shows them in its own bar while this window is its
  // active child.
  QMenuBar* MenuBar();
  QList<QMenu*> Menus() const;

  // Sets the main status bar for this window's kind and state.
  virtual void RefreshStatus() {}
  // Asked before the window closes; false keeps it open (and cancels a shut-down).
  virtual bool CloseQuery() { return true; }
  // Writes the window's layout keys (column widths, splitters); called on
  // close only while SaveDisplaySettings is true.
  virtual void SaveLayout() {}

  // Opening commands run by the main window right after it created the
  // window: ActionOpen is the window's own open command (log editor: open a
  // log; validation: pick and validate; reconcile: new reconcile; audit: open
  // an audit file; multi-day: generate). The log editor also has new-log and
  // open-template.
  virtual void ActionNewLog() {}
  virtual void ActionOpenTemplate() {}

  // Commands of the main window that act on the active child.
  virtual void ActionOpen() {}
  virtual void ActionValidate() {}
  virtual void ActionPrint() {}
  virtual void ActionSave() {}
  virtual void ActionSaveTemplate() {}
  // After the preferences were saved / closed without saving.
  virtual void UpdateConfiguration() {}
  virtual void PreferencesClosed() {}
  // After the template list changed.
  virtual void UpdateTemplates() {}

  // Writes "MDIChild"/"FormState" and the layout when display settings are
  // saved; called once when the window closes.
  void SaveChildSettings();

  IniEditor Ini;

 protected:
  void closeEvent(QCloseEvent* event) override;

  // A menu item of this window that runs the main window's command
  // `actionName` ("ActionOpenLog"). It is shown while the main window shows
  // that command and checked as the main window's item is
  // (SyncMainCommands, called by the menus before they open). `shortcut` is
  // only shown beside the item: the main window's own command answers the
  // key.
  QAction* MainCommand(const QString& text, const char* actionName,
                       const QKeySequence& shortcut = QKeySequence());
  // The main window's commands that open a log, audit, validation or
  // reconcile in a new window, as items of `menu` (a File menu); the log
  // editor also offers a log template in a new window.
  void AddNewWindowCommands(QMenu* menu, bool withTemplate = false);
  void SyncMainCommands();
  // The main window's status bar, when this window is the one it shows (the
  // active child) or there is no main window to ask: true when it may write.
  bool OwnsMainStatus() const;

 private:
  std::vector<std::pair<QAction*, std::string>> mainCommands_;
  QMenuBar* menuBar_ = nullptr;
  ChildKind kind_;
  std::string windowName_;
  std::string captionPrefix_;
  bool settingsSaved_ = false;
};

// Child windows are made available to the main window by kind; a kind with
// no factory has its commands hidden. The program registers its windows at
// start (RegisterChildWindows in the program's entry).
using ChildFactory = std::function<ChildWindow*()>;
void RegisterChildWindowKind(ChildKind kind, ChildFactory factory);
// The factory of a kind; empty when none is registered.
ChildFactory ChildWindowFactory(ChildKind kind);
bool ChildKindAvailable(ChildKind kind);

// Files named on the command line are opened, after the start, by the opener
// registered for their extension (".ADT", letter case ignored); false when
// nothing was opened.
using FileOpener = std::function<bool(const std::string& path)>;
void RegisterFileOpener(const std::string& extension, FileOpener opener);
// The opener of a path's extension; empty when none is registered.
FileOpener FileOpenerFor(const std::string& path);

}  // namespace tolvane
