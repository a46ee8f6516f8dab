// "Search Log": the search type and the text to find. There is one such
// dialog in the program, shared by every log editor window; it shows and
// edits the process-wide search state (SharedLogSearch), so the type and
// text typed in one window are there when another window searches.
#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace tolvane {

struct LogSearchState;

class LogSearchDialog : public QDialog {
  Q_OBJECT

 public:
  // Edits `state`, which must outlive the dialog.
  explicit LogSearchDialog(LogSearchState& state, QWidget* parent = nullptr);

  // Shows the state's type and text (after the settings were read).
  void ShowState();

  QRadioButton* CartButton() const { return cart_; }
  QRadioButton* DescriptionButton() const { return description_; }
  QLineEdit* TextField() const { return text_; }

  // "&OK": takes the confirmed text, then the checks; a failed check keeps
  // the dialog open with the focus on the offending control.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TypeChosen();
  void TextEdited();

  LogSearchState& state_;
  QButtonGroup* types_ = nullptr;
  QRadioButton* cart_ = nullptr;
  QRadioButton* description_ = nullptr;
  QLineEdit* text_ = nullptr;
};

// The program's one search dialog over SharedLogSearch(), made on first use
// (over the main window when there is one).
LogSearchDialog& SharedLogSearchDialog();

}  // namespace tolvane
