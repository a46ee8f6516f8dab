/*
 * Keeps two process-wide registries, child-window factories by kind and file openers by
 * upper-cased extension, and implements the common child-window base. Each child gets a run-unique
 * name and a caption built from its prefix. Its menus sit in a hidden bar for the main window to
 * take over. Its menu items can forward to main-window actions by name, and those items mirror
 * each action's visible, enabled and checked state. On an accepted close it saves its state and
 * layout once, then is deleted.
 */
#include "shell/ui/ChildWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <map>

#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// The map is a function-local static, so it exists on first use no matter when registrations run.
std::map<ChildKind, ChildFactory>& Factories() {
  static std::map<ChildKind, ChildFactory> factories;
  return factories;
}

// One counter is shared by all kinds and never reset: a second window of any class may get _2.
int nextWindowNumber = 1;

}  // namespace

void RegisterChildWindowKind(ChildKind kind, ChildFactory factory) {
  // Registering a kind again replaces its factory.
  Factories()[kind] = std::move(factory);
}

ChildFactory ChildWindowFactory(ChildKind kind) {
  auto it = Factories().find(kind);
  return it == Factories().end() ? ChildFactory{} : it->second;
}

bool ChildKindAvailable(ChildKind kind) { return static_cast<bool>(ChildWindowFactory(kind)); }

namespace {
std::map<std::string, FileOpener>& Openers() {
  static std::map<std::string, FileOpener> openers;
  return openers;
}
}  // namespace

void RegisterFileOpener(const std::string& extension, FileOpener opener) {
  // An empty opener removes the extension's registration instead of storing it.
  if (!opener) {
    Openers().erase(UpperCase(extension));
    return;
  }
  Openers()[UpperCase(extension)] = std::move(opener);
}

FileOpener FileOpenerFor(const std::string& path) {
  auto it = Openers().find(UpperCase(ExtractFileExt(path)));
  return it == Openers().end() ? FileOpener{} : it->second;
}

ChildWindow::ChildWindow(ChildKind kind, const std::string& className, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      windowName_(className + "_" + std::to_string(nextWindowNumber++)) {
  setObjectName(Q(windowName_));
  // An accepted close deletes the widget, so no pointer to it may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::SetCaptionPrefix(const std::string& prefix) {
  captionPrefix_ = prefix;
  // Re-applies the caption, so it becomes just the new prefix until text is set.
  SetCaptionText("");
}

void ChildWindow::SetCaptionText(const std::string& text) {
  setWindowTitle(Q(captionPrefix_ + text));
}

QMdiSubWindow* ChildWindow::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QMenuBar* ChildWindow::MenuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("mnuChildMenus");
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
  }
  return menuBar_;
}

QList<QMenu*> ChildWindow::Menus() const {
  QList<QMenu*> menus;
  if (!menuBar_) return menus;
  for (QAction* a : menuBar_->actions()) {
    if (a->menu()) menus.push_back(a->menu());
  }
  return menus;
}

void ChildWindow::SaveChildSettings() {
  // The flag is set before the SaveDisplaySettings check, so a window closed while saving was off
  // never writes later.
  if (settingsSaved_) return;
  settingsSaved_ = true;
  if (!SaveDisplaySettings) return;
  // Tabs have no window state of their own to keep.
  const bool tabbed = frmMDIMain && frmMDIMain->MdiArea() &&
                      frmMDIMain->MdiArea()->viewMode() == QMdiArea::TabbedView;
  if (!tabbed) {
    // The state is read from the sub-window frame when the child sits in the area, since that
    // frame is what gets maximized or minimized.
    const QWidget* frame = SubWindow() ? static_cast<const QWidget*>(SubWindow()) : this;
    WriteInt(Ini, keys::ChildFormState, static_cast<int>(WidgetWindowState(frame)));
  }
  SaveLayout();
}

void ChildWindow::AddNewWindowCommands(QMenu* menu, bool withTemplate) {
  menu->addAction(MainCommand("Open Log in New Window", "ActionOpenLog"));
  menu->addAction(MainCommand("New Log in New Window", "ActionNewLog"));
  if (withTemplate) {
    menu->addAction(MainCommand("Open Log Template in New Window", "ActionOpenTemplate"));
  }
  menu->addAction(MainCommand("Validate Log in New Window", "ActionValidateNew"));
  menu->addAction(MainCommand("Audit Report in New Window", "ActionNewAudit"));
  menu->addAction(MainCommand("New Multi-Day Audit Report", "ActionNewMultiDay"));
  menu->addAction(MainCommand("Reconcile Log in New Window", "ActionReconcileNew"));
}

QAction* ChildWindow::MainCommand(const QString& text, const char* actionName,
                                  const QKeySequence& shortcut) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString("mnu") + actionName);
  if (!shortcut.isEmpty()) {
    // Shown beside the item: the main window's own command answers the key
    // (this context answers only while a menu bar itself has the focus).
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WidgetShortcut);
  }
  const std::string name = actionName;
  // The main action is looked up by name each time the item is triggered, so nothing happens when
  // the main window or the action is gone.
  connect(a, &QAction::triggered, this, [name] {
    if (!frmMDIMain) return;
    if (QAction* main = frmMDIMain->Action(name)) main->trigger();
  });
  mainCommands_.emplace_back(a, name);
  // Runs at once so a newly added item already mirrors the main action.
  SyncMainCommands();
  return a;
}

void ChildWindow::SyncMainCommands() {
  if (frmMDIMain) frmMDIMain->SyncMenuChecks();
  for (auto& [action, name] : mainCommands_) {
    QAction* main = frmMDIMain ? frmMDIMain->Action(name) : nullptr;
    action->setVisible(main != nullptr && main->isVisible());
    action->setEnabled(main != nullptr && main->isEnabled());
    // Check state is copied only from checkable main actions. The item stays checkable afterwards.
    if (main && main->isCheckable()) {
      action->setCheckable(true);
      action->setChecked(main->isChecked());
    }
  }
}

bool ChildWindow::OwnsMainStatus() const {
  if (!frmMDIMain) return false;
  ChildWindow* active = frmMDIMain->ActiveChild();
  // With no active child, any window counts as the owner and may write the status bar.
  return active == this || active == nullptr;
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  // A refused close leaves the window open, and its settings are not saved.
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  SaveChildSettings();
  event->accept();
}

}  // namespace tolvane
