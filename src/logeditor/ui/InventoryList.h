// A list of inventory carts as the log editor shows them, in the editor's
// inventory pane and in the inventory part of the spot and play cart
// dialogs: a view selector ("All Carts", "Expired Carts", "Future Carts",
// "User Filters"), the cart filter of the user filters (shown only for that
// view), and the carts of the chosen view sorted by the heading the user
// clicked, each view with its own column widths. Typing searches the sorted
// column; a cart can be dragged out of the list.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "logeditor/InventoryView.h"
#include "settings/CartCategories.h"

class QComboBox;
class QTreeView;

namespace tolvane {

class InventoryFilterModel;
class InventoryTableModel;

class InventoryList : public QWidget {
  Q_OBJECT

 public:
  // `inv` is the record array listed; it stays the caller's (Refill after it
  // changed). `filterKind` and `windowName` name the cart filter's entries.
  InventoryList(const InventoryRecords& inv, CartFilterKind filterKind,
                const std::string& windowName, QWidget* parent = nullptr);

  // The records were replaced: the list is read again, "now" for the views
  // and colours taken anew; the focused cart stays focused when it is still
  // listed.
  void Refill();

  // ivAllCarts ... ivUserFilters; the cart filter is shown for the user filters only.
  void SetView(int view);
  int View() const;
  // The cart categories again; the first is chosen.
  void ReloadCartFilter();
  // The user chose a cart category: its masks filter the user view, which
  // keeps its sort and its top cart.
  void ChooseCartFilter(int index);
  const CartFilter& Carts() const { return cartFilter_; }
  // Sorts by a column; "Log Length" is not sorted.
  void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
  int SortColumn() const { return sortColumn_; }

  // Column widths per view (design widths grown to the list's font until set).
  std::vector<int> DesignWidths() const;
  void SetWidths(int view, const std::vector<int>& widths);
  // The widths of a view, the shown view's as they are now.
  std::vector<int> Widths(int view);

  // The focused cart ("" when none), its record (null when none), and
  // focusing a cart; false when the view does not list it.
  std::string CurrentCart() const;
  const InventoryRecord* CurrentRecord() const;
  bool SelectCart(const std::string& cart);

  QTreeView* List() const { return list_; }
  QComboBox* ViewSelector() const { return viewCombo_; }
  QComboBox* CartFilterSelector() const { return maskCombo_; }
  InventoryTableModel* Model() const { return model_; }
  InventoryFilterModel* Filter() const { return proxy_; }

 signals:
  // The masks of the chosen cart category changed.
  void MasksChanged(const std::vector<std::string>& masks);
  // A cart was chosen: a double click or Enter on it.
  void CartActivated(const InventoryRecord& rec);

 private:
  void HeaderClicked(int column);
  void ApplyWidths(int view);
  void KeepWidths(int view);
  void MasksFromFilter();

  const InventoryRecords& inv_;
  CartFilter cartFilter_;
  InventoryTableModel* model_ = nullptr;
  InventoryFilterModel* proxy_ = nullptr;
  QComboBox* viewCombo_ = nullptr;
  QComboBox* maskCombo_ = nullptr;
  QTreeView* list_ = nullptr;
  int sortColumn_ = 0;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  std::array<std::vector<int>, kInventoryViewCount> widths_;
};

}  // namespace tolvane
