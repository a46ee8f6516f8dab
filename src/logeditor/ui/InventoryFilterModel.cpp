/*
 * Proxy over the inventory table that keeps the rows of one view and sorts by the table's sort
 * role. Row acceptance indexes the same record array as the source model by source row, so the two
 * must stay in step. The view, the masks and the "now" time are inputs to InventoryViewPasses, and
 * each setter except SetNow filters again at once.
 */
#include "logeditor/ui/InventoryFilterModel.h"

#include "logeditor/ui/InventoryTableModel.h"

namespace tolvane {

InventoryFilterModel::InventoryFilterModel(const InventoryRecords& inv, QObject* parent)
    : QSortFilterProxyModel(parent), inv_(inv), now_(Now()) {
  setSortRole(InventoryTableModel::kSortRole);
  setDynamicSortFilter(true);
}

void InventoryFilterModel::SetView(int view) {
  // Out-of-range views fall back to all carts; "now" is taken afresh so expiry is judged at this
  // moment.
  if (view < 0 || view >= kInventoryViewCount) view = ivAllCarts;
  view_ = view;
  now_ = Now();
  Refilter();
}

void InventoryFilterModel::SetMasks(std::vector<std::string> masks) {
  masks_ = std::move(masks);
  Refilter();
}

void InventoryFilterModel::Refilter() {
  invalidateFilter();
}

bool InventoryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  // Source rows beyond the record array are rejected.
  if (sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= inv_.size()) return false;
  return InventoryViewPasses(view_, inv_[static_cast<std::size_t>(sourceRow)], now_, masks_);
}

bool InventoryFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(sortRole());
  const QVariant b = right.data(sortRole());
  // Only the left value's type picks the comparison: strings compare as text, anything else as
  // 64-bit integers.
  if (a.typeId() == QMetaType::QString) return a.toString() < b.toString();
  return a.toLongLong() < b.toLongLong();
}

}  // namespace tolvane
