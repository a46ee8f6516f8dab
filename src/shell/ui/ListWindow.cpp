/*
 * A modal dialog that shows text lines in a multi-select list, with an optional bold heading and a
 * centred OK button. A right-click menu prints, previews, saves or copies the whole list, not just
 * the selection. The lines live only in the QListWidget items, so Lines() rebuilds them from the
 * items on each call, and every command works from that. Printing and preview both use the list's
 * font, margins of 0.75, 0.5, 0.75 and 1.0 inches, and 6 lines per inch.
 */
#include "shell/ui/ListWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Files.h"
#include "platform/System.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/QtText.h"

namespace tolvane {

ListWindow::ListWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmListBoxDlgDX");
  setWindowTitle("Information");
  setSizeGripEnabled(true);
  resize(520, 380);

  heading_ = new QLabel(this);
  heading_->setObjectName("lblHeading");
  heading_->setWordWrap(true);
  heading_->setVisible(false);
  QFont hf = heading_->font();
  hf.setBold(true);
  heading_->setFont(hf);

  list_ = new QListWidget(this);
  list_->setObjectName("lbxList");
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // With ActionsContextMenu, the actions added to the list below form its right-click menu.
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  actPrint_ = new QAction("Print List to Default Printer", this);
  actPreview_ = new QAction("Print Preview...", this);
  actSave_ = new QAction("Save List to File", this);
  actCopy_ = new QAction("Copy List to Clipboard", this);
  connect(actPrint_, &QAction::triggered, this, &ListWindow::PrintList);
  connect(actPreview_, &QAction::triggered, this, &ListWindow::PreviewList);
  connect(actSave_, &QAction::triggered, this, &ListWindow::SaveList);
  // A lambda is used because CopyList is const.
  connect(actCopy_, &QAction::triggered, this, [this] { CopyList(); });
  list_->addActions({actPrint_, actPreview_, actSave_, actCopy_});

  ok_ = new QPushButton("&OK", this);
  ok_->setObjectName("btnOK");
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addStretch(1);  // the OK button stays centred
  layout->addLayout(buttons);
}

void ListWindow::SetLines(const std::vector<std::string>& lines) {
  list_->clear();
  for (const std::string& line : lines) list_->addItem(Q(line));
  UpdateScrollExtent();
}

std::vector<std::string> ListWindow::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(list_->count());
  for (int i = 0; i < list_->count(); ++i) lines.push_back(FromQ(list_->item(i)->text()));
  return lines;
}

void ListWindow::SetHeading(const std::string& heading) {
  heading_->setText(Q(heading));
  heading_->setVisible(!heading.empty());
}

void ListWindow::SetPrintTitlePrefix(const std::string& prefix) { prefix_ = prefix; }

std::string ListWindow::PrintTitle() const {
  const std::string caption = FromQ(windowTitle());
  // For example, prefix "Validate" with caption "Information" gives "Validate: Information". With
  // no prefix, the caption alone is the title.
  return prefix_.empty() ? caption : prefix_ + ": " + caption;
}

void ListWindow::UpdateScrollExtent() {
  // QListWidget scrolls horizontally by itself once an item is wider than
  // the view; items keep their full width so long lines are not cut.
  list_->setUniformItemSizes(false);
  list_->setWordWrap(false);
  list_->setTextElideMode(Qt::ElideNone);
}

void ListWindow::showEvent(QShowEvent* event) {
  // Printer availability is checked on every show, so the Print command follows printers added or
  // removed between shows.
  actPrint_->setEnabled(PrinterAvailable());
  // Centres the dialog on its owner's frame only when the owner is visible; otherwise Qt's own
  // placement applies.
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QRect o = owner->frameGeometry();
    move(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2);
  }
  UpdateScrollExtent();
  QDialog::showEvent(event);
}

void ListWindow::PrintList() {
  // Guards direct calls, since the action is only disabled at show time.
  if (!PrinterAvailable()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string error;
  const int pages = PrintStrings(Lines(), list_->font(), false, 0.75, 0.5, 0.75, 1.0, 6,
                                  StandardPageHeader, StandardPageFooter, PrintTitle(), error);
  QApplication::restoreOverrideCursor();
  // 0 pages signals failure, with the reason left in error by PrintStrings.
  if (pages == 0) {
    MessageBox(error, mtError, mbOKOnly);
    return;
  }
  MessageBox(FromQ(windowTitle()) + ": " + std::to_string(pages) + " page(s) printed",
              mtInformation, mbOKOnly);
}

void ListWindow::PreviewList() {
  PreviewStrings(this, Lines(), list_->font(), 0.75, 0.5, 0.75, 1.0, 6, PrintTitle());
}

std::string ListWindow::ListText() const {
  std::string text;
  // Every line, the last included, ends in CR LF; an empty list gives an empty string.
  for (const std::string& line : Lines()) text += line + "\r\n";
  return text;
}

bool ListWindow::SaveListToFile(const std::string& fileName, std::string& error) const {
  // The file gets the same text the clipboard copy gets.
  return WriteFileAtomic(fileName, ListText(), error);
}

void ListWindow::SaveList() {
  const QString name = QFileDialog::getSaveFileName(
      this, "Save", Q(DataFolder()), "Text Files (*.txt);;All Files (*.*)");
  if (name.isEmpty()) return;
  // toStdString converts the chosen name to UTF-8.
  std::string file = name.toStdString();
  // Appends .txt only when the name has no extension: "report" becomes "report.txt", while
  // "report.csv" stays as it is.
  if (ExtractFileExt(file).empty()) file += ".txt";
  std::string error;
  if (!SaveListToFile(file, error)) MessageBox(error, mtError, mbOKOnly);
}

void ListWindow::CopyList() const {
  QApplication::clipboard()->setText(Q(ListText()));
}

}  // namespace tolvane
