// The log editor window's ways of moving its current row: "Find" (F11) and
// "Find Again" (F12) through the program's one search dialog, jump to a
// time (F2 in the table), the next or previous directive (F4 / Shift+F4)
// and open avail (F8 / Shift+F8). None of them changes the log. The search
// type and text come from the "LogSearchDlg" settings when the window is
// first shown and go back there when it closes.
#pragma once

#include <QObject>

#include "logeditor/LogSearch.h"

class QAction;
class QTableView;

namespace tolvane {

class LogEditorWindow;

class LogSearchCommands : public QObject {
  Q_OBJECT

 public:
  explicit LogSearchCommands(LogEditorWindow* window);
  ~LogSearchCommands() override;

  QAction* FindAction() const { return find_; }
  QAction* FindAgainAction() const { return findAgain_; }
  // Handles the jump keys typed in `table`.
  void AttachTable(QTableView* table);

  // Enables "Find" and "Find Again" as the log and the search text allow.
  void UpdateActions();
  // "Find": the search dialog, then a search from the first item.
  void Find();
  // "Find Again": after the last hit of any editor window.
  void FindAgain();
  // F2: asks for a time and makes the first item at or after it current.
  void JumpToLogTime();
  // F4 / Shift+F4 and F8 / Shift+F8.
  void GotoDirective(bool backward);
  void GotoOpenAvail(bool backward);

  // The "LogSearchDlg" settings of the window's settings file.
  void ReadSettings();
  void WriteSettings();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CanJump() const;
  void GotoKind(LogRecordKind kind, bool backward);
  void ShowOutcome(const SearchOutcome& out);

  LogEditorWindow* window_;
  QTableView* table_ = nullptr;
  QAction* find_ = nullptr;
  QAction* findAgain_ = nullptr;
  bool settingsRead_ = false;
};

// The search and jump dialogs in the screenshot run.
void RegisterLogSearchScreenshots();

}  // namespace tolvane
