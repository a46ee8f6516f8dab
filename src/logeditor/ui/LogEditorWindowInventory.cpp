// The log editor window's inventory pane below the table (a movable
// splitter between them) and the table's drag and drop.
#include <QLayout>
#include <QStatusBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/ui/InventoryFilterModel.h"
#include "logeditor/ui/InventoryPane.h"
#include "logeditor/ui/InventoryPrinter.h"
#include "logeditor/ui/InventoryTableModel.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogTableDragDrop.h"
#include "settings/SettingsKeys.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"

namespace tolvane {

// Replaces the table in its parent's layout with a vertical splitter: the table on top, the
// inventory pane below. Only the table takes extra height when the window resizes, and neither
// side can be collapsed. The table must already sit in a parent with a layout.
void LogEditorWindow::BuildInventoryPane() {
  QWidget* holder = table_->parentWidget();
  mainSplit_ = new QSplitter(Qt::Vertical, holder);
  mainSplit_->setObjectName("splMain");
  mainSplit_->setChildrenCollapsible(false);
  // replaceWidget hands back the layout item that held the table, and the caller owns it, so it is
  // deleted here.
  delete holder->layout()->replaceWidget(table_, mainSplit_);
  mainSplit_->addWidget(table_);
  inventory_ = new InventoryPane(editor_, mainSplit_);
  mainSplit_->addWidget(inventory_);
  mainSplit_->setStretchFactor(0, 1);
  mainSplit_->setStretchFactor(1, 0);
  inventory_->LoadSettings(Ini);

  // A loaded or reloaded inventory changes the totals and the problem marks.
  connect(inventory_, &InventoryPane::InventoryLoaded, this, [this](bool ok) {
    // Success shows a timestamped message; otherwise the status falls back to the log's totals.
    // RecordsChanged then redraws the totals and the problem marks.
    statusText_ = ok ? "Inventory updated. " + FormatDateTime("mm/dd/yyyy h:nn:ss ampm", Now())
                     : TotalsStatusText(editor_);
    RecordsChanged();
  });

  // "Print Inventory": the carts as the list shows them, in its order.
  connect(inventory_, &InventoryPane::PrintInventoryRequested, this,
          [this](int view, const QString& filter) {
            InventoryPrintSource source;
            source.View = view;
            source.Filter = FromQ(filter);
            source.InvFile = editor_.Session.InvFile;
            const InventoryFilterModel* proxy = inventory_->Filter();
            // Each proxy row is mapped back to the source model, so the print follows the list's
            // current filter and sort; rows without a record are skipped.
            for (int row = 0; row < proxy->rowCount(); ++row) {
              const QModelIndex at = proxy->mapToSource(proxy->index(row, 0));
              if (const InventoryRecord* rec = inventory_->Model()->RecordAt(at.row())) {
                source.Records.push_back(*rec);
              }
            }
            RunInventoryPrint(this, source, [this](const std::string& text) {
              statusText_ = text;
              RefreshStatus();
            });
          });

  // The main window's status bar is passed only when a main window exists; otherwise null.
  dragDrop_ = new LogTableDragDrop(table_, editor_,
                                   frmMDIMain ? frmMDIMain->statusBar() : nullptr, this);
  dragDrop_->OnOutcome = [this](const EditOutcome& out) { ShowEditOutcome(out); };

  // The splitter's place once the window has its size.
  QTimer::singleShot(0, this, [this] {
    // Runs after a zero-length timer so the sizes are read once layout is done. Top is at least 40
    // and bottom at least 120: stored 300 with a total of 500 gives {300, 200}.
    const int split = std::max(ReadInt(Ini, keys::MainSplit), 40);
    const QList<int> sizes = mainSplit_->sizes();
    int total = 0;
    for (int s : sizes) total += s;
    mainSplit_->setSizes({split, std::max(total - split, 120)});
    WriteLogEntry("StartUpEvent", WindowName() + " Inventory splitter postion restored.", 2);
  });
}

void LogEditorWindow::InventoryConfigurationChanged() {
  if (inventory_) inventory_->ReloadCartFilter();
}

// Stores the top pane's height, the value the start-up timer reads back.
void LogEditorWindow::SaveInventoryLayout() {
  if (mainSplit_ && !mainSplit_->sizes().isEmpty())
    WriteInt(Ini, keys::MainSplit, mainSplit_->sizes().front());
  if (inventory_) inventory_->SaveSettings(Ini);
}

}  // namespace tolvane
