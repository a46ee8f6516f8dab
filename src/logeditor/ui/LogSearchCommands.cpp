/*
 * Gives each log editor window its Find, Find Again and jump commands as a QObject child of the
 * window. Every instance registers in one static list, so after the shared search state changes,
 * UpdateAllActions refreshes Find and Find Again in all windows. An event filter on the window
 * reads the search settings on the first Show. The same filter on the attached table turns F2, F4
 * and F8 into jumps. ShowOutcome turns a search result into a message, a new current row, status
 * text or a beep.
 */
#include "logeditor/ui/LogSearchCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <algorithm>
#include <exception>
#include <vector>

#include "logeditor/LogEditorMenus.h"
#include "logeditor/ui/JumpToTimeDialog.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogSearchDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

constexpr const char* kSearchFailed = "Unable to display search dialog.";

// Every editor window's commands: a search in one window changes what
// "Find Again" may do in all of them.
std::vector<LogSearchCommands*>& AllCommands() {
  // The list holds plain pointers, and each instance removes its own pointer in its destructor.
  static std::vector<LogSearchCommands*> all;
  return all;
}

void UpdateAllActions() {
  for (LogSearchCommands* c : AllCommands()) c->UpdateActions();
}

void SetFirstStatusPanel(const std::string& text) {
  // Without a main window, the status text is dropped.
  if (!frmMDIMain) return;
  if (QLabel* panel = frmMDIMain->StatusPanel(0)) panel->setText(Q(text));
}

}  // namespace

LogSearchCommands::LogSearchCommands(LogEditorWindow* window)
    : QObject(window), window_(window) {
  find_ = new QAction("Find", this);
  find_->setObjectName("mnuFind");
  find_->setShortcut(QKeySequence(Qt::Key_F11));
  // The shortcuts fire only while the focus is inside this window, so each editor window answers
  // with its own actions.
  find_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(find_, &QAction::triggered, this, &LogSearchCommands::Find);
  findAgain_ = new QAction("Find Again", this);
  findAgain_->setObjectName("mnuFindAgain");
  findAgain_->setShortcut(QKeySequence(Qt::Key_F12));
  findAgain_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(findAgain_, &QAction::triggered, this, &LogSearchCommands::FindAgain);
  window->addAction(find_);
  window->addAction(findAgain_);
  window->installEventFilter(this);
  AllCommands().push_back(this);
  UpdateActions();
}

LogSearchCommands::~LogSearchCommands() {
  // Removing the pointer here keeps UpdateAllActions from reaching a destroyed instance.
  std::erase(AllCommands(), this);
}

void LogSearchCommands::AttachTable(QTableView* table) {
  table_ = table;
  // Only the table's key presses are handled; keys pressed in other widgets pass through
  // untouched.
  table->installEventFilter(this);
  // Opening, editing and moving change what the commands may do.
  QAbstractItemModel* model = table->model();
  // These are the signals of the model the table has when it is attached.
  connect(model, &QAbstractItemModel::modelReset, this, &LogSearchCommands::UpdateActions);
  connect(model, &QAbstractItemModel::rowsInserted, this, &LogSearchCommands::UpdateActions);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &LogSearchCommands::UpdateActions);
  UpdateActions();
}

void LogSearchCommands::UpdateActions() {
  // The current row does not matter to these two.
  const EditMenuState e = EditMenu(window_->Editor(), -1, true, SharedLogSearch().Confirmed);
  find_->setEnabled(e.Find);
  findAgain_->setEnabled(e.FindAgain);
}

void LogSearchCommands::Find() {
  const LogEditor& ed = window_->Editor();
  // The test is repeated here, so a direct call while Find is not allowed does nothing.
  if (!EditMenu(ed, -1, true, SharedLogSearch().Confirmed).Find) return;
  try {
    // One dialog serves all windows, and exec blocks until it closes.
    LogSearchDialog& dlg = SharedLogSearchDialog();
    const int result = dlg.exec();
    // OK (and an OK held open by its checks) may have changed the text.
    UpdateAllActions();
    if (result != QDialog::Accepted) return;
    ShowOutcome(FindInLog(SharedLogSearch(), ed.Records()));
  } catch (const std::exception&) {
    MessageBox(kSearchFailed, mtWarning, mbOKOnly);
  }
}

void LogSearchCommands::FindAgain() {
  const LogEditor& ed = window_->Editor();
  if (!EditMenu(ed, -1, true, SharedLogSearch().Confirmed).FindAgain) return;
  // The tolvane:: qualifier calls the free search function rather than this member.
  ShowOutcome(tolvane::FindAgain(SharedLogSearch(), ed.Records()));
}

void LogSearchCommands::ShowOutcome(const SearchOutcome& out) {
  // The status panel is cleared first. A message then ends the outcome, and a hit ends it by
  // moving the row. Only otherwise are status text and a beep shown.
  if (out.ClearStatus) SetFirstStatusPanel("");
  if (out.Message) {
    MessageBox(out.Message->Text, mtWarning, mbOKOnly);
    return;
  }
  if (out.Found > 0) {
    window_->SetCurrentRecord(out.Found);
    return;
  }
  if (!out.StatusText.empty()) SetFirstStatusPanel(out.StatusText);
  if (out.Beep) QApplication::beep();
}

bool LogSearchCommands::CanJump() const {
  const LogEditor& ed = window_->Editor();
  return ed.Session.LogIsValid && ed.HasItems();
}

void LogSearchCommands::JumpToLogTime() {
  if (!CanJump()) return;
  JumpToTimeDialog dlg(window_);
  if (dlg.exec() != QDialog::Accepted) return;
  const int found = JumpToTime(window_->Editor().Records(), dlg.Seconds());
  if (found > 0) window_->SetCurrentRecord(found);
}

void LogSearchCommands::GotoKind(LogRecordKind kind, bool backward) {
  if (!CanJump()) return;
  const int row = window_->CurrentRecord();
  // With no current record (row below 1), there is nothing to move from.
  if (row < 1) return;
  const int found = GotoRecKind(window_->Editor().Records(), kind, row, backward);
  if (found > 0) window_->SetCurrentRecord(found);
}

void LogSearchCommands::GotoDirective(bool backward) { GotoKind(rkDirective, backward); }

void LogSearchCommands::GotoOpenAvail(bool backward) { GotoKind(rkOpenAvail, backward); }

void LogSearchCommands::ReadSettings() {
  ReadSearchSettings(window_->Ini, SharedLogSearch());
  // The flag keeps later Show events from reading the settings again and overwriting the shared
  // search.
  settingsRead_ = true;
}

// The shared state is written, so the settings hold the last search made in any window.
void LogSearchCommands::WriteSettings() { WriteSearchSettings(window_->Ini, SharedLogSearch()); }

bool LogSearchCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Show && !settingsRead_) {
    ReadSettings();
    // Returning false lets the window handle its Show as usual.
    return false;
  }
  if (watched != table_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only these four modifiers count, so a key from the keypad or one with other flags still
  // matches.
  const Qt::KeyboardModifiers mods =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                          Qt::MetaModifier);
  const bool shiftOnly = mods == Qt::ShiftModifier;
  switch (key->key()) {
    case Qt::Key_F2:
      if (mods != Qt::NoModifier) return false;
      JumpToLogTime();
      // Returning true consumes the key, so the table never sees it.
      return true;
    case Qt::Key_F4:
      // Shift alone means backward; any other combination is left to the table.
      if (mods != Qt::NoModifier && !shiftOnly) return false;
      GotoDirective(shiftOnly);
      return true;
    case Qt::Key_F8:
      if (mods != Qt::NoModifier && !shiftOnly) return false;
      GotoOpenAvail(shiftOnly);
      return true;
    default:
      return false;
  }
}

void RegisterLogSearchScreenshots() {
  RegisterScreenshot("log-search", [](MainWindow* main) -> QWidget* {
    LogSearchState& s = SharedLogSearch();
    // This changes the program's shared search state itself, not a copy.
    s.Type = kSearchDescription;
    s.FieldText = "MORNING NEWS";
    auto* d = new LogSearchDialog(s, main);
    d->show();
    return d;
  });
  RegisterScreenshot("log-jump-to-time", [](MainWindow* main) -> QWidget* {
    auto* d = new JumpToTimeDialog(main);
    // 10 * 3600 + 30 * 60 = 37800 seconds, shown as 10:30.
    d->SetSeconds(10 * 3600 + 30 * 60);
    d->show();
    return d;
  });
}

}  // namespace tolvane
