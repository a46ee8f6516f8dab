#include "shell/ui/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <map>

#include "shell/ui/QtText.h"

namespace tolvane {

QString HelpPage(int topic) {
  // Topic numbers of the program's windows and commands.
  static const std::map<int, const char*> pages = {
      {19040, "mainwindow.html#statusbar"}, {19031, "mainwindow.html#toolbar"},
      {19032, "mainwindow.html#toolbar"},   {19033, "mainwindow.html#toolbar"},
      {16030, "mainwindow.html#toolbar"},   {16066, "mainwindow.html#toolbar"},
      {21096, "mainwindow.html#toolbar"},   {19101, "mainwindow.html#context"},
      {19098, "mainwindow.html#context"},   {19099, "mainwindow.html#context"},
      {19100, "mainwindow.html#context"},   {16031, "mainwindow.html#context"},
      {21121, "mainwindow.html#whatsthis"}, {21002, "whatsnew.html"},
      {21049, "troubleshooting.html"},      {21036, "mainwindow.html#keys"},
      {19022, "validation.html"},           {19082, "validation.html#cartfilter"},
      {19088, "validation.html#views"},     {21024, "reconcile.html"},
      // The audit report windows and their picker.
      {16000, "auditreports.html"},
      // The log editor: its keys, hour totals, table, inventory and dialogs.
      {21030, "logeditor.html#keys"},       {19095, "logeditor.html"},
      {19096, "logeditor.html#items"},      {19092, "logeditor.html"},
      {19093, "logeditor.html"},            {19052, "logeditor.html#items"},
      // The preferences window's pages.
      {21006, "preferences.html"},          {21007, "preferences.html#stations"},
      {21009, "preferences.html#categories"}, {21008, "preferences.html#interface"},
      {21016, "preferences.html#misc"},
  };
  auto it = pages.find(topic);
  return QString("qrc:/tolvane/help/") + (it == pages.end() ? "index.html" : it->second);
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  InitShellResources();
  setObjectName("frmHelp");
  setWindowTitle("Tolvane Help");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  resize(720, 560);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(false);
  auto* home = new QPushButton("&Contents", this);
  auto* back = new QPushButton("&Back", this);
  auto* close = new QPushButton("Close", this);
  connect(home, &QPushButton::clicked, this, [this] { ShowTopic(0); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(home);
  buttons->addWidget(back);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
}

void HelpWindow::ShowTopic(int topic) { browser_->setSource(QUrl(HelpPage(topic))); }

namespace {

// Moves the help window to a new owner, keeping its place and size.
void SetHelpOwner(HelpWindow* window, QWidget* owner) {
  if (window->parentWidget() == owner) return;
  const bool visible = window->isVisible();
  const QRect frame = window->geometry();
  window->setParent(owner, window->windowFlags());
  window->setGeometry(frame);
  if (visible) window->show();
}

// Hands the help window back to the owner of a modal dialog once the dialog
// is hidden, so that closing the dialog does not close the help.
class HelpOwnerWatch : public QObject {
 public:
  HelpOwnerWatch(HelpWindow* window, QWidget* dialog) : QObject(window), window_(window) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == window_->parentWidget()) {
      auto* dialog = static_cast<QWidget*>(watched);
      dialog->removeEventFilter(this);
      QWidget* previous = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
      SetHelpOwner(window_, previous);
      deleteLater();
    }
    return false;
  }

 private:
  HelpWindow* window_;
};

}  // namespace

void ShowHelpTopic(QWidget* parent, int topic) {
  static QPointer<HelpWindow> window;
  // The help window belongs to the top-level window it was opened from. A
  // modal dialog blocks every window but its own, so while one is open the
  // help window belongs to that dialog.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal ? modal : parent ? parent->window() : nullptr;
  if (window && window->isHidden()) window = nullptr;  // closed, about to go
  const bool ownerChanged = !window || window->parentWidget() != owner;
  if (!window) {
    window = new HelpWindow(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    SetHelpOwner(window, owner);
  }
  if (modal && ownerChanged) new HelpOwnerWatch(window, modal);
  window->ShowTopic(topic);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tolvane
