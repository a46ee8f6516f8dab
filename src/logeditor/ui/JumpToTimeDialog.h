// "Jump to Time": a time of day in hours and minutes; the editor window
// makes the first item at or after it current.
#pragma once

#include <QDialog>

class QTimeEdit;

namespace tolvane {

class JumpToTimeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit JumpToTimeDialog(QWidget* parent = nullptr);

  // The entered time in seconds after midnight.
  int Seconds() const;
  void SetSeconds(int secs);
  QTimeEdit* TimeField() const { return time_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTimeEdit* time_ = nullptr;
};

}  // namespace tolvane
