// The busy window: a small borderless window that stays on top during long
// start-up steps. Callers create it, set the texts, show it, let window
// events run, do their work and free it:
//
//   BusyWindow busy(this);
//   busy.SetBusyText("Updating Preferences", "... Please wait ...");
//   busy.show();
//   QCoreApplication::processEvents();
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace tolvane {

class BusyWindow : public QDialog {
  Q_OBJECT

 public:
  explicit BusyWindow(QWidget* owner = nullptr);

  // Sets the title line and the message line (both empty when created).
  void SetBusyText(const std::string& title, const std::string& message);
  QString TitleText() const;
  QString MessageText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* picture_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace tolvane
