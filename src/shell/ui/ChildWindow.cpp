#include "shell/ui/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <map>

#include "settings/SettingsKeys.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

std::map<TChildKind, TChildFactory>& Factories() {
  static std::map<TChildKind, TChildFactory> factories;
  return factories;
}

int nextWindowNumber = 1;

}  // namespace

void RegisterChildWindowKind(TChildKind kind, TChildFactory factory) {
  Factories()[kind] = std::move(factory);
}

TChildFactory ChildWindowFactory(TChildKind kind) {
  auto it = Factories().find(kind);
  return it == Factories().end() ? TChildFactory{} : it->second;
}

bool fChildKindAvailable(TChildKind kind) { return static_cast<bool>(ChildWindowFactory(kind)); }

TfrmChildBase::TfrmChildBase(TChildKind kind, const std::string& className, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      windowName_(className + "_" + std::to_string(nextWindowNumber++)) {
  setObjectName(Q(windowName_));
  setAttribute(Qt::WA_DeleteOnClose);
}

TfrmChildBase::~TfrmChildBase() = default;

void TfrmChildBase::SetCaptionPrefix(const std::string& prefix) {
  captionPrefix_ = prefix;
  SetCaptionText("");
}

void TfrmChildBase::SetCaptionText(const std::string& text) {
  setWindowTitle(Q(captionPrefix_ + text));
}

QMdiSubWindow* TfrmChildBase::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TfrmChildBase::pSaveChildSettings() {
  if (settingsSaved_) return;
  settingsSaved_ = true;
  if (!SaveDisplaySettings) return;
  const QWidget* frame = SubWindow() ? static_cast<const QWidget*>(SubWindow()) : this;
  WriteInt(Ini, keys::ChildFormState, static_cast<int>(fWidgetWindowState(frame)));
  pSaveLayout();
}

void TfrmChildBase::closeEvent(QCloseEvent* event) {
  if (!fCloseQuery()) {
    event->ignore();
    return;
  }
  pSaveChildSettings();
  event->accept();
}

}  // namespace tolvane
