// An inventory as a Qt table: one row per inventory record, the
// seven columns of the inventory pane, bold green for carts whose first day
// is still to come and bold red for carts past their last day. Nothing is
// kept per row; the texts are built from the record when a row is painted.
// A row can be dragged onto the log table: it carries the record's bytes.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <array>
#include <optional>
#include <string>

#include "files/CartInventory.h"
#include "logeditor/InventoryView.h"
#include "platform/DateTime.h"

class QMimeData;

namespace tolvane {

// The drag format of an inventory cart: the record's 55 file bytes.
inline constexpr const char* kInventoryCartMime = "application/x-tolvane-inventory-cart";
// The cart a drag carries; nothing when it carries none.
std::optional<InventoryRecord> CartFromMime(const QMimeData* mime);

enum InventoryColumn : int {
  icCart = 0,
  icDescription = 1,
  icLogLength = 2,
  icLength = 3,
  icAuxMark = 4,
  icBegDate = 5,
  icEndDate = 6
};

class InventoryTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The value rows are ordered by: texts without regard to case, lengths in
  // hundredths, dates by day. "Log Length" has none (it is not sorted).
  static constexpr int kSortRole = Qt::UserRole + 1;
  static bool Sortable(int column) {
    return column >= 0 && column < kInventoryColumnCount && column != icLogLength;
  }

  // `inv` is the record array shown; it stays the owner's (Reload after it changed).
  explicit InventoryTableModel(const InventoryRecords& inv, QObject* parent = nullptr);

  // The inventory was loaded, reloaded or dropped: the rows are read again
  // and "today" (for the colours) is taken anew.
  void Reload();
  // The font of the list; not-yet-valid and expired carts use its bold form.
  void SetBaseFont(const QFont& font);

  const InventoryRecord* RecordAt(int row) const;

  // ---- QAbstractTableModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  const std::array<std::string, kInventoryColumnCount>& TextsAt(int row) const;

  const InventoryRecords& inv_;
  DateTime today_ = 0;
  QFont bold_;
  mutable int cachedRow_ = -1;
  mutable std::array<std::string, kInventoryColumnCount> cached_;
};

}  // namespace tolvane
