/*
 * Presents an inventory record array as a read-only, draggable Qt table whose texts, colours and
 * sort keys are all computed from each record on demand. Reload resets the model and takes a new
 * "today", which decides the bold green and bold red styles. A one-row text cache in TextsAt saves
 * rebuilding every column when the view asks for the cells of one row in turn. mimeData writes a
 * dragged record to its fixed-size bytes, and CartFromMime turns such bytes back into a record.
 */
#include "logeditor/ui/InventoryTableModel.h"

#include <QMimeData>

#include "settings/Colors.h"
#include "shell/ui/QtText.h"

namespace tolvane {

std::optional<InventoryRecord> CartFromMime(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasFormat(kInventoryCartMime)) return std::nullopt;
  const QByteArray bytes = mime->data(kInventoryCartMime);
  // A payload that is not exactly kInvRecSize bytes is rejected, so the decoder is only handed a
  // full record.
  if (bytes.size() != static_cast<qsizetype>(kInvRecSize)) return std::nullopt;
  return InvRecFromBytes(reinterpret_cast<const unsigned char*>(bytes.constData()));
}

InventoryTableModel::InventoryTableModel(const InventoryRecords& inv, QObject* parent)
    : QAbstractTableModel(parent), inv_(inv), today_(Now()) {
  bold_.setBold(true);
}

void InventoryTableModel::Reload() {
  beginResetModel();
  today_ = Now();
  // The cache is cleared inside the reset because the row it names may now hold another record.
  cachedRow_ = -1;
  endResetModel();
}

void InventoryTableModel::SetBaseFont(const QFont& font) {
  // bold_ copies the whole base font before turning bold, so its family and size follow the list.
  bold_ = font;
  bold_.setBold(true);
}

const InventoryRecord* InventoryTableModel::RecordAt(int row) const {
  // Rows outside 0..size-1 give null; data and mimeData rely on this to ignore stale indexes.
  if (row < 0 || row >= rowCount()) return nullptr;
  return &inv_[static_cast<std::size_t>(row)];
}

int InventoryTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(inv_.size());
}

int InventoryTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kInventoryColumnCount;
}

const std::array<std::string, kInventoryColumnCount>& InventoryTableModel::TextsAt(int row) const {
  // RecordAt's result is dereferenced without a check, so the row must be valid; data checks it
  // before calling.
  if (row != cachedRow_) {
    cached_ = InventoryColumns(*RecordAt(row));
    cachedRow_ = row;
  }
  return cached_;
}

QVariant InventoryTableModel::data(const QModelIndex& index, int role) const {
  const InventoryRecord* rec = index.isValid() ? RecordAt(index.row()) : nullptr;
  if (rec == nullptr || index.column() >= kInventoryColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Q(TextsAt(index.row())[static_cast<std::size_t>(index.column())]);
    case Qt::FontRole:
      // Future and expired carts are both bold; only the colour below tells them apart.
      if (InventoryStyle(*rec, today_) != InventoryItemStyle::Normal) return bold_;
      return {};
    case Qt::ForegroundRole:
      switch (InventoryStyle(*rec, today_)) {
        case InventoryItemStyle::Future: return QColorOf(clGreen);
        case InventoryItemStyle::Expired: return QColorOf(clRed);
        default: return {};
      }
    case kSortRole:
      switch (index.column()) {
        // Texts are upper-cased so carts and descriptions sort without regard to case.
        case icCart: return Q(InvCart(*rec)).toUpper();
        case icDescription: return Q(InvDescription(*rec)).toUpper();
        case icLength: return rec->Length;
        case icAuxMark: return rec->AuxMark;
        // Dates sort by their day number, not by their text.
        case icBegDate: return CartInventory::InvDay(rec->BegDate);
        case icEndDate: return CartInventory::InvDay(rec->EndDate);
        // The log length column and any other column give no sort value, which matches Sortable.
        default: return {};
      }
    default:
      return {};
  }
}

QVariant InventoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Q(InventoryColumnCaption(section));
}

Qt::ItemFlags InventoryTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList InventoryTableModel::mimeTypes() const { return {kInventoryCartMime}; }

QMimeData* InventoryTableModel::mimeData(const QModelIndexList& indexes) const {
  // Only the first valid index is used, so a drag carries one record even when the selection
  // covers several cells.
  for (const QModelIndex& i : indexes) {
    const InventoryRecord* rec = i.isValid() ? RecordAt(i.row()) : nullptr;
    if (rec == nullptr) continue;
    // The buffer is zero-filled at the record size before InvRecToBytes writes into it.
    QByteArray bytes(static_cast<qsizetype>(kInvRecSize), '\0');
    InvRecToBytes(*rec, reinterpret_cast<unsigned char*>(bytes.data()));
    // As Qt's mimeData contract has it, the drag that asked for the returned object owns it.
    auto* mime = new QMimeData;
    mime->setData(kInventoryCartMime, bytes);
    // The plain-text form is the cart name, for drop targets that take only text.
    mime->setText(Q(InvCart(*rec)));
    return mime;
  }
  return nullptr;
}

}  // namespace tolvane
