/*
 * Exposes a StationList as a Qt table model, with one row per Station and one column per field,
 * reading and writing the stations held by the list the model points to. TextField and FlagField
 * map a column number to a member, and every read, write and flag query goes through them, so a
 * column is either text, a check box or nothing. SetStation and setData report only what they
 * changed through dataChanged. Reset must be called after the list is changed without going
 * through the model, such as rows added, deleted or reloaded. A null list shows zero rows and
 * refuses every write.
 */
#include "settings/ui/StationModel.h"

#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Must name the same columns as FlagField, because flags() uses it to offer a check box rather
// than a text editor.
bool IsFlag(int column) { return column == kStnUseInv || column == kStnObserveDST; }

// The text field of a column; null for the Boolean ones and outside the record.
template <class S>
auto TextField(S& st, int column) -> decltype(&st.GUID) {
  // Templated on S so one switch serves data() with a const Station and setData() with a mutable
  // one; the pointer's constness follows from &st.GUID.
  switch (column) {
    case kStnGUID: return &st.GUID;
    case kStnName: return &st.Name;
    case kStnCallLetters: return &st.CallLetters;
    case kStnNumber: return &st.Number;
    case kStnLogPath: return &st.LogPath;
    case kStnInvFile: return &st.InventoryFile;
    case kStnTimeZoneName: return &st.TimeZoneName;
    case kStnTimeZoneText: return &st.TimeZoneText;
    default: return nullptr;
  }
}

// The Boolean field of a column; null for the others.
template <class S>
auto FlagField(S& st, int column) -> decltype(&st.UseInventory) {
  switch (column) {
    case kStnUseInv: return &st.UseInventory;
    case kStnObserveDST: return &st.ObserveDST;
    default: return nullptr;
  }
}

}  // namespace

StationModel::StationModel(StationList* list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void StationModel::SetStation(int row, const Station& station) {
  if (!list_ || row < 0 || row >= list_->Count()) return;
  list_->At(row) = station;
  // Covers the whole row, columns 0 to kStationColumnCount - 1, because any field may differ in
  // the new station.
  emit dataChanged(index(row, 0), index(row, kStationColumnCount - 1));
}

void StationModel::Reset() {
  // Nothing happens between the two calls, so views drop their cached rows and query rowCount and
  // data again.
  beginResetModel();
  endResetModel();
}

int StationModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no children, and a null list gives zero rows.
  return parent.isValid() || !list_ ? 0 : list_->Count();
}

int StationModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kStationColumnCount;
}

QVariant StationModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kStationColumnCount) {
    return QVariant();
  }
  return Q(kStationCaptions[section]);
}

Qt::ItemFlags StationModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // For example, kStnUseInv comes out enabled, selectable and user-checkable but not editable,
  // while kStnName is editable.
  return f | (IsFlag(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant StationModel::data(const QModelIndex& index, int role) const {
  if (!list_ || !index.isValid() || index.row() >= list_->Count()) return QVariant();
  const Station& st = list_->At(index.row());
  if (const bool* flag = FlagField(st, index.column())) {
    // Flag columns answer only the check state and edit roles; the display role stays empty, so no
    // true or false text appears beside the box.
    if (role == Qt::CheckStateRole) return *flag ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole) return *flag;
    return QVariant();
  }
  if (const std::string* text = TextField(st, index.column())) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(*text);
  }
  return QVariant();
}

bool StationModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!list_ || !index.isValid() || index.row() >= list_->Count()) return false;
  Station& st = list_->At(index.row());
  if (bool* flag = FlagField(st, index.column())) {
    if (role == Qt::CheckStateRole) {
      *flag = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    } else if (role == Qt::EditRole) {
      *flag = value.toBool();
    } else {
      return false;
    }
  } else if (std::string* text = TextField(st, index.column()); text && role == Qt::EditRole) {
    *text = FromQ(value.toString());
  } else {
    return false;
  }
  // Reached only after a successful write, and covers the single cell.
  emit dataChanged(index, index);
  return true;
}

}  // namespace tolvane
