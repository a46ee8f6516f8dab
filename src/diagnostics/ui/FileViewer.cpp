/*
 * Shows a text file in a read-only dialog with search, text size, "Refresh from Disk" and "Save
 * Log File As ...". The constructor builds the viewer, the hidden search panel, the centred
 * buttons and the popup menu. OpenFile loads the bytes, turning CRLF into LF, and records
 * fileName_, which RefreshFromDisk and SaveLogFileAs need before they do anything. ViewLogFile
 * runs the usual sequence: caption, ReadSettings, OpenFile, optional caret on the last line, modal
 * exec, then StoreSettings.
 */
#include "diagnostics/ui/FileViewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <system_error>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

// "desc|mask|desc|mask" as a Qt filter list.
QString QtFilter(const char* filter) {
  // Reads the text as description/mask pairs, and a trailing odd element is dropped;
  // kLogViewSaveFilter already has "(...)" in each description and so becomes "Text File
  // (*.txt);;All Files (*.*)", while "Logs|*.log;*.txt" would become "Logs (*.log *.txt)".
  const QStringList parts = QString::fromLatin1(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i];
    if (!desc.contains('(')) desc += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << desc;
  }
  return out.join(";;");
}

// Shows the wait cursor for the lifetime of the object, so the cursor is restored on every return
// path of the scope that holds it.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

FileViewer::FileViewer(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("View Log"));
  setSizeGripEnabled(true);
  resize(860, 560);

  viewer_ = new QPlainTextEdit(this);
  viewer_->setReadOnly(true);
  viewer_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  viewer_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(Q(kLogViewFont));
  font.setStyleHint(QFont::TypeWriter);
  // When the preferred font is not installed, the system's fixed-pitch family is used, so the
  // columns of the log stay aligned.
  if (!QFontDatabase::families().contains(font.family()))
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  font.setFixedPitch(true);
  // Starts at the smallest size; StepTextSize and the size menu move it from here.
  font.setPointSize(kLogViewMinFontSize);
  viewer_->setFont(font);
  viewer_->setToolTip(Q("Use \"+\" to enlarge text size, \"-\" to reduce text size"));
  // The filter catches the keypad "+" and "-" named in the tooltip.
  viewer_->installEventFilter(this);
  viewer_->setContextMenuPolicy(Qt::CustomContextMenu);

  // Search panel.
  searchPanel_ = new QWidget(this);
  auto* sp = new QHBoxLayout(searchPanel_);
  sp->setContentsMargins(4, 2, 4, 2);
  searchLabel_ = new QLabel(QStringLiteral("&Search for:"), searchPanel_);
  searchEdit_ = new QLineEdit(searchPanel_);
  searchEdit_->setToolTip(QStringLiteral("Enter search text"));
  searchEdit_->setMinimumWidth(180);
  searchLabel_->setBuddy(searchEdit_);
  searchLabel_->installEventFilter(this);
  chkGlobal_ = new QCheckBox(QStringLiteral("&Global Search"), searchPanel_);
  chkBackward_ = new QCheckBox(QStringLiteral("&Backword Search"), searchPanel_);
  chkCase_ = new QCheckBox(QStringLiteral("C&ase Sensitive"), searchPanel_);
  btnFind_ = new QPushButton(QStringLiteral("&Find"), searchPanel_);
  status_ = new QLabel(searchPanel_);
  status_->setMinimumWidth(170);
  QFont bold = status_->font();
  bold.setBold(true);
  status_->setFont(bold);
  sp->addWidget(searchLabel_);
  sp->addWidget(searchEdit_, 1);
  sp->addWidget(chkGlobal_);
  sp->addWidget(chkBackward_);
  sp->addWidget(chkCase_);
  sp->addWidget(btnFind_);
  sp->addWidget(status_);
  // Hidden until SetSearchVisible shows it, normally from the stored "ShowSearch" setting.
  searchPanel_->setVisible(false);
  connect(btnFind_, &QPushButton::clicked, this, &FileViewer::btnFindClick);
  // Enter in the search text runs the same search as the Find button.
  connect(searchEdit_, &QLineEdit::returnPressed, this, &FileViewer::btnFindClick);

  // Bottom panel, buttons kept centred.
  auto* bottom = new QHBoxLayout;
  btnEnableSearch_ = new QPushButton(QStringLiteral("&Enable Search"), this);
  btnClose_ = new QPushButton(QStringLiteral("&Close"), this);
  // Without this, a button could become the dialog's default and Enter would press it instead of
  // searching.
  btnEnableSearch_->setAutoDefault(false);
  btnClose_->setAutoDefault(false);
  bottom->addStretch(1);
  bottom->addWidget(btnEnableSearch_);
  bottom->addWidget(btnClose_);
  bottom->addStretch(1);
  connect(btnEnableSearch_, &QPushButton::clicked, this,
          [this] { SetSearchVisible(!SearchVisible()); });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addWidget(viewer_, 1);
  lay->addWidget(searchPanel_);
  lay->addLayout(bottom);

  // Popup menu.
  popup_ = new QMenu(this);
  sizeMenu_ = popup_->addMenu(QStringLiteral("Text Size"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  // These match kLogViewMinFontSize, kLogViewMaxFontSize and the 2-point step of StepTextSize, so
  // every size reachable by stepping has a menu entry.
  const int sizes[3] = {8, 10, 12};
  for (int i = 0; i < 3; ++i) {
    actSize_[i] = sizeMenu_->addAction(QString::number(sizes[i]));
    actSize_[i]->setCheckable(true);
    group->addAction(actSize_[i]);
    const int size = sizes[i];
    connect(actSize_[i], &QAction::triggered, this, [this, size] { SetTextSize(size); });
  }
  // Keypad changes do not touch the actions, so the check marks are refreshed from the real font
  // size each time the submenu opens.
  connect(sizeMenu_, &QMenu::aboutToShow, this, &FileViewer::UpdateSizeMenu);
  popup_->addSeparator();
  actRefresh_ = popup_->addAction(QStringLiteral("Refresh from Disk"));
  actSaveAs_ = popup_->addAction(QStringLiteral("Save Log File As ..."));
  // Both stay disabled until OpenFile has succeeded and set fileName_.
  actRefresh_->setEnabled(false);
  actSaveAs_->setEnabled(false);
  connect(actRefresh_, &QAction::triggered, this, &FileViewer::RefreshFromDisk);
  connect(actSaveAs_, &QAction::triggered, this, &FileViewer::SaveLogFileAs);
  connect(viewer_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->exec(viewer_->mapToGlobal(p)); });
}

bool FileViewer::OpenFile(const std::string& file) {
  BusyPointer busy;
  std::string bytes, error;
  if (!ReadFileBytes(file, bytes, error)) return false;
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A '\r' is dropped only when a '\n' follows, so "a\r\nb" becomes "a\nb" while a lone '\r' is
    // kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  viewer_->setPlainText(Q(text));
  // Set only after a successful read, so a failed refresh keeps the previous file name.
  fileName_ = file;
  actRefresh_->setEnabled(true);
  actSaveAs_->setEnabled(true);
  return true;
}

void FileViewer::SetCaptionFor(const std::string& file, const std::string& title) {
  setWindowTitle(Q(title.empty() ? "View Log: " + file : title + " " + file));
}

void FileViewer::CaretToLastLine() {
  QTextCursor c = viewer_->textCursor();
  c.movePosition(QTextCursor::End);
  // A file ending with a line break has an empty line after its last one.
  if (c.block().length() <= 1 && c.blockNumber() > 0) c.movePosition(QTextCursor::PreviousBlock);
  c.movePosition(QTextCursor::StartOfBlock);
  viewer_->setTextCursor(c);
  viewer_->ensureCursorVisible();
}

void FileViewer::btnFindClick() {
  const QString needle = searchEdit_->text();
  if (needle.isEmpty()) {
    MessageBox("Enter text to search for", mtInformation, mbOKOnly);
    searchEdit_->setFocus();
    return;
  }
  QTextDocument::FindFlags flags;
  if (chkBackward_->isChecked()) flags |= QTextDocument::FindBackward;
  if (chkCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  QTextCursor from = viewer_->textCursor();
  // Global search starts at the document's start, or its end when searching backward; otherwise it
  // starts at the caret, whose selection is the last match, so repeated Find moves on to the next
  // occurrence.
  if (chkGlobal_->isChecked()) {
    from = QTextCursor(viewer_->document());
    if (chkBackward_->isChecked()) from.movePosition(QTextCursor::End);
  }
  // The search does not wrap around; past the last match it returns a null cursor.
  const QTextCursor found = viewer_->document()->find(needle, from, flags);
  if (found.isNull()) {
    status_->setStyleSheet(QStringLiteral("color: red;"));
    status_->setText(QStringLiteral("Text not found!"));
    return;
  }
  viewer_->setTextCursor(found);
  viewer_->ensureCursorVisible();
  const int line = found.block().blockNumber() + 1;
  // Column is 1-based within the line: a block starting at position 100 with the match at 104
  // gives column 5.
  const int col = found.selectionStart() - found.block().position() + 1;
  status_->setStyleSheet(QStringLiteral("color: green;"));
  status_->setText(QStringLiteral("Found at Line: %1 Col: %2").arg(line).arg(col));
}

void FileViewer::SetSearchVisible(bool visible) {
  searchPanel_->setVisible(visible);
  if (visible) searchEdit_->setFocus();
}

// isHidden reflects only the panel's own flag, so the answer is right even before the dialog
// itself is shown, as when StoreSettings follows ReadSettings.
bool FileViewer::SearchVisible() const { return !searchPanel_->isHidden(); }

void FileViewer::SetTextSize(int points) {
  QFont f = viewer_->font();
  f.setPointSize(points);
  viewer_->setFont(f);
}

int FileViewer::TextSize() const { return viewer_->font().pointSize(); }

void FileViewer::StepTextSize(int direction) {
  const int size = TextSize();
  // From the initial 8 points, steps go 8, 10, 12 and stop at either end.
  if (direction > 0 && size < kLogViewMaxFontSize) SetTextSize(size + 2);
  else if (direction < 0 && size > kLogViewMinFontSize) SetTextSize(size - 2);
}

void FileViewer::UpdateSizeMenu() {
  const int size = TextSize();
  // Each action's text is its point size, so exactly the matching entry gets checked, or none for
  // a size outside 8, 10 and 12.
  for (QAction* a : actSize_) a->setChecked(a->text().toInt() == size);
}

bool FileViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewer_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keypad keys are taken and consumed; the other keys reach the editor unchanged.
    if (key->modifiers() & Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Plus) {
        StepTextSize(+1);
        return true;
      }
      if (key->key() == Qt::Key_Minus) {
        StepTextSize(-1);
        return true;
      }
    }
  }
  // The buddy link covers only the mnemonic; this also moves focus to the edit when the label is
  // clicked.
  if (watched == searchLabel_ && event->type() == QEvent::MouseButtonPress) {
    searchEdit_->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FileViewer::RefreshFromDisk() {
  if (fileName_.empty()) return;
  // The caret's line number is kept so that, after the reload, the caret returns to the same line.
  const int line = viewer_->textCursor().blockNumber();
  if (!OpenFile(fileName_)) {
    MessageBox("Unable to load file " + fileName_, mtWarning, mbOKOnly);
    WriteLogEntry("pViewLogFile", "Unable to load file " + fileName_, 0);
    return;
  }
  QTextCursor c(viewer_->document()->findBlockByNumber(line));
  // When the reloaded text has fewer lines, the block is invalid, the cursor is null and the caret
  // stays where setPlainText left it.
  if (!c.isNull()) viewer_->setTextCursor(c);
}

bool FileViewer::SaveCopyTo(const std::string& target) {
  // Checked first so that a missing source gives its own message instead of a copy error code.
  if (!FileExists(fileName_)) {
    MessageBox("Source file " + fileName_ + " does not exist.", mtWarning, mbOKOnly);
    return false;
  }
  std::error_code ec;
  // An existing target is replaced; the error code of a failed copy is shown to the user.
  std::filesystem::copy_file(fileName_, target, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (ec) {
    MessageBox("Copy of " + fileName_ + " to " + "\r\n" + target + " failed." + "\r\n" +
                    "[Error Code: " + std::to_string(ec.value()) + "]",
                mtWarning, mbOKOnly);
    return false;
  }
  return true;
}

void FileViewer::SaveLogFileAs() {
  if (fileName_.empty()) return;
  QFileDialog dlg(this, QStringLiteral("Save Log File As"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters(QtFilter(kLogViewSaveFilter).split(";;"));
  dlg.setDefaultSuffix(QStringLiteral("txt"));
  dlg.setDirectory(Q(ExtractFileDir(fileName_)));
  // A cancelled dialog or an empty selection leaves everything unchanged.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  // The result is not needed here, because SaveCopyTo has already shown any warning.
  SaveCopyTo(FromQ(dlg.selectedFiles().front()));
}

void FileViewer::ReadSettings(bool openAtEnd) {
  IniEditor ini;
  chkGlobal_->setChecked(ReadBool(ini, keys::GlobalSearch));
  chkCase_->setChecked(ReadBool(ini, keys::CaseSensitive));
  searchEdit_->setText(Q(ReadStr(ini, keys::SearchStr)));
  SetSearchVisible(ReadBool(ini, keys::ShowSearch));
  // The backward box follows openAtEnd, not the stored "SearchBackwards" value that StoreSettings
  // writes.
  chkBackward_->setChecked(openAtEnd);
}

void FileViewer::StoreSettings() {
  IniEditor ini;
  WriteBool(ini, keys::ShowSearch, SearchVisible());
  WriteBool(ini, keys::GlobalSearch, chkGlobal_->isChecked());
  WriteBool(ini, keys::SearchBackwards, chkBackward_->isChecked());
  WriteBool(ini, keys::CaseSensitive, chkCase_->isChecked());
  WriteStr(ini, keys::SearchStr, FromQ(searchEdit_->text()));
}

void ViewLogFile(const std::string& file, const std::string& title, bool openAtEnd,
                  QWidget* owner) {
  // Without an owner, the active window owns the dialog.
  if (owner == nullptr) owner = QApplication::activeWindow();
  // The unique_ptr frees the dialog on every return, including the failure path below.
  auto view = std::make_unique<FileViewer>(owner);
  view->SetCaptionFor(file, title);
  view->ReadSettings(openAtEnd);
  if (!view->OpenFile(file)) {
    MessageBox("Unable to load file " + file, mtWarning, mbOKOnly);
    WriteLogEntry("pViewLogFile", "Unable to load file " + file, 0);
    return;
  }
  if (openAtEnd) view->CaretToLastLine();
  view->BackwardBox()->setChecked(openAtEnd);
  view->Viewer()->setFocus();
  view->exec();
  QCoreApplication::processEvents();
  view->StoreSettings();
  // A level-3 entry, so it is queued only at detail level 3 or more.
  WriteLogEntry("pViewLogFile", "File viewed. [ " + file + " ]", 3);
}

void RegisterLogViewScreenshots() {
  RegisterScreenshot("log-viewer", [](MainWindow* main) -> QWidget* {
    std::string file = LogFileName();
    // Falls back from the running writer's file to the default log in the data folder, and then to
    // the settings file.
    if (file.empty() || !FileExists(file)) file = JoinPath(DataFolder(), kLogFileStem);
    if (!FileExists(file)) file = SettingsFileName();
    auto* v = new FileViewer(main);
    v->SetCaptionFor(file, "");
    // A file that cannot be read gives no screenshot; the viewer is freed here because the caller
    // receives nothing to own.
    if (!v->OpenFile(file)) {
      delete v;
      return nullptr;
    }
    v->SetSearchVisible(true);
    v->SearchEdit()->setText(QStringLiteral("Tolvane"));
    v->BackwardBox()->setChecked(true);
    v->CaretToLastLine();
    v->show();
    // With backward search and the caret at the start of the last line, the search finds the last
    // occurrence before that line and fills the status label for the picture.
    v->btnFindClick();
    return v;
  });
}

}  // namespace tolvane
