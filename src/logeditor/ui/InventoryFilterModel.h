// The rows of the inventory pane's chosen view ("All Carts", "Expired
// Carts", "Future Carts", "User Filters") in the order of the chosen column.
// Which carts a view lists is the core's rule; the user filters use the
// editor's mask list.
#pragma once

#include <QSortFilterProxyModel>

#include "logeditor/InventoryView.h"
#include "logeditor/LogEditor.h"
#include "platform/DateTime.h"

namespace tolvane {

class InventoryFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit InventoryFilterModel(const LogEditor& editor, QObject* parent = nullptr);

  int View() const { return view_; }
  // Chooses a view (ivAllCarts ...) and filters again at the current time.
  void SetView(int view);
  // The time expired and future carts are judged against from the next
  // filtering on (a reset of the source, Refilter, SetView).
  void SetNow(DateTime now) { now_ = now; }
  // The mask list or the inventory changed: the rows are chosen again.
  void Refilter();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  const LogEditor& editor_;
  int view_ = ivAllCarts;
  DateTime now_ = 0;
};

}  // namespace tolvane
