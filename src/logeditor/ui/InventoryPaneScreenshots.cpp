// The log editor on the demo station's newest log with the inventory pane
// below the table: all carts sorted by cart, and the user filters with a
// chosen cart category.
#include "logeditor/ui/InventoryPaneScreenshots.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QTreeView>

#include "files/StationFiles.h"
#include "logeditor/InventoryView.h"
#include "logeditor/ui/InventoryPane.h"
#include "settings/CartCategories.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

LogEditorWindow* OpenNewestLog(MainWindow* main) {
  auto* w = new LogEditorWindow;
  main->AddChild(w, "Log: ");
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  const int i = PickerInitialIndex(stations, DefaultStationGUID);
  if (i >= 0) {
    const PickerStation& s = stations[static_cast<std::size_t>(i)];
    for (const ScanItem& item : ScanStationFolder(s.LogFolder, s.Number, omLog)) {
      if (item.Date <= 0) continue;
      // The run has no one to answer questions.
      const MessageBoxHook previous =
          SetMessageBoxHook([](const MessageRequest&) { return int(mrOk); });
      w->OpenDay(s, item.Date);
      SetMessageBoxHook(previous);
      break;
    }
  }
  w->SubWindow()->showMaximized();
  return w;
}

}  // namespace

void RegisterInventoryPaneScreenshots() {
  RegisterScreenshot("log-editor-inventory", [](MainWindow* main) -> QWidget* {
    LogEditorWindow* w = OpenNewestLog(main);
    w->Inventory()->SetView(ivAllCarts);
    // A chosen cart, as the list shows it without the focus.
    QTreeView* list = w->Inventory()->List();
    if (list->model()->rowCount() > 2) list->setCurrentIndex(list->model()->index(2, 0));
    return w->SubWindow();
  });
  RegisterScreenshot("log-editor-inventory-user-filters", [](MainWindow* main) -> QWidget* {
    LogEditorWindow* w = OpenNewestLog(main);
    InventoryPane* pane = w->Inventory();
    pane->SetView(ivUserFilters);
    if (pane->Carts().Entries().size() > 1) pane->ChooseCartFilter(1);
    return w->SubWindow();
  });
}

}  // namespace tolvane
