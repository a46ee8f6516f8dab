// The inventory pane of the log editor window: the chosen view of the
// editor's inventory (all, expired, future, or the carts of a chosen cart
// category), sorted by the heading the user clicked, with its own column
// widths per view. Its pop-up menu loads another inventory file and prints
// the list; every 30 seconds it asks the core whether the inventory file was
// written since it was loaded, and has it reloaded. Carts are dragged from
// the list onto the log table.
#pragma once

#include <QGroupBox>
#include <string>

#include "logeditor/InventoryView.h"
#include "logeditor/LogEditor.h"
#include "platform/Files.h"

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QTreeView;

namespace tolvane {

class CartFilter;
class CustomIniFile;
class InventoryFilterModel;
class InventoryList;
class InventoryTableModel;

class InventoryPane : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kCheckIntervalMs = 30000;

  explicit InventoryPane(LogEditor& editor, QWidget* parent = nullptr);

  // The views' column widths ("LogEditInv." + view name) and the sort column
  // ("InvSortCol"); writing needs SaveDisplaySettings (the caller checks).
  void LoadSettings(CustomIniFile& ini);
  void SaveSettings(CustomIniFile& ini);

  // Fills the list from the editor's inventory again; the focused cart stays
  // focused when it is still listed.
  void Refill();
  // Refills only when the editor holds another inventory than the one shown
  // (after an open, a new log or a save under another station).
  void Sync();

  // The list's view, cart filter and sort (InventoryList).
  void SetView(int view);
  int View() const;
  void ReloadCartFilter();
  void ChooseCartFilter(int index);
  void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
  int SortColumn() const;

  // "Load Inventory": the file dialog, then LoadInventory.
  void LoadInventoryCommand();
  // Loads `file` as the log's inventory; false (with the core's message
  // shown) when it could not be loaded.
  bool LoadInventory(const std::string& file);
  // "Print Inventory": the first cart is focused when none is; an empty list
  // says so and stops; otherwise PrintInventoryRequested is emitted.
  void PrintInventoryCommand();
  // The periodic check: reloads an inventory file written since it was loaded.
  void CheckInventoryFile();

  // The focused cart ("" when none) and focusing one; false when the view
  // does not list it.
  std::string CurrentCart() const;
  bool SelectCart(const std::string& cart);

  InventoryList* CartList() const { return carts_; }
  const CartFilter& Carts() const;
  QTreeView* List() const;
  QComboBox* ViewSelector() const;
  QComboBox* CartFilterSelector() const;
  InventoryTableModel* Model() const;
  InventoryFilterModel* Filter() const;
  QAction* LoadAction() const { return actLoad_; }
  QAction* PrintAction() const { return actPrint_; }
  QTimer* CheckTimer() const { return checkTimer_; }

 signals:
  // The editor's inventory was loaded or reloaded (ok) or is gone (!ok):
  // the log table's totals and problem marks follow it.
  void InventoryLoaded(bool ok);
  // The list is to be printed in its view (title and filter for the heading).
  void PrintInventoryRequested(int view, const QString& filter);

 private:
  struct Shown {
    bool Loaded = false;
    std::string File;
    FileStamp Stamp;
    const InventoryRecord* Data = nullptr;
    std::size_t Size = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown Current() const;

  LogEditor& editor_;
  InventoryList* carts_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* actLoad_ = nullptr;
  QAction* actPrint_ = nullptr;
  QTimer* checkTimer_ = nullptr;
  Shown shown_;
};

}  // namespace tolvane
