/*
 * A main window that holds a QMdiArea as its central widget, titled with kAppTitle, with a
 * stretching status-bar label showing the data folder converted from Windows-1252 to UTF-8.
 */
#include "shell/ui/MDIMain.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

TfrmMDIMain::TfrmMDIMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kAppTitle));
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  auto* folder = new QLabel(
      QString::fromUtf8(Cp1252ToUtf8("Data folder: " + DataFolder()).c_str()), this);
  statusBar()->addWidget(folder, 1);
  resize(1024, 700);
}

}  // namespace tolvane
