#include "logeditor/ui/InventoryFilterModel.h"

#include "logeditor/ui/InventoryTableModel.h"

namespace tolvane {

InventoryFilterModel::InventoryFilterModel(const LogEditor& editor, QObject* parent)
    : QSortFilterProxyModel(parent), editor_(editor), now_(Now()) {
  setSortRole(InventoryTableModel::kSortRole);
  setDynamicSortFilter(true);
}

void InventoryFilterModel::SetView(int view) {
  if (view < 0 || view >= kInventoryViewCount) view = ivAllCarts;
  view_ = view;
  now_ = Now();
  Refilter();
}

void InventoryFilterModel::Refilter() {
  invalidateFilter();
}

bool InventoryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  const InventoryRecords& inv = editor_.Inventory();
  if (sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= inv.size()) return false;
  return InventoryViewPasses(view_, inv[static_cast<std::size_t>(sourceRow)], now_,
                             editor_.UserMasks);
}

bool InventoryFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(sortRole());
  const QVariant b = right.data(sortRole());
  if (a.typeId() == QMetaType::QString) return a.toString() < b.toString();
  return a.toLongLong() < b.toLongLong();
}

}  // namespace tolvane
