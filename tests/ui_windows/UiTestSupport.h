// Shared helpers of the window tests: scripted answers to message boxes and
// acting on the next modal dialog.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shell/ui/MessageBox.h"

namespace tolvane::uitest {

// Records every message box and answers from a script (then `fallback`).
class MessageScript {
 public:
  explicit MessageScript(std::vector<int> answers = {}, int fallback = mrOk)
      : answers_(std::move(answers)), fallback_(fallback) {
    previous_ = SetMessageBoxHook([this](const MessageRequest& r) {
      requests_.push_back(r);
      if (next_ < answers_.size()) return answers_[next_++];
      return fallback_;
    });
  }
  ~MessageScript() { SetMessageBoxHook(previous_); }
  const std::vector<MessageRequest>& Requests() const { return requests_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& r : requests_) t.push_back(r.Text);
    return t;
  }
  void Clear() { requests_.clear(); }

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
  int fallback_;
  std::vector<MessageRequest> requests_;
  MessageBoxHook previous_;
};

// Chooses `path` in an open file dialog. The dialog's own selectFile leaves
// its file name field alone while the field has the focus, which depends on
// when the window system activated the dialog; the name is put there too.
inline void ChooseFile(QFileDialog* dialog, const QString& path) {
  dialog->selectFile(path);
  if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
}

// Runs `act` on the next modal widget once it is shown (polling the event loop).
inline void OnNextModal(std::function<void(QWidget*)> act, QWidget* notThis = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act, notThis] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w == notThis || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    QPointer<QWidget> guard(w);
    act(w);
    // A check that failed inside `act` returns early: close what it left
    // open, or the test would wait on the modal loop for ever.
    if (QTest::currentTestFailed() && guard && guard->isVisible()) {
      if (auto* dlg = qobject_cast<QDialog*>(guard.data())) {
        dlg->reject();
      } else {
        guard->close();
      }
    }
  });
  timer->start();
}

}  // namespace tolvane::uitest
