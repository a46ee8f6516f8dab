// The rows of the inventory pane's chosen view ("All Carts", "Expired
// Carts", "Future Carts", "User Filters") in the order of the chosen column.
// Which carts a view lists is the core's rule; the user filters use the
// masks of the chosen cart category (SetMasks).
#pragma once

#include <QSortFilterProxyModel>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "logeditor/InventoryView.h"
#include "platform/DateTime.h"

namespace tolvane {

class InventoryFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit InventoryFilterModel(const InventoryRecords& inv, QObject* parent = nullptr);

  int View() const { return view_; }
  // Chooses a view (ivAllCarts ...) and filters again at the current time.
  void SetView(int view);
  // The time expired and future carts are judged against from the next
  // filtering on (a reset of the source, Refilter, SetView).
  void SetNow(DateTime now) { now_ = now; }
  // The masks of the view "User Filters" (none: every cart); filters again.
  void SetMasks(std::vector<std::string> masks);
  const std::vector<std::string>& Masks() const { return masks_; }
  // The inventory changed: the rows are chosen again.
  void Refilter();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  const InventoryRecords& inv_;
  std::vector<std::string> masks_;
  int view_ = ivAllCarts;
  DateTime now_ = 0;
};

}  // namespace tolvane
