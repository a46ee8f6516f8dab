#include "shell/ui/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <map>

#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

std::map<ChildKind, ChildFactory>& Factories() {
  static std::map<ChildKind, ChildFactory> factories;
  return factories;
}

int nextWindowNumber = 1;

}  // namespace

void RegisterChildWindowKind(ChildKind kind, ChildFactory factory) {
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
  setAttribute(Qt::WA_DeleteOnClose);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::SetCaptionPrefix(const std::string& prefix) {
  captionPrefix_ = prefix;
  SetCaptionText("");
}

void ChildWindow::SetCaptionText(const std::string& text) {
  setWindowTitle(Q(captionPrefix_ + text));
}

QMdiSubWindow* ChildWindow::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void ChildWindow::SaveChildSettings() {
  if (settingsSaved_) return;
  settingsSaved_ = true;
  if (!SaveDisplaySettings) return;
  const QWidget* frame = SubWindow() ? static_cast<const QWidget*>(SubWindow()) : this;
  WriteInt(Ini, keys::ChildFormState, static_cast<int>(WidgetWindowState(frame)));
  SaveLayout();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  SaveChildSettings();
  event->accept();
}

}  // namespace tolvane
