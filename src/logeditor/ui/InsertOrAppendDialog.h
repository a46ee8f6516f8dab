// At the end of the log: insert before the last item (result mrYes), append
// after it (mrOk) or cancel (mrCancel).
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace tolvane {

class InsertOrAppendDialog : public QDialog {
  Q_OBJECT

 public:
  explicit InsertOrAppendDialog(QWidget* parent = nullptr);
  void SetText(const std::string& caption, const std::string& text);
  QLabel* TextLabel() const { return text_; }
  void ChooseInsert();
  void ChooseAppend();

 private:
  QLabel* text_ = nullptr;
};

}  // namespace tolvane
